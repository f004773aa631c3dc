/*
 * Turns a rewarded video into one extra ability for the tank. SetOnUI picks from Candidates, fills
 * the icon and texts and opens the panel; WatchVideo plays the video, whose reward callback calls
 * Grant and whose closed callback calls CloseUI. These steps share abilityType, isAdView and the
 * stored close action, which SetOnUI sets together. The close control, the back key and a rewarded
 * video leave through CloseUI, which hands control back by running that action.
 */
#include "lobby/SpecialAbilityUIController.h"

#include <string>
#include <utility>

#include "battle/InGameManager.h"
#include "core/LocalizationTextSetting.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/MainUIController.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"
#include "tank/TankController.h"

namespace qs {

SpecialAbilityUIController* SpecialAbilityUIController::Instance = nullptr;

namespace {

using Ability = UserConfig::AbilityType;

constexpr int kSortingOrder = 45;  // above the battle's panels, below the loading panel and popups
constexpr glm::vec2 kBodySize{900.0f, 660.0f};
constexpr glm::vec2 kIconSize{200.0f, 200.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// The enum's number is part of the language key: value 3 with "_title" gives "skill_3_title".
// Renumbering AbilityType would therefore point the panel at other texts.
std::string AbilityKey(Ability type, const char* suffix) {
    return "skill_" + std::to_string(static_cast<int>(type)) + suffix;
}

}  // namespace

// An empty `has` leaves the full list. For a tank that already has MinigunDrone the result is
// MultiShot and GuardianTurret, in that order.
std::vector<Ability> SpecialAbilityUIController::Candidates(const std::function<bool(Ability)>& has) {
    std::vector<Ability> candidates;
    for (Ability a : {Ability::MultiShot, Ability::MinigunDrone, Ability::GuardianTurret})
        if (!has || !has(a)) candidates.push_back(a);
    return candidates;
}

SpecialAbilityUIController* SpecialAbilityUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal = UiTheme::ModalPanel(world, "SpecialAbilityUI", kSortingOrder, kBodySize,
                                                          "Bonus_ability_title", "SpecialAbilityAnchor");
    engine::GameObject* body = modal.body;
    auto* panel = modal.root->AddComponent<SpecialAbilityUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    engine::GameObject* iconNode = UiTheme::Node(world, body, "Icon", {0.0f, 110.0f}, kIconSize);
    panel->icon = UiTheme::IconImage(iconNode, UiTheme::AbilitySprite(static_cast<int>(Ability::MultiShot)));
    engine::Text* name = UiTheme::Label(world, body, "NameText", "", {0.0f, -40.0f}, {kBodySize.x - 80.0f, 70.0f},
                                        48.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    panel->nameText = name->gameObject().GetComponent<LocalizationTextSetting>();
    engine::Text* info = UiTheme::Label(world, body, "InfoText", "", {0.0f, -135.0f}, {kBodySize.x - 100.0f, 110.0f},
                                        34.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText);
    panel->infoText = info->gameObject().GetComponent<LocalizationTextSetting>();
    auto video = UiTheme::Button(world, body, "AdButton", UiTheme::ButtonKind::Video, "Button_free", {0.0f, -255.0f},
                                 {340.0f, 100.0f});
    panel->adButton = video.button;
    panel->closeButton = UiTheme::CloseButton(world, body).button;
    modal.root->SetActive(true);
    return panel;
}

SpecialAbilityUIController::~SpecialAbilityUIController() {
    // Cleared only while it still points here, so a panel destroyed late does not wipe the pointer
    // of a newer one.
    if (Instance == this) Instance = nullptr;
}

void SpecialAbilityUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void SpecialAbilityUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SpecialAbilityUIController::Start() {
    BindButton(adButton, [this] {
        PlayButtonSound();
        WatchVideo();
    });
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    if (!openedOnce) ClosePanelImmediate();
}

bool SpecialAbilityUIController::SetOnUI(std::function<void()> closeAction) {
    const TankController* tank = TankController::Instance;
    const std::vector<Ability> candidates =
        Candidates([tank](Ability a) { return tank && tank->IsAbilitySelected(a); });
    // No member has been changed up to here, so a refused offer leaves the panel as it was and the
    // caller has to carry on by itself.
    if (!tank || candidates.empty()) return false;
    // Range has to exclude its upper bound, since the result is used as an index: two candidates
    // give 0 or 1.
    abilityType = candidates[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(candidates.size())))];
    // Reset per offer; left true from an earlier reward, it would make WatchVideo refuse.
    isAdView = false;
    onClose = std::move(closeAction);
    if (icon) icon->sprite = UiTheme::Sprite(UiTheme::AbilitySprite(static_cast<int>(abilityType)));
    if (nameText) nameText->ChangeKey(AbilityKey(abilityType, "_title"));
    if (infoText) infoText->ChangeKey(AbilityKey(abilityType, "_txt"));
    SetOnPanel();
    BindBackButton();
    engine::LogInfo("bonus ability offered: ", static_cast<int>(abilityType));
    return true;
}

void SpecialAbilityUIController::CloseUI() {
    if (!IsVisible()) return;
    videoCall.Cancel();
    ClosePanel();
    ReleaseBackButton();
    // Taken out first: the action may open a panel that opens this one again.
    std::function<void()> action = std::move(onClose);
    // A moved-from std::function has an unspecified value, so the member is emptied by hand;
    // otherwise a later close could run the old action again.
    onClose = nullptr;
    if (action) action();
}

// Checks the tank again, since time passes between the offer and the reward. With no tank, or with
// the ability gained meanwhile, neither the tank nor pickedAbilities is changed.
void SpecialAbilityUIController::Grant() {
    TankController* tank = TankController::Instance;
    if (!tank || tank->IsAbilitySelected(abilityType)) return;
    tank->AddAbility(abilityType);
    if (InGameManager* game = InGameManager::Instance) game->pickedAbilities.push_back(abilityType);
    engine::LogInfo("bonus ability granted: ", static_cast<int>(abilityType));
}

void SpecialAbilityUIController::WatchVideo() {
    if (videoCall.Pending() || isAdView) return;
    isAdView = false;
    RewardedVideo::Offer offer;
    offer.name = "bonus ability";
    offer.reward = [this] {
        // Set even if Grant then adds nothing, so the closed callback still shuts the panel after
        // an earned reward.
        isAdView = true;
        Grant();
    };
    offer.closed = [this] {
        // A video that ended without its reward leaves the offer open, and the player can try
        // again or close it.
        if (!isAdView) return;
        CloseUI();
        // The video count may have reached a tank unlocked by it.
        if (MainUIController* lobby = MainUIController::Instance) lobby->CheckAdReward(1.0f);
    };
    videoCall = RewardedVideo::Play(world(), std::move(offer));
}

}  // namespace qs
