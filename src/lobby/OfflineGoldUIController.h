#pragma once

#include <functional>

#include "core/UnlimitInt.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// Gold earned while the player was away: up to four hours of the hourly income, paid the moment
// the panel opens; a video pays it twice more. Opened after the time away was measured (start-up,
// return from the background).
class OfflineGoldUIController : public PanelController {
public:
    static OfflineGoldUIController* Instance;
    static constexpr int kMinSeconds = 300;  // shorter absences open nothing
    static constexpr float kCountDelay = 0.5f;
    static constexpr float kCountSeconds = 1.0f;

    static OfflineGoldUIController* Build(engine::World& world);
    // The gold of `seconds` away at the record's stage and Gold level (bounded to four hours).
    static UnlimitInt OfflineGold(int seconds);

    ~OfflineGoldUIController() override;
    void Awake() override;
    // First run: wires the controls, then hides the panel.
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Pays the gold of `seconds` away and shows it; under 300 s nothing opens and `close`
    // runs at once.
    void SetOnUI(int seconds, std::function<void()> close = nullptr);
    // OK, back, or the take control: the currency bar counts up, the lobby is redrawn.
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    // The video control: the gold once more, twice (three times in all).
    void WatchVideo();

    // Authored parts.
    LocalizationTextSetting* goldText = nullptr;
    engine::Image* goldIcon = nullptr;  // the coin before the amount
    engine::Text* timeText = nullptr;
    engine::Image* timeGauge = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* adButton = nullptr;
    engine::Button* takeButton = nullptr;
    engine::AudioSource goldSfx;

    UnlimitInt earnedGold;
    bool isAdView = false;
    int lastSeconds = 0;  // the time away last shown (read by the built-in player's report)

private:
    void ShowGold(const UnlimitInt& gold);
    // The coin and the amount side by side, centred together, whatever the amount's width.
    void LayOutGoldRow();
    engine::Routine CountUp(UnlimitInt start, UnlimitInt target);

    std::function<void()> closeAction;
    RewardedVideo::Call videoCall;
    UnlimitInt paidGold;  // everything this opening paid, for the currency bar's count-up
};

}  // namespace qs
