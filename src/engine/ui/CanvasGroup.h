#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Fades and gates a whole subtree: alpha multiplies every graphic below; with
// interactable false buttons below ignore presses; with blocksRaycasts false the subtree
// is invisible to pointers (they reach whatever lies behind).
class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
