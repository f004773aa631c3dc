/*
 * Builds a small UI world for tests and drives it by hand. Tests add objects under the canvas,
 * call Frame to update the world and render the UI, then read the draw list or send pointer
 * events. Pointer positions pass through ToWindow, which uses the current canvas scale and screen
 * size.
 */
#pragma once

#include <string>

#include "FakeTextureStore.h"
#include "engine/input/Input.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A world with one canvas on a 1920x1080 window, frames run headless and the UI laid
// out after each, and pointer helpers that speak in canvas units (y up) like the layouts.
struct UiScene {
    engine::World world;
    FakeTextureStore textures;
    // Takes textures in its constructor, so it must stay declared after it: members are
    // initialised in declaration order.
    engine::UiSystem ui{textures};
    engine::NullBackend backend{1.0 / 60.0};
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;

    explicit UiScene(glm::ivec2 screen = {1920, 1080}) {
        ui.SetScreenSize(screen);
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        Frame();
    }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size) {
        engine::GameObject* o = world.CreateObject(name, &parent->transform());
        o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
        return o;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The world is updated first, so the UI drawn next reflects this frame's changes.
            engine::RunFrame(world, backend);
            ui.Render();
        }
    }

    glm::vec2 ToWindow(glm::vec2 canvasPoint) const {
        // Flips y as well as scaling: at scale 1 on a 1080-high window, canvas (960, 640) becomes
        // window (960, 440).
        return {canvasPoint.x * ui.canvasScale(), static_cast<float>(ui.screenSize().y) - canvasPoint.y * ui.canvasScale()};
    }
    void Pointer(engine::PointerEvent::Kind kind, glm::vec2 canvasPoint, int id = engine::Input::kMouseId) {
        // Goes straight to the UI without running a frame, so a press and release can both be
        // handled between two frames.
        ui.HandlePointer(engine::PointerEvent{kind, id, ToWindow(canvasPoint)});
    }
    void Down(glm::vec2 p, int id = engine::Input::kMouseId) { Pointer(engine::PointerEvent::Kind::Down, p, id); }
    void Move(glm::vec2 p, int id = engine::Input::kMouseId) { Pointer(engine::PointerEvent::Kind::Move, p, id); }
    void Up(glm::vec2 p, int id = engine::Input::kMouseId) { Pointer(engine::PointerEvent::Kind::Up, p, id); }
};
