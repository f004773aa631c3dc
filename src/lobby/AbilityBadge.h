#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// A tile naming one ability (its short title on a colour of its own), as the lobby's tank
// screens show a tank's built-in abilities. Show(Count) hides it.
class AbilityBadge : public engine::Behaviour {
public:
    static AbilityBadge* Build(engine::World& world, engine::GameObject* parent, std::string name, glm::vec2 position,
                               glm::vec2 size);
    // The tile's colour: one hue per ability, the tanks' own abilities a warmer set.
    static glm::vec4 Color(UserConfig::AbilityType type);

    void Show(UserConfig::AbilityType type);
    UserConfig::AbilityType shown = UserConfig::AbilityType::Count;

    engine::Image* tile = nullptr;
    LocalizationTextSetting* label = nullptr;
};

}  // namespace qs
