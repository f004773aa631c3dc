#pragma once

#include "shell/PanelController.h"

namespace engine {
class Image;
class World;
}  // namespace engine

namespace qs {

// The panel shown while a service call is under way: it covers the whole screen above every
// other panel and takes the touches, so nothing beneath can be used until the call answers.
// It pushes no back handler, so the back key never closes it.
class LoadingUIController : public PanelController {
public:
    static LoadingUIController* Build(engine::World& world);
    static LoadingUIController* Instance() { return instance; }

    ~LoadingUIController() override;
    void Awake() override;
    // First run: starts hidden (with the closing animation).
    void Start() override;
    void OnDestroy() override;

    void SetOnUI() { SetOnPanel(); }
    void CloseUI() { ClosePanel(); }

    // Inspector value: the busy indicator (animated by its own tween).
    engine::Image* indicatorImage = nullptr;

private:
    static LoadingUIController* instance;
};

}  // namespace qs
