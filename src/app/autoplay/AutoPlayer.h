#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>

#include "app/autoplay/AbilityChoicePolicy.h"
#include "app/autoplay/CloudPolicy.h"
#include "app/autoplay/GiftRoulettePolicy.h"
#include "app/autoplay/GoldBonusPolicy.h"
#include "app/autoplay/SpecialAbilityPolicy.h"
#include "app/autoplay/GoldShopPolicy.h"
#include "app/autoplay/EmergencyRepairPolicy.h"
#include "app/autoplay/OfflineGoldPolicy.h"
#include "app/autoplay/PauseMenuPolicy.h"
#include "app/autoplay/GamesServicePolicy.h"
#include "app/autoplay/RewardTrackPolicy.h"
#include "app/autoplay/SettingsPolicy.h"
#include "app/autoplay/SpecialModePolicy.h"
#include "app/autoplay/ResearchPolicy.h"
#include "app/autoplay/TankScreensPolicy.h"
#include "core/UnlimitInt.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class UiSystem;
}  // namespace engine

namespace qs {
class InGameManager;
class MainUIController;
}

namespace qs::app {

// The built-in player. It plays through the controls a person uses: every frame, after input is
// polled and before the UI and the joypad read it, InjectInput pushes pointer events at screen
// positions: a press on an ability card, the move stick dragged away from the nearest cubes and
// toward the gift box, the aim stick held toward the nearest cube, a press on a result screen's
// close button; in the lobby, the tank screens first (TankScreensPolicy: buying and choosing
// tanks, filling the sub-tank slots), then presses on the free upgrade, on the cheapest upgrade
// it can pay and then on play. It reads the scene to decide, but changes nothing in it directly.
//
// After each battle it writes one JSON line to `out`; after `stages` battles a summary line and
// the world is asked to quit. Lives on a persistent object.
class AutoPlayer : public engine::Behaviour {
public:
    static constexpr int kMovePointer = 1;  // finger ids of the two thumbs
    static constexpr int kAimPointer = 2;
    static constexpr float kPressInterval = 0.3f;  // s between two presses on a panel
    static constexpr float kBuyInterval = 0.05f;   // s between two upgrade presses in the lobby
    // s (real time) a newly opened panel is looked at before the first press, as a person would.
    static constexpr float kReactionSeconds = 0.8f;

    int stages = 1;
    std::ostream* out = nullptr;
    AbilityChoicePolicy abilityPolicy;  // which card it presses at an ability choice
    SpecialModePolicy specialMode;      // the day's challenge levels
    bool choosesTanks = true;           // --autoplay-tanks: buys and chooses tanks and sub tanks
    bool toursSettings = false;         // --autoplay-settings: looks through the settings once
    CloudPolicy cloud;                  // --autoplay-cloud: a save to or load from the cloud copy
    PauseMenuPolicy pauseMenu;          // --autoplay-boss-limit: leaving a boss wave it cannot end
    std::function<double()> wallSeconds;  // real seconds since the run started
    std::function<double()> cpuSeconds;   // CPU seconds of the process since the run started
    // Asked for a picture of this frame once at each moment: "choice" (the first ability
    // choice), "wave" (a wave well under way), "boss" (the boss wave with the boss on the field,
    // in the middle of its telegraph when it has one: the Dash boss aiming, the Laser boss's
    // beams burning), "extragold" (the extra gold wave under way: clock, golden boss, coins),
    // "result" (the first result screen). May be unset.
    std::function<void(const std::string& name)> screenshot;
    // While this answers true (a screen named by --open is still to come) the player leaves the
    // lobby alone: a panel it opened there would stay over whatever that screen starts (a battle).
    // It still answers the panels that are up. May be unset.
    std::function<bool()> lobbyHeld;

    void InjectInput();
    void Update() override;

    int stagesPlayed = 0;
    int stagesCleared = 0;
    int gameOvers = 0;
    int quits = 0;  // battles left through the pause menu (boss waves given up; not game overs)
    int specialPlayed = 0;  // special-mode runs, among stagesPlayed
    int specialCleared = 0;
    std::int64_t frames = 0;

private:
    void Tap(glm::vec2 screen);
    void TapButton(const engine::Button* button);
    void PressLobby(const MainUIController& lobby);
    void DriveSticks();
    void ReleaseSticks();
    // What one battle's line reports of how it ended.
    struct BattleOutcome {
        const char* result = "clear";  // "clear", "gameover" or "quit" (left through the pause menu)
        int stage = 0;
        int wave = 0;
        int eliminated = 0;
        UnlimitInt earnedGold;
        UnlimitInt paidGold;
        bool special = false;
    };
    // The battle that ended on a result screen, as the flow keeps it.
    static BattleOutcome EndedBattle(const InGameManager& game);
    void ReportBattle(const BattleOutcome& outcome);
    // Past the boss-wave limit: presses the pause control and keeps what the line will say.
    void GiveUpBattle(const InGameManager& game);
    void ReportCloud();
    // The boss and extra gold pictures, looked for every frame of a wave.
    void WatchForBossShots();
    void Finish();

    OfflineGoldPolicy offlineGold;
    GiftRoulettePolicy giftRoulette;
    GoldShopPolicy goldShop;
    GoldBonusPolicy goldBonus;
    SpecialAbilityPolicy bonusAbility;
    bool triedResultBonus = false;   // the result screen's video bonus, once per battle
    bool triedFreeUpgrade = false;   // the lobby's free-upgrade video, once per visit
    int videosAtLastReport = 0;
    EmergencyRepairPolicy emergencyRepair;
    bool moveHeld = false;
    bool aimHeld = false;
    float pressCooldown = 0.0f;
    bool battleReported = false;
    std::optional<BattleOutcome> leftBattle;  // the battle being left, reported back in the lobby
    bool finished = false;
    bool shotChoice = false;
    bool shotWave = false;
    bool shotResult = false;
    bool shotBoss = false;
    bool shotExtraGold = false;
    float bossSeconds = 0.0f;       // game time the boss has been on the field, fully grown
    float telegraphSeconds = 0.0f;  // game time its telegraph has been showing
    float waveSeconds = 0.0f;  // game time since the sticks took over in this wave
    float bossWaveSeconds = 0.0f;  // game time of this battle's boss wave with the sticks in hand
    float lowestHp = 1.0f;         // the tank's lowest share of its hit points in this battle
    std::int64_t savesAtLastReport = 0;
    RewardTrackPolicy rewardTracks;
    GamesServicePolicy gamesService;
    SettingsPolicy settings;
    TankScreensPolicy tankScreens;
    ResearchPolicy research;
};

}  // namespace qs::app
