#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SafeArea::LateUpdate() {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return;
    const glm::vec4 area = ui->safeArea();
    const glm::vec2 screen = glm::vec2(ui->screenSize());
    RectTransform& rt = rectTransform();
    // The safe area is in window pixels with y down; anchors run bottom-up.
    rt.anchorMin = {area.x / screen.x, 1.0f - (area.y + area.w) / screen.y};
    rt.anchorMax = {(area.x + area.z) / screen.x, 1.0f - area.y / screen.y};
    rt.anchoredPosition = glm::vec2(0.0f);
    rt.sizeDelta = glm::vec2(0.0f);
}

}  // namespace engine
