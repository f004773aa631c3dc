#include "battle/ResultPanelController.h"

#include "battle/BattlePanelLayout.h"
#include "battle/InGameManager.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Analytics.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

void ResultPanelController::Awake() {
    PanelController::Awake();
    if (!openedOnce) ClosePanelImmediate();
}

void ResultPanelController::AuthorCommon(engine::World& world, const BattlePanelLayout& layout, float goldY) {
    UiTheme::CurrencyIcon(world, layout.body, UiTheme::Currency::Gold, {-200.0f, goldY}, 80.0f);
    goldText = UiTheme::Label(world, layout.body, "GoldText", "", {60.0f, goldY}, {420.0f, 100.0f}, 64.0f,
                              engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
    bonusBadge = UiTheme::Label(world, layout.body, "BonusBadge", "", {340.0f, goldY + 40.0f}, {160.0f, 90.0f}, 58.0f,
                                engine::TextAnchor::MiddleCenter, {1.0f, 0.82f, 0.2f, 1.0f}, true);
    using Kind = UiTheme::ButtonKind;
    auto bonus = UiTheme::Button(world, layout.body, "GoldBonusX5", Kind::Video, "", {-190.0f, -250.0f});
    bonus.label->SetText("x5");
    auto close = UiTheme::Button(world, layout.body, "CloseButton", Kind::Primary, "Button_Ok", {190.0f, -250.0f});
    auto reward = UiTheme::Button(world, layout.body, "GetRewardButton", Kind::Primary, "Button_Ok", {0.0f, -250.0f});
    goldBonusX5_Button = bonus.button;
    closeButton = close.button;
    getRewardButton = reward.button;
    auto pressed = [this](void (ResultPanelController::*action)()) {
        return [this, action] {
            if (!AcceptsInput()) return;
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
            (this->*action)();
        };
    };
    goldBonusX5_Button->onClick.AddListener(pressed(&ResultPanelController::WatchBonusVideo));
    closeButton->onClick.AddListener(pressed(&ResultPanelController::CloseUI));
    getRewardButton->onClick.AddListener(pressed(&ResultPanelController::CloseUI));
}

bool ResultPanelController::IsOfferShown() const {
    return AcceptsInput() && ((closeButton && closeButton->gameObject().activeSelf()) ||
                              (getRewardButton && getRewardButton->gameObject().activeSelf()));
}

void ResultPanelController::ResetForOpen(const UnlimitInt& gameGold) {
    StopAllRoutines();
    videoCall.Cancel();
    // The back key closes the screen as its close button does, from the moment it opens.
    BindBackButton();
    isAdView = false;
    earnedGameGold = gameGold;
    ShowGold(UnlimitInt());
    for (engine::Button* b : {goldBonusX5_Button, closeButton, getRewardButton})
        if (b) b->gameObject().SetActive(false);
    if (bonusBadge) bonusBadge->gameObject().SetActive(false);
}

void ResultPanelController::ShowGold(const UnlimitInt& gold) {
    shownGold = gold;
    if (goldText) goldText->SetText(gold.StrValue());
}

engine::Routine ResultPanelController::CountUp(UnlimitInt gold, int multiply) {
    float t = 0.0f;
    while (t < kCountSeconds) {
        ShowGold(UnlimitInt::Lerp(UnlimitInt(), gold, t / kCountSeconds));
        co_await engine::WaitFrame{};
        t += world().time().deltaTime;
    }
    ShowGold(gold);
    co_await engine::WaitSeconds(0.5f);
    if (multiply >= 2) {
        if (bonusBadge) {
            bonusBadge->SetText(multiply >= 3 ? "x3" : "x2");
            bonusBadge->gameObject().SetActive(true);
        }
        ShowGold(gold * multiply);
        co_await engine::WaitSeconds(0.5f);
    }
    if (goldBonusX5_Button) goldBonusX5_Button->gameObject().SetActive(true);
    if (closeButton) closeButton->gameObject().SetActive(true);
}

void ResultPanelController::WatchBonusVideo() {
    if (isAdView || videoCall.Pending()) return;
    const int extra = isX10_Bonus ? 9 : 4;
    RewardedVideo::Offer offer;
    offer.name = "result bonus";
    offer.reward = [this, extra] {
        UserData& data = UserData::Instance();
        data.unlimitGold = data.unlimitGold + earnedGameGold * extra;
        isAdView = true;
    };
    offer.showReward = [this, extra] {
        if (goldBonusX5_Button) goldBonusX5_Button->gameObject().SetActive(false);
        if (closeButton) closeButton->gameObject().SetActive(false);
        if (getRewardButton) getRewardButton->gameObject().SetActive(true);
        StartRoutine(BonusCountUp(earnedGameGold, earnedGameGold * (extra + 1)));
    };
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

engine::Routine ResultPanelController::BonusCountUp(UnlimitInt from, UnlimitInt to) {
    co_await engine::WaitSeconds(0.5f);
    float t = 0.0f;
    while (t < kCountSeconds) {
        ShowGold(UnlimitInt::Lerp(from, to, t / kCountSeconds));
        co_await engine::WaitFrame{};
        t += world().time().deltaTime;
    }
    ShowGold(to);
}

void ResultPanelController::BackButtonEvent() { CloseUI(); }

void ResultPanelController::CloseUI() {
    if (!IsVisible()) return;
    StopAllRoutines();
    videoCall.Cancel();
    ReleaseBackButton();
    ClosePanel();
    platform::Analytics::LogEvent(CloseEvent(), "is_show", std::string(isAdView ? "true" : "false"));
    if (InGameManager::Instance) InGameManager::Instance->FinishGame();
}

}  // namespace qs
