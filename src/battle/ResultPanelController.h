#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "core/UnlimitInt.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace qs {

struct BattlePanelLayout;

// What the stage-clear and game-over screens share: the gold lines that count up from 0 over
// 1 s with a tick, the boost badge that pops in with its sound and pops the gold to gold ×
// boost, the video bonus (the ×5 offer adds 4 × the shown gold; the ×10 offer after the extra
// gold wave adds 9 ×, with its own sound and a pulse), through the rewarded-video protocol,
// and the close button that ends the battle.
class ResultPanelController : public PanelController {
public:
    static constexpr float kCountSeconds = 1.0f;

    // One counted amount and the text that shows it.
    struct GoldLine {
        engine::Text* text = nullptr;
        UnlimitInt amount;  // the battle's amount before the boost
        UnlimitInt shown;   // what the text shows now
    };

    engine::Text* goldText = nullptr;
    engine::GameObject* bonusBadge = nullptr;  // the boost badge
    engine::Text* bonusBadgeText = nullptr;   // "x2" / "x3"
    engine::Button* goldBonusX5_Button = nullptr;
    engine::Button* goldBonusX10_Button = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* getRewardButton = nullptr;
    engine::AudioSource goldBonusSfx;      // the badge
    engine::AudioSource goldBonus10X_Sfx;  // the ×10 offer appears
    engine::AudioSource goldSfx;           // a count-up tick

    UnlimitInt earnedGameGold;  // gold × multiplier: the base of the video bonus
    UnlimitInt shownGold;       // the gold the screen shows now (all lines together)
    bool isAdView = false;
    bool isX10_Bonus = false;
    RewardedVideo::Call videoCall;  // the bonus video on its way, dropped when the panel closes
    // The close button is shown and pressing it ends the battle.
    bool IsOfferShown() const;

    // The video bonus (the ×5 or the ×10 button).
    void WatchBonusVideo();
    // Closes the panel and ends the battle (close button, get-reward button, back button).
    void CloseUI();
    // The get-reward button: closes, then the lobby's video-count check (the bonus video may
    // have reached a tank unlocked by the video count).
    void TakeReward();
    void BackButtonEvent() override;

    void Awake() override;

protected:
    ResultPanelController() = default;
    // Adds the badge, the buttons and the sounds to a built layout and wires them; the gold
    // texts are the panel's own.
    void AuthorCommon(engine::World& world, const BattlePanelLayout& layout, glm::vec2 badgeAt);
    // A gold icon and a gold text at `at` under `parent`.
    engine::Text* GoldLabel(engine::World& world, engine::GameObject* parent, const char* name, glm::vec2 at,
                            float fontSize);
    // Stops this panel's sequences, hides the buttons and the badge, binds the back key; the
    // lines start from 0. Call before SetOnPanel, whose fade-in is one of those sequences.
    void ResetForOpen(const UnlimitInt& gameGold, std::vector<GoldLine> lines);
    void ShowLines(float t, int multiply);
    // The count-up, the badge for `multiply` ≥ 2, then the offer.
    engine::Routine CountUp(int multiply);
    // The badge with its sound; every line pops to amount × multiply.
    void PlayBadge(int multiply);
    // The ×10 or the ×5 offer, and the close button.
    void ShowOffer();
    engine::Routine BonusCountUp(UnlimitInt from, UnlimitInt to);
    virtual const char* CloseEvent() const = 0;

    std::vector<GoldLine> lines;

private:
    void Pop(engine::GameObject& object, float from);
};

}  // namespace qs
