/*
 * Ties a UI component to the RectTransform on its object, joining that transform's behaviour list
 * on enable and leaving it on disable, and checks the parent chain for groups that block input.
 */
#include "engine/ui/UiBehaviour.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& UiBehaviour::rectTransform() {
    if (!rect_) {
        rect_ = gameObject().GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

void UiBehaviour::Awake() { rectTransform(); }

void UiBehaviour::OnEnable() {
    auto& list = rectTransform().behaviours_;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void UiBehaviour::OnDisable() {
    auto& list = rectTransform().behaviours_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (UiSystem* ui = UiSystem::Current()) ui->Forget(this);
}

bool UiBehaviour::GroupsInteractable() {
    // Starts at the object's own transform, so a group held there counts too; parents without a
    // RectTransform are stepped over.
    for (Transform* t = &transform(); t; t = t->parent()) {
        auto* rt = t->gameObject().GetComponent<RectTransform>();
        if (rt && rt->group_ && !rt->group_->interactable) return false;
    }
    return true;
}

}  // namespace engine
