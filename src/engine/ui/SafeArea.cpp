#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SafeArea::LateUpdate() {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return;
    RectTransform& rt = rectTransform();
    rt.anchoredPosition = glm::vec2(0.0f);
    rt.sizeDelta = glm::vec2(0.0f);
    // Canvases already lay their content out inside the safe area; this keeps a part whose
    // parent reaches past it (a full-window backdrop) inside it too. Both in canvas units, y up.
    const Transform* parent = transform().parent();
    const RectTransform* prt = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // Under a canvas's root the content area is the safe area already.
    if (!prt || parent->gameObject().GetComponent<Canvas>()) {
        rt.anchorMin = glm::vec2(0.0f);
        rt.anchorMax = glm::vec2(1.0f);
        return;
    }
    const glm::vec4 area = ui->safeArea();
    const float scale = ui->canvasScale();
    const glm::vec2 screen = glm::vec2(ui->screenSize());
    const glm::vec2 safeMin{area.x / scale, (screen.y - area.y - area.w) / scale};
    const glm::vec2 safeMax = safeMin + glm::vec2(area.z, area.w) / scale;
    const glm::vec4 p = prt->CanvasBounds();
    const glm::vec2 pMin{p.x, p.y};
    const glm::vec2 pSize = glm::max(glm::vec2(p.z, p.w), glm::vec2(1e-3f));
    rt.anchorMin = glm::clamp((safeMin - pMin) / pSize, glm::vec2(0.0f), glm::vec2(1.0f));
    rt.anchorMax = glm::clamp((safeMax - pMin) / pSize, glm::vec2(0.0f), glm::vec2(1.0f));
}

}  // namespace engine
