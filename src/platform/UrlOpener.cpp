/*
 * Opens URLs through SDL, or through the replacement when one is set, and names the operating
 * system.
 */
#include "platform/UrlOpener.h"

#include <SDL.h>

#include "engine/io/Log.h"

namespace platform {

bool UrlOpener::Open(const std::string& url) {
    if (replacement) return replacement(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        // Only the first 60 characters are logged, since a mailto: link can carry a whole message.
        engine::LogWarning("could not open ", url.substr(0, 60), ": ", SDL_GetError());
        return false;
    }
    return true;
}

std::string UrlOpener::SystemName() {
    const char* name = SDL_GetPlatform();
    return name ? name : "unknown";
}

}  // namespace platform
