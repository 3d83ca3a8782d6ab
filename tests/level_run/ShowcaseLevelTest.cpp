// Level 24, Crossroads, where every kind of level object meets the others, as the game ships it:
// every level object is in it, wired as the legend places it; its recorded run rides the lift and
// goes through every device to the flag; and the template's distance culling works on the real
// level's pieces.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "level_objects/BlackHole.h"
#include "level_objects/GhostMovement.h"
#include "level_objects/GroundMovement.h"
#include "level_objects/Portal.h"
#include "level_objects/RotateObject.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/PlayerDeath.h"
#include "tests/support/TestEngine.h"

namespace {
constexpr int kLevel = 24;

// The load is checked with EXPECT because googletest's ASSERT macros return without a value and
// cannot be used in a function that returns one. Each caller gets an engine of its own, so tests
// do not share a scene or a store.
std::unique_ptr<Engine> LoadShowcase() {
    auto engine = MakeGameEngine();
    EXPECT_TRUE(engine->LoadSceneNow(kLevel))
        << (engine->Errors().empty() ? "" : engine->Errors().back());
    return engine;
}
}  // namespace

TEST(ShowcaseLevel, LoadsWithEveryLevelObjectAndTheCoinCountOfItsLayout) {
    auto engine = LoadShowcase();
    Scene& s = *engine->ActiveScene();
    EXPECT_FALSE(s.ComponentsOf<GroundMovement>().empty()) << "a moving platform";
    EXPECT_FALSE(s.ComponentsOf<GhostMovement>().empty()) << "a ghost";
    EXPECT_FALSE(s.ComponentsOf<RotateObject>().empty()) << "a spinner";
    EXPECT_FALSE(s.ComponentsOf<Portal>().empty()) << "a portal";
    for (const char* tag : {"JumpPad", "Slow-Mo-Start", "Slow-Mo-End", "BackgroundChanger",
                            "LavaParticleSystem", "Lava", "Danger", "Coin", "PiggyCoin", "Flag"})
        EXPECT_FALSE(s.FindTagged(tag).empty()) << tag;
    EXPECT_GE(s.FindTagged("BackgroundChanger").size(), 2u) << "the sky changes twice";

    // A coin counts 1, a piggy coin 5, and 5 more are added once for the level: ten coins and two
    // piggy coins would make 10 + 10 + 5 = 25.
    float coins =
        static_cast<float>(s.FindTagged("Coin").size() + 5 * s.FindTagged("PiggyCoin").size() + 5);
    EXPECT_EQ(ComponentOn<BallCollidesWithCoin>(s, "Ball").TotalCoins, coins);

    // The legend binds each black hole to its own body, whose authored mass it pulls with.
    auto holes = s.ComponentsOf<BlackHole>();
    ASSERT_GE(holes.size(), 2u);
    for (BlackHole* hole : holes) {
        // Addresses are compared, not values, so a reference bound to another hole's body fails
        // even if that body has the same mass.
        EXPECT_EQ(&hole->BlackHoleRB->Object(), &hole->Object());
        EXPECT_EQ(&*hole->BallRB, &ComponentOn<RigidBody>(s, "Ball"));
        EXPECT_GT(hole->BlackHoleRB->Mass(), 0.0f);
    }

    Portal& portal = *s.ComponentsOf<Portal>().front();
    // The jump of more than 5 units is also what the recorded run relies on to notice a teleport.
    EXPECT_GT(portal.LocToTeleport.x, portal.Object().Position().x + 5) << "past the wall";
    for (SceneObject* ground : s.FindTagged("Ground"))
        EXPECT_NE(ground->Get<MeshRenderer>(), nullptr)
            << ground->Name() << ": the culling hides grounds by their mesh renderer";
}

// The run is driven as in play: presses are queued by frame number and the engine advances by a
// fixed sixtieth of a second. What happens on the way is gathered in flags that stay set, since
// each event may last only a few frames, and is judged after the loop.
TEST(ShowcaseLevel, TheRecordedRunRidesTheLiftAndUsesEveryDeviceOnTheWayToTheFlag) {
    std::string error;
    auto script = InputScript::Read(BALLGAME_TEST_DIR "/../content/replays/level24.txt", error);
    ASSERT_TRUE(script) << error;
    auto engine = LoadShowcase();
    Scene& s = *engine->ActiveScene();
    // These references are taken once and point into the current scene, so they may be used only
    // as long as it is not reloaded.
    SceneObject& ball = ObjectNamed(s, "Ball");
    SceneObject& lift = s.ComponentsOf<GroundMovement>().front()->Object();
    PlayerDeath& death = ComponentOn<PlayerDeath>(s, "DeathHandler");
    Camera& camera = ComponentOn<Camera>(s, "Camera");
    const Color sky = camera.background;

    bool rodeTheLift = false, slowed = false, trail = false, wide = false, teleported = false;
    int skies = 0;
    Color lastSky = sky;
    float lastX = ball.Position().x;
    long frame = 0;
    // The count of loads is noted before the first frame; any higher value later means that the
    // scene was replaced.
    const std::uint64_t loads = engine->SceneLoads();
    // The run may go on for 600 frames, ten seconds, after the last recorded press, and stops in
    // the frame in which the level is complete.
    for (; frame < script->LastFrame() + 600 && !death.LevelComplete; ++frame) {
        // The presses are queued before the frame is run, so that they act in the frame they were
        // recorded for.
        for (const std::string& name : script->PressesAt(frame)) engine->QueuePressByName(name);
        engine->RunFrame(1.0 / 60.0);
        // This check has to come first after the frame. A reload would leave the references to
        // ball, lift and handler pointing at objects of the old scene, and the next lines read
        // them.
        ASSERT_EQ(engine->SceneLoads(), loads) << "reloaded (a fall?) at frame " << frame;
        ASSERT_FALSE(death.Dead) << "died at frame " << frame << ", x " << ball.Position().x;
        // Riding means being within 1.5 units of the lift's middle in x and about 0.9 above it:
        // with the lift at y 4, the ball is at about y 4.9. The height limit of 3.5 keeps a touch
        // near the ground from counting.
        Vec3 b = ball.Position(), l = lift.Position();
        // Standing on the lift while it is well above where it comes down.
        if (std::fabs(b.x - l.x) < 1.5f && std::fabs(b.y - l.y - 0.9f) < 0.1f && l.y > 3.5f)
            rodeTheLift = true;
        slowed = slowed || engine->Time().Speed() == 0.75f;
        trail = trail || ball.Get<TrailRenderer>()->Enabled();
        // The template's normal half height is 5, so a value above 10 means the view has more than
        // doubled.
        wide = wide || camera.viewHalfHeight > 10;
        // At 60 frames a second, 5 units in one frame would be 300 units a second, far beyond
        // rolling, so only a teleport explains it. The old x must therefore be stored at the end
        // of every pass.
        teleported = teleported || b.x - lastX > 5;
        // Each frame is compared with the one before, so a change counts once, when it happens. A
        // sky that faded over many frames would be counted in each of them.
        if (!(camera.background == lastSky)) ++skies;
        lastSky = camera.background;
        lastX = b.x;
    }
    EXPECT_TRUE(death.LevelComplete) << "after " << frame << " frames, x " << ball.Position().x;
    EXPECT_TRUE(rodeTheLift);
    EXPECT_TRUE(slowed) << "the slow-motion stretch";
    // The slow motion has to be undone exactly, not just roughly, by the time the flag is reached.
    EXPECT_EQ(engine->Time().Speed(), 1.0f) << "and its end";
    EXPECT_TRUE(trail) << "the jump pad switches the trail on";
    EXPECT_TRUE(wide) << "the pad's launch climbs into the wide view";
    EXPECT_TRUE(teleported) << "the portal";
    // The frame that completes the level is still counted before the loop ends, which is how the
    // flag's own change gets in.
    EXPECT_EQ(skies, 8) << "seven sky changes and black at the flag";
    EXPECT_EQ(engine->Store().GetInt("Level"), kLevel + 1);
}

TEST(ShowcaseLevel, TheTemplatesCullingHidesThePiecesFarFromTheBallInX) {
    auto engine = LoadShowcase();
    Scene& s = *engine->ActiveScene();
    SceneObject& ball = ObjectNamed(s, "Ball");
    // Each rule pairs a tag with its distance and with the way that kind of piece is switched off:
    // grounds and dangers by their renderer, lava particles by no longer emitting.
    struct Rule {
        const char* tag;
        float distance;
        bool (*on)(SceneObject&);
    } rules[] = {
        {"Ground", 200, [](SceneObject& o) { return o.Get<MeshRenderer>()->enabled; }},
        {"Danger", 40, [](SceneObject& o) { return o.Get<SpriteRenderer>()->enabled; }},
        {"LavaParticleSystem", 100,
         [](SceneObject& o) { return o.Get<ParticleEffect>()->IsEmitting(); }},
    };
    // At the start, then moved far past the level's end (in the air: one frame only).
    for (float x : {4.0f, 600.0f}) {
        // At y 20 the ball is clear of the ground, and one frame is too short for it to fall onto
        // anything.
        ball.SetPosition({x, 20, 0});
        RunFrames(*engine, 1);
        // The position is read after the frame, because the ball has moved on from the x it was
        // given.
        float ballX = ball.Position().x;
        int far = 0;
        for (const Rule& rule : rules)
            for (SceneObject* o : s.FindTagged(rule.tag)) {
                float d = std::fabs(o->Position().x - ballX);
                // The culling may have measured before or after the ball's move in this frame, so
                // pieces within 1 unit of the limit are left out. A danger at 39.5 is skipped, one
                // at 30 must be on and one at 45 off.
                if (std::fabs(d - rule.distance) < 1) continue;  // a frame's travel decides it
                // The comparison adds 1 for a piece beyond its distance and 0 otherwise.
                far += d > rule.distance;
                EXPECT_EQ(rule.on(*o), d < rule.distance)
                    << rule.tag << " '" << o->Name() << "' " << d << " from the ball at " << x;
            }
        // Without a far piece at either position, the loop would only have shown that near ones
        // stay on, which would hold with no culling at all.
        EXPECT_GT(far, 0) << "something is far from the ball at " << x;
    }
}
