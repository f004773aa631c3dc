#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "platform/HttpClient.h"

namespace engine {
class World;
}

namespace qs {

// Runs HTTP requests off the main thread and hands each answer to its callback in a frame
// update, so no request ever waits on the frame. Every request is bounded by its time-outs, so
// every callback runs. Persistent service, created on first use.
class NetworkRequests : public engine::Behaviour {
public:
    static NetworkRequests& Instance(engine::World& world);
    static NetworkRequests* Existing() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Send(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> answer);

    // Requests sent and not yet answered (tests).
    int Pending() const;

private:
    struct Shared;
    static inline NetworkRequests* instance = nullptr;
    std::shared_ptr<Shared> shared_;
};

}  // namespace qs
