/*
 * Builds the two-slot sub-tank panel and keeps it in step with the player's record. Build makes
 * the widgets, Start connects the controls, and SetOnUI opens the panel and hands over to
 * SetSlotUI, which redraws the chosen slot from UserData. Tab presses and a completed purchase
 * come back to SetSlotUI, while OpenShop and CloseUI are the ways out. selectedIndex carries the
 * slot on show between these steps, so OpenShop acts on what the player sees. The scene's
 * selectTank and placeSubTanks callbacks change the view behind the panel and are skipped when
 * unset.
 */
#include "lobby/SubTankUIController.h"

#include <string>

#include "battle/InGameCameraController.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/AbilityBadge.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/ShopUIController.h"
#include "shell/AudioManager.h"
#include "shell/GoldShopUIController.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"

namespace qs {

// Null until Awake has run and again once the panel is destroyed, so users test it first.
SubTankUIController* SubTankUIController::Instance = nullptr;

namespace {

using Tank = UserConfig::TankType;

constexpr int kSortingOrder = 20;
// Centred on kBodyX, the 720 wide frame runs from x = 60 to x = 780.
constexpr glm::vec2 kBodySize{720.0f, 860.0f};
constexpr float kBodyX = 420.0f;  // centre from the left edge: the tank stays in view beside it
// With centres at -160 and 160, the tabs cover -310 to -10 and 10 to 310, which leaves a gap of 20
// inside the 720 wide body.
constexpr glm::vec2 kTabSize{300.0f, 104.0f};
constexpr glm::vec4 kTabOn{0.94f, 0.66f, 0.2f, 1.0f};
constexpr glm::vec4 kTabOff{0.25f, 0.31f, 0.42f, 1.0f};
constexpr glm::vec4 kLockedTab{0.18f, 0.2f, 0.26f, 1.0f};
constexpr glm::vec4 kInfoColor{0.8f, 0.86f, 0.95f, 1.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// Gives null for a null label. Build uses the settings of the locked tab and the info text
// straight away, so those two labels must carry the component.
LocalizationTextSetting* SettingOf(engine::Text* text) {
    return text ? text->gameObject().GetComponent<LocalizationTextSetting>() : nullptr;
}

// Returns the button and hands the label's setting back through `text`, which must not be null.
// The label is 20 smaller than the tab both ways, so 280 by 84.
engine::Button* Tab(engine::World& world, engine::GameObject* body, const char* name, float x, glm::vec4 color,
                    LocalizationTextSetting** text) {
    engine::GameObject* o = UiTheme::Node(world, body, name, {x, -80.0f}, kTabSize, {0.5f, 1.0f});
    UiTheme::SlicedImage(o, "rounded_panel", 22.0f, color)->color = color;
    *text = SettingOf(UiTheme::Label(world, o, "Text", "subtank_tab", {0, 0}, kTabSize - glm::vec2(20.0f), 42.0f,
                                     engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true));
    auto* button = o->AddComponent<engine::Button>();
    // The tab on show is not pressable but keeps its full colour: it is the selected one.
    button->disabledTint = glm::vec4(1.0f);
    return button;
}

}  // namespace

// Each slot has its own unlock flag; an index other than 0 or 1 counts as closed.
bool SubTankUIController::IsSlotOpen(const UserData& data, int slot) {
    return slot == 0 ? data.isFirstSlotUnlock : (slot == 1 && data.isSecondSlotUnlock);
}

int SubTankUIController::SlotTank(const UserData& data, int slot) {
    if (slot == 0) return data.firstSubTankIndex;
    if (slot == 1) return data.secondSubTankIndex;
    return -1;
}

// Both checks come before the first write, so a refusal leaves the record untouched. Gems equal to
// the price are enough and leave 0. SaveData takes no record, so callers pass the shared one, as
// PressLockedTab does.
bool SubTankUIController::BuySecondSlot(UserData& data) {
    if (data.isSecondSlotUnlock || data.gem < NConstants::secondSubTankSlotCost) return false;
    data.gem -= NConstants::secondSubTankSlotCost;
    data.isSecondSlotUnlock = true;
    UserData::SaveData();
    engine::LogInfo("second sub-tank slot bought for ", NConstants::secondSubTankSlotCost, " gems");
    return true;
}

SubTankUIController* SubTankUIController::Build(engine::World& world) {
    engine::GameObject* root = UiTheme::PanelRoot(world, "SubTankUI", kSortingOrder);
    engine::GameObject* anchor = UiTheme::Node(world, root, "SubTankAnchor", {kBodyX, 0.0f}, kBodySize, {0.0f, 0.5f});
    engine::GameObject* body = UiTheme::PanelFrame(world, anchor, "Body", {0, 0}, kBodySize);
    auto* panel = root->AddComponent<SubTankUIController>();
    panel->popupAnchor = &anchor->transform();

    panel->tabs[0] = Tab(world, body, "Tab1", -160.0f, kTabOn, &panel->tabTexts[0]);
    panel->tabs[1] = Tab(world, body, "Tab2", 160.0f, kTabOff, &panel->tabTexts[1]);
    // Covers tab 2 while the second slot is closed: a lock and the slot's gem price.
    panel->lockedTab = Tab(world, body, "LockedTab2", 160.0f, kLockedTab, &panel->lockedTabText);
    engine::GameObject* locked = &panel->lockedTab->gameObject();
    // Shifts the label left and narrows it from 280 to 180, making room for the lock, gem and
    // price on the right.
    if (auto* rt = panel->lockedTabText->gameObject().GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition = {-50.0f, 0.0f};
        rt->sizeDelta = {180.0f, 90.0f};
    }
    engine::GameObject* lock = UiTheme::Node(world, locked, "LockIcon", {48.0f, 0.0f}, {56.0f, 56.0f});
    UiTheme::IconImage(lock, "icon_lock");
    UiTheme::CurrencyIcon(world, locked, UiTheme::Currency::Gem, {96.0f, -10.0f}, 40.0f);
    // Printed from the same constant that BuySecondSlot charges, so the price shown and the price
    // paid stay equal.
    UiTheme::Label(world, locked, "Price", "", {104.0f, -36.0f}, {120.0f, 40.0f}, 28.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true)
        ->SetText(std::to_string(NConstants::secondSubTankSlotCost));

    auto close = UiTheme::CloseButton(world, body);
    close.object->GetComponent<engine::RectTransform>()->anchoredPosition = {30.0f, 30.0f};
    panel->closeButton = close.button;

    // An empty slot: what a sub tank does.
    engine::GameObject* info = UiTheme::Node(world, body, "InfoGroup", {0.0f, 20.0f}, {640.0f, 520.0f});
    engine::GameObject* ghost = UiTheme::Node(world, info, "EmptyTank", {0.0f, 110.0f}, {320.0f, 240.0f});
    UiTheme::IconImage(ghost, "icon_tank")->color = {1.0f, 1.0f, 1.0f, 0.25f};
    panel->infoText = SettingOf(UiTheme::Label(world, info, "InfoText", "subtank_empty", {0.0f, -130.0f},
                                               {600.0f, 220.0f}, 38.0f, engine::TextAnchor::MiddleCenter, kInfoColor));
    panel->infoText->gameObject().GetComponent<engine::Text>()->wrap = true;
    panel->infoGroup = info;

    // A filled slot: the tank's name and its built-in abilities.
    engine::GameObject* selected = UiTheme::Node(world, body, "SelectedTankGroup", {0.0f, 20.0f}, {640.0f, 520.0f});
    // The key given here is a placeholder; SetSlotUI replaces it with the name of the tank in the
    // slot.
    panel->tankNameText = SettingOf(UiTheme::Label(world, selected, "TankName", "tank_name1", {0.0f, 170.0f},
                                                   {600.0f, 90.0f}, 58.0f, engine::TextAnchor::MiddleCenter,
                                                   UiTheme::kBodyText, true));
    UiTheme::Label(world, selected, "AbilitiesLabel", "subtank_abilities", {0.0f, 60.0f}, {600.0f, 60.0f}, 34.0f,
                   engine::TextAnchor::MiddleCenter, kInfoColor);
    // The badges sit at x = -140 and x = 140; at 250 wide each, 30 is left between them.
    for (int i = 0; i < 2; ++i) {
        panel->abilityIcons[static_cast<size_t>(i)] = AbilityBadge::Build(
            world, selected, "AbilityIcon" + std::to_string(i), {-140.0f + 280.0f * static_cast<float>(i), -50.0f},
            {250.0f, 130.0f});
    }
    panel->selectedTankGroup = selected;

    using Kind = UiTheme::ButtonKind;
    // Add and Change share one position. SetSlotUI shows at most one of them, so they don't
    // overlap on screen.
    auto add = UiTheme::Button(world, body, "AddButton", Kind::Primary, "Button_add", {0.0f, -340.0f},
                               {420.0f, 120.0f});
    panel->addButton = add.button;
    auto change = UiTheme::Button(world, body, "ChangeButton", Kind::Secondary, "Button_change", {0.0f, -340.0f},
                                  {420.0f, 120.0f});
    panel->changeButton = change.button;
    root->SetActive(true);
    return panel;
}

// The comparison keeps a panel that is going away from clearing the pointer of another one that
// has since taken its place.
SubTankUIController::~SubTankUIController() {
    if (Instance == this) Instance = nullptr;
}

void SubTankUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void SubTankUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SubTankUIController::Start() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (!tabs[static_cast<size_t>(i)]) continue;
        // `i` is captured by value because the loop variable is gone by the time the tab is
        // pressed.
        tabs[static_cast<size_t>(i)]->onClick.AddListener([this, i] {
            if (!AcceptsInput()) return;
            PlayButtonSound();
            SetSlotUI(i);
        });
    }
    BindButton(lockedTab, [this] {
        PlayButtonSound();
        PressLockedTab();
    });
    for (engine::Button* b : {addButton, changeButton}) {
        if (!b) continue;
        b->onClick.AddListener([this] {
            if (!AcceptsInput()) return;
            PlayButtonSound();
            OpenShop();
        });
    }
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    // A panel that was already opened before Start ran must stay open, so it is hidden here only
    // if that has not happened.
    if (!openedOnce) ClosePanelImmediate();
}

void SubTankUIController::BackButtonEvent() { CloseUI(); }

void SubTankUIController::SetOnUI(int slotIndex) {
    SetOnPanel();
    // The "*" in the tab text gives way to the slot number counted from one: slot index 1 reads
    // "2". The locked tab stands in for the same slot and gets the same number.
    const char* numbers[] = {"1", "2"};
    for (int i = 0; i < kSlotCount; ++i)
        if (tabTexts[static_cast<size_t>(i)]) tabTexts[static_cast<size_t>(i)]->SetReplacedText("*", numbers[i]);
    if (lockedTabText) lockedTabText->SetReplacedText("*", "2");
    if (InGameCameraController* camera = InGameCameraController::Instance)
        camera->SetAngleState(InGameCameraController::AngleState::SubTankSelectUI);
    SetSlotUI(slotIndex < 0 ? selectedIndex : slotIndex);
    BindBackButton();
}

// Can be called again at any time while the panel is up, since it works everything out afresh from
// the record. PressLockedTab relies on this after a purchase.
void SubTankUIController::SetSlotUI(int slotIndex) {
    const UserData& data = UserData::Instance();
    // An index other than 1 falls back to the first slot, which keeps selectedIndex within the
    // tabs array.
    const int s = slotIndex == 1 ? 1 : 0;
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Button* tab = tabs[static_cast<size_t>(i)];
        if (!tab) continue;
        tab->interactable = i != s;
        if (auto* image = tab->gameObject().GetComponent<engine::Image>()) image->color = i == s ? kTabOn : kTabOff;
    }
    if (lockedTab) lockedTab->gameObject().SetActive(!data.isSecondSlotUnlock);
    selectedIndex = s;
    // Hides the placed sub tanks while a slot's tank is on show; CloseUI brings them back.
    if (placeSubTanks) placeSubTanks(false);

    const int tank = SlotTank(data, s);
    const bool open = IsSlotOpen(data, s);
    const bool empty = tank < 0;
    if (selectTank) selectTank(empty ? -1 : tank);
    if (infoGroup) infoGroup->SetActive(empty);
    if (infoText) infoText->ChangeKey(open ? "subtank_empty" : "subtank_slot_closed");
    if (selectedTankGroup) selectedTankGroup->SetActive(!empty);
    // A slot that is not open yet (the first opens at stage 5) cannot be filled.
    if (addButton) addButton->gameObject().SetActive(open && empty);
    // An open slot holding tank 3 offers Change, and an open slot holding -1 offers Add. A closed
    // slot offers neither, even if a tank is stored in it.
    if (changeButton) changeButton->gameObject().SetActive(open && !empty);
    // An empty slot's -1 must not reach the name lookup or the cast to a tank type.
    if (!empty) {
        if (tankNameText) tankNameText->ChangeKey(ShopUIController::TankNameKey(tank));
        for (int i = 0; i < 2; ++i) {
            if (AbilityBadge* badge = abilityIcons[static_cast<size_t>(i)])
                badge->Show(UserConfig::GetTankDefaultAbility(static_cast<Tank>(tank), i));
        }
    }
}

// Gems are checked before the question is asked, so a player who can't pay gets the no-gems popup
// instead. The purchase itself waits for the Yes button.
void SubTankUIController::PressLockedTab() {
    UserData& data = UserData::Instance();
    if (data.isSecondSlotUnlock) return;
    if (data.gem < NConstants::secondSubTankSlotCost) {
        GoldShopUIController::ShowNoGemsPopup();
        return;
    }
    PopupUIController* popup = PopupUIController::Instance();
    if (!popup) return;
    popup->SetOnUI("buy_subslot_title", "buy_subslot_txt", "Button_Yes", [this] {
             UserData& record = UserData::Instance();
             // Read before BuySecondSlot takes the price off, because the gem bar needs both the
             // old and the new amount.
             const int before = record.gem;
             // Checked again: the gems may have gone elsewhere while the question was up.
             if (!BuySecondSlot(record)) return;
             if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->PlayGemAction(before, record.gem);
             if (MainUIController* lobby = MainUIController::Instance) lobby->RefreshTechnologyNotiUI();
             // Moves to the new slot at once; the redraw also removes the locked tab, as the
             // unlock flag is now set.
             SetSlotUI(1);
         })
        .SetNegativeButton("Button_No", nullptr);
}

// Does nothing for a closed slot. Otherwise the shop receives the slot and its current tank, or -1
// if empty. Unlike CloseUI, this leaves the camera, the tank on show and the hidden sub tanks as
// they are.
void SubTankUIController::OpenShop() {
    const UserData& data = UserData::Instance();
    if (!IsSlotOpen(data, selectedIndex)) return;
    // Leaves for the shop without the lobby in between; the shop brings the player back here.
    ClosePanel();
    ReleaseBackButton();
    if (ShopUIController* shop = ShopUIController::Instance)
        shop->SetOnUI_SubTank(selectedIndex, SlotTank(data, selectedIndex));
}

void SubTankUIController::CloseUI() {
    // A repeated close stops here, so the lobby is not opened a second time.
    if (!IsVisible()) return;
    ClosePanel();
    ReleaseBackButton();
    // Undoes what opening changed: the player's selected tank returns in place of the slot's, then
    // the sub tanks, the lobby camera angle and finally the lobby's own panel.
    if (selectTank) selectTank(UserData::Instance().selectedTankIndex);
    if (placeSubTanks) placeSubTanks(true);
    if (InGameCameraController* camera = InGameCameraController::Instance)
        camera->SetAngleState(InGameCameraController::AngleState::Lobby);
    if (MainUIController* lobby = MainUIController::Instance) lobby->SetOnUI();
}

}  // namespace qs
