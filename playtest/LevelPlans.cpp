/*
 * Gathers the plans of a level, one per opening, and turns a text argument into level numbers. A
 * failed read leaves the plans gathered so far in the list, so only a true result means a full
 * set.
 */
#include "playtest/LevelPlans.h"

#include <algorithm>
#include <cstdio>

#include "menus/Levels.h"

bool LevelPlans(const std::filesystem::path& content, int level, std::vector<LevelPlan>& plans,
                std::string& error) {
    plans.clear();
    const std::vector<long> openings = ClockOpenings(content, level, kClockValues);
    const std::filesystem::path main = ReplayFile(content, level, openings.front());
    for (long opening : openings) {
        LevelPlan p;
        p.file = ReplayFile(content, level, opening);
        if (!std::filesystem::exists(p.file)) p.file = main;
        if (!std::filesystem::exists(p.file)) {
            error = p.file.string() + " is missing";
            return false;
        }
        if (!ReadPlan(p.file, level, p.plan, error)) return false;
        // Overwrites the opening read from the file, so a main replay standing in is played at
        // this opening.
        p.plan.openedAfter = opening;
        plans.push_back(std::move(p));
    }
    return true;
}

bool AddLevels(const std::string& arg, std::vector<int>& levels) {
    if (arg == "all") {
        for (int l = 1; l <= Levels::kLevelCount; ++l) levels.push_back(l);
        return true;
    }
    int from = 0, to = 0;
    char tail = 0;
    int n = std::sscanf(arg.c_str(), "%d-%d%c", &from, &to, &tail);
    if (n == 1) to = from;
    if ((n != 1 && n != 2) || from < 1 || to > Levels::kLevelCount || from > to) return false;
    // Text after a single number also gives n == 1: "5x" reads 5, but "5" differs from "5x".
    if (n == 1 && std::to_string(from) != arg) return false;
    for (int l = from; l <= to; ++l) levels.push_back(l);
    return true;
}
