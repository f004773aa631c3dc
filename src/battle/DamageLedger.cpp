/*
 * Adds up damage in one running total per source slot. A SourceScope sets the static current slot
 * around a hit, and RecordHpLoss books the loss under it in the published ledger. ToJson then
 * writes the totals by source name.
 */
#include "battle/DamageLedger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/EnumNames.h"

namespace qs {

DamageLedger* DamageLedger::Instance = nullptr;
int DamageLedger::currentSlot = -1;

std::string_view DamageSource::Name() const {
    if (slot == 0) return "MainGun";
    if (slot == kSubTankSlot) return "SubTank";
    // Undoes the shift of Ability(): a type of value 4 sits in slot 5, and 5 - 1 gives 4 again.
    return AbilityTypeName(static_cast<UserConfig::AbilityType>(slot - 1));
}

// The previous slot is kept in the scope itself, so nested scopes unwind in reverse order of
// creation.
DamageLedger::SourceScope::SourceScope(DamageSource source) : previous(currentSlot) { currentSlot = source.Slot(); }

DamageLedger::SourceScope::~SourceScope() { currentSlot = previous; }

void DamageLedger::RecordHpLoss(float before, float after) {
    if (!Instance || currentSlot < 0) return;
    // Overkill is cut off: from 30 down to -20 counts as 30. A heal gives a negative loss and is
    // dropped.
    const double loss = static_cast<double>(before) - static_cast<double>(std::max(after, 0.0f));
    if (loss > 0.0) Instance->totals[static_cast<std::size_t>(currentSlot)] += loss;
}

void DamageLedger::Add(DamageSource source, double amount) {
    if (amount > 0.0) totals[static_cast<std::size_t>(source.Slot())] += amount;
}

std::string DamageLedger::ToJson() const {
    std::string json = "{";
    bool first = true;
    for (int slot = 0; slot < DamageSource::kSlotCount; ++slot) {
        double total = totals[static_cast<std::size_t>(slot)];
        // The main gun is written even at 0, so the object has that entry from the start.
        if (slot != 0 && total == 0.0) continue;
        const std::string_view name = DamageSource::FromSlot(slot).Name();
        if (name.empty()) continue;
        // JSON has no infinity: a total past the double range is written as the largest double.
        if (!std::isfinite(total)) total = std::numeric_limits<double>::max();
        char number[32];
        // Gives the shortest text that reads back as the same double, with no locale's decimal
        // comma.
        const auto [end, ec] = std::to_chars(number, number + sizeof number, total);
        if (!first) json += ',';
        first = false;
        json += '"';
        json += name;
        json += "\":";
        json.append(number, ec == std::errc() ? end : number);
    }
    json += '}';
    return json;
}

}  // namespace qs
