// Frame deltas snapped to the display's refresh, and the camera drawn in step with the bodies.

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/CameraSmoother.h"
#include "frontend/FramePacer.h"
#include "tests/support/TestEngine.h"

TEST(FramePacer, SnapsJitterToWholeRefreshesAndKeepsPaceWithRealTime) {
    FramePacer pacer(120);
    double p = 1.0 / 120;
    struct Case {
        double gap, expected;
    } cases[] = {
        {p + 0.0004, p},          // jitter: snapped
        {p - 0.0004, p},          // and the carried time comes back
        {2 * p + 0.0003, 2 * p},  // a missed refresh: two periods
        {0.005, 0.005 + 0.0003},  // not near a refresh: as measured, with what was carried
    };
    double now = 10;
    EXPECT_DOUBLE_EQ(pacer.Tick(now), p) << "the first frame gets one period";
    for (const Case& c : cases) {
        now += c.gap;
        EXPECT_NEAR(pacer.Tick(now), c.expected, 1e-9) << c.gap;
    }
}

TEST(FramePacer, WaitsOnlyWhenPresentingReturnedEarly) {
    FramePacer pacer(60);
    pacer.Tick(1.0);
    EXPECT_NEAR(pacer.WaitAfterPresent(1.002), 1.0 / 60 - 0.002 - 0.001, 1e-9);
    EXPECT_EQ(pacer.WaitAfterPresent(1.0 + 1.0 / 60), 0);
    EXPECT_FALSE(pacer.PacingItself());
    FramePacer unknown(0);
    EXPECT_DOUBLE_EQ(unknown.Period(), 1.0 / 60);
}

TEST(FramePacer, WithoutVsyncSleepsToASteadyScheduleOfOneFrameAPeriod) {
    FramePacer pacer(60);
    double p = 1.0 / 60, now = 5;
    for (int frame = 0; frame < 40; ++frame) {  // presenting returns at once: 2 ms frames
        pacer.Tick(now);
        now += 0.002;
        now += pacer.PacingItself() ? pacer.WaitAfterPresent(now) : 0.0;
    }
    ASSERT_TRUE(pacer.PacingItself());
    // From here each frame sleeps until one period after the last was due; a sleep that wakes
    // late shortens the next one, so the frames keep to the schedule on average.
    double start = now;
    double oversleep[] = {0.0005, 0, 0.0009, 0, 0};
    for (double late : oversleep) {
        EXPECT_NEAR(pacer.Tick(now), p, 1e-9) << "jitter snaps to the period";
        now += 0.002;
        now += pacer.WaitAfterPresent(now) + late;
    }
    EXPECT_NEAR(now - start, 5 * p, 0.001);
}

TEST(CameraSmoother, CountsTheStepsAFrameRan) {
    float step = 1.0f / 60;
    struct Case {
        float before, after, delta;
        int steps;
    } cases[] = {
        {0.0f, 0.5f, step / 2, 0},
        {0.5f, 0.0f, step / 2, 1},
        {0.2f, 0.2f, 2 * step, 2},
        {0.3f, 0.3f, 0, 0},  // paused
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraSmoother::StepsRun(c.before, c.after, c.delta, step), c.steps);
}

TEST(CameraSmoother, ACameraFollowingABodyIsDrawnWhereTheBodyIsDrawn) {
    // A ball at 120 Hz display and 60 Hz physics: a step every other frame. The camera sits on
    // the ball's latest state; both must be drawn at the same point between states.
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [{"name": "Cam"}]})");
    CameraSmoother smoother;
    float ball = 0, previousBall = 0;
    for (int frame = 0; frame < 12; ++frame) {
        bool stepped = frame % 2 == 1;
        if (stepped) {
            previousBall = ball;
            ball += 0.2f;
        }
        float alpha = stepped ? 0.0f : 0.5f;
        Vec2 drawnCamera = smoother.Update(&scene, {ball, 0}, stepped ? 1 : 0, alpha);
        float drawnBall = previousBall + (ball - previousBall) * alpha;
        if (frame > 1) {
            EXPECT_NEAR(drawnCamera.x, drawnBall, 1e-5) << "frame " << frame;
        }
    }
    EXPECT_EQ(smoother.Update(&scene, {50, 0}, 1, 0.5f).x, 50) << "a jump is not a slide";
}
