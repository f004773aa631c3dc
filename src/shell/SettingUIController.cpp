/*
 * Builds the settings window in code and turns its button presses into changes in AudioManager,
 * UserData and the cloud-save services. Build creates the widgets and fills the panel's pointers,
 * Start binds them, and SetOnUI rereads the stored state on opening. A handler changes the state
 * first and then redraws from it, so the labels hold no state of their own. Cloud work runs under
 * the loading cover and comes back through callbacks that end in TellCloudResult. After a
 * successful load, RefreshLobbyFromRecord pushes the new record into the lobby and game screens
 * that exist.
 */
#include "shell/SettingUIController.h"

#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/BuildInfo.h"
#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "battle/InGameManager.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "platform/PlatformKind.h"
#include "platform/UrlOpener.h"
#include "shell/AudioManager.h"
#include "shell/GDPR_UIController.h"
#include "shell/LanguageSelectUIController.h"
#include "shell/LoadingUIController.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PlatformCloudSave.h"
#include "shell/PopupUIController.h"
#include "shell/TutorialUIController.h"
#include "shell/UserSupportPopupUIController.h"
#include "shell/WebEndpoints.h"
#include "shell/UiTheme.h"

namespace qs {

SettingUIController* SettingUIController::Instance = nullptr;

namespace {

constexpr int kSortingOrder = 45;
constexpr glm::vec2 kBodySize{1500.0f, 900.0f};
constexpr glm::vec2 kRowButtonSize{260.0f, 86.0f};
constexpr glm::vec2 kLinkButtonSize{290.0f, 90.0f};
constexpr float kLeftColumn = -380.0f;
constexpr float kRightColumn = 380.0f;
constexpr glm::vec4 kLabelColor{0.85f, 0.9f, 0.97f, 1.0f};
constexpr glm::vec4 kEnabledText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDisabledText{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kSectionColor{0.1f, 0.13f, 0.2f, 1.0f};

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
}

void OpenLoading() {
    if (LoadingUIController* loading = LoadingUIController::Instance()) loading->SetOnUI();
}
void CloseLoading() {
    if (LoadingUIController* loading = LoadingUIController::Instance()) loading->CloseUI();
}

// Shows a one-button message whose body is the text for `key`; the button has no action of its
// own. With no popup in the scene the message is dropped.
void Notice(const char* key) {
    if (PopupUIController* popup = PopupUIController::Instance())
        popup->SetOnUI("", key, "Button_Ok", nullptr).SetTitleText("");
}

// False as well when no language manager exists, so callers may take true to mean that the manager
// is there.
bool IsKorean() {
    const LocalizationParsingManager* m = LocalizationParsingManager::Instance();
    return m && m->GetCurrentSystemLanguage() == LocalizationParsingManager::LanguageType::Korean;
}

}  // namespace

// Works on bytes, not characters: a UTF-8 "é" (C3 A9) becomes "%C3%A9". The loop variable is
// unsigned because isalnum is undefined for negative values, and a sign-extended byte would print
// as more than two hex digits.
std::string SettingUIController::EscapeURL(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the terminating zero: a newline, for example, gives
            // "%0A".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;  // a space is "%20", never "+"
        }
    }
    return out;
}

// The subject and body are escaped separately, after the body is put together, so line breaks,
// spaces and any "&" in the device text can't end a field early. The address goes in as it stands
// and must already be valid in a link. The blank lines at the top leave the player room to write
// above the device details.
std::string SettingUIController::HelpMailUrl(const std::string& deviceModel, const std::string& os,
                                             const std::string& version) {
    const std::string stars(41, '*');
    const std::string body = "\n\n\n\n\n" + stars + "\nDevice Model : " + deviceModel + "\nDevice OS : " + os +
                             "\nGameVersion : " + version + "\n" + stars;
    return "mailto:" + supportAddress + "?subject=" + EscapeURL(kGameTitle) + "&body=" + EscapeURL(body);
}

// The widget pointers are filled only after AddComponent has returned, so Awake must not rely on
// them; the binding waits for Start. The caller gets a plain pointer to a component that belongs
// to the root object.
SettingUIController* SettingUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "SettingUI", kSortingOrder, kBodySize, "Setting_title", "SettingAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;

    auto* panel = root->AddComponent<SettingUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;
    using Kind = UiTheme::ButtonKind;

    // Switches and links, left.
    auto row = [&](const char* name, const char* labelKey, float y, const char* buttonKey,
                   LocalizationTextSetting** state) {
        // The label and button sit 150 to either side of the column centre: with kLeftColumn at
        // -380 that is x -530 for the label and x -230 for the button. Rows are 100 apart in y, so
        // an 86-high button leaves a gap of 14.
        UiTheme::Label(world, body, std::string(name) + "Label", labelKey, {kLeftColumn - 150.0f, y}, {300.0f, 80.0f},
                       36.0f, engine::TextAnchor::MiddleLeft, kLabelColor, true);
        auto b = UiTheme::Button(world, body, std::string(name) + "Button", Kind::Secondary, buttonKey,
                                 {kLeftColumn + 150.0f, y}, kRowButtonSize);
        // Only the three on/off rows pass a `state` slot. Their buttons start with the "on" text,
        // and ShowSwitches later swaps its key through this pointer; the other rows keep a fixed
        // caption and pass null.
        if (state) *state = b.labelSetting;
        return b.button;
    };
    panel->bgmButton = row("Bgm", "Setting_music", 280.0f, "Setting_on", &panel->bgmStateText);
    panel->sfxButton = row("Sfx", "Setting_sound", 180.0f, "Setting_on", &panel->sfxStateText);
    panel->pushButton = row("Push", "Setting_push", 80.0f, "Setting_on", &panel->pushStateText);
    panel->languageButton = row("Language", "Setting_language", -20.0f, "Setting_change", nullptr);
    panel->howToPlayButton = row("HowToPlay", "Setting_howtoplay", -120.0f, "Setting_open", nullptr);
    panel->helpButton = row("Help", "Setting_help", -220.0f, "Setting_mail", nullptr);
    panel->supportButton = row("Support", "Setting_support", -320.0f, "Setting_open", nullptr);

    // The cloud copy, right.
    engine::GameObject* cloud = UiTheme::Node(world, body, "CloudSection", {kRightColumn, 20.0f}, {620.0f, 560.0f});
    UiTheme::SlicedImage(cloud, "rounded_panel", 24.0f, kSectionColor)->color = kSectionColor;
    UiTheme::Label(world, cloud, "CloudTitle", "Setting_cloud", {0.0f, 220.0f}, {560.0f, 70.0f}, 40.0f,
                   engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    UiTheme::Label(world, cloud, "LastSaveLabel", "Setting_lastsave", {0.0f, 140.0f}, {560.0f, 50.0f}, 30.0f,
                   engine::TextAnchor::MiddleCenter, kLabelColor);
    panel->lastSaveTimeText = UiTheme::Label(world, cloud, "LastSaveTimeText", "", {0.0f, 85.0f}, {560.0f, 56.0f},
                                             36.0f, engine::TextAnchor::MiddleCenter, UiTheme::kBodyText, true);
    // Save and Load stand at x -140 and 140 on the same line as the 400-wide sign-in buttons at x
    // 0, so the two groups overlap. RefreshSaveLoadButtonState keeps them apart by showing one
    // group or the other, according to sign-in.
    panel->saveButton =
        UiTheme::Button(world, cloud, "SaveButton", Kind::Primary, "Setting_save", {-140.0f, -60.0f}, {250.0f, 110.0f})
            .button;
    panel->loadButton =
        UiTheme::Button(world, cloud, "LoadButton", Kind::Secondary, "Setting_load", {140.0f, -60.0f}, {250.0f, 110.0f})
            .button;
    // One sign-in button per phone family, in the same place; only the running one's is shown.
    panel->aosAuthenticateButton = UiTheme::Button(world, cloud, "AosAuthenticateButton", Kind::Primary,
                                                   "Setting_signin", {0.0f, -60.0f}, {400.0f, 110.0f})
                                       .button;
    panel->iosAuthenticateButton = UiTheme::Button(world, cloud, "IosAuthenticateButton", Kind::Primary,
                                                   "Setting_signin", {0.0f, -60.0f}, {400.0f, 110.0f})
                                       .button;
    panel->cloudUI = cloud;
    // The outside links, under the cloud section: the social page, and the consent screen
    // (shown only for a European network).
    panel->facebookButton = UiTheme::Button(world, body, "FacebookButton", Kind::Secondary, "Setting_social",
                                            {kRightColumn - 155.0f, -330.0f}, kLinkButtonSize)
                                .button;
    panel->gdprButton = UiTheme::Button(world, body, "GdprButton", Kind::Secondary, "Setting_consent",
                                        {kRightColumn + 155.0f, -330.0f}, kLinkButtonSize)
                            .button;
    panel->versionText = UiTheme::Label(world, body, "VersionText", "", {0.0f, -kBodySize.y * 0.5f + 50.0f},
                                        {600.0f, 44.0f}, 28.0f, engine::TextAnchor::MiddleCenter, kLabelColor);
    root->SetActive(true);
    return panel;
}

// Clears the pointer only while it still names this panel. If a newer panel has been built in the
// meantime, its Awake has already taken Instance over, and the old one must not wipe it out.
// OnDestroy follows the same rule.
SettingUIController::~SettingUIController() {
    if (Instance == this) Instance = nullptr;
}

void SettingUIController::Awake() {
    PanelController::Awake();
    Instance = this;
}

void SettingUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SettingUIController::Start() {
    BindButton(closeButton, [this] {
        PlayButtonSound();
        CloseUI();
    });
    BindButton(bgmButton, [this] { ToggleMusic(); });
    BindButton(sfxButton, [this] { ToggleSound(); });
    BindButton(pushButton, [this] { TogglePush(); });
    // The target panel is looked up at the press, not captured here, so it may be built after this
    // one or be absent, in which case the press does nothing. The how-to-play and support buttons
    // work the same way.
    BindButton(languageButton, [] {
        if (LanguageSelectUIController* list = LanguageSelectUIController::Instance) list->SetOnUI();
    });
    BindButton(helpButton, [this] { PressHelp(); });
    BindButton(aosAuthenticateButton, [this] { PressSignIn(false); });
    BindButton(iosAuthenticateButton, [this] { PressSignIn(true); });
    // The pages' own opening sound serves; no button sound here.
    BindButton(howToPlayButton, [] {
        if (TutorialUIController* pages = TutorialUIController::Instance) pages->SetOnUI();
    });
    BindButton(supportButton, [] {
        if (UserSupportPopupUIController* support = UserSupportPopupUIController::instance) support->SetOnUI();
    });
    BindButton(facebookButton, [this] { PressSocial(); });
    BindButton(gdprButton, [this] { PressConsent(); });
    BindButton(saveButton, [this] { PressSave(); });
    BindButton(loadButton, [this] { PressLoad(); });
    ShowSwitches();
    if (versionText) versionText->SetText(std::string("v") + GameVersion());
    // Before the first refresh the section knows nothing of the cloud.
    if (lastSaveTimeText) lastSaveTimeText->SetText(kNoDataText);
    SetButtonEnabled(loadButton, false);
    SetButtonEnabled(saveButton, true);
    // Without a phone's cloud there is nothing to save to: the section is not offered.
    if (cloudUI) cloudUI->SetActive(HasCloud());
    PlaceLinks(HasCloud());
    // Build leaves the object active, so the first Start has to hide it. The check keeps a panel
    // that was already opened before its Start from being shut again.
    if (!openedOnce) ClosePanelImmediate();
}

// Sets position and size together for both layouts, so the result doesn't depend on where Build
// first put the buttons. The index in each pair picks the slot: 0 for the social link, 1 for
// consent.
void SettingUIController::PlaceLinks(bool underCloud) {
    // Side by side under the cloud section, or stacked at the top of the column it leaves free.
    const std::pair<engine::Button*, int> links[] = {{facebookButton, 0}, {gdprButton, 1}};
    for (const auto& [button, i] : links) {
        if (!button) continue;
        auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        const glm::vec2 size = underCloud ? kLinkButtonSize : glm::vec2(460.0f, 100.0f);
        // With kRightColumn at 380, the pair stands at x 225 and 535 on y -330. Stacked, both are
        // at x 380, with y 230 and 100: a step of 130 for buttons 100 high, so 30 stays free
        // between them.
        rect->anchoredPosition = underCloud ? glm::vec2(kRightColumn + (i == 0 ? -155.0f : 155.0f), -330.0f)
                                            : glm::vec2(kRightColumn, 230.0f - 130.0f * static_cast<float>(i));
        // The label has its own rect and has to be resized along with the button. Taking off 24 by
        // 12 gives 266 by 78 under the cloud section and 436 by 88 when stacked.
        rect->sizeDelta = size;
        // The label keeps the theme's margins inside the button.
        if (engine::Transform* label = button->gameObject().transform().Find("Text"))
            label->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = size - glm::vec2(24.0f, 12.0f);
    }
}

// The stored audio flags mean "muted" while the push flag means "on", so the two tests pick their
// keys the opposite way round. Without an AudioManager, music and sound are shown as on.
void SettingUIController::ShowSwitches() {
    const AudioManager* audio = AudioManager::Instance();
    if (bgmStateText) bgmStateText->ChangeKey(audio && audio->IsBgmMute() ? "Setting_off" : "Setting_on");
    if (sfxStateText) sfxStateText->ChangeKey(audio && audio->IsSfxMute() ? "Setting_off" : "Setting_on");
    if (pushStateText) pushStateText->ChangeKey(UserData::GetIsPushOnOff() ? "Setting_on" : "Setting_off");
}

// Everything that can change while the panel is hidden is read again here: the switches, the
// country that decides on the consent button, and the sign-in state.
void SettingUIController::SetOnUI() {
    SetOnPanel();
    ShowSwitches();
    if (gdprButton) gdprButton->gameObject().SetActive(LocalizationParsingManager::IsEUCountry());
    // Existing() may give null, which counts as signed out, so opening the settings doesn't need
    // the sign-in service to be there.
    const MobileSocialPlatformManager* social = MobileSocialPlatformManager::Existing();
    RefreshSaveLoadButtonState(social && social->IsAuthenticated());
    BindBackButton();
}

// Undoes both halves of SetOnUI, the panel and the back-key binding. The close button and
// BackButtonEvent both come through here, so the two can't get out of step.
void SettingUIController::CloseUI() {
    ClosePanel();
    ReleaseBackButton();
}

void SettingUIController::ToggleMusic() {
    PlayButtonSound();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMute(!audio->IsBgmMute());
    ShowSwitches();
}

void SettingUIController::ToggleSound() {
    // Muted first: switching effects off makes no click, switching them on does.
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSfxMute(!audio->IsSfxMute());
    PlayButtonSound();
    ShowSwitches();
}

void SettingUIController::TogglePush() {
    PlayButtonSound();
    // The new value is worked out once, before it is stored, because the popup key below depends
    // on it as well.
    const bool on = !UserData::GetIsPushOnOff();
    UserData::SetIsPushOnOff(on);
    ShowSwitches();
    // The switch is already stored and redrawn by now; only the dated confirmation is limited to
    // Korean.
    if (!IsKorean()) return;
    const char* key = on ? "Popup_PushYes" : "Popup_PushNO";
    const LocalizationParsingManager* m = LocalizationParsingManager::Instance();
    // Keeps the ten characters of the date and drops the time, then swaps the slashes:
    // "2025/03/09" becomes "2025-03-09".
    const std::string date = Utility::DateTimeToString(Utility::Today()).substr(0, 10);
    std::string dashed = date;
    for (char& c : dashed)
        if (c == '/') c = '-';
    if (PopupUIController* popup = PopupUIController::Instance()) {
        // The popup is opened with the plain text first and then given the version with "*"
        // replaced by the date. If no replaced text comes back, the plain one stays.
        popup->SetOnUI("", key, "Button_Ok", nullptr).SetTitleText("");
        if (m) {
            if (auto text = m->GetReplaceText(key, "*", dashed)) popup->SetScriptText(*text);
        }
    }
}

void SettingUIController::PressHelp() {
    PlayButtonSound();
    platform::UrlOpener::Open(HelpMailUrl("Desktop", platform::UrlOpener::SystemName(), GameVersion()));
}

void SettingUIController::PressSocial() {
    PlayButtonSound();
    platform::UrlOpener::Open(WebEndpoints::socialPage);
}

void SettingUIController::PressConsent() {
    PlayButtonSound();
    if (GDPR_UIController* consent = GDPR_UIController::Instance) consent->SetOnUI(false, nullptr);
}

// Greys the texts under the button along with switching it off. They are set to one of two fixed
// colours, so a label colour chosen elsewhere is lost on the first call.
void SettingUIController::SetButtonEnabled(engine::Button* button, bool on) {
    if (!button) return;
    button->interactable = on;
    std::vector<engine::Text*> labels;
    button->gameObject().GetComponentsInChildren(labels, true);
    for (engine::Text* text : labels) text->color = on ? kEnabledText : kDisabledText;
}

bool SettingUIController::HasCloud() { return platform::IsAndroid() || platform::IsIOS(); }

// Whether a copy exists and when it was saved are separate facts. A copy without a time shows the
// dashes but can still be loaded; with no copy, or no cloud object yet, Load is greyed out too.
void SettingUIController::ShowLastSaveTime() {
    const PlatformCloudSave* cloud = PlatformCloudSave::Existing();
    const bool exists = cloud && cloud->isExistSaveData;
    if (lastSaveTimeText)
        lastSaveTimeText->SetText(exists && cloud->lastSaveTime ? Utility::DateTimeToString(*cloud->lastSaveTime)
                                                                : kNoTimeText);
    SetButtonEnabled(loadButton, exists);
}

void SettingUIController::RefreshSaveLoadButtonState(bool isAuth) {
    if (loadButton) loadButton->gameObject().SetActive(isAuth);
    if (saveButton) saveButton->gameObject().SetActive(isAuth);
    if (aosAuthenticateButton) aosAuthenticateButton->gameObject().SetActive(!isAuth && platform::IsAndroid());
    // Tests for "not Android" rather than for iOS, so on other platforms this button is switched
    // on too; there the hidden cloud section keeps it out of sight.
    if (iosAuthenticateButton) iosAuthenticateButton->gameObject().SetActive(!isAuth && !platform::IsAndroid());
    if (isAuth) {
        ShowLastSaveTime();
        SetButtonEnabled(saveButton, true);
    } else if (lastSaveTimeText) {
        lastSaveTimeText->SetText(kNoTimeText);
    }
}

void SettingUIController::PressSignIn(bool iosButton) {
    PlayButtonSound();
    MobileSocialPlatformManager& social = MobileSocialPlatformManager::Instance(world());
    // The sign-in may have completed elsewhere since the section was drawn. Then only the buttons
    // need to catch up, and no loading cover is put up.
    if (social.IsAuthenticated()) {
        RefreshSaveLoadButtonState(true);
        return;
    }
    OpenLoading();
    // The cover opened above must come down on each path: at once on failure, and after the cloud
    // lookup on success.
    social.Authenticate([this, iosButton](bool signedIn) {
        // Set before the result is looked at, so a failed attempt leaves the flag on as well.
        UserData::SetIsAutoSocialAuthenticate(true);
        if (!signedIn) {
            CloseLoading();
            if (iosButton) {
                if (PopupUIController* popup = PopupUIController::Instance())
                    popup->SetOnUI("Popup_Gamecenter", "Popup_Gamecenter_txt", "Button_Ok", nullptr);
            }
            return;
        }
        // Used for both outcomes of the lookup: the player is signed in either way, so Save has to
        // appear even if the cloud copy couldn't be read.
        auto refresh = [this] {
            CloseLoading();
            RefreshSaveLoadButtonState(true);
        };
        PlatformCloudSave::Instance(world()).GetIsGameData(PlatformCloudSave::kSaveDataName, refresh, refresh);
    });
}

void SettingUIController::PressSave() {
    PlayButtonSound();
    // The record is turned into bytes when this runs, not when the button is pressed, so time
    // spent on the confirmation is included. The last result is emptied first, so an old one can't
    // be taken for this save's.
    auto save = [this] {
        lastCloudResult.clear();
        OpenLoading();
        PlatformCloudSave::Instance(world()).SaveToCloud(
            PlatformCloudSave::kSaveDataName, UserData::ObjectToByteArray(UserData::Instance()), true,
            [this] {
                CloseLoading();
                TellCloudResult("Popup_Saveok");
                // Redrawn after a good save so that the time and the Load button follow what
                // PlatformCloudSave now reports, such as after the very first save.
                ShowLastSaveTime();
            },
            [this] {
                CloseLoading();
                TellCloudResult("Popup_Saveno");
            });
    };
    // Only overwriting needs consent. With no known cloud copy the save starts at once; otherwise
    // it runs only from the popup's positive button.
    const PlatformCloudSave* cloud = PlatformCloudSave::Existing();
    if (!(cloud && cloud->isExistSaveData)) {
        save();
        return;
    }
    if (PopupUIController* popup = PopupUIController::Instance())
        popup->SetOnUI("Popup_Save", "Popup_Save_Text2", "Setting_save", save).SetNegativeButton("Button_No", nullptr);
}

// Unlike a save, a load asks each time, because it replaces the local record. With no popup in the
// scene nothing is loaded.
void SettingUIController::PressLoad() {
    PlayButtonSound();
    auto load = [this] {
        lastCloudResult.clear();
        OpenLoading();
        PlatformCloudSave::Instance(world()).LoadFromCloud(
            PlatformCloudSave::kSaveDataName, true,
            [this](std::vector<std::uint8_t> bytes) {
                CloseLoading();
                // Checked and applied before success is told; a refused copy leaves the local record.
                if (!PlatformCloudSave::ApplyLoadedData(bytes).empty()) {
                    TellCloudResult("Popup_Loadno");
                    return;
                }
                TellCloudResult("Popup_Loadok");
                RefreshLobbyFromRecord();
            },
            [this] {
                CloseLoading();
                TellCloudResult("Popup_Loadno");
            });
    };
    if (PopupUIController* popup = PopupUIController::Instance())
        popup->SetOnUI("Popup_Load", "Popup_Load_Text2", "Setting_load", load).SetNegativeButton("Button_No", nullptr);
}

// Keeps the key as well as showing it, so the outcome can still be read from lastCloudResult when
// no popup exists to show it.
void SettingUIController::TellCloudResult(const char* key) {
    lastCloudResult = key;
    Notice(key);
}

// These screens keep showing the old values until told otherwise, so a value in the record that
// they display needs a line here. Each block is skipped when its screen isn't in the scene.
void SettingUIController::RefreshLobbyFromRecord() {
    const UserData& data = UserData::Instance();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) {
        bar->SetGoldUI(data.unlimitGold);
        bar->SetGemUI(data.gem);
        bar->SetGearUI(data.gear);
    }
    if (MainUIController* lobby = MainUIController::Instance) {
        lobby->SetStageUI(data.currentStage);
        lobby->RefreshUpgradeButtonUI();
        lobby->RefreshAdGiftNotiUI();
        lobby->RefreshTechnologyNotiUI();
        lobby->RefreshSubTankUI();
    }
    if (InGameManager* game = InGameManager::Instance) {
        game->SelectTank(data.selectedTankIndex);
        game->SelectSubTank(data.firstSubTankIndex, data.secondSubTankIndex);
        game->SetSubTankPosToAngleState();
    }
}

}  // namespace qs
