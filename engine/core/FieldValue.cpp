/*
 * Forwards each read, with the stored node, to the format's reader, so the view holds no content
 * itself. Item access passes the same reader on to the child view, which lets nested lists be
 * walked without knowing the format.
 */
#include "engine/core/FieldValue.h"

FieldValue::Kind FieldValue::KindOf() const {
    return reader_->KindOf(node_);
}

bool FieldValue::IsNumber() const {
    Kind k = KindOf();
    return k == Kind::Integer || k == Kind::Number;
}

bool FieldValue::AsBool() const {
    return reader_->Bool(node_);
}

std::int64_t FieldValue::AsInteger() const {
    return reader_->Integer(node_);
}

double FieldValue::AsDouble() const {
    return reader_->Number(node_);
}

float FieldValue::AsFloat() const {
    return reader_->Float(node_);
}

const std::string& FieldValue::AsText() const {
    return reader_->Text(node_);
}

std::size_t FieldValue::Size() const {
    // The kind is checked first, so a text or a null gives 0 without asking the reader for a size.
    return IsList() ? reader_->Size(node_) : 0;
}

FieldValue FieldValue::operator[](std::size_t index) const {
    return {reader_->Item(node_, index), *reader_};
}

std::string FieldValue::Describe() const {
    return reader_->Describe(node_);
}
