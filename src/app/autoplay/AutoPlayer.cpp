#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/OfflineGoldPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <glm/geometric.hpp>

#include "battle/AbilityButtonUIController.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/AbilityUnlockUIController.h"
#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/GameOverUIController.h"
#include "battle/InGameGiftController.h"
#include "battle/InGameManager.h"
#include "battle/StageClearUIController.h"
#include "battle/bosses/AbsorbBossController.h"
#include "battle/bosses/AbsorbChildBossController.h"
#include "battle/bosses/BossEnemyController.h"
#include "battle/bosses/CubeShooterBossController.h"
#include "battle/bosses/DashBossController.h"
#include "battle/bosses/DropTheCubeBossController.h"
#include "battle/bosses/DroppedCubeBossController.h"
#include "battle/bosses/ExtraGoldMode.h"
#include "battle/bosses/LaserBossController.h"
#include "core/EnumNames.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "lobby/MainUIController.h"
#include "lobby/PauseUIController.h"
#include "lobby/SpecialModeResultUIController.h"
#include "lobby/SpecialModeUIController.h"
#include "shell/SettingUIController.h"
#include "shell/AdGiftUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "shell/GamesServiceUIController.h"
#include "shell/PopupUIController.h"
#include "shell/RewardedVideo.h"
#include "tank/GameHudController.h"
#include "tank/JoypadUIController.h"
#include "tank/TankController.h"

namespace qs::app {
namespace {

// Distance (world units) inside which a cube counts as a threat to move away from.
constexpr float kThreatRadius = 7.0f;
// With blades circling the tank (radius 3) a player lets cubes come up to the ring.
constexpr float kThreatRadiusWithCirclingBlades = 3.6f;
constexpr float kShotSpeed = 30.0f;    // units/s of a main-gun bullet, as the player judges it

// The boss fighting in this wave, once it has grown in (null if none).
const BossEnemyController* BossOnField() {
    const EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return nullptr;
    for (const EnemyController* e : enemies->EnemyList()) {
        if (!e || e->tier != NConstants::bossTier || !e->IsEnabled) continue;
        const auto* boss = dynamic_cast<const BossEnemyController*>(e);
        if (boss && !boss->IsGrowingIn()) return boss;
    }
    return nullptr;
}

// Whether the boss is showing the attack a player must read: the Dash boss's aiming line or its
// charge, the Laser boss's beams at full burn. Kinds without a telegraph count as showing.
bool TelegraphShowing(const BossEnemyController& boss) {
    if (const auto* dash = dynamic_cast<const DashBossController*>(&boss))
        return dash->dashDir != DashBossController::DashDirection::Direction;
    if (const auto* laser = dynamic_cast<const LaserBossController*>(&boss))
        return laser->laserTransform[0] && laser->laserTransform[0]->localScale().z > 0.05f;
    if (const auto* shooter = dynamic_cast<const CubeShooterBossController*>(&boss)) return shooter->windUp > 0.6f;
    if (const auto* absorb = dynamic_cast<const AbsorbBossController*>(&boss)) {
        for (const AbsorbChildBossController* child : absorb->children)
            if (child->IsEnabled) return true;
        return false;
    }
    if (const auto* drop = dynamic_cast<const DropTheCubeBossController*>(&boss)) {
        for (const DroppedCubeBossController* block : drop->childList)
            if (block->IsFalling()) return true;
        return false;
    }
    return true;
}

// World direction on the ground (x, z) to a window-pixel offset of a stick (y down).
glm::vec2 StickOffset(glm::vec2 groundDir, float pixels) {
    const float len = glm::length(groundDir);
    if (len < 1e-4f) return glm::vec2(0.0f);
    // Aimed at a step of the stick's direction grid, which the stick reads back whatever the
    // window's pixel scale: the same battle at every window size.
    const glm::vec2 d = JoypadUIController::StickDirection(groundDir);
    return {d.x * pixels, -d.y * pixels};
}

// A JSON string of a name made of letters and digits (the enumerations' names).
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The report's fields on what fought in the battle: "tank", "subTanks", "abilities", "boss",
// "mode" and "damage" (no leading or trailing comma). `wave` is the wave the battle ended in.
std::string BattleFacts(const InGameManager& game, const UserData& data, int wave, bool special) {
    std::string json = "\"tank\":";
    const std::string_view tank = TankTypeName(static_cast<UserConfig::TankType>(data.selectedTankIndex));
    json += tank.empty() ? std::string("null") : Quoted(tank);
    json += ",\"subTanks\":[";
    bool first = true;
    const std::pair<bool, int> slots[] = {{data.isFirstSlotUnlock, data.firstSubTankIndex},
                                          {data.isSecondSlotUnlock, data.secondSubTankIndex}};
    for (const auto& [open, index] : slots) {
        const std::string_view name = TankTypeName(static_cast<UserConfig::TankType>(index));
        if (!open || index < 0 || name.empty()) continue;
        if (!first) json += ',';
        first = false;
        json += Quoted(name);
    }
    json += "],\"abilities\":[";
    first = true;
    for (const UserConfig::AbilityType picked : game.pickedAbilities) {
        if (!first) json += ',';
        first = false;
        json += Quoted(AbilityTypeName(picked));
    }
    json += "],\"boss\":";
    const EnemyManager* enemies = EnemyManager::Instance;
    const std::string_view boss = enemies && wave >= InGameManager::kBossWave
                                      ? EnemyManager::BossTypeName(enemies->battleBoss)
                                      : std::string_view{};
    json += boss.empty() ? std::string("null") : Quoted(boss);
    // The extra gold wave follows the boss wave in the same battle, so the battle still runs it
    // when its result screen shows.
    const char* mode = special                                    ? "special"
                       : game.WaveIndex > InGameManager::kBossWave ? "extraGold"
                                                                   : "normal";
    json += ",\"mode\":\"";
    json += mode;
    if (special) {
        json += "\",\"level\":\"";
        json += SpecialModeRules::LevelName(game.SpecialModeLevel);
    }
    json += "\",\"damage\":";
    json += game.damageLedger.ToJson();
    return json;
}

}  // namespace

void AutoPlayer::Tap(glm::vec2 screen) {
    engine::Input::PushPointerDown(engine::Input::kMouseId, screen);
    engine::Input::PushPointerUp(engine::Input::kMouseId, screen);
    pressCooldown = kPressInterval;
}

void AutoPlayer::TapButton(const engine::Button* button) {
    const engine::UiSystem* ui = engine::UiSystem::Current();
    if (!button || !ui) return;
    const auto* rt = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    const glm::vec4 b = rt->CanvasBounds();
    const glm::vec2 canvas{b.x + b.z * 0.5f, b.y + b.w * 0.5f};
    const float scale = ui->canvasScale();
    Tap({canvas.x * scale, static_cast<float>(ui->screenSize().y) - canvas.y * scale});
}

void AutoPlayer::PressLobby(const MainUIController& lobby) {
    const auto tap = [this](glm::vec2 at) { Tap(at); };
    if (cloud.PressLobby(lobby, tap)) return;
    if (cloud.action != CloudPolicy::Action::None && cloud.done && stagesPlayed >= stages) {
        Finish();
        return;
    }
    settings.tour = toursSettings;
    if (settings.PressLobby(lobby, [this](const engine::Button* b) { TapButton(b); })) return;
    if (rewardTracks.PressLobby(lobby, tap)) return;
    if (gamesService.PressLobby(lobby, tap)) return;
    // A free upgrade first, then the cheapest upgrade the gold pays for, one press each, so the
    // three stats rise together; play once nothing more can be bought.
    for (int i = 0; i < MainUIController::kUpgradeCount; ++i) {
        const glm::vec2 at = lobby.FreeUpgradeButtonScreenPosition(i);
        // Its video is asked for once per lobby visit: one that failed is not asked for again.
        if (at.x >= 0.0f && !triedFreeUpgrade) {
            triedFreeUpgrade = true;
            Tap(at);
            return;
        }
    }
    // The boost's and the shop's free videos, each once per lobby stay.
    for (const engine::Button* offer : {goldBonus.NextInLobby(lobby), goldShop.NextInLobby()}) {
        if (offer) {
            TapButton(offer);
            return;
        }
    }
    const UserConfig* config = UserConfig::Instance();
    const UserData& data = UserData::Instance();
    int best = -1;
    UnlimitInt bestCost;
    for (int i = 0; config && i < MainUIController::kUpgradeCount; ++i) {
        const UnlimitInt cost = MainUIController::UpgradeCost(*config, data, static_cast<UserConfig::UpgradeType>(i));
        if (data.unlimitGold < cost) continue;
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    if (best >= 0) {
        const glm::vec2 at = lobby.UpgradeButtonScreenPosition(best);
        if (at.x >= 0.0f) {
            Tap(at);
            pressCooldown = kBuyInterval;
            return;
        }
    }
    // The day's challenge levels before the next stage, once nothing more can be bought.
    if (specialMode.PressLobby(lobby, tap)) return;
    Tap(lobby.PlayButtonScreenPosition());
    tankScreens.OnBattleStarted();
}

void AutoPlayer::InjectInput() {
    if (finished) return;
    InGameManager* game = InGameManager::Instance;
    if (!game) return;
    if (pressCooldown > 0.0f) pressCooldown -= world().time().unscaledDeltaTime;

    AbilitySelectUIController* choice = AbilitySelectUIController::Instance;
    if (choice && choice->AcceptsInput() && choice->cardCount > 0) {
        ReleaseSticks();
        waveSeconds = 0.0f;
        if (pressCooldown <= 0.0f) {
            if (!shotChoice && screenshot) {
                // The picture is taken when this frame is drawn: press on a later one.
                shotChoice = true;
                screenshot("choice");
                pressCooldown = kPressInterval;
                return;
            }
            // The policy's card, then the select button on a later press.
            AbilitySituation now;
            if (const TankController* tank = TankController::Instance) {
                now.hpFraction = tank->MaxHp > 0.0f ? tank->CurrentHp / tank->MaxHp : 1.0f;
                std::copy(tank->isAbilitySelect.begin(), tank->isAbilitySelect.end(), now.picked.begin());
            }
            now.wave = game->WaveIndex + 1;
            const int card = abilityPolicy.Choose(
                std::span(choice->abilities.data(), static_cast<std::size_t>(choice->cardCount)), UserConfig::Instance(), now);
            if (choice->selectedIndex != card)
                TapButton(choice->abilityButton[static_cast<std::size_t>(card)]->button);
            else
                TapButton(choice->selectButton);
        }
        return;
    }
    for (ResultPanelController* result : {static_cast<ResultPanelController*>(StageClearUIController::Instance),
                                          static_cast<ResultPanelController*>(GameOverUIController::Instance)}) {
        if (!result || !result->IsOfferShown()) continue;
        ReleaseSticks();
        if (pressCooldown > 0.0f) return;
        if (!shotResult && screenshot) {
            // The picture is taken when this frame is drawn: act on the next press.
            shotResult = true;
            screenshot("result");
            pressCooldown = kPressInterval;
            return;
        }
        // The video bonus first (once), so the battle's line holds what it paid.
        if (VideoOnItsWay()) return;
        if (!triedResultBonus && !result->isAdView && result->goldBonusX5_Button &&
            result->goldBonusX5_Button->gameObject().activeInHierarchy()) {
            triedResultBonus = true;
            TapButton(result->goldBonusX5_Button);
            return;
        }
        if (!battleReported) ReportBattle(EndedBattle(*game));
        if (stagesPlayed >= stages) {
            Finish();
            return;
        }
        const bool taken = result->getRewardButton && result->getRewardButton->gameObject().activeInHierarchy();
        TapButton(taken ? result->getRewardButton : result->closeButton);
        return;
    }
    if (SpecialModeResultUIController* result = SpecialModeResultUIController::Instance;
        result && result->IsOpen() && result->AcceptsInput()) {
        ReleaseSticks();
        if (!battleReported) ReportBattle(EndedBattle(*game));
        if (pressCooldown > 0.0f) return;
        if (stagesPlayed >= stages) {
            Finish();
            return;
        }
        specialMode.PressResult(*result, [this](const engine::Button* b) { TapButton(b); });
        return;
    }
    if (PopupUIController* popup = PopupUIController::Instance(); popup && popup->AcceptsInput()) {
        ReleaseSticks();
        if (pressCooldown <= 0.0f) TapButton(popup->okButton);
        return;
    }
    if (const engine::Button* press = pauseMenu.Next()) {
        ReleaseSticks();
        if (pressCooldown <= 0.0f) TapButton(press);
        return;
    }
    // A cloud save or load under way owns the settings until it ends; the settings policy closes them after.
    if (SettingUIController* panel = SettingUIController::Instance;
        cloud.Pending() && panel && panel->IsVisible() && panel->AcceptsInput()) {
        ReleaseSticks();
        if (pressCooldown > 0.0f) return;
        const engine::Button* press = cloud.Next(*panel, world().time().unscaledDeltaTime);
        if (cloud.done) ReportCloud();
        if (press) TapButton(press);
        return;
    }
    bool settingsWaiting = false;
    if (const engine::Button* press = settings.Next(out, settingsWaiting, pressCooldown <= 0.0f); press || settingsWaiting) {
        ReleaseSticks();
        if (press) TapButton(press);
        return;
    }
    // The unlock notices after a battle: OK through each once it shows.
    if (AbilityUnlockUIController* unlock = AbilityUnlockUIController::Instance; unlock && unlock->AcceptsInput()) {
        ReleaseSticks();
        if (pressCooldown <= 0.0f && unlock->okButton && unlock->okButton->gameObject().activeInHierarchy())
            TapButton(unlock->okButton);
        return;
    }
    if (TankUnlockUIController* unlock = TankUnlockUIController::Instance; unlock && unlock->AcceptsInput()) {
        ReleaseSticks();
        if (pressCooldown <= 0.0f && unlock->okButton && unlock->okButton->gameObject().activeInHierarchy())
            TapButton(unlock->okButton);
        return;
    }
    // The gold shop first: it opens over other panels (the repair offer, the boost's gem offer).
    bool waiting = false;
    if (const engine::Button* shop = goldShop.Next(waiting); shop || waiting) {
        ReleaseSticks();
        if (shop && pressCooldown <= 0.0f) TapButton(shop);
        return;
    }
    bool repairWaiting = false;
    if (const engine::Button* repair = emergencyRepair.Next(repairWaiting, world().time().unscaledDeltaTime, pressCooldown <= 0.0f); repair || repairWaiting) {
        ReleaseSticks();
        if (repair) TapButton(repair);
        return;
    }
    if (const engine::Button* gift = giftRoulette.Next(waiting); gift || waiting) {
        ReleaseSticks();
        if (gift && pressCooldown <= 0.0f) TapButton(gift);
        return;
    }
    if (const engine::Button* offline = offlineGold.Next(out, waiting); offline || waiting) {
        ReleaseSticks();
        if (offline && pressCooldown <= 0.0f) TapButton(offline);
        return;
    }
    if (const engine::Button* bonus = bonusAbility.Next(waiting); bonus || waiting) {
        ReleaseSticks();
        if (bonus && pressCooldown <= 0.0f) TapButton(bonus);
        return;
    }
    if (const engine::Button* boost = goldBonus.Next(waiting); boost || waiting) {
        ReleaseSticks();
        if (boost && pressCooldown <= 0.0f) TapButton(boost);
        return;
    }
    if (SpecialModeUIController* panel = SpecialModeUIController::Instance; panel && panel->IsOpen() && panel->AcceptsInput()) {
        if (pressCooldown <= 0.0f) specialMode.PressPanel(*panel, [this](const engine::Button* b) { TapButton(b); });
        return;
    }
    if (AdGiftUIController* panel = AdGiftUIController::Instance; panel && panel->IsOpen() && panel->AcceptsInput()) {
        if (pressCooldown <= 0.0f) rewardTracks.PressPanel(*panel, [this](const engine::Button* b) { TapButton(b); });
        return;
    }
    if (GamesServiceUIController* panel = GamesServiceUIController::Instance; panel && panel->IsVisible() && panel->AcceptsInput()) {
        const engine::Button* close = gamesService.Next(*panel, world().time().unscaledDeltaTime);
        if (close && pressCooldown <= 0.0f) TapButton(close);
        return;
    }
    if (!game->InBattle() && lobbyHeld && lobbyHeld()) {
        ReleaseSticks();
        return;
    }
    if (!game->InBattle()) {
        tankScreens.choosesTanks = choosesTanks;
        if (const engine::Button* press = tankScreens.NextPress()) {
            ReleaseSticks();
            if (pressCooldown <= 0.0f) {
                TapButton(press);
                tankScreens.Pressed();
            }
            return;
        }
        bool drawing = false;
        if (const engine::Button* press = research.Next(drawing); press || drawing) {
            ReleaseSticks();
            if (press && pressCooldown <= 0.0f) TapButton(press);
            return;
        }
    }
    if (MainUIController* lobby = MainUIController::Instance; lobby && lobby->AcceptsInput() && !game->InBattle()) {
        ReleaseSticks();
        // A battle left through the pause menu has no result screen: its line is written here.
        if (leftBattle) {
            const BattleOutcome left = *leftBattle;
            ReportBattle(left);
            if (stagesPlayed >= stages) {
                Finish();
                return;
            }
        }
        if (pressCooldown <= 0.0f && !VideoOnItsWay()) PressLobby(*lobby);
        return;
    }
    if (game->lastBattleEnd == InGameManager::BattleEnd::None) {
        battleReported = false;
        triedResultBonus = false;
        triedFreeUpgrade = false;
        goldShop.NewLobbyStay();
        goldBonus.NewLobbyStay();
    }
    pressCooldown = std::max(pressCooldown, kReactionSeconds);
    JoypadUIController* joypad = JoypadUIController::Instance;
    if (joypad && joypad->isJoypadShown && game->InBattle()) {
        DriveSticks();
        waveSeconds += world().time().deltaTime;
        if (game->WaveIndex < InGameManager::kBossWave) bossWaveSeconds = 0.0f;
        if (const TankController* tank = TankController::Instance; tank && tank->MaxHp > 0.0f)
            lowestHp = std::min(lowestHp, std::max(0.0f, tank->CurrentHp / tank->MaxHp));
        if (game->WaveIndex == InGameManager::kBossWave) bossWaveSeconds += world().time().deltaTime;
        if (pauseMenu.ShouldGiveUp(game->WaveIndex, bossWaveSeconds)) GiveUpBattle(*game);
        // The pause control pressed but the menu not open (a banner locked it): press again.
        if (const engine::Button* pause = pauseMenu.PressAgain(world().time().unscaledDeltaTime)) {
            ReleaseSticks();
            TapButton(pause);
            return;
        }
        if (!shotWave && screenshot && game->WaveIndex >= 2 && waveSeconds > 6.0f) {
            shotWave = true;
            screenshot("wave");
        }
        WatchForBossShots();
    } else {
        ReleaseSticks();
    }
}

void AutoPlayer::DriveSticks() {
    JoypadUIController* joypad = JoypadUIController::Instance;
    TankController* tank = TankController::Instance;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!joypad || !tank || tank->IsDie) {
        ReleaseSticks();
        return;
    }
    const glm::vec2 me{tank->CurrentPosition.x, tank->CurrentPosition.z};
    glm::vec2 away(0.0f);
    glm::vec2 nearest(0.0f);
    float nearestDist = std::numeric_limits<float>::max();
    const float threatRadius = tank->IsAbilitySelected(UserConfig::AbilityType::RevolveShuriken)
                                   ? kThreatRadiusWithCirclingBlades
                                   : kThreatRadius;
    if (enemies) {
        for (const EnemyController* e : enemies->EnemyList()) {
            if (!e || !e->IsEnabled) continue;
            const glm::vec2 p{e->CurrentPosition().x, e->CurrentPosition().z};
            const glm::vec2 d = p - me;
            const float dist = glm::length(d);
            // A child crawling to the Absorb boss heals it on arrival: a player shoots it first.
            const bool child = e->tier == NConstants::bossTier && dynamic_cast<const AbsorbChildBossController*>(e);
            const float rank = child ? dist * 0.25f : dist;
            if (rank < nearestDist) {
                nearestDist = rank;
                // Lead the target as a player does: aim where it will be when the shot arrives,
                // or a small cube crossing the line of fire is missed for ever.
                const glm::vec2 velocity = glm::vec2(e->direction.x, e->direction.z) * e->currentMoveSpeed;
                nearest = d + velocity * (dist / kShotSpeed);
            }
            if (dist < threatRadius && dist > 1e-3f) away -= d / (dist * dist);
        }
    }
    glm::vec2 move = away * 6.0f;
    if (InGameGiftController* gift = InGameGiftController::Instance; gift && gift->GetIsActive()) {
        const glm::vec3 g = gift->transform().position();
        move += glm::normalize(glm::vec2(g.x, g.z) - me + glm::vec2(1e-4f));
    }
    // Keep off the walls: a pull toward the middle that grows near the edges.
    const InGameManager* game = InGameManager::Instance;
    const glm::vec2 half{game->MapWidth, game->MapHeight};
    move += -me / half * 0.8f;

    const float pixels = JoypadUIController::kStickRadius / joypad->UnitsPerPixel();
    const glm::vec2 moveBase = joypad->MoveStickScreenPos();
    const glm::vec2 aimBase = joypad->AimStickScreenPos();
    if (!moveHeld) {
        engine::Input::PushPointerDown(kMovePointer, moveBase);
        moveHeld = true;
    }
    engine::Input::PushPointerMove(kMovePointer, moveBase + StickOffset(move, pixels));
    if (nearestDist < std::numeric_limits<float>::max()) {
        if (!aimHeld) {
            engine::Input::PushPointerDown(kAimPointer, aimBase);
            aimHeld = true;
        }
        engine::Input::PushPointerMove(kAimPointer, aimBase + StickOffset(nearest, pixels));
    } else if (aimHeld) {
        engine::Input::PushPointerUp(kAimPointer, aimBase);
        aimHeld = false;
    }
}

void AutoPlayer::WatchForBossShots() {
    const InGameManager* game = InGameManager::Instance;
    if (!screenshot || !game) return;
    // Not under a banner: the pictures are of the field.
    if (GameHudController::Instance && GameHudController::Instance->IsBannerShown()) return;
    const float dt = world().time().deltaTime;
    if (!shotBoss && game->WaveIndex == InGameManager::kBossWave) {
        const BossEnemyController* boss = BossOnField();
        if (!boss) return;
        bossSeconds += dt;
        telegraphSeconds = TelegraphShowing(*boss) ? telegraphSeconds + dt : 0.0f;
        // Half a second into the telegraph the warning reads clearly; a boss that shows none
        // in 15 s is taken as it is.
        if (telegraphSeconds > 0.5f || bossSeconds > 15.0f) {
            shotBoss = true;
            screenshot("boss");
        }
        return;
    }
    // Some seconds into the extra gold wave: the clock has run down a little and coins lie about.
    if (!shotExtraGold && game->IsExtraGoldWave && BossOnField() &&
        game->ExtraGoldWaveTime < ExtraGoldMode::kWaveTime - 8.0f) {
        shotExtraGold = true;
        screenshot("extragold");
    }
}

void AutoPlayer::ReleaseSticks() {
    JoypadUIController* joypad = JoypadUIController::Instance;
    if (moveHeld) engine::Input::PushPointerUp(kMovePointer, joypad ? joypad->MoveStickScreenPos() : glm::vec2(0.0f));
    if (aimHeld) engine::Input::PushPointerUp(kAimPointer, joypad ? joypad->AimStickScreenPos() : glm::vec2(0.0f));
    moveHeld = aimHeld = false;
}

void AutoPlayer::Update() { ++frames; }

namespace {
// The twelve talent levels as a JSON array.
std::string TalentLevels(const UserData& data) {
    std::string text = "[";
    for (int t = 0; t < static_cast<int>(UserConfig::TalentType::Count); ++t)
        text += (t ? "," : "") + std::to_string(data.GetTalentLevel(static_cast<UserConfig::TalentType>(t)));
    return text + "]";
}

// The names of the unlocked tank types as a JSON array.
std::string UnlockedTanks(const UserData& data) {
    std::string text = "[";
    for (std::size_t t = 0; t < data.isTankUnlocked.size(); ++t) {
        const std::string_view name = TankTypeName(static_cast<UserConfig::TankType>(t));
        if (!data.isTankUnlocked[t] || name.empty()) continue;
        text += (text.size() > 1 ? ",\"" : "\"") + std::string(name) + "\"";
    }
    return text + "]";
}
}  // namespace

AutoPlayer::BattleOutcome AutoPlayer::EndedBattle(const InGameManager& game) {
    BattleOutcome outcome;
    outcome.result = game.lastBattleEnd == InGameManager::BattleEnd::StageClear ? "clear" : "gameover";
    outcome.stage = game.lastBattleStage;
    outcome.wave = game.lastBattleWave;
    outcome.eliminated = game.EliminateCount;
    outcome.earnedGold = game.EarnedGold;
    outcome.paidGold = game.paidGoldThisBattle;
    // A special run has ended by the time its result screen shows; the flow keeps that it was one.
    outcome.special = game.IsSpecialMode || game.lastBattleSpecial;
    return outcome;
}

void AutoPlayer::GiveUpBattle(const InGameManager& game) {
    const engine::Button* pause = PauseMenuPolicy::PauseControl();
    if (!pause) return;
    BattleOutcome outcome;
    outcome.result = "quit";
    outcome.stage = game.StageIndex;
    outcome.wave = game.WaveIndex;
    outcome.eliminated = game.EliminateCount;
    outcome.earnedGold = game.EarnedGold;
    // Leaving pays nothing; only a game over before a repair has paid already.
    outcome.paidGold = game.paidGoldThisBattle;
    outcome.special = game.IsSpecialMode;
    leftBattle = outcome;
    pauseMenu.givingUp = true;
    pauseMenu.sincePress = 0.0f;
    const EnemyManager* enemies = EnemyManager::Instance;
    engine::LogInfo("autoplay: leaving the battle at stage ", game.StageIndex, ": the ",
                    enemies ? EnemyManager::BossTypeName(enemies->battleBoss) : std::string_view("?"),
                    " boss wave has run ", bossWaveSeconds, " game s (limit ", pauseMenu.bossWaveLimit, ")");
    ReleaseSticks();
    TapButton(pause);
}

void AutoPlayer::ReportBattle(const BattleOutcome& outcome) {
    battleReported = true;
    // A battle that ended on its own while the pause menu was being reached is not left again.
    leftBattle.reset();
    pauseMenu.givingUp = false;
    const InGameManager* game = InGameManager::Instance;
    const std::string_view result = outcome.result;
    const bool cleared = result == "clear";
    ++stagesPlayed;
    if (outcome.special) {
        // A challenge run never moves the stage: counted apart from the stage clears.
        ++specialPlayed;
        if (cleared) ++specialCleared;
    } else if (cleared) {
        ++stagesCleared;
    } else if (result == "quit") {
        ++quits;
    } else {
        ++gameOvers;
    }
    // Saves since the last report (the first: since start-up): the lobby before the battle and
    // the battle itself.
    const std::int64_t saves = UserData::SaveCount() - savesAtLastReport;
    savesAtLastReport = UserData::SaveCount();
    // Completed videos likewise: the lobby's and the battle's.
    const int videos = RewardedVideo::CompletedCount() - videosAtLastReport;
    videosAtLastReport = RewardedVideo::CompletedCount();
    const float lowest = lowestHp;
    lowestHp = 1.0f;
    const float bossWave = bossWaveSeconds;
    // A battle started at the boss wave never passes an ordinary wave that would reset it.
    bossWaveSeconds = 0.0f;
    if (!out) return;
    const UserData& data = UserData::Instance();
    char line[1280];
    std::snprintf(line, sizeof line,
                  "{\"battle\":%d,\"stage\":%d,\"result\":\"%s\",\"wave\":%d,\"eliminated\":%d,\"earnedGold\":\"%s\","
                  "\"paidGold\":\"%s\",\"gold\":\"%s\",\"gear\":%d,\"gem\":%d,\"upgrades\":[%d,%d,%d],\"talents\":%s,"
                  "\"tanksUnlocked\":%s,\"saves\":%lld,\"videos\":%d,\"bossSeconds\":%.3f,\"lowestHp\":%.3f,\"gameSeconds\":%.3f,",
                  stagesPlayed, outcome.stage, outcome.result, outcome.wave, outcome.eliminated,
                  outcome.earnedGold.StrValue().c_str(), outcome.paidGold.StrValue().c_str(),
                  data.unlimitGold.StrValue().c_str(), data.gear, data.gem, data.GetUpgradeLevel(UserConfig::UpgradeType::Hp),
                  data.GetUpgradeLevel(UserConfig::UpgradeType::Attack), data.GetUpgradeLevel(UserConfig::UpgradeType::Gold),
                  TalentLevels(data).c_str(),
                  UnlockedTanks(data).c_str(),
                  static_cast<long long>(saves), videos, bossWave, lowest, world().time().time);
    *out << line << BattleFacts(*game, data, outcome.wave, outcome.special) << "}\n" << std::flush;
}

void AutoPlayer::ReportCloud() {
    if (!out) return;
    *out << "{\"cloud\":\"" << (cloud.action == CloudPolicy::Action::Save ? "save" : "load") << "\",\"notice\":\""
         << cloud.result << "\",\"stage\":" << UserData::Instance().currentStage << ",\"gem\":" << UserData::Instance().gem
         << "}\n" << std::flush;
}

void AutoPlayer::Finish() {
    finished = true;
    if (out) {
        const UserData& data = UserData::Instance();
        char line[512];
        std::snprintf(line, sizeof line,
                      "{\"summary\":true,\"stagesPlayed\":%d,\"stagesCleared\":%d,\"gameOvers\":%d,\"quits\":%d,\"specialPlayed\":%d,"
                      "\"specialCleared\":%d,\"finalStage\":%d,"
                      "\"gold\":\"%s\",\"saves\":%lld,\"gameSeconds\":%.3f,\"wallSeconds\":%.3f,\"cpuSeconds\":%.3f,"
                      "\"frames\":%lld}\n",
                      stagesPlayed, stagesCleared, gameOvers, quits, specialPlayed, specialCleared, data.currentStage, data.unlimitGold.StrValue().c_str(),
                      static_cast<long long>(UserData::SaveCount()), world().time().time,
                      wallSeconds ? wallSeconds() : 0.0, cpuSeconds ? cpuSeconds() : 0.0, static_cast<long long>(frames));
        *out << line << std::flush;
    }
    world().Quit();
}

}  // namespace qs::app
