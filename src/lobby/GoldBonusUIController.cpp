/*
 * Offers two timed gold multipliers, one for a watched video and one for gems, and shows how long
 * a boost still runs. Build makes both cards in one loop, with index 0 for the video and 1 for the
 * gems, and the same index picks the minutes and times in NConstants. Start fills in the texts and
 * attaches the handlers. WatchVideo and BuyWithGems write the remaining time into UserData, and
 * RefreshCover reads it back to choose between the cover and the info line. The panel does not
 * count those times down itself.
 */
#include "lobby/GoldBonusUIController.h"

#include <cmath>
#include <string>

#include "battle/BattlePanelLayout.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "shell/AudioManager.h"
#include "shell/GoldShopUIController.h"
#include "shell/PopupUIController.h"
#include "shell/UiTheme.h"

namespace qs {

GoldBonusUIController* GoldBonusUIController::Instance = nullptr;

namespace {
constexpr int kSortingOrder = 42;  // above the shop, so a "too few gems" detour comes back here
constexpr glm::vec2 kBodySize{1200.0f, 700.0f};
constexpr glm::vec2 kCardSize{500.0f, 400.0f};
constexpr glm::vec4 kCardColor{0.12f, 0.16f, 0.25f, 1.0f};
constexpr glm::vec4 kGoldText{1.0f, 0.86f, 0.35f, 1.0f};
constexpr glm::vec4 kCoverColor{0.1f, 0.32f, 0.16f, 0.95f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}
}  // namespace

GoldBonusUIController* GoldBonusUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "GoldBonusUI", kBodySize, "Boost_title");
    layout.root->GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::GameObject* body = layout.body;
    auto* panel = layout.root->AddComponent<GoldBonusUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    panel->infoLabel = &UiTheme::Label(world, body, "Info", "Boost_info", {0.0f, 200.0f}, {1100.0f, 70.0f}, 34.0f,
                                       engine::TextAnchor::MiddleCenter, UiTheme::kBodyText)
                            ->gameObject();
    using Kind = UiTheme::ButtonKind;
    for (int i = 0; i < 2; ++i) {
        // Cards 500 wide centred at -280 and 280 cover -530 to -30 and 30 to 530, leaving a gap of
        // 60 inside the 1200 wide body.
        const float x = i == 0 ? -280.0f : 280.0f;
        engine::GameObject* card = UiTheme::Node(world, body, i == 0 ? "VideoOffer" : "GemOffer", {x, -60.0f}, kCardSize);
        UiTheme::SlicedImage(card, "rounded_panel", 24.0f, kCardColor)->color = kCardColor;
        engine::Text* multiplier = UiTheme::Label(world, card, "Multiplier", "Button_gold_boost", {0.0f, 130.0f},
                                                  {460.0f, 90.0f}, 60.0f, engine::TextAnchor::MiddleCenter, kGoldText,
                                                  true);
        UiTheme::CurrencyIcon(world, card, UiTheme::Currency::Gold, {0.0f, 30.0f}, 100.0f);
        engine::Text* duration = UiTheme::Label(world, card, "Duration", "Boost_minutes", {0.0f, -60.0f},
                                                {460.0f, 70.0f}, 44.0f, engine::TextAnchor::MiddleCenter,
                                                UiTheme::kBodyText, true);
        auto button = UiTheme::Button(world, card, "Button", i == 0 ? Kind::Video : Kind::Gem, i == 0 ? "Button_free" : "",
                                      {0.0f, -150.0f}, {300.0f, 100.0f});
        // The gem button was made with an empty key, and its price is written as plain text from
        // the same constant that BuyWithGems charges.
        if (i == 1) button.label->SetText(std::to_string(NConstants::goldBonusCost));
        (i == 0 ? panel->adButton : panel->gemButton) = button.button;
        panel->durationText[static_cast<size_t>(i)] = duration->gameObject().GetComponent<LocalizationTextSetting>();
        panel->multiplierText[static_cast<size_t>(i)] = multiplier->gameObject().GetComponent<LocalizationTextSetting>();
    }
    // The cover: a band across the top of the offers while a boost runs.
    engine::GameObject* cover = UiTheme::Node(world, body, "Cover", {0.0f, 200.0f}, {1120.0f, 90.0f});
    // The cover lies where the info line is, at y 200, which is why RefreshCover shows only one of
    // them. It spans 155 to 245, clear of the cards, whose top edge is at 140.
    UiTheme::SlicedImage(cover, "rounded_panel", 24.0f, kCoverColor)->color = kCoverColor;
    engine::Text* coverText = UiTheme::Label(world, cover, "Text", "Button_gold_boost", {0.0f, 0.0f}, {1080.0f, 80.0f},
                                             40.0f, engine::TextAnchor::MiddleCenter, kGoldText, true);
    panel->cover = cover;
    panel->coverTimeText = coverText->gameObject().GetComponent<LocalizationTextSetting>();
    panel->closeButton = UiTheme::CloseButton(world, body).button;
    // Activated last, once the fields that Start and Update read are filled.
    layout.root->SetActive(true);
    return panel;
}

GoldBonusUIController::~GoldBonusUIController() {
    if (Instance == this) Instance = nullptr;
}

void GoldBonusUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void GoldBonusUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GoldBonusUIController::Start() {
    // The minutes printed here come from goldBonusMin, while the time granted comes from
    // goldBonusTime. The two must be changed together or the card promises something else than it
    // gives.
    if (durationText[0]) durationText[0]->SetReplacedText("*", std::to_string(NConstants::goldBonusMin[0]));
    if (durationText[1]) durationText[1]->SetReplacedText("*", std::to_string(NConstants::goldBonusMin[1]));
    // These digits are text only, and RefreshCover writes its own "2" and "3"; a changed
    // multiplier has to be changed in both places.
    if (multiplierText[0]) multiplierText[0]->SetReplacedText("*", "2");
    if (multiplierText[1]) multiplierText[1]->SetReplacedText("*", "3");
    BindButton(adButton, [this] {
        PlayButtonSound();
        WatchVideo();
    });
    // No button sound here, because BuyWithGems plays it itself once the gems are known to
    // suffice.
    BindButton(gemButton, [this] { BuyWithGems(); });
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
        // The boost video may have reached a tank unlocked by the video count.
        if (MainUIController* lobby = MainUIController::Instance) lobby->CheckAdReward(1.0f);
    });
    // Skipped if the panel was opened before Start ran, which would otherwise close it again at
    // once.
    if (!openedOnce) ClosePanelImmediate();
}

bool GoldBonusUIController::IsBoostRunning() const {
    const UserData& data = UserData::Instance();
    return data.remainDoubleTime > 0.0f || data.remainTripleTime > 0.0f;
}

void GoldBonusUIController::RefreshCover() {
    const bool running = IsBoostRunning();
    if (cover) cover->SetActive(running);
    if (infoLabel) infoLabel->SetActive(!running);
    adButtonAnimation = !running;
    if (running && coverTimeText) {
        const UserData& data = UserData::Instance();
        // Triple wins when both times are left. With 3661 s of triple and 600 s of double the text
        // is "3  01:01:01", and the double time appears once the triple has run out.
        const bool triple = data.remainTripleTime > 0.0f;
        coverTimeText->SetReplacedText(
            "*", std::string(triple ? "3  " : "2  ") +
                     MainUIController::BoostTimeText(triple ? data.remainTripleTime : data.remainDoubleTime));
    }
}

void GoldBonusUIController::Update() {
    if (!IsVisible()) return;
    elapsedCheckTime += world().time().unscaledDeltaTime;
    // Only the cover waits for this one-second check; the pulse below moves on every visible
    // frame.
    if (elapsedCheckTime > 1.0f) {
        elapsedCheckTime = 0.0f;
        RefreshCover();
    }
    // Going back to 0 gives a scale of exactly 1, so the button returns to its normal size when a
    // boost starts. While it pulses, the scale moves between 0.95 and 1.05, once in about 1.26 s.
    pulse = adButtonAnimation ? pulse + world().time().unscaledDeltaTime : 0.0f;
    if (adButton) {
        const float s = 1.0f + 0.05f * std::sin(pulse * 5.0f);
        adButton->gameObject().transform().SetLocalScale({s, s, 1.0f});
    }
}

void GoldBonusUIController::SetOnUI() {
    SetOnPanel();
    elapsedCheckTime = 0.0f;
    // Drawn at once, or the panel would show the state of its last opening for up to a second.
    RefreshCover();
    BindBackButton();
}

void GoldBonusUIController::CloseUI() {
    // A close while hidden stops here, so ReleaseBackButton runs only against the BindBackButton
    // of an opening.
    if (!IsVisible()) return;
    videoCall.Cancel();
    ClosePanel();
    ReleaseBackButton();
}

void GoldBonusUIController::WatchVideo() {
    if (videoCall.Pending()) return;
    RewardedVideo::Offer offer;
    offer.name = "gold boost";
    // The reward captures nothing and touches only UserData, so it does not depend on this panel;
    // the redraw, which does, is kept apart in showReward.
    offer.reward = [] { UserData::Instance().remainDoubleTime = NConstants::goldBonusTime[0]; };
    offer.showReward = [this] { RefreshCover(); };
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

void GoldBonusUIController::BuyWithGems() {
    UserData& data = UserData::Instance();
    // Holding exactly the price is enough to buy. With less, nothing is charged and the popup gets
    // CloseUI as its callback.
    if (data.gem < NConstants::goldBonusCost) {
        GoldShopUIController::ShowNoGemsPopup([this] { CloseUI(); });
        return;
    }
    PlayButtonSound();
    if (PopupUIController* popup = PopupUIController::Instance())
        popup->SetOnUI("Popup_PurchaseOK", "Popup_PurchaseOK_txt", "Button_Ok", nullptr);
    // Kept so the bar can count down from the old amount. Gems and time both change before the
    // single save, and before PlayGemAction, whose animation ends on the recorded gems.
    const int before = data.gem;
    data.gem -= NConstants::goldBonusCost;
    data.remainTripleTime += NConstants::goldBonusTime[1];
    UserData::SaveData();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->PlayGemAction(before, data.gem);
    RefreshCover();
}

}  // namespace qs
