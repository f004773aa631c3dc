/*
 * Lays out canvases, records what pointers can hit, fills the draw list and sends pointer and
 * wheel input to behaviours. Render walks each outermost canvas depth first through LayoutNode,
 * which hands transforms, clip, alpha and input flags down in a Walk and appends to hits_ and
 * drawList_ in the same order. HandlePointer and HandleWheel search hits_ from the back, so they
 * act on the latest Render, then climb the parents to find a handler. Handlers may remove objects
 * during a dispatch, so Forget and ForgetGraphic null the stored pointers and the dispatch code
 * reads them again after each call.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/matrix.hpp>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

UiSystem*& CurrentSlot() {
    static UiSystem* current = nullptr;
    return current;
}

// GLM matrices are column-major, so the last three numbers are the translation column.
glm::mat3 Translate(glm::vec2 t) { return glm::mat3(1, 0, 0, 0, 1, 0, t.x, t.y, 1); }
glm::mat3 Rotate(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1);
}
glm::mat3 Scale(glm::vec2 s) { return glm::mat3(s.x, 0, 0, 0, s.y, 0, 0, 0, 1); }

// A width of zero or less means no clip. The far edges are excluded: x 10 with width 5 accepts 10
// but not 15.
bool Inside(glm::vec4 clip, glm::vec2 p) {
    return clip.z <= 0.0f || (p.x >= clip.x && p.y >= clip.y && p.x < clip.x + clip.z && p.y < clip.y + clip.w);
}

}  // namespace

// Members are built in declaration order, which lets the rasterizer take the fonts and the text
// cache take the rasterizer.
UiSystem::UiSystem(TextureStore& textures)
    : textures_(textures),
      fonts_(std::make_unique<FontLibrary>()),
      rasterizer_(std::make_unique<TextRasterizer>(*fonts_)),
      textCache_(std::make_unique<TextCache>(*rasterizer_, textures)),
      sprites_(std::make_unique<SpriteCache>(textures)),
      mesh_(std::make_unique<UiMeshBuilder>(drawList_)) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    drawList_.vertices.reserve(4096);
    drawList_.indices.reserve(6144);
    drawList_.commands.reserve(256);
    hits_.reserve(256);
    order_.reserve(16);
    sizeChanged_.reserve(64);
    SetScreenSize(screen_);
}

// Only the current system hands the slot back to its predecessor, so systems that overlap have to
// end in reverse order of creation.
UiSystem::~UiSystem() {
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

UiSystem* UiSystem::Current() { return CurrentSlot(); }

void UiSystem::SetBuildsDrawList(bool builds) {
    buildsDrawList_ = builds;
    sprites_->SetRasterises(builds);
}

void UiSystem::SetScreenSize(glm::ivec2 pixels) {
    // At least one pixel each way keeps scale_ above zero for the divisions by it. A 2560x1080
    // window gives min(1.33, 1) = 1 and a canvas 2560 units wide.
    screen_ = glm::max(pixels, glm::ivec2(1));
    // The smaller of the two factors, so the whole reference canvas stays in view at any
    // aspect: a wide window gets more canvas width, a tall one more canvas height.
    scale_ = std::min(static_cast<float>(screen_.x) / Canvas::kReferenceWidth,
                      static_cast<float>(screen_.y) / Canvas::kReferenceHeight);
    if (sprites_) sprites_->SetScreenScale(scale_);
    const glm::vec4 px = safeInsets_ * scale_;
    safeArea_ = {px.x, px.y, std::max(0.0f, static_cast<float>(screen_.x) - px.x - px.z),
                 std::max(0.0f, static_cast<float>(screen_.y) - px.y - px.w)};
}

void UiSystem::SetSafeAreaInsets(glm::vec4 canvasUnits) {
    safeInsets_ = glm::max(canvasUnits, glm::vec4(0.0f));
    SetScreenSize(screen_);
}

glm::vec2 UiSystem::canvasSize() const {
    return {static_cast<float>(screen_.x) / scale_, static_cast<float>(screen_.y) / scale_};
}

const UiDrawList& UiSystem::Render() {
    drawList_.Clear();
    hits_.clear();
    sizeChanged_.clear();
    ++frame_;

    // Canvases by sorting order; enabling order breaks ties (insertion sort: stable, no allocation).
    const auto& enabled = Canvas::Enabled();
    order_.assign(enabled.begin(), enabled.end());
    for (size_t i = 1; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && order_[j - 1]->sortingOrder > order_[j]->sortingOrder; --j)
            std::swap(order_[j - 1], order_[j]);

    const glm::vec2 size = canvasSize();
    for (Canvas* canvas : order_) {
        // A canvas inside another is drawn as part of it.
        bool nested = false;
        for (Transform* t = canvas->transform().parent(); t && !nested; t = t->parent())
            if (auto* rt = t->gameObject().GetComponent<RectTransform>()) nested = rt->canvas_ != nullptr;
        if (nested) continue;
        // Canvas space starts at the bottom left while the root's local origin is its centre,
        // hence the shift by half the size. A 1920x1080 canvas passes down the rect (-960, -540,
        // 1920, 1080).
        Walk walk{Translate(size * 0.5f), Translate(size * 0.5f), {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, 1.0f, true,
                  canvas->receivesInput, false, glm::vec4(0.0f)};
        LayoutNode(canvas->rectTransform(), walk, true);
    }

    // Listeners run after the whole layout, with the draw list already filled, so layout values
    // they change take effect in the next Render.
    for (size_t i = 0; i < sizeChanged_.size(); ++i) sizeChanged_[i]->onSizeChanged.Invoke(*sizeChanged_[i]);
    return drawList_;
}

// Places one node, emits its graphic, then recurses with an adjusted copy of the walk. A graphic
// goes in before its children, so they draw over it and are hit first.
void UiSystem::LayoutNode(RectTransform& rt, const Walk& walk, bool isRoot) {
    glm::vec2 size;
    glm::mat3 toCanvas;
    glm::mat3 drawToCanvas;
    if (isRoot) {
        size = canvasSize();
        rt.pivot = {0.5f, 0.5f};
        toCanvas = drawToCanvas = walk.toCanvas;
        rt.fromCanvas_ = glm::inverse(toCanvas);
        rt.layoutCached_ = false;
    } else {
        const Transform& t = rt.transform();
        const glm::quat& q = t.localRotation();
        RectTransform::LayoutInputs in;
        in.parentToCanvas = walk.toCanvas;
        in.parentRect = walk.parentRect;
        in.anchorMin = rt.anchorMin;
        in.anchorMax = rt.anchorMax;
        in.pivot = rt.pivot;
        in.anchoredPosition = rt.anchoredPosition;
        in.sizeDelta = rt.sizeDelta;
        in.rotationZW = {q.z, q.w};
        in.scale = {t.localScale().x, t.localScale().y};
        glm::mat3 local(1.0f);
        // A bitwise compare may call equal values different, such as 0 and -0, which only costs a
        // recomputation. The parent's matrix is among the inputs, so moving an ancestor refreshes
        // the nodes below it.
        const bool same = rt.layoutCached_ && std::memcmp(&in, &rt.layoutInputs_, sizeof in) == 0;
        // Drawing needs the local matrix for drawToCanvas, so with a draw list an unchanged node
        // saves only the inverse.
        if (same && !buildsDrawList_) {
            size = rt.cachedSize_;
            toCanvas = rt.cachedToCanvas_;
        } else {
            const glm::vec2 parentMin{walk.parentRect.x, walk.parentRect.y};
            const glm::vec2 parentSize{walk.parentRect.z, walk.parentRect.w};
            // Anchors 0 and 1 in a 400-unit parent with a sizeDelta of -20 give 380 units. For the
            // position, a parent spanning -200 to 200 with both anchors at 1 and an
            // anchoredPosition of -10 puts the pivot at 190.
            size = (rt.anchorMax - rt.anchorMin) * parentSize + rt.sizeDelta;
            const glm::vec2 ref = parentMin + glm::mix(rt.anchorMin, rt.anchorMax, rt.pivot) * parentSize + rt.anchoredPosition;
            // A turn by angle a is stored as z = sin(a/2), w = cos(a/2). At 90 degrees z equals w,
            // atan2 yields 45 and doubling restores 90.
            const float angle = 2.0f * std::atan2(q.z, q.w);  // rotation about z; UI objects turn in their plane only
            local = Translate(ref) * Rotate(angle) * Scale({t.localScale().x, t.localScale().y});
            toCanvas = walk.toCanvas * local;
        }
        if (same) {
            rt.fromCanvas_ = rt.cachedFromCanvas_;
        } else {
            rt.fromCanvas_ = glm::inverse(toCanvas);
            rt.layoutInputs_ = in;
            rt.layoutCached_ = true;
            rt.cachedSize_ = size;
            rt.cachedToCanvas_ = toCanvas;
            rt.cachedFromCanvas_ = rt.fromCanvas_;
        }
        // The drawn placement (with press scales) only matters when something is drawn.
        if (buildsDrawList_) {
            drawToCanvas = walk.drawToCanvas * local;
            // Multiplied on the right, the press scale works about the node's pivot and carries on
            // to its descendants. It stays out of toCanvas, so the layout does not shift while
            // something is pressed.
            if (rt.pressScale_ != 1.0f) drawToCanvas = drawToCanvas * Scale({rt.pressScale_, rt.pressScale_});
        } else {
            drawToCanvas = toCanvas;
        }
    }
    // The tolerance keeps float noise from raising size events.
    if (rt.laidOutFrame_ >= 0 && (std::fabs(size.x - rt.size_.x) > 1e-3f || std::fabs(size.y - rt.size_.y) > 1e-3f))
        sizeChanged_.push_back(&rt);
    rt.size_ = size;
    rt.toCanvas_ = toCanvas;
    rt.canvasScale_ = scale_;
    rt.screenHeight_ = static_cast<float>(screen_.y);
    rt.laidOutFrame_ = frame_;

    Walk w = walk;
    w.toCanvas = toCanvas;
    w.drawToCanvas = drawToCanvas;
    w.parentRect = rt.rect();
    if (isRoot) {
        // A canvas lays its content out inside the safe area (window pixels, y down; the
        // canvas runs y up).
        const glm::vec2 screen(screen_);
        const float left = safeArea_.x / scale_;
        const float bottom = (screen.y - safeArea_.y - safeArea_.w) / scale_;
        const float right = (screen.x - safeArea_.x - safeArea_.z) / scale_;
        const float top = safeArea_.y / scale_;
        // Only the rect given to the children shrinks; the root keeps the full canvas size. At
        // scale 1 in a 1920x1080 window, the safe area (100, 0, 1820, 1080) moves x by 100 and
        // takes 100 off the width.
        w.parentRect += glm::vec4(left, bottom, -(left + right), -(top + bottom));
    }
    if (rt.group_) {
        // Nested groups multiply, so 0.5 inside 0.5 shows at 0.25, and a group that does not block
        // raycasts switches them off for its whole subtree.
        w.alpha *= std::clamp(rt.group_->alpha, 0.0f, 1.0f);
        w.blocks = w.blocks && rt.group_->blocksRaycasts;
    }

    if (Graphic* g = rt.graphic_; g && !w.culled) {
        if (w.alpha > 0.0f && buildsDrawList_) {
            mesh_->Begin(drawToCanvas, scale_, static_cast<float>(screen_.y), w.clip,
                         glm::vec4(g->tint.r, g->tint.g, g->tint.b, g->tint.a * w.alpha));
            g->Populate(*mesh_, *this);
        }
        // Alpha is not consulted here: a fully transparent graphic still catches pointers.
        if (g->raycastTarget && w.blocks && w.input) hits_.push_back(Hit{g, &rt, w.clip});
    }

    // Coming after the node's own graphic, the mask clips only descendants. The clip is the
    // window-aligned box around the transformed corners, rounded outwards, so a rotated mask clips
    // to its bounding box.
    if (rt.mask_) {
        const glm::vec4 r = rt.rect();
        glm::vec2 lo{1e30f}, hi{-1e30f};
        const glm::vec2 corners[] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}};
        for (const auto& c : corners) {
            const glm::vec3 p = toCanvas * glm::vec3(c, 1.0f);
            const glm::vec2 px{p.x * scale_, static_cast<float>(screen_.y) - p.y * scale_};
            lo = glm::min(lo, px);
            hi = glm::max(hi, px);
        }
        lo = glm::floor(lo);
        hi = glm::ceil(hi);
        if (w.clip.z > 0.0f) {
            lo = glm::max(lo, glm::vec2(w.clip.x, w.clip.y));
            hi = glm::min(hi, glm::vec2(w.clip.x + w.clip.z, w.clip.y + w.clip.w));
        }
        // An empty overlap needs its own flag because a clip of zero width would mean unclipped.
        // An inherited 0 to 100 against a mask at 150 to 200 gives lo 150 and hi 100. Culled
        // descendants are still laid out.
        if (hi.x <= lo.x || hi.y <= lo.y) w.culled = true;
        else w.clip = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    for (Transform* child : rt.transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        // A child without a RectTransform ends the walk there, so nothing beneath it is laid out.
        if (RectTransform* crt = o.GetComponent<RectTransform>()) LayoutNode(*crt, w, false);
    }
}

Graphic* UiSystem::Raycast(glm::vec2 px) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        // Entries nulled by ForgetGraphic are skipped before their rect is touched, letting the
        // graphic beneath be found.
        if (!it->graphic || !Inside(it->clip, px)) continue;
        if (it->rect->ContainsScreenPoint(px)) return it->graphic;
    }
    return nullptr;
}

UiSystem::PointerState* UiSystem::StateOf(int pointerId) {
    // Id -1 uses slot 0 and finger 9 slot 10; finger 10 gets nullptr and HandlePointer ignores its
    // events.
    const int index = pointerId + 1;
    if (index < 0 || index >= static_cast<int>(pointers_.size())) return nullptr;
    return &pointers_[static_cast<size_t>(index)];
}

// Starts with the object itself and stops after the nearest canvas, whose own behaviours still get
// a chance. A null start finds nothing.
UiBehaviour* UiSystem::FindHandler(Transform* start, std::uint32_t flag) const {
    for (Transform* t = start; t; t = t->parent()) {
        auto* rt = t->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        for (UiBehaviour* b : rt->behaviours_)
            if (b->isActiveAndEnabled() && (b->pointerHandlers() & flag)) return b;
        if (rt->canvas_) break;
    }
    return nullptr;
}

bool UiSystem::ChainContains(Transform* start, const UiBehaviour* target) const {
    if (!target) return false;
    for (Transform* t = start; t; t = t->parent()) {
        auto* rt = t->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        for (UiBehaviour* b : rt->behaviours_)
            if (b == target) return true;
        if (rt->canvas_) break;
    }
    return false;
}

// Exits run before enters, and behaviours in both lists get neither: moving between two siblings
// leaves their parent hovered. The state is stored before any handler runs, so a Forget during the
// calls reaches it. Both loops cover all the slots because Forget can leave null gaps.
void UiSystem::UpdateHover(PointerState& s, Transform* hitObject, const PointerEventData& data) {
    newHover_.fill(nullptr);
    int count = 0;
    for (Transform* t = hitObject; t && count < kMaxHovered; t = t->parent()) {
        auto* rt = t->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        for (UiBehaviour* b : rt->behaviours_)
            if (count < kMaxHovered && b->isActiveAndEnabled() && (b->pointerHandlers() & UiBehaviour::kEnterExit))
                newHover_[static_cast<size_t>(count++)] = b;
        if (rt->canvas_) break;
    }
    oldHover_ = s.hovered;
    s.hovered = newHover_;
    s.hoveredCount = count;
    // Handlers may disable objects; Forget() then clears them from these lists too.
    for (int i = 0; i < kMaxHovered; ++i) {
        UiBehaviour* old = oldHover_[static_cast<size_t>(i)];
        if (old && std::find(newHover_.begin(), newHover_.end(), old) == newHover_.end()) old->OnPointerExit(data);
    }
    for (int i = 0; i < kMaxHovered; ++i) {
        UiBehaviour* fresh = newHover_[static_cast<size_t>(i)];
        if (fresh && std::find(oldHover_.begin(), oldHover_.end(), fresh) == oldHover_.end()) fresh->OnPointerEnter(data);
    }
}

void UiSystem::ProcessInput() {
    for (const PointerEvent& e : Input::PointerEvents()) HandlePointer(e);
    const glm::vec2 wheel = Input::WheelDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) HandleWheel(wheel);
}

void UiSystem::HandleWheel(glm::vec2 notches) {
    const PointerState* s = StateOf(Input::kMouseId);
    // Wheel input brings no position of its own, so the mouse's last known one is used.
    Graphic* hit = Raycast(s->position);
    UiBehaviour* target = FindHandler(hit ? &hit->transform() : nullptr, UiBehaviour::kScroll);
    if (!target) return;
    PointerEventData data;
    data.pointerId = Input::kMouseId;
    data.position = s->position;
    data.scrollDelta = notches;
    target->OnScroll(data);
}

void UiSystem::HandlePointer(const PointerEvent& event) {
    PointerState* state = StateOf(event.pointerId);
    if (!state) return;
    PointerState& s = *state;
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    // Taken before the switch overwrites s.position, so delta is the movement since this pointer's
    // previous event.
    data.delta = event.position - s.position;
    data.pressPosition = s.pressPosition;
    data.dragging = s.dragging;
    Graphic* hit = Raycast(event.position);
    Transform* hitObject = hit ? &hit->transform() : nullptr;

    switch (event.kind) {
        case PointerEvent::Kind::Move: {
            s.position = event.position;
            // A finger that is not down is not anywhere.
            if (s.down || event.pointerId == Input::kMouseId) UpdateHover(s, hitObject, data);
            if (!s.down) break;
            // With the default threshold of 10, a press at (100, 100) moved to (106, 108) has gone
            // exactly 10 pixels and starts a drag. Without a drag handler, movement does not
            // cancel the click.
            if (!s.dragging && s.drag && glm::length(event.position - s.pressPosition) >= dragThreshold) {
                s.dragging = true;
                data.dragging = true;
                s.eligibleForClick = false;
                // The drag takes over: a press on something else ends without a click.
                if (s.press && s.press != s.drag) {
                    UiBehaviour* press = s.press;
                    // Cleared before the call so that the later Up event does not send OnPointerUp
                    // again.
                    s.press = nullptr;
                    press->OnPointerUp(data);
                }
                if (s.drag) s.drag->OnBeginDrag(data);
            }
            // The event that begins a drag also delivers the first OnDrag, unless OnBeginDrag made
            // the handler go away.
            if (s.dragging && s.drag) s.drag->OnDrag(data);
            break;
        }
        case PointerEvent::Kind::Down: {
            s.position = s.pressPosition = event.position;
            data.pressPosition = event.position;
            data.delta = glm::vec2(0.0f);
            s.down = true;
            s.dragging = false;
            s.eligibleForClick = true;
            UpdateHover(s, hitObject, data);
            // The whole chain is searched for kDown first, so a parent with it wins over a nearer
            // object that has only kClick.
            s.press = FindHandler(hitObject, UiBehaviour::kDown);
            if (!s.press) s.press = FindHandler(hitObject, UiBehaviour::kClick);
            s.drag = FindHandler(hitObject, UiBehaviour::kDrag);
            if (s.press) s.press->OnPointerDown(data);
            break;
        }
        case PointerEvent::Kind::Up: {
            s.position = event.position;
            if (UiBehaviour* press = s.press) press->OnPointerUp(data);
            // s.press is read again because OnPointerUp may have led to Forget. Releasing over a
            // child of the pressed object still counts as a click.
            if (s.press && s.eligibleForClick && ChainContains(hitObject, s.press)) s.press->OnPointerClick(data);
            if (s.dragging && s.drag) s.drag->OnEndDrag(data);
            s.down = false;
            s.press = nullptr;
            s.drag = nullptr;
            s.dragging = false;
            s.eligibleForClick = false;
            if (event.pointerId != Input::kMouseId) UpdateHover(s, nullptr, data);  // the finger left the glass
            break;
        }
    }
}

// Clearing dragging along with the handler means a later Up sends no OnEndDrag.
void UiSystem::Forget(UiBehaviour* behaviour) {
    for (PointerState& s : pointers_) {
        if (s.press == behaviour) s.press = nullptr;
        if (s.drag == behaviour) {
            s.drag = nullptr;
            s.dragging = false;
        }
        for (auto& h : s.hovered)
            if (h == behaviour) h = nullptr;
    }
    for (auto& h : oldHover_)
        if (h == behaviour) h = nullptr;
    for (auto& h : newHover_)
        if (h == behaviour) h = nullptr;
}

void UiSystem::ForgetGraphic(Graphic* graphic) {
    // Entries are nulled rather than erased, so the order of the others holds until Render
    // rebuilds the list.
    for (Hit& h : hits_)
        if (h.graphic == graphic) h.graphic = nullptr;
}

}  // namespace engine
