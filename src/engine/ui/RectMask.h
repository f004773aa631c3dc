#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Clips everything below this object to its rectangle (axis-aligned in the window; a
// rotated mask clips to its bounds). Pointers outside it miss what it hides.
class RectMask : public UiBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
