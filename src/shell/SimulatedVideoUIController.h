#pragma once

#include <functional>

#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class Image;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The rewarded video of the simulated phone path: a full-screen countdown drawn by the game,
// above every panel, with a close control. It plays what the simulated video service asks:
// to the end (reward earned, then closed), or closed by itself after a second (a player who
// gave up). Closing it early, with the control or the back key, earns nothing. The countdown
// runs in real time, as a video does.
class SimulatedVideoUIController : public PanelController {
public:
    static constexpr float kVideoSeconds = 3.0f;
    static constexpr float kGiveUpSeconds = 1.0f;

    static SimulatedVideoUIController* Build(engine::World& world);
    static SimulatedVideoUIController* Instance() { return instance; }

    ~SimulatedVideoUIController() override;
    void Awake() override;
    // First run: wires the close control, then hides the panel.
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Starts a video; `finish` is called once, with whether the reward was earned.
    void Play(bool toTheEnd, std::function<void(bool earned)> finish);
    // The close control: the video ends now; earned only when the countdown had run out.
    void CloseVideo();
    void BackButtonEvent() override { CloseVideo(); }
    bool IsPlaying() const { return static_cast<bool>(finish_); }

    // Authored parts.
    LocalizationTextSetting* countdownText = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Button* closeButton = nullptr;

private:
    void End(bool earned);

    static SimulatedVideoUIController* instance;
    std::function<void(bool)> finish_;
    float elapsed_ = 0.0f;
    float length_ = kVideoSeconds;
    bool toTheEnd_ = true;
    int shownSeconds_ = -1;
};

}  // namespace qs
