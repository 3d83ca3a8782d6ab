#pragma once
// Where a level's plans live and which openings a level is proven for. A level is played the same
// however it is opened, apart from the game clock, and only ghosts follow the clock; so a ghost
// level has a plan for each of several clock values spread over its slowest ghost's cycle, and
// every other level one plan for the shortest way in.
//
//   content/replays/levelNN.txt            opened the shortest way (the three-star replay)
//   content/replays/levelNN.openedF.txt    opened after F frames (its "# opened after F frames")

#include <filesystem>
#include <string>
#include <vector>

// The openings a level must be proven for: the shortest, then for a ghost level `count` in all,
// evenly over the slowest ghost's cycle.
std::vector<long> ClockOpenings(const std::filesystem::path& content, int level, int count);

// The replay file for a level and opening (the plain name for the shortest opening).
std::filesystem::path ReplayFile(const std::filesystem::path& content, int level, long openedAfter);

struct PlanFile {
    long openedAfter = 0;
    std::vector<long> frames;  // level frames of jump presses
};

// Reads a replay's jump presses and opening; false with `error` on a bad file.
bool ReadPlan(const std::filesystem::path& file, int level, PlanFile& plan, std::string& error);

// Writes a replay: level, opening (unless the shortest), the comment lines, the presses.
bool WritePlan(const std::filesystem::path& file, int level, const PlanFile& plan,
               const std::vector<std::string>& comments);
