/*
 * Shows one sprite out of a list on the Image of the same object and remembers its index; a
 * missing image or an index outside the list logs a warning and leaves both unchanged.
 */
#include "shell/SpriteChangeController.h"

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace qs {

void SpriteChangeController::Awake() { image = gameObject().GetComponent<engine::Image>(); }

void SpriteChangeController::SetSprite(int index, bool isSetNativeSize) {
    // Looked up again here so that a call made before Awake still finds the image.
    if (image == nullptr) image = gameObject().GetComponent<engine::Image>();
    if (image == nullptr || index < 0 || index >= static_cast<int>(_sprite.size())) {
        engine::LogWarning("SpriteChangeController on ", gameObject().name(), ": no sprite ", index);
        return;
    }
    _spriteIndex = index;
    image->sprite = _sprite[static_cast<std::size_t>(index)];
    if (isSetNativeSize) image->SetNativeSize();
}

}  // namespace qs
