/*
 * Runs the shop strip of gold packs followed by a free-gem offer paid for with a rewarded video.
 * Gold pack buttons only open the time ticket panel for their pack; the gems are granted here. The
 * stored free-gem time decides whether the offer or its cooldown cover shows, and
 * RefreshRemainFreeGemAdTime turns that into button, cover and currency-bar state. SetOnUI opens
 * the shop and slides the strip to the gold or the gem end. DrawAbove, if needed, must be called
 * before it, as the requested order serves one opening.
 */
#include "shell/GoldShopUIController.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/TimeTicketUIController.h"
#include "platform/PlatformKind.h"
#include "shell/AudioManager.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"

namespace qs {

GoldShopUIController* GoldShopUIController::Instance = nullptr;

namespace {
constexpr int kSortingOrder = 40;  // above the lobby and its currency bar
constexpr int kTicketAbove = 4;    // the time ticket it opens draws this much above it
constexpr glm::vec2 kBodySize{1640.0f, 800.0f};
constexpr glm::vec2 kViewSize{1540.0f, 600.0f};
constexpr glm::vec2 kItemSize{440.0f, 560.0f};
constexpr float kItemSpacing = 470.0f;
constexpr float kItemMargin = 20.0f;   // before the first item and after the last
constexpr float kGemPageInset = 200.0f;  // the first gem offer stands this far into the view
constexpr glm::vec4 kTileColor{0.12f, 0.16f, 0.25f, 1.0f};
constexpr glm::vec4 kCoverColor{0.05f, 0.06f, 0.1f, 1.0f};
constexpr glm::vec4 kGoldText{1.0f, 0.86f, 0.35f, 1.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// The centre of item i, measured from the strip's left edge: 20 + 220 = 240 for the first and 710
// for the second. A step of 470 with tiles 440 wide leaves gaps of 30.
float ItemX(int i) { return kItemMargin + kItemSize.x * 0.5f + kItemSpacing * static_cast<float>(i); }
// Ends one margin past the last tile. With four items, for example, the last centre is 1650 and
// the width 1650 + 220 + 20 = 1890.
float ContentWidth() { return ItemX(GoldShopUIController::kItemCount - 1) + kItemSize.x * 0.5f + kItemMargin; }

engine::GameObject* Tile(engine::World& world, engine::GameObject* content, const std::string& name, int i) {
    // Anchored to the left middle of the strip, which is what makes ItemX usable as the position.
    engine::GameObject* tile = UiTheme::Node(world, content, name, {ItemX(i), 0.0f}, kItemSize, {0.0f, 0.5f});
    UiTheme::SlicedImage(tile, "rounded_panel", 24.0f, kTileColor)->color = kTileColor;
    return tile;
}

}  // namespace

// Shows minutes and seconds: 754 seconds gives 12 and 34. A negative time counts as zero, so an
// expired cooldown never shows a minus sign.
std::string GoldShopUIController::CooldownText(std::chrono::seconds left) {
    const long long s = std::max<long long>(left.count(), 0);
    return Utility::GetLeadingZerosNumber(static_cast<int>((s / 60) % 60)) + ":" +
           Utility::GetLeadingZerosNumber(static_cast<int>(s % 60));
}

GoldShopUIController* GoldShopUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "GoldShopUI", kBodySize, "GoldShop_title");
    layout.root->GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* shop = layout.root->AddComponent<GoldShopUIController>();
    shop->popupAnchor = &layout.anchor->transform();

    engine::GameObject* view = UiTheme::Node(world, layout.body, "Viewport", {0.0f, -40.0f}, kViewSize);
    view->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};  // catches the drags
    // Clips the tiles that lie outside the view.
    view->AddComponent<engine::RectMask>();
    shop->scrollRect = view->AddComponent<engine::ScrollRect>();
    shop->scrollRect->horizontal = true;
    shop->scrollRect->vertical = false;
    engine::GameObject* content = world.CreateObject("Content", &view->transform());
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the left middle, so x = 0 shows the start of the strip and
    // negative values bring later items into view. ScrollTarget relies on this.
    contentRect->anchorMin = contentRect->anchorMax = {0.0f, 0.5f};
    contentRect->pivot = {0.0f, 0.5f};
    contentRect->sizeDelta = {ContentWidth(), kViewSize.y};
    shop->scrollRect->content = contentRect;

    using Kind = UiTheme::ButtonKind;
    for (int i = 0; i < kGoldPackCount; ++i) {
        engine::GameObject* tile = Tile(world, content, "GoldPack" + std::to_string(i), i);
        engine::Text* reward = UiTheme::Label(world, tile, "RewardText", "GoldShop_gold_pack", {0.0f, 210.0f},
                                              {400.0f, 80.0f}, 44.0f, engine::TextAnchor::MiddleCenter, kGoldText, true);
        // The pile of coins is the info control.
        engine::GameObject* info = UiTheme::Node(world, tile, "InfoButton", {0.0f, 50.0f}, {200.0f, 200.0f});
        UiTheme::IconImage(info, "icon_gold")->raycastTarget = true;
        shop->goldPurchaseInfoButton[static_cast<size_t>(i)] = info->AddComponent<engine::Button>();
        engine::Text* infoText = UiTheme::Label(world, tile, "InfoText", "GoldShop_gold_info", {0.0f, -95.0f},
                                                {400.0f, 90.0f}, 30.0f, engine::TextAnchor::MiddleCenter,
                                                UiTheme::kBodyText);
        auto buy = UiTheme::Button(world, tile, "BuyButton", Kind::Gem, "", {0.0f, -205.0f}, {300.0f, 100.0f});
        shop->goldPurchaseButton[static_cast<size_t>(i)] = buy.button;
        shop->goldPriceText[static_cast<size_t>(i)] = buy.label;
        shop->goldRewardText[static_cast<size_t>(i)] = reward->gameObject().GetComponent<LocalizationTextSetting>();
        shop->goldRewardInfoText[static_cast<size_t>(i)] =
            infoText->gameObject().GetComponent<LocalizationTextSetting>();
        // Kept so that RefreshScrollUI can put each tile back in its place at every opening.
        shop->shopItems[static_cast<size_t>(i)] = tile->GetComponent<engine::RectTransform>();
    }
    engine::GameObject* gems = Tile(world, content, "FreeGems", kFirstGemItem);
    UiTheme::Label(world, gems, "Title", "GoldShop_free_gems", {0.0f, 210.0f}, {400.0f, 80.0f}, 44.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    engine::GameObject* gemIcon = UiTheme::Node(world, gems, "GemIcon", {0.0f, 50.0f}, {200.0f, 200.0f});
    UiTheme::IconImage(gemIcon, "icon_gem");
    engine::Text* amount = UiTheme::Label(world, gems, "GemText", "Shop_gem_amount", {0.0f, -95.0f}, {400.0f, 70.0f},
                                          40.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    auto free = UiTheme::Button(world, gems, "FreeGemButton", Kind::Video, "Button_free", {0.0f, -205.0f},
                                {300.0f, 100.0f});
    shop->gemPurchaseButton[0] = free.button;
    shop->gemRewardText[0] = amount->gameObject().GetComponent<LocalizationTextSetting>();
    // The cooldown cover takes the free-gem control's place (and its touches).
    engine::GameObject* cover = UiTheme::Node(world, gems, "NotYetAdTime", {0.0f, -200.0f}, {400.0f, 140.0f});
    UiTheme::SlicedImage(cover, "rounded_panel", 24.0f, kCoverColor)->color = kCoverColor;
    UiTheme::Label(world, cover, "Next", "GoldShop_next", {0.0f, 36.0f}, {380.0f, 50.0f}, 30.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    shop->adTimeText = UiTheme::Label(world, cover, "AdTimeText", "", {0.0f, -24.0f}, {380.0f, 70.0f}, 52.0f,
                                      engine::TextAnchor::MiddleCenter, kGoldText, true);
    shop->notYetAdTimeUI = cover;
    shop->shopItems[kFirstGemItem] = gems->GetComponent<engine::RectTransform>();

    shop->closeButton = UiTheme::CloseButton(world, layout.body).button;
    layout.root->SetActive(true);
    return shop;
}

GoldShopUIController::~GoldShopUIController() {
    if (Instance == this) Instance = nullptr;
}

void GoldShopUIController::Awake() {
    PanelController::Awake();
    Instance = this;
    // The offer starts locked until the stored time has been checked. Update checks only while the
    // button is not interactable, so this also starts the polling.
    if (gemPurchaseButton[0]) gemPurchaseButton[0]->interactable = false;
}

void GoldShopUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GoldShopUIController::Start() {
    for (int i = 0; i < kGoldPackCount; ++i) {
        // The buy button and the coin pile do the same thing: both open the ticket for pack i,
        // where the purchase goes on.
        for (engine::Button* b : {goldPurchaseButton[static_cast<size_t>(i)], goldPurchaseInfoButton[static_cast<size_t>(i)]}) {
            if (!b) continue;
            b->onClick.AddListener([this, i] {
                if (!AcceptsInput()) return;
                PlayButtonSound();
                if (TimeTicketUIController* ticket = TimeTicketUIController::Instance) {
                    // Taken from the canvas's current order, not the constant, because DrawAbove
                    // may have raised the shop. At the usual 40 the ticket gets 44.
                    if (ticket->canvas && canvas) ticket->canvas->sortingOrder = canvas->sortingOrder + kTicketAbove;
                    ticket->SetOnUI(i);
                }
            });
        }
        const size_t k = static_cast<size_t>(i);
        // Price and hours come from the same tables by pack index, so texts and pack cannot drift
        // apart; the "*" in the translated lines is replaced by the number.
        if (goldPriceText[k]) goldPriceText[k]->SetText(std::to_string(NConstants::goldPurchaseCost[k]));
        const std::string hours = std::to_string(NConstants::goldPurchaseHour[k]);
        if (goldRewardText[k]) goldRewardText[k]->SetReplacedText("*", hours);
        if (goldRewardInfoText[k]) goldRewardInfoText[k]->SetReplacedText("*", hours);
    }
    if (gemRewardText[0]) gemRewardText[0]->SetReplacedText("*", std::to_string(NConstants::gemCount[0]));
    BindButton(gemPurchaseButton[0], [this] {
        PlayButtonSound();
        WatchFreeGemVideo();
    });
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
        // A free-gem video may have reached a tank unlocked by the video count.
        if (MainUIController* lobby = MainUIController::Instance) lobby->CheckAdReward(1.0f);
    });
    // Settles the offer's state even if the shop is never opened, so the currency bar's notice is
    // right too.
    RefreshRemainFreeGemAdTime();
    if (!openedOnce) ClosePanelImmediate();
}

void GoldShopUIController::Update() {
    engine::Button* free = gemPurchaseButton[0];
    // The stored time is read about once a second, and only during the cooldown. This does not
    // depend on the shop being visible, so the bar's notice can come on while the shop is closed.
    if (free && !free->interactable) {
        elapsedCheckTime += world().time().deltaTime;
        if (elapsedCheckTime > 1.0f) {
            elapsedCheckTime = 0.0f;
            RefreshRemainFreeGemAdTime();
        }
    }
    if (free && IsVisible()) {
        // The offer breathes while it is there.
        pulse = adActiveAnimation ? pulse + world().time().unscaledDeltaTime : 0.0f;
        // Swings between 0.95 and 1.05 about every 1.26 seconds (2 pi / 5). Unscaled time keeps it
        // moving when game time stands still, and a pulse of 0 gives a scale of exactly 1 during
        // the cooldown.
        const float s = 1.0f + 0.05f * std::sin(pulse * 5.0f);
        free->gameObject().transform().SetLocalScale({s, s, 1.0f});
    }
}

void GoldShopUIController::RefreshRemainFreeGemAdTime() {
    const DateTime next = UserData::GetFreeGemAdTime();
    const DateTime now = Utility::Now();
    engine::Button* free = gemPurchaseButton[0];
    GoldAndGemUIController* bar = GoldAndGemUIController::Instance;
    // Equal times count as expired, so the offer opens at the very second stored. Both branches
    // set the same things, so the call can be repeated at will.
    if (next > now) {
        adActiveAnimation = false;
        if (notYetAdTimeUI) notYetAdTimeUI->SetActive(true);
        if (free) free->interactable = false;
        // The cast drops fractions: 59.9 seconds left is shown as 59.
        if (adTimeText) adTimeText->SetText(CooldownText(std::chrono::duration_cast<std::chrono::seconds>(next - now)));
        if (bar) bar->SetOnOffGemBonusNoti(false);
    } else {
        adActiveAnimation = true;
        if (free) free->interactable = true;
        if (notYetAdTimeUI) notYetAdTimeUI->SetActive(false);
        if (bar) bar->SetOnOffGemBonusNoti(true);
    }
}

float GoldShopUIController::ScrollTarget(bool isGold) const {
    // The furthest left the strip may go, so its right end meets the view's. It is capped at 0 for
    // a strip narrower than the view.
    const float lowest = std::min(0.0f, kViewSize.x - ContentWidth());
    if (isGold) return 0.0f;
    const float left = ItemX(kFirstGemItem) - kItemSize.x * 0.5f;
    // Aims to put the gem tile's left edge 200 into the view, within the strip's limits. If the
    // gem tile were the last of four, its edge would be at 1430 and the aim 200 - 1430 = -1230,
    // clamped to 1540 - 1890 = -350.
    return std::clamp(kGemPageInset - left, lowest, 0.0f);
}

void GoldShopUIController::RefreshScrollUI(bool isGold) {
    if (!scrollRect || !scrollRect->content) return;
    engine::RectTransform* content = scrollRect->content;
    for (int i = 0; i < kItemCount; ++i)
        if (shopItems[static_cast<size_t>(i)]) shopItems[static_cast<size_t>(i)]->anchoredPosition = {ItemX(i), 0.0f};
    content->sizeDelta.x = ContentWidth();
    // A slide left from an earlier opening and any remaining scroll speed are stopped first, or
    // they would move the strip against the new slide.
    world().tweens().Kill(content);
    scrollRect->StopMovement();
    // Dragging is off during the slide and comes back only in OnComplete below.
    scrollRect->scrollingEnabled = false;
    // Starts from the opposite page, so each opening visibly travels to the requested one,
    // wherever the strip was left.
    const float from = isGold ? ScrollTarget(false) : ScrollTarget(true);
    content->anchoredPosition = {from, 0.0f};
    engine::UiTweens::AnchorPos(*content, {ScrollTarget(isGold), 0.0f}, kScrollSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetRealtime()
        .OnComplete([this] {
            if (scrollRect) scrollRect->scrollingEnabled = true;
        });
}

void GoldShopUIController::SetOnUI(bool isGold) {
    // Each opening takes its place anew: above a waiting panel when asked, else the usual one
    // (kept while closing, so the shop shrinks away in front of what it was over).
    if (canvas) canvas->sortingOrder = drawAboveOrder > 0 ? drawAboveOrder : kSortingOrder;
    // Used up by this opening; the next one returns to the usual order unless DrawAbove is called
    // again.
    drawAboveOrder = 0;
    SetOnPanel();
    isGoldPage = isGold;
    RefreshRemainFreeGemAdTime();
    RefreshScrollUI(isGold);
    BindBackButton();
}

// Never goes below the usual order: 60 gives 61, while 10 gives 40. The result is therefore above
// 0, which SetOnUI takes as "set".
void GoldShopUIController::DrawAbove(int sortingOrder) { drawAboveOrder = std::max(kSortingOrder, sortingOrder + 1); }

// A second call while hidden does nothing. A video still pending is cancelled before the panel
// closes.
void GoldShopUIController::CloseUI() {
    if (!IsVisible()) return;
    freeGemVideo.Cancel();
    ClosePanel();
    ReleaseBackButton();
}

void GoldShopUIController::WatchFreeGemVideo() {
    engine::Button* free = gemPurchaseButton[0];
    // Refuses during the cooldown and while a video is already pending, so repeated presses start
    // only one.
    if ((free && !free->interactable) || freeGemVideo.Pending()) return;
    RewardedVideo::Offer offer;
    offer.name = "free gems";
    offer.reward = [this] {
        UserData& data = UserData::Instance();
        // The old amount is kept because the bar's animation runs from it to the new one.
        const int before = data.gem;
        data.gem += NConstants::gemCount[0];
        engine::LogInfo("free gems: ", NConstants::gemCount[0], " gems granted");
        // The new time must be stored before the refresh at the end of this callback, which reads
        // it back and swaps the offer for the cooldown cover.
        UserData::SetFreeGemAdTime(Utility::Now() + std::chrono::minutes(NConstants::freeGemAd3Minutes));
        if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) {
            if (platform::IsAndroid() || platform::IsIOS()) {
                bar->PlayGemAction(before, data.gem);
            } else {
                bar->SetGemUI(data.gem);
            }
        }
        RefreshRemainFreeGemAdTime();
    };
    // Keeping the handle is what lets the test above see a pending video and CloseUI cancel it.
    freeGemVideo = RewardedVideo::Play(world(), std::move(offer));
}

void GoldShopUIController::ShowNoGemsPopup(std::function<void()> beforeOpen) {
    PopupUIController* popup = PopupUIController::Instance();
    if (!popup) return;
    // `beforeOpen` runs only on the positive button and ahead of SetOnUI, so it may call DrawAbove
    // for this opening. The shop is looked up at that moment, not when the popup appears, and
    // opens on its gem page.
    popup->SetOnUI("Popup_nogems_title", "Popup_nogems_txt", "Button_Yes", [beforeOpen = std::move(beforeOpen)] {
             if (beforeOpen) beforeOpen();
             if (GoldShopUIController* shop = GoldShopUIController::Instance) shop->SetOnUI(false);
         })
        .SetNegativeButton("Button_No", nullptr);
}

}  // namespace qs
