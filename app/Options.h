#pragma once
// The command line of build/ballgame.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Screenshot {
    long frame;
    std::string file;
};

struct Options {
    bool headless = false;
    std::optional<std::string> scene;  // name or index
    long frames = 600;
    std::optional<std::string> store;
    std::vector<std::pair<std::string, int>> setInts;
    std::vector<std::pair<std::string, float>> setFloats;
    std::optional<std::string> input;
    std::optional<std::string> replay;  // a level's replay, played from Home with a fresh store
    bool printStore = false;
    bool dumpScene = false;
    bool trace = false;
    long digestEvery = 0;  // > 0: print the scene's digest every this many frames
    std::vector<Screenshot> screenshots;
    int width = 1280, height = 720;
    std::optional<std::string> content;
};

// Parses argv; on a bad argument returns nothing and sets `error` to a one-line message.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
