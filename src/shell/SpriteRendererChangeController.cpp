/*
 * Picks a sprite by index and hands it to the installed callback; a bad index is logged and
 * changes nothing.
 */
#include "shell/SpriteRendererChangeController.h"

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"

namespace qs {

void SpriteRendererChangeController::SetSprite(int index) {
    if (index < 0 || index >= static_cast<int>(_sprite.size())) {
        engine::LogWarning("SpriteRendererChangeController on ", gameObject().name(), ": no sprite ", index);
        return;
    }
    _spriteIndex = index;
    // The index is stored even without a callback, so CurrentSprite can still supply the choice
    // later.
    if (apply) apply(_sprite[static_cast<std::size_t>(index)]);
}

const engine::Sprite* SpriteRendererChangeController::CurrentSprite() const {
    if (_spriteIndex < 0 || _spriteIndex >= static_cast<int>(_sprite.size())) return nullptr;
    return _sprite[static_cast<std::size_t>(_spriteIndex)];
}

}  // namespace qs
