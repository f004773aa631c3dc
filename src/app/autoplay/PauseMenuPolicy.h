#pragma once

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player's way out of a boss wave that neither side can end (a tank far below the
// stage against a boss its children heal): once the boss wave has run `bossWaveLimit` game
// seconds with the sticks in hand it presses the battle HUD's pause control, then the pause
// menu's exit, and the confirmation popup's "Yes" follows through the player's popup handling,
// as a person who gives up does. A pause menu it did not open for that is resumed.
class PauseMenuPolicy {
public:
    // A person gives up long after the longest boss wave on the curve (about two minutes).
    static constexpr float kDefaultBossWaveLimit = 600.0f;
    static constexpr float kRetrySeconds = 1.0f;
    float bossWaveLimit = kDefaultBossWaveLimit;  // game s; 0 or less: never give up

    // Whether the boss wave has run past the limit, so the battle is to be left now.
    bool ShouldGiveUp(int wave, float bossWaveSeconds) const;
    // The HUD's pause control when it can be pressed (null otherwise).
    static const engine::Button* PauseControl();
    // The control to press on the open pause menu: exit while giving up, else resume; null while
    // the menu is closed or not taking input.
    const engine::Button* Next() const;

    // While giving up in a battle whose pause menu did not open: the pause control once a second
    // (dt: real seconds since the last call); null otherwise.
    const engine::Button* PressAgain(float dt);

    bool givingUp = false;  // the battle is being left; cleared once its line is written
    float sincePress = 0.0f;  // real s since the pause control was last pressed while giving up
};

}  // namespace qs::app
