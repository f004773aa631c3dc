/*
 * Collects SDL events into one shared State and answers questions about the current frame from it.
 * BeginFrame first clears what belongs to the last frame; HandleSdlEvent then sorts each event by
 * type, converts positions to UI pixels and hands the result to the Push methods. Held keys,
 * pointers, the pause state and the quit request live on across frames, while key edges, pointer
 * events, wheel turns, pause changes and the focus-lost mark last until the next BeginFrame.
 * Calling BeginFrame after a frame's events were fed would wipe them before game code reads them.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <SDL.h>

namespace engine {
namespace {

// Ties one SDL finger to a small pointer id, which is the slot's index in State::fingers. Touch
// device and finger id are compared together, and both mean something only while `used` is true.
struct FingerSlot {
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    bool used = false;
};

struct State {
    // `held` persists until the key goes up; `pressed` and `released` are edges that BeginFrame
    // clears. All three are indexed by Index(key).
    std::array<bool, static_cast<size_t>(Key::Count)> held{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed{};
    std::array<bool, static_cast<size_t>(Key::Count)> released{};
    std::vector<Pointer> pointers;
    std::vector<PointerEvent> events;
    std::array<FingerSlot, Input::kMaxFingers> fingers{};
    glm::ivec2 windowSize{1280, 720};
    glm::vec2 pixelScale{1.0f, 1.0f};
    glm::vec2 wheel{0.0f};
    bool quit = false;
    bool appPaused = false;
    // A list rather than a flag, so that going away and coming back within one frame leaves both
    // changes readable: true, then false.
    std::vector<bool> pauseChanges;
    bool focusLost = false;

    // Room for the mouse and every finger slot, so pointers fed from SDL events do not make the
    // vector grow. The mouse entry is added here because PushPointerMove ignores unknown ids and
    // must work before the first click.
    State() {
        pointers.reserve(Input::kMaxFingers + 1);
        events.reserve(64);
        pointers.push_back(Pointer{Input::kMouseId, {0.0f, 0.0f}, false});
    }
};

// Built on first use, so the state exists whichever method is called first.
State& S() {
    static State state;
    return state;
}

size_t Index(Key key) { return static_cast<size_t>(key); }

// Returns false for a key that is not listed and leaves `key` untouched, so callers must not read
// it then. Both Enter keys share Key::Return, and so share one held flag.
bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_w: key = Key::W; return true;
        case SDLK_a: key = Key::A; return true;
        case SDLK_s: key = Key::S; return true;
        case SDLK_d: key = Key::D; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_RETURN: case SDLK_KP_ENTER: key = Key::Return; return true;
        case SDLK_ESCAPE: key = Key::Escape; return true;
        case SDLK_AC_BACK: key = Key::Back; return true;
        case SDLK_F11: key = Key::F11; return true;
        case SDLK_TAB: key = Key::Tab; return true;
        default: return false;
    }
}

// The result points into the pointers vector, so it holds only until an entry is added or erased.
// Use it at once and do not store it.
Pointer* Find(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

glm::vec2 FromWindow(float x, float y) { return {x * S().pixelScale.x, y * S().pixelScale.y}; }

// Example: nx = 0.5 in a window 1280 wide with a pixel scale of 2 gives 0.5 * 1280 * 2 = 1280.
glm::vec2 FromTouch(float nx, float ny) {
    // Touch coordinates are normalised to the window; scale them to UI pixels directly.
    return {nx * static_cast<float>(S().windowSize.x) * S().pixelScale.x,
            ny * static_cast<float>(S().windowSize.y) * S().pixelScale.y};
}

// Returns the pointer id for a finger, or -1. The search for a known finger comes first, so a
// repeated down gets its old slot instead of a second one. Only a down event allocates; a move or
// lift of an untracked finger yields -1. The lowest free slot wins: with fingers in 0 and 1,
// lifting the first makes the next new finger 0 again.
int FingerSlotFor(SDL_TouchID touch, SDL_FingerID finger, bool allocate) {
    auto& slots = S().fingers;
    for (int i = 0; i < Input::kMaxFingers; ++i)
        if (slots[i].used && slots[i].touch == touch && slots[i].finger == finger) return i;
    if (!allocate) return -1;
    for (int i = 0; i < Input::kMaxFingers; ++i) {
        if (!slots[i].used) {
            slots[i] = FingerSlot{touch, finger, true};
            return i;
        }
    }
    return -1;  // more fingers than we track: ignore the extra ones
}

}  // namespace

void Input::ConfigureSdlHints() {
    // Mouse presses also become touch events and touches become mouse events; the
    // synthetic copies are dropped in HandleSdlEvent so each press is one pointer.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Android's back button arrives as SDLK_AC_BACK instead of ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// Only the per-frame parts are cleared. `held`, `appPaused` and `quit` must survive, or a key kept
// down would look released and its later key-up would produce no edge.
void Input::BeginFrame() {
    State& s = S();
    s.pressed.fill(false);
    s.released.fill(false);
    s.events.clear();
    s.wheel = glm::vec2(0.0f);
    s.pauseChanges.clear();
    s.focusLost = false;
    // Fingers that lifted last frame leave the pointer list now, after their Up was seen.
    s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(),
                                    [](const Pointer& p) { return p.id != kMouseId && !p.down; }),
                     s.pointers.end());
}

// Window size and pixel scale are kept, since they describe the window and not the input. The
// mouse entry is put back at the origin, because the pointer list has to contain it at all times.
void Input::Reset() {
    State& s = S();
    s.held.fill(false);
    s.pressed.fill(false);
    s.released.fill(false);
    s.events.clear();
    s.pointers.clear();
    s.pointers.push_back(Pointer{kMouseId, {0.0f, 0.0f}, false});
    s.fingers.fill(FingerSlot{});
    s.wheel = glm::vec2(0.0f);
    s.quit = false;
    s.appPaused = false;
    s.pauseChanges.clear();
    s.focusLost = false;
}

bool Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:  // the phone ends the app: the run ends and saves as on a quit
            S().quit = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            PushApplicationPause(true);
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            PushApplicationPause(false);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                S().quit = true;
                return true;
            }
            // On desktop a minimised window is the app in the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                PushApplicationPause(true);
                return true;
            }
            // A window that loses the focus is left by the player, as a phone app sent to the
            // background is; getting it back is the return.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Recorded apart from the pause, because PushApplicationPause does nothing when
                // the app is already paused, as after a minimise event, and the focus loss would
                // otherwise go unnoticed.
                PushFocusLost();
                PushApplicationPause(true);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                PushApplicationPause(false);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                // A restored window can also report a focus gain. Whichever event comes second
                // finds the state already changed and adds nothing.
                PushApplicationPause(false);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetWindowSize(e.window.data1, e.window.data2);
                return true;
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            if (!MapKey(e.key.keysym.sym, key)) return false;
            // Auto-repeat is consumed but not passed on; the key is already held, so it is no new
            // press.
            if (e.type == SDL_KEYDOWN && e.key.repeat) return true;
            PushKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Drops the mouse copies SDL makes of touches, which already arrive as finger events,
            // and buttons other than the left one.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PushPointerDown(kMouseId, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                PushPointerUp(kMouseId, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            PushPointerMove(kMouseId, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // With a flipped direction SDL reports the opposite sign, so a preciseY of -1 becomes
            // +1 and keeps the meaning documented for WheelDelta.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            PushWheel({flip * e.wheel.preciseX, flip * e.wheel.preciseY});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mouse is already a pointer of its own.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // The third argument lets only a finger-down claim a slot. A finger turned away for
            // lack of slots stays untracked until it lifts, as its later events find none either.
            const int slot = FingerSlotFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return false;
            const glm::vec2 pos = FromTouch(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                PushPointerDown(slot, pos);
            } else if (e.type == SDL_FINGERMOTION) {
                PushPointerMove(slot, pos);
            } else {
                PushPointerUp(slot, pos);
                // Frees the id at once, while the lifted pointer stays listed until BeginFrame. A
                // new finger in the same frame may take the id; PushPointerDown then revives that
                // entry, and BeginFrame keeps it because it is down again.
                S().fingers[slot].used = false;
            }
            return true;
        }
        default:
            return false;
    }
}

// Sizes below 1 are raised to 1, so 0 by 0 is stored as 1 by 1 and readers never get an empty
// window.
void Input::SetWindowSize(int width, int height) { S().windowSize = {std::max(width, 1), std::max(height, 1)}; }
void Input::SetPixelScale(glm::vec2 scale) { S().pixelScale = scale; }
glm::ivec2 Input::WindowSize() { return S().windowSize; }

bool Input::GetKey(Key key) { return S().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return S().pressed[Index(key)]; }
bool Input::GetKeyUp(Key key) { return S().released[Index(key)]; }
bool Input::BackPressed() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }

// Opposite keys cancel out: A with D gives x = 0. Two keys for the same direction count once, so W
// with Up gives y = 1. A diagonal such as (1, 1) is longer than 1.
glm::vec2 Input::MoveAxis() {
    glm::vec2 axis{0.0f};
    if (GetKey(Key::D) || GetKey(Key::Right)) axis.x += 1.0f;
    if (GetKey(Key::A) || GetKey(Key::Left)) axis.x -= 1.0f;
    if (GetKey(Key::W) || GetKey(Key::Up)) axis.y += 1.0f;
    if (GetKey(Key::S) || GetKey(Key::Down)) axis.y -= 1.0f;
    return axis;
}

bool Input::QuitRequested() { return S().quit; }
void Input::RequestQuit() { S().quit = true; }

const std::vector<Pointer>& Input::Pointers() { return S().pointers; }
const Pointer* Input::FindPointer(int id) { return Find(id); }
const std::vector<PointerEvent>& Input::PointerEvents() { return S().events; }
glm::vec2 Input::WheelDelta() { return S().wheel; }
// Adds up, as several wheel events can arrive in one frame: 1 and then 2 notches read as 3.
void Input::PushWheel(glm::vec2 notches) { S().wheel += notches; }

// An unknown id gets a new entry that starts as up, so that the check below lets its first press
// through.
void Input::PushPointerDown(int id, glm::vec2 position) {
    Pointer* p = Find(id);
    if (!p) {
        S().pointers.push_back(Pointer{id, position, false});
        p = &S().pointers.back();
    }
    if (p->down) return;  // a second down without an up is noise
    p->down = true;
    p->position = position;
    S().events.push_back({PointerEvent::Kind::Down, id, position});
}

// Moves are recorded with the button up as well, which gives the mouse hover positions. An id
// without an entry is ignored.
void Input::PushPointerMove(int id, glm::vec2 position) {
    Pointer* p = Find(id);
    if (!p) return;
    p->position = position;
    S().events.push_back({PointerEvent::Kind::Move, id, position});
}

// Without a matching down there is no Up event. The entry is only marked, not erased, so readers
// can still find the pointer and its last position this frame.
void Input::PushPointerUp(int id, glm::vec2 position) {
    Pointer* p = Find(id);
    if (!p || !p->down) return;
    p->down = false;
    p->position = position;
    S().events.push_back({PointerEvent::Kind::Up, id, position});
}

// Edges come from comparing with `held`, which is why it is updated last. A press and release in
// one frame sets both `pressed` and `released` and leaves `held` false, so a quick tap still shows
// in GetKeyDown. Repeating the present state sets no edge.
void Input::PushKey(Key key, bool down) {
    State& s = S();
    const size_t i = Index(key);
    if (down && !s.held[i]) s.pressed[i] = true;
    if (!down && s.held[i]) s.released[i] = true;
    s.held[i] = down;
}

void Input::PushApplicationPause(bool paused) {
    State& s = S();
    if (s.appPaused == paused) return;  // "will" and "did" of one change count once
    s.appPaused = paused;
    s.pauseChanges.push_back(paused);
}

bool Input::ApplicationPaused() { return S().appPaused; }

const std::vector<bool>& Input::ApplicationPauseChanges() { return S().pauseChanges; }
bool Input::FocusLost() { return S().focusLost; }
void Input::PushFocusLost() { S().focusLost = true; }

}  // namespace engine
