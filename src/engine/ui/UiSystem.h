#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/UiDrawList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class FontLibrary;
class Graphic;
class RectTransform;
class SpriteCache;
class TextCache;
class TextRasterizer;
class Transform;
class UiBehaviour;
class UiMeshBuilder;
struct PointerEvent;

// Runs the UI of the enabled canvases: lays them out, turns pointers into UI events and
// fills the draw list. One per running game; while it exists it is UiSystem::Current(),
// which the UI components reach for fonts, text and sprites. Main thread only.
//
// Per frame: ProcessInput() after input was polled (dispatches this frame's pointer
// events against what the last frame showed), then Render() in the render phase (layout
// of everything as it is now, then the draw list). A steady frame allocates nothing.
class UiSystem {
public:
    explicit UiSystem(TextureStore& textures);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    // Window size in pixels (the draw list's coordinates). The canvas holds the whole
    // 1920x1080 reference at any aspect: scaled by the smaller factor, it is 1080 units high
    // and wider in a wide window, 1920 units wide and taller in a tall one.
    void SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 screenSize() const { return screen_; }
    float canvasScale() const { return scale_; }  // window pixels per canvas unit
    glm::vec2 canvasSize() const;
    // The part of the window clear of notches and rounded corners (x, y, w, h in window
    // pixels, y down). The whole window until a platform layer says otherwise; a new
    // screen size resets it.
    void SetSafeArea(glm::vec4 windowPixels) { safeArea_ = windowPixels; }
    // Insets of a notched screen that every screen size keeps (left, top, right, bottom in
    // canvas units, the 1920x1080 reference's pixels): the safe area is the window less them.
    // Zero unless set (--safe-area simulates one). Canvases lay their content out inside it.
    void SetSafeAreaInsets(glm::vec4 canvasUnits);
    glm::vec4 safeAreaInsets() const { return safeInsets_; }
    glm::vec4 safeArea() const { return safeArea_; }

    // Dispatches Input's pointer events of this frame.
    void ProcessInput();
    // Dispatches one pointer event (ProcessInput's step; tests drive the UI with it).
    void HandlePointer(const PointerEvent& event);
    // Sends a wheel turn (notches) to the first scroll handler under the mouse.
    void HandleWheel(glm::vec2 notches);
    // Lays out every enabled canvas and returns what to draw.
    const UiDrawList& Render();
    // False when nothing shows the draw list (a headless run): Render still lays everything
    // out and collects what pointers can hit, but builds no draw list (no text is rasterised).
    // Sprites loaded from then on are not rasterised either (SpriteCache::SetRasterises).
    void SetBuildsDrawList(bool builds);
    bool buildsDrawList() const { return buildsDrawList_; }
    const UiDrawList& drawList() const { return drawList_; }

    // The topmost graphic that catches pointers at a window position in the last frame.
    Graphic* Raycast(glm::vec2 windowPixels) const;
    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    FontLibrary& fonts() { return *fonts_; }
    TextRasterizer& rasterizer() { return *rasterizer_; }
    TextCache& textCache() { return *textCache_; }
    SpriteCache& sprites() { return *sprites_; }
    TextureStore& textures() { return textures_; }

    // Components call these as they go away, so no event reaches them afterwards.
    void Forget(UiBehaviour* behaviour);
    void ForgetGraphic(Graphic* graphic);

private:
    struct Hit {
        Graphic* graphic;
        RectTransform* rect;
        glm::vec4 clip;
    };
    static constexpr int kMaxHovered = 16;
    struct PointerState {
        bool down = false;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        UiBehaviour* press = nullptr;
        UiBehaviour* drag = nullptr;
        bool dragging = false;
        bool eligibleForClick = false;
        std::array<UiBehaviour*, kMaxHovered> hovered{};
        int hoveredCount = 0;
    };
    struct Walk {
        glm::mat3 toCanvas;      // layout: hit tests and coordinates
        glm::mat3 drawToCanvas;  // with the drawn-only press scales above
        glm::vec4 parentRect;  // x, y, w, h in the parent's local units
        float alpha;
        bool blocks;
        bool input;
        bool culled;  // clipped away entirely
        glm::vec4 clip;
    };

    void LayoutNode(RectTransform& rt, const Walk& walk, bool isRoot);
    PointerState* StateOf(int pointerId);
    // The first behaviour from `start` up that handles `flag`.
    UiBehaviour* FindHandler(Transform* start, std::uint32_t flag) const;
    bool ChainContains(Transform* start, const UiBehaviour* target) const;
    void UpdateHover(PointerState& s, Transform* hitObject, const PointerEventData& data);

    TextureStore& textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextRasterizer> rasterizer_;
    std::unique_ptr<TextCache> textCache_;
    std::unique_ptr<SpriteCache> sprites_;
    glm::ivec2 screen_{1920, 1080};
    float scale_ = 1.0f;
    glm::vec4 safeArea_{0.0f, 0.0f, 1920.0f, 1080.0f};
    glm::vec4 safeInsets_{0.0f};
    UiDrawList drawList_;
    std::vector<Hit> hits_;
    std::vector<Canvas*> order_;
    std::vector<RectTransform*> sizeChanged_;
    std::array<PointerState, 11> pointers_{};  // mouse, then fingers 0..9
    std::int64_t frame_ = 0;
    bool buildsDrawList_ = true;
    std::unique_ptr<UiMeshBuilder> mesh_;
    // Hover lists being compared while enter/exit handlers run (Forget clears them too).
    std::array<UiBehaviour*, kMaxHovered> oldHover_{};
    std::array<UiBehaviour*, kMaxHovered> newHover_{};
    UiSystem* previous_ = nullptr;
};

}  // namespace engine
