#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/NConstants.h"
#include "core/Utility.h"
#include "shell/PanelController.h"
#include "shell/RewardedVideo.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationTextSetting;

// The shop strip of the lobby: three gold packs bought with gems (each opens its time ticket)
// and free gems for a video, every three minutes. It opens scrolled to the gold packs or to the
// gem offers, after where the player came from; the lobby's free-gem badge follows the cooldown
// whether the shop is open or not.
class GoldShopUIController : public PanelController {
public:
    static GoldShopUIController* Instance;
    static constexpr int kGoldPackCount = static_cast<int>(NConstants::goldPurchaseHour.size());
    static constexpr int kItemCount = kGoldPackCount + 1;  // the gold packs, then the free gems
    static constexpr int kFirstGemItem = kGoldPackCount;
    static constexpr float kScrollSeconds = 0.5f;

    static GoldShopUIController* Build(engine::World& world);

    // "mm:ss" of the minutes and seconds parts of a wait (whole hours dropped).
    static std::string CooldownText(std::chrono::seconds left);
    // The "too few gems" question every panel asks: "Yes" runs `beforeOpen` (the asking panel
    // closes), then opens the shop at the gem offers.
    static void ShowNoGemsPopup(std::function<void()> beforeOpen = nullptr);
    // Where the strip's content stands for the gold packs or the gem offers.
    float ScrollTarget(bool isGold) const;

    ~GoldShopUIController() override;
    void Awake() override;
    // First run: wires the controls, writes the offers, then hides the panel.
    void Start() override;
    void OnDestroy() override;
    // The cooldown check, once a second while the free gems wait (also while hidden).
    void Update() override;

    void SetOnUI(bool isGold);
    // For its next opening the shop draws above a panel that stays open beneath it (the
    // battle's repair offer waits there for gems); later openings are in its usual place.
    void DrawAbove(int sortingOrder);
    void CloseUI();
    void BackButtonEvent() override { CloseUI(); }
    // The free-gem offer from the stored next-offer time: cover and time, or the offer and badge.
    void RefreshRemainFreeGemAdTime();
    void RefreshScrollUI(bool isGold);
    // The free-gem control.
    void WatchFreeGemVideo();

    // Authored parts.
    engine::ScrollRect* scrollRect = nullptr;
    std::array<engine::RectTransform*, kItemCount> shopItems{};
    std::array<engine::Button*, kGoldPackCount> goldPurchaseButton{};
    std::array<engine::Button*, kGoldPackCount> goldPurchaseInfoButton{};
    std::array<engine::Text*, kGoldPackCount> goldPriceText{};
    std::array<LocalizationTextSetting*, kGoldPackCount> goldRewardText{};
    std::array<LocalizationTextSetting*, kGoldPackCount> goldRewardInfoText{};
    std::array<engine::Button*, 1> gemPurchaseButton{};
    std::array<LocalizationTextSetting*, 1> gemRewardText{};
    engine::GameObject* notYetAdTimeUI = nullptr;
    engine::Text* adTimeText = nullptr;
    engine::Button* closeButton = nullptr;
    bool adActiveAnimation = false;  // the free-gem control pulses while the gems are there
    float elapsedCheckTime = 0.0f;
    bool isGoldPage = true;          // the page it last opened at (read by tests)
    int drawAboveOrder = 0;          // the next opening's sorting order when raised (0: usual)

private:
    RewardedVideo::Call freeGemVideo;
    float pulse = 0.0f;
};

}  // namespace qs
