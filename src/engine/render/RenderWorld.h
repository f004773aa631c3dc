#pragma once

#include <memory>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSource.h"

namespace engine {

class GlyphAtlas;
class LabelTextSource;
class TextureStore;
class World;

// Everything the 3D pass draws: the registered sources, the camera and the light. Sources
// add themselves when enabled and remove themselves when disabled or destroyed; the world
// holds them by pointer and never owns them. It may go before its sources: a source that is
// still registered then keeps a stale index, harmless since every check also compares the
// pointer.
//
// A scene World gets its RenderWorld with Attach; render components find it through Of()
// when they are enabled. Without one (tests of game logic) they simply draw nothing.
class RenderWorld {
public:
    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    void Attach(World& world);
    static RenderWorld* Of(const World& world);

    // Adding twice or removing an unregistered source does nothing.
    void Add(RenderSource& source);
    void Remove(RenderSource& source);
    bool Contains(const RenderSource& source) const;
    std::size_t SourceCount() const { return sources_.size(); }

    // The view drawn (the camera component enabled last); it sets `camera` every frame.
    void SetMainView(ViewSource* view) { mainView_ = view; }
    ViewSource* MainView() const { return mainView_; }
    // The light source that writes `light` before the frame is built (a Light component).
    void SetLightSource(RenderSource* source) { lightSource_ = source; }
    RenderSource* LightSource() const { return lightSource_; }

    // False when nothing will ever draw this world (a headless run): sources whose only work
    // is what they show, such as particle simulation, skip it.
    bool drawn = true;

    // Where labels get their textures and glyphs; set by the application, may be null.
    TextureStore* textures = nullptr;
    LabelTextSource* text = nullptr;
    // The shared glyphs of 3D labels, made on first use; null without textures and text.
    GlyphAtlas* Glyphs();

    CameraView camera;
    DirectionalLight light;
    glm::vec4 clearColor{0.45f, 0.62f, 0.78f, 1.0f};
    float shadowExtent = 30.0f;
    glm::vec3 shadowCenter{0.0f};
    // Window pixels of the drawn area; the window backend keeps it current.
    glm::vec2 viewportSize{1280.0f, 720.0f};

    // Rebuilds `queue` for this frame: camera, light, then every source's draws.
    void BuildQueue(RenderQueue& queue);

private:
    std::vector<RenderSource*> sources_;
    ViewSource* mainView_ = nullptr;
    RenderSource* lightSource_ = nullptr;
    World* world_ = nullptr;
    std::unique_ptr<GlyphAtlas> glyphs_;
};

}  // namespace engine
