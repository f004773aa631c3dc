#pragma once

#include <deque>

#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Image;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The celebration popup for a tank unlocked outside the shop (a stage clear, the video count,
// research): the tank's picture and name, a glow and a fanfare, and OK. A second unlock while
// it is up waits and shows when the first is closed. One per scene, published in Instance.
class TankUnlockUIController : public PanelController {
public:
    static TankUnlockUIController* Instance;

    static TankUnlockUIController* Build(engine::World& world);
    // The picture of a tank: 0 light, 1 heavy, 2 special (the shop's three looks).
    static int PictureIndex(UserConfig::TankType type);

    ~TankUnlockUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The glow turns while the popup is up.
    void Update() override;

    void SetOnUI(UserConfig::TankType type);
    // OK and back: closes, stops the glow, then shows a waiting unlock if any.
    void CloseUI();
    // The stage tanks the battle just unlocked, one per return to the lobby (after a game over
    // nothing is shown). Returns whether a popup opened.
    bool ShowPendingStageUnlock();

    UserConfig::TankType shownType = UserConfig::TankType::Destroyer;
    int shownPicture = 0;

    // Authored parts (set by Build).
    engine::Image* tankIcon = nullptr;
    LocalizationTextSetting* nameText = nullptr;
    engine::GameObject* effect = nullptr;
    engine::Button* okButton = nullptr;
    engine::AudioSource unlockSfx;

private:
    void BackButtonEvent() override;
    std::deque<UserConfig::TankType> waiting;
};

}  // namespace qs
