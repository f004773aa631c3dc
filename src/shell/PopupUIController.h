#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class RectTransform;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The generic message popup: a title, a message and up to three buttons whose texts are
// language keys. Setters return the popup so calls chain:
//
//     popup.SetOnUI("Popup_Network_Title", "Popup_Network_Text", "Button_Ok", nullptr)
//          .SetNegativeButton("Button_No", onNo);
//
// Each button plays the button sound, closes the popup, then runs its stored action.
class PopupUIController : public PanelController {
public:
    static constexpr float ThreeButtonUIOffsetY = 80.0f;
    using Action = std::function<void()>;

    // The popup with its authored layout in the theme's look, on a canvas of its own.
    static PopupUIController* Build(engine::World& world);

    static PopupUIController* Instance() { return instance; }

    ~PopupUIController() override;
    void Awake() override;
    // First run: wires the buttons, then hides the popup.
    void Start() override;
    void OnDestroy() override;

    PopupUIController& SetOnUI(std::string_view titleKey, std::string_view scriptKey, std::string_view okButtonStrKey,
                               Action okButtonAction);
    PopupUIController& SetNegativeButton(std::string_view buttonStrKey, Action buttonAction);
    PopupUIController& SetPositiveButtonText(std::string_view text);
    PopupUIController& SetNegativeButtonText(std::string_view text);
    PopupUIController& SetIsCloseButtuon(bool isCloseButtonOn);
    PopupUIController& SetTitleText(std::string_view text);
    PopupUIController& SetScriptText(std::string_view text);
    PopupUIController& SetThirdButton(std::string_view buttonText, Action buttonAction);
    PopupUIController& SetModeAbilityResetButton(Action adButtonAction, Action gemButtonAction);

    void CloseUI();
    // The back handler: closes without running any button action.
    void BackButtonEvent() override;

    // Authored parts (set by Build before the popup first becomes active).
    engine::RectTransform* uiAnchor = nullptr;
    LocalizationTextSetting* titleText = nullptr;
    LocalizationTextSetting* scriptText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* thirdButton = nullptr;
    engine::Button* adButton = nullptr;
    engine::Button* gemButton = nullptr;
    engine::RectTransform* singleButtonAnchor = nullptr;

    // Read at creation.
    glm::vec2 okButtonPos{0.0f};
    glm::vec2 singleButtonPos{0.0f};

    Action okButtonEvent, cancelButtonEvent, thirdButtonEvent, adButtonEvent, gemButtonEvent;

private:
    void Wire(engine::Button* button, Action PopupUIController::*event);
    static LocalizationTextSetting* LabelOf(engine::Button* button);
    static void Show(engine::Button* button, bool on);

    static PopupUIController* instance;
};

}  // namespace qs
