/*
 * Builds the panel shown after a lost battle and runs its reveal. Build creates the widgets,
 * stores the ones that change on the component and then activates the root. Each SetOnUI call
 * resets the panel, fills in the numbers and starts GameOverSequence, which flies a coin in, shows
 * the gold, plays a badge if there is a multiplier and ends with the offer. SetOnUI also records
 * the first game over in the user data. Awake publishes the panel through Instance and OnDestroy
 * withdraws it.
 */
#include "battle/GameOverUIController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "platform/Analytics.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {

constexpr glm::vec2 kBodySize{1100.0f, 800.0f};
constexpr float kGoldY = -60.0f;
constexpr float kFlightSeconds = 0.15f;
constexpr glm::vec4 kCaption{0.75f, 0.85f, 1.0f, 1.0f};

}  // namespace

GameOverUIController* GameOverUIController::Instance = nullptr;

GameOverUIController* GameOverUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "GameOverUI", kBodySize, "GameOver_title");
    auto* panel = layout.root->AddComponent<GameOverUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    auto label = [&](const char* name, const char* key, glm::vec2 at, glm::vec2 size, float fontSize, glm::vec4 color) {
        return UiTheme::Label(world, layout.body, name, key, at, size, fontSize, engine::TextAnchor::MiddleCenter,
                              color, true);
    };
    // Label hands back the text; what is kept is the LocalizationTextSetting on the same object,
    // because SetOnUI swaps the number into the translated string through it.
    panel->stageText = label("StageText", "Stage_title", {-220.0f, 240.0f}, {420.0f, 80.0f}, UiTheme::kTitleFontSize,
                             UiTheme::kBodyText)
                           ->gameObject()
                           .GetComponent<LocalizationTextSetting>();
    panel->waveText = label("WaveText", "Wave_title", {220.0f, 240.0f}, {420.0f, 80.0f}, UiTheme::kTitleFontSize,
                            UiTheme::kBodyText)
                          ->gameObject()
                          .GetComponent<LocalizationTextSetting>();
    label("EliminateLabel", "Pause_destroyed", {-190.0f, 120.0f}, {420.0f, 60.0f}, 36.0f, kCaption)->alignment =
        engine::TextAnchor::MiddleRight;
    panel->eliminateCountText = label("EliminateCountText", "", {210.0f, 120.0f}, {300.0f, 70.0f}, 52.0f,
                                      UiTheme::kBodyText);
    panel->eliminateCountText->alignment = engine::TextAnchor::MiddleLeft;
    panel->goldText = panel->GoldLabel(world, layout.body, "GoldText", {0.0f, kGoldY}, 72.0f);
    // The coin that flies into the gold line.
    panel->goldGetFxStartAnchor = {-470.0f, kGoldY + 60.0f};
    // With kGoldY at -60 the coin travels from (-470, 0) to (-230, -60), 240 units across and 60
    // down, and stops at the height of the gold line.
    panel->goldGetFxEnd = {-230.0f, kGoldY};
    panel->goldGetFx = &UiTheme::CurrencyIcon(world, layout.body, UiTheme::Currency::Gold, panel->goldGetFxStartAnchor,
                                              90.0f)
                            ->gameObject();
    panel->AuthorCommon(world, layout, {400.0f, kGoldY + 70.0f});
    layout.root->SetActive(true);
    return panel;
}

void GameOverUIController::Awake() {
    ResultPanelController::Awake();
    Instance = this;
}

void GameOverUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameOverUIController::SetOnUI(int stageIndex, int waveIndex, int eliminate, const UnlimitInt& earnedGold,
                                   int multiply, bool isX5) {
    // The total carries the multiplier while the line keeps the plain amount: 200 gold at multiply
    // 2 gives a total of 400 and a line of 200.
    ResetForOpen(earnedGold * multiply, {GoldLine{goldText, earnedGold, {}}});
    SetOnPanel();  // after the reset: it starts the panel's fade-in
    isX10_Bonus = isX5;
    if (stageText) stageText->SetReplacedText("*", std::to_string(stageIndex));
    if (waveText) waveText->SetReplacedText("*", std::to_string(waveIndex));
    if (eliminateCountText) eliminateCountText->SetText(std::to_string(eliminate));
    StartRoutine(GameOverSequence(multiply), "CountUp");
    UserData& data = UserData::Instance();
    // Zero stands for no game over recorded, so storing a nonzero stage here closes the block for
    // later ones.
    if (data.firstGameOverStageIndex == 0) {
        data.firstGameOverStageIndex = stageIndex;
        // What the player reached is kept at once, not at some later save.
        UserData::SaveData();
        // A first loss on stage 1 sends both events, one on stage 5 only the stage event, and one
        // on stage 12 is saved without an event.
        if (stageIndex <= 9) platform::Analytics::LogEvent("first_gameover", "stage_index", static_cast<long long>(stageIndex));
        if (stageIndex == 1)
            platform::Analytics::LogEvent("first_gameover", "wave_index", static_cast<long long>(waveIndex));
    }
}

engine::Routine GameOverUIController::GameOverSequence(int multiply) {
    auto* coin = goldGetFx ? goldGetFx->GetComponent<engine::RectTransform>() : nullptr;
    if (coin) {
        // A flight still running from an earlier opening would go on moving the coin after it is
        // put back at its start.
        world().tweens().Kill(coin);
        coin->anchoredPosition = goldGetFxStartAnchor;
        goldGetFx->SetActive(false);
    }
    co_await engine::WaitSeconds(0.5f);
    if (coin) {
        goldGetFx->SetActive(true);
        engine::UiTweens::AnchorPos(*coin, goldGetFxEnd, kFlightSeconds).SetEase(engine::Ease::Linear);
    }
    // This wait runs with or without a coin, so the timing stays the same: the offer comes 1.15 s
    // after the start, or 1.65 s when a badge is shown.
    co_await engine::WaitSeconds(kFlightSeconds);
    if (goldGetFx) goldGetFx->SetActive(false);
    goldSfx.Play();
    ShowLines(1.0f, 1);
    if (goldText) {
        engine::Transform& t = goldText->transform();
        t.SetLocalScale(glm::vec3(1.3f));
        world().tweens().Scale(t, glm::vec3(1.0f), 0.2f).SetEase(engine::Ease::OutBack);
    }
    co_await engine::WaitSeconds(0.5f);
    if (multiply >= 2) {
        PlayBadge(multiply);
        co_await engine::WaitSeconds(0.5f);
    }
    ShowOffer();
}

}  // namespace qs
