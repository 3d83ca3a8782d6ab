#pragma once
// Where a field table writes a component's values (the scene dump, the frame digest): one call per
// value, lists between BeginList and EndList. The content pipeline writes them out as JSON.

#include <cstdint>
#include <initializer_list>
#include <string>

class FieldWriter {
  public:
    virtual ~FieldWriter() = default;
    virtual void Null() = 0;
    virtual void Bool(bool v) = 0;
    virtual void Integer(std::int64_t v) = 0;
    virtual void Unsigned(std::uint64_t v) = 0;
    virtual void Number(double v) = 0;
    virtual void Text(const std::string& v) = 0;
    virtual void BeginList() = 0;
    virtual void EndList() = 0;
    // A list of numbers (a position, a colour) in one call.
    void Numbers(std::initializer_list<double> values) {
        BeginList();
        for (double v : values) Number(v);
        EndList();
    }
};
