#pragma once

#include <glm/vec2.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
class UiSystem;
class World;
}  // namespace engine

namespace qs::app {

// The demo's UI panel: buttons, a radial and a bar gauge, a scroll list, and one line of
// sample text in each of the game's 16 languages, on a canvas of its own at the right of
// the window. The behaviour animates the gauges and counts clicks.
class DemoUi : public engine::Behaviour {
public:
    static constexpr int kLanguageCount = 16;
    struct Sample {
        const char* code;  // the game's language code
        const char* text;
    };
    static const Sample kSamples[kLanguageCount];

    // Builds the canvas and panel in `world`; `ui` supplies sprites. Returns the panel's
    // behaviour (owned by its object).
    static DemoUi* Build(engine::World& world, engine::UiSystem& ui);

    int clicks() const { return clicks_; }
    engine::Button* clickButton() const { return clickButton_; }
    engine::Text* sampleLine(int index) const { return samples_[index]; }
    engine::ScrollRect* list() const { return list_; }
    // Window pixel centre of the click button in the last laid-out frame (for tests that
    // press it through the window system).
    glm::vec2 ClickButtonWindowCentre() const;

    void Update() override;

private:
    void OnClick();

    engine::Button* clickButton_ = nullptr;
    engine::Text* counter_ = nullptr;
    engine::Text* clock_ = nullptr;
    engine::Image* ring_ = nullptr;
    engine::Image* bar_ = nullptr;
    engine::ScrollRect* list_ = nullptr;
    engine::Text* samples_[kLanguageCount] = {};
    engine::AudioSource sound_;
    int clicks_ = 0;
    int shownTenths_ = -1;
    bool announced_ = false;
};

}  // namespace qs::app
