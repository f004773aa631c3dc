#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

// The brand cover: a full-screen picture of the game's name that hides the game while a
// player who withdrew consent has not agreed again.
class InGameCIController : public engine::Behaviour {
public:
    static InGameCIController* Instance;
    static constexpr int kSortingOrder = 88;  // above every panel, below the consent screen

    static InGameCIController* Build(engine::World& world);

    ~InGameCIController() override;
    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    bool IsShown() const;

    engine::GameObject* uiAnchor = nullptr;
};

}  // namespace qs
