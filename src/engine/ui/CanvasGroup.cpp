/*
 * Links an enabled group to its object's rectangle; disabling clears the link only if it is still
 * its own.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::OnEnable() {
    UiBehaviour::OnEnable();
    rectTransform().group_ = this;
}

void CanvasGroup::OnDisable() {
    if (rectTransform().group_ == this) rectTransform().group_ = nullptr;
    UiBehaviour::OnDisable();
}

}  // namespace engine
