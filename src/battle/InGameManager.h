#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/DamageLedger.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UnlimitInt.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"
#include "shell/AndroidBackButtonManager.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace qs {

class SubTankController;
class TankController;

// The battle flow's scene-wide single instance: starts a battle, numbers and starts the waves,
// collects the gold of eliminated cubes, decides what follows a cleared wave (the next ability
// choice or the stage clear), processes game over with its one repair offer per battle, pays the
// rewards into UserData and ends the battle.
//
// The screens it opens are reached through their scene-wide instances (AbilitySelectUIController,
// GameHudController, StageClearUIController, GameOverUIController, EmergencyRepairUIController,
// InGameGiftUIController); a missing one is skipped as if it had closed at once, so the flow runs
// in tests without any UI. Timed steps wait in game time.
class InGameManager : public engine::Behaviour {
public:
    static InGameManager* Instance;
    static constexpr float kDefaultMapWidth = 15.0f;
    static constexpr float kDefaultMapHeight = 12.0f;
    static constexpr int kBossWave = 10;
    static constexpr int kSpecialModeFirstWave = 6;  // a special-mode run is waves 6 to 10
    static constexpr int kFirstRepairWave = 6;  // game overs from this wave on get the repair offer
    static constexpr float kEnemySpawnDelay = 0.5f;   // s from ProcessNextWave to the wave's enemies
    static constexpr float kControlDelay = 2.5f;      // s from the enemies to gun and movement on
    static constexpr float kWaveFinishDelay = 0.1f;   // s from the empty enemy list to the wave end

    // How the last battle ended (none while one runs).
    enum class BattleEnd { None, StageClear, GameOver };

    int StageIndex = 1;
    // 0 in the lobby; in a battle the wave being fought or last finished; 10 boss, 11 extra gold.
    int WaveIndex = 0;
    int EliminateCount = 0;
    UnlimitInt EarnedGold;  // raw gold of the cubes eliminated in this battle
    float MapWidth = kDefaultMapWidth;   // half-extent along x
    float MapHeight = kDefaultMapHeight;  // half-extent along z
    bool IsSpecialMode = false;
    int SpecialModeLevel = 0;  // Easy 0, Normal 1, Hard 2 (the run in progress or last played)
    bool IsExtraGoldWave = false;
    bool IsDoubleBonus = false;
    bool IsTripleBonus = false;
    bool isEmergencyRepair = false;   // this battle's repair offer has been made
    bool isGameOverPrevPlay = false;  // the last battle ended in game over (lives across battles)
    float ExtraGoldWaveTime = -1.0f;  // s left of the extra gold wave (-1 outside it)
    std::array<bool, NConstants::abilityUnlockStage.size()> IsAbilityUnlock{};
    std::array<bool, 3> IsTankStageUnlock{};  // DestroyerMk2, Mammoth, MammothMk2

    // Gift box chance of this battle.
    bool isInGameGift = false;
    int giftWaveIndex = 1000;
    float giftPercent = 0.0f;

    // One tank object per TankType (set by the scene before Start); SelectTank shows one.
    std::array<TankController*, UserConfig::tankCount> tanks{};
    // One sub-tank object per TankType (set by the scene before Start); SelectSubTank shows two.
    std::array<SubTankController*, UserConfig::tankCount> subTanks{};
    // Where the equipped sub tanks wait in the lobby (first, second); null: beside the tank.
    std::array<engine::Transform*, 2> subTankDefaultAnchor{};
    engine::Transform* defaultTankAnchor = nullptr;  // the tank's place in the lobby and the battle
    engine::Transform* shopTankAnchor = nullptr;     // the tank's place in the tank shop
    engine::Transform* bgAnchor = nullptr;           // parent of the scenery in use
    engine::GameObject* bgObj = nullptr;             // the scenery in use
    // Every look, made once at the first run (the one in use among them), so a change only
    // switches which is shown and the scene's object count stays level.
    std::vector<engine::GameObject*> sceneryLooks;
    // Lobby, battle and boss music (looping sources owned by the scene, set before Start):
    // registered with the AudioManager in this order when the flow first runs, so they are
    // music 0, 1 and 2. Any may be null (tests); then the flow plays no music at all.
    engine::AudioSource* mainBgm = nullptr;
    engine::AudioSource* battleBgm = nullptr;
    engine::AudioSource* bossBgm = nullptr;

    // Counters read by tests and the built-in player's report.
    int waveFinishCount = 0;  // ProcessWaveFinish calls so far
    int gameOverCount = 0;    // ProcessGameOver calls so far
    BattleEnd lastBattleEnd = BattleEnd::None;
    int lastBattleStage = 0;    // stage of the battle that ended last
    int lastBattleWave = 0;     // wave it ended in
    bool lastBattleSpecial = false;  // it was a special-mode run (of level SpecialModeLevel)
    UnlimitInt lastPaidGold;    // gold (with the boost) paid into the record by the last battle
    // Gold (with the boost) already paid for this battle: a game over pays before the repair
    // offer, so a stage clear after a repair pays only the rest.
    UnlimitInt paidGoldThisBattle;
    // This battle's record for reports: the damage by source (published as DamageLedger::Instance
    // while this lives) and the abilities picked at the choices, in order. Both start empty at
    // every battle start and keep their figures after the battle until the next one.
    DamageLedger damageLedger;
    std::vector<UserConfig::AbilityType> pickedAbilities;
    // Runs when the lobby is back after a battle (SetMainMenu): the scene's notices that wait
    // for it (offline gold, a tank unlocked by the stage).
    std::function<void()> onMainMenu;

    // Shows tank object `index` only and makes it the tank in use (the camera follows it). An
    // index outside the types falls back to the first tank; a negative one hides them all.
    void SelectTank(int index);
    // The tank object in use (null before SelectTank or without tank objects).
    TankController* SelectedTank() const;
    // Shows exactly the sub tanks of the two type indices (below 0: an empty slot) and hands
    // them to the tank in use as its first and second sub tank.
    void SelectSubTank(int subTankIndex0, int subTankIndex1);
    // Every tank object, shown or not, to the tank shop's anchor for the Shop angle, else to
    // the default anchor (position and rotation).
    void SetTankPosToAngleState(int angleState);
    // The equipped sub tanks to their lobby places (anchors 0 and 1).
    void SetSubTankPosToAngleState();
    engine::Transform* GetDefaultSubTankAnchor(int subTankIndex) const;

    // Starts a battle of `stageIndex` at wave `wave` (normally 1): the ability choice comes first.
    void StartWave(int stageIndex, int wave, bool isChallengeMode);
    // The boss test start: a battle of `stageIndex` that begins with the ability choice for the
    // boss wave (no review request, no bonus-ability offer).
    void StartWave10(int stageIndex);
    // A special-mode run of `modeLevel`: waves 6 to 10 of the record's stage shifted by the level's
    // offset (at least stage 1). The caller has set the tank's stats and given it the abilities.
    void StartSpecialModeWave(int modeLevel);
    // After the ability choice: the next wave's number, its enemies 0.5 s later, control 2.5 s after.
    void ProcessNextWave();
    // Battle start: fresh gift chance (a wave from 3 to 7, chance 0).
    void ResetGiftChance();
    // One cube eliminated: the stage's cube gold and one to the count, whatever `amount` and the
    // cube's size (ignored in the extra-gold wave).
    void AddEliminateCount(int amount);
    // An enemy left the enemy list at pos: maybe the gift box comes there.
    void ProcessInGameGift(const glm::vec3& pos);
    // The enemy list became empty (or the tank was repaired with none left): 0.1 s later the next
    // ability choice or the stage clear, unless the battle ended or the tank is dead.
    void ProcessWaveFinish();
    // The tank was destroyed (called 1 s after its hit points reached 0).
    void ProcessGameOver();
    // Closing a result screen: the battle ends, everything returns to its rest state.
    void FinishGame();
    // After FinishGame, unless another battle follows at once: the lobby opens with its notices.
    void SetMainMenu();

    // Gold boost multiplier of this battle: 3 (triple), 2 (double) or 1.
    int BonusMultiplier() const { return IsTripleBonus ? 3 : (IsDoubleBonus ? 2 : 1); }
    // Stage gold of this battle before the boost: the stage's total for EarnedGold at the
    // record's stage, times the Gold upgrade's multiplier.
    UnlimitInt StageGold() const;
    bool InBattle() const { return WaveIndex > 0; }

    void Awake() override;
    // First run: registers the three music tracks and plays the lobby's.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The battle HUD and its controls back on screen (after a choice, a repair).
    void OpenHud();

private:
    // The bottom of the back-key stack: in the lobby a handler that does nothing, in a battle
    // one that opens the pause menu; each is installed on an emptied stack.
    VoidCallback QuitBackHandler();
    VoidCallback PauseBackHandler();
    void SetBottomBackHandler(VoidCallback handler);
    // What every battle start shares, before its first screen opens: the back key, camera,
    // controls off, the stage and first wave, the battle's counters, the HUD's stage layout, the
    // first sub-tank slot at stage 5.
    void PrepareBattle(int stageIndex, int wave, bool isChallengeMode);
    // After the first screen opened: the gold boost of this battle, the gift chance, the sub tanks.
    void ArmBattle();
    enum Music { kLobbyMusic = 0, kBattleMusic = 1, kBossMusic = 2 };
    void PlayMusic(int index);
    bool musicRegistered = false;
    void OpenAbilityChoice(int nextWave);
    void CloseHud();
    void SetControls(bool on);
    void ShowGameOverScreen(const UnlimitInt& totalGold);
    // One log line with the cube and bullet pools' sizes and peaks and the scene's object count.
    void LogPoolSizes();
    // After a battle: the first pending tank unlock notice, then the first ability unlock notice.
    static constexpr float kPostBattlePopupDelay = 0.1f;
    static constexpr int kReviewStage = 4;
    engine::Routine DelayProcessPopup(float delay);
    void ChangeScenery();
    void PrepareSceneryLooks();
    void OfferBonusAbility(int nextWave);
    void ProcessStageClear();
    void ProcessSpecialModeClear();
    // The special-mode run is lost: the result screen, no gold.
    void ShowSpecialModeFailure();
    // Adds what of `gold` was not paid in this battle yet; returns the part that was added.
    UnlimitInt PayBattleGold(const UnlimitInt& gold);
    engine::Routine DelayNextWave(int wave);
    // After a stage clear that brings the extra gold wave: banner time, then the ability
    // choice for wave 11, whose closing starts the wave's clock.
    engine::Routine ExtraGoldModeStart(int serial);
    // The wave's clock ran out: pay its gold and gears, let the boss swallow the coins, then
    // show the stage-clear screen in its extra-gold layout.
    void FinishExtraGoldMode();
    engine::Routine ExtraGoldClosing(int serial, UnlimitInt extraGold, int gears);
    void WaveFinish();
    // The stage-clear figures kept for the screen that follows the extra gold wave.
    int clearedStageForScreen = 0;
    UnlimitInt stageGoldForScreen;
    // s until the wave end runs; < 0 when none is due. A timer, not a routine: reports that
    // arrive together (the list emptied, the tank repaired) make one wave end, and a warm
    // battle allocates nothing for it.
    float waveFinishDelay = -1.0f;
    int battleSerial = 0;  // advances at every battle start and end, so stale timed steps stop
};

}  // namespace qs
