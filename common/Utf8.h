#pragma once
// Whether text is well-formed UTF-8: every byte of a multi-byte sequence in place, none cut off.
// Text that reaches the JSON scene documents must be, or the documents cannot be written out.

#include <cstddef>
#include <string_view>

// The byte offset of the first byte that breaks UTF-8, or npos when the text is well formed.
std::size_t FirstBadUtf8(std::string_view text);
