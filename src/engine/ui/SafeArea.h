#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Keeps its rectangle inside the screen's safe area (clear of notches and rounded
// corners): each frame its anchors are set to the safe area's share of the window and
// its offsets cleared. Put it on a full-screen object and the panel content under it.
// On desktop the safe area is the whole window.
class SafeArea : public UiBehaviour {
public:
    void LateUpdate() override;
};

}  // namespace engine
