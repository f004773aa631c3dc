#pragma once

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player at the repair offer: it asks for the video repair once per offer (granted
// at once on desktop); if that does not revive the tank it declines.
class EmergencyRepairPolicy {
public:
    // The control to press now; nullptr when the offer is not up. `waiting` is set while the offer
    // is up but still opening, a video is on its way or nothing may be pressed yet (canPress).
    // dt: real seconds since the last call.
    const engine::Button* Next(bool& waiting, float dt, bool canPress);

    static constexpr float kSettleSeconds = 0.4f;  // the panel's scale-in has ended by then

private:
    bool triedVideo = false;
    float openSeconds = 0.0f;
};

}  // namespace qs::app
