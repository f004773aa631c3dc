/*
 * Runs a battle from its start in the lobby to its result screen and back. StartWave, StartWave10
 * and StartSpecialModeWave reset the state through PrepareBattle and open the ability choice;
 * ProcessNextWave then raises WaveIndex and spawns the enemies after a delay. An emptied wave
 * starts a countdown in Update that ends in WaveFinish, which leads to the next choice or to a
 * clear, while a dead tank goes to ProcessGameOver. Delayed steps carry battleSerial and stop when
 * it has changed. WaveIndex 0, lastBattleEnd and paidGoldThisBattle keep late or repeated calls
 * from ending or paying a battle twice.
 */
#include "battle/InGameManager.h"

#include <algorithm>
#include <string>

#include "battle/AbilitySelectUIController.h"
#include "battle/AbilityUnlockUIController.h"
#include "battle/BattleScope.h"
#include "battle/EmergencyRepairUIController.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/GameOverUIController.h"
#include "battle/InGameCameraController.h"
#include "battle/InGameGiftController.h"
#include "battle/InGameGiftUIController.h"
#include "battle/StageClearUIController.h"
#include "battle/bosses/ExtraGoldMode.h"
#include "core/LocalizationParsingManager.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/SpecialModeResultUIController.h"
#include "lobby/SpecialAbilityUIController.h"
#include "lobby/SpecialModeRules.h"
#include "lobby/TankUnlockUIController.h"
#include "lobby/PauseUIController.h"
#include "platform/Analytics.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/AudioManager.h"
#include "shell/PopupUIController.h"
#include "tank/ArmoryController.h"
#include "tank/GameHudController.h"
#include "tank/JoypadUIController.h"
#include "tank/TankController.h"
#include "tank/TankMotor.h"
#include "tank/TankWeaponController.h"
#include "tank/subtanks/SubTankController.h"

namespace qs {

// Set in Awake and cleared in OnDestroy, so it is null before the manager wakes and after its
// scene is gone.
InGameManager* InGameManager::Instance = nullptr;

void InGameManager::Awake() {
    Instance = this;
    DamageLedger::Instance = &damageLedger;
    pickedAbilities.reserve(32);  // a battle offers at most a dozen choices: no allocation mid-battle
    world().time().targetFrameRate = 60;
    BattleScope::Join(gameObject());
    AndroidBackButtonManager::Instance(world()).SetBackButtonEvent(QuitBackHandler());
}

VoidCallback InGameManager::QuitBackHandler() {
    // The lobby's bottom handler: the back key does nothing there (its panels push their own).
    return VoidCallback{this, "BackButtonEvent_Quit", [] {}};
}

// The pause panel is looked up when the key is pressed, not when the handler is made, so the
// handler does nothing while no panel exists.
VoidCallback InGameManager::PauseBackHandler() {
    return VoidCallback{this, "BackButtonEvent_Pause", [] {
                            if (PauseUIController* pause = PauseUIController::Instance) pause->OpenForBattle();
                        }};
}

// Clears before it sets, so the lobby handler and the battle handler replace each other instead of
// piling up.
void InGameManager::SetBottomBackHandler(VoidCallback handler) {
    AndroidBackButtonManager& back = AndroidBackButtonManager::Instance(world());
    back.ClearBackButtonEvent();
    back.SetBackButtonEvent(std::move(handler));
}

// SetSubTankPosToAngleState reads the sub tanks from the selected tank, so it has to run after
// SelectSubTank has handed them over.
void InGameManager::Start() {
    PrepareSceneryLooks();
    if (tanks[0]) SelectTank(UserData::Instance().selectedTankIndex);
    if (subTanks[0]) {
        const UserData& data = UserData::Instance();
        SelectSubTank(data.firstSubTankIndex, data.secondSubTankIndex);
        SetSubTankPosToAngleState();
    }
    AudioManager* audio = AudioManager::Instance();
    // Leaving here keeps musicRegistered false, so PlayMusic stays silent and OnDestroy has no
    // tracks to take back.
    if (!audio || !mainBgm || !battleBgm || !bossBgm) return;
    // The track numbers are the registration order, so all three go in together or none.
    for (engine::AudioSource* bgm : {mainBgm, battleBgm, bossBgm}) audio->AddBgmAudioSource(bgm);
    musicRegistered = true;
    PlayMusic(kLobbyMusic);
}

// Shows one tank and hides the others. An index past the last type falls back to the first tank,
// while a negative index hides them all and leaves the camera target as it was.
void InGameManager::SelectTank(int index) {
    if (!tanks[0]) return;
    if (index >= UserConfig::tankCount) {
        engine::LogWarning("tank index ", index, " is not a tank type: the first tank is shown");
        index = 0;
    }
    // Runs before the negative check below: with index -1 no i matches, so each tank is switched
    // off.
    for (int i = 0; i < UserConfig::tankCount; ++i)
        if (TankController* tank = tanks[static_cast<std::size_t>(i)]) tank->gameObject().SetActive(i == index);
    if (index < 0) return;
    TankController* tank = tanks[static_cast<std::size_t>(index)];
    if (!tank) return;
    tank->SetMyTank();
    tank->ResetTankState(static_cast<int>(InGameCameraController::AngleState::Lobby));
    if (InGameCameraController::Instance) InGameCameraController::Instance->SetTarget(&tank->transform());
}

// An index outside the tank types gives an empty slot. For example (2, -1) fields type 2 alone,
// and (2, 2) does the same because the second pick is dropped.
void InGameManager::SelectSubTank(int subTankIndex0, int subTankIndex1) {
    auto pick = [this](int index) -> SubTankController* {
        return index >= 0 && index < UserConfig::tankCount ? subTanks[static_cast<std::size_t>(index)] : nullptr;
    };
    SubTankController* first = pick(subTankIndex0);
    // One object per type: the same type in both slots fields it once.
    SubTankController* second = subTankIndex1 == subTankIndex0 ? nullptr : pick(subTankIndex1);
    // Switches off the sub tanks that were fielded before as well, so only the current picks stay
    // visible.
    for (SubTankController* sub : subTanks)
        if (sub) sub->gameObject().SetActive(sub == first || sub == second);
    if (TankController* tank = TankController::Instance) tank->SetSubTank(first, second);
}

// Null for a slot other than 0 or 1, and for a slot without an anchor; SetSubTankPosToAngleState
// then places the sub tank relative to the tank.
engine::Transform* InGameManager::GetDefaultSubTankAnchor(int subTankIndex) const {
    return subTankIndex >= 0 && subTankIndex < 2 ? subTankDefaultAnchor[static_cast<std::size_t>(subTankIndex)] : nullptr;
}

// Moves all the tanks, hidden ones too, so that a tank chosen later appears in the same place.
// Angle states other than Shop use the default anchor, and without an anchor nothing moves.
void InGameManager::SetTankPosToAngleState(int angleState) {
    const bool shop = angleState == static_cast<int>(InGameCameraController::AngleState::Shop);
    engine::Transform* anchor = shop ? shopTankAnchor : defaultTankAnchor;
    if (!anchor) return;
    for (TankController* tank : tanks) {
        if (!tank) continue;
        // The motor gets the same position as the transform, so that the two agree on where the
        // tank stands.
        if (tank->motor) tank->motor->SetFixedPosition(anchor->position());
        tank->transform().SetPosition(anchor->position());
        tank->transform().SetRotation(anchor->rotation());
    }
}

void InGameManager::SetSubTankPosToAngleState() {
    TankController* tank = TankController::Instance;
    if (!tank) return;
    const std::array<SubTankController*, 2> subs{tank->firstSubTank, tank->secondSubTank};
    for (int i = 0; i < 2; ++i) {
        SubTankController* sub = subs[static_cast<std::size_t>(i)];
        if (!sub) continue;
        if (engine::Transform* anchor = GetDefaultSubTankAnchor(i)) {
            sub->transform().SetPosition(anchor->position());
            sub->transform().SetRotation(anchor->rotation());
        } else {
            // Without an anchor the first sub tank stands 1.4 to the negative x side and the
            // second 1.4 to the positive, both at -1.2 in z. The offset is in world axes and does
            // not turn with the tank.
            sub->transform().SetPosition(tank->transform().position() + glm::vec3(i == 0 ? -1.4f : 1.4f, 0.0f, -1.2f));
            sub->transform().SetRotation(tank->transform().rotation());
        }
    }
}

// Finds the tank by its active flag, so it relies on SelectTank leaving at most one tank active.
// Null when all are hidden.
TankController* InGameManager::SelectedTank() const {
    for (TankController* tank : tanks)
        if (tank && tank->gameObject().activeSelf()) return tank;
    return nullptr;
}

// The pointers are cleared only while they still point here, so a manager that has already taken
// over keeps its registration.
void InGameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (DamageLedger::Instance == &damageLedger) DamageLedger::Instance = nullptr;
    // The AudioManager outlives the scene: it must not keep pointers to its tracks.
    if (AudioManager* audio = AudioManager::Instance(); audio && musicRegistered)
        for (engine::AudioSource* bgm : {mainBgm, battleBgm, bossBgm}) audio->RemoveBgmAudioSource(bgm);
    musicRegistered = false;
}

// The index counts tracks in the order Start registered them, so it means nothing until that has
// happened.
void InGameManager::PlayMusic(int index) {
    if (!musicRegistered) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBgm(index);
}

// Brings the battle state back to its start values for the entry points. It has to run first in
// each of them, because the choice panel and the conditions in StartWave read the StageIndex,
// WaveIndex and IsSpecialMode set here.
void InGameManager::PrepareBattle(int stageIndex, int wave, bool isChallengeMode) {
    // Nothing of an earlier battle (or of its ending) may run into this one.
    BattleScope::End(world());
    // A negative delay means that no wave end is pending, which is what Update tests.
    waveFinishDelay = -1.0f;
    // Routines started in an earlier battle hold the old number and stop at their next check.
    ++battleSerial;
    PlayMusic(kBattleMusic);
    SetBottomBackHandler(PauseBackHandler());
    if (InGameCameraController::Instance)
        InGameCameraController::Instance->SetAngleState(InGameCameraController::AngleState::InGame);
    SetControls(false);
    StageIndex = stageIndex;
    IsSpecialMode = isChallengeMode;
    lastBattleSpecial = isChallengeMode;
    // One below the wave to play, since ProcessNextWave adds one before it uses the index.
    // Starting at wave 1 leaves 0 here, and the enemies are then generated for wave 1.
    WaveIndex = wave - 1;
    lastBattleEnd = BattleEnd::None;
    // Must go back to zero with each battle, or PayBattleGold would subtract the gold of the
    // previous one.
    paidGoldThisBattle = UnlimitInt();
    EarnedGold = UnlimitInt();
    EliminateCount = 0;
    isEmergencyRepair = false;
    damageLedger.Clear();
    pickedAbilities.clear();
    // Count stands for no boss, so a boss of the last battle is not carried over.
    if (EnemyManager::Instance) EnemyManager::Instance->battleBoss = EnemyManager::BossType::Count;
    if (GameHudController* hud = GameHudController::Instance) {
        hud->SetStageUI();
        hud->SetStageIndexUI(StageIndex);
    }
    UserData& data = UserData::Instance();
    // Reaching stage 5 is enough to open the slot, win or lose, so it is saved at the start of the
    // battle. The flag keeps this from being repeated.
    if (StageIndex == 5 && !data.isFirstSlotUnlock) {
        data.isFirstSlotUnlock = true;
        UserData::SaveData();
    }
}

// Reads the bonus timers once at the start, so this class does not look at them again when one
// runs out in mid-battle. Triple wins over double: with both timers running, only IsTripleBonus is
// set.
void InGameManager::ArmBattle() {
    const UserData& data = UserData::Instance();
    IsTripleBonus = data.remainTripleTime > 0.0f;
    IsDoubleBonus = !IsTripleBonus && data.remainDoubleTime > 0.0f;
    ResetGiftChance();
    if (TankController::Instance) TankController::Instance->SetReadySubTank();
}

// The ability choice comes first in each branch, either directly or after the bonus offer.
// WaveIndex + 1 undoes the subtraction in PrepareBattle and so equals the wave that was passed in.
void InGameManager::StartWave(int stageIndex, int wave, bool isChallengeMode) {
    PrepareBattle(stageIndex, wave, isChallengeMode);
    // This stage is tested before the bonus offer, so the first visit to it skips that offer even
    // after a lost battle. Later visits find the review flag set and can reach the next branch.
    if (StageIndex == kReviewStage && !UserData::GetIsReview()) {
        // The review request: the store page is a phone's; this build has none to open, so the
        // request is only noted and the choice follows.
        UserData::SetIsReview(true);
        engine::LogInfo("review request at stage ", StageIndex, ": no store page on this platform");
        OpenAbilityChoice(WaveIndex + 1);
    } else if (StageIndex >= kReviewStage && isGameOverPrevPlay && WaveIndex == 0 && !IsSpecialMode) {
        OfferBonusAbility(WaveIndex + 1);
    } else {
        OpenAbilityChoice(WaveIndex + 1);
    }
    ArmBattle();
}

// Goes straight to the boss wave, without the review step and the bonus offer that StartWave may
// put first.
void InGameManager::StartWave10(int stageIndex) {
    PrepareBattle(stageIndex, kBossWave, false);
    OpenAbilityChoice(kBossWave);
    ArmBattle();
}

// An unknown level is played as level 0, which also keeps the lookup in the offset table within
// range. The stage is derived from the player's current stage and the offset of the level.
void InGameManager::StartSpecialModeWave(int modeLevel) {
    SpecialModeLevel = SpecialModeRules::IsValidLevel(modeLevel) ? modeLevel : 0;
    const UserConfig* config = UserConfig::Instance();
    const int offset = config ? config->challengeModeStageOffset[static_cast<size_t>(SpecialModeLevel)] : 0;
    const int stage = SpecialModeRules::BattleStage(UserData::Instance().currentStage, offset);
    engine::LogInfo("special mode ", SpecialModeRules::LevelName(SpecialModeLevel), ": stage ", stage,
                    ", waves 6 to 10");
    StartWave(stage, kSpecialModeFirstWave, true);
    // Has to follow StartWave, because PrepareBattle calls SetStageUI on the same HUD.
    if (GameHudController::Instance) GameHudController::Instance->SetModeUI(SpecialModeLevel);
}

// The HUD opens only from the callback of the choice panel, so it stays closed while the player is
// choosing.
void InGameManager::OpenAbilityChoice(int nextWave) {
    if (AbilitySelectUIController* choice = AbilitySelectUIController::Instance) {
        choice->SetOnUI(StageIndex, nextWave, IsSpecialMode, [this] { OpenHud(); });
    }
}

void InGameManager::OpenHud() {
    if (GameHudController::Instance) GameHudController::Instance->SetOnUI();
}

void InGameManager::CloseHud() {
    if (GameHudController::Instance) GameHudController::Instance->CloseUI();
}

void InGameManager::SetControls(bool on) {
    if (TankController* tank = TankController::Instance) {
        if (tank->weapon) tank->weapon->SetIsFireEnable(on);
        if (tank->motor) tank->motor->SetIsMoveEnable(on);
    }
}

void InGameManager::ProcessNextWave() {
    // Raised before anything else here, because the music, the HUD and the delayed spawn all work
    // with the new number.
    WaveIndex += 1;
    if (WaveIndex == kBossWave) PlayMusic(kBossMusic);
    if (GameHudController* hud = GameHudController::Instance) {
        hud->SetStageIndexUI(StageIndex);
        hud->SetWaveIndexUI(WaveIndex);
        hud->ShowWaveBanner(WaveIndex);
    }
    // Hands over the current serial, so the spawn is dropped if the battle ends or another one
    // starts during the wait.
    StartRoutine(DelayNextWave(battleSerial), "DelayNextWave");
    if (TankController* tank = TankController::Instance) {
        tank->transform().SetPosition(glm::vec3(0.0f));
        if (tank->motor) tank->motor->SetFixedPosition(glm::vec3(0.0f));
    }
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(true);
}

// Enemies appear after kEnemySpawnDelay, and the controls come back kControlDelay after that.
// WaveIndex is read after the first wait, not when the routine starts.
engine::Routine InGameManager::DelayNextWave(int serial) {
    co_await engine::WaitSeconds(kEnemySpawnDelay);
    if (serial != battleSerial) co_return;
    if (EnemyManager::Instance) EnemyManager::Instance->GenerateEnemyWave(WaveIndex);
    co_await engine::WaitSeconds(kControlDelay);
    // Checked again after the second wait, since the battle can end between the spawn and the
    // return of the controls.
    if (serial != battleSerial) co_return;
    // A tank that died during the wait keeps its controls off.
    if (TankController::Instance && !TankController::Instance->IsDie) SetControls(true);
}

void InGameManager::ResetGiftChance() {
    isInGameGift = false;
    // The upper bound is not part of the draw, so the + 1 lets the last gift wave come up as well.
    giftWaveIndex = world().random().Range(NConstants::inGameGiftStartWave, NConstants::inGameGiftEndWave + 1);
    giftPercent = 0.0f;
}

// Each call adds the gold of one cube, while amount goes only into the count. The extra gold wave
// is left out because ExtraGoldMode keeps its own sum.
void InGameManager::AddEliminateCount(int amount) {
    if (IsExtraGoldWave) return;
    const UserConfig* config = UserConfig::Instance();
    if (config) EarnedGold = EarnedGold + UnlimitInt(config->GetCubeGold(StageIndex), 0);
    EliminateCount += amount;
    if (GameHudController::Instance) GameHudController::Instance->SetGold(EarnedGold);
}

// Decides whether a gift box drops at pos, at most once per battle. Only the drawn wave counts,
// and each miss raises the chance by 0.01: the first try has chance 0, the eleventh 0.10.
void InGameManager::ProcessInGameGift(const glm::vec3& pos) {
    if (isInGameGift || StageIndex < NConstants::inGameGiftStartStage) return;
    // If the drawn wave passed without a drop, the gift moves on to the current wave and keeps the
    // chance built up so far. The cap ends this: past the last gift wave the index stays behind
    // WaveIndex, and the next test returns.
    if (giftWaveIndex < WaveIndex) giftWaveIndex = std::min(WaveIndex, NConstants::inGameGiftEndWave);
    if (WaveIndex != giftWaveIndex) return;
    if (world().random().Value() < giftPercent) {
        isInGameGift = true;
        // Far above the wave numbers in play, so no wave can match it after the drop.
        giftWaveIndex = 1000;
        if (InGameGiftController::Instance) InGameGiftController::Instance->SetOnGiftBox(pos);
    } else {
        giftPercent += 0.01f;
    }
}

// Starts a countdown instead of finishing the wave at once, so that WaveFinish can look at the
// tank and the enemy list again after the wait. A second call during the wait starts the countdown
// over.
void InGameManager::ProcessWaveFinish() {
    // Outside a wave (FinishGame empties the enemy list after leaving the battle) nothing is due.
    if (IsExtraGoldWave || WaveIndex == 0) return;
    ++waveFinishCount;
    waveFinishDelay = kWaveFinishDelay;
}

// The step that takes the delay below zero calls WaveFinish. The delay then stays negative, so the
// call comes once per countdown.
void InGameManager::Update() {
    if (waveFinishDelay < 0.0f) return;
    waveFinishDelay -= world().time().deltaTime;
    if (waveFinishDelay < 0.0f) WaveFinish();
}

void InGameManager::WaveFinish() {
    // Re-read the state: the battle may have ended, or the tank died, while waiting.
    TankController* tank = TankController::Instance;
    if (WaveIndex == 0 || (tank && tank->IsDie) || lastBattleEnd != BattleEnd::None) return;
    // Enemies that appeared during the wait cancel this finish; the wave then needs a new report
    // from ProcessWaveFinish.
    if (EnemyManager::Instance && !EnemyManager::Instance->EnemyList().empty()) return;
    if (WaveIndex < kBossWave) {
        CloseHud();
        if (!IsSpecialMode && StageIndex <= 10 && WaveIndex == 5)
            platform::Analytics::LogEvent("stage_" + std::to_string(StageIndex) + "_5wave_clear");
        // Copied into the gift callback, so the choice opens for this wave's successor however
        // long the roulette stays open.
        const int nextWave = WaveIndex + 1;
        // The gift flag is cleared in both branches, so a box picked up in this wave cannot open
        // the roulette after a later one.
        if (tank && tank->IsInGameGiftGet && InGameGiftUIController::Instance) {
            tank->IsInGameGiftGet = false;
            // The heal counts only below 70 percent health: with 100 as the maximum, 60 includes
            // it and 80 does not.
            const bool includeHeal = tank->CurrentHp < 0.7f * tank->MaxHp;
            InGameGiftUIController::Instance->SetOnUI(StageIndex, includeHeal,
                                                      [this, nextWave] { OpenAbilityChoice(nextWave); });
        } else {
            if (tank) tank->IsInGameGiftGet = false;
            OpenAbilityChoice(nextWave);
        }
        SetControls(false);
        if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(false);
        return;
    }
    // From the boss wave on there is no next wave, and only the kind of clear is left to decide.
    if (IsSpecialMode) {
        ProcessSpecialModeClear();
        return;
    }
    ProcessStageClear();
}

// Pays gears by level and leaves the gold and currentStage alone, so a special mode win does not
// advance the normal stages.
void InGameManager::ProcessSpecialModeClear() {
    UserData& data = UserData::Instance();
    const UserConfig* config = UserConfig::Instance();
    IsSpecialMode = false;
    // Marks the battle as decided, so that a late ProcessGameOver or WaveFinish returns without
    // effect.
    lastBattleEnd = BattleEnd::StageClear;
    lastBattleStage = StageIndex;
    lastBattleWave = WaveIndex;
    const int gears = config ? config->challengeModeReward[static_cast<size_t>(SpecialModeLevel)] : 0;
    data.gear += gears;
    data.specialModeClearCount += 1;
    UserData::SetIsSpecialModeClear(SpecialModeRules::LevelName(SpecialModeLevel), true);
    if (EmergencyRepairUIController::Instance) EmergencyRepairUIController::Instance->CancelOffer();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->SetGearUI(data.gear);
    if (MainUIController* lobby = MainUIController::Instance) lobby->RefreshTechnologyNotiUI();
    UserData::SaveData();
    SetControls(false);
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(false);
    engine::LogInfo("special mode ", SpecialModeRules::LevelName(SpecialModeLevel), " cleared: ", gears, " gears");
    if (SpecialModeResultUIController::Instance)
        SpecialModeResultUIController::Instance->SetOnUI(SpecialModeLevel, true);
    platform::Analytics::LogEvent(std::string("challenge_") + SpecialModeRules::LevelName(SpecialModeLevel) + "_clear");
}

// Reached directly when no repair can be offered, or as the callback of the repair offer.
// SpecialModeLevel is kept when IsSpecialMode is cleared, so the result screen and the event still
// know the level.
void InGameManager::ShowSpecialModeFailure() {
    CloseHud();
    IsSpecialMode = false;
    lastBattleEnd = BattleEnd::GameOver;
    lastBattleStage = StageIndex;
    lastBattleWave = WaveIndex;
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(false);
    if (SpecialModeResultUIController::Instance)
        SpecialModeResultUIController::Instance->SetOnUI(SpecialModeLevel, false);
    platform::Analytics::LogEvent(std::string("challenge_") + SpecialModeRules::LevelName(SpecialModeLevel) + "_fail");
}

// Gold of the battle so far, with the Gold upgrade but without the double or triple bonus, which
// the callers apply. It depends on currentStage, so it has to be read before a clear advances that
// number. Without a config it is the plain earned gold.
UnlimitInt InGameManager::StageGold() const {
    const UserConfig* config = UserConfig::Instance();
    if (!config) return EarnedGold;
    const UserData& data = UserData::Instance();
    const int goldLevel = data.GetUpgradeLevel(UserConfig::UpgradeType::Gold);
    const UnlimitInt total = config->GetTotalGold(data.currentStage, EarnedGold);
    return total * config->GetGoldMultiplay(goldLevel);
}

// Takes the full amount due for the battle, not an increase, and pays what is still open. If a
// game over paid 100 and the later clear is worth 250, it adds 150; a repeated call with 250 or
// less adds nothing. Saving is left to the caller.
UnlimitInt InGameManager::PayBattleGold(const UnlimitInt& gold) {
    if (!(paidGoldThisBattle < gold)) return UnlimitInt();
    const UnlimitInt rest = gold - paidGoldThisBattle;
    UserData& data = UserData::Instance();
    data.unlimitGold = data.unlimitGold + rest;
    paidGoldThisBattle = gold;
    return rest;
}

// Settles a normal stage in one go, even when an extra gold wave follows: rewards, unlocks and the
// new stage number are saved before that wave is played.
void InGameManager::ProcessStageClear() {
    UserData& data = UserData::Instance();
    const UnlimitInt stageGold = StageGold();
    const int multiplier = BonusMultiplier();
    // Kept as a copy, since currentStage goes up at the end while the unlocks and screens need the
    // stage just won.
    const int clearedStage = data.currentStage;
    if (clearedStage <= 10) platform::Analytics::LogEvent("stage_" + std::to_string(clearedStage) + "_clear");
    lastBattleEnd = BattleEnd::StageClear;
    lastBattleStage = StageIndex;
    lastBattleWave = WaveIndex;
    // Has to be decided before isGameOverPrevPlay is cleared below, because ShouldPlay takes that
    // flag. The random number is drawn only when an ExtraGoldMode exists.
    const bool extraWave = ExtraGoldMode::Instance &&
                           ExtraGoldMode::ShouldPlay(clearedStage, isGameOverPrevPlay, world().random().Value());
    if (extraWave) {
        // The result screen comes only after the extra wave, when currentStage has already moved
        // on, so its figures are put aside here.
        clearedStageForScreen = clearedStage;
        stageGoldForScreen = stageGold;
        StartRoutine(ExtraGoldModeStart(battleSerial), "ExtraGoldModeStart");
    } else {
        CloseHud();
        if (StageClearUIController::Instance)
            StageClearUIController::Instance->SetOnUI(false, clearedStage, stageGold, UnlimitInt(), 0, multiplier, false);
    }
    if (EmergencyRepairUIController::Instance) EmergencyRepairUIController::Instance->CancelOffer();
    isGameOverPrevPlay = false;
    const std::array<UserConfig::TankType, 3> stageTanks{UserConfig::TankType::DestroyerMk2, UserConfig::TankType::Mammoth,
                                                         UserConfig::TankType::MammothMk2};
    // The position i is also the slot in IsTankStageUnlock, and DelayProcessPopup turns it back
    // into a tank with its own list. Both lists must keep the same order.
    for (size_t i = 0; i < stageTanks.size(); ++i) {
        const auto index = static_cast<size_t>(stageTanks[i]);
        if (clearedStage == NConstants::tankUnlockCost[index] && index < data.isTankUnlocked.size() &&
            !data.isTankUnlocked[index]) {
            data.isTankUnlocked[index] = true;
            IsTankStageUnlock[i] = true;
        }
    }
    // Only marks the unlock; the popup waits for DelayProcessPopup in the lobby.
    for (size_t i = 0; i < NConstants::abilityUnlockStage.size(); ++i)
        if (NConstants::abilityUnlockStage[i] == clearedStage) IsAbilityUnlock[i] = true;
    // Pays only what a game over before a repair did not pay already.
    lastPaidGold = PayBattleGold(stageGold * multiplier);
    data.currentStage = clearedStage + 1;
    UserData::SaveData();
    MobileSocialPlatformManager::ReportStage(data.currentStage);
}

// Shows the announcement after 0.5 s, then the ability choice 1.5 s later. The extra wave itself
// begins only when that choice closes.
engine::Routine InGameManager::ExtraGoldModeStart(int serial) {
    co_await engine::WaitSeconds(0.5f);
    if (serial != battleSerial) co_return;
    if (GameHudController::Instance) GameHudController::Instance->SetOnExtraGoldUI();
    co_await engine::WaitSeconds(1.5f);
    if (serial != battleSerial) co_return;
    CloseHud();
    SetControls(false);
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(false);
    if (AbilitySelectUIController* choice = AbilitySelectUIController::Instance) {
        choice->SetOnUI(StageIndex, WaveIndex + 1, false, [this] {
            OpenHud();
            if (ExtraGoldMode* mode = ExtraGoldMode::Instance) {
                // Set before Begin, so the handler is in place when the mode starts to run.
                mode->onTimeUp = [this] { FinishExtraGoldMode(); };
                mode->Begin();
            }
        });
    }
}

// Called when the time of the extra wave is up; outside such a wave it does nothing, so no second
// payout starts from there.
void InGameManager::FinishExtraGoldMode() {
    ExtraGoldMode* mode = ExtraGoldMode::Instance;
    if (!mode || !IsExtraGoldWave) return;
    CloseHud();
    SetControls(false);
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(false);
    // The screen shows the extra gold before the boost, as it shows the stage gold.
    const UserData& data = UserData::Instance();
    const UnlimitInt shown = ExtraGoldMode::ExtraGold(clearedStageForScreen, mode->extraWaveGold,
                                                      data.GetUpgradeLevel(UserConfig::UpgradeType::Gold));
    const ExtraGoldMode::Payout paid = mode->Finish(static_cast<float>(BonusMultiplier()));
    // Added to the stage gold that ProcessStageClear already paid, so lastPaidGold covers the
    // whole battle.
    lastPaidGold = lastPaidGold + paid.extraGold;
    engine::LogInfo("extra gold wave after stage ", clearedStageForScreen, ": paid ", paid.extraGold.StrValue(),
                    " gold and ", paid.gears, " gears");
    StartRoutine(ExtraGoldClosing(battleSerial, shown, paid.gears), "ExtraGoldClosing");
}

// Waits 4 s in all, with the absorbing of the boss gold after the first. The amounts are passed by
// value because the routine outlives the call that started it.
engine::Routine InGameManager::ExtraGoldClosing(int serial, UnlimitInt extraGold, int gears) {
    co_await engine::WaitSeconds(1.0f);
    if (serial != battleSerial) co_return;
    if (EnemyManager::Instance) EnemyManager::Instance->AbsorbExtraBossGold();
    co_await engine::WaitSeconds(3.0f);
    if (serial != battleSerial) co_return;
    // The extra-gold layout takes the advanced stage counter, as the record holds it by now.
    if (StageClearUIController::Instance)
        StageClearUIController::Instance->SetOnUI(true, clearedStageForScreen + 1, stageGoldForScreen, extraGold, gears,
                                                  BonusMultiplier(), true);
}

// Pays and saves the gold before any repair is offered, so it is kept whatever the player chooses.
// lastBattleEnd stays None while the offer is open, which lets a repaired battle go on and still
// be won.
void InGameManager::ProcessGameOver() {
    ++gameOverCount;
    if (WaveIndex == 0 || lastBattleEnd != BattleEnd::None) return;
    if (IsSpecialMode) {
        // No gold in the special mode; one repair offer, then the mode's own result screen.
        if (isEmergencyRepair || !EmergencyRepairUIController::Instance) {
            ShowSpecialModeFailure();
            return;
        }
        isEmergencyRepair = true;
        CloseHud();
        EmergencyRepairUIController::Instance->SetOnUI([this] { ShowSpecialModeFailure(); });
        return;
    }
    const UnlimitInt total = StageGold();
    // The boosted sum is what gets paid, while the screen receives the plain total and the
    // multiplier apart. With a total of 200 and a multiplier of 2, 400 is due and the screen gets
    // 200 and 2.
    const UnlimitInt boosted = total * BonusMultiplier();
    lastPaidGold = PayBattleGold(boosted);
    UserData::SaveData();
    // No offer in the early waves, after a repair was already offered, or without the panel; the
    // battle then ends at once.
    if (isEmergencyRepair || WaveIndex < kFirstRepairWave || !EmergencyRepairUIController::Instance) {
        CloseHud();
        ShowGameOverScreen(total);
        return;
    }
    // Set when the offer opens, not when it is accepted, so declining uses it up too.
    isEmergencyRepair = true;
    CloseHud();
    EmergencyRepairUIController::Instance->SetOnUI([this, total] { ShowGameOverScreen(total); });
}

// Makes the defeat final, either at once or when the repair offer calls back. Setting
// lastBattleEnd here and not earlier is what keeps a repair possible.
void InGameManager::ShowGameOverScreen(const UnlimitInt& totalGold) {
    const UserData& data = UserData::Instance();
    lastBattleEnd = BattleEnd::GameOver;
    // The battle is over: no sticks under the result screen.
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(false);
    lastBattleStage = StageIndex;
    lastBattleWave = WaveIndex;
    if (GameOverUIController::Instance)
        GameOverUIController::Instance->SetOnUI(data.currentStage, WaveIndex, EliminateCount, totalGold,
                                                BonusMultiplier(), false);
    // Remembered beyond this battle: it holds back the scenery change and the unlock popups, and
    // lets StartWave offer a bonus ability next time. A stage clear resets it.
    isGameOverPrevPlay = true;
    if (data.currentStage <= 10) platform::Analytics::LogEvent("stage_" + std::to_string(data.currentStage) + "_fail");
}

// Brings everything back to the lobby, whether the battle was won, lost or left. The order
// matters: timers and waiting routines are stopped first, then the panels close, and only then are
// the enemies and the tank reset.
void InGameManager::FinishGame() {
    LogPoolSizes();
    // The battle's timers end with it: the tank's game-over call, the wave steps, the cubes' calls.
    BattleScope::End(world());
    ++battleSerial;
    SetBottomBackHandler(QuitBackHandler());
    // Whatever ended the battle, no result screen stays over the lobby (one being closed is
    // left to its closing animation).
    for (ResultPanelController* screen : {static_cast<ResultPanelController*>(StageClearUIController::Instance),
                                          static_cast<ResultPanelController*>(GameOverUIController::Instance)})
        if (screen && screen->AcceptsInput()) screen->ClosePanelImmediate();
    waveFinishDelay = -1.0f;
    if (InGameCameraController::Instance)
        InGameCameraController::Instance->SetAngleState(InGameCameraController::AngleState::Lobby);
    if (AbilitySelectUIController::Instance) AbilitySelectUIController::Instance->CloseUI();
    CloseHud();
    if (GameHudController* hud = GameHudController::Instance) {
        hud->SetOnOffAbilityUI(UserConfig::AbilityType::EscapeSystem, false);
        hud->SetOnOffAbilityUI(UserConfig::AbilityType::Rampage, false);
        hud->SetOnOffAbilityUI(UserConfig::AbilityType::Frenzy, false);
    }
    if (JoypadUIController::Instance) JoypadUIController::Instance->SetOnOffJoypadUI(false);
    // Zero means no battle. It must be set before EnemyReset, so that ProcessWaveFinish ignores
    // the list being emptied.
    WaveIndex = 0;
    if (EnemyManager::Instance) EnemyManager::Instance->EnemyReset();
    waveFinishDelay = -1.0f;  // whatever the emptied list reported
    if (TankController* tank = TankController::Instance) {
        tank->ResetTankState(static_cast<int>(InGameCameraController::AngleState::Lobby));
        tank->AbilityReset();
        // Follows the tank's reset, because without anchors the sub tanks are placed from the
        // tank's position.
        SetSubTankPosToAngleState();
    }
    if (InGameGiftController::Instance) InGameGiftController::Instance->DisableGiftBox(false);
    EliminateCount = 0;
    isEmergencyRepair = false;
    EarnedGold = UnlimitInt();
    paidGoldThisBattle = UnlimitInt();
    IsDoubleBonus = IsTripleBonus = false;
    if (ExtraGoldMode::Instance) ExtraGoldMode::Instance->Reset();
    IsExtraGoldWave = false;
    ExtraGoldWaveTime = -1.0f;
    PlayMusic(kLobbyMusic);
    // Every fifth stage reached brings a new look to the battlefield (never after a loss).
    if (!isGameOverPrevPlay && UserData::Instance().currentStage % 5 == 0) ChangeScenery();
    StartRoutine(DelayProcessPopup(kPostBattlePopupDelay), "DelayProcessPopup");
}

void InGameManager::SetMainMenu() {
    if (MainUIController* lobby = MainUIController::Instance) lobby->SetOnUI();
    if (onMainMenu) onMainMenu();
}

// Needs at least two looks and an anchor, otherwise the battlefield stays as it is. Changing only
// switches prepared objects on and off.
void InGameManager::ChangeScenery() {
    FxManager* fx = FxManager::Instance;
    if (!fx || fx->sceneryTemplates.size() < 2 || !bgAnchor) return;
    const int count = static_cast<int>(fx->sceneryTemplates.size());
    // One of the other looks, uniformly: a draw over count - 1 that skips the current one.
    int next = world().random().Range(0, count - 1);
    // With four looks and look 1 showing, the draw gives 0, 1 or 2, which becomes 0, 2 or 3. Each
    // other look is equally likely and the current one cannot come up.
    if (next >= fx->currentStageIndex) ++next;
    fx->currentStageIndex = next;
    PrepareSceneryLooks();
    if (bgObj) bgObj->SetActive(false);
    bgObj = sceneryLooks[static_cast<std::size_t>(next)];
    bgObj->SetActive(true);
    engine::LogInfo("scenery changed to look ", next, " at stage ", UserData::Instance().currentStage);
}

// Builds the looks once, hidden, so that a later change creates no objects. It returns early when
// they exist, so it may be called again.
void InGameManager::PrepareSceneryLooks() {
    FxManager* fx = FxManager::Instance;
    if (!fx || !bgAnchor || !sceneryLooks.empty()) return;
    const std::size_t count = fx->sceneryTemplates.size();
    if (count < 2) return;
    sceneryLooks.assign(count, nullptr);
    // Clamped so that a stored index outside the templates still names a slot. That slot takes the
    // object already in the scene instead of a second copy.
    const std::size_t current = static_cast<std::size_t>(std::clamp(fx->currentStageIndex, 0, static_cast<int>(count) - 1));
    for (std::size_t i = 0; i < count; ++i) {
        if (i == current && bgObj) {
            sceneryLooks[i] = bgObj;
            continue;
        }
        sceneryLooks[i] = world().Instantiate(*fx->sceneryTemplates[i], bgAnchor);
        sceneryLooks[i]->SetActive(false);
    }
}

// Opens at most one tank popup and one ability popup per call. Further marks stay set and wait for
// the next return to the lobby.
engine::Routine InGameManager::DelayProcessPopup(float delay) {
    co_await engine::WaitSeconds(delay);
    // Nothing after a loss, nor when a battle has started meanwhile.
    if (isGameOverPrevPlay || InBattle()) co_return;
    static constexpr std::array<UserConfig::TankType, 3> kStageTanks{
        UserConfig::TankType::DestroyerMk2, UserConfig::TankType::Mammoth, UserConfig::TankType::MammothMk2};
    for (std::size_t i = 0; i < IsTankStageUnlock.size(); ++i) {
        if (!IsTankStageUnlock[i]) continue;
        // Cleared before the popup opens, so the same unlock is not announced again.
        IsTankStageUnlock[i] = false;
        UserData::SaveData();
        if (TankUnlockUIController* unlock = TankUnlockUIController::Instance) unlock->SetOnUI(kStageTanks[i]);
        break;
    }
    for (std::size_t i = 0; i < IsAbilityUnlock.size(); ++i) {
        if (!IsAbilityUnlock[i]) continue;
        IsAbilityUnlock[i] = false;
        UserData::SaveData();
        if (AbilityUnlockUIController* unlock = AbilityUnlockUIController::Instance)
            unlock->SetOnUI(NConstants::abilityUnlockStage[i]);
        break;
    }
}

void InGameManager::OfferBonusAbility(int nextWave) {
    // After a lost battle: one of three abilities to start with, for a video. The choice follows
    // whether it is taken or declined, and at once when the tank has all three.
    SpecialAbilityUIController* offer = SpecialAbilityUIController::Instance;
    // SetOnUI returning false means there was nothing to offer, so the choice is opened here;
    // otherwise the callback opens it. Only one of the two paths runs.
    if (!offer || !offer->SetOnUI([this, nextWave] { OpenAbilityChoice(nextWave); })) OpenAbilityChoice(nextWave);
}

// Pools grow only when they run dry, so their sizes level off once the battles' busiest moments
// have been seen; a size that keeps rising over many battles is a leak of rented objects.
void InGameManager::LogPoolSizes() {
    EnemyManager* enemies = EnemyManager::Instance;
    ArmoryController* armory = ArmoryController::Instance;
    engine::LogInfo("battle end: pools cubes ", enemies ? enemies->cubesMade : 0, " (peak ",
                    enemies ? enemies->enemyPeak : 0, " enemies), bullets ", armory ? armory->bulletsMade : 0,
                    " (peak ", armory ? armory->bulletPeak : 0, " in flight), objects ", world().objectCount());
    // The peaks start over after each report, so the next line describes a single battle, while
    // the pool sizes keep their running totals.
    if (enemies) enemies->ResetPeaks();
    if (armory) armory->ResetPeaks();
}

}  // namespace qs
