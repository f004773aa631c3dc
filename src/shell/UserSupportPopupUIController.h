#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/PanelController.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace platform {
struct HttpResponse;
}

namespace qs {

class LocalizationTextSetting;

// The support-reward popup, opened from the settings: shows the player's id for support, opens
// the help site, and asks the publisher's reward server whether gems wait for this id. Only a
// plain whole number from 1 to kMaxReward over HTTPS (or loopback) pays; anything else, or no
// answer within the time-outs, shows the no-reward popup. One request at a time, each paid at
// most once, saved at once.
class UserSupportPopupUIController : public PanelController {
public:
    static UserSupportPopupUIController* instance;
    static constexpr int kMaxReward = 10000;
    static constexpr size_t kMaxAnswerBytes = 1024;
    static constexpr size_t kUserIdLength = 12;
    // The request's bounds (ms): connecting, and the whole request.
    static inline long connectTimeoutMs = 3000;
    static inline long totalTimeoutMs = 5000;

    static UserSupportPopupUIController* Build(engine::World& world);
    // The gems an answer body grants: digits only (surrounding blanks and line ends allowed),
    // 1..kMaxReward; nothing for any other body.
    static std::optional<int> ReadReward(std::string_view body);
    // The last 12 characters of the device's identifier.
    static std::string UserId();

    ~UserSupportPopupUIController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }

    void PressSupport();
    void PressProcess();
    // Posts the form to the reward server; a press while a request is out sends nothing.
    void OnStartHalvernDoorCheck();
    // The answer to request `ticket`: only the request out now is settled, once.
    void OnAnswer(int ticket, const platform::HttpResponse& response);
    bool RequestPending() const { return pendingTicket != 0; }

    engine::Button* closeButton = nullptr;
    engine::Button* processButton = nullptr;
    engine::Button* supportButton = nullptr;
    LocalizationTextSetting* userIdText = nullptr;
    int supportRewardRequest = 0;  // the last answer's gems (0: none)

private:
    int nextTicket = 1;
    int pendingTicket = 0;
    // Lets an answer that arrives after the panel is gone find nothing.
    std::shared_ptr<UserSupportPopupUIController*> self;
};

}  // namespace qs
