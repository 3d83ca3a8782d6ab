#include "frontend/art/BasicShapes.h"

#include <algorithm>

#include "frontend/art/ArtStyle.h"

using ArtStyle::Centre;

namespace {

// Panels keep a corner of a fifth of their short side however long they are.
constexpr float kPanelCorner = 0.2f;
// The darker lip under buttons and panels that makes them look pressable.
constexpr float kLip = 0.06f;

Sdf PanelShape(const PaintCanvas& canvas) {
    return Sdf::Box(Centre(canvas), Vec2{canvas.Width(), canvas.Height()} * 0.5f, kPanelCorner);
}

// A lit face over a darker lip along the bottom edge.
void PanelFace(PaintCanvas& canvas, const Sdf& body, float top, float bottom) {
    canvas.Fill(body, ArtColor::Grey(0.74f));
    Sdf face = body.Intersect(body.Translate({0, -kLip}));
    canvas.Fill(face,
                Paint::Linear({0, top}, ArtColor::Grey(1.0f), {0, bottom}, ArtColor::Grey(0.9f)));
}

}  // namespace

void DrawBall(PaintCanvas& canvas) {
    // A colour multiply cannot go brighter than the tint, so the body stays below white and
    // only the highlight reaches it.
    Vec2 o = Centre(canvas);
    Sdf ball = Sdf::Circle(o, 0.48f);
    canvas.Fill(ball, ArtColor::Grey(0.3f));
    canvas.Fill(ball.Offset(-0.03f), Paint::Radial(o + Vec2{-0.16f, -0.18f}, 0.75f,
                                                   ArtColor::Grey(0.88f), ArtColor::Grey(0.42f)));
    // Light bounced from the ground brightens the lower rim a little.
    canvas.Fill(
        ball.Offset(-0.05f).Outline(0.05f).Intersect(Sdf::Circle(o + Vec2{0.12f, 0.34f}, 0.26f)),
        ArtColor::Grey(0.7f, 0.35f), 0.05f);
    Vec2 spot = o + Vec2{-0.17f, -0.21f};
    canvas.Fill(Sdf::Ellipse(spot, 0.15f, 0.085f).Rotate(spot, -0.7f), ArtColor::Grey(1.0f, 0.8f),
                0.08f);
    canvas.Fill(Sdf::Ellipse(spot, 0.08f, 0.04f).Rotate(spot, -0.7f), ArtColor::Grey(1.0f), 0.03f);
    canvas.Fill(Sdf::Circle(o + Vec2{0.05f, -0.33f}, 0.025f), ArtColor::Grey(1.0f, 0.85f), 0.015f);
}

void DrawSquare(PaintCanvas& canvas) {
    canvas.Fill(Sdf::Box(Centre(canvas), Vec2{canvas.Width(), canvas.Height()} * 0.5f),
                ArtColor::Grey(1.0f));
}

void DrawRounded(PaintCanvas& canvas) {
    PanelFace(canvas, PanelShape(canvas), 0, canvas.Height());
}

void DrawCircle(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    PanelFace(canvas, Sdf::Circle(o, 0.49f), o.y - 0.49f, o.y + 0.49f);
}

void DrawRing(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    float thickness = 0.08f;
    canvas.Fill(Sdf::Circle(o, 0.5f - thickness * 0.5f).Outline(thickness), ArtColor::Grey(1.0f));
}

void DrawRoundedBorder(PaintCanvas& canvas) {
    float thickness = 0.06f;
    canvas.Fill(PanelShape(canvas).Offset(-thickness * 0.5f).Outline(thickness),
                ArtColor::Grey(1.0f));
}

void DrawEmber(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    // A hot core inside a wide halo that fades out smoothly well before the box edge.
    canvas.Fill(Sdf::Circle(o, 0.5f), Paint([o](Vec2 p) {
                    float t = std::clamp(1.0f - (p - o).Length() / 0.5f, 0.0f, 1.0f);
                    return ArtColor::Grey(1.0f, t * std::sqrt(t) * 0.85f);
                }));
    canvas.Fill(Sdf::Circle(o, 0.14f), ArtColor::Grey(1.0f), 0.14f);
}

void DrawParticle(PaintCanvas& canvas) {
    canvas.Fill(Sdf::Circle(Centre(canvas), 0.4f), ArtColor::Grey(1.0f), 0.18f);
}
