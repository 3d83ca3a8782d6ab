#pragma once
// The plans a level is proven with: one per opening of ClockOpenings, each the replay written for
// that opening or, where there is none, the level's main replay (which then must hold there too).

#include <filesystem>
#include <string>
#include <vector>

#include "playtest/ReplayFiles.h"

struct LevelPlan {
    std::filesystem::path file;  // where the presses come from
    PlanFile plan;               // with the opening it is played at
};

// A ghost level is proven at this many clock values spread over its slowest ghost's cycle.
inline constexpr int kClockValues = 12;

// The plans of `level` for each of its openings; false with `error` when a replay is missing or
// damaged.
bool LevelPlans(const std::filesystem::path& content, int level, std::vector<LevelPlan>& plans,
                std::string& error);

// Reads "all", "N" or "N-M" into levels 1..30; false when it is none of those.
bool AddLevels(const std::string& arg, std::vector<int>& levels);
