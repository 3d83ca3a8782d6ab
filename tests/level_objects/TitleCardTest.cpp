// The level's title card: shown whole at first, faded out, and gone after its seconds of play; a
// level without a name shows none.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiElements.h"
#include "tests/support/TestEngine.h"

namespace {
std::string Card(const char* text) {
    return std::string(R"({"objects": [{"name": "Title", "id": "Title", "components": [
        {"type": "TextLabel", "text": ")") +
           text + R"("}, {"type": "TitleCard", "Label": "Title", "Seconds": 1.5}]}]})";
}
}  // namespace

TEST(TitleCard, ShowsTheNameThenFadesItOutWithinItsSeconds) {
    auto engine = MakeGameEngine();
    Scene& scene = LoadText(*engine, Card("Ferry Crossing"));
    SceneObject& title = *scene.Find("Title");
    TextLabel& label = *title.Get<TextLabel>();
    engine->RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    for (int i = 0; i < 60; ++i) engine->RunFrame(1.0 / 60.0);
    EXPECT_GT(label.color.a, 0.05f);
    EXPECT_LT(label.color.a, 0.8f) << "fading after a second";
    for (int i = 0; i < 40; ++i) engine->RunFrame(1.0 / 60.0);
    EXPECT_FALSE(title.IsShown());

    Scene& unnamed = LoadText(*engine, Card(""));
    engine->RunFrame(1.0 / 60.0);
    ASSERT_TRUE(unnamed.FindByFileId("Title"));
    EXPECT_FALSE(unnamed.FindByFileId("Title")->IsShown());
}
