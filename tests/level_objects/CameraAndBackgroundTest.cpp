// The level camera follows the ball in x and zooms out while the ball is high, with a band
// between the two heights; the ball's background changer recolours the sky once per changer and
// turns it black at the flag.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "level_objects/CameraFollowsThePlayer.h"
#include "tests/level_objects/LevelObjectsScene.h"

namespace {
// A ball moved by hand (no body) and a camera that starts at `size` and closes `speedOfZoom` of
// the gap in each step.
std::string CameraScene(float size, float speedOfZoom) {
    // The text is interrupted twice to put in the numbers. The height of 2, the depth of -10 and
    // the offset of 3 are fixed here, and the expected positions rely on them.
    return SceneJson(R"(
  {"name": "Ball", "position": [0, 0]},
  {"name": "Camera", "position": [0, 2, -10], "components": [
    {"type": "Camera", "viewHalfHeight": )" +
                     std::to_string(size) + R"(},
    {"type": "CameraFollowsThePlayer", "player": "Ball", "offset": 3, "SpeedOfZoom": )" +
                     std::to_string(speedOfZoom) + "}]}");
}
}  // namespace

TEST(CameraFollowsThePlayer, FollowsTheBallInXOnly) {
    LevelObjectsScene s(CameraScene(5, 0.1f));
    // Moves the ball on all three axes so that a camera copying y or z would be noticed. In x the
    // result is 12.5 + 3 = 15.5 after a single frame, so the follow is not eased the way the zoom
    // is.
    s.Object("Ball").SetPosition({12.5f, 4, 7});
    s.Frames(1);
    EXPECT_EQ(s.Object("Camera").Position(), (Vec3{15.5f, 2, -10}))
        << "x is the ball's plus the offset; height and depth stay the camera's own";
}

TEST(CameraFollowsThePlayer, WideViewHasABandBetweenTheTwoHeights) {
    // With SpeedOfZoom 1 each step lands on the target, so the size shows the wanted view.
    LevelObjectsScene s(CameraScene(5, 1));
    // The rows run in order on one scene, and each starts from the view the last one left. That is
    // why 8.7 is listed twice: it gives 19 after the wide view and 5 after the normal one.
    struct Step {
        float ballY;
        float size;
        const char* why;
    } steps[] = {
        {9.0f, 5, "exactly 9 is not above 9"},
        {9.01f, 19, "above 9 widens"},
        {8.7f, 19, "inside the band the wide view holds"},
        {8.5f, 19, "exactly 8.5 is not below 8.5"},
        {8.49f, 5, "below 8.5 narrows"},
        {8.7f, 5, "inside the band the normal view holds too"},
        {9.0f, 5, "and exactly 9 still does not widen"},
    };
    Camera& camera = s.Get<Camera>("Camera");
    for (const Step& step : steps) {
        s.Object("Ball").SetPosition({0, step.ballY, 0});
        s.Frames(1);
        EXPECT_FLOAT_EQ(camera.viewHalfHeight, step.size)
            << "ball at " << step.ballY << ": " << step.why;
    }
}

TEST(CameraFollowsThePlayer, EachStepClosesItsShareOfTheGap) {
    // From 15 toward 5 at 0.1: the gap after n steps is 10 * 0.9^n.
    LevelObjectsScene s(CameraScene(15, 0.1f));
    // The ball stays at height 0 throughout, so the target remains the normal view of 5.
    Camera& camera = s.Get<Camera>("Camera");
    int done = 0;
    for (int n : {1, 2, 10, 60}) {
        // The listed numbers are totals, so only the missing steps are run: 1, then 1, 8 and 50
        // more.
        s.Frames(n - done);
        done = n;
        double expected = 10.0 * std::pow(0.9, n);
        // The tolerance shrinks with the gap. After 1 step the gap is 9 and 0.0009 is allowed;
        // after 60 it is about 0.018, where a fixed tolerance that size would check far less.
        EXPECT_NEAR(camera.viewHalfHeight - 5.0, expected, expected * 1e-4)
            << "after " << n << " steps";
        EXPECT_GT(camera.viewHalfHeight, 5.0f) << "never overshoots";
    }
}

// Without the clamp, 2.5 would take the size from 15 to 15 - 25 = -10, and -1 would push it away
// from the target to 25.
TEST(CameraFollowsThePlayer, ShareOutsideZeroToOneIsClamped) {
    struct Case {
        float speedOfZoom;
        float after;
    } cases[] = {{1, 5}, {2.5f, 5}, {0, 15}, {-1, 15}};
    for (const Case& c : cases) {
        LevelObjectsScene s(CameraScene(15, c.speedOfZoom));
        s.Frames(1);
        EXPECT_FLOAT_EQ(s.Get<Camera>("Camera").viewHalfHeight, c.after)
            << "SpeedOfZoom " << c.speedOfZoom;
        // More steps show that the size stays put, whether it reached the target at once or never
        // moved.
        s.Frames(30);
        EXPECT_FLOAT_EQ(s.Get<Camera>("Camera").viewHalfHeight, c.after)
            << "SpeedOfZoom " << c.speedOfZoom;
    }
}

namespace {
// A weightless ball with a background changer; changers and a flag to send it into.
std::string BackgroundScene() {
    // The changers and Plain are sensors, which the ball can pass through, while the flag is
    // solid. Green and Blue share one place so that a single step meets both, and Pink's alpha of
    // 0.25 shows whether alpha is copied too.
    return SceneJson(R"(
  {"name": "Ball", "position": [0, 0], "components": [
    {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.4},
    {"type": "BackgroundChanger", "MainCamera": "Camera"}]},
  {"name": "Camera", "components": [{"type": "Camera", "background": [0.2, 0.4, 0.6, 1]}]},
  {"name": "Pink", "tag": "BackgroundChanger", "position": [10, 0], "components": [
    {"type": "BoxCollider", "sensor": true}, {"type": "SpriteRenderer", "color": [1, 0.5, 0.5, 0.25]}]},
  {"name": "Flag", "tag": "Flag", "position": [20, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Green", "tag": "BackgroundChanger", "position": [30, 0], "components": [
    {"type": "BoxCollider", "sensor": true}, {"type": "SpriteRenderer", "color": [0, 1, 0, 1]}]},
  {"name": "Blue", "tag": "BackgroundChanger", "position": [30, 0], "components": [
    {"type": "BoxCollider", "sensor": true}, {"type": "SpriteRenderer", "color": [0, 0, 1, 1]}]},
  {"name": "Plain", "tag": "Untagged", "position": [40, 0], "components": [
    {"type": "BoxCollider", "sensor": true}, {"type": "SpriteRenderer", "color": [1, 1, 0, 1]}]})",
                     false);
}
}  // namespace

TEST(BackgroundChanger, RecoloursOncePerChangerAndGoesBlackAtTheFlag) {
    LevelObjectsScene s(BackgroundScene());
    // Refers to the camera's own field, so every check below reads its current value.
    Color& sky = s.Get<Camera>("Camera").background;
    SceneObject& ball = s.Object("Ball");
    // Taken before the step that destroys the object, so the later check need not find it by name.
    SceneObject& pink = s.Object("Pink");

    ball.SetPosition({10, 0, 0});
    s.Frames(1);
    EXPECT_EQ(sky, (Color{1, 0.5f, 0.5f, 0.25f})) << "the changer's colour, alpha included";
    EXPECT_TRUE(pink.Destroyed()) << "a changer works once per run";
    // Three objects carry the tag at the start; Green and Blue are left.
    EXPECT_TRUE(s.scene().FindTagged("BackgroundChanger").size() == 2);

    ball.SetPosition({19.2f, 0, 0});  // overlapping the flag's box: the contact begins
    s.Frames(1);
    EXPECT_EQ(sky, (Color{0, 0, 0, 1})) << "the flag turns the sky opaque black";

    // Plain has a yellow sprite, so the sky would turn yellow if the tag were not looked at.
    ball.SetPosition({40, 0, 0});
    s.Frames(2);
    EXPECT_EQ(sky, (Color{0, 0, 0, 1})) << "an untagged trigger changes nothing";
    EXPECT_FALSE(s.Object("Plain").Destroyed());
}

TEST(BackgroundChanger, TwoChangersInOneStepAreBothUsed) {
    LevelObjectsScene s(BackgroundScene());
    Color& sky = s.Get<Camera>("Camera").background;
    SceneObject& green = s.Object("Green");
    SceneObject& blue = s.Object("Blue");
    s.Object("Ball").SetPosition({30, 0, 0});
    s.Frames(1);
    EXPECT_TRUE(green.Destroyed());
    EXPECT_TRUE(blue.Destroyed());
    // Either colour is accepted, because the order in which the two are handled within a step is
    // not part of the rule.
    EXPECT_TRUE(sky == (Color{0, 1, 0, 1}) || sky == (Color{0, 0, 1, 1}))
        << "the sky takes the colour of the changer handled last";
}

TEST(BackgroundChanger, AChangerAfterTheFlagRecoloursAgain) {
    LevelObjectsScene s(BackgroundScene());
    Color& sky = s.Get<Camera>("Camera").background;
    SceneObject& ball = s.Object("Ball");
    EXPECT_EQ(sky, (Color{0.2f, 0.4f, 0.6f, 1})) << "the scene's colour holds before the first";
    ball.SetPosition({19.2f, 0, 0});
    s.Frames(1);
    EXPECT_EQ(sky, (Color{0, 0, 0, 1}));
    ball.SetPosition({10, 0, 0});
    // Touching the solid flag can leave the ball with some speed, which is cleared so that it
    // stays on the changer during the step.
    s.Get<RigidBody>("Ball").SetVelocity({0, 0});
    s.Frames(1);
    EXPECT_EQ(sky, (Color{1, 0.5f, 0.5f, 0.25f}));
}
