#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Quarry Siege";
    int width = 1280;   // window size in screen coordinates
    int height = 720;
    bool fullscreen = false;  // desktop-sized fullscreen
    bool vsync = true;
    bool resizable = true;
};

// The SDL window with its OpenGL ES 3.0 context, current on the creating thread. Owns the
// SDL video subsystem while it lives.
class GlWindow {
public:
    // Nothing and a message in `error` when no window or no usable context could be made.
    // Asks for ES 3.0 first; where a desktop driver has no ES contexts, falls back to a
    // desktop 4.3 core context, which runs the same shaders.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    void SwapBuffers();
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    SDL_Window* Handle() const { return window_; }
    std::uint32_t WindowId() const;
    // "OpenGL ES 3.2 Mesa ..." and the renderer's name, for the log.
    const std::string& ContextDescription() const { return description_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    std::string description_;
};

}  // namespace engine
