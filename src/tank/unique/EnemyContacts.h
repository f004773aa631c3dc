#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"

namespace qs {

// The enemies a shape touched in the last step, so a shape that sweeps through cubes meets each
// one once per stay (a trigger's enter), however many steps it overlaps it. An enemy that left
// the list and came back from the pool counts as a new one. Capacity is kept between steps, so
// a warm battle allocates nothing here.
class EnemyContacts {
public:
    // Tests every enabled enemy with `inside`; `enter` runs for each that was not inside last
    // step. The scan runs over a snapshot, so `enter` may kill or split.
    template <class Inside, class Enter>
    void Step(Inside&& inside, Enter&& enter) {
        next_.clear();
        EnemyManager* manager = EnemyManager::Instance;
        if (!manager) {
            current_.swap(next_);
            return;
        }
        for (EnemyController* enemy : EnemyListSnapshot(*manager)) {
            if (!enemy->IsEnabled || !inside(*enemy)) continue;
            const Entry entry{enemy, enemy->listSerial};
            next_.push_back(entry);
            if (!Contains(entry)) enter(*enemy);
        }
        current_.swap(next_);
    }
    void Clear() { current_.clear(); }
    std::size_t Count() const { return current_.size(); }

private:
    using Entry = std::pair<EnemyController*, std::uint32_t>;
    bool Contains(const Entry& e) const {
        for (const Entry& c : current_)
            if (c == e) return true;
        return false;
    }
    std::vector<Entry> current_, next_;
};

}  // namespace qs
