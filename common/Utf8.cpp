/*
 * Steps through the text one sequence at a time: the lead byte's high bits give the number of
 * continuation bytes, and each of those must start with bits 10.
 */
#include "common/Utf8.h"

std::size_t FirstBadUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || i + more >= text.size() + (more == 0 ? 1 : 0)) return i;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return i;
        i += 1 + static_cast<std::size_t>(more);
    }
    return std::string_view::npos;
}
