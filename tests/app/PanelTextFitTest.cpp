// Every label of every screen the game builds, in all sixteen languages: laid out at the
// reference size, each text must fit its rectangle with its lines broken only between words
// (best fit may set it smaller). The walk covers every canvas of the built scene, so a panel
// added to the game scene is checked without touching this file; texts that only appear once
// a panel is filled at run time are put in by the fillers below.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../core/TempStore.h"
#include "../engine/ui/FakeTextureStore.h"
#include "app/game/GameScene.h"
#include "battle/AbilityButtonUIController.h"
#include "battle/AbilitySelectUIController.h"
#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "lobby/PauseUIController.h"
#include "tank/TankController.h"

namespace {

using qs::LocalizationParsingManager;
using Language = LocalizationParsingManager::LanguageType;

class AssetHost : public qs::LocalizationHost {
public:
    int GetStoredInt(std::string_view, int fallback) override { return fallback; }
    void SetStoredInt(std::string_view, int) override {}
    void FlushStored() override {}
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        std::ifstream in(std::string(QS_SOURCE_DIR) + "/assets/" + std::string(name) + ".xml");
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string DeviceLocaleText() override { return "en_US"; }
    std::string NetworkCountryCode() override { return ""; }
};

std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(QS_SOURCE_DIR) + "/assets/" + name + ".xml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// Shows everything: every object active, every canvas enabled, every group opaque.
void ShowAll(engine::GameObject& object) {
    object.SetActive(true);
    if (auto* canvas = object.GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    for (engine::Transform* child : object.transform().children()) ShowAll(child->gameObject());
}

struct GameUi {
    qs::test::TempStore store;
    AssetHost host;
    LocalizationParsingManager language{host, Language::English};
    qs::UserConfig config;
    engine::World world;
    FakeTextureStore textures;
    engine::UiSystem ui{textures};
    engine::NullBackend backend{1.0 / 60.0};

    GameUi() {
        engine::Input::Reset();
        ui.SetScreenSize({1920, 1080});
        ui.SetBuildsDrawList(false);  // layout and measuring only
        EXPECT_TRUE(config.GetTankConfig(ReadAsset(qs::UserConfig::kTankResource)).ok);
        EXPECT_TRUE(config.GetTankSkillConfig(ReadAsset(qs::UserConfig::kSkillResource)).ok);
        qs::UserConfig::SetInstance(&config);
        qs::UserData::ResetInstance();
        qs::UserData::Instance().InitializeData();
        qs::app::GameScene::Build(world);
        Frame(3);
    }
    ~GameUi() {
        qs::UserConfig::SetInstance(nullptr);
        qs::UserData::ResetInstance();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::RunFrame(world, backend);
            ui.Render();
        }
    }
};

// The labels of `root`'s tree that do not fit, as "path: text" lines.
void CollectMisfits(engine::UiSystem& ui, const engine::GameObject& root, std::vector<std::string>& out) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts)
        if (!text->FitsRect(ui)) out.push_back(PathOf(text->gameObject()) + ": \"" + text->text() + "\"");
}

}  // namespace

// The roots of the UI trees: canvases that sit in no other canvas, shown or not.
std::vector<engine::GameObject*> UiRoots(engine::World& world) {
    std::vector<engine::Canvas*> canvases;
    world.FindObjectsOfType(canvases, true);
    std::vector<engine::GameObject*> roots;
    for (engine::Canvas* canvas : canvases) {
        bool nested = false;
        for (const engine::Transform* t = canvas->transform().parent(); t && !nested; t = t->parent())
            nested = t->gameObject().GetComponent<engine::Canvas>() != nullptr;
        if (!nested) roots.push_back(&canvas->gameObject());
    }
    return roots;
}

TEST(PanelTextFit, EveryLabelOfEveryScreenFitsInEveryLanguage) {
    GameUi game;
    // Texts the panels only get when they are filled at run time: every common ability in the
    // pause menu's list. Add a filler here for a panel whose texts come with its data.
    const std::vector<std::function<void()>> fillers = {
        [] {
            if (auto* tank = qs::TankController::Instance)
                for (int a = 0; a < qs::AbilityOffer::kCommonCount; ++a)
                    if (a != static_cast<int>(qs::UserConfig::AbilityType::Heal))
                        tank->AddAbility(static_cast<qs::UserConfig::AbilityType>(a));
        },
    };
    for (const auto& fill : fillers) fill();
    game.Frame();

    const std::vector<engine::GameObject*> roots = UiRoots(game.world);
    ASSERT_GT(roots.size(), 5u);
    // Shown once through a frame, so every label has run and bound its text.
    for (engine::GameObject* root : roots) ShowAll(*root);
    game.Frame();
    {
        // The walk must really reach the labels and measure them with the fonts.
        std::vector<engine::Text*> texts;
        for (engine::GameObject* root : roots) root->GetComponentsInChildren(texts, true);
        int withText = 0;
        for (engine::Text* t : texts) withText += t->text().empty() ? 0 : 1;
        ASSERT_GT(withText, 40) << "of " << texts.size();
        int w = 0, h = 0;
        ASSERT_TRUE(game.ui.rasterizer().Measure("Stage", texts.front()->CurrentStyle(game.ui), w, h));
        ASSERT_GT(w, 0);
    }
    std::vector<std::string> misfits;
    for (int l = 0; l < LocalizationParsingManager::kLanguageCount; ++l) {
        game.language.ChangeLanguage(static_cast<Language>(l));
        for (engine::GameObject* root : roots) ShowAll(*root);
        game.ui.Render();  // lays out what is shown now
        std::vector<std::string> found;
        for (engine::GameObject* root : roots) CollectMisfits(game.ui, *root, found);
        // Every ability's name, grade and description where the choice shows them.
        if (auto* choice = qs::AbilitySelectUIController::Instance) {
            qs::AbilityButtonUIController* card = choice->abilityButton[0];
            for (int a = 0; a <= qs::UserConfig::kLastUniqueAbility; ++a) {
                if (a == static_cast<int>(qs::UserConfig::AbilityType::Count)) continue;
                card->SetIconSprite(static_cast<qs::UserConfig::AbilityType>(a));
                choice->abilityInfoText->ChangeKey("skill_" + std::to_string(a) + "_txt");
                game.ui.Render();
                CollectMisfits(game.ui, card->gameObject(), found);
                CollectMisfits(game.ui, choice->abilityInfoText->gameObject(), found);
            }
        }
        for (const std::string& f : found)
            misfits.push_back(std::string(LocalizationParsingManager::languageCode[static_cast<size_t>(l)]) + " " + f);
    }
    std::string report;
    for (const std::string& m : misfits) report += m + "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:\n" << report;
}
