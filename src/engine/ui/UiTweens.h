#pragma once

#include <glm/vec2.hpp>

#include "engine/runtime/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI values on the world's tween runner, each from the value the component has
// when the tween is made. They are keyed by the component they change, so
// `world.tweens().Kill(&component)` ends them and destroying the component forgets them.
// Transform scale and rotation tweens (TweenRunner::Scale) apply to UI objects as they are.
class UiTweens {
public:
    static Tween AnchorPos(RectTransform& rect, glm::vec2 to, float duration);
    static Tween SizeDelta(RectTransform& rect, glm::vec2 to, float duration);
    static Tween Alpha(CanvasGroup& group, float to, float duration);
    // The alpha of a graphic's colour.
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Fill(Image& image, float to, float duration);
};

}  // namespace engine
