#pragma once

#include <vector>

#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

// The how-to-play pages, opened from the settings: one page at a time, "next" until the last,
// which offers "finish" instead.
class TutorialUIController : public PanelController {
public:
    static TutorialUIController* Instance;
    static constexpr int kPageCount = 4;

    static TutorialUIController* Build(engine::World& world);

    ~TutorialUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    void PressNext();

    std::vector<engine::GameObject*> phaseUIObj;
    engine::Button* nextButton = nullptr;
    engine::Button* finishButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* pageNumberText = nullptr;
    int currentIndex = 0;

private:
    void ShowPage(int index);
};

}  // namespace qs
