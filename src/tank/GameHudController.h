#pragma once

#include <array>
#include <string>

#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace qs {

// The battle HUD's scene-wide single instance. This is the part the tank drives (hit points, the
// three timed-buff icons, the extra-gold clock); the canvas, labels and banners grow around it.
// Until they do, the values are kept here so they can be read back.
class GameHudController : public engine::Behaviour {
public:
    static GameHudController* Instance;

    float hpGauge = 1.0f;
    std::string hpText;
    // Slots 0 EscapeSystem, 1 Frenzy, 2 Rampage (AbilityType − 21).
    std::array<bool, 3> abilityIconShown{};
    std::array<int, 3> abilityIconFxCount{};
    float extraGoldRemainTime = 0.0f;

    void SetHp(float gaugeValue, const std::string& text);
    void SetOnOffAbilityUI(UserConfig::AbilityType type, bool isOn);
    void PlayAbilityIconFx(UserConfig::AbilityType type);
    void SetExtraGoldRemainTimeUI(float time, bool isHit);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qs
