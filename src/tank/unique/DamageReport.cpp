/*
 * Adds up damage per source in one table shared by the static methods, with entries in order of
 * first report.
 */
#include "tank/unique/DamageReport.h"

namespace qs {

namespace {
std::vector<std::pair<std::string, double>>& Table() {
    static std::vector<std::pair<std::string, double>> table;
    return table;
}
}  // namespace

void DamageReport::Add(const char* source, float amount) {
    // The negated comparison turns away NaN as well as zero and negative amounts.
    if (!source || !(amount > 0.0f)) return;
    for (auto& [name, total] : Table())
        if (name == source) {
            total += amount;
            return;
        }
    Table().emplace_back(source, amount);
}

double DamageReport::Total(const char* source) {
    for (const auto& [name, total] : Table())
        if (name == source) return total;
    return 0.0;
}

const std::vector<std::pair<std::string, double>>& DamageReport::Totals() { return Table(); }

void DamageReport::Clear() { Table().clear(); }

}  // namespace qs
