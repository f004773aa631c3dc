#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace qs {

// Switches the image on its object between a few sprites, for example a switch's "on"
// (index 0) and "muted" (index 1) looks. Needs an engine Image on the same object.
class SpriteChangeController : public engine::Behaviour {
public:
    SpriteChangeController() = default;
    SpriteChangeController(const SpriteChangeController& other) : Behaviour(other), _sprite(other._sprite) {}

    void Awake() override;

    // Shows sprite `index` (an index outside the list changes nothing); with
    // isSetNativeSize the image takes the sprite's own size.
    void SetSprite(int index, bool isSetNativeSize = false);
    int CurrentIndex() const { return _spriteIndex; }

    // Inspector value: the sprites to switch between.
    std::vector<const engine::Sprite*> _sprite;

private:
    engine::Image* image = nullptr;
    int _spriteIndex = 0;
};

}  // namespace qs
