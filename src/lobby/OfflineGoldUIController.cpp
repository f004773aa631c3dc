/*
 * Pays the gold earned while the player was away and shows it in a panel with an optional video
 * bonus. Build creates the widgets and Start binds the buttons; SetOnUI then credits the gold at
 * once, so closing only hides the panel and animates the currency bar. earnedGold holds the amount
 * for the time away and is the base of the video's bonus, while paidGold sums what this opening
 * has credited so far. CloseUI uses that sum to work out where the bar's count-up starts.
 */
#include "lobby/OfflineGoldUIController.h"

#include <algorithm>
#include <string>

#include "core/LocalizationTextSetting.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "battle/BattlePanelLayout.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "shell/AudioManager.h"
#include "shell/OfflineTime.h"
#include "shell/UiTheme.h"

namespace qs {

OfflineGoldUIController* OfflineGoldUIController::Instance = nullptr;

namespace {
constexpr int kSortingOrder = 46;  // above the lobby's other panels, below popups
constexpr glm::vec2 kBodySize{1000.0f, 680.0f};
constexpr glm::vec2 kGaugeSize{640.0f, 40.0f};
constexpr glm::vec4 kGaugeBack{0.1f, 0.12f, 0.18f, 1.0f};
constexpr glm::vec4 kGaugeFill{0.98f, 0.76f, 0.2f, 1.0f};
// With the four-hour cap this is 240, the right-hand number of the time label.
constexpr int kMaxMinutes = OfflineTime::kMaxSeconds / 60;
constexpr float kCoinGap = 18.0f;  // canvas units between the coin and the first digit

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}
void Show(engine::Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
}
}  // namespace

OfflineGoldUIController* OfflineGoldUIController::Build(engine::World& world) {
    BattlePanelLayout layout = BattlePanelLayout::Build(world, "OfflineGoldUI", kBodySize, "Offline_title");
    layout.root->GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::GameObject* body = layout.body;
    UiTheme::Label(world, body, "Info", "Offline_text", {0.0f, 170.0f}, {880.0f, 90.0f}, UiTheme::kBodyFontSize,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    engine::Image* coin = UiTheme::CurrencyIcon(world, body, UiTheme::Currency::Gold, {-230.0f, 60.0f}, 96.0f);
    engine::Text* gold = UiTheme::Label(world, body, "GoldText", "Shop_Gold_amount", {120.0f, 60.0f}, {600.0f, 110.0f},
                                        70.0f, engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
    // LayOutGoldRow centres the row by the measured width of a single line, so the amount must not
    // wrap.
    gold->wrap = false;

    engine::GameObject* gauge = UiTheme::Node(world, body, "TimeGauge", {0.0f, -50.0f}, kGaugeSize);
    UiTheme::SlicedImage(gauge, "rounded_panel", 18.0f, kGaugeBack)->color = kGaugeBack;
    engine::GameObject* fill = UiTheme::Node(world, gauge, "Fill", {0, 0}, kGaugeSize);
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = kGaugeFill;
    // A filled image is drawn only up to its fillAmount, which SetOnUI sets to the share of the
    // cap that was reached.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
    engine::Text* time = UiTheme::Label(world, body, "TimeText", "", {0.0f, -105.0f}, {640.0f, 60.0f}, 36.0f,
                                        engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);

    using Kind = UiTheme::ButtonKind;
    auto ok = UiTheme::Button(world, body, "OkButton", Kind::Secondary, "Button_Ok", {-200.0f, -245.0f});
    auto ad = UiTheme::Button(world, body, "AdButton", Kind::Video, "Button_double", {200.0f, -245.0f});
    // This button sits between the other two and would overlap them, so SetOnUI hides it while
    // they show, and the video's showReward swaps them.
    auto take = UiTheme::Button(world, body, "TakeButton", Kind::Primary, "Button_take", {0.0f, -245.0f});

    auto* panel = layout.root->AddComponent<OfflineGoldUIController>();
    panel->popupAnchor = &layout.anchor->transform();
    panel->goldText = gold->gameObject().GetComponent<LocalizationTextSetting>();
    panel->goldIcon = coin;
    panel->timeText = time;
    panel->timeGauge = fillImage;
    panel->okButton = ok.button;
    panel->adButton = ad.button;
    panel->takeButton = take.button;
    panel->goldSfx.clip = engine::AudioClip::Load("audio/coin_tick");
    // Activation comes after the fields are assigned, because Start binds the buttons through
    // these pointers.
    layout.root->SetActive(true);
    return panel;
}

// Scales the full four-hour gold linearly by the time away: 3600 s of 14400 gives r = 0.25 and a
// quarter of the gold. Negative seconds count as 0 and anything over the cap as 1. Without a
// config the result is a default UnlimitInt.
UnlimitInt OfflineGoldUIController::OfflineGold(int seconds) {
    const UserConfig* config = UserConfig::Instance();
    if (!config) return UnlimitInt();
    const float r = std::min(static_cast<float>(std::max(seconds, 0)) / static_cast<float>(OfflineTime::kMaxSeconds), 1.0f);
    const UserData& data = UserData::Instance();
    const UnlimitInt fourHours =
        config->GetHourGold(OfflineTime::kMaxSeconds / 3600, data.GetUpgradeLevel(UserConfig::UpgradeType::Gold));
    return UnlimitInt::Lerp(UnlimitInt(), fourHours, r);
}

OfflineGoldUIController::~OfflineGoldUIController() {
    // Cleared only if it still points here, so destroying an old panel does not drop a newer one
    // that has taken over Instance.
    if (Instance == this) Instance = nullptr;
}

void OfflineGoldUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void OfflineGoldUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OfflineGoldUIController::Start() {
    BindButton(okButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    BindButton(adButton, [this] {
        PlayButtonSound();
        WatchVideo();
    });
    BindButton(takeButton, [this] {
        PlayButtonSound();
        CloseUI();
        // The doubling video may have reached a tank unlocked by the video count.
        if (MainUIController* lobby = MainUIController::Instance) lobby->CheckAdReward(1.0f);
    });
    // SetOnUI may have run before Start; a panel that has already been opened must not be hidden
    // here.
    if (!openedOnce) ClosePanelImmediate();
}

void OfflineGoldUIController::ShowGold(const UnlimitInt& gold) {
    if (goldText) goldText->SetReplacedText("*", gold.StrValue());
}

// Every frame the panel shows: the amount counts up, and its measure depends on the font
// chosen for the language, known once the label has been laid out.
void OfflineGoldUIController::LateUpdate() {
    if (IsVisible()) LayOutGoldRow();
}

// Places icon, gap and text as one block centred on x = 0. With an icon 96 wide, text 286 wide and
// a box of 600, the block is 400 wide and left is -200. The icon's centre goes to -152 and the
// box's centre to 214, so the text starts at -86, 18 units after the icon's right edge.
void OfflineGoldUIController::LayOutGoldRow() {
    engine::Text* text = goldText ? goldText->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!text || !goldIcon) return;
    engine::RectTransform& textRect = text->rectTransform();
    engine::RectTransform& iconRect = goldIcon->rectTransform();
    // Text wider than its box counts only as wide as the box, which keeps the block's width
    // bounded.
    const float width = std::min(text->preferredWidth(), textRect.sizeDelta.x);
    const float iconWidth = iconRect.sizeDelta.x;
    const float left = -(iconWidth + kCoinGap + width) * 0.5f;
    iconRect.anchoredPosition.x = left + iconWidth * 0.5f;
    // The label reads from its left edge.
    textRect.anchoredPosition.x = left + iconWidth + kCoinGap + textRect.sizeDelta.x * 0.5f;
}

void OfflineGoldUIController::SetOnUI(int seconds, std::function<void()> close) {
    if (seconds < kMinSeconds) {
        if (close) close();
        return;
    }
    seconds = std::min(seconds, OfflineTime::kMaxSeconds);
    // A count-up or video left from an earlier opening is stopped before the amounts change; its
    // callbacks read earnedGold when they run and would otherwise work with the new value.
    StopAllRoutines();
    videoCall.Cancel();
    SetOnPanel();
    isAdView = false;
    closeAction = std::move(close);
    lastSeconds = seconds;
    const float r = static_cast<float>(seconds) / static_cast<float>(OfflineTime::kMaxSeconds);
    earnedGold = OfflineGold(seconds);
    ShowGold(earnedGold);
    if (timeGauge) timeGauge->fillAmount = r;
    if (timeText) {
        // With the 240-minute cap, 7200 s away reads "120/240MIN" and the gauge stands at half.
        // Whole minutes only: 359 s shows as 5.
        timeText->SetText(std::to_string(std::min(seconds / 60, kMaxMinutes)) + "/" + std::to_string(kMaxMinutes) +
                          "MIN");
    }
    Show(okButton, true);
    Show(adButton, true);
    Show(takeButton, false);
    UserData& data = UserData::Instance();
    // Credited and saved on opening, so the gold does not depend on how or whether the panel is
    // closed.
    data.unlimitGold = data.unlimitGold + earnedGold;
    // Assigned, not added: each opening starts its own sum, and the video reward adds to it.
    paidGold = earnedGold;
    UserData::SaveData();
    BindBackButton();
}

void OfflineGoldUIController::CloseUI() {
    // A second call would replay the bar's count-up, so a hidden panel ignores it.
    if (!IsVisible()) return;
    videoCall.Cancel();
    StopAllRoutines();
    const UserData& data = UserData::Instance();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance)
        bar->PlayGoldAction(data.unlimitGold - paidGold, data.unlimitGold);
    if (MainUIController* lobby = MainUIController::Instance) lobby->RefreshUpgradeButtonUI();
    ClosePanel();
    ReleaseBackButton();
    // The callback is moved out and the member cleared before the call, so a callback that opens
    // the panel again can store a new closeAction without losing it.
    if (std::function<void()> close = std::move(closeAction)) {
        closeAction = nullptr;
        close();
    }
}

void OfflineGoldUIController::WatchVideo() {
    // One video per opening: Pending covers a call still under way, isAdView one already rewarded.
    // SetOnUI resets both.
    if (isAdView || videoCall.Pending()) return;
    RewardedVideo::Offer offer;
    offer.name = "offline gold";
    // The payment stands apart from the button changes in showReward. For 300 earned it adds 600,
    // and paidGold grows by the same amount so that CloseUI's subtraction stays right.
    offer.reward = [this] {
        UserData& data = UserData::Instance();
        data.unlimitGold = data.unlimitGold + earnedGold * 2;
        paidGold = paidGold + earnedGold * 2;
        isAdView = true;
    };
    offer.showReward = [this] {
        Show(okButton, false);
        Show(adButton, false);
        Show(takeButton, true);
        StartRoutine(CountUp(earnedGold, earnedGold * 2));
    };
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

// Both amounts are taken by value because the coroutine outlives the call that starts it, and the
// target passed in is a temporary. After the delay the label is interpolated over kCountSeconds:
// at t = 0.25 it stands a quarter of the way.
engine::Routine OfflineGoldUIController::CountUp(UnlimitInt start, UnlimitInt target) {
    co_await engine::WaitSeconds(kCountDelay);
    float t = 0.0f;
    float nextTick = 0.1f;
    while (t < kCountSeconds) {
        ShowGold(UnlimitInt::Lerp(start, target, t / kCountSeconds));
        // The first tick is due at 0.1 s and then every 0.05 s, at most one per frame. Equal
        // amounts count silently.
        if (t >= nextTick && start < target) {
            goldSfx.Play();
            nextTick += 0.05f;
        }
        co_await engine::WaitFrame{};
        t += world().time().deltaTime;
    }
    // The last frame of the loop usually stops short of the end, so the exact target is written
    // here.
    ShowGold(target);
}

}  // namespace qs
