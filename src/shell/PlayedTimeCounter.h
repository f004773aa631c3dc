#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

// Counts the run's frames into the record's played time (UserData::AddPlayedTime): real frame
// time, paused or not, but nothing while the app is in the background. Persistent, made once
// the record is loaded.
class PlayedTimeCounter : public engine::Behaviour {
public:
    static PlayedTimeCounter& Instance(engine::World& world);
    static PlayedTimeCounter* Existing() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline PlayedTimeCounter* instance = nullptr;
};

}  // namespace qs
