/*
 * Lets field loaders look at JSON without knowing the JSON library: a FieldValue pairs an untyped
 * node pointer with the reader that casts it back. Loaders ask KindOf first and then call the
 * matching getter, since a getter for the wrong kind throws a JSON exception.
 */
#include "engine/content/JsonField.h"

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

const json& Node(const void* node) {
    return *static_cast<const json*>(node);
}

class JsonReader final : public FieldValue::Reader {
  public:
    FieldValue::Kind KindOf(const void* node) const override {
        const json& j = Node(node);
        if (j.is_boolean()) return FieldValue::Kind::Bool;
        // Must come before the is_number test, which is also true for integers.
        if (j.is_number_integer()) return FieldValue::Kind::Integer;
        if (j.is_number()) return FieldValue::Kind::Number;
        if (j.is_string()) return FieldValue::Kind::Text;
        if (j.is_array()) return FieldValue::Kind::List;
        if (j.is_object()) return FieldValue::Kind::Record;
        return FieldValue::Kind::Null;
    }
    bool Bool(const void* node) const override { return Node(node).get<bool>(); }
    std::int64_t Integer(const void* node) const override { return Node(node).get<std::int64_t>(); }
    double Number(const void* node) const override { return Node(node).get<double>(); }
    float Float(const void* node) const override { return Node(node).get<float>(); }
    // Refers to the string inside the JSON value, so it is valid only while that value lives
    // unchanged.
    const std::string& Text(const void* node) const override {
        return Node(node).get_ref<const std::string&>();
    }
    std::size_t Size(const void* node) const override { return Node(node).size(); }
    const void* Item(const void* node, std::size_t index) const override {
        return &Node(node)[index];
    }
    std::string Describe(const void* node) const override {
        std::string s = Node(node).dump();
        // Longer text is cut to 37 bytes plus three dots, 40 in all.
        if (s.size() > 40) {
            s.resize(37);
            s += "...";
        }
        return s;
    }
};

const JsonReader kReader;
}  // namespace

FieldValue JsonField(const json& value) {
    return {&value, kReader};
}
