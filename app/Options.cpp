/*
 * Walks the arguments once from left to right and fills an Options, starting from its defaults.
 * Options with a value take the next argument through a small lambda, and the helpers above the
 * parser turn text into numbers or a key and value. The first bad argument ends the parse with a
 * message. Nothing is checked across options, such as a replay given together with a scene.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace {
// The whole text must be the number: "12x", " 12", "+12" and the empty string all fail, as does a
// number too big for a long. `out` is written only on success.
bool ParseLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// std::stof throws when there is no number or it is out of range, and the length check refuses
// trailing text such as "1.5x". Unlike ParseLong it skips leading spaces.
bool ParseFloat(const std::string& s, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty key is refused; an
// empty value passes here and is refused later by the number parsers.
bool SplitAssignment(const std::string& s, std::string& key, std::string& value) {
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = s.substr(0, eq);
    value = s.substr(eq + 1);
    return true;
}
}  // namespace

const char* UsageText() {
    return "usage: ballgame [--headless] [--scene NAME|INDEX] [--frames N] [--store FILE]\n"
           "                [--set-int KEY=V] [--set-float KEY=V] [--input FILE] [--replay FILE]\n"
           "                [--print-store] [--dump-scene] [--trace] [--digest N]\n"
           "                [--screenshot FRAME:FILE.png]\n"
           "                [--size WxH] [--content DIR]";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, so "--scene --trace" asks for a scene
        // named "--trace". Moving `i` on keeps the loop from reading the value as an option of its
        // own.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v, key, val;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--print-store")
            o.printStore = true;
        else if (a == "--dump-scene")
            o.dumpScene = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--digest" || a == "--frames") {
            bool digest = a == "--digest";
            long n;
            if (!value(v)) return std::nullopt;
            // --frames may be 0, which plays nothing; --digest must be at least 1, because 0 in
            // Options means no digests. `n` is read only after the parse has set it.
            if (!ParseLong(v, n) || n < (digest ? 1 : 0)) {
                error = a + " needs a whole number of frames" + (digest ? " above 0" : "") +
                        ", not '" + v + "'";
                return std::nullopt;
            }
            (digest ? o.digestEvery : o.frames) = n;
        } else if (a == "--store" || a == "--input" || a == "--replay" || a == "--content") {
            // These four differ only in the field they fill, which the conditional below picks.
            // Given twice, the later value wins.
            if (!value(v)) return std::nullopt;
            (a == "--store"    ? o.store
             : a == "--input"  ? o.input
             : a == "--replay" ? o.replay
                               : o.content) = v;
        } else if (a == "--set-int" || a == "--set-float") {
            if (!value(v)) return std::nullopt;
            if (!SplitAssignment(v, key, val)) {
                error = a + " needs KEY=VALUE, not '" + v + "'";
                return std::nullopt;
            }
            long n;
            float f;
            if (a == "--set-int") {
                // A long can be wider than an int, so the range is checked before the cast;
                // 3000000000 is refused here instead of being cut down.
                if (!ParseLong(val, n) || n < INT32_MIN || n > INT32_MAX) {
                    error = a + " " + key + ": '" + val + "' is not a 32-bit whole number";
                    return std::nullopt;
                }
                // Pairs are kept in the order given, repeated keys included. The caller applies
                // them in turn, so the last one for a key wins.
                o.setInts.emplace_back(key, static_cast<int>(n));
            } else {
                if (!ParseFloat(val, f)) {
                    error = a + " " + key + ": '" + val + "' is not a number";
                    return std::nullopt;
                }
                o.setFloats.emplace_back(key, f);
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // Only the first colon separates, so the file name may contain more of them.
            // "120:shots/a.png" gives frame 120 and file "shots/a.png"; a missing name, as in
            // "120:", is refused.
            auto colon = v.find(':');
            long frame;
            if (colon == std::string::npos || !ParseLong(v.substr(0, colon), frame) || frame < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot needs FRAME:FILE.png, not '" + v + "'";
                return std::nullopt;
            }
            // Each --screenshot adds one, so a run can take several, even of the same frame.
            o.screenshots.push_back({frame, v.substr(colon + 1)});
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long w, h;
            // "1280x720" splits at the lower-case x into 1280 and 720. Both parses must succeed
            // before the bounds are tested, and the bounds make the casts to int below lossless.
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                !ParseLong(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT between 16 and 8192, not '" + v + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            // This also catches --help among other arguments, since main answers it only when it
            // is the sole one.
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
