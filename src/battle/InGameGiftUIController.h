#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace qs {

// Stand-in for the gift roulette opened after a wave in which the gift box was picked up, until
// the roulette is built: it grants nothing and closes at once, running its close callback.
class InGameGiftUIController : public engine::Behaviour {
public:
    static InGameGiftUIController* Instance;

    void SetOnUI(int stageIndex, bool includeHeal, std::function<void()> onClose);

    int openCount = 0;  // times opened (read by tests)

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qs
