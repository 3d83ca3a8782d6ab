// The home screens' layout in logical units, at the narrowest and the widest phone shape: every
// shown element lies on the screen, no two buttons overlap (a player's tap must have one meaning),
// no label lies over a button it is not part of, and each label's text fits its box at a rough
// width per character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiLayout.h"
#include "level_run/SaveKeys.h"
#include "tests/menus/HomeScene.h"

namespace {
const char* kScreens[] = {"StartingGraphicsCanvas", "MainMenuCanvas", "LevelsCanvas",
                          "LevelsCanvas2",          "ShopCanvas",     "ShopCanvas2",
                          "SettingsCanvas"};
const float kAspects[] = {16.0f / 9.0f, 20.0f / 9.0f};
// Bold capitals of the UI font run at most about this share of the font size per character.
constexpr float kCharWidth = 0.62f;

bool Overlap(const UiBox& a, const UiBox& b) {
    return a.x - a.w / 2 < b.x + b.w / 2 && b.x - b.w / 2 < a.x + a.w / 2 &&
           a.y - a.h / 2 < b.y + b.h / 2 && b.y - b.h / 2 < a.y + a.h / 2;
}

bool IsAncestor(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* p = b->Parent(); p; p = p->Parent())
        if (p == a) return true;
    return false;
}

// Shows exactly one screen, with the menu balls when it is the main menu.
void ShowOnly(HomeScene& home, const std::string& screen) {
    for (const char* s : kScreens) home.Object(s).Show(s == screen);
    home.Object("MenuBalls").Show(screen == "MainMenuCanvas");
}
}  // namespace

TEST(HomeLayout, EveryScreenFitsEveryPhoneWidth) {
    HomeScene home([](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetInt(SaveKeys::kLevelsUnlocked, 30);  // numbers, not locks, on every level button
    });
    for (float aspect : kAspects) {
        Vec2 screen = UiLayout::ScreenSize(aspect);
        for (const char* name : kScreens) {
            ShowOnly(home, name);
            std::string where = std::string(name) + " at width " + std::to_string(int(screen.x));
            std::vector<std::pair<SceneObject*, UiBox>> buttons, labels;
            for (SceneObject* o : UiLayout::DrawOrder(home.scene())) {
                UiBox box;
                ASSERT_TRUE(UiLayout::Compute(*o, screen, box));
                std::string what = where + ": " + o->FileId();
                EXPECT_GE(box.x - box.w / 2, -0.5f) << what;
                EXPECT_LE(box.x + box.w / 2, screen.x + 0.5f) << what;
                EXPECT_GE(box.y - box.h / 2, -0.5f) << what;
                EXPECT_LE(box.y + box.h / 2, screen.y + 0.5f) << what;
                if (auto* label = o->Get<TextLabel>()) {
                    EXPECT_LE(label->text.size() * label->fontSize * kCharWidth, box.w)
                        << what << ": \"" << label->text << "\" is too long for its box";
                    labels.emplace_back(o, box);
                }
                if (o->Get<Button>()) buttons.emplace_back(o, box);
            }
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    auto [a, boxA] = buttons[i];
                    auto [b, boxB] = buttons[j];
                    if (IsAncestor(a, b) || IsAncestor(b, a)) continue;  // a buy button on its tile
                    EXPECT_FALSE(Overlap(boxA, boxB))
                        << where << ": " << a->FileId() << " and " << b->FileId() << " overlap";
                }
            for (auto& [label, labelBox] : labels)
                for (auto& [b, buttonBox] : buttons) {
                    if (label == b || IsAncestor(b, label)) continue;  // a button's own caption
                    EXPECT_FALSE(Overlap(labelBox, buttonBox))
                        << where << ": " << label->FileId() << " lies over " << b->FileId();
                }
        }
    }
}
