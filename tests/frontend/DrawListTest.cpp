// The draw list of a frame, without SDL: where the camera puts things on the screen, what is
// left out, the order, mirroring, rotation, tiling, particles, trails, body interpolation and
// the looks of the UI.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiElements.h"
#include "frontend/DrawList.h"
#include "tests/support/TestEngine.h"

namespace {
// At this height a half-height of 5 units gives 720 / 10 = 72 pixels a unit, and one logical UI
// unit is one pixel.
constexpr Vec2 kScreen{1280, 720};

// Returns the first match in drawing order, or null. Ribbons and text are passed over, and the
// shape pointer is tested before it is read. The result points into the vector, so it is good only
// while that list lives and does not grow.
const DrawCommand* WithShape(const std::vector<DrawCommand>& list, const std::string& shape) {
    for (const DrawCommand& c : list)
        if (c.kind == DrawKind::Sprite && c.shape && *c.shape == shape) return &c;
    return nullptr;
}

// An alpha of 1 draws bodies at their latest physics state. The time is fixed at 0, so a test that
// depends on game time must call BuildDrawList itself.
DrawList Build(Scene& scene, float alpha = 1) {
    DrawList list;
    BuildDrawList(scene, FindView(scene, kScreen), alpha, 0, list);
    return list;
}

// A camera 10 units high at (10, 5): 72 pixels a unit, the screen's centre at (640, 360).
const char* kWorld = R"({"objects": [
  {"name": "Cam", "position": [10, 5], "components": [
     {"type": "Camera", "viewHalfHeight": 5, "background": "#102030"}]},
  {"name": "Ball", "position": [11, 6], "components": [
     {"type": "SpriteRenderer", "shape": "ball", "color": "#FF0000", "size": [1, 1], "order": 2}]},
  {"name": "Ground", "position": [10, 1], "components": [
     {"type": "SpriteRenderer", "shape": "ground", "size": [8, 1], "tile": 2, "order": 0}]},
  {"name": "Hidden", "active": false, "position": [10, 5], "components": [
     {"type": "SpriteRenderer", "shape": "coin"}],
   "children": [{"name": "Kid", "components": [{"type": "SpriteRenderer", "shape": "ghost"}]}]},
  {"name": "Off", "position": [10, 5], "components": [
     {"type": "MeshRenderer", "shape": "spike", "enabled": false}]},
  {"name": "FarAway", "position": [100, 5], "components": [{"type": "SpriteRenderer", "shape": "lava"}]},
  {"name": "Turned", "position": [8, 5], "rotation": [0, 180, 30], "components": [
     {"type": "SpriteRenderer", "shape": "flag", "size": [1, 2]}]}
]})";
}  // namespace

TEST(DrawList, ProjectsThroughTheCameraAndSortsByOrderThenSceneOrder) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, kWorld);
    DrawList list = Build(scene);
    EXPECT_EQ(list.background, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
    const DrawCommand* ball = WithShape(list.world, "ball");
    ASSERT_TRUE(ball);
    // The ball is one unit right of and one unit above the camera. Screen y grows downwards, so
    // the unit upwards is subtracted.
    EXPECT_FLOAT_EQ(ball->centre.x, 640 + 72);
    EXPECT_FLOAT_EQ(ball->centre.y, 360 - 72);
    EXPECT_FLOAT_EQ(ball->size.x, 72);
    EXPECT_EQ(ball->color, (Color{1, 0, 0, 1}));
    const DrawCommand* ground = WithShape(list.world, "ground");
    ASSERT_TRUE(ground);
    EXPECT_FLOAT_EQ(ground->tile, 144) << "a tile of 2 units is 144 pixels";
    EXPECT_FLOAT_EQ(ground->size.x, 576);
    // Both pointers lie in the same vector, so subtracting its start gives their places in the
    // drawing order.
    EXPECT_LT(ground - list.world.data(), ball - list.world.data())
        << "order 0 draws before order 2, though the ball comes first in the scene";
}

TEST(DrawList, LeavesOutHiddenObjectsTheirChildrenDisabledRenderersAndWhatIsOffScreen) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, kWorld);
    DrawList list = Build(scene);
    for (const char* shape : {"coin", "ghost", "spike", "lava"})
        EXPECT_FALSE(WithShape(list.world, shape)) << shape;
    // Only the parent is shown again, yet "ghost" must return as well, since the child was hidden
    // through its parent alone. "lava" is missing from the second list because it stays off
    // screen: it is 90 units from the camera, and the view reaches about 8.9 units to each side.
    ObjectNamed(scene, "Hidden").Show(true);
    ComponentOn<MeshRenderer>(scene, "Off").enabled = true;
    list = Build(scene);
    for (const char* shape : {"coin", "ghost", "spike"})
        EXPECT_TRUE(WithShape(list.world, shape)) << shape;
}

TEST(DrawList, MirroredObjectsFlipAndTurnClockwiseOnScreenForPositiveAngles) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, kWorld);
    DrawList list = Build(scene);
    const DrawCommand* flag = WithShape(list.world, "flag");
    ASSERT_TRUE(flag);
    // The half turn about y comes out as a flip and not as part of the angle, which holds only the
    // 30 degrees about z with its sign changed.
    EXPECT_TRUE(flag->flip);
    EXPECT_FLOAT_EQ(flag->angle, -30) << "world angles turn anticlockwise, the screen's clockwise";
    EXPECT_FALSE(WithShape(list.world, "ball")->flip);
}

TEST(DrawList, DynamicBodiesAreDrawnBetweenTheirLastTwoPhysicsStates) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "viewHalfHeight": 5}]},
      {"name": "Ball", "position": [0, 0], "components": [
         {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.5},
         {"type": "SpriteRenderer", "shape": "ball"}]}]})");
    ComponentOn<RigidBody>(scene, "Ball").SetVelocity({6, 0});
    RunFrames(*engine, 2);  // two steps of 0.1 units each
    auto& rb = ComponentOn<RigidBody>(scene, "Ball");
    float before = rb.PreviousPosition().x, now = rb.Position().x;
    // Without real movement between the two states all three cases would expect the same place,
    // and the test would pass whatever alpha did.
    ASSERT_GT(now - before, 0.05f);
    struct Case {
        float alpha, expectedX;
    } cases[] = {{0, before}, {0.5f, (before + now) / 2}, {1, now}};
    for (const Case& c : cases) {
        DrawList list = Build(scene, c.alpha);
        // The camera stands at the origin, so world x maps to 640 + 72x. With states at 0.1 and
        // 0.2, an alpha of 0.5 draws the ball at 0.15, which is pixel 650.8.
        EXPECT_NEAR(WithShape(list.world, "ball")->centre.x, 640 + c.expectedX * 72, 1e-3)
            << "alpha " << c.alpha;
    }
}

TEST(DrawList, ParticlesBlendFromStartToEndOverTheirLife) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "viewHalfHeight": 5}]},
      {"name": "Burst", "components": [{"type": "ParticleEffect", "burst": 5, "rate": 0,
         "speed": 0, "lifetime": 2, "startSize": 1, "endSize": 0.5, "shape": "ember",
         "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 1]}]}]})");
    // Two frames give the particles some age but far less than their two seconds of life, so the
    // strict comparisons below hold at both ends.
    RunFrames(*engine, 2);
    DrawList list = Build(scene);
    // A rate of 0 leaves the burst as the sole source, so the count is exact.
    ASSERT_EQ(list.world.size(), 5u);
    for (const DrawCommand& c : list.world) {
        EXPECT_EQ(*c.shape, "ember");
        EXPECT_LT(c.size.x, 72.0f) << "shrinking from 72 pixels";
        EXPECT_GT(c.size.x, 36.0f);
        EXPECT_LT(c.color.r, 1.0f);
        EXPECT_GT(c.color.b, 0.0f);
        // Red falls from 1 to 0 while blue rises from 0 to 1 by the same share, so their sum stays
        // 1 at any age. A sum that drifts means the channels are blended with different weights.
        EXPECT_NEAR(c.color.r + c.color.b, 1.0f, 1e-4);
    }
}

TEST(DrawList, ATrailIsARibbonNarrowingAndFadingTowardsItsTail) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "viewHalfHeight": 5}]},
      {"name": "Ball", "position": [-3, 0], "components": [
         {"type": "TrailRenderer", "time": 1, "width": 0.5, "color": [1, 1, 1, 1]},
         {"type": "SpriteRenderer", "shape": "ball", "order": 3}]}]})");
    SceneObject& ball = ObjectNamed(scene, "Ball");
    for (int i = 0; i < 20; ++i) {
        // The ball is moved before each frame so that the trail sees every new place. The last one
        // is -3 + 0.3 * 19 = 2.7, which the head check at the end relies on.
        ball.SetPosition({-3 + 0.3f * i, 0, 0});
        RunFrames(*engine, 1);
    }
    DrawList list;
    // The trail was laid down over twenty frames of game time, so the list is built at the
    // engine's present time and not at the 0 that Build passes.
    BuildDrawList(scene, FindView(scene, kScreen), 1, engine->Time().GameTime(), list);
    ASSERT_EQ(list.world.size(), 2u);
    const DrawCommand& ribbon = list.world[0];
    ASSERT_EQ(ribbon.kind, DrawKind::Ribbon) << "the trail goes under its ball";
    // The count is in vertices, two for each point of the trail, so this asks for at least four
    // points.
    ASSERT_GE(ribbon.count, 8);
    // Vertices come in pairs, one on each edge of the ribbon, so the distance between the two of a
    // pair is the width at that point.
    auto width = [&](int point) {
        const RibbonVertex& a = list.vertices[ribbon.first + 2 * point];
        const RibbonVertex& b = list.vertices[ribbon.first + 2 * point + 1];
        return (a.position - b.position).Length();
    };
    // Points run from the tail at 0 to the head at the last pair. The full width there is 0.5
    // units * 72 = 36 pixels.
    int head = ribbon.count / 2 - 1;
    EXPECT_NEAR(width(head), 36, 1e-3) << "full width at the ball";
    EXPECT_LT(width(0), width(head / 2));
    EXPECT_LT(list.vertices[ribbon.first].color.a, list.vertices[ribbon.first + 2 * head].color.a);
    // The ball moves level, so the two edges lie straight above and below its centre and share its
    // x.
    EXPECT_FLOAT_EQ(list.vertices[ribbon.first + 2 * head].position.x, 640 + 2.7f * 72 + 0)
        << "the head is the ball's centre (upper edge, moving right)";
}

namespace {
// Anchor [1, 0] is the bottom right corner of the screen, and a positive y offset goes upwards.
// "Play" therefore has its centre 100 units in from the right edge and 80 up from the bottom.
const char* kUi = R"({"objects": [
  {"name": "Screen", "components": [{"type": "UiLayer"}], "children": [
    {"name": "Play", "components": [
       {"type": "UiRect", "anchor": [1, 0], "offset": [-100, 80], "size": [160, 100]},
       {"type": "Image", "shape": "rounded", "color": [0.2, 0.6, 1, 1]}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [
       {"type": "UiRect", "stretch": true}, {"type": "TextLabel", "text": "PLAY", "fontSize": 40}]}]},
    {"name": "Locked", "components": [
       {"type": "UiRect", "offset": [0, 0], "size": [100, 100]},
       {"type": "Image", "shape": "lock"}, {"type": "Button", "interactable": false}]}]}
]})";
}  // namespace

TEST(DrawList, UiAnchorsToTheScreensEdgesInLogicalUnitsOf720High) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, kUi);
    struct Case {
        Vec2 pixels;
        Vec2 centre;
    } cases[] = {
        {{1280, 720}, {1280 - 100, 720 - 80}},
        {{2400, 1080}, {2400 - 150, 1080 - 120}},  // 20:9 at 1.5 pixels a unit
    };
    for (const Case& c : cases) {
        DrawList list;
        BuildDrawList(scene, FindView(scene, c.pixels), 1, 0, list);
        const DrawCommand* play = WithShape(list.ui, "rounded");
        ASSERT_TRUE(play);
        EXPECT_NEAR(play->centre.x, c.centre.x, 1e-3);
        EXPECT_NEAR(play->centre.y, c.centre.y, 1e-3);
        // The scale comes from the height alone: at 2400 by 1080 it is 1.5, so 160 units become
        // 240 pixels. Scaling by the width would give 300.
        EXPECT_NEAR(play->size.x, 160 * c.pixels.y / 720, 1e-3);
    }
}

TEST(DrawList, HeldButtonsLookPressedAndUninteractableOnesFaded) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, kUi);
    DrawList list = Build(scene);
    // The three entries are the face of "Play", its label and the lock. A child follows its parent
    // directly, which is why the label can be read at index 1 here and in the held list.
    ASSERT_EQ(list.ui.size(), 3u);
    const DrawCommand& face = *WithShape(list.ui, "rounded");
    EXPECT_EQ(list.ui[1].kind, DrawKind::Text);
    EXPECT_EQ(*list.ui[1].text, "PLAY");
    EXPECT_FLOAT_EQ(list.ui[1].fontPixels, 40);
    EXPECT_LT(WithShape(list.ui, "lock")->color.a, 0.6f);

    // The flag is set by hand, with no touch and no frame run, so the difference between the two
    // lists comes from the drawing alone. The second build goes into its own list, which keeps the
    // reference to the first face valid.
    ComponentOn<Button>(scene, "Play").held = true;
    DrawList held = Build(scene);
    const DrawCommand& pushed = *WithShape(held.ui, "rounded");
    EXPECT_LT(pushed.size.x, face.size.x);
    EXPECT_LT(pushed.color.b, face.color.b);
    EXPECT_LT(held.ui[1].fontPixels, 40.0f) << "its label is pushed in with it";
    // The button shrinks about its own middle. A moved centre would make it seem to slide under
    // the finger.
    EXPECT_EQ(pushed.centre, face.centre);
}

// The camera's backdrop: painted from the sky's colour under the world, sliding slower than the
// world, cut to one layer in performance mode, nothing for an empty or unknown scenery.
TEST(DrawList, SceneryLiesUnderTheWorldInTheSkysColoursAndSlidesSlower) {
    auto engine = MakeTestEngine();
    // Each call loads a new scene holding just the camera, with its x and the scenery's name
    // written into the JSON. The lists built earlier keep their own vertices, so they can still be
    // compared after the next load.
    auto scene = [&](const char* scenery, float x) -> Scene& {
        std::string text = R"({"objects": [{"name": "Cam", "position": [)" + std::to_string(x) +
                           R"(, 5], "components": [{"type": "Camera", "viewHalfHeight": 5,
                           "background": "#203050"}, {"type": "Backdrop", "scenery": ")" +
                           scenery + R"("}]}]})";
        return LoadText(*engine, text);
    };
    DrawList list = Build(scene("meadow", 10));
    ASSERT_GE(list.scenery.size(), 3u) << "far peaks, clouds and near hills";
    EXPECT_TRUE(list.world.empty()) << "scenery is no part of the world (it never glows)";
    // Layers are listed from far to near, so the last one is the nearest.
    const DrawCommand& hills = list.scenery.back();
    ASSERT_EQ(hills.kind, DrawKind::Ribbon);
    Color top = list.vertices[hills.first].color;
    // The sky's blue is 0x50 / 255, about 0.31, so the hills' blue must lie between roughly 0.06
    // and 0.56.
    EXPECT_LT(std::fabs(top.b - 0x50 / 255.0f), 0.25f) << "near the sky's own blue";

    // Moving the camera 10 units right moves the hills' skyline left by a share of the world's
    // 720 pixels (samples lie 3 pixels apart, top and foot of each).
    DrawList moved = Build(scene("meadow", 20));
    // Each sample is a pair of vertices with the top first, so the even index gives the height of
    // the skyline.
    auto skyline = [](const DrawList& l, int sample) {
        return l.vertices[l.scenery.back().first + 2 * sample].position.y;
    };
    int best = 0;
    float bestGap = 1e9f;
    // Finds how far the hills slid by trying every shift and keeping the one where the two
    // skylines agree best. What stood at sample s before the move should now stand at s - shift.
    // The window starts at 250 so that even a shift of 199 reads sample 51 and never a negative
    // one.
    for (int shift = 0; shift < 200; ++shift) {
        float gap = 0;
        for (int s = 250; s < 260; ++s)
            gap += std::fabs(skyline(moved, s - shift) - skyline(list, s));
        // The strict comparison keeps the smallest shift when two fit equally well, so a perfectly
        // flat skyline would give 0 and fail the next check.
        if (gap < bestGap) bestGap = gap, best = shift;
    }
    EXPECT_GT(best * 3, 0);
    // The world moves 720 pixels, so the limit is 360 pixels, or fewer than 120 samples.
    EXPECT_LT(best * 3, 10 * 72 / 2) << "the near layer follows under half of the camera's motion";
    DrawList one;
    // The layer limit is a setting that the caller puts on the list before it is built, so this
    // case can't go through Build, which makes its own list.
    one.sceneryLayers = 1;
    Scene& again = scene("meadow", 10);
    BuildDrawList(again, FindView(again, kScreen), 1, 0, one);
    EXPECT_EQ(one.scenery.size(), 1u) << "performance mode paints the nearest layer alone";
    EXPECT_TRUE(Build(scene("", 10)).scenery.empty());
    EXPECT_TRUE(Build(scene("no_such_place", 10)).scenery.empty());
}

TEST(DrawList, ASpriteWithAMinimumShareOfTheScreenKeepsItWhenTheViewWidens) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [
      {"name": "Cam", "position": [0, 0], "components": [{"type": "Camera", "viewHalfHeight": 19}]},
      {"name": "Ball", "components": [{"type": "SpriteRenderer", "shape": "ball", "size": [0.8, 0.8],
                                       "minScreenShare": 0.025}]},
      {"name": "Coin", "components": [{"type": "SpriteRenderer", "shape": "coin", "size": [0.8, 0.8]}]}]})");
    DrawList list;
    BuildDrawList(scene, FindView(scene, {1920, 1080}), 1, 0, list);
    ASSERT_TRUE(WithShape(list.world, "ball") && WithShape(list.world, "coin"));
    // The share is taken of the screen's height: 0.025 * 1080 = 27 pixels. By its world size alone
    // the ball would be 0.8 * 1080 / 38, about 22.7 pixels, which is what the coin without a
    // minimum gets.
    EXPECT_NEAR(WithShape(list.world, "ball")->size.x, 27, 0.01);
    EXPECT_NEAR(WithShape(list.world, "coin")->size.x, 0.8f * 1080 / 38, 0.01);
}

TEST(DrawList, AWorldsGroundArtReplacesThePlainGroundOnly) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera"}, {"type": "Backdrop", "groundArt": "ground_snow"}]},
      {"name": "Floor", "components": [{"type": "MeshRenderer", "shape": "ground", "size": [4, 1]}]},
      {"name": "Spike", "components": [{"type": "SpriteRenderer", "shape": "spike"}]}]})");
    DrawList list = Build(scene);
    EXPECT_TRUE(WithShape(list.world, "ground_snow"));
    // The plain name must be gone, not merely joined by the new one, or the ground would be
    // painted twice.
    EXPECT_FALSE(WithShape(list.world, "ground"));
    EXPECT_TRUE(WithShape(list.world, "spike"));
}

TEST(DrawList, AClearImageIsTouchedButNotDrawn) {
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, R"({"objects": [
      {"name": "Screen", "components": [{"type": "UiLayer"}], "children": [
        {"name": "Jump", "components": [{"type": "UiRect", "stretch": true},
           {"type": "Image", "shape": "square", "color": "#FFFFFF00"}, {"type": "Button"}]},
        {"name": "Shade", "components": [{"type": "UiRect", "stretch": true},
           {"type": "Image", "shape": "square", "color": "#00000001"}]}]}]})");
    DrawList list = Build(scene);
    // The two images sit on either side of the limit: an alpha of 0 is left out, while the
    // smallest step above it, 1 / 255, is still drawn.
    ASSERT_EQ(list.ui.size(), 1u) << "only the faint shade";
    EXPECT_GT(list.ui[0].color.a, 0);
}

TEST(DrawList, ScreenFillsCountTheBlendedAreaClippedToTheScreen) {
    DrawList list;
    auto sprite = [&](Vec2 centre, Vec2 size) {
        DrawCommand& c = list.world.emplace_back();
        c.centre = centre;
        c.size = size;
    };
    sprite({640, 360}, {1280, 720});  // the whole screen
    sprite({0, 360}, {1280, 720});    // half of it off the left edge
    // The second sprite spans x from -640 to 640, so only its right half counts: 1 + 0.5. Overlap
    // is added and not merged, since each layer costs its own blending.
    EXPECT_NEAR(ScreenFills(list, kScreen), 1.5f, 1e-4);
    DrawCommand& strip = list.scenery.emplace_back();
    strip.kind = DrawKind::Ribbon;
    // A ribbon owns the run of shared vertices from first to first + count. The vertex list is
    // still empty here, so its run starts at 0, and the four points go in as top and foot of the
    // left end, then of the right.
    strip.first = 0;
    strip.count = 4;
    for (Vec2 p : {Vec2{0, 360}, Vec2{0, 720}, Vec2{1280, 360}, Vec2{1280, 720}})
        list.vertices.push_back({p, {1, 1, 1, 1}});
    // The strip covers 1280 by 360 pixels, half the screen, which raises the total from 1.5 to 2.
    // Scenery therefore counts along with the world.
    EXPECT_NEAR(ScreenFills(list, kScreen), 2.0f, 1e-4) << "a strip over the lower half";
}
