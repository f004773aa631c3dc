#pragma once

#include <array>
#include <string>

#include "core/UserConfig.h"
#include "core/Utility.h"

namespace engine {
class Random;
}

namespace qs {

// The daily challenge's rules, apart from its panel so the panel, the battle flow, the built-in
// player and the tests share one reading of them: which levels are open, the period and its end,
// the day's ability draw, and how stored values from an older version or an edited settings file
// are read.
class SpecialModeRules {
public:
    enum class ModeLevel { Easy = 0, Normal = 1, Hard = 2 };
    static constexpr int kLevelCount = 3;
    static constexpr int kAbilitySlots = 6;  // three of the fixed set, three extra
    static constexpr int kSetSize = 3;
    static constexpr int kNoSet = -1;

    // "Easy", "Normal", "Hard": the suffix of the stored clear flags and of analytics events.
    static const char* LevelName(int level);
    // "Difficult_easy" …: the localized name of a level.
    static const char* LevelKey(int level);
    static bool IsValidLevel(int level) { return level >= 0 && level < kLevelCount; }

    // A level is playable once the stage is past its unlock stage (5 is not past 5).
    static bool IsLevelOpen(int level, int currentStage);
    // Whether a run of `level` costs nothing: the level is open and has no clear this period. A
    // period that has ended frees every open level (the panel starts the new one when it opens).
    static bool IsLevelFree(int level, int currentStage, bool clearedThisPeriod, bool periodEnded);
    // The same read from the record's clear flags and period end and the calendar clock.
    static bool IsLevelFreeNow(int level, int currentStage);
    // The stage a run of `level` is fought on: the record's stage shifted, at least 1.
    static int BattleStage(int currentStage, int stageOffset);

    // How many of the six fixed sets can be drawn at this stage (3 to 6).
    static int AvailableSetCount(int currentStage);

    struct Draw {
        int setIndex = kNoSet;
        std::array<UserConfig::AbilityType, kAbilitySlots> abilities{};
    };
    // The period's abilities: a set other than `previousSet`, then three extra abilities from the
    // ones earned by this stage (never Heal, never one of the set's).
    static Draw DrawAbilities(int currentStage, int previousSet, engine::Random& random);

    // The end of a period begun on `today` (local midnight): the next midnight.
    static DateTime PeriodEnd(DateTime today);
    // A stored period end no later than one period from today: a clock set forward and back
    // again must not lock the mode for years.
    static DateTime BoundPeriodEnd(DateTime stored, DateTime today);

    // "hh:mm:ss" until the period ends (00:00:00 once it has).
    static std::string RemainTimeText(DateTime now, DateTime periodEnd);

    // Stored values as the panel reads them: a set index outside the six sets, or an ability
    // that is not a common ability other than Heal, counts as absent.
    static bool IsValidSetIndex(int setIndex) { return setIndex >= 0 && setIndex < 6; }
    static bool IsValidModeAbility(int ability);
};

}  // namespace qs
