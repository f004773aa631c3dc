#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Keeps its rectangle inside the screen's safe area (clear of notches and rounded
// corners): each frame it fills its parent less what of the parent lies outside the safe
// area. A canvas's content is laid out in the safe area already; this is for parts under a
// parent that reaches past it. On desktop the safe area is the whole window.
class SafeArea : public UiBehaviour {
public:
    void LateUpdate() override;
};

}  // namespace engine
