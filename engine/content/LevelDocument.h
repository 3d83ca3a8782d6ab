#pragma once
// Turns a level file (see LevelLayout.h) into a scene document built on the level template: the
// grid's characters become the legend's prefabs at their cells, merged into rectangles where the
// legend says so, with the level's definitions and parameters applied; template objects such as
// the ball and the camera move to their marked cells; the ball wallet's TotalCoins is counted
// from the tags of what was placed, so it always matches the level. A level's own letter for a
// prefab is placed the way the legend's character for that prefab is.
//
// Cell coordinates: column c from the left and row r from the bottom, both from 0, sit at world
// position origin + (c, r), the cell's centre. The origin is (0, 0) unless the header says
// "origin: x, y"; "scenery: NAME" names the painted backdrop behind it (the template's otherwise),
// "ground: ART" the world's ground art and "name: TEXT" the level's name on screen.

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

class LevelLayout;
class SceneList;
class LevelLegend;

class LevelDocument {
  public:
    static constexpr const char* kDefaultTemplate = "levels/template.json";
    static constexpr const char* kDefaultLegend = "legend.json";
    // The template object whose wallet gets the level's coin count.
    static constexpr const char* kWalletObject = "Ball";
    // The template object whose backdrop takes the level's "scenery:" header.
    static constexpr const char* kCameraObject = "Camera";
    // The template's labels that show the level's "name:" header (the title card, the completion
    // screen).
    static constexpr const char* kNameLabels[] = {"LevelTitle", "CompleteLevelName"};
    // Figures of the game's components that the format checks levels against; the components sit
    // above the engine, so they are kept here too (a test holds them equal): what a coin, a piggy
    // coin and the flag pay (BallCollidesWithCoin), the height below which the ball is lost
    // (BallMovement), and how near its ends a ghost's turn tests reach (GhostMovement).
    static constexpr float kCoinValue = 1.0f;
    static constexpr float kPiggyCoinValue = 5.0f;
    static constexpr float kFlagBonus = 5.0f;
    static constexpr float kFallLimit = -7.0f;
    static constexpr double kGhostTurnZone = 0.4;

    // What is wrong with naming a component type's field, or "" (lets parameters be checked
    // against the registered types while the file's lines are still known).
    using FieldCheck =
        std::function<std::string(const std::string& type, const std::string& field)>;

    // Reads the legend the file names (header "legend:"), else legend.json beside it. Throws
    // SceneLoadError as "file:line:column: what is wrong".
    static nlohmann::json Build(const std::filesystem::path& file, const std::string& text,
                                const FieldCheck& check = {});
    // Makes the scene list turn files of that extension into scenes through Build.
    static void AddFormat(SceneList& scenes, const std::string& extension, FieldCheck check);
    static nlohmann::json Build(const LevelLayout& layout, const LevelLegend& legend,
                                const FieldCheck& check = {});
};
