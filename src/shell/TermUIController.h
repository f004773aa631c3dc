#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace qs {

class LocalizationParsingManager;

// The terms of service and the privacy policy a player on a Korean device accepts once,
// before anything else at the first launch. Ticking both boxes also switches notifications
// on. Not a panel: its own canvas, and no back handler (the key goes to the one beneath).
class TermUIController : public engine::Behaviour {
public:
    static TermUIController* Instance;
    static constexpr int kSortingOrder = 90;  // above every panel, below the popup

    static TermUIController* Build(engine::World& world);

    ~TermUIController() override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Whether a device in this language must be shown the terms, given the stored answer.
    static bool NeedsAsking(bool koreanDevice, bool agreedBefore) { return koreanDevice && !agreedBefore; }

    // Shows the terms if the player must accept them (`close` runs once they do); otherwise
    // stores them as accepted and runs `close` at once.
    void SetOnUI(std::function<void()> close);
    // Shows the terms whatever the language (the screen list of --open).
    void Show(std::function<void()> close);
    // Accepts the terms and hides the screen.
    void CloseUI();
    bool IsShown() const;

    void PressPolicyAgree();
    void PressTermAgree();
    void PressTerms();
    void PressPrivacy();

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* panelAnchor = nullptr;
    engine::RectTransform* policyScrollContent = nullptr;
    engine::RectTransform* termScrollContent = nullptr;
    engine::Text* policyText = nullptr;
    engine::Text* termText0 = nullptr;
    engine::Text* termText1 = nullptr;
    engine::Button* policyAgreeButton = nullptr;
    engine::Button* termAgreeButton = nullptr;
    engine::GameObject* policyCheckImage = nullptr;
    engine::GameObject* termCheckImage = nullptr;
    engine::Button* terms1Button = nullptr;
    engine::Button* terms2Button = nullptr;
    std::function<void()> OnClose;

private:
    void Flip(engine::GameObject* tick);
    // Fits the scroll contents to their texts (the wrapped heights change with the screen
    // size and the language).
    void LayoutTexts();

    LocalizationParsingManager* languageManager_ = nullptr;
    std::uint64_t languageHandle_ = 0;
    engine::RectTransform* screenRect_ = nullptr;  // the full-screen scrim
    glm::vec2 laidOutSize_{-1.0f};
};

}  // namespace qs
