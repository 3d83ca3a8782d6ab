/*
 * Checks small numeric helpers (a ping-pong wave, clamped interpolation, byte and float colours,
 * and float-to-text) against fixed inputs and expected values; the tests share no state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Color.h"
#include "common/FloatText.h"
#include "common/MathUtil.h"

// The expected values fold the time into one period of twice the length, then mirror what lies
// past the length: 7.0 with length 2.5 leaves 2.0 after a period of 5, and -0.5 with length 1
// folds to 1.5, which mirrors to 0.5.
TEST(PingPong, RisesAndFallsWithPeriodTwiceTheLength) {
    struct Case {
        float t, length, expected;
    } cases[] = {
        {0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f},  {1.5f, 1.0f, 0.5f},
        {2.0f, 1.0f, 0.0f}, {2.25f, 1.0f, 0.25f}, {-0.5f, 1.0f, 0.5f}, {7.0f, 2.5f, 2.0f},
        {5.0f, 2.5f, 0.0f}, {3.0f, 2.5f, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PingPong(c.t, c.length), c.expected, 1e-5f) << "t=" << c.t << " L=" << c.length;
}

TEST(Lerp, ClampsItsFactor) {
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    Vec3 v = Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.25f);
    EXPECT_EQ(v, (Vec3{0.5f, 1.0f, 1.5f}));
    Color c = Lerp(Color{0, 0, 0, 1}, Color{1, 1, 0, 0}, 2.0f);
    EXPECT_EQ(c, (Color{1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(Clamp01(-0.1f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(1.1f), 1.0f);
}

TEST(Rgba32, ConvertsToFloatsAndBackByRounding) {
    Color c = Rgba32(255, 250, 0, 42).ToColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 250.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 42.0f / 255.0f);
    EXPECT_EQ(Rgba32::FromColor(c), Rgba32(255, 250, 0, 42));
    // Channels outside 0 to 1 end at 0 or 255, and 0.5 gives 127.5, which rounds up to 128.
    EXPECT_EQ(Rgba32::FromColor(Color{1.5f, -1.0f, 0.5f, 1.0f}), Rgba32(255, 0, 128, 255));
}

TEST(FloatText, GeneralFormatWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {30.0f, "30"},        {12.5f, "12.5"},          {0.0f, "0"},         {-25.0f, "-25"},
        {0.1f, "0.1"},        {16777216.0f, "1.677722E+07"}, {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {-0.0f, "0"},
    };
    // Rounding to seven digits turns 16777216 into 1.677722E+07, while 1234567 still fits without
    // an exponent; negative zero loses its sign.
    for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}
