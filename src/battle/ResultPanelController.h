#pragma once

#include "core/UnlimitInt.h"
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

// What the stage-clear and game-over screens share: the gold text that counts up from 0 over
// 1 s, the boost badge, the video bonus (×5: adds 4 × the shown gold, through the rewarded-video
// protocol) and the close button that ends the battle.
class ResultPanelController : public PanelController {
public:
    static constexpr float kCountSeconds = 1.0f;

    engine::Text* goldText = nullptr;
    engine::Text* bonusBadge = nullptr;  // "x2" / "x3"
    engine::Button* goldBonusX5_Button = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* getRewardButton = nullptr;

    UnlimitInt earnedGameGold;  // gold × multiplier: the base of the video bonus
    UnlimitInt shownGold;       // what goldText shows now
    bool isAdView = false;
    bool isX10_Bonus = false;
    RewardedVideo::Call videoCall;  // the bonus video on its way, dropped when the panel closes
    // The close button is shown and pressing it ends the battle.
    bool IsOfferShown() const;

    // The video bonus (the ×5 button).
    void WatchBonusVideo();
    // Closes the panel and ends the battle (close button, get-reward button, back button).
    void CloseUI();
    void BackButtonEvent() override;

    void Awake() override;

protected:
    ResultPanelController() = default;
    // Adds the gold text, badge and buttons to a built layout and wires them.
    void AuthorCommon(engine::World& world, const BattlePanelLayout& layout, float goldY);
    // Stops this panel's sequences, hides the buttons and the badge, binds the back key; the
    // count starts from 0. Call before SetOnPanel, whose fade-in is one of those sequences.
    void ResetForOpen(const UnlimitInt& gameGold);
    void ShowGold(const UnlimitInt& gold);
    // The count-up to `gold`, the badge for `multiply` ≥ 2 popping the text to gold × multiply,
    // then the offer.
    engine::Routine CountUp(UnlimitInt gold, int multiply);
    engine::Routine BonusCountUp(UnlimitInt from, UnlimitInt to);
    virtual const char* CloseEvent() const = 0;
};

}  // namespace qs
