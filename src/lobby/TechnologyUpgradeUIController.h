#pragma once

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;
class UserData;

// Research: the twelve talents with their levels and two draws, one paid with gears and one
// with gems. A draw runs a slowing roulette over the talents below their maximum; the talent it
// stops on gains a level. Each kind of draw is allowed once per stage reached. One per scene,
// published in Instance while it lives.
//
// A draw is settled when it starts: its price is paid, its counters and the winner's level are
// raised and the record is saved before the roulette shows it, so leaving the panel (the back
// key works during a draw) or spending the currency elsewhere cannot undo or overdraw it.
class TechnologyUpgradeUIController : public PanelController {
public:
    enum class DrawKind { Gear = 0, Gem = 1 };

    static TechnologyUpgradeUIController* Instance;
    static constexpr int kTalentCount = static_cast<int>(UserConfig::TalentType::Count);
    static constexpr int kMinSteps = 45;  // the roulette's moves, drawn from 45 … 54
    static constexpr int kMaxSteps = 54;
    static constexpr int kBlinkToggles = 10;
    static constexpr float kBlinkInterval = 0.1f;  // s between toggles, and before the first
    static constexpr float kRefreshDelay = 0.3f;   // s after the blinking

    static TechnologyUpgradeUIController* Build(engine::World& world);

    // ---- rules (pure, for the panel, the lobby dot, the built-in player and tests) -------
    // Gear price of the next draw less the Recycle level (0 or below: free, or it pays back).
    static int GearPrice(const UserData& data);
    static int GemPrice(const UserData& data);
    static int Price(const UserData& data, DrawKind kind);
    // Draws of this kind made so far (compared against the stage reached).
    static int DrawsMade(const UserData& data, DrawKind kind);
    // The talents below their maximum, in talent order.
    static std::vector<UserConfig::TalentType> Candidates(const UserData& data, const UserConfig& config);
    // A draw may start: a talent to win, the price affordable, fewer draws than the stage.
    static bool CanDraw(const UserData& data, const UserConfig& config, DrawKind kind);
    // The wait before the move when `stepsLeft` of `totalSteps` moves remain: 0.05 s at first,
    // slowing toward 0.4 s.
    static float RouletteWait(int totalSteps, int stepsLeft);

    // A planned draw: where the highlight starts (a place in `candidates`), how many moves it
    // makes, and the place it stops on.
    struct Draw {
        DrawKind kind = DrawKind::Gear;
        std::vector<UserConfig::TalentType> candidates;
        int start = 0;
        int steps = 0;
        int price = 0;
        int WinnerPlace() const { return candidates.empty() ? -1 : (start + steps) % static_cast<int>(candidates.size()); }
        UserConfig::TalentType Winner() const { return candidates[static_cast<size_t>(WinnerPlace())]; }
    };
    // Pays for and applies a draw in the record (price, counters, the winner's level, the
    // research tank) and saves; false with nothing changed when the draw is not allowed.
    // `randomStart` and `randomSteps` pick the start place and the number of moves.
    static bool SettleDraw(UserData& data, const UserConfig& config, DrawKind kind, int randomStart, int randomSteps,
                           Draw& out);

    ~TechnologyUpgradeUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens with everything redrawn; the back key closes it.
    void SetOnUI();
    void RefreshUI();
    // Closes (close control, back key); a running roulette plays on unseen.
    void CloseUI();
    // The draw controls. False when no draw started.
    bool StartDraw(DrawKind kind);
    void SetGemUI(int gem);
    void SetGearUI(int gear);
    bool IsDrawing() const { return drawing; }
    // The talent the highlight is on (-1 hidden), and every talent it has been on in this draw.
    int highlighted = -1;
    std::vector<int> highlightTrail;
    Draw lastDraw;

    // Authored parts (set by Build).
    std::array<engine::Button*, kTalentCount> talentButtons{};
    std::array<engine::Text*, kTalentCount> levelTexts{};
    // Level text colours: [0] below the maximum, [1] at it.
    std::array<glm::vec4, 2> levelTextColor{glm::vec4{0.93f, 0.95f, 0.98f, 1.0f}, glm::vec4{1.0f, 0.8f, 0.25f, 1.0f}};
    struct DrawControls {
        engine::Button* drawButton = nullptr;
        engine::Button* notEnoughButton = nullptr;
        std::array<engine::Text*, 2> priceTexts{};  // the second mirrors the first
        engine::Text* counterText = nullptr;
    };
    std::array<DrawControls, 2> draws{};
    engine::GameObject* highlight = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* gemText = nullptr;
    engine::Text* gearText = nullptr;
    std::array<engine::AudioSource, 3> slotSfx;  // played in turn, one per move
    int slotSfxIndex = 0;
    engine::AudioSource winSfx;

private:
    void BackButtonEvent() override;
    engine::Routine Roulette(Draw draw);
    void MoveHighlight(int talent);
    void ShowDrawControls(bool on);
    void PressNotEnough(DrawKind kind);
    bool drawing = false;
};

}  // namespace qs
