/*
 * Sells a fixed number of hours of gold income for gems in a popup. Build creates the controls and
 * hands them to the controller, Start wires the buttons, and SetOnUI picks the pack, works out its
 * gold and fills the texts. Purchase relies on the index and reward that SetOnUI stored, so the
 * panel has to be opened that way first. The exchange goes into the shared UserData record and is
 * saved before the currency bar and the lobby are refreshed.
 */
#include "lobby/TimeTicketUIController.h"

#include <algorithm>
#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "shell/AudioManager.h"
#include "shell/GoldShopUIController.h"
#include "shell/UiTheme.h"

namespace qs {

TimeTicketUIController* TimeTicketUIController::Instance = nullptr;

namespace {
constexpr int kSortingOrder = 44;  // above the shop that opens it
constexpr glm::vec2 kBodySize{900.0f, 640.0f};
constexpr glm::vec4 kGoldText{1.0f, 0.86f, 0.35f, 1.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}
// Forces an index into the table's range: with three packs, -1 becomes 0 and 5 becomes 2.
int Clamp(int index) { return std::clamp(index, 0, static_cast<int>(NConstants::goldPurchaseHour.size()) - 1); }
}  // namespace

UnlimitInt TimeTicketUIController::TicketGold(int index) {
    const UserConfig* config = UserConfig::Instance();
    // Without a config there is no income to work from, so the pack is worth a default UnlimitInt.
    if (!config) return UnlimitInt();
    return config->GetHourGold(NConstants::goldPurchaseHour[static_cast<size_t>(Clamp(index))],
                               UserData::Instance().GetUpgradeLevel(UserConfig::UpgradeType::Gold));
}

TimeTicketUIController* TimeTicketUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "TimeTicketUI", kBodySize, "Ticket_title");
    layout.root->GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::GameObject* body = layout.body;
    engine::Text* info = UiTheme::Label(world, body, "InfoText", "Ticket_info", {0.0f, 140.0f}, {800.0f, 90.0f},
                                        UiTheme::kBodyFontSize, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    UiTheme::CurrencyIcon(world, body, UiTheme::Currency::Gold, {-220.0f, 20.0f}, 110.0f);
    engine::Text* reward = UiTheme::Label(world, body, "RewardText", "Shop_Gold_amount", {120.0f, 20.0f},
                                          {560.0f, 110.0f}, 66.0f, engine::TextAnchor::MiddleLeft, kGoldText, true);
    reward->wrap = false;
    // The label stays empty here because SetOnUI writes the price of the chosen pack into it.
    auto buy = UiTheme::Button(world, body, "PurchaseButton", UiTheme::ButtonKind::Gem, "", {0.0f, -200.0f},
                               {340.0f, 110.0f});
    auto* ticket = layout.root->AddComponent<TimeTicketUIController>();
    ticket->popupAnchor = &layout.anchor->transform();
    ticket->titleText = layout.title->gameObject().GetComponent<LocalizationTextSetting>();
    ticket->infoText = info->gameObject().GetComponent<LocalizationTextSetting>();
    ticket->rewardText = reward->gameObject().GetComponent<LocalizationTextSetting>();
    ticket->priceText = buy.label;
    // Start binds this button and closeButton, so both must be set before it runs.
    ticket->purchaseButton = buy.button;
    ticket->closeButton = UiTheme::CloseButton(world, body).button;
    layout.root->SetActive(true);
    return ticket;
}

TimeTicketUIController::~TimeTicketUIController() {
    // The check keeps a controller that dies late from clearing the pointer of a newer one.
    if (Instance == this) Instance = nullptr;
}

void TimeTicketUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void TimeTicketUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TimeTicketUIController::Start() {
    BindButton(purchaseButton, [this] { Purchase(); });
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    // Skipped once openedOnce is set, so that a late first run does not shut a panel already
    // opened.
    if (!openedOnce) ClosePanelImmediate();
}

void TimeTicketUIController::SetOnUI(int goldPurchaseIndex) {
    currentGoldPurchaseIndex = Clamp(goldPurchaseIndex);
    const size_t i = static_cast<size_t>(currentGoldPurchaseIndex);
    const std::string hours = std::to_string(NConstants::goldPurchaseHour[i]);
    // Fixed at opening: Purchase grants this stored amount, so the player receives exactly the
    // figure shown.
    currentGoldReward = TicketGold(currentGoldPurchaseIndex);
    SetOnPanel();
    if (titleText) titleText->SetReplacedText("*", hours);
    if (infoText) infoText->SetReplacedText("*", hours);
    if (rewardText) rewardText->SetReplacedText("*", currentGoldReward.StrValue());
    if (priceText) priceText->SetText(std::to_string(NConstants::goldPurchaseCost[i]));
    BindBackButton();
}

void TimeTicketUIController::CloseUI() {
    // A second close does nothing, which keeps the back button from being released twice.
    if (!IsVisible()) return;
    ClosePanel();
    ReleaseBackButton();
}

void TimeTicketUIController::Purchase() {
    UserData& data = UserData::Instance();
    // The index needs no check here: it starts at 0 and SetOnUI clamps it. It is clamped to the
    // hour table, so the cost table needs an entry for each hour entry.
    const int price = NConstants::goldPurchaseCost[static_cast<size_t>(currentGoldPurchaseIndex)];
    if (data.gem < price) {
        // Nothing is charged on this path; the popup receives a callback that closes this panel.
        // Holding exactly the price is enough to buy.
        GoldShopUIController::ShowNoGemsPopup([this] { CloseUI(); });
        return;
    }
    PlayButtonSound();
    // Both balances are kept from before the exchange because the bar is given the old and the new
    // value: 500 gems and a price of 100 give PlayGemAction(500, 400).
    const int gems = data.gem;
    const UnlimitInt gold = data.unlimitGold;
    data.gem -= price;
    data.unlimitGold = data.unlimitGold + currentGoldReward;
    // Saved once, after both balances have changed, so the record is not written with the gems
    // gone and the gold missing.
    UserData::SaveData();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) {
        bar->PlayGemAction(gems, data.gem);
        bar->PlayGoldAction(gold, data.unlimitGold);
    }
    if (MainUIController* lobby = MainUIController::Instance) lobby->RefreshUpgradeButtonUI();
    CloseUI();
}

}  // namespace qs
