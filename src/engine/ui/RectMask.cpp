/*
 * Links an enabled mask to its object's rectangle; on disable, a link to another mask stays.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::OnEnable() {
    UiBehaviour::OnEnable();
    rectTransform().mask_ = this;
}

void RectMask::OnDisable() {
    if (rectTransform().mask_ == this) rectTransform().mask_ = nullptr;
    UiBehaviour::OnDisable();
}

}  // namespace engine
