/*
 * Opens an SDL window with a GL context and wraps its swapping, fullscreen switch and size
 * queries. Open tries ES 3.0 and then desktop 4.3, each with its own window, and hands out an
 * object only when both window and context exist. The other methods rely on that and use the
 * window without checking it.
 */
#include "engine/render/gl/GlWindow.h"

#if defined(__APPLE__)
#include <OpenGLES/ES3/gl.h>  // iOS ships GL ES 3.0 as a framework
#else
#include <GLES3/gl3.h>
#endif
#include <SDL.h>

#include "engine/io/Log.h"

namespace engine {
namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. The reset drops what an earlier attempt left.
void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    if (es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Phones hold the game in landscape either way round (the layout is a landscape one);
    // desktops ignore the hint.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Made only once video has started: the destructor's SDL_QuitSubSystem must pair with a
    // successful start.
    std::unique_ptr<GlWindow> w(new GlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    for (const bool es : {true, false}) {
        SetContextAttributes(es);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!w->window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) break;
        error = std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 4.3 context either: ") + SDL_GetError();
        if (es) LogWarning(error, "; trying desktop OpenGL 4.3");
        // This window was created with the failed attempt's attributes, so the next attempt needs
        // a new one. Clearing the pointer keeps the destructor from destroying it again.
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        error = "this machine offers neither OpenGL ES 3.0 nor OpenGL 4.3 (" + error + ")";
        return nullptr;  // the destructor releases the video subsystem
    }
    // A failed ES attempt may have left its message here.
    error.clear();
    w->fullscreen_ = options.fullscreen;
    // Creating the context also made it current, which this call and glGetString need. Refused
    // vsync is logged, not fatal.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        LogInfo("vsync is not available: ", SDL_GetError());
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    LogInfo("GL context: ", w->description_);
    return w;
}

// The context goes before its window; either may be null after a failed Open.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void GlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning("cannot switch fullscreen: ", SDL_GetError());
        return;
    }
    // Reached only when SDL made the switch, so after a failure ToggleFullscreen tries the same
    // change again.
    fullscreen_ = fullscreen;
}

glm::ivec2 GlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Counts pixels, where WindowSize counts screen coordinates: on a high-DPI display a 1280 wide
// window may be 2560 here.
glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

std::uint32_t GlWindow::WindowId() const { return SDL_GetWindowID(window_); }

}  // namespace engine
