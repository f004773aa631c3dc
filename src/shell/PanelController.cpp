/*
 * Shows and hides a panel by driving three things together: the canvas's enabled flag, the scale
 * of popupAnchor and the alpha of canvasGroup. SetOnPanel and ClosePanel each first stop what the
 * opposite call left running, so the last call decides the end state. Visibility and input are
 * separate: input goes off as soon as a close starts, while the canvas stays enabled until the
 * animation ends. Awake must run before the rest, because it finds the canvas and group they work
 * on. The back-key methods are not called by the open and close methods here; only BackButtonEvent
 * joins the two.
 */
#include "shell/PanelController.h"

#include <glm/vec3.hpp>

#include "engine/io/Log.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "shell/AudioManager.h"

namespace qs {

void PanelController::Awake() {
    canvas = gameObject().GetComponent<engine::Canvas>();
    // A group assigned beforehand is kept; the search only fills an empty field.
    if (canvasGroup == nullptr) canvasGroup = gameObject().GetComponentInChildren<engine::CanvasGroup>(true);
    if (canvas == nullptr) engine::LogError("panel ", gameObject().name(), " has no canvas");
    if (canvasGroup == nullptr) {
        engine::LogError("panel ", gameObject().name(), " has no canvas group");
        return;
    }
    canvasGroup->transform().SetLocalPosition(glm::vec3(0.0f));
    // With the group on the panel's own object, the anchored position is left alone; only a
    // child's is reset.
    if (&canvasGroup->gameObject() != &gameObject()) {
        if (auto* rect = canvasGroup->gameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {0, 0};
    }
}

bool PanelController::IsVisible() const { return canvas != nullptr && canvas->enabled(); }
void PanelController::BindButton(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // The input test runs at each click, not at binding, so buttons can be wired while the panel
    // is hidden.
    button->onClick.AddListener([this, action = std::move(action)] {
        if (AcceptsInput()) action();
    });
}

bool PanelController::AcceptsInput() const { return canvas != nullptr && canvas->enabled() && canvas->receivesInput; }

// With graphicRaycaster false the canvas's receivesInput keeps whatever value it had.
void PanelController::SetInput(bool on) {
    if (canvas != nullptr && graphicRaycaster) canvas->receivesInput = on;
}

void PanelController::SetOnPanel() {
    openedOnce = true;
    // A hide still waiting from a close without popupAnchor must not hide the reopened panel.
    if (pendingHide.valid()) CancelInvoke(pendingHide);
    pendingHide = {};
    if (canvas != nullptr) canvas->SetEnabled(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPopupSfx();
    SetInput(true);
    if (popupAnchor != nullptr) {
        // A scale-out still running would end by disabling the canvas, so it is killed before the
        // scale-in starts.
        world().tweens().Kill(popupAnchor);
        world()
            .tweens()
            .Scale(*popupAnchor, glm::vec3(1.0f), kScaleDuration)
            .SetEase(engine::Ease::OutBack)
            .SetRealtime();
    }
    if (canvasGroup != nullptr) {
        // Both fades write the same alpha, so neither may still run when a new one starts.
        StopRoutine("FadeOut");
        StopRoutine("FadeIn");
        StartRoutine(FadeIn(kFadeDuration), "FadeIn");
    }
}

void PanelController::ClosePanel() {
    if (popupAnchor != nullptr) {
        world().tweens().Kill(popupAnchor);
        world()
            .tweens()
            .Scale(*popupAnchor, glm::vec3(0.0f), kScaleDuration)
            .SetEase(engine::Ease::InBack)
            .SetRealtime()
            .OnComplete([this] {
                // The hide waits for the 0.25 s scale-out, by when the 0.15 s fade has had time to
                // finish.
                if (canvas != nullptr) canvas->SetEnabled(false);
            });
    } else {
        if (pendingHide.valid()) CancelInvoke(pendingHide);
        pendingHide = Invoke(
            [this] {
                pendingHide = {};
                if (canvas != nullptr) canvas->SetEnabled(false);
            },
            kScaleDuration);
    }
    SetInput(false);
    if (canvasGroup != nullptr) {
        StopRoutine("FadeIn");
        StopRoutine("FadeOut");
        StartRoutine(FadeOut(kFadeDuration), "FadeOut");
    }
    // The callback comes last: if it reopens the panel, SetOnPanel replaces the animations started
    // above instead of being undone by them.
    if (OnClose) {
        // Taken first: the callback may open this panel again and set a new one.
        std::function<void()> close = std::move(OnClose);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        OnClose = nullptr;
        close();
    }
}

void PanelController::ClosePanelImmediate() {
    if (popupAnchor != nullptr) {
        world().tweens().Kill(popupAnchor);
        // Scale and alpha are left at zero, the values from which the next SetOnPanel animates up.
        popupAnchor->SetLocalScale(glm::vec3(0.0f));
    }
    if (pendingHide.valid()) CancelInvoke(pendingHide);
    pendingHide = {};
    SetInput(false);
    StopRoutine("FadeIn");
    StopRoutine("FadeOut");
    if (canvasGroup != nullptr) canvasGroup->alpha = 0.0f;
    if (canvas != nullptr) canvas->SetEnabled(false);
}

void PanelController::BackButtonEvent() {
    ClosePanel();
    ReleaseBackButton();
}

// Each call builds a new VoidCallback; target and name stay the same, so the one used for removal
// describes the one that was added.
VoidCallback PanelController::BackHandler() {
    return VoidCallback{this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}

VoidCallback PanelController::BlockHandler() {
    // Run when it was taken off the top by a back press: it goes straight back.
    return VoidCallback{this, "BlockBackButton", [this] { BlockBackButton(); }};
}

void PanelController::BindBackButton() {
    AndroidBackButtonManager& back = AndroidBackButtonManager::Instance(world());
    back.RemoveBackButtonEvent(BackHandler());
    back.SetBackButtonEvent(BackHandler());
}

void PanelController::BlockBackButton() {
    AndroidBackButtonManager& back = AndroidBackButtonManager::Instance(world());
    back.RemoveBackButtonEvent(BlockHandler());
    back.SetBackButtonEvent(BlockHandler());
}

void PanelController::ReleaseBackButton() {
    AndroidBackButtonManager* back = AndroidBackButtonManager::Instance();
    if (!back) return;
    back->RemoveBackButtonEvent(BackHandler());
    back->RemoveBackButtonEvent(BlockHandler());
}

bool PanelController::HoldsBackButton() const {
    const AndroidBackButtonManager* back = AndroidBackButtonManager::Instance();
    if (!back) return false;
    for (const VoidCallback& handler : back->Handlers())
        if (handler.target == this) return true;
    return false;
}

engine::Routine PanelController::FadeIn(float duration) { return Fade(1.0f, duration); }
engine::Routine PanelController::FadeOut(float duration) { return Fade(0.0f, duration); }

// Starts from the current alpha, so a fade that interrupts another continues without a jump. The
// end test comes before the division, so a duration of 0 sets the target at once. Example: from 1
// to 0 over 0.15 s, at t = 0.05 alpha is 1 - 1/3, about 0.67.
engine::Routine PanelController::Fade(float target, float duration) {
    engine::CanvasGroup* group = canvasGroup;
    const float start = group->alpha;
    float t = 0.0f;
    for (;;) {
        if (t >= duration) {
            group->alpha = target;
            co_return;
        }
        group->alpha = start + (target - start) * (t / duration);
        t += world().time().unscaledDeltaTime;
        // As long as a game frame, in real time: one frame when the game is paused.
        co_await engine::WaitRealtime(world().time().deltaTime);
    }
}

}  // namespace qs
