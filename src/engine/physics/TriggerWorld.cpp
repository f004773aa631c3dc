#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr int kMaxCellsPerCollider = 16;

std::int32_t CellOf(float v, float inv) {
    const float c = std::floor(v * inv);
    constexpr float lim = 1.0e9f;
    return static_cast<std::int32_t>(std::clamp(c, -lim, lim));
}

std::uint32_t HashCell(std::int32_t cx, std::int32_t cz) {
    std::uint32_t h = static_cast<std::uint32_t>(cx) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(cz) * 0x85EBCA77u;
    h ^= h >> 15;
    return h;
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
    if (size > 0.0f && std::isfinite(size)) cellSize_ = size;
}

void TriggerWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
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
    if (c.serial_ == 0) c.serial_ = nextSerial_++;
    c.slot_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&c);
}

void TriggerWorld::Remove(Collider& c) {
    if (c.slot_ < 0) return;
    const auto slot = static_cast<std::size_t>(c.slot_);
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = static_cast<std::int32_t>(slot);
    colliders_.pop_back();
    c.slot_ = -1;
    // End its pairs now, while both sides exist.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.alive || (p.a != &c && p.b != &c)) continue;
        p.alive = false;
        const bool aEntered = p.entered & 1, bEntered = p.entered & 2;
        if (aEntered) Notify(*p.a, *p.b, Event::Exit);
        if (bEntered) Notify(*p.b, *p.a, Event::Exit);
    }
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
    if (!go.GetComponent<Rigidbody>()) {
        if (Transform* p = go.transform().parent())
            if (Rigidbody* rb = p->gameObject().GetComponentInParent<Rigidbody>()) send(rb->gameObject());
    }
}

void TriggerWorld::Insert(std::int32_t cx, std::int32_t cz, std::int32_t entry) {
    const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size()) - 1;
    std::uint32_t h = HashCell(cx, cz) & mask;
    for (;;) {
        Slot& s = slots_[h];
        if (s.stamp != stamp_) {
            s = Slot{cx, cz, -1, stamp_};
            usedSlots_.push_back(static_cast<std::int32_t>(h));
        }
        if (s.cx == cx && s.cz == cz) {
            nodes_.push_back(Node{entry, s.head});
            s.head = static_cast<std::int32_t>(nodes_.size() - 1);
            return;
        }
        h = (h + 1) & mask;
    }
}

void TriggerWorld::TestPair(std::uint32_t i, std::uint32_t j, std::int32_t cx, std::int32_t cz) {
    if (!((layerMask_[layers_[i]] >> layers_[j]) & 1u)) return;
    const Collider::WorldShape& a = shapes_[i];
    const Collider::WorldShape& b = shapes_[j];
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y) return;
    if (cx != std::numeric_limits<std::int32_t>::min()) {
        // A pair sharing several cells is tested in one: the cell of their overlap's corner.
        const float inv = 1.0f / cellSize_;
        if (CellOf(std::max(a.min.x, b.min.x), inv) != cx || CellOf(std::max(a.min.y, b.min.y), inv) != cz) return;
    }
    Collider* ca = colliders_[i];
    Collider* cb = colliders_[j];
    if (&ca->gameObject() == &cb->gameObject()) return;
    if (!Collider::Overlap(a, b)) return;
    if (ca->serial_ > cb->serial_) std::swap(ca, cb);
    found_.push_back(Pair{(static_cast<std::uint64_t>(ca->serial_) << 32) | cb->serial_, ca, cb, 0, true});
}

void TriggerWorld::Step() {
    if (dispatching_) return;
    const std::size_t n = colliders_.size();
    shapes_.resize(n);
    layers_.resize(n);
    const float inv = 1.0f / cellSize_;
    std::size_t cellCount = 0;
    for (std::size_t i = 0; i < n; ++i) {
        shapes_[i] = colliders_[i]->ComputeWorldShape();
        layers_[i] = static_cast<std::uint32_t>(colliders_[i]->gameObject().layer());
        const auto& s = shapes_[i];
        const std::int64_t w = std::int64_t(CellOf(s.max.x, inv)) - CellOf(s.min.x, inv) + 1;
        const std::int64_t h = std::int64_t(CellOf(s.max.y, inv)) - CellOf(s.min.y, inv) + 1;
        cellCount += static_cast<std::size_t>(std::min<std::int64_t>(w * h, kMaxCellsPerCollider + 1));
    }

    // Grid: an open-addressed table of occupied cells, each heading a list of colliders.
    std::size_t want = 64;
    while (want < cellCount * 2) want <<= 1;
    if (slots_.size() < want) {
        slots_.assign(want, Slot{0, 0, -1, 0});
        stamp_ = 0;
    }
    if (++stamp_ == 0) {
        for (Slot& s : slots_) s.stamp = 0;
        stamp_ = 1;
    }
    usedSlots_.clear();
    nodes_.clear();
    big_.clear();
    // Room to spare, so colliders drifting over a few more cells do not reallocate each time.
    if (nodes_.capacity() < cellCount) nodes_.reserve(cellCount + cellCount / 2);
    if (usedSlots_.capacity() < cellCount) usedSlots_.reserve(cellCount + cellCount / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& s = shapes_[i];
        const std::int32_t x0 = CellOf(s.min.x, inv), x1 = CellOf(s.max.x, inv);
        const std::int32_t z0 = CellOf(s.min.y, inv), z1 = CellOf(s.max.y, inv);
        if (std::int64_t(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerCollider) {
            big_.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        for (std::int32_t z = z0; z <= z1; ++z)
            for (std::int32_t x = x0; x <= x1; ++x) Insert(x, z, static_cast<std::int32_t>(i));
    }

    found_.clear();
    for (std::int32_t si : usedSlots_) {
        const Slot& s = slots_[static_cast<std::size_t>(si)];
        for (std::int32_t a = s.head; a >= 0; a = nodes_[static_cast<std::size_t>(a)].next)
            for (std::int32_t b = nodes_[static_cast<std::size_t>(a)].next; b >= 0;
                 b = nodes_[static_cast<std::size_t>(b)].next)
                TestPair(static_cast<std::uint32_t>(nodes_[static_cast<std::size_t>(a)].entry),
                         static_cast<std::uint32_t>(nodes_[static_cast<std::size_t>(b)].entry), s.cx, s.cz);
    }
    for (std::size_t k = 0; k < big_.size(); ++k) {
        const auto i = static_cast<std::uint32_t>(big_[k]);
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const bool jBig = std::find(big_.begin(), big_.end(), static_cast<std::int32_t>(j)) != big_.end();
            if (jBig && j < i) continue;  // each pair of large colliders once
            TestPair(i, j, std::numeric_limits<std::int32_t>::min(), 0);
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // The difference of the two sorted sets.
    events_.clear();
    exits_.clear();
    std::vector<Pair>& merged = mergeScratch_;
    merged.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
            if (pairs_[i].alive && pairs_[i].entered) {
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
                merged.push_back(pairs_[i]);
                const bool both = (pairs_[i].entered & 3) == 3;
                events_.push_back(Event{both ? Event::Stay : Event::Enter, static_cast<std::uint32_t>(merged.size() - 1)});
            }
            ++i;
            ++j;
        }
    }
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
                p.entered |= 1;
                Notify(*p.a, *p.b, Event::Enter);
            }
            if (p.alive && !(p.entered & 2)) {
                p.entered |= 2;
                Notify(*p.b, *p.a, Event::Enter);
            }
        } else {
            if (p.alive) Notify(*p.a, *p.b, Event::Stay);
            if (p.alive) Notify(*p.b, *p.a, Event::Stay);
        }
    }
    dispatching_ = false;
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.alive; }), pairs_.end());
}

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
