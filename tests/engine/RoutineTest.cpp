// Timed routines: first step inside the starting call, waits of scaled time and of a frame,
// awaiting another routine, and the end for good when the owner's object is hidden.

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {
// Writes a line to its log at each stage of a routine, so the tests can tell from the log how far
// a routine got and in which frame. A test starts a routine through the fixture's runner, advances
// the engine by a number of frames and compares the log; LiveCount then shows whether the scene
// still holds any routine.
class Runner : public Component {
  public:
    std::vector<std::string> log;

    // Suspends until the child Leg has ended, then starts the next one in the same resumption.
    // With count 2 the log reads leg0, leg0-end, leg1, leg1-end, legs-done, spread over the
    // starting call and two frames.
    Routine Legs(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("leg" + std::to_string(i));
            co_await StartRoutine(Leg(i));
        }
        log.push_back("legs-done");
    }
    Routine Leg(int i) {
        co_await NextFrame{};
        log.push_back("leg" + std::to_string(i) + "-end");
    }
    Routine Timed(float seconds) {
        log.push_back("timed-first");
        co_await Seconds{seconds};
        log.push_back("timed-last");
    }
};

// Builds a scene with one awakened Runner. The engine is declared first because the constructor
// body uses it; scene and runner are plain pointers that the fixture does not free.
struct Fixture {
    std::unique_ptr<Engine> engine = MakeTestEngine();
    Scene* scene = nullptr;
    Runner* runner = nullptr;
    Fixture() {
        scene = &engine->NewScene("routines", 1);
        runner = &scene->CreateObject("R").Add<Runner>();
        scene->Awaken();
    }
};
}  // namespace

TEST(Routine, FirstStepRunsInsideTheStartingCall) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Timed(1.0f));
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"timed-first"}));
}

TEST(Routine, SecondsWaitResumesOnTheFirstFrameAtOrPastTheTime) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Timed(0.5f));
    // At 1/60 s a frame, 29 frames make 0.483 s, short of the wait, and the 30th reaches 0.5 s.
    RunFrames(*f.engine, 29);
    EXPECT_EQ(f.runner->log.size(), 1u);
    RunFrames(*f.engine, 1);
    EXPECT_EQ(f.runner->log.back(), "timed-last");
    EXPECT_EQ(f.scene->Routines().LiveCount(), 0u);
}

TEST(Routine, AwaitingAnotherRoutineGoesOnWhenItEnds) {
    Fixture f;
    RoutineHandle h = f.runner->StartRoutine(f.runner->Legs(2));
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"leg0"}));
    // Leg(1) is started during this frame, but its NextFrame wait holds until the following one,
    // so leg1-end is not logged yet.
    RunFrames(*f.engine, 1);
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"leg0", "leg0-end", "leg1"}))
        << "the parent goes on in the same frame as its child ends";
    RunFrames(*f.engine, 1);
    EXPECT_EQ(f.runner->log.back(), "legs-done");
    EXPECT_TRUE(h.Done());
}

TEST(Routine, EndsForGoodWhenItsObjectIsHidden) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Timed(0.1f));
    f.runner->Object().Show(false);
    // The 0.1 s wait would be over after 6 frames, so both runs of 30 leave ample time for a
    // wrongly kept routine to show itself.
    RunFrames(*f.engine, 30);
    f.runner->Object().Show(true);
    RunFrames(*f.engine, 30);
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"timed-first"}))
        << "the remaining step never runs, not even after the object is shown again";
    EXPECT_EQ(f.scene->Routines().LiveCount(), 0u);
}

TEST(Routine, EndsWhenItsObjectIsDestroyed) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Legs(3));
    f.scene->Destroy(f.runner->Object());
    RunFrames(*f.engine, 10);
    EXPECT_EQ(f.runner->log, (std::vector<std::string>{"leg0", "leg0-end", "leg1"}))
        << "the destruction is carried out at the end of the frame, after that frame's routines";
    EXPECT_EQ(f.scene->Routines().LiveCount(), 0u);
}
