/*
 * Starts tweens that each write one field of a UI component. The setters capture the component's
 * raw address, which is also the tween's key, so the two must stay the same object.
 */
#include "engine/ui/UiTweens.h"

#include "engine/runtime/TweenRunner.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UiTweens::AnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return rect.world().tweens().Vec2(r, r->anchoredPosition, to, duration, [r](glm::vec2 v) { r->anchoredPosition = v; });
}

// The target is the final size only if the anchors coincide; stretched across a 400-unit parent, a
// width of 200 ends at 600.
Tween UiTweens::SizeDelta(RectTransform& rect, glm::vec2 to, float duration) {
    RectTransform* r = &rect;
    return rect.world().tweens().Vec2(r, r->sizeDelta, to, duration, [r](glm::vec2 v) { r->sizeDelta = v; });
}

// LayoutNode clamps group alpha to 0 to 1, so overshoot is not visible.
Tween UiTweens::Alpha(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return group.world().tweens().Float(g, g->alpha, to, duration, [g](float v) { g->alpha = v; });
}

Tween UiTweens::Fade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return graphic.world().tweens().Float(g, g->color.a, to, duration, [g](float v) { g->color.a = v; });
}

Tween UiTweens::Fill(Image& image, float to, float duration) {
    Image* i = &image;
    return image.world().tweens().Float(i, i->fillAmount, to, duration, [i](float v) { i->fillAmount = v; });
}

}  // namespace engine
