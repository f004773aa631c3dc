#pragma once

#include <functional>

#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The result of a special-mode run: the level, and either the gear reward of a clear or the
// failure with a free retry. OK ends the battle and returns to the lobby; retry ends it and
// starts the same level again.
class SpecialModeResultUIController : public PanelController {
public:
    static SpecialModeResultUIController* Instance;

    static SpecialModeResultUIController* Build(engine::World& world);

    ~SpecialModeResultUIController() override;
    void Awake() override;
    void Start() override;
    // Opened by SetOnUI and not closed since (false before the first opening).
    bool IsOpen() const { return open_; }
    void OnDestroy() override;

    void SetOnUI(int level, bool isClear);
    void PressOk();
    // The back key is the result's close: OK.
    void BackButtonEvent() override { PressOk(); }
    void PressRetry();

    // Set by the scene: end the battle (back to the lobby), and start a level again.
    std::function<void()> finishBattle;
    std::function<void(int level)> retryLevel;

    int shownLevel = 0;
    bool shownClear = false;

    LocalizationTextSetting* levelText = nullptr;
    LocalizationTextSetting* titleText = nullptr;
    engine::GameObject* clearGroup = nullptr;
    engine::Text* rewardText = nullptr;
    engine::Button* clearOkButton = nullptr;
    engine::GameObject* failGroup = nullptr;
    engine::Button* failOkButton = nullptr;
    engine::Button* retryButton = nullptr;

private:
    bool open_ = false;
    void Close();
    bool closing = false;  // one press ends the battle once
};

}  // namespace qs
