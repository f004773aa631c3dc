#pragma once

#include <functional>

#include "core/UnlimitInt.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace qs {

// The currency bar across the top of the lobby: gold, gems and gears, the count-up animations
// every screen plays when it changes a currency, and the gear info bubble. The gold and gem
// pills open the gold shop; the gem pill carries the free-gem badge. One per scene, published in Instance while it lives.
// Its animations and the bubble run in real time, so they keep going while the game is paused.
class GoldAndGemUIController : public engine::Behaviour {
public:
    static GoldAndGemUIController* Instance;
    static constexpr float kActionDuration = 1.0f;     // s of the count-up
    static constexpr float kFirstTick = 0.1f;          // s before the first tick sound
    static constexpr float kTickInterval = 0.05f;      // s between tick sounds
    static constexpr float kGearInfoDisplayTime = 3.0f;

    // The bar with its authored layout on a canvas of its own.
    static GoldAndGemUIController* Build(engine::World& world);

    ~GoldAndGemUIController() override;
    void Awake() override;
    void OnDestroy() override;
    // Counts the bubble's time down.
    void Update() override;

    void SetOnUI();
    void CloseUI();
    bool IsShown() const;
    void SetGoldUI(const UnlimitInt& gold);
    void SetGoldUI(int gold);
    void SetGemUI(int gem);
    void SetGearUI(int gear);
    // Stops a running gold count-up and counts from start to target; it ends on the record's gold.
    void PlayGoldAction(const UnlimitInt& start, const UnlimitInt& target);
    void PlayGemAction(int start, int target);
    void ToggleGearInfo();
    void SetOnOffGemBonusNoti(bool on);
    // Number of tick sounds played so far (gold, gem).
    int goldTickCount = 0;
    int gemTickCount = 0;

    // Authored parts (set by Build).
    engine::Canvas* canvas = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* gemText = nullptr;
    engine::Text* gearText = nullptr;
    engine::Button* gearInfoButton = nullptr;
    engine::Button* goldButton = nullptr;  // the gold pill
    engine::Button* gemButton = nullptr;   // the gem pill
    // The free-gem badge on the gem pill, kept by the gold shop's cooldown.
    engine::Image* gemBonusNotiImage = nullptr;
    // Set by the scene: opens the gold shop at its gold packs (true) or gem offers.
    std::function<void(bool isGold)> openGoldShop;
    engine::GameObject* gearInfoBubble = nullptr;
    float displayTime = 0.0f;
    engine::AudioSource goldSfx;
    engine::AudioSource gemSfx;

private:
    engine::Routine GoldAction(UnlimitInt start, UnlimitInt target);
    engine::Routine GemAction(int start, int target);
    engine::RoutineHandle goldAction{};
    engine::RoutineHandle gemAction{};
};

}  // namespace qs
