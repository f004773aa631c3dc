#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__APPLE__)
#include <OpenGLES/ES3/gl.h>  // iOS ships GL ES 3.0 as a framework
#else
#include <GLES3/gl3.h>
#endif
#include <glm/mat4x4.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

// OpenGL ES 3.0 renderer: a shadow-map pass from the directional light, the lit and
// instanced mesh pass, particles, effect ribbons and 3D text, then the UI. Needs a current
// context (GlWindow) for its whole life. Every buffer is reused between frames.
class GlRenderer final : public Renderer {
public:
    // Nothing and a message when the shaders do not build on this driver.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;

    TextureId Create(int width, int height, const std::uint8_t* rgba) override;
    TextureId CreateCoverage(int width, int height, const std::uint8_t* coverage) override;
    void Update(TextureId id, int width, int height, const std::uint8_t* pixels) override;
    void UpdateRegion(TextureId id, int x, int y, int width, int height, const std::uint8_t* pixels) override;
    void Release(TextureId id) override;

    void SetSurfaceSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) override;
    void Prepare(const RenderQueue& queue) override;
    void Render(const RenderQueue& queue, const UiDrawList* ui) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    const RenderStats& Stats() const override { return stats_; }

    // Side of the square shadow map in texels (default 1024: with two filtered taps that
    // gives soft edges, and the software rasteriser fills it quickly).
    void SetShadowMapSize(int size);

    // Particles are point sprites wherever the driver can draw them so (the default), or all
    // quads of two triangles (for comparing the two).
    void SetPointSprites(bool on) { pointSprites_ = on; }

    // Waits at most timeoutMs for the last frame Render issued to be drawn; true once it is
    // (or when there is nothing to wait for). Hands that frame's last commands to the driver.
    bool WaitUntilDrawn(double timeoutMs);

    // GPU copies of meshes held now: made on a mesh's first draw, freed at the first frame
    // after the mesh is destroyed.
    std::size_t GpuMeshCount() const { return meshes_.size(); }
    std::size_t LiveTextureCount() const { return textures_.size() - freeTextures_.size(); }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        bool coverage = false;  // one byte a texel (GL_R8), sampled as white with that alpha
    };

    GlRenderer() = default;
    bool Init(std::string& error);
    const GpuMesh& MeshFor(const Mesh& mesh);
    void FreeReleasedMeshes();
    TextureId NewTexture(int width, int height, bool coverage, const std::uint8_t* pixels);
    GLuint GlTexture(TextureId id) const;
    void EnsureShadowMap();
    void StreamInstances(const RenderQueue& queue);
    void BindInstanceAttributes(std::size_t firstInstance);
    void DrawShadowPass(const RenderQueue& queue, const glm::mat4& lightViewProj);
    void DrawMeshPass(const RenderQueue& queue, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                      bool transparent);
    void InitPointSprites();
    // Whether a particle can be a point sprite: no larger than the driver draws one, and its
    // whole square in the view.
    bool FitsAsPoint(const glm::vec4& positionSize, const glm::mat4& viewProj, float pointScale) const;
    void DrawParticles(const RenderQueue& queue, const glm::mat4& viewProj);
    void DrawEffects(const RenderQueue& queue, const glm::mat4& viewProj);
    void DrawUi(const UiDrawList& ui);
    void SetBlend(Material::Blend blend);

    static constexpr int kLitVariants = 4;
    static constexpr int kParticleVariants = 4;
    // Opaque triangles recorded between flushes: each flush starts the rasteriser threads on
    // what is recorded so far (some half a millisecond of this thread's work with the
    // software rasteriser). 4,000 measured no better, the whole pass at once 7% slower.
    static constexpr int kFlushTriangles = 8000;
    GlProgram litPrograms_[kLitVariants];
    GlProgram particlePrograms_[kParticleVariants];
    GlProgram depthProgram_, effectProgram_;
    std::unordered_map<std::uint32_t, GpuMesh> meshes_;
    std::vector<std::uint32_t> releasedMeshes_;
    std::vector<Texture> textures_;  // index = TextureId; slot 0 the white texture
    std::vector<std::uint32_t> freeTextures_;

    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // in MeshInstance records
    std::vector<std::size_t> batchOffsets_;  // first instance of each mesh batch in the buffer
    struct ParticleVertex {  // a particle's record and one of its corners (-0.5..0.5; 0 for a point)
        glm::vec4 positionSize;
        glm::vec4 color;
        glm::vec2 corner;
    };
    GLuint particleVao_ = 0, particleBuffer_ = 0, particleIbo_ = 0;
    std::size_t particleCapacity_ = 0;  // in vertices
    std::size_t particleIndexCapacity_ = 0;  // in quads
    std::vector<ParticleVertex> particleScratch_;  // quads' corners
    std::vector<ParticleVertex> pointScratch_;
    std::vector<ParticleInstance> heldQuads_;  // an added batch's quads, drawn after its points
    struct ParticleRun {  // consecutive particles of one texture, all points or all quads: one draw
        TextureId texture;
        bool point = false;
        std::size_t first = 0, count = 0;  // in quads or points
    };
    std::vector<ParticleRun> particleRuns_;
    std::vector<EffectVertex> effectVertexScratch_;
    std::vector<std::uint32_t> effectIndexScratch_;
    GLuint effectVao_ = 0, effectVbo_ = 0, effectIbo_ = 0;
    std::size_t effectVertexCapacity_ = 0, effectIndexCapacity_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    std::size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;

    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 1024;
    int shadowAllocated_ = 0;
    float maxPointSize_ = 0.0f;  // pixels; 0: no point sprites
    bool pointSprites_ = true;

    GLsync drawn_ = nullptr;  // signalled once the last rendered frame is drawn
    const RenderQueue* prepared_ = nullptr;  // the queue whose shadow map is issued, until its Render
    glm::ivec2 windowSize_{1280, 720};
    glm::ivec2 drawableSize_{1280, 720};
    RenderStats stats_;
};

}  // namespace engine
