/*
 * An icon here is a signed-distance shape assembled around the canvas centre in drawing units,
 * with y growing downwards, then handed to Icon for filling. Parts that touch are first joined
 * with Union or cut with Subtract, so the fill sees one outline and leaves no seam where they
 * meet. Angles start at +x and grow towards +y, which makes -kPi / 2 straight up.
 */
#include "frontend/art/IconShapes.h"

#include <cmath>

#include "frontend/art/ArtStyle.h"

using ArtStyle::Centre;
using ArtStyle::kPi;

namespace {

// Stroke half-width shared by the line icons, so they look like one family.
constexpr float kStroke = 0.065f;

// Separate calls blend their soft edges one over the other, so draw parts in separate calls only
// where a gap lies between them.
void Icon(PaintCanvas& canvas, const Sdf& shape) {
    canvas.Fill(shape, ArtColor::Grey(1.0f));
}

// The origin is the middle of the cone's right edge and the shape reaches 0.32 to the left of it,
// which leaves the area right of `o` free for waves or a cross.
Sdf Speaker(Vec2 o) {
    return Sdf::RoundedPolygon(
        {o + Vec2{-0.32f, -0.1f}, o + Vec2{-0.17f, -0.1f}, o + Vec2{0.0f, -0.27f},
         o + Vec2{0.0f, 0.27f}, o + Vec2{-0.17f, 0.1f}, o + Vec2{-0.32f, 0.1f}},
        0.035f);
}

}  // namespace

void DrawIconJump(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    // The stem spans y -0.07 to 0.33 and the head ends at -0.02, so they overlap by 0.05 and join
    // without a notch.
    Icon(canvas,
         Sdf::RoundedPolygon(
             {o + Vec2{0, -0.34f}, o + Vec2{0.29f, -0.02f}, o + Vec2{-0.29f, -0.02f}}, 0.04f)
             .Union(Sdf::Box(o + Vec2{0, 0.13f}, {0.1f, 0.2f}, 0.04f)));
}

void DrawIconPause(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    for (float dx : {-0.13f, 0.13f}) {
        // The bars' inner edges lie at -0.055 and 0.055, leaving a gap of 0.11.
        Icon(canvas, Sdf::Box(o + Vec2{dx, 0}, {0.075f, 0.29f}, 0.045f));
    }
}

void DrawIconPlay(PaintCanvas& canvas) {
    // Nudged right: a triangle's visual centre sits left of its box centre.
    Vec2 o = Centre(canvas) + Vec2{0.04f, 0};
    Icon(canvas,
         Sdf::RoundedPolygon(
             {o + Vec2{-0.24f, -0.31f}, o + Vec2{0.29f, 0}, o + Vec2{-0.24f, 0.31f}}, 0.06f));
}

void DrawIconRestart(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{0, 0.02f};
    // The arc leaves a gap of 0.55 + 0.5 = 1.05 radians around the top. At this radius that is
    // about 0.26 long, and the arrowhead takes 0.19 of it, so change the two together.
    float r = 0.25f, from = -kPi / 2 + 0.55f, to = -kPi / 2 + 2 * kPi - 0.5f;
    // Arc takes a full thickness where Capsule and Polyline take a half-width, hence the doubling.
    Sdf arc = Sdf::Arc(o, r, from, to, kStroke * 2);
    // Arrowhead at the start of the arc, pointing back along it into the gap.
    Vec2 radial{std::cos(from), std::sin(from)};
    Vec2 back{radial.y, -radial.x};
    Vec2 at = o + radial * r;
    // The base sits 0.04 inside the arc's start so that head and arc overlap.
    Sdf head = Sdf::RoundedPolygon(
        {at + back * 0.19f, at + radial * 0.17f - back * 0.04f, at - radial * 0.17f - back * 0.04f},
        0.025f);
    Icon(canvas, arc.Union(head));
}

void DrawIconHome(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{0, 0.02f};
    Sdf roof = Sdf::RoundedPolygon(
        {o + Vec2{0, -0.36f}, o + Vec2{0.38f, -0.02f}, o + Vec2{-0.38f, -0.02f}}, 0.04f);
    Sdf walls = Sdf::Box(o + Vec2{0, 0.13f}, {0.24f, 0.2f}, 0.04f);
    // The door runs from y 0.08 to 0.36, past the walls' lower edge at 0.33, so the cut opens at
    // the bottom instead of leaving a sill.
    Sdf door = Sdf::Box(o + Vec2{0, 0.22f}, {0.075f, 0.14f}, 0.03f);
    Icon(canvas, roof.Union(walls).Subtract(door));
}

void DrawIconNext(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{0.04f, 0};
    Icon(canvas,
         Sdf::Polyline({o + Vec2{-0.12f, -0.27f}, o + Vec2{0.13f, 0}, o + Vec2{-0.12f, 0.27f}},
                       kStroke * 1.2f));
}

void DrawIconBack(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    Sdf head = Sdf::Polyline({o + Vec2{0.0f, -0.26f}, o + Vec2{-0.26f, 0}, o + Vec2{0.0f, 0.26f}},
                             kStroke * 1.1f);
    // The shaft starts 0.02 short of the head's corner, well within the stroke, and its half-width
    // matches the head's.
    Icon(canvas, head.Union(Sdf::Capsule(o + Vec2{-0.24f, 0}, o + Vec2{0.28f, 0}, kStroke * 1.1f)));
}

void DrawIconShop(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{0, 0.04f};
    Sdf bag = Sdf::RoundedPolygon({o + Vec2{-0.29f, -0.15f}, o + Vec2{0.29f, -0.15f},
                                   o + Vec2{0.33f, 0.3f}, o + Vec2{-0.33f, 0.3f}},
                                  0.05f);
    // Running from kPi to 2 * kPi passes through straight up, giving the upper half of the ring.
    // Its round ends reach y -0.1125, just above the holes, which begin at -0.075.
    Sdf handle = Sdf::Arc(o + Vec2{0, -0.15f}, 0.14f, kPi, 2 * kPi, 0.075f);
    // Two punched holes where the handle meets the bag.
    Sdf holes = Sdf::Circle(o + Vec2{-0.14f, -0.04f}, 0.035f)
                    .Union(Sdf::Circle(o + Vec2{0.14f, -0.04f}, 0.035f));
    Icon(canvas, bag.Subtract(holes).Union(handle));
}

void DrawIconSettings(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    Sdf gear = Sdf::Circle(o, 0.26f);
    for (int i = 0; i < 8; ++i) {
        // A tooth covers radii 0.23 to 0.39, so its foot is sunk 0.03 into the disc of radius
        // 0.26. It is built at the top, then turned about the centre in steps of 45 degrees.
        Sdf tooth = Sdf::Box(o + Vec2{0, -0.31f}, {0.075f, 0.08f}, 0.025f);
        gear = gear.Union(tooth.Rotate(o, 2 * kPi * static_cast<float>(i) / 8.0f));
    }
    Icon(canvas, gear.Subtract(Sdf::Circle(o, 0.11f)));
}

void DrawIconLevels(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    for (int row = -1; row <= 1; ++row) {
        for (int col = -1; col <= 1; ++col) {
            // A pitch of 0.24 with half-size 0.09 leaves gaps of 0.06 and puts the outer edge at
            // 0.33.
            Vec2 at = o + Vec2{static_cast<float>(col), static_cast<float>(row)} * 0.24f;
            Icon(canvas, Sdf::Box(at, {0.09f, 0.09f}, 0.035f));
        }
    }
}

void DrawIconSoundOn(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{-0.04f, 0};
    // Both arcs are centred on the +x direction. With kStroke as the full thickness they are half
    // as heavy as the other strokes, which keeps a gap of 0.085 between them.
    Sdf waves = Sdf::Arc(o + Vec2{0.0f, 0}, 0.14f, -0.85f, 0.85f, kStroke)
                    .Union(Sdf::Arc(o + Vec2{0.0f, 0}, 0.29f, -0.85f, 0.85f, kStroke));
    Icon(canvas, Speaker(o).Union(waves));
}

void DrawIconSoundOff(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{-0.06f, 0};
    Vec2 x = o + Vec2{0.25f, 0};
    float s = 0.11f;
    // The cross begins about 0.09 right of the speaker: 0.25 - 0.11 - 0.052.
    Sdf cross = Sdf::Capsule(x + Vec2{-s, -s}, x + Vec2{s, s}, kStroke * 0.8f)
                    .Union(Sdf::Capsule(x + Vec2{-s, s}, x + Vec2{s, -s}, kStroke * 0.8f));
    Icon(canvas, Speaker(o).Union(cross));
}

void DrawIconQuit(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{0, 0.03f};
    // The gap of 1.24 radians is centred on the top, where the bar passes through. The ring's
    // round ends stay about 0.05 clear of the bar on either side.
    Sdf ring = Sdf::Arc(o, 0.27f, -kPi / 2 + 0.62f, -kPi / 2 + 2 * kPi - 0.62f, kStroke * 1.6f);
    Sdf bar = Sdf::Capsule(o + Vec2{0, -0.36f}, o + Vec2{0, -0.06f}, kStroke * 0.85f);
    Icon(canvas, ring.Union(bar));
}
