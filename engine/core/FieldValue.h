#pragma once
// One value of a content file as a field's loader sees it: a number, a text, a list, ... Loaders
// read through this view, never through the file format's own library, so the field tables that
// every component includes stay light to compile. The content pipeline provides the reading of
// its format (FieldValue::Reader).

#include <cstddef>
#include <cstdint>
#include <string>

class FieldValue {
  public:
    enum class Kind { Null, Bool, Integer, Number, Text, List, Record };

    // How the values of one file format are read. A node is the format's own value.
    class Reader {
      public:
        virtual ~Reader() = default;
        virtual Kind KindOf(const void* node) const = 0;
        virtual bool Bool(const void* node) const = 0;
        virtual std::int64_t Integer(const void* node) const = 0;
        virtual double Number(const void* node) const = 0;
        // The number as a float straight from the file's value, not through a double.
        virtual float Float(const void* node) const = 0;
        virtual const std::string& Text(const void* node) const = 0;
        virtual std::size_t Size(const void* node) const = 0;
        virtual const void* Item(const void* node, std::size_t index) const = 0;
        // The value as the file writes it, cut short for an error message.
        virtual std::string Describe(const void* node) const = 0;
    };

    FieldValue(const void* node, const Reader& reader) : node_(node), reader_(&reader) {}

    Kind KindOf() const;
    bool IsNull() const { return KindOf() == Kind::Null; }
    bool IsBool() const { return KindOf() == Kind::Bool; }
    bool IsInteger() const { return KindOf() == Kind::Integer; }
    // A whole number or not.
    bool IsNumber() const;
    bool IsText() const { return KindOf() == Kind::Text; }
    bool IsList() const { return KindOf() == Kind::List; }

    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    float AsFloat() const;
    const std::string& AsText() const;
    // Items of a list (0 for anything else).
    std::size_t Size() const;
    FieldValue operator[](std::size_t index) const;
    std::string Describe() const;

  private:
    const void* node_;
    const Reader* reader_;
};
