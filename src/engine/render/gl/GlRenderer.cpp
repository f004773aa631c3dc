#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/io/Log.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {
namespace {

constexpr GLuint kInstanceModel = 3;  // four columns: 3..6
constexpr GLuint kInstanceColor = 7;
constexpr GLuint kInstanceEmission = 8;
constexpr GLuint kParticlePositionSize = 9;
constexpr GLuint kParticleColor = 10;
// Desktop GL names the GL ES headers lack: a core context sizes points from the vertex
// shader only when asked to, and reports their range under another name.
constexpr GLenum kGlProgramPointSize = 0x8642;
constexpr GLenum kGlPointSizeRange = 0x0B12;

// Binds a streaming buffer and gives it fresh storage for this frame's data (growing by
// doubling). Re-specifying the storage every frame ("orphaning") lets the driver keep the
// old copy for draws still in flight instead of waiting for them: a software rasteriser
// would otherwise stall on every upload into a buffer the last frame used.
void StreamBuffer(GLenum target, GLuint buffer, std::size_t& capacity, std::size_t needed, std::size_t unit) {
    glBindBuffer(target, buffer);
    if (needed > capacity) capacity = std::max<std::size_t>({needed, capacity * 2, 256});
    glBufferData(target, static_cast<GLsizeiptr>(capacity * unit), nullptr, GL_STREAM_DRAW);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Init(error)) return nullptr;
    return r;
}

bool GlRenderer::Init(std::string& error) {
    // Variants of the lit program (the software rasteriser runs both sides of a branch, so
    // each kind of surface gets only the work it needs): bit 0 a floor, bit 1 textured.
    for (int v = 0; v < kLitVariants; ++v) {
        const std::string fragment = glsl::WithDefines(glsl::kMeshFragment, v, {"FLOOR", "TEXTURED"});
        if (!litPrograms_[v].Build("mesh", glsl::kMeshVertex, fragment.c_str(), error)) return false;
    }
    // Particle variants: bit 0 the soft spot, bit 1 drawn as point sprites.
    for (int v = 0; v < kParticleVariants; ++v) {
        const std::string vertex = glsl::WithDefines(glsl::kParticleVertex, v, {"SOFT_SPOT", "POINT_SPRITE"});
        const std::string fragment = glsl::WithDefines(glsl::kParticleFragment, v, {"SOFT_SPOT", "POINT_SPRITE"});
        if (!particlePrograms_[v].Build("particle", vertex.c_str(), fragment.c_str(), error)) return false;
    }
    if (!depthProgram_.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment, error) ||
        !effectProgram_.Build("effect", glsl::kEffectVertex, glsl::kEffectFragment, error))
        return false;

    const std::uint8_t white[4] = {255, 255, 255, 255};
    textures_.push_back({});
    const TextureId whiteId = Create(1, 1, white);
    (void)whiteId;  // lands in a new slot 1; move it to the reserved slot 0
    textures_[0] = textures_[1];
    textures_.pop_back();

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &particleBuffer_);

    // Particles: four corners each, drawn as indexed triangles from one streamed array.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleIbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(kParticlePositionSize);
    glEnableVertexAttribArray(kParticleColor);

    auto makeTriangleVao = [](GLuint& vao, GLuint& vbo, GLuint& ibo, GLsizei stride, bool threeD) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const int posSize = threeD ? 3 : 2;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, posSize, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(posSize * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>((posSize + 2) * sizeof(float)));
    };
    makeTriangleVao(effectVao_, effectVbo_, effectIbo_, sizeof(EffectVertex), true);
    makeTriangleVao(uiVao_, uiVbo_, uiIbo_, sizeof(UiVertex), false);
    glBindVertexArray(0);

    for (const GlProgram& lit : litPrograms_) {
        glUseProgram(lit.Id());
        glUniform1i(lit.Uniform("uTexture"), 0);
        glUniform1i(lit.Uniform("uShadowMap"), 1);
    }
    for (const GlProgram& particle : particlePrograms_) {
        glUseProgram(particle.Id());
        glUniform1i(particle.Uniform("uTexture"), 0);
    }
    glUseProgram(effectProgram_.Id());
    glUniform1i(effectProgram_.Uniform("uTexture"), 0);
    glUseProgram(0);
    EnsureShadowMap();
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "GL error while setting up the renderer: " + std::to_string(status);
        return false;
    }
    InitPointSprites();
    return true;
}

void GlRenderer::InitPointSprites() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    if (!es) glEnable(kGlProgramPointSize);
    GLfloat range[2] = {0.0f, 0.0f};
    glGetFloatv(es ? GL_ALIASED_POINT_SIZE_RANGE : kGlPointSizeRange, range);
    // A driver that cannot say draws every particle as a quad.
    maxPointSize_ = glGetError() == GL_NO_ERROR ? range[1] : 0.0f;
}

GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (const Texture& t : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    const GLuint buffers[] = {instanceBuffer_, particleBuffer_, particleIbo_, effectVbo_, effectIbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(7, buffers);
    const GLuint vaos[] = {particleVao_, effectVao_, uiVao_};
    glDeleteVertexArrays(3, vaos);
    if (drawn_) glDeleteSync(drawn_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

TextureId GlRenderer::Create(int width, int height, const std::uint8_t* rgba) {
    return NewTexture(width, height, false, rgba);
}

TextureId GlRenderer::CreateCoverage(int width, int height, const std::uint8_t* coverage) {
    return NewTexture(width, height, true, coverage);
}

TextureId GlRenderer::NewTexture(int width, int height, bool coverage, const std::uint8_t* pixels) {
    Texture t;
    t.width = width;
    t.height = height;
    t.coverage = coverage;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, width, height, 0, coverage ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    if (coverage) {
        // Sampled as (1, 1, 1, coverage): every program draws it as it would white RGBA.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!freeTextures_.empty()) {
        const std::uint32_t slot = freeTextures_.back();
        freeTextures_.pop_back();
        textures_[slot] = t;
        return {slot};
    }
    textures_.push_back(t);
    return {static_cast<std::uint32_t>(textures_.size() - 1)};
}

void GlRenderer::Update(TextureId id, int width, int height, const std::uint8_t* pixels) {
    if (id.value == 0 || id.value >= textures_.size() || !textures_[id.value].id) return;
    Texture& t = textures_[id.value];
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = t.coverage ? GL_RED : GL_RGBA;
    if (t.width == width && t.height == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, t.coverage ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
        t.width = width;
        t.height = height;
    }
}

void GlRenderer::UpdateRegion(TextureId id, int x, int y, int width, int height, const std::uint8_t* pixels) {
    if (id.value == 0 || id.value >= textures_.size() || !textures_[id.value].id) return;
    const Texture& t = textures_[id.value];
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height) return;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, t.coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void GlRenderer::Release(TextureId id) {
    if (id.value == 0 || id.value >= textures_.size() || !textures_[id.value].id) return;
    glDeleteTextures(1, &textures_[id.value].id);
    textures_[id.value] = {};
    freeTextures_.push_back(id.value);
}

GLuint GlRenderer::GlTexture(TextureId id) const {
    if (id.value < textures_.size() && textures_[id.value].id) return textures_[id.value].id;
    return textures_[0].id;
}

void GlRenderer::SetSurfaceSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

void GlRenderer::SetShadowMapSize(int size) {
    shadowSize_ = std::clamp(size, 256, 4096);
    EnsureShadowMap();
}

void GlRenderer::EnsureShadowMap() {
    if (shadowAllocated_ == shadowSize_) return;
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // Depth only: floors read it too (see the lit shader). A colour map of the casters'
    // coverage beside it, which floors used to read, cost this thread a wait for all the work
    // issued before whenever floors bound it (some 2 ms a frame with 8 rasteriser threads);
    // binding the depth map costs no such wait.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        LogWarning("the shadow map framebuffer is incomplete; shadows will be missing");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowAllocated_ = shadowSize_;
}

const GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
    auto it = meshes_.find(mesh.Id());
    if (it != meshes_.end()) return it->second;
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(kInstanceModel + i);
        glVertexAttribDivisor(kInstanceModel + i, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    return meshes_.emplace(mesh.Id(), m).first->second;
}

void GlRenderer::FreeReleasedMeshes() {
    releasedMeshes_.clear();
    Mesh::TakeReleasedIds(releasedMeshes_);
    for (std::uint32_t id : releasedMeshes_) {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
}

void GlRenderer::StreamInstances(const RenderQueue& queue) {
    const auto& batches = queue.MeshBatches();
    batchOffsets_.resize(batches.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        batchOffsets_[i] = total;
        total += batches[i].instances.size() + batches[i].shadowOnly.size();
    }
    StreamBuffer(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, total, sizeof(MeshInstance));
    // Each batch's drawn copies, then its shadow-only ones: the colour pass draws the first
    // part, the shadow pass the whole run.
    for (std::size_t i = 0; i < batches.size(); ++i) {
        std::size_t at = batchOffsets_[i];
        for (const auto* inst : {&batches[i].instances, &batches[i].shadowOnly}) {
            if (inst->empty()) continue;
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(MeshInstance)),
                            static_cast<GLsizeiptr>(inst->size() * sizeof(MeshInstance)), inst->data());
            at += inst->size();
        }
    }
}

// ES 3.0 has no base instance: point the per-instance attributes at the batch's records.
void GlRenderer::BindInstanceAttributes(std::size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kInstanceModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + i * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kInstanceEmission, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, emission)));
}

void GlRenderer::SetBlend(Material::Blend blend) {
    switch (blend) {
        case Material::Blend::Opaque:
            glDisable(GL_BLEND);
            break;
        case Material::Blend::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::Blend::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GlRenderer::DrawShadowPass(const RenderQueue& queue, const glm::mat4& lightViewProj) {
    EnsureShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (queue.light.shadowStrength > 0.0f) {
        glUseProgram(depthProgram_.Id());
        glUniformMatrix4fv(depthProgram_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        // Back faces into the map: acne stays on the unlit side.
        glCullFace(GL_FRONT);
        const auto& batches = queue.MeshBatches();
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const MeshBatch& b = batches[i];
            const std::size_t count = b.instances.size() + b.shadowOnly.size();
            if (count == 0 || !b.castShadows || b.unlit || b.blend != Material::Blend::Opaque) continue;
            const GpuMesh& m = MeshFor(b.mesh->ShadowProxy() ? *b.mesh->ShadowProxy() : *b.mesh);
            glBindVertexArray(m.vao);
            BindInstanceAttributes(batchOffsets_[i]);
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            ++stats_.drawCalls;
        }
        glCullFace(GL_BACK);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawMeshPass(const RenderQueue& queue, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                              bool transparent) {
    const DirectionalLight& l = queue.light;
    const glm::vec3 toLight = -glm::normalize(l.Direction());
    const glm::vec3 lightColor = l.color * l.intensity;
    const glm::vec3 fog(queue.clearColor);
    GLint unlitLoc[kLitVariants];
    for (int v = 0; v < kLitVariants; ++v) {
        const GlProgram* lit = &litPrograms_[v];
        unlitLoc[v] = lit->Uniform("uUnlit");
        glUseProgram(lit->Id());
        glUniformMatrix4fv(lit->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(lit->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniform3fv(lit->Uniform("uToLight"), 1, glm::value_ptr(toLight));
        glUniform3fv(lit->Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(lit->Uniform("uAmbient"), 1, glm::value_ptr(l.ambientColor));
        glUniform1f(lit->Uniform("uShadowStrength"), std::clamp(l.shadowStrength, 0.0f, 1.0f));
        glUniform1f(lit->Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_));
        glUniform3fv(lit->Uniform("uCameraPos"), 1, glm::value_ptr(queue.camera.position));
        glUniform3fv(lit->Uniform("uFogColor"), 1, glm::value_ptr(fog));
        glUniform2f(lit->Uniform("uFogRange"), queue.camera.farClip * 0.45f, queue.camera.farClip);
    }
    int current = kLitVariants - 1;  // the last one set up above
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    const auto& batches = queue.MeshBatches();
    int trianglesSinceFlush = 0;
    // Solid shadow casters first, then what casts none and flat sheets (the ground and other
    // large receivers): most of the ground is then hidden behind cubes and skipped by the
    // depth test instead of being shaded and painted over.
    for (std::size_t n = 0; n < batches.size() * 2; ++n) {
        const std::size_t i = n % batches.size();
        const MeshBatch& b = batches[i];
        if (b.instances.empty() || (b.blend != Material::Blend::Opaque) != transparent) continue;
        if ((b.castShadows && !b.mesh->IsFlat()) != (n < batches.size())) continue;
        const GpuMesh& m = MeshFor(*b.mesh);
        const int wanted = (b.floor ? 1 : 0) | (b.texture.value != 0 ? 2 : 0);
        if (wanted != current) {
            current = wanted;
            glUseProgram(litPrograms_[current].Id());
        }
        SetBlend(b.blend);
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        glUniform1i(unlitLoc[current], b.unlit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, GlTexture(b.texture));
        glBindVertexArray(m.vao);
        BindInstanceAttributes(batchOffsets_[i]);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        const int triangles = m.indexCount / 3 * static_cast<int>(b.instances.size());
        ++stats_.drawCalls;
        stats_.meshInstances += static_cast<int>(b.instances.size());
        stats_.triangles += triangles;
        // The opaque pass is most of this thread's recording: handed over in parts, the
        // rasteriser threads start on the first casters while the rest are recorded, instead
        // of idling until the pass ends.
        trianglesSinceFlush += triangles;
        if (!transparent && trianglesSinceFlush >= kFlushTriangles) {
            glFlush();
            trianglesSinceFlush = 0;
        }
    }
    glDepthMask(GL_TRUE);
}

bool GlRenderer::FitsAsPoint(const glm::vec4& positionSize, const glm::mat4& viewProj, float pointScale) const {
    const glm::vec4 clip = viewProj * glm::vec4(glm::vec3(positionSize), 1.0f);
    if (clip.w <= 0.0f) return false;
    const float side = positionSize.w * pointScale / clip.w;  // in pixels
    if (side > maxPointSize_) return false;
    // A point is clipped by its centre alone, so one the view's edge would cut goes as a quad.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return std::abs(ndc.x) + side / static_cast<float>(drawableSize_.x) <= 1.0f &&
           std::abs(ndc.y) + side / static_cast<float>(drawableSize_.y) <= 1.0f && std::abs(ndc.z) < 1.0f;
}

void GlRenderer::DrawParticles(const RenderQueue& queue, const glm::mat4& viewProj) {
    std::size_t total = 0;
    for (const ParticleBatch& b : queue.ParticleBatches()) total += b.particles.size();
    if (total == 0) return;
    const glm::vec3 right = queue.camera.Right(), up = queue.camera.Up();
    // Pixels across a particle of size 1 at w = 1: its quad lies square to the camera's axis,
    // so it projects to a square, as tall as the camera's up is at that distance.
    const float pointScale = (viewProj * glm::vec4(up, 0.0f)).y * static_cast<float>(drawableSize_.y) * 0.5f;
    for (const GlProgram& program : particlePrograms_) {
        glUseProgram(program.Id());
        glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(program.Uniform("uRight"), 1, glm::value_ptr(right));
        glUniform3fv(program.Uniform("uUp"), 1, glm::value_ptr(up));
        glUniform1f(program.Uniform("uPointScale"), pointScale);
    }
    int current = kParticleVariants - 1;  // the last one set up above
    glBindVertexArray(particleVao_);
    // One upload for every batch (uploads between draws would make the driver wait). Blended
    // and added particles share one blend state (the shader premultiplies; an added one is
    // marked by a negative alpha), so consecutive particles of one texture and one kind are
    // one draw (an added batch is reordered to make them so, see below). A particle is a
    // point sprite, one vertex, wherever the driver can draw it as one; otherwise its four
    // corners are written out (the software rasteriser runs its vertex stage once per
    // instance, so instances of one quad would cost several times that). A point costs the
    // rasteriser a quarter of the vertices, half the primitives and no doubly shaded diagonal.
    particleScratch_.clear();
    pointScratch_.clear();
    particleRuns_.clear();
    auto append = [this](TextureId texture, const ParticleInstance& p, bool point) {
        if (particleRuns_.empty() || particleRuns_.back().texture != texture || particleRuns_.back().point != point)
            particleRuns_.push_back({texture, point, point ? pointScratch_.size() : particleScratch_.size() / 4, 0});
        if (point) {
            pointScratch_.push_back({p.positionSize, p.color, glm::vec2(0.0f)});
        } else {
            for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(-0.5f, 0.5f),
                                           glm::vec2(0.5f, 0.5f)})
                particleScratch_.push_back({p.positionSize, p.color, corner});
        }
        ++particleRuns_.back().count;
    };
    for (const ParticleBatch& b : queue.ParticleBatches()) {
        const bool added = b.blend == Material::Blend::Additive;
        for (ParticleInstance p : b.particles) {
            p.color.a = std::max(p.color.a, 0.0f);
            if (b.blend == Material::Blend::Opaque) p.color.a = 1.0f;
            if (added) p.color.a = -p.color.a;
            const bool point = pointSprites_ && FitsAsPoint(p.positionSize, viewProj, pointScale);
            // Added particles give the same sum in any order, so an added batch goes as its
            // points, then its quads: two draws however its particles mix. A blended batch
            // keeps its order, a draw for every change between the two.
            if (added && !point) {
                heldQuads_.push_back(p);
                continue;
            }
            append(b.texture, p, point);
        }
        for (const ParticleInstance& p : heldQuads_) append(b.texture, p, false);
        heldQuads_.clear();
    }
    // Quads' corners first (the indices count from the array's start), points after them.
    const std::size_t quadVertices = particleScratch_.size(), quads = quadVertices / 4;
    StreamBuffer(GL_ARRAY_BUFFER, particleBuffer_, particleCapacity_, quadVertices + pointScratch_.size(),
                 sizeof(ParticleVertex));
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quadVertices * sizeof(ParticleVertex)),
                    particleScratch_.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(quadVertices * sizeof(ParticleVertex)),
                    static_cast<GLsizeiptr>(pointScratch_.size() * sizeof(ParticleVertex)), pointScratch_.data());
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glVertexAttribPointer(kParticlePositionSize, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, positionSize)));
    glVertexAttribPointer(kParticleColor, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    if (quads > particleIndexCapacity_) {  // two triangles a quad; the same every frame
        particleIndexCapacity_ = std::max<std::size_t>({quads, particleIndexCapacity_ * 2, 256});
        std::vector<std::uint32_t> indices;
        indices.reserve(particleIndexCapacity_ * 6);
        for (std::uint32_t q = 0; q < particleIndexCapacity_; ++q)
            for (std::uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the corners' winding depends on the camera's axes
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const ParticleRun& run : particleRuns_) {
        const int wanted = (run.texture.value == 0 ? 1 : 0) | (run.point ? 2 : 0);
        if (wanted != current) {
            current = wanted;
            glUseProgram(particlePrograms_[current].Id());
        }
        glBindTexture(GL_TEXTURE_2D, GlTexture(run.texture));
        if (run.point) {
            glDrawArrays(GL_POINTS, static_cast<GLint>(quadVertices + run.first), static_cast<GLsizei>(run.count));
        } else {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(run.first * 6 * sizeof(std::uint32_t)));
            stats_.triangles += static_cast<int>(run.count * 2);
        }
        ++stats_.drawCalls;
        stats_.particles += static_cast<int>(run.count);
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawEffects(const RenderQueue& queue, const glm::mat4& viewProj) {
    std::size_t vertices = queue.OverlayVertices().size(), indices = queue.OverlayIndices().size();
    for (const EffectBatch& b : queue.EffectBatches()) {
        vertices += b.vertices.size();
        indices += b.indices.size();
    }
    if (indices == 0) return;
    glUseProgram(effectProgram_.Id());
    glUniformMatrix4fv(effectProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    const GLint softLoc = effectProgram_.Uniform("uSoftEdges");
    glBindVertexArray(effectVao_);
    // All batches and the over-the-world labels in one upload, indices rebased onto the
    // joined vertex array.
    effectVertexScratch_.clear();
    effectIndexScratch_.clear();
    auto join = [this](const std::vector<EffectVertex>& v, const std::vector<std::uint32_t>& idx) {
        const auto base = static_cast<std::uint32_t>(effectVertexScratch_.size());
        effectVertexScratch_.insert(effectVertexScratch_.end(), v.begin(), v.end());
        for (std::uint32_t i : idx) effectIndexScratch_.push_back(base + i);
    };
    for (const EffectBatch& b : queue.EffectBatches()) join(b.vertices, b.indices);
    const std::size_t overlayFirstIndex = effectIndexScratch_.size();
    join(queue.OverlayVertices(), queue.OverlayIndices());
    StreamBuffer(GL_ARRAY_BUFFER, effectVbo_, effectVertexCapacity_, vertices, sizeof(EffectVertex));
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices * sizeof(EffectVertex)),
                    effectVertexScratch_.data());
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIbo_, effectIndexCapacity_, indices, sizeof(std::uint32_t));
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices * sizeof(std::uint32_t)),
                    effectIndexScratch_.data());
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    auto draw = [this](TextureId texture, std::size_t first, std::size_t count) {
        glBindTexture(GL_TEXTURE_2D, GlTexture(texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(count / 3);
    };
    std::size_t firstIndex = 0;
    for (const EffectBatch& b : queue.EffectBatches()) {
        if (b.indices.empty()) continue;
        SetBlend(b.blend);
        glUniform1i(softLoc, b.texture.value == 0 ? 1 : 0);
        draw(b.texture, firstIndex, b.indices.size());
        firstIndex += b.indices.size();
    }
    if (!queue.OverlayRuns().empty()) {
        glDisable(GL_DEPTH_TEST);
        SetBlend(Material::Blend::Alpha);
        glUniform1i(softLoc, 0);
        for (const OverlayRun& r : queue.OverlayRuns()) draw(r.texture, overlayFirstIndex + r.firstIndex, r.indexCount);
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawUi(const UiDrawList& ui) {
    if (ui.commands.empty() || ui.indices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(effectProgram_.Id());
    // Window pixels, y down, onto clip space.
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(windowSize_.x), static_cast<float>(windowSize_.y),
                                       0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(effectProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(ortho));
    glUniform1i(effectProgram_.Uniform("uSoftEdges"), 0);
    glBindVertexArray(uiVao_);
    StreamBuffer(GL_ARRAY_BUFFER, uiVbo_, uiVertexCapacity_, ui.vertices.size(), sizeof(UiVertex));
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)),
                    ui.vertices.data());
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_, uiIndexCapacity_, ui.indices.size(), sizeof(std::uint32_t));
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ui.indices.size() * sizeof(std::uint32_t)),
                    ui.indices.data());
    SetBlend(Material::Blend::Alpha);
    const float sx = static_cast<float>(drawableSize_.x) / static_cast<float>(windowSize_.x);
    const float sy = static_cast<float>(drawableSize_.y) / static_cast<float>(windowSize_.y);
    for (const UiDrawCommand& c : ui.commands) {
        if (c.indexCount == 0 || c.firstIndex + c.indexCount > ui.indices.size()) continue;
        if (c.clip.z > 0.0f) {
            glEnable(GL_SCISSOR_TEST);
            const int x = static_cast<int>(c.clip.x * sx);
            const int w = static_cast<int>(c.clip.z * sx);
            const int h = static_cast<int>(c.clip.w * sy);
            const int y = drawableSize_.y - static_cast<int>((c.clip.y + c.clip.w) * sy);
            glScissor(x, y, std::max(w, 0), std::max(h, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, GlTexture(c.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(c.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Prepare(const RenderQueue& queue) {
    stats_ = {};
    FreeReleasedMeshes();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise in right-handed terms; seen through the left-handed
    // camera that is clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    StreamInstances(queue);
    // The rasteriser draws the map after whatever of the last frame is still queued (its
    // passes run in order), so the last frame's reads of the map come first.
    DrawShadowPass(queue, queue.LightViewProjection());
    prepared_ = &queue;
}

void GlRenderer::Render(const RenderQueue& queue, const UiDrawList* ui) {
    if (prepared_ != &queue) Prepare(queue);
    prepared_ = nullptr;
    const glm::mat4 lightViewProj = queue.LightViewProjection();
    CameraView camera = queue.camera;
    const glm::mat4 viewProj = camera.ViewProjection();
    // The depth, cull and blend state stay as Prepare left them.
    glViewport(0, 0, drawableSize_.x, drawableSize_.y);
    glClearColor(queue.clearColor.r, queue.clearColor.g, queue.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Flushes hand what is recorded so far to the rasteriser threads, which then draw it while
    // this thread goes on recording the rest; otherwise they would wait for the whole frame.
    DrawMeshPass(queue, viewProj, lightViewProj, false);
    glFlush();
    DrawMeshPass(queue, viewProj, lightViewProj, true);
    DrawParticles(queue, viewProj);
    glFlush();
    DrawEffects(queue, viewProj);
    if (ui) DrawUi(*ui);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (drawn_) glDeleteSync(drawn_);
    drawn_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GlRenderer::WaitUntilDrawn(double timeoutMs) {
    if (!drawn_) return true;
    const auto timeout = static_cast<GLuint64>(std::max(timeoutMs, 0.0) * 1e6);  // nanoseconds
    return glClientWaitSync(drawn_, GL_SYNC_FLUSH_COMMANDS_BIT, timeout) != GL_TIMEOUT_EXPIRED;
}

bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = drawableSize_.x;
    height = drawableSize_.y;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom to top.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + y * row;
        std::uint8_t* b = rgba.data() + (height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window has no meaningful alpha; a PNG should not come out see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
