#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/UserConfig.h"

namespace qs {

// Who dealt a hit: the tank's main gun, one ability, or a sub tank.
class DamageSource {
public:
    static constexpr DamageSource MainGun() { return DamageSource(0); }
    static constexpr DamageSource SubTank() { return DamageSource(kSubTankSlot); }
    static constexpr DamageSource Ability(UserConfig::AbilityType type) {
        return DamageSource(1 + static_cast<int>(type));
    }

    // Slot `s` of a ledger (0 … kSlotCount - 1).
    static constexpr DamageSource FromSlot(int s) { return DamageSource(s); }

    // "MainGun", "SubTank" or the AbilityType's name ("" for a slot that names no source).
    std::string_view Name() const;
    // 0 … kSlotCount - 1; what the ledger indexes by.
    int Slot() const { return slot; }
    bool operator==(const DamageSource&) const = default;

    static constexpr int kSubTankSlot = 1 + UserConfig::kLastUniqueAbility + 1;
    static constexpr int kSlotCount = kSubTankSlot + 1;

private:
    constexpr explicit DamageSource(int s) : slot(s) {}
    int slot;
};

// The battle's damage by source: the hit points each source took off enemies in the running
// battle. InGameManager owns the battle's ledger and clears it at every battle start; it is
// published in Instance while it lives (null in logic tests without a battle flow).
//
// Reporting: a weapon hits through EnemyController::TakeDamage(amount, source, …), which makes
// `source` the current one while the enemy's hit points change; the places that lower hit
// points (EnemyController::AddHp, BossEnemyController::ApplyBossDamage) call RecordHpLoss. So a
// hit forwarded to another enemy (a part passing it to its body) is still counted once, under the
// source of the hit, and only hit points actually removed count (no overkill, nothing while
// invulnerable). A change of hit points with no current source (the tank ramming a cube, heals)
// is not counted.
class DamageLedger {
public:
    static DamageLedger* Instance;

    // Makes `source` current for its lifetime; nests (the previous one comes back).
    class SourceScope {
    public:
        explicit SourceScope(DamageSource source);
        ~SourceScope();
        SourceScope(const SourceScope&) = delete;
        SourceScope& operator=(const SourceScope&) = delete;

    private:
        int previous;
    };

    // Hit points went from `before` to `after` on an enemy: the loss (down to 0) is added to the
    // current source of the published ledger, if both exist.
    static void RecordHpLoss(float before, float after);

    void Add(DamageSource source, double amount);
    double Total(DamageSource source) const { return totals[static_cast<std::size_t>(source.Slot())]; }
    void Clear() { totals.fill(0.0); }

    // {"MainGun":…, then every other source that dealt damage, in slot order}; each a JSON number.
    std::string ToJson() const;

private:
    std::array<double, DamageSource::kSlotCount> totals{};
    static int currentSlot;  // -1: none
};

}  // namespace qs
