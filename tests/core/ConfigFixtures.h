/*
 * Builds balance documents for tests in two steps: a flat list of path and text pairs, then the
 * XML made from it. The editing helpers take the list by value and return the changed copy, so
 * calls can be nested, as in TankXml(With(TankElements(), "cube_stat/cube_hp", "0")). Edits have
 * to happen on the list, before it is turned into text.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qs::test {

// A complete balance document as (element path below "vantor", text) pairs, so tests can drop
// or change single elements. Values are distinct so that a swapped member shows up.
inline std::vector<std::pair<std::string, std::string>> TankElements() {
    std::vector<std::pair<std::string, std::string>> e = {
        {"tank_stat/tank_dmg", "10"},          {"tank_stat/tank_as", "0.3"},
        {"tank_stat/tank_ms", "6"},            {"tank_stat/tank_hp", "100"},
        {"tank_stat/tank_gold", "1.5"},        {"upgrade_attack/upgrade_tank_dmg", "3"},
        {"upgrade_attack_cost/dmg_cost_default", "100"}, {"upgrade_attack_cost/dmg_cost_per", "6"},
        {"upgrade_attack_cost/dmg_cost_mod", "25"},      {"upgrade_attack_cost/dmg_cost_mgn", "30"},
        {"upgrade_hp/upgrade_tank_hp", "15"},  {"upgrade_hp_cost/hp_cost_default", "110"},
        {"upgrade_hp_cost/hp_cost_per", "7"},  {"upgrade_hp_cost/hp_cost_mod", "20"},
        {"upgrade_hp_cost/hp_cost_mgn", "25"}, {"upgrade_gold/upgrade_tank_gold", "0.04"},
        {"upgrade_gold_cost/gold_cost_default", "150"},  {"upgrade_gold_cost/gold_cost_per", "8"},
        {"upgrade_gold_cost/gold_cost_mod", "15"},       {"upgrade_gold_cost/gold_cost_mgn", "40"},
        {"rest_gold/rest_gold_amount", "400"}, {"rest_gold/rest_gold_mgn", "0.5"},
        {"cube_stat/cube_dmg", "8"},           {"cube_stat/cube_hp", "12"},
        {"cube_stat/cube_gold", "1.5"},        {"cube_stat/cube_ms_a", "2.5"},
        {"cube_stat/cube_ms_b", "3.25"},       {"cube_damage/cube_dmg_mod", "5"},
        {"cube_damage/cube_dmg_per", "60"},    {"cube_damage/cube_dmg_mgn", "1.2"},
        {"cube_healthpoint/cube_hp_mod", "4"}, {"cube_healthpoint/cube_hp_per_w", "6"},
        {"cube_healthpoint/cube_hp_per_s", "95"},        {"cube_healthpoint/cube_hp_mgn", "0.4"},
        {"cube_goldget/cube_gold_mod", "2"},   {"cube_goldget/cube_gold_per", "50"},
        {"cube_movespeed/cube_ms_c", "0.15"},  {"cube_goldtotal/total_gold_mod", "5"},
        {"cube_goldtotal/total_gold_per", "20"},
    };
    // Wave w gets w + 2, so wave_pop_1 is 3 and wave_pop_9 is 11.
    for (int w = 1; w <= 9; ++w) e.emplace_back("stagewave/wave_pop_" + std::to_string(w), std::to_string(w + 2));
    e.insert(e.end(), {
        {"stagewave/wave_mod", "20"},          {"boss_stat/boss_dmg_mgn_a", "2"},
        {"boss_stat/boss_dmg_mgn_b", "3"},     {"boss_stat/boss_ms_a", "3"},
        {"boss_stat/boss_ms_c", "4"},          {"boss_stat/boss_ms_s", "7"},
        {"boss_stat/boss_hp_mgn_a", "45"},     {"boss_stat/boss_hp_mgn_b", "35"},
        {"boss_stat/boss_hp_mgn_c", "25"},
    });
    // Research0 gets a maximum of 2 and an upgrade of 0.5, Research11 gets 13 and 11.5.
    for (int i = 0; i < 12; ++i) {
        e.emplace_back("research/Research" + std::to_string(i) + "_max", std::to_string(i + 2));
        e.emplace_back("research/Research" + std::to_string(i) + "_upgrade", std::to_string(i) + ".5");
    }
    // The two arrays are parallel: the offset at an index belongs to the level name at the same
    // index. Skill falls 3, 2, 1 while reward rises 10, 20, 30.
    const char* levels[] = {"easy", "normal", "hard"};
    const char* offsets[] = {"-3", "2", "8"};
    for (int d = 0; d < 3; ++d) {
        e.emplace_back(std::string("challenge_mod/Difficult_") + levels[d] + "_stage", offsets[d]);
        e.emplace_back(std::string("challenge_mod/Difficult_") + levels[d] + "_skill", std::to_string(3 - d));
        e.emplace_back(std::string("challenge_mod/Difficult_") + levels[d] + "_reward", std::to_string(10 * (d + 1)));
    }
    return e;
}

// The document for a list of two-level paths, grouped under their first element.
inline std::string TankXml(const std::vector<std::pair<std::string, std::string>>& elements,
                           const std::string& root = "vantor") {
    // The map iterates in alphabetical order, so this list keeps the order in which groups first
    // appear. A group split over several places in the input still comes out as one element.
    std::vector<std::string> groupOrder;
    std::map<std::string, std::string> groups;
    for (const auto& [path, text] : elements) {
        // A path needs exactly one slash. "a/b/c" would give the element name "b/c", which is not
        // valid XML.
        const size_t slash = path.find('/');
        const std::string group = path.substr(0, slash);
        const std::string name = path.substr(slash + 1);
        // The check must precede the next line, whose operator[] creates the group; the other way
        // round no group would ever be listed.
        if (!groups.count(group)) groupOrder.push_back(group);
        // The text goes in unescaped, so it has to be valid XML content already.
        groups[group] += "<" + name + ">" + text + "</" + name + ">\n";
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">\n";
    for (const std::string& g : groupOrder) xml += "<" + g + ">\n" + groups[g] + "</" + g + ">\n";
    return xml + "</" + root + ">\n";
}

// Removes each pair whose path matches exactly. A path that matches nothing leaves the list as it
// was, without an error. Once the last element of a group is dropped, the group itself is absent
// from the XML too.
inline std::vector<std::pair<std::string, std::string>> Without(std::vector<std::pair<std::string, std::string>> e,
                                                                const std::string& path) {
    std::erase_if(e, [&](const auto& p) { return p.first == path; });
    return e;
}

// Only replaces text: an unknown path is not added, so a mistyped one yields the unchanged
// document.
inline std::vector<std::pair<std::string, std::string>> With(std::vector<std::pair<std::string, std::string>> e,
                                                             const std::string& path, const std::string& text) {
    for (auto& p : e) {
        if (p.first == path) p.second = text;
    }
    return e;
}

}  // namespace qs::test
