/*
 * Makes an ability card and fills it for whichever ability it is given. Build lays out the parts
 * once, with sprite 0 and empty texts as placeholders, and SetIconSprite then changes their
 * content as often as needed without creating objects. A press travels from the button's listener
 * to the card's onClick, which the owner sets separately.
 */
#include "battle/AbilityButtonUIController.h"

#include <string>

#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/UiTheme.h"

namespace qs {

AbilityButtonUIController* AbilityButtonUIController::Build(engine::World& world, engine::GameObject* parent,
                                                            const char* name, glm::vec2 position, glm::vec2 size,
                                                            bool withInfo) {
    auto card = UiTheme::Button(world, parent, name, UiTheme::ButtonKind::Secondary, "", position, size);
    card.label->gameObject().SetActive(false);  // the card's own texts below
    auto* self = card.object->AddComponent<AbilityButtonUIController>();
    self->button = card.button;
    // Everything hangs from the card's top edge and scales with its width. For a 420 by 450 card
    // the icon is 176.4 wide at y 100.8, the name sits at -39.4 and the grade at -103.4. With the
    // description the card needs a height of at least 0.42 times its width plus 298 to contain all
    // boxes.
    const float icon = size.x * 0.42f;
    const float iconY = size.y * 0.5f - icon * 0.5f - 36.0f;
    engine::GameObject* iconObject = UiTheme::Node(world, card.object, "Icon", {0.0f, iconY}, {icon, icon});
    self->iconImage = UiTheme::IconImage(iconObject, UiTheme::AbilitySprite(0));
    const float nameY = iconY - icon * 0.5f - 52.0f;
    // Returns the localization component rather than the Text, because later changes go through
    // keys; the Text is found again through the object when it is coloured.
    auto label = [&](const char* labelName, float y, glm::vec2 box, float fontSize, bool bold) {
        engine::Text* t = UiTheme::Label(world, card.object, labelName, "", {0.0f, y}, box, fontSize,
                                         engine::TextAnchor::MiddleCenter, UiTheme::kButtonText, bold);
        return t->gameObject().GetComponent<LocalizationTextSetting>();
    };
    self->nameText = label("Name", nameY, {size.x - 36.0f, 84.0f}, 42.0f, true);
    self->gradeText = label("Grade", nameY - 64.0f, {size.x - 60.0f, 44.0f}, 30.0f, false);
    if (withInfo) self->infoText = label("Info", nameY - 150.0f, {size.x - 40.0f, 120.0f}, 28.0f, false);
    // onClick is read at the time of the press, so it may be set or replaced after Build, and a
    // card without one ignores presses.
    card.button->onClick.AddListener([self] {
        if (self->onClick) self->onClick();
    });
    return self;
}

// The enum's number picks both the sprite and the text keys: value 3 uses "skill_3_title" and, if
// present, "skill_3_txt". Renumbering the abilities would therefore change what the cards show.
void AbilityButtonUIController::SetIconSprite(AbilityType type) {
    abilityType = type;
    const int value = static_cast<int>(type);
    if (iconImage) iconImage->sprite = UiTheme::Sprite(UiTheme::AbilitySprite(value));
    // Values above Count are unique and take colour 1; the others are common and take colour 0.
    const bool unique = IsUnique(type);
    const glm::vec4 color = NConstants::abilityGradeColor[unique ? 1 : 0];
    const std::string id = "skill_" + std::to_string(value);
    auto paint = [&color](LocalizationTextSetting* setting) {
        if (!setting) return;
        if (auto* text = setting->gameObject().GetComponent<engine::Text>()) text->color = color;
    };
    if (nameText) {
        nameText->ChangeKey(id + "_title");
        paint(nameText);
    }
    if (gradeText) {
        gradeText->ChangeKey(unique ? "skill_unique" : "skill_common");
        paint(gradeText);
    }
    // The description is not painted, so it keeps the button text colour from Build.
    if (infoText) infoText->ChangeKey(id + "_txt");
}

}  // namespace qs
