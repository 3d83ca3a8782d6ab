// The art and sound made by code at start-up: every named shape and clip exists, has the
// shape the renderer and mixer rely on, and looks or sounds like what its name says at the
// places that matter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "frontend/art/ShapeArt.h"
#include "frontend/audio/SoundSynth.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The raw surface goes straight into a unique_ptr that frees it with SDL_FreeSurface, so a failed
// assertion leaks nothing. A null result becomes an empty pointer, which the tests can compare
// with nullptr.
SurfacePtr Draw(const std::string& shape, int w, int h) {
    return SurfacePtr(DrawShape(shape, w, h), SDL_FreeSurface);
}

// RGBA bytes of one pixel of an RGBA32 surface.
const std::uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, the byte length of a row, because it may be longer than w * 4
    // through padding. There is no bounds check, so callers must keep x and y inside the surface.
    return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// Takes a place as fractions of the width and height, so one probe suits any size. The clamp keeps
// a fraction of 1 on the surface: on a width of 100 it gives 100, which becomes 99.
int Alpha(const SDL_Surface* s, float fx, float fy) {
    int x = std::clamp(static_cast<int>(fx * static_cast<float>(s->w)), 0, s->w - 1);
    int y = std::clamp(static_cast<int>(fy * static_cast<float>(s->h)), 0, s->h - 1);
    return Pixel(s, x, y)[3];
}

// The counts overlap and need not add up to the area: a half-transparent pixel is neither opaque
// nor clear, and an opaque one may be coloured as well.
struct Coverage {
    int opaque = 0, clear = 0, coloured = 0;
};

Coverage Survey(const SDL_Surface* s) {
    Coverage c;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* p = Pixel(s, x, y);
            c.opaque += p[3] == 255;
            c.clear += p[3] == 0;
            // Clear pixels are skipped because their RGB values never show. A pixel counts as
            // coloured as soon as its three channels are not all equal.
            c.coloured += p[3] > 0 && (p[0] != p[1] || p[1] != p[2]);
        }
    }
    return c;
}

// Mean difference of two pixel columns, over all channels.
double ColumnGap(const SDL_Surface* s, int a, int b) {
    // The bytes are promoted to int before subtraction, so a negative difference does not wrap.
    // Dividing by the height times four channels gives a mean between 0 and 255 for any height.
    double sum = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int ch = 0; ch < 4; ++ch) sum += std::abs(Pixel(s, a, y)[ch] - Pixel(s, b, y)[ch]);
    }
    return sum / (s->h * 4.0);
}

TEST(ShapeArtTest, EveryShapeFillsASurfaceOfTheAskedSize) {
    ASSERT_GE(ShapeNames().size(), 40u);
    for (const std::string& name : ShapeNames()) {
        // The second size is not square, so width and height swapped anywhere in the drawing would
        // show.
        for (auto [w, h] : {std::pair{64, 64}, std::pair{96, 40}}) {
            SCOPED_TRACE(name + " " + std::to_string(w) + "x" + std::to_string(h));
            SurfacePtr s = Draw(name, w, h);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->w, w);
            EXPECT_EQ(s->h, h);
            EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
            Coverage c = Survey(s.get());
            EXPECT_GT(c.opaque, 0);
            // Only the solid block and the grounds fill their whole box.
            bool solid = name == "square" || name.rfind("ground", 0) == 0;
            // Comparing the two bools checks both directions: a solid shape may have no clear
            // pixel, and every other shape must have at least one. The rfind call is a prefix
            // test, so every name beginning with "ground" counts as solid.
            EXPECT_EQ(c.clear == 0, solid);
        }
    }
}

TEST(ShapeArtTest, TintedShapesAreGreyAndTheRestCarryColour) {
    for (const std::string& name : ShapeNames()) {
        SCOPED_TRACE(name);
        SurfacePtr s = Draw(name, 64, 64);
        ASSERT_NE(s, nullptr);
        Coverage c = Survey(s.get());
        if (ShapeIsTinted(name)) {
            EXPECT_EQ(c.coloured, 0) << "a colour multiply needs greys";
        } else {
            // Integer division makes this more than 204 of the 4096 pixels, about a twentieth of
            // the box.
            EXPECT_GT(c.coloured, 64 * 64 / 20);
        }
    }
}

TEST(ShapeArtTest, ShapesSitWhereTheRendererExpectsThem) {
    struct Probe {
        const char* shape;
        float opaqueX, opaqueY, clearX, clearY;
    };
    const Probe probes[] = {
        {"ball", 0.5f, 0.5f, 0.02f, 0.02f},          {"circle", 0.5f, 0.5f, 0.98f, 0.02f},
        {"ring", 0.5f, 0.02f, 0.5f, 0.5f},           {"rounded", 0.5f, 0.5f, 0.01f, 0.01f},
        {"rounded_border", 0.5f, 0.01f, 0.5f, 0.5f}, {"spike", 0.5f, 0.9f, 0.05f, 0.05f},
        {"lava", 0.5f, 0.9f, 0.5f, 0.01f},           {"flag", 0.07f, 0.6f, 0.8f, 0.9f},
        {"coin", 0.5f, 0.5f, 0.02f, 0.98f},          {"ember", 0.5f, 0.5f, 0.05f, 0.05f},
        {"icon_pause", 0.37f, 0.5f, 0.5f, 0.5f},     {"icon_settings", 0.5f, 0.25f, 0.5f, 0.5f},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.shape);
        SurfacePtr s = Draw(p.shape, 100, 100);
        ASSERT_NE(s, nullptr);
        // Opaque places may fall a little short of 255, but clear places must be exactly 0. For
        // the ring, pixel (50, 2) has to be painted while its centre at (50, 50) stays empty.
        EXPECT_GT(Alpha(s.get(), p.opaqueX, p.opaqueY), 200);
        EXPECT_EQ(Alpha(s.get(), p.clearX, p.clearY), 0);
    }
}

TEST(ShapeArtTest, GroundAndLavaMeetThemselvesAcrossTheTileEdge) {
    for (const char* name : {"ground", "lava"}) {
        for (int w : {128, 256}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(w));
            SurfacePtr s = Draw(name, w, 128);
            ASSERT_NE(s, nullptr);
            // The seam (last column next to the first) must be no rougher than the columns
            // on either side of it.
            double seam = ColumnGap(s.get(), w - 1, 0);
            // The rougher of the two neighbouring gaps is the yardstick, so detail that happens to
            // lie on one side of the seam does not fail the test.
            double inside = std::max(ColumnGap(s.get(), w - 2, w - 1), ColumnGap(s.get(), 0, 1));
            // The added 1.0 matters for flat art, where the inside gap is near 0 and doubling it
            // would allow nothing. An inside gap of 3 allows a seam of up to 7.
            EXPECT_LE(seam, inside * 2 + 1.0);
        }
    }
}

TEST(ShapeArtTest, UnknownNamesAndEmptySizesGiveNoSurface) {
    EXPECT_EQ(DrawShape("no_such_shape", 32, 32), nullptr);
    EXPECT_EQ(DrawShape("", 32, 32), nullptr);
    EXPECT_EQ(DrawShape("ball", 0, 32), nullptr);
    EXPECT_EQ(DrawShape("ball", 32, -1), nullptr);
    EXPECT_FALSE(ShapeIsTinted("no_such_shape"));
}

constexpr int kRate = 44100;

TEST(SoundSynthTest, EveryClipIsShortLevelledAndStartsAndEndsOnSilence) {
    ASSERT_EQ(ClipNames().size(), 10u);
    for (const std::string& name : ClipNames()) {
        SCOPED_TRACE(name);
        std::vector<std::int16_t> clip = SynthesizeClip(name, kRate);
        // The clip holds one value per sample period, so its length over the rate is its duration:
        // 0.05 seconds is 2205 samples.
        double seconds = static_cast<double>(clip.size()) / kRate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.2);
        // This has to be an ASSERT, because the loop below reads ten samples from each end and the
        // length checks above do not stop the test.
        ASSERT_GT(clip.size(), 40u);
        int peak = 0;
        for (std::int16_t v : clip) peak = std::max(peak, std::abs(static_cast<int>(v)));
        double peakDb = 20 * std::log10(peak / 32767.0);
        // A level of -3 dB is a peak of about 23197 out of 32767, and the tolerance allows roughly
        // 21900 to 24570. A silent clip gives minus infinity and fails.
        EXPECT_NEAR(peakDb, -3.0, 0.5);
        for (std::size_t i = 0; i < 10; ++i) {
            // Silence here means under a tenth of full scale, enough to avoid an audible click at
            // either end.
            EXPECT_LT(std::abs(clip[i]), 3277) << "sample " << i;
            EXPECT_LT(std::abs(clip[clip.size() - 1 - i]), 3277) << "sample from end " << i;
        }
    }
}

TEST(SoundSynthTest, ClipsAreDistinctAndTheSameOnEveryRun) {
    const auto& names = ClipNames();
    std::vector<std::vector<std::int16_t>> clips;
    for (const std::string& name : names) clips.push_back(SynthesizeClip(name, kRate));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Making the clip a second time catches any state, such as a running noise generator, that
        // would carry over from one call to the next.
        EXPECT_EQ(clips[i], SynthesizeClip(names[i], kRate)) << names[i];
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(clips[i], clips[j]) << names[i] << " vs " << names[j];
        }
    }
}

TEST(SoundSynthTest, LengthFollowsTheSampleRate) {
    for (const std::string& name : ClipNames()) {
        double at22 = static_cast<double>(SynthesizeClip(name, 22050).size());
        double at48 = static_cast<double>(SynthesizeClip(name, 48000).size());
        // Lengths are whole samples, so the ratio can't be exact. For a clip of 1102 samples at
        // 22050, one sample of rounding moves it by about 0.002, well inside the tolerance.
        EXPECT_NEAR(at48 / at22, 48000.0 / 22050.0, 0.01) << name;
    }
}

TEST(SoundSynthTest, UnknownClipsAndBadRatesGiveNothing) {
    EXPECT_TRUE(SynthesizeClip("no_such_clip", kRate).empty());
    EXPECT_TRUE(SynthesizeClip("jump", 0).empty());
    EXPECT_TRUE(SynthesizeClip("jump", -44100).empty());
}

}  // namespace
