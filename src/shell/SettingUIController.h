#pragma once

#include <string>

#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The settings: music, sound effects and notification switches, the language list, the
// how-to-play pages, help by e-mail, the support-reward popup, the social page, the consent
// screen (European networks only), the version, and the cloud-save section (save to and load
// from the cloud copy; shown on the phones only).
class SettingUIController : public PanelController {
public:
    static SettingUIController* Instance;
    static constexpr const char* kNoDataText = "NO DATA";
    static constexpr const char* kNoTimeText = "----/--/-- --:--:--";
    // Where help mail goes, and the game's title in its subject.
    static inline std::string supportAddress = "support@quarry-siege.invalid";
    static constexpr const char* kGameTitle = "Quarry Siege";

    static SettingUIController* Build(engine::World& world);

    // URL-encoding with "%20" for spaces (never "+").
    static std::string EscapeURL(const std::string& text);
    // The help mail's mailto: link.
    static std::string HelpMailUrl(const std::string& deviceModel, const std::string& os, const std::string& version);

    ~SettingUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }

    void ToggleMusic();
    void ToggleSound();
    void TogglePush();
    void PressHelp();
    void PressSocial();
    void PressConsent();
    // The cloud section for the games service's sign-in state.
    void RefreshSaveLoadButtonState(bool isAuth);
    // `iosButton`: the iOS (and every non-Android) sign-in button, whose failure is told.
    void PressSignIn(bool iosButton);
    // Whether this platform has a cloud copy to offer (Android, iOS).
    static bool HasCloud();
    void PressSave();
    void PressLoad();

    engine::Button* closeButton = nullptr;
    engine::Button* bgmButton = nullptr;
    LocalizationTextSetting* bgmStateText = nullptr;
    engine::Button* sfxButton = nullptr;
    LocalizationTextSetting* sfxStateText = nullptr;
    engine::Button* pushButton = nullptr;
    LocalizationTextSetting* pushStateText = nullptr;
    engine::Button* languageButton = nullptr;
    engine::Button* helpButton = nullptr;
    engine::Button* howToPlayButton = nullptr;
    engine::Button* supportButton = nullptr;
    engine::Button* facebookButton = nullptr;
    engine::Button* gdprButton = nullptr;
    engine::Text* versionText = nullptr;
    engine::Button* loadButton = nullptr;
    engine::Button* saveButton = nullptr;
    engine::Text* lastSaveTimeText = nullptr;
    engine::Button* aosAuthenticateButton = nullptr;
    engine::Button* iosAuthenticateButton = nullptr;
    engine::GameObject* cloudUI = nullptr;
    // The notice the last cloud save or load ended with ("Popup_Saveok", "Popup_Saveno",
    // "Popup_Loadok", "Popup_Loadno"); empty while one is under way. For reports.
    std::string lastCloudResult;

private:
    void ShowSwitches();
    void PlaceLinks(bool underCloud);
    void SetButtonEnabled(engine::Button* button, bool on);
    void ShowLastSaveTime();
    void RefreshLobbyFromRecord();
    void TellCloudResult(const char* key);
};

}  // namespace qs
