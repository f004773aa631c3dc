/*
 * Shows the player's gold, gems and gears on a canvas of its own, with a short info bubble under
 * the gear pill. Build keeps the root inactive until the parts are stored in the component's
 * fields, because Awake attaches its listeners to the buttons it finds there. The setters write a
 * text at once, while the two count-up routines write it every frame and finish on the value held
 * in UserData. No code here changes a currency: callers change the record first and then ask for
 * the animation.
 */
#include "lobby/GoldAndGemUIController.h"

#include <algorithm>
#include <string>

#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/ButtonActionController.h"
#include "shell/UiTheme.h"

namespace qs {

GoldAndGemUIController* GoldAndGemUIController::Instance = nullptr;

namespace {
constexpr int kSortingOrder = 12;  // above the lobby
constexpr float kBarY = -64.0f;    // from the top edge
constexpr float kPillHeight = 88.0f;
constexpr glm::vec4 kPillColor{0.06f, 0.08f, 0.14f, 0.85f};
constexpr glm::vec4 kBubbleColor{0.96f, 0.93f, 0.84f, 0.97f};
constexpr glm::vec4 kBubbleText{0.18f, 0.14f, 0.08f, 1.0f};

// One currency pill anchored to the top-right corner: plate, icon, value text.
engine::Text* Pill(engine::World& world, engine::GameObject* root, const char* name, UiTheme::Currency currency,
                   float x, float width, engine::GameObject** object) {
    engine::GameObject* pill = UiTheme::Node(world, root, name, {x, kBarY}, {width, kPillHeight}, {1.0f, 1.0f});
    UiTheme::SlicedImage(pill, "rounded_panel", 24.0f, kPillColor)->color = kPillColor;
    // Offsets count from the pill's centre. In a pill 400 wide the icon is centred at -156 and
    // spans -191 to -121, and the value text is centred at 30 and spans -120 to 180, so the two
    // sit side by side.
    UiTheme::CurrencyIcon(world, pill, currency, {-width * 0.5f + 44.0f, 0.0f}, 70.0f)->raycastTarget = false;
    engine::Text* text = UiTheme::Label(world, pill, "Value", "", {30.0f, 2.0f}, {width - 100.0f, kPillHeight - 10.0f},
                                        46.0f, engine::TextAnchor::MiddleRight, UiTheme::kBodyText, true);
    text->wrap = false;
    // The out parameter is optional; Build uses it to get at the pill's object and make it
    // pressable.
    if (object) *object = pill;
    return text;
}
}  // namespace

GoldAndGemUIController* GoldAndGemUIController::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("GoldAndGemUI");
    // Stays inactive until the end of Build, so that Awake does not meet null buttons and skip
    // their listeners.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    engine::GameObject* anchor = UiTheme::Node(world, root, "BarAnchor", {0, 0}, {0, 0});
    anchor->GetComponent<engine::RectTransform>()->Stretch();

    auto* bar = root->AddComponent<GoldAndGemUIController>();
    bar->canvas = canvas;
    engine::GameObject* goldPill = nullptr;
    engine::GameObject* gemPill = nullptr;
    // The three pills run right to left from the corner: gold covers -1030 to -630, gem -620 to
    // -380 and gear -360 to -60. A change of one width means moving its neighbours.
    bar->goldText = Pill(world, anchor, "Gold", UiTheme::Currency::Gold, -830.0f, 400.0f, &goldPill);
    bar->gemText = Pill(world, anchor, "Gem", UiTheme::Currency::Gem, -500.0f, 240.0f, &gemPill);
    // The gold and gem pills open the shop, at its gold packs or its gem offers.
    for (engine::GameObject* pill : {goldPill, gemPill}) {
        pill->GetComponent<engine::Image>()->raycastTarget = true;
        pill->AddComponent<ButtonActionController>();
    }
    bar->goldButton = goldPill->AddComponent<engine::Button>();
    bar->gemButton = gemPill->AddComponent<engine::Button>();
    bar->gemBonusNotiImage = UiTheme::Dot(world, gemPill, {-6.0f, -6.0f});
    // Hidden until SetOnOffGemBonusNoti turns it on.
    bar->gemBonusNotiImage->gameObject().SetActive(false);
    engine::GameObject* gearPill = nullptr;
    bar->gearText = Pill(world, anchor, "Gear", UiTheme::Currency::Gear, -210.0f, 300.0f, &gearPill);
    // The gear pill is the gear-info control.
    gearPill->GetComponent<engine::Image>()->raycastTarget = true;
    bar->gearInfoButton = gearPill->AddComponent<engine::Button>();
    gearPill->AddComponent<ButtonActionController>();

    engine::GameObject* bubble = UiTheme::Node(world, anchor, "GearInfoBubble", {-300.0f, -240.0f}, {560.0f, 170.0f},
                                               {1.0f, 1.0f});
    UiTheme::SlicedImage(bubble, "rounded_panel", 24.0f, kBubbleColor)->color = kBubbleColor;
    bubble->GetComponent<engine::Image>()->raycastTarget = false;
    UiTheme::Label(world, bubble, "Text", "Lobby_gear_info", {0.0f, 0.0f}, {520.0f, 150.0f}, 32.0f,
                   engine::TextAnchor::MiddleCenter, kBubbleText);
    bubble->SetActive(false);
    bar->gearInfoBubble = bubble;
    root->SetActive(true);
    return bar;
}

GoldAndGemUIController::~GoldAndGemUIController() {
    // The comparison matters when a second bar has already taken over Instance: destroying the
    // older one must not clear the newer one's entry.
    if (Instance == this) Instance = nullptr;
}

void GoldAndGemUIController::Awake() {
    Instance = this;
    goldSfx.clip = engine::AudioClip::Load("audio/coin_tick");
    gemSfx.clip = engine::AudioClip::Load("audio/gem_tick");
    // One listener body serves both pills, with isGold copied into each. openGoldShop is looked up
    // at the press and not here, so the scene may assign it after Awake; until then a press does
    // nothing and makes no sound.
    for (auto [button, isGold] : {std::pair{goldButton, true}, std::pair{gemButton, false}}) {
        if (!button) continue;
        button->onClick.AddListener([this, isGold] {
            if (!openGoldShop) return;
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
            openGoldShop(isGold);
        });
    }
    if (gearInfoButton) {
        gearInfoButton->onClick.AddListener([this] {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
            ToggleGearInfo();
        });
    }
}

void GoldAndGemUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GoldAndGemUIController::Update() {
    // displayTime is both the countdown and the sign that one is running: zero or less means there
    // is no bubble to hide.
    if (displayTime <= 0.0f) return;
    displayTime -= world().time().unscaledDeltaTime;
    if (displayTime <= 0.0f && gearInfoBubble) gearInfoBubble->SetActive(false);
}

void GoldAndGemUIController::SetOnUI() {
    if (canvas) canvas->SetEnabled(true);
}

void GoldAndGemUIController::CloseUI() {
    // Only the canvas is switched off, not the object. The bubble and its time are cleared as
    // well, so the bar does not come back with an old bubble open.
    if (canvas) canvas->SetEnabled(false);
    if (gearInfoBubble) gearInfoBubble->SetActive(false);
    displayTime = 0.0f;
}

bool GoldAndGemUIController::IsShown() const { return canvas && canvas->enabled(); }

void GoldAndGemUIController::SetGoldUI(const UnlimitInt& gold) {
    if (goldText) goldText->SetText(gold.StrValue());
}
void GoldAndGemUIController::SetGoldUI(int gold) {
    if (goldText) goldText->SetText(Utility::GetNumeralSystemString(static_cast<float>(gold)));
}
void GoldAndGemUIController::SetGemUI(int gem) {
    if (gemText) gemText->SetText(std::to_string(gem));
}
void GoldAndGemUIController::SetGearUI(int gear) {
    if (gearText) gearText->SetText(std::to_string(gear));
}

void GoldAndGemUIController::PlayGoldAction(const UnlimitInt& start, const UnlimitInt& target) {
    // Two routines writing the same text would make it flicker between their values, so the older
    // one is stopped first. The handle is valid only while a count-up is unfinished, since the
    // routine clears it at its end.
    if (goldAction.valid()) StopRoutine(goldAction);
    goldAction = StartRoutine(GoldAction(start, target), "GoldAction");
}

void GoldAndGemUIController::PlayGemAction(int start, int target) {
    if (gemAction.valid()) StopRoutine(gemAction);
    gemAction = StartRoutine(GemAction(start, target), "GemAction");
}

void GoldAndGemUIController::ToggleGearInfo() {
    if (!gearInfoBubble) return;
    const bool show = !gearInfoBubble->activeSelf();
    gearInfoBubble->SetActive(show);
    // A second press closes the bubble early and zeroes the countdown, so the next opening gets
    // its full three seconds.
    displayTime = show ? kGearInfoDisplayTime : 0.0f;
}

// Both amounts are taken by value: the routine lives on over many frames, after the references
// given to PlayGoldAction may have gone.
engine::Routine GoldAndGemUIController::GoldAction(UnlimitInt start, UnlimitInt target) {
    float elapsed = 0.0f;
    float tick = kFirstTick;
    const bool rising = start < target;
    // Each pass draws first and adds the frame time afterwards. With frames of 0.25 s the text
    // shows 0, 25, 50 and 75 percent of the way, and the line after the loop supplies the last
    // value.
    while (elapsed < kActionDuration) {
        SetGoldUI(UnlimitInt::Lerp(start, target, elapsed / kActionDuration));
        const float dt = world().time().unscaledDeltaTime;
        elapsed += dt;
        if (rising) {
            tick -= dt;
            if (tick < 0.0f) {
                goldSfx.Play();
                ++goldTickCount;
                // The interval is set afresh, not added to the remainder, so at most one sound
                // plays per frame. With frames of 0.04 s the first sound comes on the third frame
                // and the later ones on every second frame, 0.08 s apart.
                tick = kTickInterval;
            }
        }
        co_await engine::WaitFrame{};
    }
    SetGoldUI(UserData::Instance().unlimitGold);  // the record wins over the animation's target
    // Clears the handle so that the next PlayGoldAction does not stop a routine that has already
    // ended.
    goldAction = {};
}

engine::Routine GoldAndGemUIController::GemAction(int start, int target) {
    float elapsed = 0.0f;
    float tick = kFirstTick;
    while (elapsed < kActionDuration) {
        const float t = std::clamp(elapsed / kActionDuration, 0.0f, 1.0f);
        // The cast drops the fraction: from 10 to 13, halfway gives 11.5 and shows 11. When gems
        // are spent the difference is negative and the number runs down, without tick sounds.
        SetGemUI(static_cast<int>(static_cast<float>(start) + static_cast<float>(target - start) * t));
        const float dt = world().time().unscaledDeltaTime;
        elapsed += dt;
        if (start < target) {
            tick -= dt;
            if (tick < 0.0f) {
                gemSfx.Play();
                ++gemTickCount;
                tick = kTickInterval;
            }
        }
        co_await engine::WaitFrame{};
    }
    // Reads the record again, so a gem change made during the second of counting is still shown
    // correctly.
    SetGemUI(UserData::Instance().gem);
    gemAction = {};
}

void GoldAndGemUIController::SetOnOffGemBonusNoti(bool on) {
    if (gemBonusNotiImage) gemBonusNotiImage->gameObject().SetActive(on);
}

}  // namespace qs
