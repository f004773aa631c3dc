#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace engine {
class GameObject;
}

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
    struct CellBox {
        std::int32_t x0, z0, x1, z1;  // cells covered, relative to the grid origin
    };

    void Dispatch(Collider& self, Collider& other, Event::Kind kind);
    void Notify(Collider& self, Collider& other, Event::Kind kind);
    void TestPair(std::uint32_t i, std::uint32_t j, bool checkCell, std::int32_t cx, std::int32_t cz);

    float cellSize_ = 2.0f;
    std::uint32_t layerMask_[32];
    std::vector<Collider*> colliders_;
    std::vector<Collider::WorldShape> shapes_;
    // Copied per pass so the pair tests read packed arrays, not scattered components.
    struct Packed {
        glm::vec2 min, max;
        const GameObject* owner;
        std::uint32_t serial;
        std::uint32_t layer;
    };
    std::vector<Packed> packed_;
    std::vector<std::int32_t> big_;  // too large for the grid: tested against everything
    // The grid of this pass, dense over the colliders' bounds: cellStart_[c] .. cellStart_[c+1]
    // index cellEntries_, the colliders touching cell c (a counting sort, no lists).
    std::vector<CellBox> boxes_;
    std::vector<std::int32_t> cellStart_;
    std::vector<std::int32_t> cellEntries_;
    std::vector<Pair> found_;    // this pass, unsorted then sorted
    std::vector<Pair> pairs_;    // the current overlap set, sorted by key
    std::vector<Pair> exits_;    // lost this pass
    std::vector<Pair> mergeScratch_;  // the next overlap set while merging
    std::vector<Event> events_;
    std::uint32_t nextSerial_ = 1;
    bool dispatching_ = false;
};

}  // namespace engine
