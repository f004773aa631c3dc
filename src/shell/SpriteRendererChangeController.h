#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
struct Sprite;
}

namespace qs {

// SpriteChangeController for a picture in the 3D scene rather than the UI: whatever draws
// the picture in the world installs `apply`, which receives the chosen sprite. No resizing.
class SpriteRendererChangeController : public engine::Behaviour {
public:
    SpriteRendererChangeController() = default;
    SpriteRendererChangeController(const SpriteRendererChangeController& other)
        : Behaviour(other), _sprite(other._sprite) {}

    // Shows sprite `index`; an index outside the list changes nothing.
    void SetSprite(int index);
    int CurrentIndex() const { return _spriteIndex; }
    const engine::Sprite* CurrentSprite() const;

    // Inspector values: the sprites, and how the scene object shows one.
    std::vector<const engine::Sprite*> _sprite;
    std::function<void(const engine::Sprite*)> apply;

private:
    int _spriteIndex = 0;
};

}  // namespace qs
