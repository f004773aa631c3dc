#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks, invoked in the order they were added (a button's onClick, a
// scroll view's onValueChanged). Listeners added while it runs wait for the next Invoke.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    void Invoke(Args... args) {
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            auto fn = listeners_[i];  // a listener may clear the list while it runs
            fn(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
