// Draws small scenes through the real GL ES renderer (Mesa's software rasteriser in CI)
// and checks the pixels: lighting, shadows, the emission flash, instancing, UI clipping.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ImageWriter.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "GlTestSurface.h"

// Counts this program's own heap allocations (the GL driver allocates with malloc and is
// not counted): a steady GL frame must make none.
namespace {
std::atomic<long> allocations{0};
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

class RenderGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        surface_ = new GlTestSurface(OpenGlTestSurface(320, 240));
        window_ = surface_->window.get();
        renderer_ = surface_->renderer.get();
        ASSERT_NE(renderer_, nullptr);
        renderer_->SetSurfaceSize(window_->WindowSize(), window_->DrawableSize());
    }
    static void TearDownTestSuite() { delete surface_; }

    // A plane under a lit camera looking down at the origin.
    static RenderQueue Scene() {
        RenderQueue q;
        q.camera.position = {0, 10, -8};
        q.camera.rotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
        q.camera.viewportSize = glm::vec2(window_->WindowSize());
        q.light.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.6f, -1.0f, 0.3f)), glm::vec3(0, 1, 0));
        q.light.shadowStrength = 1.0f;
        q.light.ambientColor = glm::vec3(0.2f);
        q.shadowExtent = 12.0f;
        return q;
    }

    struct Pixels {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        glm::ivec3 At(glm::vec2 p) const {
            const int x = std::clamp(int(p.x), 0, w - 1), y = std::clamp(int(p.y), 0, h - 1);
            const std::uint8_t* q = &rgba[(y * w + x) * 4];
            return {q[0], q[1], q[2]};
        }
        int Brightness(glm::vec2 p) const {
            const glm::ivec3 c = At(p);
            return c.r + c.g + c.b;
        }
    };

    static Pixels Draw(const RenderQueue& q, const UiDrawList* ui, const char* name) {
        renderer_->Render(q, ui);
        Pixels px;
        EXPECT_TRUE(renderer_->ReadPixels(px.rgba, px.w, px.h));
        // Kept for a human look: build/<preset>/render_gl_<name>.png
        ImageWriter::SavePng(std::filesystem::path(QS_BINARY_DIR) / (std::string("render_gl_") + name + ".png"),
                             px.w, px.h, px.rgba.data());
        window_->SwapBuffers();
        return px;
    }

    static glm::vec2 ScreenOf(const RenderQueue& q, glm::vec3 world) {
        const glm::vec3 s = q.camera.WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // An x at height 1 whose point lies just left of the view: a particle there is cut by its edge.
    static float JustLeftOfTheView(const RenderQueue& q) {
        float x = -20.0f;
        while (ScreenOf(q, {x + 0.1f, 1, 0}).x < -2.0f) x += 0.1f;
        return x;
    }

    // The largest difference of any channel, and how many channels differ by more than `by`.
    static std::pair<int, int> Difference(const Pixels& a, const Pixels& b, int by) {
        int worst = 0, differing = 0;
        for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
            const int d = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
            worst = std::max(worst, d);
            if (d > by) ++differing;
        }
        return {worst, differing};
    }

    static GlTestSurface* surface_;
    static GlWindow* window_;
    static GlRenderer* renderer_;
};

GlTestSurface* RenderGl::surface_ = nullptr;
GlWindow* RenderGl::window_ = nullptr;
GlRenderer* RenderGl::renderer_ = nullptr;

}  // namespace

TEST_F(RenderGl, LitMeshesCastShadowsAndFlashWhite) {
    const auto plane = MeshFactory::Plane(4);
    const auto box = MeshFactory::BevelledBox();
    // The ground as a plain receiver (compared at its own depth) and as a floor (shadowed
    // wherever the map holds any caster): the same shadow either way.
    int floorDark = 0, receiverDark = 0;
    for (const bool floor : {false, true}) {
        SCOPED_TRACE(floor ? "floor" : "receiver");
        Material ground, red, flash;
        ground.SetColor("_Color", {0.6f, 0.6f, 0.6f, 1});
        ground.SetFloor(floor);
        red.SetColor("_Color", {0.9f, 0.1f, 0.1f, 1});
        flash.SetColor("_Color", {0.1f, 0.1f, 0.9f, 1});
        flash.SetFloat("_EmissionRatio", 1.0f);
        RenderQueue q = Scene();
        q.AddMesh(*plane, ground, glm::scale(glm::mat4(1), glm::vec3(30, 1, 30)));
        // A tall red pillar at the origin and a flashing cube off to the side.
        q.AddMesh(*box, red, glm::scale(glm::translate(glm::mat4(1), {0, 2, 0}), {1, 4, 1}));
        q.AddMesh(*box, flash, glm::translate(glm::mat4(1), {-3, 0.5f, 1}));
        const Pixels px = Draw(q, nullptr, floor ? "lit_floor" : "lit");

        const glm::ivec3 pillar = px.At(ScreenOf(q, {0, 2, -0.5f}));
        EXPECT_GT(pillar.r, pillar.g + 60) << "the pillar is red";
        const glm::ivec3 white = px.At(ScreenOf(q, {-3, 0.5f, 0.5f}));
        EXPECT_GT(white.b, 240);
        EXPECT_GT(white.r, 240) << "emission ratio 1 is white, whatever the colour";
        // The pillar's top (0, 3.5, 0) casts its shadow 3.5 units along the light.
        const glm::vec3 d = glm::normalize(glm::vec3(0.6f, -1.0f, 0.3f));
        const glm::vec3 shadowed = glm::vec3(0, 3.0f, 0) + d * (3.0f / -d.y);
        const int dark = px.Brightness(ScreenOf(q, shadowed));
        const int lit = px.Brightness(ScreenOf(q, {-shadowed.x, 0, -shadowed.z}));
        EXPECT_LT(dark * 2, lit) << "shadow " << dark << " vs light " << lit;
        (floor ? floorDark : receiverDark) = dark;

        // Without shadow strength the same spot is lit.
        q.light.shadowStrength = 0.0f;
        const Pixels unshadowed = Draw(q, nullptr, floor ? "no_shadow_floor" : "no_shadow");
        EXPECT_GT(unshadowed.Brightness(ScreenOf(q, shadowed)), lit * 9 / 10);
    }
    EXPECT_NEAR(floorDark, receiverDark, 6);
}

TEST_F(RenderGl, InstancesKeepTheirOwnPlaceAndColour) {
    const auto box = MeshFactory::Box();
    Material m;
    m.SetUnlit(true);
    RenderQueue q = Scene();
    q.clearColor = {0, 0, 0, 1};
    const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        m.SetColor("_Color", colors[i]);
        q.AddMesh(*box, m, glm::translate(glm::mat4(1), {float(i - 1) * 3.0f, 0.5f, 0}));
    }
    const Pixels px = Draw(q, nullptr, "instances");
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
    for (int i = 0; i < 3; ++i) {
        const glm::ivec3 c = px.At(ScreenOf(q, {float(i - 1) * 3.0f, 1.0f, 0}));
        EXPECT_EQ(c, glm::ivec3(colors[i] * 255.0f)) << i;
    }
}

TEST_F(RenderGl, UiIsDrawnOverTheWorldWithTexturesAndClipping) {
    RenderQueue q = Scene();
    q.clearColor = {0, 0, 0, 1};
    const std::uint8_t green[4] = {0, 255, 0, 255};
    const TextureId tex = renderer_->Create(1, 1, green);
    UiDrawList ui;
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 color, TextureId t, glm::vec4 clip) {
        const auto base = static_cast<std::uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{a.x, a.y}, {0, 0}, color});
        ui.vertices.push_back({{b.x, a.y}, {1, 0}, color});
        ui.vertices.push_back({{b.x, b.y}, {1, 1}, color});
        ui.vertices.push_back({{a.x, b.y}, {0, 1}, color});
        const auto first = static_cast<std::uint32_t>(ui.indices.size());
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ui.commands.push_back({t, first, 6, clip});
    };
    quad({10, 10}, {60, 40}, {1, 0, 0, 1}, TextureId{}, {});  // plain red
    quad({100, 10}, {200, 100}, {1, 1, 1, 1}, tex, {100, 10, 50, 90});  // textured, left half clipped in
    const Pixels px = Draw(q, &ui, "ui");
    EXPECT_EQ(px.At({30, 20}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(px.At({70, 20}), glm::ivec3(0, 0, 0));
    EXPECT_EQ(px.At({120, 50}), glm::ivec3(0, 255, 0));
    EXPECT_EQ(px.At({180, 50}), glm::ivec3(0, 0, 0)) << "outside the clip rectangle";
    renderer_->Release(tex);
}

TEST_F(RenderGl, CoverageTexturesDrawAsWhiteWithThatAlphaTintedByTheVertexColour) {
    // Text pages hold one byte a texel; drawn, they must match white RGBA of the same alpha.
    RenderQueue q = Scene();
    q.clearColor = {0, 0, 0, 1};
    const std::uint8_t half = 128, full = 255, none = 0;
    const std::uint8_t whiteHalf[4] = {255, 255, 255, 128};
    const TextureId rgba = renderer_->Create(1, 1, whiteHalf);
    const TextureId coverage = renderer_->CreateCoverage(1, 1, &half);
    const TextureId updated = renderer_->CreateCoverage(1, 1, &none);
    renderer_->UpdateRegion(updated, 0, 0, 1, 1, &full);
    const TextureId replaced = renderer_->CreateCoverage(1, 1, &full);
    renderer_->Update(replaced, 1, 1, &none);
    UiDrawList ui;
    const glm::vec4 tint{0.0f, 0.5f, 1.0f, 1.0f};
    auto quad = [&](float x, TextureId t) {
        const auto base = static_cast<std::uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{x, 10}, {0, 0}, tint});
        ui.vertices.push_back({{x + 40, 10}, {1, 0}, tint});
        ui.vertices.push_back({{x + 40, 50}, {1, 1}, tint});
        ui.vertices.push_back({{x, 50}, {0, 1}, tint});
        const auto first = static_cast<std::uint32_t>(ui.indices.size());
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ui.commands.push_back({t, first, 6, {}});
    };
    quad(10, rgba);
    quad(60, coverage);
    quad(110, updated);
    quad(160, replaced);
    const Pixels px = Draw(q, &ui, "coverage");
    const glm::ivec3 halfTint = px.At({30, 30});
    EXPECT_NEAR(halfTint.y, 64, 2);
    EXPECT_NEAR(halfTint.z, 128, 2);
    EXPECT_EQ(px.At({80, 30}), halfTint) << "coverage 128 draws as white RGBA of alpha 128";
    EXPECT_EQ(px.At({130, 30}), glm::ivec3(0, 128, 255)) << "a region written after creation";
    EXPECT_EQ(px.At({180, 30}), glm::ivec3(0, 0, 0)) << "pixels replaced in the coverage layout";
    for (TextureId t : {rgba, coverage, updated, replaced}) renderer_->Release(t);
}

TEST_F(RenderGl, ASteadyFrameAllocatesNothing) {
    const auto box = MeshFactory::BevelledBox(0.1f, 1);
    const auto plane = MeshFactory::Plane(2);
    Material m, ground;
    ground.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    const glm::vec3 ribbon[3] = {{-2, 1, 0}, {0, 2, 0}, {2, 1, 0}};
    const float widths[3] = {0.2f, 0.3f, 0.2f};
    const glm::vec4 colors[3] = {glm::vec4(1), glm::vec4(1), glm::vec4(1)};
    const std::uint8_t px[4] = {255, 255, 255, 255};
    const TextureId tex = renderer_->Create(1, 1, px);
    UiDrawList ui;
    ui.vertices = {{{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{50, 0}, {1, 0}, {1, 1, 1, 1}}, {{50, 50}, {1, 1}, {1, 1, 1, 1}}};
    ui.indices = {0, 1, 2};
    ui.commands = {{tex, 0, 3, {}}};
    RenderQueue q = Scene();
    auto frame = [&](int i) {
        q.Clear();
        q.AddMesh(*plane, ground, glm::scale(glm::mat4(1), glm::vec3(20, 1, 20)), false);
        for (int k = 0; k < 200; ++k) {
            m.SetFloat("_EmissionRatio", float((i + k) % 7) / 7.0f);
            q.AddMesh(*box, m, glm::translate(glm::mat4(1), {float(k % 20) - 10.0f, 0.5f, float(k / 20) - 5.0f}));
        }
        for (int k = 0; k < 100; ++k) q.AddParticle(TextureId{}, Material::Blend::Additive, {0, 1, 0}, 0.2f, glm::vec4(1));
        q.AddRibbon(TextureId{}, Material::Blend::Additive, ribbon, widths, colors, 3);
        q.AddBillboard(tex, Material::Blend::Alpha, {0, 2, 0}, {1, 0.5f}, glm::vec4(1));
        for (int k = 0; k < 30; ++k) {
            q.BeginOverlayLabel(tex, {float(k % 6), 1.5f, float(k / 6)});
            for (int g = 0; g < 3; ++g) q.AddOverlayQuad({float(k % 6) + g * 0.3f, 1.5f, float(k / 6)}, {0.3f, 0.5f},
                                                         glm::vec4(1), {0, 0}, {1, 1});
        }
        q.SortOverlay();
        renderer_->Render(q, &ui);
        window_->SwapBuffers();
    };
    for (int i = 0; i < 5; ++i) frame(i);
    const long before = allocations.load();
    for (int i = 5; i < 15; ++i) frame(i);
    EXPECT_EQ(allocations.load() - before, 0);
    renderer_->Release(tex);
}

// A label buried in its own cube, and one behind another cube, still show; where two
// labels meet on screen the nearer one is on top, whichever was added first.
TEST_F(RenderGl, LabelsAreDrawnOverTheWorldNearerOnTop) {
    const auto box = MeshFactory::Box();
    Material grey;
    grey.SetUnlit(true);
    grey.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const TextureId tex = renderer_->Create(1, 1, white);
    for (bool nearFirst : {false, true}) {
        RenderQueue q = Scene();
        q.clearColor = {0, 0, 0, 1};
        q.AddMesh(*box, grey, glm::scale(glm::translate(glm::mat4(1), {0, 1, 0}), glm::vec3(2)));
        // Red inside the cube, green a little nearer the camera, overlapping on screen.
        const glm::vec3 towardCamera = glm::normalize(q.camera.position - glm::vec3(0, 1, 0));
        const glm::vec3 farSpot{0, 1, 0}, nearSpot = farSpot + towardCamera * 0.6f + q.camera.Right() * 0.4f;
        auto label = [&](glm::vec3 at, glm::vec4 c) {
            q.BeginOverlayLabel(tex, at);
            q.AddOverlayQuad(at, {1.2f, 1.2f}, c, {0, 0}, {1, 1});
        };
        if (nearFirst) label(nearSpot, {0, 1, 0, 1});
        label(farSpot, {1, 0, 0, 1});
        if (!nearFirst) label(nearSpot, {0, 1, 0, 1});
        q.SortOverlay();
        const Pixels px = Draw(q, nullptr, nearFirst ? "labels_near_first" : "labels_far_first");
        const glm::vec2 farOnly = ScreenOf(q, farSpot - q.camera.Right() * 0.45f);
        const glm::vec2 both = (ScreenOf(q, farSpot) + ScreenOf(q, nearSpot)) * 0.5f;
        EXPECT_EQ(px.At(farOnly), glm::ivec3(255, 0, 0)) << "the buried label shows";
        EXPECT_EQ(px.At(both), glm::ivec3(0, 255, 0)) << "the nearer label is on top";
    }
    renderer_->Release(tex);
}

TEST_F(RenderGl, AMeshThatIsGoneHasItsGpuCopyFreedAtTheNextFrame) {
    Material m;
    auto frame = [&](const Mesh* mesh) {
        RenderQueue q = Scene();
        if (mesh) q.AddMesh(*mesh, m, glm::mat4(1));
        renderer_->Render(q, nullptr);
        window_->SwapBuffers();
    };
    frame(nullptr);
    const std::size_t before = renderer_->GpuMeshCount();
    for (int round = 0; round < 3; ++round) {
        // A mesh made for one scene (as a scene's one-off geometry is) and dropped with it.
        auto mesh = std::make_shared<Mesh>("OneOff", MeshFactory::Box()->Vertices(), MeshFactory::Box()->Indices());
        frame(mesh.get());
        EXPECT_EQ(renderer_->GpuMeshCount(), before + 1) << round;
        mesh.reset();
        frame(nullptr);
        EXPECT_EQ(renderer_->GpuMeshCount(), before) << round;
    }
}

// Blended and added particles of one texture go in one draw, and each keeps its own blending:
// a blended one covers what is behind it, an added one lightens it, over-bright values
// saturate as the framebuffer clamps them, and the order of the batches is kept.
TEST_F(RenderGl, BlendedAndAddedParticlesShareOneDrawAndKeepTheirBlending) {
    RenderQueue q = Scene();
    q.clearColor = {0.0f, 0.0f, 0.5f, 1.0f};
    const glm::vec3 left{-3, 1, 0}, middle{0, 1, 0}, right{3, 1, 0};
    // Blended red at the left and in the middle; added green in the middle and at the right,
    // alpha 2 so its centre saturates.
    q.AddParticle(TextureId{}, Material::Blend::Alpha, left, 1.5f, {1, 0, 0, 1});
    q.AddParticle(TextureId{}, Material::Blend::Alpha, middle, 1.5f, {1, 0, 0, 1});
    q.AddParticle(TextureId{}, Material::Blend::Additive, middle, 1.5f, {0, 1, 0, 2});
    q.AddParticle(TextureId{}, Material::Blend::Additive, right, 1.5f, {0, 1, 0, 2});
    const Pixels px = Draw(q, nullptr, "particles");
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
    EXPECT_EQ(renderer_->Stats().particles, 4);
    const glm::ivec3 l = px.At(ScreenOf(q, left)), m = px.At(ScreenOf(q, middle)), r = px.At(ScreenOf(q, right));
    EXPECT_GT(l.r, 240);
    EXPECT_LT(l.b, 20) << "a blended particle's centre covers the background";
    EXPECT_GT(r.g, 250) << "alpha 2 saturates at the centre";
    EXPECT_GT(r.b, 120) << "an added particle keeps the background under it";
    EXPECT_GT(m.r, 240);
    EXPECT_GT(m.g, 250) << "the added one is drawn over the blended one, in batch order";
    // Half-way out from the centre the soft spot fades: the added one is still saturated there
    // (2 x 0.5), the blended one lets some background through.
    const glm::vec2 edge{ScreenOf(q, left).x + (ScreenOf(q, {-2.625f, 1, 0}).x - ScreenOf(q, left).x),
                         ScreenOf(q, left).y};
    const glm::ivec3 e = px.At(edge);
    EXPECT_GT(e.r, 60);
    EXPECT_GT(e.b, 10);
}

// Particles that fit are drawn as point sprites, the rest (cut by the view's edge, which would
// drop a point whose centre is outside) as quads; either way each covers the pixels its quad
// covers, soft spots and textures the same way up.
TEST_F(RenderGl, PointSpriteParticlesCoverWhatTheirQuadsCover) {
    RenderQueue q = Scene();
    q.clearColor = {0.0f, 0.0f, 0.3f, 1.0f};
    // The first row (drawn at the top) red, the second green: a texture upside down shows.
    const std::uint8_t texels[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const TextureId tex = renderer_->Create(2, 2, texels);
    const float edgeX = JustLeftOfTheView(q);
    q.AddParticle(TextureId{}, Material::Blend::Alpha, {-2, 1, 0}, 1.5f, {1, 0, 0, 1});
    q.AddParticle(TextureId{}, Material::Blend::Additive, {-1, 1, 1}, 1.2f, {0, 1, 0, 0.3f});  // faint: shrunk
    q.AddParticle(tex, Material::Blend::Alpha, {2, 1, 0}, 2.5f, {1, 1, 1, 1});
    q.AddParticle(TextureId{}, Material::Blend::Alpha, {edgeX, 1, 0}, 2.0f, {1, 1, 0, 1});
    q.AddParticle(TextureId{}, Material::Blend::Additive, {0, 1, 0}, 40.0f, {0.2f, 0.2f, 0.2f, 1});
    const Pixels points = Draw(q, nullptr, "particle_points");
    EXPECT_EQ(renderer_->Stats().particles, 5);
    EXPECT_EQ(renderer_->Stats().triangles, 4) << "the cut and the huge particle as quads, the rest as points";
    renderer_->SetPointSprites(false);
    const Pixels quads = Draw(q, nullptr, "particle_quads");
    renderer_->SetPointSprites(true);
    EXPECT_EQ(renderer_->Stats().triangles, 10);
    ASSERT_EQ(points.rgba.size(), quads.rgba.size());
    const auto [worst, differing] = Difference(points, quads, 3);
    EXPECT_LE(worst, 12);
    EXPECT_LT(differing, 40) << "of " << points.rgba.size() << " channels";
    const glm::ivec3 texCentre = points.At(ScreenOf(q, {2, 1, 0}) + glm::vec2(0, -8));
    EXPECT_GT(texCentre.r, 200) << "the first row at the top";
    EXPECT_GT(points.At({2, ScreenOf(q, {edgeX, 1, 0}).y}).r, 200) << "the half of the cut particle in view";
    renderer_->Release(tex);
}

// Particles of one batch that mix points and quads: an added batch (whose sum does not depend on
// the order) is drawn as all its points, then all its quads; a blended one keeps its order, a
// draw for every change. Either way the picture is the one all quads give.
TEST_F(RenderGl, AnAddedBatchGoesAsItsPointsThenItsQuadsABlendedOneInOrder) {
    const float edgeX = JustLeftOfTheView(Scene());  // a particle there must be a quad
    for (const Material::Blend blend : {Material::Blend::Additive, Material::Blend::Alpha}) {
        SCOPED_TRACE(blend == Material::Blend::Additive ? "added" : "blended");
        RenderQueue q = Scene();
        q.clearColor = {0.0f, 0.0f, 0.3f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            q.AddParticle(TextureId{}, blend, {float(i) - 1.0f, 1, 1}, 1.0f, {1, 0.5f, 0, 0.8f});
            q.AddParticle(TextureId{}, blend, {edgeX, 1, float(i) - 1.0f}, 1.2f, {0, 0.5f, 1, 0.8f});
        }
        const Pixels mixed = Draw(q, nullptr, "particle_mixed");
        EXPECT_EQ(renderer_->Stats().drawCalls, blend == Material::Blend::Additive ? 2 : 6);
        renderer_->SetPointSprites(false);
        const Pixels quads = Draw(q, nullptr, "particle_mixed_quads");
        renderer_->SetPointSprites(true);
        EXPECT_LE(Difference(mixed, quads, 3).first, 12);
    }
}

// A caster the camera cannot see (high above it) is left out of the colour pass but still
// casts its shadow onto the ground in view.
TEST_F(RenderGl, ACasterOutOfViewStillCastsItsShadowIntoView) {
    const auto plane = MeshFactory::Plane(4);
    const auto box = MeshFactory::Box();
    Material ground, plate;
    ground.SetColor("_Color", {0.6f, 0.6f, 0.6f, 1});
    RenderQueue q = Scene();
    q.light.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // straight down
    const glm::vec3 below{0, 0, 1.5f};
    auto draw = [&](bool withPlate, const char* name) {
        q.Clear();
        q.BeginCulling();
        q.AddMesh(*plane, ground, glm::scale(glm::mat4(1), glm::vec3(30, 1, 30)), false);
        if (withPlate) q.AddMesh(*box, plate, glm::scale(glm::translate(glm::mat4(1), below + glm::vec3(0, 30, 0)), {4, 0.5f, 4}));
        return Draw(q, nullptr, name);
    };
    const Pixels without = draw(false, "shadow_from_out_of_view_none");
    const Pixels with = draw(true, "shadow_from_out_of_view");
    EXPECT_EQ(renderer_->Stats().meshInstances, 1) << "only the ground is drawn in colour";
    EXPECT_LT(with.Brightness(ScreenOf(q, below)) * 2, without.Brightness(ScreenOf(q, below)));
    const glm::vec3 aside{6, 0, -1};
    EXPECT_NEAR(with.Brightness(ScreenOf(q, aside)), without.Brightness(ScreenOf(q, aside)), 3);
}
