#pragma once

#include <array>
#include <string>

#include "core/UnlimitInt.h"
#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The battle HUD's scene-wide single instance: stage and wave, the battle's gold, the tank's hit
// points, the three timed-buff icons and the extra-gold clock. The values are kept here as well
// as drawn, so tests and the built-in player can read them; the drawn parts may be absent.
class GameHudController : public engine::Behaviour {
public:
    static GameHudController* Instance;
    static constexpr int kSortingOrder = 40;  // below the joypad and the panels

    float hpGauge = 1.0f;
    std::string hpText;
    // Slots 0 EscapeSystem, 1 Frenzy, 2 Rampage (AbilityType − 21).
    std::array<bool, 3> abilityIconShown{};
    std::array<int, 3> abilityIconFxCount{};
    float extraGoldRemainTime = 0.0f;
    int shownStage = 0;
    int shownWave = 0;
    bool isOpen = false;

    // Drawn parts (set by Build).
    engine::Canvas* canvas = nullptr;
    LocalizationTextSetting* stageText = nullptr;
    LocalizationTextSetting* waveText = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* hpLabel = nullptr;
    engine::RectTransform* hpFill = nullptr;
    std::array<engine::Image*, 3> abilityIcons{};

    // The HUD canvas with its parts, closed.
    static GameHudController* Build(engine::World& world);

    void SetOnUI(int stageIndex, int waveIndex);
    void CloseUI();
    void SetWave(int stageIndex, int waveIndex);
    void SetGold(const UnlimitInt& gold);
    void SetHp(float gaugeValue, const std::string& text);
    void SetOnOffAbilityUI(UserConfig::AbilityType type, bool isOn);
    void PlayAbilityIconFx(UserConfig::AbilityType type);
    void SetExtraGoldRemainTimeUI(float time, bool isHit);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qs
