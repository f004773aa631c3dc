// The ability choice: cards with icon, name and grade; a press selects (frame, description,
// select button), only the select button takes the ability; the header per kind of wave.
#include <gtest/gtest.h>

#include "../tank/TankTestWorld.h"
#include "battle/AbilityButtonUIController.h"
#include "battle/AbilitySelectUIController.h"
#include "core/LocalizationTextSetting.h"
#include "core/NConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qs {
namespace {

// A missing component counts as hidden, and so does one whose own object is active under an
// inactive parent.
bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

TEST(AbilityChoice, APressSelectsAndOnlyTheSelectButtonTakesTheAbility) {
    test::TankTestWorld w;
    auto* choice = AbilitySelectUIController::Build(w.world);
    w.Frames(1);
    choice->SetOnUI(4, 2, false, nullptr);
    w.Seconds(0.5f);
    ASSERT_EQ(choice->cardCount, 3);
    EXPECT_FALSE(choice->selectedImage->activeSelf());
    EXPECT_FALSE(Shown(choice->selectButton));
    EXPECT_EQ(choice->abilityInfoText->Key(), "Ability_select_hint");

    // The offered types are read from the choice itself, so the test does not depend on which
    // three abilities come up.
    const UserConfig::AbilityType second = choice->abilities[1];
    choice->OnClickCard(1);
    EXPECT_EQ(choice->selectedIndex, 1);
    EXPECT_TRUE(choice->selectedImage->activeSelf());
    // The frame has to sit exactly on the pressed card, so the two anchored positions are
    // compared.
    EXPECT_EQ(choice->selectedImage->GetComponent<engine::RectTransform>()->anchoredPosition,
              choice->abilityButton[1]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition);
    // The key is built from the number of the type: a type numbered 26 gives "skill_26_txt".
    EXPECT_EQ(choice->abilityInfoText->Key(), "skill_" + std::to_string(static_cast<int>(second)) + "_txt");
    EXPECT_TRUE(Shown(choice->selectButton));
    EXPECT_FALSE(w.tank->IsAbilitySelected(second)) << "a press on a card only selects it";
    EXPECT_TRUE(choice->IsVisible());

    // Changing one's mind moves the frame; the select button takes the last one pressed.
    const UserConfig::AbilityType first = choice->abilities[0];
    // Pressing another card replaces the selection and adds nothing to it, so only the first
    // ability ends up taken.
    choice->OnClickCard(0);
    choice->OnClickSelect();
    EXPECT_TRUE(w.tank->IsAbilitySelected(first));
    EXPECT_FALSE(w.tank->IsAbilitySelected(second));
    // The card count drops to 0 as soon as the ability is taken, while the screen is still
    // closing. A further press in that time therefore has no card left to take.
    EXPECT_EQ(choice->cardCount, 0);
    choice->OnClickSelect();  // a second press takes nothing more
    w.Seconds(0.5f);
    EXPECT_FALSE(choice->IsVisible());
}

TEST(AbilityChoice, CardsShowIconNameAndGradeInTheGradeColour) {
    test::TankTestWorld w;
    auto* choice = AbilitySelectUIController::Build(w.world);
    w.Frames(1);
    // One card is used for all the rows, so each call has to replace the name, grade and colour
    // left by the row before.
    AbilityButtonUIController* card = choice->abilityButton[0];
    struct Case {
        UserConfig::AbilityType type;
        const char* name;
        const char* grade;
        // Index into abilityGradeColor: the common rows use 0 and the unique rows use 1.
        int color;
    } cases[] = {{UserConfig::AbilityType::MultiShot, "skill_0_title", "skill_common", 0},
                 {UserConfig::AbilityType::ThunderStorm, "skill_26_title", "skill_common", 0},
                 {UserConfig::AbilityType::SwarmMissile, "skill_28_title", "skill_unique", 1},
                 {UserConfig::AbilityType::PathOfFrost, "skill_37_title", "skill_unique", 1}};
    for (const Case& c : cases) {
        card->SetIconSprite(c.type);
        EXPECT_EQ(card->abilityType, c.type);
        EXPECT_EQ(card->nameText->Key(), c.name);
        EXPECT_EQ(card->gradeText->Key(), c.grade);
        const glm::vec4 want = NConstants::abilityGradeColor[static_cast<size_t>(c.color)];
        // nameText and gradeText hold the localization key, while the colour belongs to the Text
        // component on the same object.
        EXPECT_EQ(card->nameText->gameObject().GetComponent<engine::Text>()->color, want);
        EXPECT_EQ(card->gradeText->gameObject().GetComponent<engine::Text>()->color, want);
    }
}

TEST(AbilityChoice, TheHeaderNamesStageAndWaveTheDifficultyOrTheExtraGoldWave) {
    struct Case {
        const char* name;
        int wave;
        bool special;
        bool stage, waveLabel, difficulty, extraGold;
        // The number shown can differ from the wave passed in: in special mode wave 7 is shown as
        // 2, while the other rows show the wave unchanged.
        int shownWave;
    } cases[] = {
        {"a normal wave", 3, false, true, true, false, false, 3},
        {"the boss wave", 10, false, true, true, false, false, 10},
        {"special mode shows its waves from 1", 7, true, false, true, true, false, 2},
        {"the extra gold wave is not wave 11", 11, false, false, false, false, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds a new world, so no label switched on by an earlier row can remain.
        test::TankTestWorld w;
        auto* choice = AbilitySelectUIController::Build(w.world);
        w.Frames(1);
        // No frame is run between this call and the checks, so the header has to be complete when
        // SetOnUI returns.
        choice->SetOnUI(6, c.wave, c.special, nullptr);
        EXPECT_EQ(Shown(choice->stageText), c.stage);
        EXPECT_EQ(Shown(choice->waveText), c.waveLabel);
        EXPECT_EQ(Shown(choice->challengeModeLevelText), c.difficulty);
        EXPECT_EQ(choice->extraGoldModeText->activeInHierarchy(), c.extraGold);
        EXPECT_EQ(choice->shownWave, c.shownWave);
    }
}

}  // namespace
}  // namespace qs
