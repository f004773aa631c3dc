/*
 * Runs the daily challenge panel: level choice, the period's abilities, replays, redraws and the
 * start of a run. SetOnUI first brings the stored record up to date, starting a new period or
 * replacing unusable values, and then draws the panel through SetModeLevel. The play and replay
 * presses check their conditions, settle any payment and end in Begin, which closes the panel and
 * calls the scene's start callback. Update runs the countdown and the info bubble's timer. Clear
 * flags, period end and abilities live in UserData, and the panel rereads them when it redraws.
 */
#include "lobby/SpecialModeUIController.h"

#include <string>

#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "shell/AudioManager.h"
#include "shell/PopupUIController.h"
#include "shell/GoldShopUIController.h"
#include "shell/RewardedVideo.h"
#include "shell/UiTheme.h"

namespace qs {

SpecialModeUIController* SpecialModeUIController::Instance = nullptr;

namespace {

using AbilityType = UserConfig::AbilityType;
using Rules = SpecialModeRules;

constexpr int kSortingOrder = 40;
constexpr glm::vec2 kBodySize{1500.0f, 900.0f};
constexpr glm::vec2 kLevelButtonSize{380.0f, 150.0f};
constexpr float kLevelRowY = 230.0f;
constexpr float kLevelSpacing = 430.0f;
constexpr float kAbilityRowY = -18.0f;
constexpr float kAbilityIconSize = 124.0f;
// The frame is 24 units taller than a button, 12 on either side; raised by 9, it shows 21 above
// the button and 3 below.
constexpr float kCheckMarkRise = 9.0f;
constexpr glm::vec4 kSlotColor{0.16f, 0.21f, 0.3f, 1.0f};
constexpr glm::vec4 kCheckColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kClearColor{0.35f, 0.85f, 0.45f, 1.0f};
constexpr glm::vec4 kAlertColor{1.0f, 0.72f, 0.4f, 1.0f};
constexpr glm::vec4 kTimeColor{0.75f, 0.86f, 1.0f, 1.0f};
constexpr glm::vec4 kBubbleColor{0.06f, 0.08f, 0.13f, 0.95f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// Both overloads accept null, so a part that was not wired is skipped. The component version
// switches its whole GameObject.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

int Level(int level) { return Rules::IsValidLevel(level) ? level : 0; }

// The panel changes the gem count in the record directly, so the currency bar has to be told;
// without a bar nothing happens.
void RefreshGemText() {
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->SetGemUI(UserData::Instance().gem);
}

}  // namespace

// Creates the parts in one go and stores them in the panel's fields. Visibility and contents left
// here are provisional: SetModeLevel chooses which play control, slots and markers show, and the
// root is activated only after the wiring is complete.
SpecialModeUIController* SpecialModeUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "SpecialModeUI", kSortingOrder, kBodySize, "Special_title", "SpecialModeAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;

    auto* panel = root->AddComponent<SpecialModeUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;

    // Offsets count from the body's centre, so half the 1500 by 900 body less the margins puts
    // this button at (-670, 404), near the upper left corner.
    auto info = UiTheme::Button(world, body, "InfoButton", UiTheme::ButtonKind::Secondary, "",
                                {-kBodySize.x * 0.5f + 80.0f, kBodySize.y * 0.5f - 46.0f}, {76.0f, 76.0f});
    info.label->SetText("?");
    info.label->fontSize = 44.0f;
    panel->infoButton = info.button;
    engine::GameObject* bubble =
        UiTheme::Node(world, body, "InfoBubble", {-300.0f, kBodySize.y * 0.5f - 190.0f}, {820.0f, 180.0f});
    UiTheme::SlicedImage(bubble, "rounded_panel", 24.0f, kBubbleColor)->color = kBubbleColor;
    UiTheme::Label(world, bubble, "InfoText", "Special_info", {0, 0}, {780.0f, 160.0f}, 30.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    panel->infoBubble = bubble;

    // The three levels, each with its remaining time and cleared marker; the check mark sits
    // on the selected one.
    engine::GameObject* check = UiTheme::Node(world, body, "CheckMark", {0.0f, kLevelRowY},
                                              kLevelButtonSize + glm::vec2(24.0f, 24.0f));
    UiTheme::SlicedImage(check, "rounded_panel", 24.0f, kCheckColor)->color = kCheckColor;
    // The frame overlaps the level buttons, so it must not take their presses.
    check->GetComponent<engine::Image>()->raycastTarget = false;
    panel->checkMark = check;
    for (int l = 0; l < Rules::kLevelCount; ++l) {
        // Centres the row on the middle level: -430, 0 and 430.
        const float x = kLevelSpacing * static_cast<float>(l - 1);
        auto level = UiTheme::Button(world, body, std::string("LevelButton") + Rules::LevelName(l),
                                     l == 2 ? UiTheme::ButtonKind::Gem : UiTheme::ButtonKind::Secondary,
                                     Rules::LevelKey(l), {x, kLevelRowY}, kLevelButtonSize);
        level.label->fontSize = 44.0f;
        level.label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 22.0f};
        panel->levelButtons[static_cast<size_t>(l)] = level.button;
        panel->remainTimeTexts[static_cast<size_t>(l)] =
            UiTheme::Label(world, level.object, "RemainTime", "", {0.0f, -38.0f}, {340.0f, 44.0f}, 30.0f,
                           engine::TextAnchor::MiddleCenter, kTimeColor);
        engine::GameObject* cleared = UiTheme::Node(world, level.object, "ClearMark", {150.0f, 60.0f}, {150.0f, 50.0f});
        UiTheme::SlicedImage(cleared, "rounded_panel", 16.0f, kClearColor)->color = kClearColor;
        cleared->GetComponent<engine::Image>()->raycastTarget = false;
        UiTheme::Label(world, cleared, "Text", "Special_cleared", {0, 0}, {140.0f, 44.0f}, 26.0f,
                       engine::TextAnchor::MiddleCenter, UiTheme::kButtonText, true);
        cleared->SetActive(false);
        panel->clearMarks[static_cast<size_t>(l)] = cleared;
    }

    // The abilities the run starts with.
    UiTheme::Label(world, body, "AbilityLabel", "Special_abilities", {0.0f, 100.0f}, {900.0f, 50.0f}, 32.0f,
                   engine::TextAnchor::MiddleCenter, kTimeColor);
    // The full six slots are made here with a provisional x; SetModeLevel centres and shows as
    // many as the level uses.
    for (int i = 0; i < Rules::kAbilitySlots; ++i) {
        engine::GameObject* slot = UiTheme::Node(world, body, "AbilityIcon" + std::to_string(i),
                                                 {kAbilityIconSpacing * static_cast<float>(i), kAbilityRowY},
                                                 glm::vec2(kAbilityIconSize));
        UiTheme::SlicedImage(slot, "rounded_panel", 24.0f, kSlotColor)->color = kSlotColor;
        engine::GameObject* icon = UiTheme::Node(world, slot, "Icon", {0.0f, 10.0f}, glm::vec2(84.0f));
        engine::Image* image = icon->AddComponent<engine::Image>();
        image->raycastTarget = false;
        panel->abilityImages[static_cast<size_t>(i)] = image;
        engine::Text* name = UiTheme::Label(world, slot, "Name", "", {0.0f, -44.0f}, {kAbilityIconSize + 6.0f, 34.0f},
                                            20.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
        panel->abilityNames[static_cast<size_t>(i)] = name->gameObject().GetComponent<LocalizationTextSetting>();
        panel->abilityIcons[static_cast<size_t>(i)] = slot;
    }

    // Reward, then the play controls along the bottom.
    UiTheme::Label(world, body, "RewardLabel", "Special_reward", {-170.0f, -150.0f}, {360.0f, 60.0f}, 34.0f,
                   engine::TextAnchor::MiddleRight, UiTheme::kBodyText);
    UiTheme::CurrencyIcon(world, body, UiTheme::Currency::Gear, {50.0f, -150.0f}, 64.0f);
    panel->rewardText = UiTheme::Label(world, body, "RewardText", "", {170.0f, -150.0f}, {160.0f, 60.0f}, 40.0f,
                                       engine::TextAnchor::MiddleLeft, kCheckColor, true);

    using Kind = UiTheme::ButtonKind;
    // The play, locked and replay controls share this spot, which works because SetModeLevel shows
    // exactly one of them at a time.
    const glm::vec2 playAt{160.0f, -320.0f};
    panel->playButton = UiTheme::Button(world, body, "PlayButton", Kind::Primary, "Button_play", playAt, {420.0f, 130.0f})
                            .button;
    auto locked = UiTheme::Button(world, body, "LockedPlayButton", Kind::Secondary, "Special_locked", playAt,
                                  {420.0f, 130.0f});
    locked.button->interactable = false;
    panel->lockedPlayButton = locked.object;
    panel->redrawButton =
        UiTheme::Button(world, body, "RedrawButton", Kind::Secondary, "Button_change", {-400.0f, -320.0f}, {360.0f, 130.0f})
            .button;

    engine::GameObject* replay = UiTheme::Node(world, body, "ReplayGroup", playAt, {10.0f, 10.0f});
    auto gem = UiTheme::Button(world, replay, "GemReplayButton", Kind::Gem, "", {-120.0f, 0.0f}, {230.0f, 130.0f});
    gem.label->SetText(std::to_string(NConstants::challengeModeGemPlayCost));
    panel->gemReplayButton = gem.button;
    panel->videoReplayButton =
        UiTheme::Button(world, replay, "VideoReplayButton", Kind::Video, "Button_replay", {130.0f, 0.0f}, {250.0f, 130.0f})
            .button;
    UiTheme::Label(world, replay, "ReplayLabel", "Special_replay", {0.0f, 92.0f}, {500.0f, 44.0f}, 28.0f,
                   engine::TextAnchor::MiddleCenter, kTimeColor);
    panel->replayGroup = replay;

    engine::GameObject* alert = UiTheme::Node(world, body, "AlertGroup", {0.0f, -220.0f}, {1100.0f, 70.0f});
    engine::Text* alertText = UiTheme::Label(world, alert, "AlertText", "Enterinfo_01", {0, 0}, {1100.0f, 70.0f}, 32.0f,
                                             engine::TextAnchor::MiddleCenter, kAlertColor, true);
    panel->alertText = alertText->gameObject().GetComponent<LocalizationTextSetting>();
    panel->alertGroup = alert;
    root->SetActive(true);
    return panel;
}

SpecialModeUIController::~SpecialModeUIController() {
    if (Instance == this) Instance = nullptr;
}

void SpecialModeUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void SpecialModeUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SpecialModeUIController::Start() {
    // The button toggles the bubble. Showing it starts the timer that Update runs down; hiding it
    // by hand zeroes the timer so that Update has nothing left to do.
    BindButton(infoButton, [this] {
        PlayButtonSound();
        const bool on = !(infoBubble && infoBubble->activeSelf());
        Show(infoBubble, on);
        visibleTime = on ? kInfoVisibleSeconds : 0.0f;
    });
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    for (int l = 0; l < SpecialModeRules::kLevelCount; ++l) {
        BindButton(levelButtons[static_cast<size_t>(l)], [this, l] {
            PlayButtonSound();
            SetModeLevel(l);
        });
    }
    BindButton(playButton, [this] { PressPlay(); });
    BindButton(gemReplayButton, [this] { PressGemReplay(); });
    BindButton(videoReplayButton, [this] { PressVideoReplay(); });
    BindButton(redrawButton, [this] { PressRedraw(); });
    Show(infoBubble, false);
    if (!openedOnce) ClosePanelImmediate();
}

// An unusable stored value is read as MultiShot, so callers get six usable types even when the
// record has not been repaired.
std::array<UserConfig::AbilityType, SpecialModeRules::kAbilitySlots> SpecialModeUIController::StoredAbilities() {
    std::array<AbilityType, SpecialModeRules::kAbilitySlots> abilities{};
    for (int i = 0; i < SpecialModeRules::kAbilitySlots; ++i) {
        const int stored = UserData::GetSpecialModeAbility(i);
        abilities[static_cast<size_t>(i)] =
            SpecialModeRules::IsValidModeAbility(stored) ? static_cast<AbilityType>(stored) : AbilityType::MultiShot;
    }
    return abilities;
}

// Order matters: the period end is bounded, then compared with the clock, then the abilities are
// renewed if needed, and only then does SetModeLevel read the record to draw the panel. Drawing
// earlier would show the old period's flags and abilities.
void SpecialModeUIController::SetOnUI(std::function<void(int, int)> start) {
    open_ = true;
    SetOnPanel();
    // Begin leaves this true, so without the reset a second opening could not start a run.
    starting = false;
    modeStartCallback = std::move(start);
    const DateTime now = Utility::Now();
    const DateTime today = Utility::Today();
    const DateTime stored = UserData::GetSpecialModeRefreshDate();
    const DateTime bounded = SpecialModeRules::BoundPeriodEnd(stored, today);
    // Written back so that the countdown and the free-run check, which read the stored date, agree
    // with the bound.
    if (bounded != stored) {
        engine::LogWarning("special mode: the stored period end ", Utility::DateTimeToString(stored),
                           " lies more than a period ahead; it ends at ", Utility::DateTimeToString(bounded));
        UserData::SetSpecialModeRefreshDate(bounded);
    }
    // A past end passes the bound unchanged and is caught here. If the stored end is today's
    // midnight and it is now 09:00, the new end becomes the next midnight.
    if (bounded < now) {
        RefreshSpecialModeData();
    } else {
        // Values an older version or an edited settings file left behind are never used as an index.
        bool valid = SpecialModeRules::IsValidSetIndex(UserData::GetAbilitySetIndex());
        for (int i = 0; i < SpecialModeRules::kAbilitySlots && valid; ++i)
            valid = SpecialModeRules::IsValidModeAbility(UserData::GetSpecialModeAbility(i));
        if (!valid) {
            engine::LogWarning("special mode: the stored ability set is out of range; drawing a new one");
            // A usable set index is kept, so the new draw still avoids that set; a bad one becomes
            // kNoSet, which excludes nothing.
            if (!SpecialModeRules::IsValidSetIndex(UserData::GetAbilitySetIndex()))
                UserData::SetAbilitySetIndex(SpecialModeRules::kNoSet);
            RefreshSpecialModeAbility();
        }
    }
    // Below zero, so the first visible Update writes the countdown at once instead of a second
    // later.
    refreshTimeTick = -1.0f;
    SetModeLevel(static_cast<int>(ModeLevel::Easy));
    BindBackButton();
}

// Leaves modeStartCallback in place, because Begin closes the panel first and calls it afterwards.
void SpecialModeUIController::CloseUI() {
    open_ = false;
    // A video still playing for this panel pays nothing once it is closed.
    videoCall.Cancel();
    ClosePanel();
    Show(infoBubble, false);
    ReleaseBackButton();
}

// The new end and the lifted clear flags are set before the draw, whose closing SaveData then
// covers them too.
void SpecialModeUIController::RefreshSpecialModeData() {
    UserData::SetSpecialModeRefreshDate(SpecialModeRules::PeriodEnd(Utility::Today()));
    for (int l = 0; l < SpecialModeRules::kLevelCount; ++l)
        UserData::SetIsSpecialModeClear(SpecialModeRules::LevelName(l), false);
    RefreshSpecialModeAbility();
}

// Draws and saves but does not touch the panel, so a caller with the panel open follows it with
// SetModeLevel. With four sets available and set 2 stored, the draw is among 0, 1 and 3.
void SpecialModeUIController::RefreshSpecialModeAbility() {
    UserData& data = UserData::Instance();
    const int previous = UserData::GetAbilitySetIndex();
    const SpecialModeRules::Draw draw = SpecialModeRules::DrawAbilities(
        data.currentStage, SpecialModeRules::IsValidSetIndex(previous) ? previous : SpecialModeRules::kNoSet,
        world().random());
    UserData::SetAbilitySetIndex(draw.setIndex);
    for (int i = 0; i < SpecialModeRules::kAbilitySlots; ++i)
        UserData::SetSpecialModeAbility(i, static_cast<int>(draw.abilities[static_cast<size_t>(i)]));
    UserData::SaveData();
}

// Redraws the panel for one level from the record and the config, so it also serves as the refresh
// after new abilities are drawn. Callers may pass any number; an invalid one selects level 0.
void SpecialModeUIController::SetModeLevel(int level) {
    level = Level(level);
    selectedLevel = level;
    const UserData& data = UserData::Instance();
    const UserConfig* config = UserConfig::Instance();
    if (checkMark && levelButtons[static_cast<size_t>(level)]) {
        const glm::vec2 at = levelButtons[static_cast<size_t>(level)]
                                 ->gameObject()
                                 .GetComponent<engine::RectTransform>()
                                 ->anchoredPosition;
        checkMark->GetComponent<engine::RectTransform>()->anchoredPosition = at + glm::vec2(0.0f, kCheckMarkRise);
    }
    const int reward = config ? config->challengeModeReward[static_cast<size_t>(level)] : 0;
    if (rewardText) rewardText->SetText("x" + std::to_string(reward));

    const int n = config ? config->challengeModeSkillCount[static_cast<size_t>(level)] : 0;
    const auto abilities = StoredAbilities();
    for (int i = 0; i < SpecialModeRules::kAbilitySlots; ++i) {
        engine::GameObject* icon = abilityIcons[static_cast<size_t>(i)];
        if (!icon) continue;
        // A level uses the first n slots. Slots 0 to 2 hold the fixed set, so a level with n of 4
        // would add just the first extra.
        const bool shown = i < n;
        icon->SetActive(shown);
        if (!shown) continue;
        // Centres n icons on x 0: three sit at -1, 0 and 1 spacings, four at -1.5, -0.5, 0.5 and
        // 1.5.
        const float x = -static_cast<float>(n - 1) * 0.5f * kAbilityIconSpacing + kAbilityIconSpacing * static_cast<float>(i);
        icon->GetComponent<engine::RectTransform>()->anchoredPosition = {x, kAbilityRowY};
        const int ability = static_cast<int>(abilities[static_cast<size_t>(i)]);
        if (LocalizationTextSetting* name = abilityNames[static_cast<size_t>(i)])
            name->ChangeKey("skill_" + std::to_string(ability) + "_title");
        if (engine::Image* image = abilityImages[static_cast<size_t>(i)]) {
            image->sprite = UiTheme::Sprite("ability_" + std::to_string(ability));
            // An image without a sprite is switched off, and the slot then shows its background
            // and name.
            image->SetEnabled(image->sprite != nullptr);
        }
    }

    // Open and cleared decide the controls: not open shows the alert and the locked button, open
    // and not cleared shows play, open and cleared shows the replay pair. Redrawing needs just an
    // open level.
    const bool open = SpecialModeRules::IsLevelOpen(level, data.currentStage);
    const bool cleared = UserData::GetIsSpecialModeClear(SpecialModeRules::LevelName(level));
    Show(alertGroup, !open);
    Show(redrawButton, open);
    Show(lockedPlayButton, !open);
    Show(playButton, open && !cleared);
    Show(replayGroup, open && cleared);
    // The keys count from 1: level 0 uses "Enterinfo_01", level 2 "Enterinfo_03".
    if (!open && alertText) alertText->ChangeKey("Enterinfo_0" + std::to_string(level + 1));
    for (int l = 0; l < SpecialModeRules::kLevelCount; ++l)
        Show(clearMarks[static_cast<size_t>(l)], UserData::GetIsSpecialModeClear(SpecialModeRules::LevelName(l)));
}

void SpecialModeUIController::RefreshRemainTimeText() {
    const std::string text = SpecialModeRules::RemainTimeText(Utility::Now(), UserData::GetSpecialModeRefreshDate());
    for (engine::Text* t : remainTimeTexts)
        if (t) t->SetText(text);
}

void SpecialModeUIController::Update() {
    if (!IsVisible()) return;
    // Unscaled, so the timers keep running when the game's time scale is 0.
    const float dt = world().time().unscaledDeltaTime;
    if (visibleTime > 0.0f) {
        visibleTime -= dt;
        if (visibleTime <= 0.0f) Show(infoBubble, false);
    }
    refreshTimeTick -= dt;
    if (refreshTimeTick < 0.0f) {
        // Restarted at 1 without carrying the remainder over; the text comes from the clock, so a
        // late refresh adds no error.
        refreshTimeTick = 1.0f;
        RefreshRemainTimeText();
    }
}

// `starting` is set first so that a second press or a late video callback cannot start the run
// twice. The panel is closed before the callback, which receives the level and the number of
// abilities it uses.
void SpecialModeUIController::Begin() {
    if (starting) return;
    starting = true;
    const UserConfig* config = UserConfig::Instance();
    const int n = config ? config->challengeModeSkillCount[static_cast<size_t>(selectedLevel)] : 0;
    CloseUI();
    if (modeStartCallback) modeStartCallback(selectedLevel, n);
}

// Checks the level again instead of relying on which buttons are visible; a cleared level has to
// go through a replay.
void SpecialModeUIController::PressPlay() {
    const UserData& data = UserData::Instance();
    if (starting || !SpecialModeRules::IsLevelOpen(selectedLevel, data.currentStage) ||
        UserData::GetIsSpecialModeClear(SpecialModeRules::LevelName(selectedLevel)))
        return;
    PlayButtonSound();
    Begin();
}

void SpecialModeUIController::ShowNotEnoughGems() {
    // Yes leaves this panel for the gold shop's gem page.
    GoldShopUIController::ShowNoGemsPopup([this] { CloseUI(); });
}

void SpecialModeUIController::PressGemReplay() {
    if (starting) return;
    UserData& data = UserData::Instance();
    if (data.gem < NConstants::challengeModeGemPlayCost) {
        ShowNotEnoughGems();
        return;
    }
    PlayButtonSound();
    data.gem -= NConstants::challengeModeGemPlayCost;
    RefreshGemText();
    // Lifting the clear flag is what the gems buy. It is set before SaveData so that payment and
    // replay are stored together.
    UserData::SetIsSpecialModeClear(SpecialModeRules::LevelName(selectedLevel), false);
    UserData::SaveData();
    Begin();
}

void SpecialModeUIController::PressVideoReplay() {
    if (starting) return;
    PlayButtonSound();
    // Captured by value: the player may pick another level while the video runs, yet the replay
    // belongs to the one it was asked for.
    const int level = selectedLevel;
    RewardedVideo::Offer offer;
    offer.name = "special-mode replay";
    // Changes the record alone and does not use the panel, whereas showReward does the visible
    // part and needs the panel still open.
    offer.reward = [level] { UserData::SetIsSpecialModeClear(SpecialModeRules::LevelName(level), false); };
    offer.showReward = [this, level] {
        // Begin reads selectedLevel, so it is put back to the level the video was watched for.
        selectedLevel = level;
        if (IsOpen()) Begin();
    };
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

// Opens a popup with two ways to pay, a video or gems. Both lead to RefreshSpecialModeAbility and
// a redraw of the selected level. Without a popup nothing happens, not even the sound.
void SpecialModeUIController::PressRedraw() {
    PopupUIController* popup = PopupUIController::Instance();
    if (!popup) return;
    PlayButtonSound();
    popup->SetOnUI("Popup_change_title", "Popup_change_txt", "Button_Ok", nullptr)
        .SetIsCloseButtuon(true)
        .SetModeAbilityResetButton(
            [this] {
                RewardedVideo::Offer offer;
                offer.name = "special-mode redraw";
                offer.reward = [this] { RefreshSpecialModeAbility(); };
                offer.showReward = [this] {
                    if (IsOpen()) SetModeLevel(selectedLevel);
                };
                videoCall = RewardedVideo::Play(world(), std::move(offer));
            },
            [this] {
                UserData& data = UserData::Instance();
                if (data.gem < NConstants::challengeModeAbilityRefreshCost) {
                    ShowNotEnoughGems();
                    return;
                }
                // Deducted before the draw, whose SaveData then writes the new balance and the new
                // abilities together.
                data.gem -= NConstants::challengeModeAbilityRefreshCost;
                RefreshGemText();
                RefreshSpecialModeAbility();
                SetModeLevel(selectedLevel);
            });
}

}  // namespace qs
