/*
 * Steps a World owned by the test through whole frames with RunFrame and a NullBackend, and logs
 * behaviour callbacks to a shared vector so that their order across objects can be compared.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine::test {

// Runs whole frames of a world with a fixed frame time.
struct Frames {
    explicit Frames(World& w, double seconds = 1.0 / 50.0) : world(w), backend(seconds) {}
    void Run(int n = 1) {
        for (int i = 0; i < n; ++i) RunFrame(world, backend);
    }
    // Held by reference, so the World must outlive this object.
    World& world;
    NullBackend backend;
};

// Records its life-cycle calls as "name:Call" lines into a shared log.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { Put("Awake"); }
    void Start() override { Put("Start"); }
    void OnEnable() override { Put("OnEnable"); }
    void OnDisable() override { Put("OnDisable"); }
    void Update() override {
        if (logUpdates) Put("Update");
    }
    void FixedUpdate() override {
        if (logUpdates) Put("FixedUpdate");
    }
    void LateUpdate() override {
        if (logUpdates) Put("LateUpdate");
    }
    void OnDestroy() override { Put("OnDestroy"); }
    void Put(const char* what) { log_->push_back(tag_ + ":" + what); }

    // Gates the three per-frame callbacks alone; the life-cycle calls are logged either way.
    bool logUpdates = false;

private:
    // Borrowed, so the log must outlive the recorder: OnDestroy still writes to it.
    std::vector<std::string>* log_;
    std::string tag_;
};

}  // namespace engine::test
