#pragma once
// A script of button presses by frame: lines "FRAME press NAME"; blank lines and # comments are
// skipped. Frames count from 0, the first frame the runner plays.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

class InputScript {
  public:
    // The longest file Read takes.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // Reads a script; on a bad line returns nothing and names the file and line in `error`.
    static std::optional<InputScript> Read(const std::string& file, std::string& error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& label,
                                            std::string& error);
    // The names pressed at a frame, in the script's order.
    const std::vector<std::string>& PressesAt(long frame) const;
    long LastFrame() const { return presses_.empty() ? -1 : presses_.rbegin()->first; }
    // The level a replay names in a comment "# level N", if any.
    std::optional<int> Level() const { return level_; }
    // How long the menus were open before the level, from a comment "# opened after F frames".
    std::optional<long> OpenedAfter() const { return openedAfter_; }

  private:
    std::map<long, std::vector<std::string>> presses_;
    std::optional<int> level_;
    std::optional<long> openedAfter_;
};
