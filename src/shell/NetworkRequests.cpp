/*
 * Runs each HTTP request on its own detached thread and brings the answer back to the thread that
 * calls Update. Send counts the request, the worker queues the callback with its response, and
 * Update delivers what is queued. Both sides meet only in the shared state, under its mutex.
 */
#include "shell/NetworkRequests.h"

#include <mutex>
#include <thread>
#include <vector>

#include "shell/PersistentService.h"

namespace qs {

struct NetworkRequests::Shared {
    std::mutex mutex;
    std::vector<std::pair<std::function<void(const platform::HttpResponse&)>, platform::HttpResponse>> done;
    // Raised before the worker starts and lowered when Update takes the answer, so a finished
    // request still in the queue counts as pending.
    int pending = 0;
};

NetworkRequests& NetworkRequests::Instance(engine::World& world) {
    return PersistentService(world, instance, "NetworkRequests");
}

void NetworkRequests::Awake() {
    instance = this;
    shared_ = std::make_shared<Shared>();
}

void NetworkRequests::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NetworkRequests::Send(platform::HttpRequest request, std::function<void(const platform::HttpResponse&)> answer) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        ++shared_->pending;
    }
    // The worker holds the shared state, not the service: a request still running when the
    // service goes away finishes into a queue nobody reads.
    std::thread([shared = shared_, request = std::move(request), answer = std::move(answer)]() mutable {
        platform::HttpResponse response = platform::HttpClient::Send(request);
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->done.emplace_back(std::move(answer), std::move(response));
    }).detach();
}

int NetworkRequests::Pending() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->pending;
}

void NetworkRequests::Update() {
    decltype(shared_->done) due;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->done.empty()) return;
        // The swap empties the queue under the lock and the callbacks run after its release. A
        // callback may therefore call Send or Pending, which would otherwise lock the same mutex
        // twice.
        due.swap(shared_->done);
        shared_->pending -= static_cast<int>(due.size());
    }
    for (auto& [answer, response] : due)
        if (answer) answer(response);
}

}  // namespace qs
