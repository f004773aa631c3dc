#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace qs {

// The data-processing consent screen for players whose mobile network is in Europe: at the
// first launch until they agree, and from the settings. Not a panel: its own canvas, shown
// and hidden at once. Outside Europe consent is stored as given without asking; with no
// network country at all nothing is stored (the next launch with a network decides).
class GDPR_UIController : public engine::Behaviour {
public:
    static GDPR_UIController* Instance;
    static constexpr float distX = 350.0f;
    static constexpr int kSortingOrder = 90;  // above every panel and the brand cover, below the popup

    // What opening the screen does for a launch or a settings opening, a stored answer and a
    // network country code.
    enum class Step { RunClose, AgreeWithoutAsking, ShowAtLaunch, ShowFromSettings };
    static Step Decide(bool isAppLaunchOpen, bool agreedBefore, std::string_view countryCode);

    static GDPR_UIController* Build(engine::World& world);

    ~GDPR_UIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the screen if the rules ask for it (`close` runs when it closes), else runs `close`.
    void SetOnUI(bool isAppLaunchOpen, std::function<void()> close);
    // Shows the screen whatever the country (the screen list of --open).
    void Show(bool isAppLaunchOpen, std::function<void()> close);
    void CloseUI();
    bool IsShown() const;
    bool IsLaunchLayout() const { return launchLayout; }

    void PressLearnMore();
    void PressAgree();
    void PressDisagree();
    // The player withdrew consent: the app quits on Android; elsewhere the brand cover hides the
    // game and the screen comes back in launch mode a second later.
    void Refuse();

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* panelAnchor = nullptr;
    engine::Button* learnMoreButton = nullptr;
    engine::Button* agreeButton = nullptr;
    engine::Button* disagreeButton = nullptr;
    float buttonPosY = 0.0f;
    std::function<void()> OnClose;

private:
    void QuitApp();
    void PlaceButton(engine::Button* button, float x);
    bool launchLayout = false;
};

}  // namespace qs
