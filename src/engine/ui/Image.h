#pragma once

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A sprite (or a plain colour when there is none) in the rectangle.
//  - Simple: stretched over the rectangle (preserveAspect fits it inside instead).
//  - Sliced: corners of sliceBorder size stay unscaled, edges and middle stretch
//    (border in the sprite's native units: left, bottom, right, top).
//  - Filled: only fillAmount (0..1) of it shows, cut horizontally (fillOrigin 0 left,
//    1 right), vertically (0 bottom, 1 top) or radially around the centre (0 bottom,
//    1 right, 2 top, 3 left; clockwise unless fillClockwise is false).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    glm::vec4 sliceBorder{0.0f};

    // Sizes the rectangle to the sprite's native size (canvas units).
    void SetNativeSize();

    void Populate(UiMeshBuilder& mesh, UiSystem& ui) override;

private:
    void PopulateRadial(UiMeshBuilder& mesh, glm::vec4 r, glm::vec4 uv);
};

}  // namespace engine
