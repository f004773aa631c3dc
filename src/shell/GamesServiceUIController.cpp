/*
 * Draws the local games service's records as two columns, scores on the left and achievements on
 * the right. Build creates a fixed set of rows once; Refresh then only fills, recolours, shows or
 * hides them. SetOnUI records which view and board were asked for, opens the panel, refreshes and
 * turns on frame updates. While the panel is visible, Update compares the service's revision with
 * shownRevision and refreshes on a difference, so the two must be kept in step. Without a service
 * the screen still works, showing no scores and every achievement locked.
 */
#include "shell/GamesServiceUIController.h"

#include "core/LocalizationTextSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/UiTheme.h"

namespace qs {

GamesServiceUIController* GamesServiceUIController::Instance = nullptr;

namespace {

constexpr int kSortingOrder = 48;  // above the lobby's panels and the settings, below popups
constexpr glm::vec2 kBodySize{1680.0f, 940.0f};
constexpr glm::vec2 kColumnSize{780.0f, 760.0f};
constexpr float kLeftColumn = -410.0f;
constexpr float kRightColumn = 410.0f;
constexpr float kColumnY = -40.0f;
constexpr float kHeaderY = 320.0f;  // in the column
constexpr float kRowFontSize = 30.0f;
constexpr glm::vec4 kColumnColor{0.1f, 0.13f, 0.2f, 1.0f};
constexpr glm::vec4 kHeaderColor{0.85f, 0.9f, 0.97f, 1.0f};
constexpr glm::vec4 kAskedColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kUnlockedColor{0.55f, 0.92f, 0.55f, 1.0f};
constexpr glm::vec4 kDimColor{0.62f, 0.66f, 0.74f, 1.0f};

// Both columns share one size and height and differ only in x; rows added to a column are placed
// relative to it.
engine::GameObject* Column(engine::World& world, engine::GameObject* body, const char* name, float x) {
    engine::GameObject* column = UiTheme::Node(world, body, name, {x, kColumnY}, kColumnSize);
    UiTheme::SlicedImage(column, "rounded_panel", 24.0f, kColumnColor)->color = kColumnColor;
    return column;
}

}  // namespace

GamesServiceUIController* GamesServiceUIController::Build(engine::World& world) {
    const UiTheme::ModalParts modal =
        UiTheme::ModalPanel(world, "GamesServiceUI", kSortingOrder, kBodySize, "Games_title", "GamesAnchor");
    engine::GameObject* root = modal.root;
    engine::GameObject* body = modal.body;

    // The component is added before the rows exist, and the code below fills its fields; the root
    // is switched on at the very end.
    auto* panel = root->AddComponent<GamesServiceUIController>();
    panel->popupAnchor = &modal.anchor->transform();
    panel->closeButton = UiTheme::CloseButton(world, body).button;

    engine::GameObject* scores = Column(world, body, "Leaderboard", kLeftColumn);
    panel->leaderboardHeader =
        UiTheme::Label(world, scores, "Header", "Games_leaderboard", {0.0f, kHeaderY}, {720.0f, 64.0f}, 38.0f,
                       engine::TextAnchor::MiddleCenter, kHeaderColor, true);
    for (int i = 0; i < kScoreRows; ++i) {
        // Row tops go down in steps of 60: the first is centred at 238, the tenth at -302. At 56
        // high, neighbours are 4 apart and all stay inside the 760-high column.
        const float y = 238.0f - 60.0f * static_cast<float>(i);
        engine::GameObject* row =
            UiTheme::Node(world, scores, "Score" + std::to_string(i + 1), {0.0f, y}, {720.0f, 56.0f});
        ScoreRow& r = panel->scoreRows[static_cast<size_t>(i)];
        r.rank = UiTheme::Label(world, row, "Rank", "", {-300.0f, 0.0f}, {100.0f, 52.0f}, kRowFontSize,
                                engine::TextAnchor::MiddleLeft, UiTheme::kBodyText, true);
        // The rank is the row's place in the list, so it is written once here and Refresh never
        // changes it.
        r.rank->SetText(std::to_string(i + 1) + ".");
        engine::Text* stage = UiTheme::Label(world, row, "Stage", "Stage_title", {-80.0f, 0.0f}, {300.0f, 52.0f},
                                             kRowFontSize, engine::TextAnchor::MiddleLeft, UiTheme::kBodyText);
        // Keeps the localization component rather than the text, because Refresh replaces the "*"
        // in the translated line instead of writing a whole string.
        r.stage = stage->gameObject().GetComponent<LocalizationTextSetting>();
        r.time = UiTheme::Label(world, row, "Time", "", {200.0f, 0.0f}, {320.0f, 52.0f}, kRowFontSize,
                                engine::TextAnchor::MiddleRight, kDimColor);
        // Rows start hidden; Refresh shows as many as there are scores.
        row->SetActive(false);
    }
    panel->noScoresText = UiTheme::Label(world, scores, "NoScores", "Games_no_scores", {0.0f, 100.0f}, {700.0f, 160.0f},
                                         kRowFontSize, engine::TextAnchor::MiddleCenter, kDimColor);

    engine::GameObject* achievements = Column(world, body, "Achievements", kRightColumn);
    panel->achievementsHeader =
        UiTheme::Label(world, achievements, "Header", "Games_achievements", {0.0f, kHeaderY}, {720.0f, 64.0f}, 38.0f,
                       engine::TextAnchor::MiddleCenter, kHeaderColor, true);
    for (int i = 0; i < kAchievementRows; ++i) {
        // Eight rows in steps of 74, from 230 down to -288; at 68 high they are 6 apart.
        const float y = 230.0f - 74.0f * static_cast<float>(i);
        engine::GameObject* row =
            UiTheme::Node(world, achievements, "Achievement" + std::to_string(i + 1), {0.0f, y}, {740.0f, 68.0f});
        AchievementRow& r = panel->achievementRows[static_cast<size_t>(i)];
        r.name = UiTheme::Label(world, row, "Name", "Achievement_" + std::to_string(i + 1), {-150.0f, 0.0f},
                                {420.0f, 64.0f}, kRowFontSize, engine::TextAnchor::MiddleLeft, UiTheme::kBodyText);
        r.state = UiTheme::Label(world, row, "State", "Games_locked", {215.0f, 0.0f}, {300.0f, 64.0f}, kRowFontSize,
                                 engine::TextAnchor::MiddleRight, kDimColor);
        // The state label is reached in two ways: through this component for the translated
        // "locked" line, and through the text itself for the unlock time.
        r.stateSetting = r.state->gameObject().GetComponent<LocalizationTextSetting>();
    }
    root->SetActive(true);
    return panel;
}

GamesServiceUIController::~GamesServiceUIController() {
    if (Instance == this) Instance = nullptr;
}

void GamesServiceUIController::Awake() {
    // The base step runs first, so Instance is published only after the panel's own setup.
    PanelController::Awake();
    Instance = this;
}

void GamesServiceUIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GamesServiceUIController::Start() {
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            // Checked on each press, so a press is ignored, without a sound, while the panel takes
            // no input.
            if (!AcceptsInput()) return;
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonSfx();
            CloseUI();
        });
    // Skipped when the panel was already opened, so Start does not shut a screen that is in use.
    if (!openedOnce) ClosePanelImmediate();
    // Frame updates only while the screen is up.
    SetUpdating(IsVisible());
}

// Turns itself off on the first frame it finds the panel hidden, so CloseUI need not do it;
// SetOnUI turns it on again.
void GamesServiceUIController::Update() {
    if (!IsVisible()) {
        SetUpdating(false);
        return;
    }
    MobileSocialPlatformManager* social = MobileSocialPlatformManager::Existing();
    const platform::LocalGamesService* service = social ? social->localService() : nullptr;
    // Only a changed revision causes a redraw; Refresh stores the new one, so the next frame
    // compares equal.
    if (service && service->revision() != shownRevision) Refresh();
}

void GamesServiceUIController::SetOnUI(View shown, const std::string& board) {
    // The view and board are set before Refresh, which reads both: the first picks the marked
    // header, the second the score list.
    view = shown;
    leaderboardId = board;
    SetOnPanel();
    Refresh();
    SetUpdating(true);
    BindBackButton();
}

void GamesServiceUIController::CloseUI() {
    ClosePanel();
    ReleaseBackButton();
}

void GamesServiceUIController::Refresh() {
    if (leaderboardHeader) leaderboardHeader->color = view == View::Leaderboard ? kAskedColor : kHeaderColor;
    if (achievementsHeader) achievementsHeader->color = view == View::Achievements ? kAskedColor : kHeaderColor;
    MobileSocialPlatformManager* social = MobileSocialPlatformManager::Existing();
    const platform::LocalGamesService* service = social ? social->localService() : nullptr;
    // Static, so the reference below has an empty list to bind to that outlives the expression
    // when there is no service.
    static const std::vector<platform::LocalGamesService::Score> none;
    const auto& scores = service ? service->Scores(leaderboardId) : none;
    // Without a service the value is -1. If one appears later with another revision, Update sees
    // the difference and fills the screen.
    shownRevision = service ? service->revision() : -1;
    for (int i = 0; i < kScoreRows; ++i) {
        ScoreRow& r = scoreRows[static_cast<size_t>(i)];
        const bool shown = static_cast<size_t>(i) < scores.size();
        // The rank label's parent is the row itself, so this one call shows or hides all three
        // labels. With 3 scores, rows 0 to 2 show and 3 to 9 hide; scores past the tenth are not
        // drawn.
        if (r.rank) r.rank->gameObject().transform().parent()->gameObject().SetActive(shown);
        if (!shown) continue;
        if (r.stage) r.stage->SetReplacedText("*", std::to_string(scores[static_cast<size_t>(i)].score));
        if (r.time) r.time->SetText(scores[static_cast<size_t>(i)].time);
    }
    if (noScoresText) noScoresText->gameObject().SetActive(scores.empty());
    for (int i = 0; i < kAchievementRows; ++i) {
        AchievementRow& r = achievementRows[static_cast<size_t>(i)];
        // Ids count from 1 as the name keys in Build do, so row 0 pairs "Achievement_1" with
        // AchievementId(1).
        const std::string id = MobileSocialPlatformManager::AchievementId(i + 1);
        // Stays empty both without a service and when the id is not found; empty means locked from
        // here on.
        std::string unlockedAt;
        if (service) {
            auto it = service->Achievements().find(id);
            if (it != service->Achievements().end()) unlockedAt = it->second;
        }
        if (r.name) r.name->color = unlockedAt.empty() ? kDimColor : UiTheme::kBodyText;
        if (!r.state || !r.stateSetting) continue;
        if (unlockedAt.empty()) {
            // The key is set again on each refresh, because an earlier one may have cleared it to
            // show an unlock time.
            r.stateSetting->ChangeKey("Games_locked");
            r.state->color = kDimColor;
        } else {
            // Written by code: the label only follows the language's font.
            r.stateSetting->ChangeKey("");
            r.state->SetText(unlockedAt);
            r.state->color = kUnlockedColor;
        }
    }
}

}  // namespace qs
