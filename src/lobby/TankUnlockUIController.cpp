/*
 * Runs the popup that celebrates a newly unlocked tank. SetOnUI either shows a type at once or, if
 * the popup is already up, puts it in a queue from which CloseUI takes one entry at a time.
 * ShowPendingStageUnlock feeds it from the flags held in InGameManager. The glow object doubles as
 * the animation switch: SetOnUI activates it, CloseUI deactivates it, and Update moves it only
 * while it is active.
 */
#include "lobby/TankUnlockUIController.h"

#include <cmath>

#include "battle/InGameManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/ShopUIController.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

TankUnlockUIController* TankUnlockUIController::Instance = nullptr;

namespace {

using Tank = UserConfig::TankType;

constexpr int kSortingOrder = 75;  // above the lobby's panels, below the message popup
constexpr glm::vec2 kBodySize{900.0f, 640.0f};
// The three pictures: the tank icon in the paint of a light, a heavy and a special tank.
constexpr glm::vec4 kPictureTint[] = {{0.55f, 0.78f, 0.45f, 1.0f}, {0.78f, 0.62f, 0.4f, 1.0f}, {0.5f, 0.7f, 1.0f, 1.0f}};
constexpr glm::vec4 kGlowColor{1.0f, 0.86f, 0.3f, 0.55f};

}  // namespace

// The result indexes kPictureTint, so it must stay within 0 to 2. A type without its own case,
// such as Sonic, takes 2.
int TankUnlockUIController::PictureIndex(Tank type) {
    switch (type) {
        case Tank::Destroyer:
        case Tank::DestroyerMk2: return 0;
        case Tank::Mammoth: return 1;
        default: return 2;
    }
}

TankUnlockUIController* TankUnlockUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "TankUnlockUI", kSortingOrder, kBodySize, "Tank_unlock_title", "UnlockAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;
    auto* popup = root->AddComponent<TankUnlockUIController>();
    popup->popupAnchor = &modal.anchor->transform();

    engine::GameObject* glow = UiTheme::Node(world, body, "Effect", {0.0f, 40.0f}, {330.0f, 330.0f});
    UiTheme::SlicedImage(glow, "rounded_panel", 60.0f, kGlowColor)->color = kGlowColor;
    // The glow is decoration and must not catch presses.
    glow->GetComponent<engine::Image>()->raycastTarget = false;
    popup->effect = glow;
    engine::GameObject* icon = UiTheme::Node(world, body, "TankIcon", {0.0f, 40.0f}, {300.0f, 225.0f});
    popup->tankIcon = UiTheme::IconImage(icon, "icon_tank");
    engine::Text* name = UiTheme::Label(world, body, "NameText", "Tank_unlock_txt", {0.0f, -175.0f},
                                        {kBodySize.x - 80.0f, 90.0f}, 46.0f, engine::TextAnchor::MiddleCenter,
                                        UiTheme::kBodyText, true);
    popup->nameText = name->gameObject().GetComponent<LocalizationTextSetting>();
    auto ok = UiTheme::Button(world, body, "OkButton", UiTheme::ButtonKind::Primary, "Button_Ok", {0.0f, -265.0f},
                              {320.0f, 100.0f});
    popup->okButton = ok.button;
    root->SetActive(true);
    return popup;
}

TankUnlockUIController::~TankUnlockUIController() {
    if (Instance == this) Instance = nullptr;
}

void TankUnlockUIController::Awake() {
    PanelController::Awake();
    Instance = this;
    unlockSfx.clip = engine::AudioClip::Load("audio/tank_unlock");
}

void TankUnlockUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TankUnlockUIController::Start() {
    BindButton(okButton, [this] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
        CloseUI();
    });
    if (!openedOnce) ClosePanelImmediate();
}

void TankUnlockUIController::BackButtonEvent() { CloseUI(); }

void TankUnlockUIController::SetOnUI(Tank type) {
    // CloseUI relies on this test: once ClosePanel has run it has to fail, or the next type would
    // go back into the queue instead of being shown.
    if (IsVisible() && AcceptsInput()) {
        waiting.push_back(type);
        return;
    }
    SetOnPanel();
    shownType = type;
    // Every type gets its own picture and name, the research tank too.
    shownPicture = PictureIndex(type);
    if (tankIcon) tankIcon->color = kPictureTint[shownPicture];
    // The label keeps the key given in Build; only the tank name put in place of its "*" changes.
    if (nameText) nameText->SetReplacedText("*", ShopUIController::TankName(static_cast<int>(type)));
    if (effect) effect->SetActive(true);
    unlockSfx.Play();
    BindBackButton();
}

void TankUnlockUIController::CloseUI() {
    if (effect) effect->SetActive(false);
    ClosePanel();
    ReleaseBackButton();
    // Comes last, because SetOnUI switches the glow on and binds the back button again, and the
    // steps above would undo both. With Mammoth shown and Sonic waiting, the first OK brings up
    // Sonic and the second leaves the popup closed.
    if (!waiting.empty()) {
        const Tank next = waiting.front();
        waiting.pop_front();
        SetOnUI(next);
    }
}

bool TankUnlockUIController::ShowPendingStageUnlock() {
    InGameManager* game = InGameManager::Instance;
    if (!game || game->isGameOverPrevPlay) return false;
    // Flag i stands for entry i here, so the order must match and there may be no more flags than
    // entries. With flags {false, true, true} the first call shows Mammoth and the next one
    // MammothMk2.
    static constexpr Tank kStageTanks[] = {Tank::DestroyerMk2, Tank::Mammoth, Tank::MammothMk2};
    for (size_t i = 0; i < game->IsTankStageUnlock.size(); ++i) {
        if (!game->IsTankStageUnlock[i]) continue;
        // Cleared before the popup opens, so the same unlock is not announced again. The return
        // below leaves later flags set for the next call.
        game->IsTankStageUnlock[i] = false;
        UserData::SaveData();
        SetOnUI(kStageTanks[i]);
        return true;
    }
    return false;
}

void TankUnlockUIController::Update() {
    if (!effect || !effect->activeSelf()) return;
    // A slow turn and breath in real time, so it goes on under a paused game too.
    const float t = static_cast<float>(world().time().unscaledTime);
    // Angle and scale come from the clock itself, not from a running sum, so the frame rate does
    // not change the speed. 40 degrees a second is a full turn in 9 s, and the scale swings
    // between 0.94 and 1.06 about every 1.26 s.
    effect->transform().SetLocalEulerAngles({0.0f, 0.0f, t * 40.0f});
    const float s = 1.0f + 0.06f * std::sin(t * 5.0f);
    effect->transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace qs
