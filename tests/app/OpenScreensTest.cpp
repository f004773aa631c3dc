// Every screen --open names, opened in the whole game (headless): it comes up, and every text
// it shows is at least the readable minimum for a 6-inch phone held in landscape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"
#include "app/open/PanelOpeners.h"
#include "battle/StageClearUIController.h"
#include "core/LocalizationParsingManager.h"
#include "core/UserData.h"
#include "core/LocalizationTextSetting.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/ShopUIController.h"
#include "platform/PlatformKind.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace qs::test {
namespace {

// A 6-inch 19.5:9 phone in landscape shows the 1080 reference units in about 64 mm of height,
// so one unit is about 0.059 mm: 24 units set a 1.4 mm font (about 9 sp on Android), the
// smallest that still reads in a hand at arm's length; body text should stay at 28 or more.
constexpr float kMinReadableFontSize = 24.0f;

// Known to be set smaller, to be enlarged with their panel's layout: the special mode's
// ability names (20 units in a 130-unit slot). Listed here so that nothing else slips under.
constexpr const char* kKnownSmall[] = {"SpecialModeUI/SpecialModeAnchor/Body/AbilityIcon"};

bool KnownSmall(const std::string& path) {
    for (const char* prefix : kKnownSmall)
        if (path.rfind(prefix, 0) == 0) return true;
    return false;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The texts that show now (active, under an enabled canvas, not empty), with their size in
// canvas units as rasterised (best fit applied).
std::vector<std::pair<std::string, float>> ShownTextSizes(GameRun& run) {
    std::vector<std::pair<std::string, float>> out;
    engine::UiSystem* ui = engine::UiSystem::Current();
    std::vector<engine::Text*> texts;
    run.world.FindObjectsOfType(texts, false);
    for (engine::Text* text : texts) {
        if (!text->enabled() || text->text().empty() || !text->gameObject().activeInHierarchy()) continue;
        bool shown = true;
        for (const engine::Transform* t = &text->transform(); t && shown; t = t->parent())
            if (const auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) shown = canvas->enabled();
        if (!shown) continue;
        out.emplace_back(PathOf(text->gameObject()), text->CurrentStyle(*ui).pixelSize / ui->canvasScale());
    }
    return out;
}

TEST(OpenScreens, EveryScreenOpensWithReadableTexts) {
    for (const app::PanelOpener& opener : app::PanelOpeners()) {
        SCOPED_TRACE(std::string(opener.name));
        GameRun run;
        ASSERT_EQ(run.error(), "");
        ASSERT_TRUE(run.InLobby());
        const auto before = ShownTextSizes(run);
        opener.open(run.world);
        run.Seconds(1.0);
        const auto shown = ShownTextSizes(run);
        if (opener.name != "lobby") {
            EXPECT_NE(shown, before) << "nothing new shows";
        }
        for (const auto& [path, size] : shown) {
            if (KnownSmall(path)) continue;
            EXPECT_GE(size + 0.5f, kMinReadableFontSize) << path << " is set at " << size << " units";
        }
    }
}

// The phone lobby's games-service controls are narrow: their labels stay readable in every language.
TEST(OpenScreens, PhoneLobbyGamesControlsStayReadableInEveryLanguage) {
    struct Android {
        Android() { platform::SetCurrentPlatform(platform::PlatformKind::Android); }
        ~Android() { platform::SetCurrentPlatform(platform::PlatformKind::Other); }
    } phone;
    GameRun run;
    ASSERT_TRUE(run.InLobby()) << run.error();
    LocalizationParsingManager* language = LocalizationParsingManager::Instance();
    ASSERT_NE(language, nullptr);
    for (int i = 0; i < LocalizationParsingManager::kLanguageCount; ++i) {
        language->ChangeLanguage(static_cast<LocalizationParsingManager::LanguageType>(i));
        run.Seconds(0.2);
        int labels = 0;
        for (const auto& [path, size] : ShownTextSizes(run)) {
            if (path.find("AndroidSocialGroup") == std::string::npos) continue;
            ++labels;
            EXPECT_GE(size + 0.5f, kMinReadableFontSize) << "language " << i << ": " << path << " at " << size;
        }
        EXPECT_EQ(labels, 2) << "language " << i;
    }
}

// Both stage-clear samples name the stage a battle of the record's stage would have cleared.
TEST(OpenScreens, StageClearSamplesNameTheRecordsStage) {
    for (const char* name : {"stageclear", "extragoldclear"}) {
        SCOPED_TRACE(name);
        GameRun run;
        ASSERT_TRUE(run.InLobby()) << run.error();
        UserData::Instance().currentStage = 7;
        app::FindPanelOpener(name)->open(run.world);
        run.Seconds(1.0);
        ASSERT_TRUE(StageClearUIController::Instance->IsVisible());
        EXPECT_EQ(StageClearUIController::Instance->shownStage, 7);
    }
}

// The tank shop's title and tank name sit clear of the currency bar above them, which runs from
// the right edge to the middle.
TEST(OpenScreens, TheTankShopsTitleLeavesTheCurrencyBarInView) {
    GameRun run;
    ASSERT_TRUE(run.InLobby()) << run.error();
    app::FindPanelOpener("shop")->open(run.world);
    run.Seconds(1.0);
    ShopUIController* shop = ShopUIController::Instance;
    GoldAndGemUIController* bar = GoldAndGemUIController::Instance;
    ASSERT_TRUE(shop && shop->IsVisible() && bar);
    auto bounds = [](const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->CanvasBounds(); };
    auto apart = [](glm::vec4 a, glm::vec4 b) {
        return a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y;
    };
    for (const LocalizationTextSetting* plate : {shop->titleText, shop->nameText}) {
        const engine::GameObject& box = plate->transform().parent()->gameObject();  // the label's plate
        for (const engine::Button* pill : {bar->goldButton, bar->gemButton})
            EXPECT_TRUE(apart(bounds(box), bounds(pill->gameObject()))) << box.name() << " covers " << pill->gameObject().name();
    }
}

}  // namespace
}  // namespace qs::test
