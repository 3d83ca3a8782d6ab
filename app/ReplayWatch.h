#pragma once
// A level's committed three-star replay played for the player to watch, in a fresh engine with
// its store in memory, opened from Home as the replay was proven.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/InputScript.h"
#include "app/LevelWatch.h"
#include "frontend/WatchedRun.h"

class LevelRecords;

class ReplayWatch : public WatchedRun {
  public:
    // Null when the level has no replay or it cannot be opened.
    static std::unique_ptr<ReplayWatch> Start(const std::filesystem::path& content, int level);

    Engine& Shown() override { return *engine_; }
    bool Step() override;
    float Progress() const override;

  private:
    ReplayWatch() = default;

    std::unique_ptr<Engine> engine_;
    InputScript script_;
    LevelWatch watch_;
    int level_ = 0;
    long frame_ = 0;
    LevelRecords* records_ = nullptr;
    bool over_ = false;
    int ending_ = 0;
};
