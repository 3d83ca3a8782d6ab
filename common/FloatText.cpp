#include "common/FloatText.h"

#include <cmath>
#include <cstdio>

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    std::string s = buf;
    // %G writes a two-digit exponent already ("E+07"); only "-0" needs care.
    if (s == "-0") s = "0";
    return s;
}
