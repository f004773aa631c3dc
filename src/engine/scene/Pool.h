#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Reusable copies of a template object, handed out oldest-returned first (FIFO), so a
// returned object rests as long as possible before it is used again. Copies are made ahead
// by Warm (inactive, under `parent`), and one more whenever Get finds the pool empty. Keep
// the template inactive, or each copy gets one OnEnable/OnDisable when it is made.
// T is the component the pool is about (a bullet's controller, say).
//
// The pool does not own the copies (the world does): destroy them only together with the
// pool's user. Not copyable.
template <class T>
class Pool {
public:
    Pool(World& world, const T& prototype, Transform* parent = nullptr)
        : world_(&world), prototype_(&prototype), parent_(parent) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Makes copies until `count` rest in the pool.
    void Warm(std::size_t count) {
        Reserve(count);
        while (size_ < count) {
            T* item = Make();
            if (!item) return;
            Push(item);
        }
    }

    // The object returned longest ago (activated when `activate`), or a new copy.
    T* Get(bool activate = true) {
        T* item = size_ > 0 ? Pop() : Make();
        if (item && activate) item->gameObject().SetActive(true);
        return item;
    }

    // Deactivates `item` and queues it for reuse. Returning an object twice, or one the pool
    // did not make, is refused with a log line.
    void Release(T* item) {
        if (!item) return;
        const auto it = Member(item);
        if (it == members_.end() || it->first != item) {
            LogWarning("Pool: '", item->gameObject().name(), "' does not belong to this pool");
            return;
        }
        if (resting_[it->second]) {
            LogWarning("Pool: '", item->gameObject().name(), "' was returned twice");
            return;
        }
        item->gameObject().SetActive(false);
        Push(item);
    }

    std::size_t available() const { return size_; }
    std::size_t created() const { return members_.size(); }

private:
    using MemberIt = typename std::vector<std::pair<T*, std::uint32_t>>::iterator;
    MemberIt Member(T* item) {
        return std::lower_bound(members_.begin(), members_.end(), item,
                                [](const auto& m, T* p) { return std::less<T*>()(m.first, p); });
    }

    T* Make() {
        T* item = world_->Instantiate(*prototype_, parent_);
        if (!item) {
            LogError("Pool: the template '", prototype_->gameObject().name(), "' cannot be copied");
            return nullptr;
        }
        item->gameObject().SetActive(false);
        const auto at = Member(item);
        members_.insert(at, {item, static_cast<std::uint32_t>(resting_.size())});
        resting_.push_back(false);
        return item;
    }

    void Reserve(std::size_t count) {
        if (ring_.size() < count) Grow(count);
    }
    void Grow(std::size_t count) {
        std::vector<T*> bigger(std::max<std::size_t>(count, ring_.size() * 2 + 4));
        for (std::size_t i = 0; i < size_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(bigger);
        head_ = 0;
    }
    void Push(T* item) {
        if (size_ == ring_.size()) Grow(size_ + 1);
        ring_[(head_ + size_) % ring_.size()] = item;
        ++size_;
        resting_[Member(item)->second] = true;
    }
    T* Pop() {
        T* item = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --size_;
        resting_[Member(item)->second] = false;
        return item;
    }

    World* world_;
    const T* prototype_;
    Transform* parent_;
    std::vector<T*> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::vector<std::pair<T*, std::uint32_t>> members_;  // sorted by address
    std::vector<bool> resting_;
};

}  // namespace engine
