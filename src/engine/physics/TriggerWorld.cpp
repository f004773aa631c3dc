/*
 * Finds which colliders overlap and tells their objects when an overlap starts, lasts or ends. A
 * step takes a snapshot of the shapes, sorts them into a grid, collects overlapping pairs by key
 * and merges them with the previous sorted set to get events. Callbacks run last and may disable
 * colliders, so Remove then only marks pairs dead and the step erases them at the end. Slots
 * change as colliders leave; serials do not, which is why pairs are keyed by serial.
 */
#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// A collider covering 4 by 4 cells still goes into the grid; 5 by 4 makes 20 and goes to big_.
constexpr int kMaxCellsPerCollider = 16;

// floor(v * inv) as a cell index; without SSE4.1 std::floor is a library call, and this runs
// several times per collider and pair.
std::int32_t CellOf(float v, float inv) {
    // Fits a 32-bit integer, and so does the difference of two clamped cells, at most 2e9.
    constexpr float lim = 1.0e9f;
    const float c = std::clamp(v * inv, -lim, lim);  // also maps NaN to -lim
    const auto i = static_cast<std::int32_t>(c);
    // The cast cuts toward zero, so negative fractions need one less: -2.5 becomes -2, then -3,
    // while -2.0 stays -2.
    return i - (c < static_cast<float>(i) ? 1 : 0);
}

}  // namespace

TriggerWorld::TriggerWorld() {
    std::fill(std::begin(layerMask_), std::end(layerMask_), 0xFFFFFFFFu);
    // Working room up front: a battle's overlap counts swing, and growing mid-battle costs a frame.
    colliders_.reserve(256);
    for (auto* v : {&found_, &pairs_, &mergeScratch_, &exits_}) v->reserve(512);
    events_.reserve(1024);
}

void TriggerWorld::SetCellSize(float size) {
    // Step divides by the cell size, so zero, negative and non-finite values leave the old one in
    // place.
    if (size > 0.0f && std::isfinite(size)) cellSize_ = size;
}

void TriggerWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        // Both directions are written, which lets TestPair look at just one of them.
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    } else {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    }
}

bool TriggerWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMask_[a] >> b) & 1u;
}

void TriggerWorld::Add(Collider& c) {
    if (c.slot_ >= 0) return;
    // Zero means no serial yet. Once given, it survives disabling and enabling, so the collider
    // keeps its place in the pair order.
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.slot_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&c);
}

void TriggerWorld::Remove(Collider& c) {
    if (c.slot_ < 0) return;
    const auto slot = static_cast<std::size_t>(c.slot_);
    // The last collider fills the gap, so removal does not shift the list. If c is itself the
    // last, the next line writes its own slot again, so c.slot_ may be reset only afterwards.
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = static_cast<std::int32_t>(slot);
    colliders_.pop_back();
    c.slot_ = -1;
    // End its pairs now, while both sides exist.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.alive || (p.a != &c && p.b != &c)) continue;
        // Dead before the callbacks run, so AreTouching already answers false inside them.
        p.alive = false;
        // A side whose Enter bit is unset gets no Exit.
        const bool aEntered = p.entered & 1, bEntered = p.entered & 2;
        if (aEntered) Notify(*p.a, *p.b, Event::Exit);
        if (bEntered) Notify(*p.b, *p.a, Event::Exit);
    }
    // During dispatch the events hold indices into pairs_, so erasing here would shift them onto
    // other pairs; Step erases the dead ones when it is done.
    if (!dispatching_) {
        pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.alive; }),
                     pairs_.end());
    }
}

void TriggerWorld::Notify(Collider& self, Collider& other, Event::Kind kind) {
    GameObject& go = self.gameObject();
    if (go.IsDestroyed() || !go.activeInHierarchy()) return;
    auto send = [&](GameObject& target) {
        const auto& comps = target.components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Behaviour* b = AsBehaviour(comps[i].get());
            if (!b || !b->isActiveAndEnabled() || b->IsDestroyed()) continue;
            switch (kind) {
                case Event::Enter: b->OnTriggerEnter(other); break;
                case Event::Stay: b->OnTriggerStay(other); break;
                case Event::Exit: b->OnTriggerExit(other); break;
            }
        }
    };
    send(go);
    // A collider on a child object also reports to the nearest body found from its parent upward.
    // With a body on its own object, the first send has already reached it.
    if (Transform* p = go.transform().parent()) {
        if (!go.GetComponent<Rigidbody>())
            if (Rigidbody* rb = p->gameObject().GetComponentInParent<Rigidbody>()) send(rb->gameObject());
    }
}

// With checkCell the caller has already compared the bounds; without it they are compared here.
// For boxes covering x cells 2 to 4 and 3 to 6, shared cells 3 and 4 both offer the pair, but only
// 3, the larger of the two low cells, goes on.
void TriggerWorld::TestPair(std::uint32_t i, std::uint32_t j, bool checkCell, std::int32_t cx, std::int32_t cz) {
    const Packed& pa = packed_[i];
    const Packed& pb = packed_[j];
    if (checkCell) {
        // A pair sharing several cells is tested in one: the cell of their overlap's low corner.
        if (std::max(boxes_[i].x0, boxes_[j].x0) != cx || std::max(boxes_[i].z0, boxes_[j].z0) != cz) return;
    } else if (pa.max.x < pb.min.x || pb.max.x < pa.min.x || pa.max.y < pb.min.y || pb.max.y < pa.min.y) {
        return;
    }
    if (!((layerMask_[pa.layer] >> pb.layer) & 1u)) return;
    // Colliders on the same object never pair with each other.
    if (pa.owner == pb.owner) return;
    if (!Collider::Overlap(shapes_[i], shapes_[j])) return;
    Collider* ca = colliders_[i];
    Collider* cb = colliders_[j];
    // The smaller serial goes in the high half, so serials 7 and 3 give the same key in either
    // order, and a is the collider with the smaller serial.
    std::uint64_t key = (static_cast<std::uint64_t>(pa.serial) << 32) | pb.serial;
    if (pa.serial > pb.serial) {
        std::swap(ca, cb);
        key = (static_cast<std::uint64_t>(pb.serial) << 32) | pa.serial;
    }
    found_.push_back(Pair{key, ca, cb, 0, true});
}

void TriggerWorld::Step() {
    // A call from inside a callback would overwrite the lists being walked, so it does nothing.
    if (dispatching_) return;
    const std::size_t n = colliders_.size();
    shapes_.resize(n);
    packed_.resize(n);
    boxes_.resize(n);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (std::size_t i = 0; i < n; ++i) {
        const Collider& c = *colliders_[i];
        shapes_[i] = c.ComputeWorldShape();
        const GameObject& owner = c.gameObject();
        packed_[i] = Packed{shapes_[i].min, shapes_[i].max, &owner, c.serial_, static_cast<std::uint32_t>(owner.layer())};
        lo = glm::min(lo, shapes_[i].min);
        hi = glm::max(hi, shapes_[i].max);
    }

    // Grid over the bounds of everything; a scene spread very wide gets coarser cells rather
    // than a huge array.
    float cell = cellSize_;
    std::int64_t width = 1, height = 1;
    const std::int64_t maxCells = std::max<std::int64_t>(4096, 4 * static_cast<std::int64_t>(n));
    if (n > 0) {
        // Doubles the cell edge until the grid fits, for this pass only. Bounds from 0 to 400 both
        // ways with edge 2 need 201 by 201 cells; edge 4 needs 101 by 101, and edge 8 needs 51 by
        // 51, or 2601, which is under 4096.
        for (;;) {
            const float inv = 1.0f / cell;
            width = std::int64_t(CellOf(hi.x, inv)) - CellOf(lo.x, inv) + 1;
            height = std::int64_t(CellOf(hi.y, inv)) - CellOf(lo.y, inv) + 1;
            if (width * height <= maxCells) break;
            cell *= 2.0f;
        }
    }
    const float inv = 1.0f / cell;
    const std::int32_t ox = n > 0 ? CellOf(lo.x, inv) : 0, oz = n > 0 ? CellOf(lo.y, inv) : 0;
    const auto cells = static_cast<std::size_t>(width * height);
    // Half as much again is reserved, so a slowly growing grid does not reallocate on each pass.
    if (cellStart_.capacity() < cells + 1) cellStart_.reserve(cells + cells / 2 + 1);
    cellStart_.assign(cells + 1, 0);
    big_.clear();
    std::size_t entries = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& s = shapes_[i];
        CellBox& b = boxes_[i];
        b = {CellOf(s.min.x, inv) - ox, CellOf(s.min.y, inv) - oz, CellOf(s.max.x, inv) - ox, CellOf(s.max.y, inv) - oz};
        if (std::int64_t(b.x1 - b.x0 + 1) * (b.z1 - b.z0 + 1) > kMaxCellsPerCollider) {
            big_.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        // Each count goes one place past its cell, so the running sum below turns counts into
        // starts: counts 2, 0, 3 become 0, 2, 2, 5.
        for (std::int32_t z = b.z0; z <= b.z1; ++z)
            for (std::int32_t x = b.x0; x <= b.x1; ++x) ++cellStart_[static_cast<std::size_t>(z * width + x) + 1];
        entries += static_cast<std::size_t>((b.x1 - b.x0 + 1) * (b.z1 - b.z0 + 1));
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    if (cellEntries_.capacity() < entries) cellEntries_.reserve(entries + entries / 2);
    cellEntries_.resize(entries);
    // Fill using cellStart_ as cursors, then shift back (each cell's start moved to its end).
    for (std::size_t i = 0; i < n; ++i) {
        const CellBox& b = boxes_[i];
        // Must skip exactly the colliders the counting loop skipped, or the entries would overrun
        // the room counted for their cells.
        if (std::int64_t(b.x1 - b.x0 + 1) * (b.z1 - b.z0 + 1) > kMaxCellsPerCollider) continue;
        for (std::int32_t z = b.z0; z <= b.z1; ++z)
            for (std::int32_t x = b.x0; x <= b.x1; ++x)
                cellEntries_[static_cast<std::size_t>(cellStart_[static_cast<std::size_t>(z * width + x)]++)] =
                    static_cast<std::int32_t>(i);
    }
    // After filling, the starts 0, 2, 2, 5 read 2, 2, 5, 5; moving each up one place and zeroing
    // the first restores them. It runs from the top down so that no value is overwritten before it
    // is copied.
    for (std::size_t c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;

    found_.clear();
    for (std::size_t c = 0; c < cells; ++c) {
        const std::int32_t begin = cellStart_[c], end = cellStart_[c + 1];
        if (end - begin < 2) continue;
        const auto cx = static_cast<std::int32_t>(static_cast<std::int64_t>(c) % width);
        const auto cz = static_cast<std::int32_t>(static_cast<std::int64_t>(c) / width);
        for (std::int32_t a = begin; a < end; ++a) {
            const auto i = static_cast<std::uint32_t>(cellEntries_[static_cast<std::size_t>(a)]);
            const Packed& pa = packed_[i];
            for (std::int32_t b = a + 1; b < end; ++b) {
                const auto j = static_cast<std::uint32_t>(cellEntries_[static_cast<std::size_t>(b)]);
                const Packed& pb = packed_[j];
                // Bounds first, here in the loop: most candidates fail it.
                if (pa.max.x < pb.min.x || pb.max.x < pa.min.x || pa.max.y < pb.min.y || pb.max.y < pa.min.y) continue;
                TestPair(i, j, true, cx, cz);
            }
        }
    }
    for (std::size_t k = 0; k < big_.size(); ++k) {
        const auto i = static_cast<std::uint32_t>(big_[k]);
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const bool jBig = std::find(big_.begin(), big_.end(), static_cast<std::int32_t>(j)) != big_.end();
            if (jBig && j < i) continue;  // each pair of large colliders once
            TestPair(i, j, false, 0, 0);
        }
    }
    // Each pair was tested once, so the keys are unique, and the merge below can walk both lists
    // in step.
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // The difference of the two sorted sets.
    events_.clear();
    exits_.clear();
    std::vector<Pair>& merged = mergeScratch_;
    merged.clear();
    std::size_t i = 0, j = 0;
    // With old pairs 1-2 and 1-3 and found pairs 1-3 and 2-4, this gives Exit for 1-2, Stay for
    // 1-3 and Enter for 2-4.
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
            if (pairs_[i].alive && pairs_[i].entered) {
                // Copied out because the old set is swapped away before dispatch.
                exits_.push_back(pairs_[i]);
                events_.push_back(Event{Event::Exit, static_cast<std::uint32_t>(exits_.size() - 1)});
            }
            ++i;
        } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
            merged.push_back(found_[j]);
            events_.push_back(Event{Event::Enter, static_cast<std::uint32_t>(merged.size() - 1)});
            ++j;
        } else {
            if (pairs_[i].alive) {
                // The old entry is kept, not the found one, because it carries the Enter bits.
                merged.push_back(pairs_[i]);
                const bool both = (pairs_[i].entered & 3) == 3;
                events_.push_back(Event{both ? Event::Stay : Event::Enter, static_cast<std::uint32_t>(merged.size() - 1)});
            }
            ++i;
            ++j;
        }
    }
    // Enter and Stay events index the merged list, so it must become pairs_ before dispatch.
    pairs_.swap(merged);

    // Exits first, then entries and stays, in pair order.
    dispatching_ = true;
    for (const Event& e : events_) {
        if (e.kind != Event::Exit) continue;
        const Pair& p = exits_[e.pair];
        if (p.entered & 1) Notify(*p.a, *p.b, Event::Exit);
        if (p.entered & 2) Notify(*p.b, *p.a, Event::Exit);
    }
    for (const Event& e : events_) {
        if (e.kind == Event::Exit) continue;
        Pair& p = pairs_[e.pair];
        if (e.kind == Event::Enter) {
            if (p.alive && !(p.entered & 1)) {
                // The bit is set before the callback: if that callback disables either collider,
                // Remove sees the bit and sends this side its Exit. The pair is then dead, and the
                // other side's Enter is skipped.
                p.entered |= 1;
                Notify(*p.a, *p.b, Event::Enter);
            }
            if (p.alive && !(p.entered & 2)) {
                p.entered |= 2;
                Notify(*p.b, *p.a, Event::Enter);
            }
        } else {
            if (p.alive) Notify(*p.a, *p.b, Event::Stay);
            // Checked again because the first callback may have ended the pair.
            if (p.alive) Notify(*p.b, *p.a, Event::Stay);
        }
    }
    dispatching_ = false;
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.alive; }), pairs_.end());
}

// Binary search by key, which relies on pairs_ staying sorted; erasing dead pairs keeps the order.
// The alive check matters during dispatch, when dead pairs are still in the list.
bool TriggerWorld::AreTouching(const Collider& a, const Collider& b) const {
    const Collider* x = &a;
    const Collider* y = &b;
    if (x->serial_ > y->serial_) std::swap(x, y);
    const std::uint64_t key = (static_cast<std::uint64_t>(x->serial_) << 32) | y->serial_;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key && it->alive;
}

std::size_t TriggerWorld::pairCount() const {
    std::size_t c = 0;
    for (const Pair& p : pairs_) c += p.alive ? 1 : 0;
    return c;
}

// Goes through every registered collider at its current transform, without the grid, so it also
// sees moves made since the last pass. Results are appended; out is not cleared.
void TriggerWorld::OverlapCircle(glm::vec2 center, float radius, std::uint32_t layerMask,
                                 std::vector<Collider*>& out) const {
    Collider::WorldShape probe{};
    probe.shape = Collider::Shape::Circle;
    probe.center = center;
    probe.radius = radius;
    probe.min = center - glm::vec2(radius);
    probe.max = center + glm::vec2(radius);
    for (Collider* c : colliders_) {
        if (!((layerMask >> c->gameObject().layer()) & 1u)) continue;
        if (Collider::Overlap(probe, c->ComputeWorldShape())) out.push_back(c);
    }
}

}  // namespace engine
