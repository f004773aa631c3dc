#pragma once

#include <functional>

#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"
#include "shell/AndroidBackButtonManager.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Transform;
}  // namespace engine

namespace qs {

// Base of every panel: shows with a scale-in of `popupAnchor` and a fade-in of
// `canvasGroup`, hides with the reverse, and runs a one-shot close callback when it next
// closes. Animations run in real time, so panels work while the game is paused.
//
// The panel's object carries its own Canvas (enabled while visible) and a CanvasGroup (on
// it or below). Panel classes override Awake and call the base first; the conventions of
// their first run (wire buttons, then ClosePanelImmediate) are theirs.
//
// The back key: a panel that is open answers it. Its opening calls BindBackButton (the
// handler runs BackButtonEvent, by default a close) or, for a panel that must not be left
// with the back key, BlockBackButton; every way of closing calls ReleaseBackButton. A panel
// with its own close (CloseUI) overrides BackButtonEvent to call it, and CloseUI releases.
class PanelController : public engine::Behaviour {
public:
    static constexpr float kScaleDuration = 0.25f;
    static constexpr float kFadeDuration = 0.15f;

    // Creation step: finds canvas and canvasGroup, puts the group's object at the origin.
    void Awake() override;

    // Shows the panel and plays the popup sound.
    void SetOnPanel();
    // Hides the panel with its animation; OnClose runs now, at the start, at most once.
    void ClosePanel();
    // Hides the panel at once; OnClose does not run.
    void ClosePanelImmediate();
    void SetOnCloseCallback(std::function<void()> close) { OnClose = std::move(close); }

    // The fade sequences toward alpha 1 and 0 (named "FadeIn" / "FadeOut").
    engine::Routine FadeIn(float duration);
    engine::Routine FadeOut(float duration);

    // Whether the canvas is drawn / the panel takes input.
    bool IsVisible() const;
    bool AcceptsInput() const;

    // What the back key does while this panel is on top of the back-key stack. The default
    // closes the panel (ClosePanel, then ReleaseBackButton).
    virtual void BackButtonEvent();
    // Whether one of this panel's handlers is on the back-key stack.
    bool HoldsBackButton() const;

    // Found at creation.
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    // Inspector values: whether the panel has an input receiver (the canvas takes pointers
    // while the panel is open), and the part that scales in and out (may be absent).
    bool graphicRaycaster = true;
    engine::Transform* popupAnchor = nullptr;
    std::function<void()> OnClose;

protected:
    PanelController() = default;
    // Pushes this panel's handler (BackButtonEvent) on the back-key stack; a handler of this
    // panel already there is taken out first, so reopening an open panel keeps one entry.
    void BindBackButton();
    // Pushes a handler that only pushes itself again: the back key does nothing while it is on top.
    void BlockBackButton();
    // Takes this panel's handlers (either kind) off the stack; harmless when there are none.
    void ReleaseBackButton();
    VoidCallback BackHandler();
    VoidCallback BlockHandler();
    // Runs action on the button's clicks only while the panel takes input, so a press during a
    // fade-out or under a cover does nothing. A missing button is skipped.
    void BindButton(engine::Button* button, std::function<void()> action);

    // True once SetOnPanel ran: a panel opened before its first run is not hidden by it.
    bool openedOnce = false;
    PanelController(const PanelController& other) : Behaviour(other), graphicRaycaster(other.graphicRaycaster) {}

private:
    engine::Routine Fade(float target, float duration);
    void SetInput(bool on);

    engine::RoutineHandle pendingHide{};
};

}  // namespace qs
