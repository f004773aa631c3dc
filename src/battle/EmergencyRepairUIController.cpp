/*
 * Offers a destroyed tank's player a way back into the battle: a rewarded video, a payment in
 * gems, or a refusal. SetOnUI opens an offer with the continuation to run if it is refused. Both
 * ways of repairing meet in Repair, which drops that continuation before closing, while the exit
 * and back buttons go straight to CloseUI and keep it. offerOpen and videoCall are shared by these
 * paths, so that a video's late answer cannot repair after the offer has ended.
 */
#include "battle/EmergencyRepairUIController.h"

#include <string>

#include "battle/BattlePanelLayout.h"
#include "battle/FxManager.h"
#include "battle/InGameManager.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "platform/Analytics.h"
#include "shell/AudioManager.h"
#include "shell/GoldShopUIController.h"
#include "shell/UiTheme.h"
#include "tank/TankController.h"

namespace qs {

EmergencyRepairUIController* EmergencyRepairUIController::Instance = nullptr;

EmergencyRepairUIController* EmergencyRepairUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "EmergencyRepairUI", {1000.0f, 640.0f}, "Repair_title");
    auto* panel = layout.root->AddComponent<EmergencyRepairUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    UiTheme::Label(world, layout.body, "RepairText", "Repair_text", {0.0f, 90.0f}, {860.0f, 170.0f},
                   UiTheme::kBodyFontSize, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    using Kind = UiTheme::ButtonKind;
    auto video = UiTheme::Button(world, layout.body, "RepairButton", Kind::Video, "Repair_video", {-230.0f, -90.0f});
    auto gem = UiTheme::Button(world, layout.body, "GemRepairButton", Kind::Gem, "", {230.0f, -90.0f});
    if (gem.label) gem.label->SetText(std::to_string(NConstants::gemRepairCost));
    auto exit = UiTheme::Button(world, layout.body, "ExitButton", Kind::Secondary, "Button_No", {0.0f, -230.0f});
    panel->repairButton = video.button;
    panel->gemRepairButton = gem.button;
    panel->exitButton = exit.button;
    // Wraps each button's action in one check, so presses are ignored while the panel takes no
    // input.
    auto pressed = [panel](auto action) {
        return [panel, action] {
            if (!panel->AcceptsInput()) return;
            action();
        };
    };
    panel->repairButton->onClick.AddListener(pressed([panel] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
        panel->WatchRepairVideo();
    }));
    // The gem button sounds only when it pays (the shortage popup plays its own).
    panel->gemRepairButton->onClick.AddListener(pressed([panel] { panel->RepairWithGems(); }));
    panel->exitButton->onClick.AddListener(pressed([panel] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
        panel->CloseUI(RepairType::NoRepair);
    }));
    // Activated last, when the popup anchor, buttons and listeners are in place.
    layout.root->SetActive(true);
    return panel;
}

void EmergencyRepairUIController::Awake() {
    PanelController::Awake();
    Instance = this;
    // A panel that has already been opened stays open; otherwise it starts out closed.
    if (!openedOnce) ClosePanelImmediate();
}

void EmergencyRepairUIController::OnDestroy() {
    // Clears the pointer only if it is still this panel's, so a newer panel stays published.
    if (Instance == this) Instance = nullptr;
}

void EmergencyRepairUIController::SetOnUI(std::function<void()> onClose) {
    ++offerCount;
    offerOpen = true;
    lastRepairType = RepairType::None;
    // A video call left from an earlier offer is dropped first, so its reward cannot count for
    // this one.
    videoCall.Cancel();
    SetOnCloseCallback(std::move(onClose));
    SetOnPanel();
    BindBackButton();
}

void EmergencyRepairUIController::BackButtonEvent() { CloseUI(RepairType::NoRepair); }

// Common end of an offer, taken or refused. It leaves OnClose alone, so a caller that doesn't want
// the continuation must clear it beforehand, as Repair does.
void EmergencyRepairUIController::CloseUI(RepairType repairType) {
    lastRepairType = repairType;
    // Cleared before the panel closes, so from here on a reward callback finds no open offer.
    offerOpen = false;
    videoCall.Cancel();
    // The event's words differ from the enum's: Repair is logged as "gem", AdView as "adview" and
    // anything else as "none".
    const char* kind = repairType == RepairType::Repair ? "gem" : repairType == RepairType::AdView ? "adview" : "none";
    platform::Analytics::LogEvent("emergency_repair", "repair_type", std::string(kind));
    ReleaseBackButton();
    ClosePanel();
}

// Withdraws the offer without an answer: no continuation runs, no event is logged and
// lastRepairType keeps its value. With no offer open, it only drops the pending video and the
// continuation.
void EmergencyRepairUIController::CancelOffer() {
    videoCall.Cancel();
    OnClose = nullptr;
    if (offerOpen) {
        offerOpen = false;
        ReleaseBackButton();
        ClosePanelImmediate();
    }
}

void EmergencyRepairUIController::Repair(RepairType type) {
    // The battle goes on: the game-over continuation is dropped.
    OnClose = nullptr;
    if (TankController* tank = TankController::Instance) tank->ProcessEmergencyRepair();
    if (FxManager::Instance) FxManager::Instance->PlayTankRepairSfx();
    CloseUI(type);
    // The HUD comes back only after the panel has closed and released the back button.
    if (InGameManager* game = InGameManager::Instance) game->OpenHud();
}

void EmergencyRepairUIController::WatchRepairVideo() {
    // A second press while a video is pending is ignored, so one offer doesn't start two videos.
    if (videoCall.Pending()) return;
    RewardedVideo::Offer offer;
    offer.name = "emergency repair";
    offer.reward = [] {};  // the view itself is what the protocol counts and saves
    offer.showReward = [this] {
        // The video runs on while the panel may be closed, so the repair is given only if the
        // offer still stands.
        if (offerOpen) Repair(RepairType::AdView);
    };
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

void EmergencyRepairUIController::RepairWithGems() {
    UserData& data = UserData::Instance();
    const int cost = NConstants::gemRepairCost;
    // A balance equal to the cost is enough. On a shortage, nothing is deducted and the offer's
    // state is left untouched.
    if (data.gem < cost) {
        // The offer stays open beneath the shop, so the player comes back to it with the gems.
        GoldShopUIController::ShowNoGemsPopup([] {
            // Looked up when the popup's callback runs, not when it is set, and raised over this
            // panel's sorting order so the shop isn't hidden behind it.
            if (GoldShopUIController* shop = GoldShopUIController::Instance)
                shop->DrawAbove(BattlePanelLayout::kSortingOrder);
        });
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
    // Kept for the gem bar, which is given both the old and the new balance: with 30 gems and a
    // cost of 10, it gets 30 and 20.
    const int before = data.gem;
    data.gem -= cost;
    // Saved before the repair starts, so the payment is on record by the time the tank is back in
    // battle.
    UserData::SaveData();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->PlayGemAction(before, data.gem);
    Repair(RepairType::Repair);
}

}  // namespace qs
