/*
 * Runs a battle result screen from opening to the return to the lobby. ResetForOpen stores the
 * amounts in `lines` and hides the buttons; the CountUp routine then raises the texts, applies the
 * boost and ends in ShowOffer, which brings the buttons back. From there WatchBonusVideo can swap
 * the offer for the get-reward button and start BonusCountUp. The close button, the get-reward
 * button and the back key all end in CloseUI, which stops what still runs before it finishes the
 * battle.
 */
#include "battle/ResultPanelController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "battle/InGameManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/MainUIController.h"
#include "platform/Analytics.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {

constexpr glm::vec4 kBadgeColor{1.0f, 0.82f, 0.2f, 1.0f};
constexpr glm::vec4 kBadgePlate{0.62f, 0.16f, 0.1f, 1.0f};
constexpr float kButtonY = -270.0f;
// The tick of the bonus count-up: the first after 0.1 s, then every 0.05 s.
constexpr float kFirstTick = 0.1f;
constexpr float kTickInterval = 0.05f;

}  // namespace

void ResultPanelController::Awake() {
    PanelController::Awake();
    if (!openedOnce) ClosePanelImmediate();
}

engine::Text* ResultPanelController::GoldLabel(engine::World& world, engine::GameObject* parent, const char* name,
                                               glm::vec2 at, float fontSize) {
    // The icon has a fixed offset and the text is left-aligned, so a growing number extends to the
    // right and the icon stays put.
    UiTheme::CurrencyIcon(world, parent, UiTheme::Currency::Gold, {at.x - 230.0f, at.y}, fontSize * 1.25f);
    return UiTheme::Label(world, parent, name, "", {at.x + 30.0f, at.y}, {420.0f, fontSize * 1.5f}, fontSize,
                          engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
}

void ResultPanelController::AuthorCommon(engine::World& world, const BattlePanelLayout& layout, glm::vec2 badgeAt) {
    bonusBadge = UiTheme::Node(world, layout.body, "BonusBadge", badgeAt, {150.0f, 96.0f});
    UiTheme::SlicedImage(bonusBadge, "rounded_panel", 24.0f, kBadgePlate)->color = kBadgePlate;
    bonusBadgeText = UiTheme::Label(world, bonusBadge, "Text", "", {0.0f, 0.0f}, {140.0f, 88.0f}, 60.0f,
                                    engine::TextAnchor::MiddleCenter, kBadgeColor, true);
    using Kind = UiTheme::ButtonKind;
    // Both offer buttons take the same place, since ShowOffer shows just one of them. The
    // get-reward button sits in the middle because it stands alone after the video.
    auto x5 = UiTheme::Button(world, layout.body, "GoldBonusX5", Kind::Video, "Button_gold_boost", {-190.0f, kButtonY},
                              {340.0f, 110.0f});
    x5.labelSetting->SetReplacedText("*", "5");
    auto x10 = UiTheme::Button(world, layout.body, "GoldBonusX10", Kind::Video, "Button_gold_boost",
                               {-190.0f, kButtonY}, {340.0f, 110.0f});
    x10.labelSetting->SetReplacedText("*", "10");
    auto close = UiTheme::Button(world, layout.body, "CloseButton", Kind::Primary, "Button_Ok", {190.0f, kButtonY});
    auto reward = UiTheme::Button(world, layout.body, "GetRewardButton", Kind::Primary, "Button_Ok", {0.0f, kButtonY});
    goldBonusX5_Button = x5.button;
    goldBonusX10_Button = x10.button;
    closeButton = close.button;
    getRewardButton = reward.button;
    // Wraps a member function so that each button shares the same input check and click sound. The
    // back key does not come through here, which is why CloseUI has its own visibility check.
    auto pressed = [this](void (ResultPanelController::*action)()) {
        return [this, action] {
            if (!AcceptsInput()) return;
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
            (this->*action)();
        };
    };
    goldBonusX5_Button->onClick.AddListener(pressed(&ResultPanelController::WatchBonusVideo));
    goldBonusX10_Button->onClick.AddListener(pressed(&ResultPanelController::WatchBonusVideo));
    closeButton->onClick.AddListener(pressed(&ResultPanelController::CloseUI));
    getRewardButton->onClick.AddListener(pressed(&ResultPanelController::TakeReward));
    goldBonusSfx.clip = engine::AudioClip::Load("audio/gold_bonus");
    goldBonus10X_Sfx.clip = engine::AudioClip::Load("audio/gold_bonus10x");
    goldSfx.clip = engine::AudioClip::Load("audio/coin_tick");
}

bool ResultPanelController::IsOfferShown() const {
    return AcceptsInput() && ((closeButton && closeButton->gameObject().activeSelf()) ||
                              (getRewardButton && getRewardButton->gameObject().activeSelf()));
}

void ResultPanelController::ResetForOpen(const UnlimitInt& gameGold, std::vector<GoldLine> goldLines) {
    // Routines and a video call left from an earlier opening must end before `lines` is replaced,
    // or they would go on writing to the new texts.
    StopAllRoutines();
    videoCall.Cancel();
    // The back key closes the screen as its close button does, from the moment it opens.
    BindBackButton();
    isAdView = false;
    earnedGameGold = gameGold;
    lines = std::move(goldLines);
    ShowLines(0.0f, 1);
    for (engine::Button* b : {goldBonusX5_Button, goldBonusX10_Button, closeButton, getRewardButton}) {
        if (!b) continue;
        // The ×10 pulse loops without end, so the tween is killed before the scale is reset;
        // otherwise it would overwrite the scale again.
        world().tweens().Kill(&b->transform());
        b->transform().SetLocalScale(glm::vec3(1.0f));
        b->gameObject().SetActive(false);
    }
    if (bonusBadge) bonusBadge->SetActive(false);
}

// `t` is the share of the full amount from 0 to 1. A line of 200 shows 100 at t = 0.5 with
// multiply 1, and 600 at t = 1 with multiply 3. shownGold is summed from the shown values, so it
// agrees with the texts.
void ResultPanelController::ShowLines(float t, int multiply) {
    shownGold = UnlimitInt();
    for (GoldLine& line : lines) {
        line.shown = UnlimitInt::Lerp(UnlimitInt(), line.amount * multiply, t);
        if (line.text) line.text->SetText(line.shown.StrValue());
        shownGold = shownGold + line.shown;
    }
}

// Jumps to `from`, overshoots to 1.2 and settles at 1, in 0.2 s. Killing the running tween first
// keeps two of them from fighting over one scale. The completion step refers to the transform, so
// the object has to outlive the tween.
void ResultPanelController::Pop(engine::GameObject& object, float from) {
    engine::Transform& t = object.transform();
    world().tweens().Kill(&t);
    t.SetLocalScale(glm::vec3(from));
    world().tweens().Scale(t, glm::vec3(1.2f), 0.1f).SetEase(engine::Ease::OutQuad).OnComplete([this, &t] {
        world().tweens().Scale(t, glm::vec3(1.0f), 0.1f).SetEase(engine::Ease::InQuad);
    });
}

void ResultPanelController::PlayBadge(int multiply) {
    goldBonusSfx.Play();
    if (bonusBadge) {
        if (bonusBadgeText) bonusBadgeText->SetText(multiply >= 3 ? "x3" : "x2");
        bonusBadge->SetActive(true);
        engine::Transform& t = bonusBadge->transform();
        world().tweens().Kill(&t);
        t.SetLocalScale(glm::vec3(0.0f));
        world().tweens().Scale(t, glm::vec3(1.0f), 0.3f).SetEase(engine::Ease::OutBack);
    }
    // The amounts jump straight to their boosted values; only the scale of the texts is animated.
    ShowLines(1.0f, multiply);
    for (GoldLine& line : lines)
        if (line.text) Pop(line.text->gameObject(), 0.6f);
}

void ResultPanelController::ShowOffer() {
    if (isX10_Bonus && goldBonusX10_Button) {
        goldBonus10X_Sfx.Play();
        goldBonusX10_Button->gameObject().SetActive(true);
        // The bigger offer pulses so it is not missed.
        engine::Transform& t = goldBonusX10_Button->transform();
        t.SetLocalScale(glm::vec3(1.0f));
        world().tweens().Scale(t, glm::vec3(1.08f), 0.45f).SetEase(engine::Ease::InOutQuad).SetLoops(-1,
                                                                                                     engine::LoopType::Yoyo);
    } else if (goldBonusX5_Button) {
        goldBonusX5_Button->gameObject().SetActive(true);
    }
    if (closeButton) closeButton->gameObject().SetActive(true);
}

// The offer appears about 1.5 s after the start without a boost (1 s of counting, 0.5 s pause) and
// about 2 s with one.
engine::Routine ResultPanelController::CountUp(int multiply) {
    float t = 0.0f;
    while (t < kCountSeconds) {
        ShowLines(t / kCountSeconds, 1);
        co_await engine::WaitFrame{};
        t += world().time().deltaTime;
    }
    // The loop leaves before it draws t = 1, so this call puts the exact amounts on screen.
    ShowLines(1.0f, 1);
    co_await engine::WaitSeconds(0.5f);
    if (multiply >= 2) {
        PlayBadge(multiply);
        co_await engine::WaitSeconds(0.5f);
    }
    ShowOffer();
}

void ResultPanelController::WatchBonusVideo() {
    // One bonus per opening: isAdView stays set until ResetForOpen, and a pending call blocks a
    // second press.
    if (isAdView || videoCall.Pending()) return;
    // The video adds only the part beyond the base. With earnedGameGold 600, the ×5 offer adds 4 ×
    // 600 = 2400 to the record, while the screen counts from 600 to 3000.
    const int extra = isX10_Bonus ? 9 : 4;
    RewardedVideo::Offer offer;
    offer.name = "result bonus";
    offer.reward = [this, extra] {
        UserData& data = UserData::Instance();
        data.unlimitGold = data.unlimitGold + earnedGameGold * extra;
        isAdView = true;
    };
    offer.showReward = [this, extra] {
        for (engine::Button* b : {goldBonusX5_Button, goldBonusX10_Button, closeButton}) {
            if (!b) continue;
            world().tweens().Kill(&b->transform());
            b->gameObject().SetActive(false);
        }
        if (getRewardButton) getRewardButton->gameObject().SetActive(true);
        StartRoutine(BonusCountUp(earnedGameGold, earnedGameGold * (extra + 1)));
    };
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

// Both amounts are taken by value because the routine outlives the call: `to` comes from a
// temporary, and a reference to it would dangle after the first wait.
engine::Routine ResultPanelController::BonusCountUp(UnlimitInt from, UnlimitInt to) {
    co_await engine::WaitSeconds(0.5f);
    // The first line shows the whole amount from here on.
    auto show = [this](const UnlimitInt& gold) {
        shownGold = gold;
        if (!lines.empty() && lines.front().text) lines.front().text->SetText(gold.StrValue());
    };
    float t = 0.0f;
    float tick = kFirstTick;
    while (t < kCountSeconds) {
        show(UnlimitInt::Lerp(from, to, t / kCountSeconds));
        co_await engine::WaitFrame{};
        const float dt = world().time().deltaTime;
        t += dt;
        tick -= dt;
        // The timer restarts from the full interval, so a long frame gives one tick instead of a
        // burst. With no gold, `from` equals `to` and the count stays silent.
        if (tick <= 0.0f && from < to) {
            goldSfx.PlayOneShot(goldSfx.clip);
            tick = kTickInterval;
        }
    }
    show(to);
}

void ResultPanelController::BackButtonEvent() { CloseUI(); }

void ResultPanelController::CloseUI() {
    if (!IsVisible()) return;
    StopAllRoutines();
    videoCall.Cancel();
    // The pulse belongs to the tween runner, not to this panel's routines, so it has to be stopped
    // separately.
    if (goldBonusX10_Button) world().tweens().Kill(&goldBonusX10_Button->transform());
    ReleaseBackButton();
    ClosePanel();
    platform::Analytics::LogEvent(CloseEvent(), "is_show", std::string(isAdView ? "true" : "false"));
    if (InGameManager* game = InGameManager::Instance) {
        // FinishGame has to come first: SetMainMenu opens the lobby on the state it leaves behind.
        game->FinishGame();
        game->SetMainMenu();
    }
}

void ResultPanelController::TakeReward() {
    // CloseUI does not report whether it closed anything, so the check is repeated here to keep a
    // hidden panel from starting the lobby's check.
    if (!IsVisible()) return;
    CloseUI();
    if (MainUIController* lobby = MainUIController::Instance) lobby->CheckAdReward(1.0f);
}

}  // namespace qs
