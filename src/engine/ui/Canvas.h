#pragma once

#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace engine {

// The root of a UI tree, drawn over the 3D world. Its rectangle is the reference canvas:
// 1920x1080 at 16:9; a wider window makes it wider (1080 high), a taller one taller (1920
// wide), so the whole reference layout stays in view and anchored parts keep their edges. Canvases draw in sortingOrder (ties: the order they were
// enabled); a disabled canvas neither draws nor takes input.
class Canvas : public UiBehaviour {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    int sortingOrder = 0;
    // With false the canvas draws but pointers pass through it.
    bool receivesInput = true;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
};

}  // namespace engine
