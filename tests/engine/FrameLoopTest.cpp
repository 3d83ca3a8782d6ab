// The frame's order, the hooks of a freshly loaded scene, the clock's speed, destruction, routines.

#include <gtest/gtest.h>

#include "engine/content/SceneList.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiElements.h"
#include "tests/support/TestEngine.h"

namespace {
// Shared by every Probe in the process, so a test has to clear it, directly or through
// ProbeEngine, before it compares entries.
std::vector<std::string> gLog;

// Writes every hook it gets into gLog, labelled.
class Probe : public Component {
  public:
    // Goes in front of each log entry, so that one log can tell several probes apart.
    std::string label;
    bool routineAtStart = false;
    // With the default of 0 the routine still gives way once: its second half runs at the end of
    // the next frame, not inside OnStart.
    float waitSeconds = 0;
    bool destroySelfOnPress = false;

    // Ties the keys of a component's JSON entry to the fields, and gives Ping the name that a
    // button's onPress uses, as in "Ball:Probe.Ping".
    static void Describe(FieldTable<Probe>& t) {
        t.Field("label", &Probe::label);
        t.Field("routineAtStart", &Probe::routineAtStart);
        t.Field("waitSeconds", &Probe::waitSeconds);
        t.Handler("Ping", &Probe::Ping);
    }
    void OnLoad() override { gLog.push_back(label + ":load"); }
    void OnStart() override {
        gLog.push_back(label + ":start");
        if (routineAtStart) StartRoutine(Waiter(waitSeconds));
    }
    void OnFrame() override { gLog.push_back(label + ":frame"); }
    void OnPhysicsStep() override { gLog.push_back(label + ":step"); }
    void OnSensorEnter(SceneObject& other) override {
        gLog.push_back(label + ":trigger:" + other.Name());
    }
    void OnContact(SceneObject& other) override {
        gLog.push_back(label + ":collision:" + other.Name());
    }
    void Ping() { gLog.push_back(label + ":press"); }

    // The argument is taken by value, so the suspended coroutine keeps its own copy. The label is
    // read through the probe after the wait, so the probe has to be alive when the routine
    // resumes.
    Routine Waiter(float seconds) {
        gLog.push_back(label + ":routine-first");
        co_await Seconds{seconds};
        gLog.push_back(label + ":routine-after-wait");
    }
};

// Starts a test with an empty log and an engine whose registry knows Probe, so that scene text
// loaded afterwards can name the type.
std::unique_ptr<Engine> ProbeEngine() {
    gLog.clear();
    auto e = MakeTestEngine();
    e->Registry().Register<Probe>("Probe");
    return e;
}

// Drops the entries that contain the part anywhere, label included, and keeps the rest in order.
// The tests use it to leave out physics steps where only the order of the other hooks matters.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& part) {
    std::vector<std::string> out;
    for (auto& s : log)
        if (s.find(part) == std::string::npos) out.push_back(s);
    return out;
}

// With no gravity the ball stays at the origin, 0.2 from the centre of the one-unit sensor box, so
// the two overlap from the first step and the trigger entry does not depend on movement.
const char* kOrderScene = R"({
  "gravity": [0, 0],
  "objects": [
    {"name": "Ball", "position": [0, 0],
     "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.5},
                    {"type": "Probe", "label": "ball", "routineAtStart": true}]},
    {"name": "Zone", "position": [0.2, 0],
     "components": [{"type": "BoxCollider", "size": [1, 1], "sensor": true}]},
    {"name": "UI", "components": [{"type": "UiLayer"}], "children": [
      {"name": "PingButton", "components": [{"type": "Button", "onPress": ["Ball:Probe.Ping"]}]}]}
  ]})";
}  // namespace

// One frame with a queued press makes each stage log once: the physics step, the sensor contact it
// found, the press, the frame hook, and last the routine whose wait of zero seconds is over.
TEST(FrameLoop, RunsStepsContactsPressesFramesRoutinesInOrder) {
    auto engine = ProbeEngine();
    LoadText(*engine, kOrderScene);
    EXPECT_EQ(gLog, (std::vector<std::string>{"ball:load", "ball:start", "ball:routine-first"}))
        << "load, then start (whose routine's first step runs inside the call)";
    // Removes the entries from loading, so that the next comparison holds this one frame alone.
    gLog.clear();
    engine->QueuePressByName("PingButton");
    RunFrames(*engine, 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"ball:step", "ball:trigger:Zone", "ball:press",
                                              "ball:frame", "ball:routine-after-wait"}));
}

TEST(FrameLoop, LoadHooksOfAllObjectsRunBeforeAnyStartHook) {
    auto engine = ProbeEngine();
    LoadText(*engine, R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "h"}]}]})");
    // Both loads come before either start, so a start hook can rely on other active objects having
    // had their load hook. The hidden object logs nothing yet, not even its load.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:load", "b:load", "a:start", "b:start"}));
    gLog.clear();
    RunFrames(*engine, 1);
    EXPECT_EQ(Without(gLog, ":step"), (std::vector<std::string>{"a:frame", "b:frame"}));
    // A hidden object wakes when shown: load at once, start before its first frame hook.
    gLog.clear();
    ObjectNamed(*engine->ActiveScene(), "Hidden").Show(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"h:load"}));
    RunFrames(*engine, 1);
    // The log was not cleared after Show, so h:load is still at its head. The late start also
    // comes before the frame hooks of A and B, not just before the object's own.
    EXPECT_EQ(Without(gLog, ":step"),
              (std::vector<std::string>{"h:load", "h:start", "a:frame", "b:frame", "h:frame"}));
}

TEST(FrameLoop, SpeedZeroStopsStepsAndWaitsButNotButtons) {
    auto engine = ProbeEngine();
    LoadText(*engine, R"({"objects": [
        {"name": "P", "components": [{"type": "Probe", "label": "p", "routineAtStart": true,
                                      "waitSeconds": 0.5}]},
        {"name": "UI", "components": [{"type": "UiLayer"}], "children": [
          {"name": "B", "components": [{"type": "Button", "onPress": ["P:Probe.Ping"]}]}]}]})");
    // Set after the load, so the routine has already begun its half-second wait when the clock
    // stops.
    engine->Time().SetSpeed(0);
    gLog.clear();
    engine->QueuePressByName("B");
    RunFrames(*engine, 120);
    // Reads the global log anew at each call, so a count covers whatever has been logged up to
    // that moment.
    auto count = [](const std::string& s) { return std::count(gLog.begin(), gLog.end(), s); };
    EXPECT_EQ(count("p:step"), 0);
    EXPECT_EQ(count("p:press"), 1);
    EXPECT_EQ(count("p:frame"), 120);
    EXPECT_EQ(count("p:routine-after-wait"), 0) << "a wait of scaled time stands still";
    EXPECT_EQ(engine->Time().GameTime(), 0.0);
    engine->Time().SetSpeed(1);
    // Half a second is 30 frames of 1/60 s: after 29 the wait is still pending and the 30th ends
    // it, so the 120 stopped frames added nothing to it.
    RunFrames(*engine, 29);
    EXPECT_EQ(count("p:routine-after-wait"), 0);
    RunFrames(*engine, 1);
    EXPECT_EQ(count("p:routine-after-wait"), 1);
}

TEST(FrameLoop, SpeedSlowsTheRateOfStepsNotTheirLength) {
    auto engine = ProbeEngine();
    LoadText(*engine,
             R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "p"}]}]})");
    engine->Time().SetSpeed(0.75f);
    gLog.clear();
    RunFrames(*engine, 60);
    // 60 frames at speed 0.75 make 0.75 s of game time, which is 45 steps of 1/60 s. Each step
    // keeps its length, so a slowed game simulates with the same step size as one at full speed.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "p:step"), 45);
    EXPECT_FLOAT_EQ(engine->Time().FixedStep(), 1.0f / 60.0f);
    EXPECT_NEAR(engine->Time().GameTime(), 0.75, 1e-6);
}

// The speed stays with the engine's clock and not with the scene, so code that slows the game has
// to set the speed back itself; opening another scene does not do it.
TEST(FrameLoop, SpeedOutlivesSceneLoads) {
    auto engine = ProbeEngine();
    LoadText(*engine, R"({"objects": []})");
    engine->Time().SetSpeed(0.75f);
    LoadText(*engine, R"({"objects": []})", 2);
    EXPECT_FLOAT_EQ(engine->Time().Speed(), 0.75f);
}

namespace {
// Destroys the object named by `target` in its frame hook and reads it afterwards.
class Destroyer : public Component {
  public:
    Ref<SceneObject> target;
    std::string readBack;
    static void Describe(FieldTable<Destroyer>& t) { t.Field("target", &Destroyer::target); }
    void OnFrame() override {
        // The component's hook runs again in later frames, when the reference may be empty or lead
        // to an object already destroyed; either way there is nothing left to do.
        if (!target || target->Destroyed()) return;
        GetScene().Destroy(*target);
        // Read after Destroy on purpose: were the object freed at once, this would touch dead
        // memory.
        readBack = target->Name() + "/" + target->Tag();
    }
};
}  // namespace

TEST(FrameLoop, DestroyedObjectStaysReadableUntilTheEndOfTheFrame) {
    auto engine = ProbeEngine();
    engine->Registry().Register<Destroyer>("Destroyer");
    Scene& scene = LoadText(*engine, R"({"objects": [
        {"name": "Coin", "tag": "Coin", "components": [{"type": "Probe", "label": "coin"}]},
        {"name": "D", "components": [{"type": "Destroyer", "target": "Coin"}]}]})");
    // Shows that the lookup by tag finds the coin at first, so that the empty result after the
    // frame comes from its destruction.
    ASSERT_EQ(scene.FindTagged("Coin").size(), 1u);
    RunFrames(*engine, 1);
    EXPECT_EQ(ComponentOn<Destroyer>(scene, "D").readBack, "Coin/Coin");
    EXPECT_TRUE(scene.FindTagged("Coin").empty());
    // Clears whatever the coin logged up to the frame that destroyed it. Destroyer writes nothing
    // to the log, so any entry after this would be the coin's.
    gLog.clear();
    RunFrames(*engine, 1);
    EXPECT_TRUE(gLog.empty()) << "a destroyed object runs no more hooks";
}

// The search by kind is kept between lookups; it still follows what is destroyed and made.
TEST(FrameLoop, ComponentsOfAKindFollowWhatIsDestroyedAndMade) {
    auto engine = ProbeEngine();
    engine->Registry().Register<Destroyer>("Destroyer");
    Scene& scene = LoadText(*engine, R"({"objects": [
        {"name": "Coin", "components": [{"type": "Probe", "label": "coin"}]},
        {"name": "D", "components": [{"type": "Destroyer", "target": "Coin"}]}]})");
    // This lookup matters beyond its own check: it gives the scene a result to keep, which the
    // later lookups must not hand back once it is out of date.
    ASSERT_EQ(scene.ComponentsOf<Probe>().size(), 1u);
    RunFrames(*engine, 1);
    EXPECT_TRUE(scene.ComponentsOf<Probe>().empty()) << "destroyed at the end of the frame";
    // Made between frames and looked up with no frame in between, so a new component has to be
    // found at once. Comparing addresses shows that the entry is this very probe.
    Probe& late = scene.CreateObject("Late").Add<Probe>();
    auto found = scene.ComponentsOf<Probe>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &late);
    EXPECT_EQ(scene.ComponentsOf<Destroyer>().size(), 1u);
}

TEST(FrameLoop, SceneLoadRequestIsCarriedOutAtTheEndOfTheFrame) {
    auto engine = MakeGameEngine();
    ASSERT_TRUE(engine->LoadSceneNow(0));
    // LoadSceneNow switches at once, so Boot is already active here; the request for Home has to
    // wait for a frame to run.
    EXPECT_EQ(engine->ActiveScene()->Name(), "Boot");
    RunFrames(*engine, 1);
    EXPECT_EQ(engine->ActiveScene()->Name(), "Home") << "the boot scene opens the home scene";
}

TEST(FrameLoop, EveryLoadCountsEvenWhenTheSceneComesBackAtTheSameAddress) {
    // Watchers of the scene (the replay runner, the input router) must see a reload of the same
    // level, whose new scene the allocator may well place where the old one was.
    auto engine = MakeGameEngine();
    ASSERT_TRUE(engine->LoadSceneNow(1));
    std::uint64_t before = engine->SceneLoads();
    // LoadScene leaves a request that the frame carries out, so a frame has to run before the
    // count is read again.
    engine->LoadScene(1);
    RunFrames(*engine, 1);
    EXPECT_EQ(engine->SceneLoads(), before + 1);
    EXPECT_EQ(engine->ActiveSceneIndex(), 1);
    ASSERT_FALSE(engine->LoadSceneNow(9999)) << "no such scene";
    EXPECT_EQ(engine->SceneLoads(), before + 1) << "a failed load replaces nothing";
}

TEST(FrameLoop, ButtonsPressOnlyWhenActiveAndInteractable) {
    auto engine = ProbeEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [
        {"name": "P", "components": [{"type": "Probe", "label": "p"}]},
        {"name": "UI", "components": [{"type": "UiLayer"}], "children": [
          {"name": "Off", "components": [{"type": "Button", "interactable": false, "onPress": ["P:Probe.Ping"]}]},
          {"name": "Gone", "active": false, "components": [{"type": "Button", "onPress": ["P:Probe.Ping"]}]},
          {"name": "On", "components": [{"type": "Button", "onPress": ["P:Probe.Ping"]}]}]}]})");
    gLog.clear();
    // Off is active but not interactable, and Gone is interactable by default but inactive, so
    // each press fails just one of the two conditions.
    engine->QueuePressByName("Off");
    engine->QueuePressByName("Gone");
    RunFrames(*engine, 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "p:press"), 0);
    engine->QueuePressByName("Ping");  // by handler: the first active button bound to it
    RunFrames(*engine, 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "p:press"), 0)
        << "the first active button bound to Ping is 'Off', which is not interactable";
    ComponentOn<Button>(scene, "Off").interactable = true;
    engine->QueuePressByName("On");
    RunFrames(*engine, 1);
    // The log was not cleared after the refused presses, so a count of 1 also shows that none of
    // them was held back and delivered once Off became interactable.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "p:press"), 1);
}

namespace {
// Global because the engine makes the probe from scene text, and the test has no object of its own
// to read the times from.
std::vector<double> gStepClock;

// Notes the game clock each physics step sees.
class StepClockProbe : public Component {
  public:
    static void Describe(FieldTable<StepClockProbe>&) {}
    void OnPhysicsStep() override { gStepClock.push_back(Time().StepTime()); }
};
}  // namespace

TEST(FrameLoop, EachPhysicsStepOfAFrameSeesItsOwnClock) {
    auto engine = ProbeEngine();
    engine->Registry().Register<StepClockProbe>("StepClockProbe");
    LoadText(*engine,
             R"({"objects": [{"name": "C", "components": [{"type": "StepClockProbe"}]}]})");
    gStepClock.clear();
    double t0 = engine->Time().GameTime();
    // A frame of 3/60 s holds three steps, which should see the start time plus 1/60, 2/60 and
    // 3/60 s; a clock moved once per frame would show all three the same time.
    engine->RunFrame(3.0 / 60);
    ASSERT_EQ(gStepClock.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(gStepClock[i], t0 + (i + 1) / 60.0, 1e-6) << "step " << i;
    EXPECT_EQ(engine->Time().StepTime(), engine->Time().GameTime()) << "outside the steps";
}

TEST(FrameLoop, AFrameOverTheStepCapAdvancesTheClockByWhatWasSimulated) {
    auto engine = ProbeEngine();
    LoadText(*engine,
             R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "p"}]}]})");
    gLog.clear();
    double t0 = engine->Time().GameTime();
    // A frame of 0.2 s would need 12 steps of 1/60 s, which is over the cap, so each frame runs
    // just the capped number and the clock leaves out the rest.
    for (int i = 0; i < 10; ++i) engine->RunFrame(0.2);
    auto steps = std::count(gLog.begin(), gLog.end(), "p:step");
    EXPECT_EQ(steps, 10 * Clock::kMaxStepsPerFrame);
    EXPECT_NEAR(engine->Time().GameTime() - t0, steps / 60.0, 1e-6)
        << "timers and patrols keep step with the physics on a slow device";
    // The frame's reported length is cut as well: it is the time simulated, not the 0.2 s passed
    // in.
    EXPECT_NEAR(engine->Time().FrameSeconds(), Clock::kMaxStepsPerFrame / 60.0, 1e-6);
}

// An engine is made with its parts; one missing is refused when it is made, not at the first
// scene, where a missing physics world or scene list would be a crash far from the mistake.
TEST(FrameLoop, AnEngineMadeWithoutItsPhysicsOrItsScenesIsRefused) {
    struct Case {
        const char* what;
        bool simulation, scenes;
    } cases[] = {{"no physics", false, true}, {"no scene list", true, false}};
    // Each case supplies one part and leaves the other empty, so the exception can only come from
    // that single gap.
    for (const Case& c : cases) {
        EngineParts parts;
        if (c.simulation) parts.makeSimulation = [] { return std::make_unique<PhysicsWorld>(); };
        if (c.scenes) parts.scenes = std::make_unique<SceneList>();
        EXPECT_THROW(Engine({}, std::make_unique<KeyValueStore>(), std::move(parts)),
                     std::invalid_argument)
            << c.what;
    }
}
