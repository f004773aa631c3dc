#pragma once

#include <glm/vec4.hpp>

#include "engine/ui/UiBehaviour.h"

namespace engine {

class UiMeshBuilder;
class UiSystem;

// Something drawn in a UI rectangle (Image, Text). One graphic per object. colour is
// straight RGBA 0..1; the canvas groups above multiply its alpha. raycastTarget makes
// it catch pointers (the objects up from it get the events).
class Graphic : public UiBehaviour {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Emits the graphic's triangles. Called by UiSystem during layout, once per frame,
    // with the builder set to this object's rectangle.
    virtual void Populate(UiMeshBuilder& mesh, UiSystem& ui) = 0;

    // Extra colour a button puts on its graphic for pressed and disabled looks.
    glm::vec4 tint{1.0f};

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other)
        : UiBehaviour(other), color(other.color), raycastTarget(other.raycastTarget) {}
};

}  // namespace engine
