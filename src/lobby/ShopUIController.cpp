/*
 * Runs the tank shop: it builds the panel, works out from UserData whether a tank is owned or how
 * it is locked, and lets the player page, buy and select while the shown tank fires at target
 * cubes. SetOnUI and SetOnUI_SubTank choose the mode, main tank or sub-tank slot, and set the
 * indexes before Open starts the demonstration. Paging goes through PutOnShow, which changes the
 * tank in the scene, then SetTankUI and ShowTankControls, which redraw the panel. BuyTank and
 * UseTank write to UserData and save it. CloseUI stops the demonstration, puts the main tank back
 * and hands over to the lobby or the sub-tank panel.
 */
#include "lobby/ShopUIController.h"

#include <string>

#include "battle/CubeTemplateBuilder.h"
#include "battle/EnemyManager.h"
#include "battle/InGameCameraController.h"
#include "battle/InGameManager.h"
#include "battle/ShopDummyEnemyController.h"
#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/AbilityBadge.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/SubTankUIController.h"
#include "shell/AudioManager.h"
#include "shell/GoldShopUIController.h"
#include "shell/UiTheme.h"
#include "tank/TankController.h"
#include "tank/TankModelController.h"
#include "tank/TankWeaponController.h"

namespace qs {

// Set in Awake; OnDestroy and the destructor clear it only if it still points at the object going
// away, so a newer shop is not unpublished by an older one.
ShopUIController* ShopUIController::Instance = nullptr;

namespace {

using Tank = UserConfig::TankType;
using State = ShopUIController::UnlockState;
using Angle = InGameCameraController::AngleState;

constexpr int kSortingOrder = 20;  // above the lobby, below popups
constexpr glm::vec2 kActionSize{460.0f, 140.0f};
constexpr glm::vec2 kLockPlateSize{820.0f, 150.0f};
constexpr float kActionY = 130.0f;  // centre of the action row above the bottom edge
constexpr float kTitleTop = -190.0f;  // centre of the title plate below the top edge, clear of the currency bar
constexpr glm::vec4 kPlateColor{0.08f, 0.11f, 0.18f, 0.86f};
constexpr glm::vec4 kInUseColor{0.3f, 0.34f, 0.4f, 0.95f};
constexpr glm::vec4 kProgressColor{1.0f, 0.82f, 0.3f, 1.0f};
constexpr glm::vec4 kShortColor{1.0f, 0.45f, 0.4f, 1.0f};
// Target cubes: far beyond any shot's damage, so they stand for the whole demonstration.
constexpr float kTargetMaxHp = 1e10f;
// A tenth of the maximum above: 1e9 against 1e10.
constexpr float kTargetHp = 1e9f;
constexpr int kTargetTier = 4;

// Silent when no AudioManager exists.
void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

// Switches the whole object that owns the component, children included. A null component is
// ignored, so callers need not check for a missing widget.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// Gives null when the label is null or carries no localization component; the code that uses the
// stored pointers checks for that.
LocalizationTextSetting* SettingOf(engine::Text* text) {
    return text ? text->gameObject().GetComponent<LocalizationTextSetting>() : nullptr;
}

engine::GameObject* Plate(engine::World& world, engine::GameObject* parent, const char* name, glm::vec2 position,
                          glm::vec2 size, glm::vec4 color, glm::vec2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* o = UiTheme::Node(world, parent, name, position, size, anchor);
    UiTheme::SlicedImage(o, "rounded_panel", 24.0f, color)->color = color;
    return o;
}

// A round paging control with the arrow pointing left (-1) or right (+1).
engine::Button* ArrowButton(engine::World& world, engine::GameObject* parent, const char* name, float side) {
    // The side picks the screen edge and the offset points inward from it: side -1 anchors at the
    // left edge with x = +120, side +1 at the right edge with x = -120.
    const glm::vec2 anchor{side < 0.0f ? 0.0f : 1.0f, 0.5f};
    engine::GameObject* o = Plate(world, parent, name, {-side * 120.0f, 40.0f}, {150.0f, 150.0f}, kPlateColor, anchor);
    engine::GameObject* arrow = UiTheme::Node(world, o, "Arrow", {0.0f, 0.0f}, {96.0f, 96.0f});
    UiTheme::IconImage(arrow, "icon_arrow");
    // An x scale of -1 mirrors the icon, so one arrow image serves both directions.
    arrow->transform().SetLocalScale({side, 1.0f, 1.0f});
    return o->AddComponent<engine::Button>();
}

}  // namespace

// ---- rules -------------------------------------------------------------------------------

State ShopUIController::LockKind(int tankIndex) {
    // The lock a tank has by its type, whatever the player owns. GetUnlockState asks for it only
    // after the ownership test has failed. Without a default label, compilers that check enum
    // switches can point out a tank type added without a case.
    switch (static_cast<Tank>(tankIndex)) {
        case Tank::DestroyerMk2:
        case Tank::Mammoth:
        case Tank::MammothMk2: return State::Locked_Stage;
        case Tank::Gatling:
        case Tank::GatlingMk2: return State::Locked_Ads;
        case Tank::Tesla:
        case Tank::Plasma:
        case Tank::PhotonCruiser:
        case Tank::BattleShip:
        case Tank::BlazeTank:
        case Tank::Frost: return State::Locked_Gem;
        case Tank::Sonic: return State::Locked_Mode;
        case Tank::Destroyer: break;
    }
    return State::Unlocked;
}

// The Destroyer counts as owned whatever the save holds. For the others, an index past the end of
// isTankUnlocked means locked, so a list shorter than the tank count can be read without resizing
// it first.
bool ShopUIController::IsTankUnlocked(const UserData& data, int tankIndex) {
    if (tankIndex == static_cast<int>(Tank::Destroyer)) return true;
    return tankIndex >= 0 && static_cast<size_t>(tankIndex) < data.isTankUnlocked.size() &&
           data.isTankUnlocked[static_cast<size_t>(tankIndex)];
}

State ShopUIController::GetUnlockState(const UserData& data, int tankIndex) {
    return IsTankUnlocked(data, tankIndex) ? State::Unlocked : LockKind(tankIndex);
}

// What the number means depends on the lock: a gem price for Locked_Gem, a count of ad views for
// Locked_Ads, and the number put into the lock text for Locked_Stage. An index outside the table
// gives 0.
int ShopUIController::UnlockFigure(int tankIndex) {
    if (tankIndex < 0 || tankIndex >= kTankCount) return 0;
    return NConstants::tankUnlockCost[static_cast<size_t>(tankIndex)];
}

// An empty sub-tank slot holds -1, so it never matches a real tank index.
bool ShopUIController::IsInUse(const UserData& data, int tankIndex) {
    return tankIndex == data.selectedTankIndex || tankIndex == data.firstSubTankIndex ||
           tankIndex == data.secondSubTankIndex;
}

// Keys count from 1 while indexes count from 0: index 0 gives "tank_name1".
std::string ShopUIController::TankNameKey(int tankIndex) { return "tank_name" + std::to_string(tankIndex + 1); }

std::string ShopUIController::TankName(int tankIndex) {
    // The key itself is returned when there is no language manager or it has no text for the key,
    // so the result is never an empty optional.
    const std::string key = TankNameKey(tankIndex);
    if (LocalizationParsingManager* language = LocalizationParsingManager::Instance())
        return language->LocalizationText(key).value_or(key);
    return key;
}

// Both neighbours wrap round: before index 0 comes kTankCount - 1, and after kTankCount - 1 comes
// 0.
int ShopUIController::PrevIndex(int index) { return index <= 0 ? kTankCount - 1 : index - 1; }
int ShopUIController::NextIndex(int index) { return index >= kTankCount - 1 ? 0 : index + 1; }

// Returns just the tanks this call has unlocked. Calling again with the same count gives an empty
// list, because owned tanks are skipped, so a caller can announce each unlock once.
std::vector<UserConfig::TankType> ShopUIController::UnlockByAdViewCount(UserData& data) {
    std::vector<Tank> unlocked;
    // At or above the figure: a count that passes it between two checks (two videos at once, a
    // record from another device) must still unlock the tank.
    for (Tank tank : {Tank::Gatling, Tank::GatlingMk2}) {
        const int index = static_cast<int>(tank);
        if (data.adViewCount < UnlockFigure(index) || IsTankUnlocked(data, index)) continue;
        // The list may be shorter than the tank count, and the write below needs the entry to
        // exist. Growing it keeps the present flags and adds the new ones as locked.
        if (data.isTankUnlocked.size() < static_cast<size_t>(kTankCount)) data.isTankUnlocked.resize(kTankCount, false);
        data.isTankUnlocked[static_cast<size_t>(index)] = true;
        unlocked.push_back(tank);
    }
    // The save is written once after the loop, and not at all when nothing changed.
    if (!unlocked.empty()) UserData::SaveData();
    return unlocked;
}

// ---- panel -------------------------------------------------------------------------------

ShopUIController* ShopUIController::Build(engine::World& world) {
    engine::GameObject* root = UiTheme::PanelRoot(world, "ShopUI", kSortingOrder);
    // Stretched over the root, so the anchors of the parts below refer to the edges of the panel
    // rather than to a zero-sized node.
    engine::GameObject* anchor = UiTheme::Node(world, root, "ShopAnchor", {0, 0}, {0, 0});
    anchor->GetComponent<engine::RectTransform>()->Stretch();
    auto* shop = root->AddComponent<ShopUIController>();
    shop->popupAnchor = &anchor->transform();

    // Title and tank name, top middle, under the currency bar that runs to the middle.
    engine::GameObject* title = Plate(world, anchor, "TitlePlate", {0.0f, kTitleTop}, {720.0f, 104.0f},
                                      {0.94f, 0.66f, 0.2f, 1.0f}, {0.5f, 1.0f});
    shop->titleText = SettingOf(UiTheme::Label(world, title, "Title", "Button_shop", {0, 0}, {680.0f, 96.0f},
                                               UiTheme::kTitleFontSize, engine::TextAnchor::MiddleCenter,
                                               UiTheme::kTitleText, true));
    engine::GameObject* name = Plate(world, anchor, "NamePlate", {0.0f, kTitleTop - 112.0f}, {620.0f, 96.0f}, kPlateColor,
                                     {0.5f, 1.0f});
    // The key is a starting value; SetTankUI replaces it with the name of the tank on show.
    shop->nameText = SettingOf(UiTheme::Label(world, name, "NameText", "tank_name1", {0, 0}, {590.0f, 90.0f}, 56.0f,
                                              engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true));
    // Top left: the currency bar holds the top right.
    auto close = UiTheme::CloseButton(world, anchor);
    close.object->GetComponent<engine::RectTransform>()->Place({0.0f, 1.0f}, {80.0f, -80.0f}, UiTheme::kCloseButtonSize * 1.2f);
    shop->closeButton = close.button;

    shop->leftButton = ArrowButton(world, anchor, "LeftButton", -1.0f);
    shop->rightButton = ArrowButton(world, anchor, "RightButton", 1.0f);

    // The tank's own abilities, bottom left.
    for (int i = 0; i < 2; ++i) {
        // Centres at x = 170 and 420: a step of 250 with a width of 230 leaves a gap of 20 between
        // the badges.
        shop->abilityIcons[static_cast<size_t>(i)] =
            AbilityBadge::Build(world, anchor, "AbilityIcon" + std::to_string(i),
                                {170.0f + 250.0f * static_cast<float>(i), kActionY}, {230.0f, 120.0f});
        // Anchor (0, 0) is the bottom-left corner, the edge kActionY is measured from.
        shop->abilityIcons[static_cast<size_t>(i)]->gameObject().GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 0.0f},
                                                                                                       {0.0f, 0.0f});
    }

    // The action row, bottom middle: one of use, in use, buy, not enough gems, or a lock plate.
    engine::GameObject* actions = UiTheme::Node(world, anchor, "Actions", {0.0f, kActionY}, {10.0f, 10.0f},
                                                {0.5f, 0.0f});
    using Kind = UiTheme::ButtonKind;
    // The controls of this row share the same centre and overlap; ShowTankControls decides which
    // of them are active.
    auto use = UiTheme::Button(world, actions, "UseButton", Kind::Primary, "Button_use", {0, 0}, kActionSize);
    use.label->fontSize = 54.0f;
    shop->useButton = use.button;
    engine::GameObject* inUse = Plate(world, actions, "InUseControl", {0, 0}, kActionSize, kInUseColor);
    // The text box is 24 smaller each way, 436 by 116, which leaves a margin of 12 on every side.
    UiTheme::Label(world, inUse, "Text", "shop_in_use", {0, 0}, kActionSize - glm::vec2(24.0f), 48.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    shop->inUseControl = inUse;
    auto buy = UiTheme::Button(world, actions, "GemPurchaseButton", Kind::Gem, "", {0, 0}, kActionSize);
    buy.label->fontSize = 54.0f;
    shop->gemPurchaseButton = buy.button;
    shop->gemPriceText = buy.label;
    auto short_ = UiTheme::Button(world, actions, "NoGemButton", Kind::Secondary, "", {0, 0}, kActionSize);
    UiTheme::CurrencyIcon(world, short_.object, UiTheme::Currency::Gem, {-kActionSize.x * 0.5f + 64.0f, 0.0f}, 70.0f);
    short_.label->fontSize = 54.0f;
    short_.label->color = kShortColor;
    shop->noGemButton = short_.button;
    shop->noGemPriceText = short_.label;

    engine::GameObject* stageLock = Plate(world, actions, "StageLockGroup", {0, 0}, kLockPlateSize, kPlateColor);
    // The icon is centred at x = -340 and reaches to -298. The text, 660 wide around x = 50,
    // begins at -280, so the two stay 18 apart. The video plate uses the same layout.
    engine::GameObject* lockIcon = UiTheme::Node(world, stageLock, "LockIcon", {-kLockPlateSize.x * 0.5f + 70.0f, 0.0f},
                                                 {84.0f, 84.0f});
    UiTheme::IconImage(lockIcon, "icon_lock");
    shop->stageLockText = SettingOf(UiTheme::Label(world, stageLock, "Text", "tank_unlock1", {50.0f, 0.0f},
                                                   {kLockPlateSize.x - 160.0f, 130.0f}, 44.0f,
                                                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true));
    shop->stageLockGroup = stageLock;
    engine::GameObject* videoLock = Plate(world, actions, "VideoLockGroup", {0, 0}, kLockPlateSize, kPlateColor);
    engine::GameObject* videoIcon = UiTheme::Node(world, videoLock, "VideoIcon", {-kLockPlateSize.x * 0.5f + 70.0f, 0.0f},
                                                  {84.0f, 84.0f});
    UiTheme::IconImage(videoIcon, "icon_video");
    // Two lines share the plate: this one covers y from -5 to 65 and the progress line from -66 to
    // -6, so they do not overlap. Changing one height or offset means checking the other.
    shop->videoRequirementText = SettingOf(UiTheme::Label(world, videoLock, "Requirement", "tank_unlock_ads",
                                                          {50.0f, 30.0f}, {kLockPlateSize.x - 160.0f, 70.0f}, 40.0f,
                                                          engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true));
    shop->videoProgressText = UiTheme::Label(world, videoLock, "Progress", "", {50.0f, -36.0f},
                                             {kLockPlateSize.x - 160.0f, 60.0f}, 44.0f,
                                             engine::TextAnchor::MiddleCenter, kProgressColor, true);
    shop->videoLockGroup = videoLock;

    // The target cubes of the demonstration, out of the battle's pool.
    for (int i = 0; i < kTargetCubeCount; ++i) {
        const std::string cubeName = "ShopTargetCube" + std::to_string(i);
        shop->targetCubes.push_back(CubeTemplateBuilder::BuildShopDummy(world, cubeName.c_str()));
    }
    // The root is left active here; Start hides the panel unless it has been opened by then.
    root->SetActive(true);
    return shop;
}

ShopUIController::~ShopUIController() {
    if (Instance == this) Instance = nullptr;
}

void ShopUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void ShopUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopUIController::Start() {
    // Wraps a handler so that a press is dropped while the panel takes no input or is closing.
    // Pass `sound` as false for handlers that play the click themselves: UseTank does so only once
    // the choice is accepted, so a refused press stays silent.
    auto bind = [this](engine::Button* button, void (ShopUIController::*action)(), bool sound) {
        if (!button) return;
        button->onClick.AddListener([this, action, sound] {
            if (!AcceptsInput() || closing) return;
            if (sound) PlayButtonSound();
            (this->*action)();
        });
    };
    bind(leftButton, &ShopUIController::ShowPrevTank, false);
    bind(rightButton, &ShopUIController::ShowNextTank, false);
    bind(closeButton, &ShopUIController::CloseUI, true);
    bind(useButton, &ShopUIController::UseTank, false);
    bind(noGemButton, &ShopUIController::ShowNoGems, true);
    // Bound by hand because BuyTank returns bool and does not fit the void member pointer `bind`
    // takes. It needs the same two checks, and it plays its own sound after the purchase is
    // accepted.
    if (gemPurchaseButton) {
        gemPurchaseButton->onClick.AddListener([this] {
            if (AcceptsInput() && !closing) BuyTank();
        });
    }
    // A shop opened before its first Start must stay open, so it is hidden only if that has not
    // happened.
    if (!openedOnce) ClosePanelImmediate();
}

void ShopUIController::BackButtonEvent() { CloseUI(); }

// With false, the indexes are left as they are; SetOnUI_SubTank must have set them, along with the
// slot, before this call.
void ShopUIController::SetOnUI(bool isMainTank) {
    isMainTankUI = isMainTank;
    if (isMainTank) {
        defaultIndex = UserData::Instance().selectedTankIndex;
        currIndex = defaultIndex;
    }
    Open();
}

void ShopUIController::SetOnUI_SubTank(int slotIndex, int subTankIndexValue) {
    // In sub-tank mode the default stays the main tank, not the slot's tank, because CloseUI
    // selects defaultIndex again and the main tank has to return to the scene.
    defaultIndex = UserData::Instance().selectedTankIndex;
    // An empty slot (-1) starts the paging at tank 0.
    currIndex = subTankIndexValue < 0 ? 0 : subTankIndexValue;
    subTankIndex = slotIndex;
    SetOnUI(false);
}

void ShopUIController::Open() {
    // The steps that follow set up the demonstration: `closing` is cleared so the buttons and
    // CloseUI work again, and isFire lets Update shoot. CloseUI undoes them, so a step added here
    // usually needs its counterpart there.
    SetOnPanel();
    closing = false;
    if (titleText) titleText->ChangeKey(isMainTankUI ? "Button_shop" : "subtank_setup");
    // Every type to the shop's place, so the one put on show next stands there too.
    if (InGameManager* game = InGameManager::Instance) game->SetTankPosToAngleState(static_cast<int>(Angle::Shop));
    PutOnShow(currIndex);
    isFire = true;
    SetTargetCubes(true);
    if (placeSubTanks) placeSubTanks(false);
    if (InGameCameraController* camera = InGameCameraController::Instance) camera->SetAngleState(Angle::Shop);
    BindBackButton();
}

void ShopUIController::PutOnShow(int index) {
    // The selection comes first, so that the reset and the shop cooldown below apply to the tank
    // now chosen and not to the one before it.
    if (selectTank) selectTank(index);
    if (TankController* tank = TankController::Instance) {
        tank->ResetTankState(static_cast<int>(Angle::Shop));
        if (TankWeaponController* weapon = tank->TankWeapon()) weapon->SetShopWeaponCoolTime();
    }
    SetTankUI(index);
}

void ShopUIController::SetTargetCubes(bool on) {
    EnemyManager* enemies = EnemyManager::Instance;
    const InGameManager* game = InGameManager::Instance;
    // The cubes stand relative to the shop's tank anchor, or to the world origin when there is no
    // game manager or anchor.
    const glm::vec3 base = game && game->shopTankAnchor ? game->shopTankAnchor->position() : glm::vec3(0.0f);
    for (size_t i = 0; i < targetCubes.size(); ++i) {
        ShopDummyEnemyController* cube = targetCubes[i];
        if (!cube) continue;
        if (on) {
            // Offsets are reused in turn when there are more cubes than offsets. The cube gets its
            // health and place before it is registered, so the enemy manager never lists one with
            // stale values.
            cube->SetEnemyInfo(1.0f, kTargetMaxHp, kTargetHp, kTargetTier, base + targetOffsets[i % targetOffsets.size()],
                               glm::vec3(0.0f, 0.0f, 1.0f), 0.0f, false);
            if (enemies) enemies->RegisterEnemy(cube);
        } else {
            // Not RemoveEnemy: that is a cube leaving a battle (gift chance, talent roll).
            if (enemies) enemies->RemoveEnemyWithoutReturn(cube, false);
            cube->IsEnabled = false;
            cube->gameObject().SetActive(false);
        }
    }
}

void ShopUIController::Update() {
    if (!isFire) return;
    TankController* tank = TankController::Instance;
    if (!tank) return;
    // The turret is held along +X. Model and weapon are fetched again every frame, so after paging
    // the newly shown tank aims and fires without any further step.
    if (TankModelController* model = tank->TankModel()) model->turretDirection = glm::vec3(1.0f, 0.0f, 0.0f);
    if (TankWeaponController* weapon = tank->TankWeapon()) {
        weapon->SetIsFireEnable(true);
        weapon->Fire();
    }
}

// Redraws the controls from the current save data without selecting the tank again or restarting
// its demonstration.
void ShopUIController::RefreshTankUI() { SetTankUI(currIndex); }

void ShopUIController::SetTankUI(int index) {
    // An index outside the tank range is shown as tank 0, which keeps the casts and lookups below
    // within range.
    if (index < 0 || index >= kTankCount) index = 0;
    const UserData& data = UserData::Instance();
    const State state = GetUnlockState(data, index);
    // Must be set before ShowTankControls, which compares the gems with it and prints it.
    currentCost = UnlockFigure(index);
    ShowTankControls(state);
    if (nameText) nameText->ChangeKey(TankNameKey(index));
    for (int i = 0; i < 2; ++i) {
        if (AbilityBadge* badge = abilityIcons[static_cast<size_t>(i)])
            badge->Show(UserConfig::GetTankDefaultAbility(static_cast<Tank>(index), i));
    }
}

void ShopUIController::ShowTankControls(State state) {
    const UserData& data = UserData::Instance();
    // Hidden first on every refresh; only the unlocked case below may turn it on again. Show takes
    // a component, so plain objects are passed through their RectTransform.
    Show(inUseControl ? inUseControl->GetComponent<engine::RectTransform>() : nullptr, false);
    const bool unlocked = state == State::Unlocked;
    const bool gem = state == State::Locked_Gem;
    Show(useButton, unlocked);
    // The stage and mode locks share one plate; the switch below sets the text that fits.
    Show(stageLockGroup ? stageLockGroup->GetComponent<engine::RectTransform>() : nullptr,
         state == State::Locked_Stage || state == State::Locked_Mode);
    Show(videoLockGroup ? videoLockGroup->GetComponent<engine::RectTransform>() : nullptr, state == State::Locked_Ads);
    // Having exactly the price is enough: 100 gems for a cost of 100 shows the buy button, 99
    // shows the other one. BuyTank uses the same limit.
    const bool enough = data.gem >= currentCost;
    Show(gemPurchaseButton, gem && enough);
    Show(noGemButton, gem && !enough);
    switch (state) {
        case State::Unlocked:
            // Sub-tank mode: a tank already fighting (main or either slot) cannot be chosen.
            if (!isMainTankUI && IsInUse(data, currIndex) && inUseControl) inUseControl->SetActive(true);
            break;
        case State::Locked_Ads:
            if (videoRequirementText) videoRequirementText->SetReplacedText("*", std::to_string(currentCost));
            if (videoProgressText)
                videoProgressText->SetText(std::to_string(data.adViewCount) + " / " + std::to_string(currentCost));
            break;
        case State::Locked_Stage:
            if (stageLockText) {
                // The key is set each time because a mode-locked tank shown before may have left
                // "tank_unlock2" on this shared label. The number goes in afterwards, as the "*"
                // belongs to this text.
                stageLockText->ChangeKey("tank_unlock1");
                stageLockText->SetReplacedText("*", std::to_string(currentCost));
            }
            break;
        case State::Locked_Gem:
            // Both labels get the price, although just one of the two buttons is visible.
            if (gemPriceText) gemPriceText->SetText(std::to_string(currentCost));
            if (noGemPriceText) noGemPriceText->SetText(std::to_string(currentCost));
            break;
        case State::Locked_Mode:
            if (stageLockText) stageLockText->ChangeKey("tank_unlock2");
            break;
    }
}

void ShopUIController::ShowPrevTank() {
    PlayButtonSound();
    currIndex = PrevIndex(currIndex);
    PutOnShow(currIndex);
}

void ShopUIController::ShowNextTank() {
    PlayButtonSound();
    currIndex = NextIndex(currIndex);
    PutOnShow(currIndex);
}

bool ShopUIController::BuyTank() {
    UserData& data = UserData::Instance();
    // Re-checked on every press: a second tap on the same purchase finds the tank owned.
    if (GetUnlockState(data, currIndex) != State::Locked_Gem) return false;
    // The price is read afresh from the table rather than from currentCost, so a purchase does not
    // depend on when the panel was last drawn.
    const int cost = UnlockFigure(currIndex);
    if (data.gem < cost) return false;
    PlayButtonSound();
    // As in UnlockByAdViewCount, a short list is grown before the flag is written.
    if (data.isTankUnlocked.size() < static_cast<size_t>(kTankCount)) data.isTankUnlocked.resize(kTankCount, false);
    data.isTankUnlocked[static_cast<size_t>(currIndex)] = true;
    // Kept because the currency bar is given both the old and the new amount, for example 500 and
    // 200 after a purchase for 300.
    const int before = data.gem;
    data.gem -= cost;
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->PlayGemAction(before, data.gem);
    UserData::SaveData();
    engine::LogInfo("tank ", currIndex, " bought for ", cost, " gems");
    if (MainUIController* lobby = MainUIController::Instance) lobby->RefreshTechnologyNotiUI();
    // Redraws the same tank, now unlocked, so the use button takes the place of the price. Buying
    // does not select the tank; that takes a press on the use button.
    SetTankUI(currIndex);
    return true;
}

void ShopUIController::UseTank() {
    UserData& data = UserData::Instance();
    if (!IsTankUnlocked(data, currIndex)) return;
    if (isMainTankUI) {
        PlayButtonSound();
        // CloseUI selects defaultIndex, so it has to change before the call below, or the scene
        // would show the former tank while the save names the new one.
        defaultIndex = currIndex;
        data.selectedTankIndex = currIndex;
        // A tank cannot fight beside itself: the slot that held it is emptied.
        if (data.firstSubTankIndex == currIndex) data.firstSubTankIndex = -1;
        if (data.secondSubTankIndex == currIndex) data.secondSubTankIndex = -1;
    } else {
        // A tank already fighting is refused with no sound and the shop stays open. This also
        // covers choosing the tank the slot already holds.
        if (IsInUse(data, currIndex)) return;
        PlayButtonSound();
        (subTankIndex == 0 ? data.firstSubTankIndex : data.secondSubTankIndex) = currIndex;
    }
    // Saved before closing, so the panels CloseUI opens find the new choice in place.
    UserData::SaveData();
    CloseUI();
}

void ShopUIController::ShowNoGems() { GoldShopUIController::ShowNoGemsPopup(); }

void ShopUIController::CloseUI() {
    // A second call, from the back key or a button, does nothing while the panel is still closing;
    // Open clears the flag.
    if (closing || !IsVisible()) return;
    closing = true;
    // Cleared before the weapon is stopped, since Update would otherwise enable firing again on
    // its next run.
    isFire = false;
    if (TankController* tank = TankController::Instance) {
        if (TankWeaponController* weapon = tank->TankWeapon()) {
            weapon->SetIsFireEnable(false);
            weapon->FireEnd();
        }
    }
    // The main tank is put back before the move and reset to the lobby below, so these act on it
    // and not on the tank that was on show. Paging without pressing use therefore changes nothing.
    if (selectTank) selectTank(defaultIndex);
    currIndex = defaultIndex;
    if (InGameManager* game = InGameManager::Instance) game->SetTankPosToAngleState(static_cast<int>(Angle::Lobby));
    if (TankController* tank = TankController::Instance) tank->ResetTankState(static_cast<int>(Angle::Lobby));
    SetTargetCubes(false);
    InGameCameraController* camera = InGameCameraController::Instance;
    // The way back depends on the mode: the main shop places the sub-tanks again and shows the
    // lobby, while the slot shop returns to the sub-tank panel and its camera angle.
    if (isMainTankUI) {
        if (placeSubTanks) placeSubTanks(true);
        if (camera) camera->SetAngleState(Angle::Lobby);
        if (MainUIController* lobby = MainUIController::Instance) lobby->SetOnUI();
    } else {
        if (camera) camera->SetAngleState(Angle::SubTankSelectUI);
        if (SubTankUIController* panel = SubTankUIController::Instance) panel->SetOnUI(-1);
    }
    ClosePanel();
    // Pairs with BindBackButton in Open, so the back key no longer reaches the shop once it is
    // closed.
    ReleaseBackButton();
}

}  // namespace qs
