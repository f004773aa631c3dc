#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/UiBehaviour.h"

namespace engine {
class Button;
}

namespace qs {

// Turns a UI button into a press-and-hold control: on a press (only while the button is
// interactable) whilePointerPressed is raised at once and then once every frame until the
// pointer is released or leaves the button; release and exit both raise onPointerUp, so a pointer
// that leaves and is then released raises it twice.
//
// Put it on the button's object before the Button: it takes the object's pointer events and
// passes every one on to the button (found at creation), which keeps its look and its click.
class PressDetector : public engine::UiBehaviour {
public:
    engine::Button* _button = nullptr;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> whilePointerPressed;
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    bool IsRepeating() const { return repeating; }

    std::uint32_t pointerHandlers() const override { return kEnterExit | kDown | kClick; }
    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Update() override;

private:
    bool repeating = false;
    std::int64_t pressFrame = 0;
};

}  // namespace qs
