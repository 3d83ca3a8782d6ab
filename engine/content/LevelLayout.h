#pragma once
// The text of a level file, split into its parts but not yet interpreted:
//
//   # a comment                      (lines starting with '#', outside the grid)
//   legend: legend.json              (header lines "key: value" before the grid)
//   grid:
//   <one line per row of cells, the top row first>
//   end
//   A: MovingPlatform pointB=@a speed=2      (definitions: a symbol, a colon, then an optional
//   o: tag=Coin {"components": [...]}         prefab, key=value parameters, optional JSON)
//
// Every piece keeps its line and column so that the level builder can point at it in errors.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class LevelLayout {
  public:
    struct Header {
        std::string value;
        int line = 0;
        int column = 0;
    };
    struct Row {
        std::string cells;
        int line = 0;
    };
    struct Param {
        std::string key;
        std::string value;
        int line = 0;
        int column = 0;       // of the key
        int valueColumn = 0;  // of the value
    };
    struct Definition {
        char symbol = 0;
        int line = 0;
        std::string prefab;  // empty: parameters for the symbol's legend entry or marker
        int prefabColumn = 0;
        std::vector<Param> params;
        nlohmann::json extra;  // null, or an object merged into each placed object
        int extraColumn = 0;
    };

    // Throws SceneLoadError as "label:line:column: what is wrong".
    static LevelLayout Parse(const std::string& text, const std::string& label);

    [[noreturn]] void Fail(int line, int column, const std::string& what) const;
    const std::string& Label() const { return label_; }

    const Header* FindHeader(const std::string& key) const;
    const std::map<std::string, Header>& Headers() const { return headers_; }
    const std::vector<Definition>& Definitions() const { return definitions_; }
    int GridLine() const { return gridLine_; }

    // The grid in cells: column from the left, row from the bottom, both from 0.
    int Width() const { return width_; }
    int Height() const { return static_cast<int>(rows_.size()); }
    char At(int column, int row) const;  // ' ' outside a shorter row
    int LineOf(int row) const { return rows_[rows_.size() - 1 - row].line; }

  private:
    void ParseHeader(const std::string& line, int number);
    void ParseDefinition(const std::string& line, int number);

    std::string label_;
    std::map<std::string, Header> headers_;
    std::vector<Row> rows_;  // top row first, as written
    std::vector<Definition> definitions_;
    int gridLine_ = 0;
    int width_ = 0;
};
