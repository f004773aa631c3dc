/*
 * Links an enabled graphic to its object's rectangle and undoes that on disable.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::OnEnable() {
    UiBehaviour::OnEnable();
    rectTransform().graphic_ = this;
}

void Graphic::OnDisable() {
    if (rectTransform().graphic_ == this) rectTransform().graphic_ = nullptr;
    // There may be no current UI system.
    if (UiSystem* ui = UiSystem::Current()) ui->ForgetGraphic(this);
    UiBehaviour::OnDisable();
}

}  // namespace engine
