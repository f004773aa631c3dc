#include "tank/GameHudController.h"

#include <algorithm>

#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/UiTheme.h"

namespace qs {

GameHudController* GameHudController::Instance = nullptr;

namespace {

constexpr glm::vec2 kHpBarSize{520.0f, 44.0f};

int BuffSlot(UserConfig::AbilityType type) {
    const int slot = static_cast<int>(type) - static_cast<int>(UserConfig::AbilityType::EscapeSystem);
    return slot >= 0 && slot < 3 ? slot : -1;
}

}  // namespace

GameHudController* GameHudController::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("GameHud");
    auto* c = root->AddComponent<engine::Canvas>();
    c->sortingOrder = kSortingOrder;
    const glm::vec2 top{0.5f, 1.0f};
    engine::Text* stage = UiTheme::Label(world, root, "StageText", "Stage_title", {-160.0f, -60.0f}, {300.0f, 70.0f},
                                         UiTheme::kTitleFontSize, engine::TextAnchor::MiddleRight, UiTheme::kBodyText,
                                         true);
    stage->gameObject().GetComponent<engine::RectTransform>()->Place(top, {-160.0f, -60.0f}, {300.0f, 70.0f});
    engine::Text* wave = UiTheme::Label(world, root, "WaveText", "Wave_title", {160.0f, -60.0f}, {300.0f, 70.0f},
                                        UiTheme::kTitleFontSize, engine::TextAnchor::MiddleLeft, UiTheme::kBodyText,
                                        true);
    wave->gameObject().GetComponent<engine::RectTransform>()->Place(top, {160.0f, -60.0f}, {300.0f, 70.0f});

    engine::GameObject* goldRow = UiTheme::Node(world, root, "Gold", {160.0f, -60.0f}, {320.0f, 80.0f}, {0.0f, 1.0f});
    UiTheme::CurrencyIcon(world, goldRow, UiTheme::Currency::Gold, {-110.0f, 0.0f}, 64.0f);
    engine::Text* gold = UiTheme::Label(world, goldRow, "GoldText", "", {40.0f, 0.0f}, {240.0f, 70.0f}, 44.0f,
                                        engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);

    engine::GameObject* hpBar = UiTheme::Node(world, root, "HpBar", {0.0f, -130.0f}, kHpBarSize, top);
    hpBar->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 0.8f};
    engine::GameObject* fill = UiTheme::Node(world, hpBar, "Fill", {0.0f, 0.0f}, kHpBarSize - glm::vec2(8.0f));
    fill->GetComponent<engine::RectTransform>()->Place({0.0f, 0.5f}, {4.0f, 0.0f}, kHpBarSize - glm::vec2(8.0f),
                                                       {0.0f, 0.5f});
    fill->AddComponent<engine::Image>()->color = {0.35f, 0.85f, 0.35f, 1.0f};
    engine::Text* hp = UiTheme::Label(world, hpBar, "HpText", "", {0.0f, 0.0f}, kHpBarSize, 32.0f,
                                      engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);

    auto* hud = root->AddComponent<GameHudController>();
    hud->canvas = c;
    hud->stageText = stage->gameObject().GetComponent<LocalizationTextSetting>();
    hud->waveText = wave->gameObject().GetComponent<LocalizationTextSetting>();
    hud->goldText = gold;
    hud->hpLabel = hp;
    hud->hpFill = fill->GetComponent<engine::RectTransform>();
    const glm::vec4 buffColors[] = {{0.3f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.2f, 1.0f}, {0.95f, 0.25f, 0.3f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* icon = UiTheme::Node(world, root, "BuffIcon" + std::to_string(i),
                                                 {-300.0f - 90.0f * static_cast<float>(i), -200.0f}, {72.0f, 72.0f},
                                                 {1.0f, 1.0f});
        auto* image = icon->AddComponent<engine::Image>();
        image->color = buffColors[i];
        icon->SetActive(false);
        hud->abilityIcons[static_cast<size_t>(i)] = image;
    }
    hud->SetGold(UnlimitInt());
    c->SetEnabled(false);
    return hud;
}

void GameHudController::Awake() { Instance = this; }

void GameHudController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameHudController::SetOnUI(int stageIndex, int waveIndex) {
    isOpen = true;
    if (canvas) canvas->SetEnabled(true);
    SetWave(stageIndex, waveIndex);
}

void GameHudController::CloseUI() {
    isOpen = false;
    if (canvas) canvas->SetEnabled(false);
}

void GameHudController::SetWave(int stageIndex, int waveIndex) {
    shownStage = stageIndex;
    shownWave = waveIndex;
    if (stageText) stageText->SetReplacedText("*", std::to_string(stageIndex));
    if (waveText) waveText->SetReplacedText("*", std::to_string(std::max(waveIndex, 1)));
}

void GameHudController::SetGold(const UnlimitInt& gold) {
    if (goldText) goldText->SetText(gold.StrValue());
}

void GameHudController::SetHp(float gaugeValue, const std::string& text) {
    hpGauge = gaugeValue;
    hpText = text;
    if (hpLabel) hpLabel->SetText(text);
    if (hpFill) {
        glm::vec2 size = hpFill->sizeDelta;
        size.x = (kHpBarSize.x - 8.0f) * std::clamp(gaugeValue, 0.0f, 1.0f);
        hpFill->sizeDelta = size;
    }
}

void GameHudController::SetOnOffAbilityUI(UserConfig::AbilityType type, bool isOn) {
    if (const int slot = BuffSlot(type); slot >= 0) {
        abilityIconShown[static_cast<std::size_t>(slot)] = isOn;
        if (engine::Image* icon = abilityIcons[static_cast<size_t>(slot)]) icon->gameObject().SetActive(isOn);
    }
}

void GameHudController::PlayAbilityIconFx(UserConfig::AbilityType type) {
    if (const int slot = BuffSlot(type); slot >= 0) ++abilityIconFxCount[static_cast<std::size_t>(slot)];
}

void GameHudController::SetExtraGoldRemainTimeUI(float time, bool isHit) {
    (void)isHit;
    extraGoldRemainTime = time;
}

}  // namespace qs
