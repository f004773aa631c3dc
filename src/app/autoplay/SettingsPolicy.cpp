/*
 * Answers the terms, consent, support, tutorial and settings screens in that fixed order, at most
 * one control per call. PressLobby starts the tour by moving `stage` from NotStarted to Settings,
 * and Next advances it as it hands out the buttons, through Pages and Support to Done. Looked()
 * holds back each press until the screen has been seen for enough calls. `claimed` and `reported`
 * follow the support reward apart from the tour.
 */
#include "app/autoplay/SettingsPolicy.h"

#include <algorithm>
#include <string>

#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "lobby/MainUIController.h"
#include "shell/GDPR_UIController.h"
#include "shell/TermUIController.h"
#include "shell/SettingUIController.h"
#include "shell/TutorialUIController.h"
#include "shell/UserSupportPopupUIController.h"

namespace qs::app {
namespace {
bool Shown(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }
}  // namespace

// The address is only compared, so any kind of screen can be passed. A different one restarts the
// count.
bool SettingsPolicy::Looked(const void* screen) {
    // A person looks at a screen before pressing (and a press in the frame it opens would reach
    // what lies beneath: the pointer meets the layout last drawn).
    if (looking != screen) {
        looking = screen;
        lookFrames = 0;
    }
    return ++lookFrames >= kLookFrames;
}

bool SettingsPolicy::PressLobby(const MainUIController& lobby, const Press& press) {
    if (!tour || stage != Stage::NotStarted || !Shown(lobby.settingButton)) return false;
    stage = Stage::Settings;
    press(lobby.settingButton);
    return true;
}

const engine::Button* SettingsPolicy::Next(std::ostream* out, bool& waiting, bool canPress) {
    waiting = false;
    UserSupportPopupUIController* support = UserSupportPopupUIController::instance;
    // Checked ahead of the screens, so the reward line does not wait for one to close; `reported`
    // keeps it to one line.
    if (claimed && !reported && support && !support->RequestPending()) {
        reported = true;
        if (out) {
            *out << "{\"supportReward\":" << support->supportRewardRequest << ",\"gems\":" << UserData::Instance().gem
                 << "}\n"
                 << std::flush;
        }
    }
    // The terms: tick both boxes; the dated popup that follows is any popup's ok.
    if (const TermUIController* terms = TermUIController::Instance; terms && terms->IsShown()) {
        waiting = true;
        // Looked() is called before `canPress` is tested, so frames in which pressing is barred
        // still count as looking.
        if (!Looked(terms) || !canPress) return nullptr;
        if (!terms->policyCheckImage->activeSelf()) return terms->policyAgreeButton;
        return terms->termCheckImage->activeSelf() ? nullptr : terms->termAgreeButton;
    }
    if (const GDPR_UIController* consent = GDPR_UIController::Instance; consent && consent->IsShown()) {
        waiting = true;
        return Looked(consent) && canPress ? consent->agreeButton : nullptr;
    }
    if (support && support->IsVisible()) {
        waiting = true;
        // Here AcceptsInput() comes first, so frames before the popup takes input do not count as
        // looking.
        if (!support->AcceptsInput() || !Looked(support) || !canPress) return nullptr;
        // The tour only looks at the popup and closes it. Outside the tour, process is pressed
        // once and close after that.
        if (stage == Stage::Support) {
            stage = Stage::Done;
            sawSupport = true;
            return support->closeButton;
        }
        if (!claimed) {
            claimed = true;
            return support->processButton;
        }
        return support->closeButton;
    }
    if (claimed && support && support->RequestPending()) {
        waiting = true;  // the loading cover stands until the answer
        return nullptr;
    }
    if (TutorialUIController* pages = TutorialUIController::Instance; pages && pages->IsVisible()) {
        waiting = true;
        if (!pages->AcceptsInput() || !Looked(pages) || !canPress) return nullptr;
        // Ten more calls bring the count back to kLookFrames, because the panel's address stays
        // the same from page to page.
        lookFrames = kLookFrames - 10;  // the next page is read a little quicker
        // `currentIndex` starts at zero, so index 2 gives 3 pages; max keeps the furthest page
        // reached.
        pagesSeen = std::max(pagesSeen, pages->currentIndex + 1);
        return Shown(pages->nextButton) ? pages->nextButton : pages->finishButton;
    }
    if (SettingUIController* settings = SettingUIController::Instance; settings && settings->IsVisible()) {
        waiting = true;
        if (!settings->AcceptsInput() || !Looked(settings) || !canPress) return nullptr;
        // The stage moves on as each button is returned, so the settings take the next case when
        // they are in front again.
        switch (stage) {
            case Stage::Settings:
                stage = Stage::Pages;
                return settings->howToPlayButton;
            case Stage::Pages:
                stage = Stage::Support;
                return settings->supportButton;
            default:
                if (stage != Stage::NotStarted && !toured && out) {
                    *out << "{\"settingsTour\":{\"pages\":" << pagesSeen << ",\"support\":" << (sawSupport ? "true" : "false")
                         << "}}\n"
                         << std::flush;
                }
                toured = true;
                stage = Stage::Done;
                return settings->closeButton;
        }
    }
    // With no screen up the last one is forgotten, so reopening it starts a full look again.
    looking = nullptr;
    return nullptr;
}

}  // namespace qs::app
