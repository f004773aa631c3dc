#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// One ability card: the ability's icon, its name and grade ("Common" / "Unique") in the grade's
// colour and, when the card has one, its description. A press runs onClick.
class AbilityButtonUIController : public engine::Behaviour {
public:
    using AbilityType = UserConfig::AbilityType;

    // A card of `size` under `parent` (canvas units); `withInfo` adds the description text.
    static AbilityButtonUIController* Build(engine::World& world, engine::GameObject* parent, const char* name,
                                            glm::vec2 position, glm::vec2 size, bool withInfo);

    // Shows `type` on the card.
    void SetIconSprite(AbilityType type);
    void SetOnClick(std::function<void()> action) { onClick = std::move(action); }
    static bool IsUnique(AbilityType type) { return static_cast<int>(type) > static_cast<int>(AbilityType::Count); }

    AbilityType abilityType = AbilityType::MultiShot;
    std::function<void()> onClick;

    // Authored parts (info and grade may be absent).
    engine::Button* button = nullptr;
    engine::Image* iconImage = nullptr;
    LocalizationTextSetting* nameText = nullptr;
    LocalizationTextSetting* gradeText = nullptr;
    LocalizationTextSetting* infoText = nullptr;
};

}  // namespace qs
