/*
 * Turns a normalized time of day into one blended light and puts it on the sun each frame. Update
 * moves the time on in cycle mode, picks the two light sets around it, blends them with LerpLight
 * and hands the result to ApplyLight. At a slower pace it also compares the hour with the day
 * limits and calls the callback on a change.
 */
#include "battle/DayNightController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Light.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

LightInfo DayNightController::LerpLight(const LightInfo& a, const LightInfo& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    LightInfo out;
    out.dirLightColor = a.dirLightColor + (b.dirLightColor - a.dirLightColor) * t;
    out.dirLightIntensity = a.dirLightIntensity + (b.dirLightIntensity - a.dirLightIntensity) * t;
    out.shadowStrength = a.shadowStrength + (b.shadowStrength - a.shadowStrength) * t;
    out.ambientColor = a.ambientColor + (b.ambientColor - a.ambientColor) * t;
    const glm::quat qa = engine::Transform::EulerToQuat(a.dirLightRotation);
    const glm::quat qb = engine::Transform::EulerToQuat(b.dirLightRotation);
    // Blending the Euler angles directly could swing the sun the long way round, for example from
    // 350 to 10 degrees; slerp between the quaternions avoids that.
    out.dirLightRotation = engine::Transform::QuatToEuler(glm::slerp(qa, qb, t));
    return out;
}

void DayNightController::Update() {
    const float dt = world().time().deltaTime;
    // Derived anew each frame, so a changed cycle length takes effect at once.
    dayNightCycleSeconds = dayNightCycleMinute * 60.0f;
    if (cycleNormalizeTime <= 1.0f) {
        // With a fixed time only this step is skipped; the light is still blended and applied. The
        // length check also guards the division.
        if (dayNightMode == DayNightTestMode::CustomMinuteCycle && dayNightCycleSeconds > 0.0f)
            cycleNormalizeTime += dt / dayNightCycleSeconds;
        const float time = std::clamp(cycleNormalizeTime, 0.0f, 1.0f);
        const LightInfo* from = &lightInfo_00;
        const LightInfo* to = &lightInfo_06;
        float start = 0.0f;
        if (time >= 0.75f) {
            from = &lightInfo_18;
            to = &lightInfo_00;
            start = 0.75f;
        } else if (time >= 0.5f) {
            from = &lightInfo_12;
            to = &lightInfo_18;
            start = 0.5f;
        } else if (time >= 0.25f) {
            from = &lightInfo_06;
            to = &lightInfo_12;
            start = 0.25f;
        }
        // Each section is a quarter of the day, so times 4 stretches it to 0..1: a time of 0.3
        // lies between the 6 and 12 o'clock sets at (0.3 - 0.25) * 4 = 0.2.
        currentLight = LerpLight(*from, *to, (time - start) * 4.0f);
        ApplyLight();

        dayNightCheckTime += dt;
        if (dayNightCheckTime >= kStateCheckInterval) {
            dayNightCheckTime = 0.0f;
            // With the default hours, day lies strictly between 0.25 and 0.75, so exactly 6 or 18
            // o'clock counts as night.
            const bool day = time > changeToDay / 24.0f && time < changeToNight / 24.0f;
            const DayNightState state = day ? DayNightState::Day : DayNightState::Night;
            if (state != CurrentDayNightState) {
                CurrentDayNightState = state;
                // The state is stored before the call, so the callback already sees the new one.
                // Checks come every half second, so the report can trail the light slightly.
                if (OnChangeDayNight) OnChangeDayNight(state);
            }
        }
    }
    // Midnight wraps to 0 and drops any overshoot. There is no jump, as the day's last blend ends
    // on the same set the next one starts from.
    if (cycleNormalizeTime >= 1.0f) cycleNormalizeTime = 0.0f;
}

void DayNightController::ApplyLight() {
    // Without a sun, the blend stays readable in currentLight and the day changes are still
    // reported.
    if (!dirLight) return;
    dirLight->color = glm::vec3(currentLight.dirLightColor);
    dirLight->intensity = currentLight.dirLightIntensity;
    dirLight->transform().SetEulerAngles(currentLight.dirLightRotation);
    dirLight->shadowStrength = currentLight.shadowStrength;
    dirLight->ambientColor = glm::vec3(currentLight.ambientColor);
}

}  // namespace qs
