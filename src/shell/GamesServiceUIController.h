#pragma once

#include <array>
#include <string>

#include "shell/PanelController.h"

namespace engine {
class Button;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The local games service's screen, drawn by the game: the stage leaderboard's best scores and
// the eight achievements with when each was unlocked. The leaderboard and achievement calls of
// MobileSocialPlatformManager open it; the view asked for is the one marked.
class GamesServiceUIController : public PanelController {
public:
    enum class View { Leaderboard, Achievements };
    static constexpr int kScoreRows = 10;
    static constexpr int kAchievementRows = 8;
    static GamesServiceUIController* Instance;

    static GamesServiceUIController* Build(engine::World& world);

    ~GamesServiceUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Redraws when the service's records change while the screen is up.
    void Update() override;

    void SetOnUI(View view, const std::string& leaderboardId);
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    // Shows the service's current scores and achievements.
    void Refresh();

    View view = View::Leaderboard;
    int shownRevision = -1;
    std::string leaderboardId;

    engine::Button* closeButton = nullptr;
    engine::Text* leaderboardHeader = nullptr;
    engine::Text* achievementsHeader = nullptr;
    engine::Text* noScoresText = nullptr;
    struct ScoreRow {
        engine::Text* rank = nullptr;
        LocalizationTextSetting* stage = nullptr;
        engine::Text* time = nullptr;
    };
    std::array<ScoreRow, kScoreRows> scoreRows{};
    struct AchievementRow {
        engine::Text* name = nullptr;
        engine::Text* state = nullptr;
        LocalizationTextSetting* stateSetting = nullptr;
    };
    std::array<AchievementRow, kAchievementRows> achievementRows{};
};

}  // namespace qs
