#pragma once

#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace engine {

// The root of a UI tree, drawn over the 3D world. Its rectangle is the reference canvas:
// 1080 units high and as wide as the window's aspect gives (1920 at 16:9), so layouts
// scale with the window height. Canvases draw in sortingOrder (ties: the order they were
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
