#pragma once
// The parameters of a level file's definitions ("A: MovingPlatform pointB=@a speed=2"), applied
// to the scene objects the level builder places. A key is an object key (name, id, tag, active,
// position, offset, rotation), a component field ("GroundMovement.speed"), or a short name the
// legend gives a field of the prefab. Values: numbers, true/false, "quoted text", bare words,
// lists with commas (12,3), @X for the position of the one cell X, &X for the id of the one
// object placed at X.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "common/Vec.h"
#include "engine/content/LevelLayout.h"

class LevelLegend;

class LevelParams {
  public:
    struct Lookups {
        // Both fail through the layout when the symbol is not there exactly once.
        std::function<Vec2(char symbol, int line, int column)> cellPosition;
        std::function<std::string(char symbol, int line, int column)> objectId;
        // What is wrong with naming that component field, or "" (unset: nothing is checked).
        std::function<std::string(const std::string& type, const std::string& field)> fieldProblem;
    };

    LevelParams(const LevelLayout& layout, const LevelLegend& legend, Lookups lookups)
        : layout_(layout), legend_(legend), lookups_(std::move(lookups)) {}

    // Keys that name the object itself, applied before any other so that &X sees final ids.
    static bool IsIdentity(const std::string& key) { return key == "id" || key == "name"; }
    // Changes one placed object of `prefab` as the parameter says.
    void Apply(const LevelLayout::Param& p, const std::string& prefab,
               nlohmann::json& object) const;
    // The symbols a value refers to with @X or &X.
    static void References(const std::string& value, const std::function<void(char)>& each);

  private:
    nlohmann::json Value(const LevelLayout::Param& p) const;
    nlohmann::json Scalar(const std::string& token, const LevelLayout::Param& p, int column) const;
    [[noreturn]] void Fail(const LevelLayout::Param& p, const std::string& what,
                           bool atValue) const;

    const LevelLayout& layout_;
    const LevelLegend& legend_;
    Lookups lookups_;
};
