#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qs {

// Damage dealt in this run, summed by source name ("PlasmaBomb", "SubTank", ...). Sources are
// few, so a short list searched by name serves; a known source adds without allocating.
class DamageReport {
public:
    static void Add(const char* source, float amount);
    // Total for one source (0 when none was reported).
    static double Total(const char* source);
    static const std::vector<std::pair<std::string, double>>& Totals();
    static void Clear();
};

}  // namespace qs
