/*
 * Builds and fills the popup that explains a single talent. Build lays out three alternative
 * contents in one body: a lone effect text, an effect text above a row of ability badges, and a
 * tank picture with its name. SetOnUI opens the panel, picks one of the three from the talent and
 * hides the other two, so the same object serves one talent after another. The two text layouts go
 * through SetEffectText, which takes the player's level from UserData and the limits and stats
 * from UserConfig. OK and the back button both end in CloseUI.
 */
#include "lobby/TalentInfoUIController.h"

#include <string>

#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/AbilityBadge.h"
#include "lobby/ShopUIController.h"
#include "shell/AudioManager.h"
#include "shell/UiTheme.h"

namespace qs {

TalentInfoUIController* TalentInfoUIController::Instance = nullptr;

namespace {

using Talent = UserConfig::TalentType;
using Ability = UserConfig::AbilityType;

constexpr int kSortingOrder = 70;  // above the research panel, below the message popup
constexpr glm::vec2 kBodySize{1000.0f, 660.0f};
constexpr glm::vec4 kEffectColor{0.88f, 0.92f, 0.98f, 1.0f};

// The key and the "*" replacement belong to the LocalizationTextSetting on the label's object, not
// to the Text, so the popup keeps this pointer instead. A null text gives null, which the later
// calls check for.
LocalizationTextSetting* SettingOf(engine::Text* text) {
    return text ? text->gameObject().GetComponent<LocalizationTextSetting>() : nullptr;
}

}  // namespace

// Whether the list is empty decides the layout in SetOnUI: the single text, or the badge row. No
// list may be longer than kAbilityRowSize (3), because SetMultiSynergyUI fills only that many
// badges and would drop the rest.
std::vector<UserConfig::AbilityType> TalentInfoUIController::Abilities(Talent talent) {
    switch (talent) {
        case Talent::ReinforceDrone: return {Ability::MinigunDrone, Ability::RadiationBulletDrone, Ability::GuardianTurret};
        case Talent::ReinforceShield: return {Ability::Shield, Ability::LightningShield};
        case Talent::ReinforceBuffSystem: return {Ability::EscapeSystem, Ability::Rampage, Ability::Frenzy};
        case Talent::MultiShuriken: return {Ability::Shuriken, Ability::RevolveShuriken, Ability::BouncingShuriken};
        default: return {};
    }
}

std::string TalentInfoUIController::EffectKey(const UserData& data, const UserConfig& config, Talent talent) {
    const int t = static_cast<int>(talent);
    // A talent whose maximum is below 2 uses the effect text even before it is owned. With a
    // maximum of 5, talent 3 gives "Tech_3_default" at level 0 and "Tech_3_text" from level 1 on.
    const bool hasEffect = data.GetTalentLevel(talent) > 0 || config.technologyMaxLevel[static_cast<size_t>(t)] < 2;
    return "Tech_" + std::to_string(t) + (hasEffect ? "_text" : "_default");
}

// The stat counts per level: a stat of 2.5 at level 4 formats 10, and level 0 formats 0.
std::string TalentInfoUIController::EffectFigure(const UserData& data, const UserConfig& config, Talent talent) {
    return Utility::GetDefaultFloatString(config.GetTechnologyStat(talent) *
                                          static_cast<float>(data.GetTalentLevel(talent)));
}

// Centres the row on 0: the first term is the left end, half the row's span away. With a spacing
// of 160, three icons stand at -160, 0 and 160, and two at -80 and 80.
float TalentInfoUIController::AbilityX(int i, int n) {
    return -static_cast<float>(n - 1) * 0.5f * kAbilitySpacing + kAbilitySpacing * static_cast<float>(i);
}

TalentInfoUIController* TalentInfoUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "TalentInfoUI", kSortingOrder, kBodySize, "Tech_0_title", "InfoAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;
    auto* info = root->AddComponent<TalentInfoUIController>();
    info->popupAnchor = &modal.anchor->transform();
    info->titleText = SettingOf(modal.title);

    engine::Text* single = UiTheme::Label(world, body, "SingleText", "", {0.0f, 30.0f}, {kBodySize.x - 100.0f, 260.0f},
                                          44.0f, engine::TextAnchor::MiddleCenter, kEffectColor, true);
    single->wrap = true;
    info->singleText = SettingOf(single);

    engine::GameObject* multi = UiTheme::Node(world, body, "MultiGroup", {0.0f, 30.0f}, {kBodySize.x - 100.0f, 360.0f});
    engine::Text* multiText = UiTheme::Label(world, multi, "Text", "", {0.0f, 95.0f}, {kBodySize.x - 100.0f, 150.0f},
                                             40.0f, engine::TextAnchor::MiddleCenter, kEffectColor, true);
    multiText->wrap = true;
    info->multiText = SettingOf(multiText);
    engine::GameObject* row = UiTheme::Node(world, multi, "AbilityRow", {0.0f, -70.0f}, {10.0f, 10.0f});
    // Placed as a full row at first; SetMultiSynergyUI moves the badges again for the number of
    // abilities it shows.
    for (int i = 0; i < kAbilityRowSize; ++i)
        info->abilityIcons[static_cast<size_t>(i)] =
            AbilityBadge::Build(world, row, "AbilityIcon" + std::to_string(i), {AbilityX(i, kAbilityRowSize), 0.0f},
                                {150.0f, 110.0f});
    info->multiGroup = multi;

    engine::GameObject* tank = UiTheme::Node(world, body, "TankImage", {0.0f, 70.0f}, {280.0f, 210.0f});
    info->tankImage = UiTheme::IconImage(tank, "icon_tank");
    info->tankImage->color = {0.5f, 0.7f, 1.0f, 1.0f};
    info->tankNameText = SettingOf(UiTheme::Label(world, body, "TankName", "tank_name10", {0.0f, -100.0f},
                                                  {kBodySize.x - 100.0f, 80.0f}, 50.0f,
                                                  engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true));
    info->okButton = UiTheme::Button(world, body, "OkButton", UiTheme::ButtonKind::Primary, "Button_Ok",
                                     {0.0f, -245.0f}, {320.0f, 100.0f})
                         .button;
    // Activated last, when the anchor and the part fields are already set.
    root->SetActive(true);
    return info;
}

// Clears the pointer only while it still names this object, so destroying an old popup after a new
// one's Awake leaves the new one published. OnDestroy makes the same check.
TalentInfoUIController::~TalentInfoUIController() {
    if (Instance == this) Instance = nullptr;
}

void TalentInfoUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void TalentInfoUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TalentInfoUIController::Start() {
    BindButton(okButton, [this] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
        CloseUI();
    });
    if (!openedOnce) ClosePanelImmediate();
}

void TalentInfoUIController::BackButtonEvent() { CloseUI(); }

// Each path sets the objects of all three layouts, since the previous talent may have left a
// different one showing.
void TalentInfoUIController::SetOnUI(Talent talent) {
    SetOnPanel();
    shownTalent = talent;
    if (titleText) titleText->ChangeKey("Tech_" + std::to_string(static_cast<int>(talent)) + "_title");
    const bool isPercentage = talent == Talent::GiantKiller || talent == Talent::SelfRepair ||
                              talent == Talent::BargainSale || talent == Talent::ReinforceBullet ||
                              talent == Talent::ReinforceArmour || talent == Talent::UpgradeInvincibility ||
                              talent == Talent::ReinforceDrone;
    const std::vector<Ability> abilities = Abilities(talent);
    // Tested before the list, because Abilities is empty for this talent too and it would
    // otherwise end up in the single text. The name shown is that of the Sonic tank, which this
    // research unlocks.
    if (talent == Talent::EarthquakeTank) {
        if (singleText) singleText->gameObject().SetActive(false);
        if (multiGroup) multiGroup->SetActive(false);
        if (tankImage) tankImage->gameObject().SetActive(true);
        if (tankNameText) {
            tankNameText->gameObject().SetActive(true);
            tankNameText->ChangeKey(ShopUIController::TankNameKey(static_cast<int>(UserConfig::TankType::Sonic)));
        }
    } else if (abilities.empty()) {
        SetSingleSynergyUI(talent, isPercentage);
    } else {
        SetMultiSynergyUI(talent, isPercentage, abilities);
    }
    BindBackButton();
}

// Needs both the text and the config; without either one the label keeps what it last showed. The
// key goes first, then the figure that fills the "*" of that text.
void TalentInfoUIController::SetEffectText(LocalizationTextSetting* text, Talent talent) {
    const UserConfig* config = UserConfig::Instance();
    if (!text || !config) return;
    const UserData& data = UserData::Instance();
    text->ChangeKey(EffectKey(data, *config, talent));
    text->SetReplacedText("*", EffectFigure(data, *config, talent));
}

void TalentInfoUIController::SetSingleSynergyUI(Talent talent, bool isPercentage) {
    (void)isPercentage;  // the texts carry their own unit
    if (singleText) singleText->gameObject().SetActive(true);
    if (multiGroup) multiGroup->SetActive(false);
    if (tankImage) tankImage->gameObject().SetActive(false);
    if (tankNameText) tankNameText->gameObject().SetActive(false);
    SetEffectText(singleText, talent);
}

void TalentInfoUIController::SetMultiSynergyUI(Talent talent, bool isPercentage, const std::vector<Ability>& abilities) {
    (void)isPercentage;
    if (singleText) singleText->gameObject().SetActive(false);
    // multiText and the badges hang under this group, so one switch covers them all.
    if (multiGroup) multiGroup->SetActive(true);
    if (tankImage) tankImage->gameObject().SetActive(false);
    if (tankNameText) tankNameText->gameObject().SetActive(false);
    SetEffectText(multiText, talent);
    const int n = static_cast<int>(abilities.size());
    for (int i = 0; i < kAbilityRowSize; ++i) {
        AbilityBadge* badge = abilityIcons[static_cast<size_t>(i)];
        if (!badge) continue;
        // Slots beyond the list get Ability::Count in place of an ability, and the i < n test
        // keeps the index inside the vector. For a talent with two abilities, the first two badges
        // move to -80 and 80 and the third gets Count.
        badge->Show(i < n ? abilities[static_cast<size_t>(i)] : Ability::Count);
        if (auto* rt = badge->gameObject().GetComponent<engine::RectTransform>()) rt->anchoredPosition = {AbilityX(i, n), 0.0f};
    }
}

// Undoes both halves of SetOnUI: the open panel and the back button binding.
void TalentInfoUIController::CloseUI() {
    ClosePanel();
    ReleaseBackButton();
}

}  // namespace qs
