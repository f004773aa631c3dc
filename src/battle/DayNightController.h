#pragma once

#include <functional>

#include "battle/LightInfo.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Light;
}

namespace qs {

// The optional day-and-night cycle: blends the sun and ambient light between four light sets
// (0, 6, 12 and 18 o'clock) by the time of day, and reports when day turns to night and back.
class DayNightController : public engine::Behaviour {
public:
    enum class DayNightTestMode { DayNightFix = 0, CustomMinuteCycle = 1 };
    enum class DayNightState { Day = 0, Night = 1 };
    static constexpr float kStateCheckInterval = 0.5f;  // s

    engine::Light* dirLight = nullptr;  // the sun; not owned
    LightInfo lightInfo_00, lightInfo_06, lightInfo_12, lightInfo_18;
    DayNightTestMode dayNightMode = DayNightTestMode::DayNightFix;
    float dayNightCycleMinute = 10.0f;  // minutes per day
    float dayNightCycleSeconds = 600.0f;
    float cycleNormalizeTime = 0.5f;    // 0..1 = time of day
    float changeToDay = 6.0f;           // hours
    float changeToNight = 18.0f;
    DayNightState CurrentDayNightState = DayNightState::Day;
    float dayNightCheckTime = 0.0f;
    std::function<void(DayNightState)> OnChangeDayNight;

    // The blended light of the last update (also what dirLight got).
    LightInfo currentLight;

    void SetDayNightCycleMinute(float minute) { dayNightCycleMinute = minute; }
    void SetCurrentNormalizedTime(float normalizedTime) { cycleNormalizeTime = normalizedTime; }

    // Blend of a and b at t (clamped to 0..1); rotations blend as rotations.
    static LightInfo LerpLight(const LightInfo& a, const LightInfo& b, float t);

    void Update() override;

private:
    void ApplyLight();
};

}  // namespace qs
