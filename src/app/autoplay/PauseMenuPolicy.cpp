/*
 * Decides when a boss wave is given up and finds the controls for leaving the battle. `givingUp`
 * steers it: while false, ShouldGiveUp may answer true and an open pause menu is resumed; while
 * true, PressAgain retries the pause control and Next returns exit. These methods only read the
 * flag, so their user has to set it.
 */
#include "app/autoplay/PauseMenuPolicy.h"

#include "battle/InGameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/PauseUIController.h"
#include "tank/GameHudController.h"

namespace qs::app {

bool PauseMenuPolicy::ShouldGiveUp(int wave, float bossWaveSeconds) const {
    return !givingUp && bossWaveLimit > 0.0f && wave == InGameManager::kBossWave && bossWaveSeconds >= bossWaveLimit;
}

const engine::Button* PauseMenuPolicy::PauseControl() {
    const GameHudController* hud = GameHudController::Instance;
    if (!hud || !hud->pauseButton || hud->IsPauseLocked() || !hud->pauseButton->interactable) return nullptr;
    return hud->pauseButton->gameObject().activeInHierarchy() ? hud->pauseButton : nullptr;
}

const engine::Button* PauseMenuPolicy::PressAgain(float dt) {
    if (!givingUp) return nullptr;
    sincePress += dt;
    if (sincePress < kRetrySeconds) return nullptr;
    const engine::Button* pause = PauseControl();
    // Restarts only when a control was found, so after a locked spell the first call that finds
    // one presses at once.
    if (pause) sincePress = 0.0f;
    return pause;
}

const engine::Button* PauseMenuPolicy::Next() const {
    const PauseUIController* pause = PauseUIController::Instance;
    if (!pause || !pause->IsVisible() || !pause->AcceptsInput()) return nullptr;
    return givingUp ? pause->exitButton : pause->resumeButton;
}

}  // namespace qs::app
