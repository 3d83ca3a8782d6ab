// What the level template gives every level: the ball in the colour chosen in the shop (already
// there when the death handler records the colour it restores), a camera that follows the ball
// in x with the ball left of centre, and no trail until a jump pad.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "level_objects/CameraFollowsThePlayer.h"
#include "level_run/SaveKeys.h"
#include "tests/level_run/LevelRunScene.h"

namespace {
const char* kGrid = "  B                          F\n##############################";
}  // namespace

TEST(LevelTemplate, TheBallShowsTheShopColourAndTheDeathHandlerKeepsIt) {
    const Rgba32 authored(51, 102, 153, 255);
    struct Case {
        const char* what;
        int code;  // -1: nothing saved
        Rgba32 expected;
    } cases[] = {
        {"nothing saved: the default colour, not the authored one", -1, {226, 37, 37, 255}},
        {"Blue", 1, {37, 124, 226, 255}},
        {"Indigo", 29, {75, 4, 126, 255}},
        {"12 names no colour", 12, authored},
    };
    for (const Case& c : cases) {
        LevelSetup setup;
        if (c.code >= 0)
            setup.store = [&c](KeyValueStore& s) { s.SetInt(SaveKeys::kColourValue, c.code); };
        // A ball authored in a colour of no code, so that "left as authored" can be seen.
        setup.document = [](nlohmann::json& doc) {
            for (auto& o : doc["objects"])
                if (o["id"] == "Ball")
                    for (auto& c : o["components"])
                        if (c["type"] == "SpriteRenderer") c["color"] = "#336699";
        };
        LevelRunScene s(kGrid, setup);
        EXPECT_EQ(Rgba32::FromColor(s.Get<SpriteRenderer>("Ball").color), c.expected) << c.what;
        EXPECT_EQ(s.Death().StartColour, c.expected) << c.what << ": what the blink restores";
    }
}

TEST(LevelTemplate, TheCameraFollowsAheadOfTheBallAndTheTrailStartsOff) {
    LevelRunScene s(kGrid);
    SceneObject& camera = s.Object("Camera");
    const float height = camera.Position().y;
    EXPECT_FALSE(s.Get<TrailRenderer>("Ball").Enabled());
    s.Frames(90);
    float offset = s.Get<CameraFollowsThePlayer>("Camera").offset;
    EXPECT_GT(offset, 0) << "the ball sits left of centre";
    // Placed in the physics step, so at most a step's travel behind the ball.
    EXPECT_NEAR(camera.Position().x, s.BallObject().Position().x + offset, 0.15f);
    EXPECT_EQ(camera.Position().y, height) << "never moves in height";
    EXPECT_NEAR(s.Get<Camera>("Camera").viewHalfHeight, 5.0f, 1e-3f);
}
