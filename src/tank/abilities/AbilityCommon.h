#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
}

namespace qs::ability {

// Ground-plane squares overlap (strict inequalities on x and z).
inline bool SquaresOverlap(const glm::vec3& a, float halfA, const glm::vec3& b, float halfB) {
    return a.x + halfA > b.x - halfB && a.x - halfA < b.x + halfB && a.z + halfA > b.z - halfB &&
           a.z - halfA < b.z + halfB;
}

// A ground-plane circle touches an enemy's square.
inline bool CircleTouchesEnemy(const glm::vec3& centre, float radius, const EnemyController& enemy) {
    const glm::vec3& p = enemy.CurrentPosition();
    const float s = enemy.EnemySize();
    const float dx = std::fmax(std::fabs(p.x - centre.x) - s, 0.0f);
    const float dz = std::fmax(std::fabs(p.z - centre.z) - s, 0.0f);
    return dx * dx + dz * dz < radius * radius;
}

inline glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

inline glm::vec3 FlatUnitOrZero(glm::vec3 v) {
    v.y = 0.0f;
    return UnitOrZero(v);
}

inline void PlayOnce(engine::AudioSource* sfx) {
    if (sfx && sfx->clip) sfx->PlayOneShot(sfx->clip);
}

inline void PlayFx(engine::ParticleSystem* fx) {
    if (fx) fx->Play();
}

inline void StopFx(engine::ParticleSystem* fx) {
    if (fx) fx->Stop();
}

// The enemies a contact volume touches, kept from one physics step to the next so each one is
// reported once when it comes into contact (as a trigger's enter call would), and again only
// after it left. Fixed capacity: a volume touching more enemies at once reports the extra ones
// every step they stay, which no ability shape reaches.
class EnemyContacts {
public:
    static constexpr int kCapacity = 96;

    // Scans the enemy list; `touches(enemy)` says whether the volume touches it now, `onEnter`
    // is called for each enemy that has just come into contact (it may kill or split it).
    template <class Touches, class OnEnter>
    void Step(EnemyManager& enemies, Touches&& touches, OnEnter&& onEnter) {
        int nextCount = 0;
        for (EnemyController* enemy : EnemyListSnapshot(enemies)) {
            if (!enemy->IsEnabled || !touches(*enemy)) continue;
            const bool known = Contains(enemy);
            if (nextCount < kCapacity) next_[static_cast<std::size_t>(nextCount++)] = {enemy, enemy->listSerial};
            if (!known) {
                onEnter(*enemy);
            }
        }
        current_ = next_;
        count_ = nextCount;
    }
    void Clear() { count_ = 0; }
    int Count() const { return count_; }

private:
    struct Entry {
        EnemyController* enemy = nullptr;
        std::uint32_t serial = 0;
    };
    bool Contains(const EnemyController* enemy) const {
        for (int i = 0; i < count_; ++i) {
            const Entry& e = current_[static_cast<std::size_t>(i)];
            if (e.enemy == enemy && e.serial == enemy->listSerial) return true;
        }
        return false;
    }
    std::array<Entry, kCapacity> current_{};
    std::array<Entry, kCapacity> next_{};
    int count_ = 0;
};

}  // namespace qs::ability
