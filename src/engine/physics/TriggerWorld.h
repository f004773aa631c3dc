#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// The trigger pass of one world. Once per physics step it places every registered collider,
// finds the overlapping pairs through a uniform grid, and reports the difference to the
// previous pass: new pairs as OnTriggerEnter, kept pairs as OnTriggerStay, lost pairs as
// OnTriggerExit, to the behaviours on both colliders' objects (and on the object of the
// rigid body above a collider, when the collider's own object has none).
//
// A collider that is disabled, deactivated or destroyed ends its pairs at once: the other side
// gets OnTriggerExit exactly once (this side too when only the collider was disabled and its
// object's behaviours are still active). Enabling it again reports its overlaps as new entries.
// Pairs whose layers do not collide in the matrix are never tested.
class TriggerWorld {
public:
    TriggerWorld();

    // Grid cell edge in world units; about the size of a typical collider works best.
    void SetCellSize(float size);
    float cellSize() const { return cellSize_; }

    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    // Called by Collider::OnEnable / OnDisable.
    void Add(Collider& collider);
    void Remove(Collider& collider);

    // The pass (called by the world after each physics step's updates).
    void Step();

    // True when the last pass found them overlapping (and neither left since).
    bool AreTouching(const Collider& a, const Collider& b) const;
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t pairCount() const;

    // Colliders overlapping a circle now, whose layer is in `layerMask` (bit per layer).
    void OverlapCircle(glm::vec2 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out) const;

private:
    struct Pair {
        std::uint64_t key;  // serials, smaller first: the sort order
        Collider* a;
        Collider* b;
        std::uint8_t entered;  // bit 0: a got OnTriggerEnter, bit 1: b did
        bool alive;    // false once either side left during dispatch
    };
    struct Event {
        enum Kind : std::uint8_t { Enter, Stay, Exit } kind;
        std::uint32_t pair;  // index in pairs_ (enter/stay) or in exits_
    };
    struct Slot {
        std::int32_t cx, cz;
        std::int32_t head;
        std::uint32_t stamp;
    };
    struct Node {
        std::int32_t entry;
        std::int32_t next;
    };

    void Dispatch(Collider& self, Collider& other, Event::Kind kind);
    void Notify(Collider& self, Collider& other, Event::Kind kind);
    void Insert(std::int32_t cx, std::int32_t cz, std::int32_t entry);
    void TestPair(std::uint32_t i, std::uint32_t j, std::int32_t cx, std::int32_t cz);

    float cellSize_ = 2.0f;
    std::uint32_t layerMask_[32];
    std::vector<Collider*> colliders_;
    std::vector<Collider::WorldShape> shapes_;
    std::vector<std::uint32_t> layers_;
    std::vector<std::int32_t> big_;  // too large for the grid: tested against everything
    std::vector<Slot> slots_;
    std::vector<std::int32_t> usedSlots_;
    std::vector<Node> nodes_;
    std::uint32_t stamp_ = 0;
    std::vector<Pair> found_;    // this pass, unsorted then sorted
    std::vector<Pair> pairs_;    // the current overlap set, sorted by key
    std::vector<Pair> exits_;    // lost this pass
    std::vector<Pair> mergeScratch_;  // the next overlap set while merging
    std::vector<Event> events_;
    std::uint32_t nextSerial_ = 1;
    bool dispatching_ = false;
};

}  // namespace engine
