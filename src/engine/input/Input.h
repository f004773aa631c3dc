#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

// Keys the game and the engine read. Anything else SDL reports is ignored.
enum class Key : std::uint8_t {
    W, A, S, D,
    Up, Down, Left, Right,
    Space, Return, Escape, Back, F11, Tab,
    Count
};

// One pointer: the mouse (id Input::kMouseId) or a touch finger (ids 0, 1, ... in the
// order fingers went down; an id is reused once its finger has lifted).
struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};  // window pixels, origin top-left, y down
    bool down = false;
};

// A pointer change in the order it happened. Pointer consumers (the UI's event system)
// replay these so a press and release inside one frame still make a click.
struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };
    Kind kind = Kind::Move;
    int pointerId = 0;
    glm::vec2 position{0.0f};  // window pixels
};

// Input of the current frame, from SDL events. The window backend calls BeginFrame once
// per frame, then HandleSdlEvent for every polled event; game code reads during the
// frame. One process-wide state, like the window it comes from; Reset() gives tests a
// clean one.
class Input {
public:
    static constexpr int kMouseId = -1;
    static constexpr int kMaxFingers = 10;

    // Sets the SDL hints pointer handling relies on; call before SDL_Init.
    static void ConfigureSdlHints();
    // Clears the per-frame edges (key down/up this frame, pointer events, back key).
    static void BeginFrame();
    // Feeds one SDL event. Returns true when the event was consumed as input.
    static bool HandleSdlEvent(const SDL_Event& event);
    // Forgets everything: keys, pointers, quit request.
    static void Reset();

    // Window size in the pixels pointer positions are reported in; touch coordinates
    // arrive normalised and are scaled by it. The backend sets it at start and on resize.
    static void SetWindowSize(int width, int height);
    // Factor from SDL's window coordinates to the UI's pixels (drawable size / window
    // size on high-DPI screens; 1 otherwise).
    static void SetPixelScale(glm::vec2 scale);
    static glm::ivec2 WindowSize();

    static bool GetKey(Key key);       // held now
    static bool GetKeyDown(Key key);   // went down this frame
    static bool GetKeyUp(Key key);     // went up this frame
    // Escape or the phone's back button was pressed this frame.
    static bool BackPressed();
    // Movement from WASD and the arrow keys: x right, y up, each in -1..1 (not normalised).
    static glm::vec2 MoveAxis();

    // The window's close button or the system asked the program to end.
    static bool QuitRequested();
    static void RequestQuit();

    // The app went to the background (phones; a minimised window on desktop) or came back:
    // the changes of this frame, oldest first (true: paused), and the state now.
    static const std::vector<bool>& ApplicationPauseChanges();
    static bool ApplicationPaused();
    static void PushApplicationPause(bool paused);
    // The window lost the input focus this frame (another window took it).
    static bool FocusLost();
    static void PushFocusLost();

    // Pointers currently known (mouse always, fingers while down).
    static const std::vector<Pointer>& Pointers();
    static const Pointer* FindPointer(int id);
    // This frame's pointer changes, oldest first.
    static const std::vector<PointerEvent>& PointerEvents();
    // Mouse wheel turned this frame, in notches: y > 0 away from the user, x > 0 right.
    static glm::vec2 WheelDelta();

    // Direct feeds, used by HandleSdlEvent and by tests that drive the UI without SDL.
    static void PushPointerDown(int id, glm::vec2 position);
    static void PushPointerMove(int id, glm::vec2 position);
    static void PushPointerUp(int id, glm::vec2 position);
    static void PushKey(Key key, bool down);
    static void PushWheel(glm::vec2 notches);
};

}  // namespace engine
