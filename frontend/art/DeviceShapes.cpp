/*
 * Paints the ghost, black hole, jump pad, portal and the two slow-motion gates, each as a stack of
 * fills from back to front. Positions are in drawing units with y growing downwards, and
 * stretchable shapes take their extent from the canvas width and height. The two gates share one
 * helper that paints the field and badge and hands back the badge's centre and radius, from which
 * their glyphs are scaled. Reordering the fills changes what covers what.
 */
#include "frontend/art/DeviceShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "frontend/art/ArtStyle.h"

using ArtStyle::Centre;
using ArtStyle::kPi;
using ArtStyle::Outlined;

namespace {

// Colours as 0xRRGGBB. Callers fill these by position, so the order of the fields matters.
struct GateColours {
    std::uint32_t field, edge, badge, badgeLine;
};

// A tall see-through gate with a round badge in the middle; the glyph goes on the badge.
// Returns the badge centre and radius.
std::pair<Vec2, float> Gate(PaintCanvas& canvas, const GateColours& c) {
    float w = canvas.Width(), h = canvas.Height();
    Vec2 o = Centre(canvas);
    Sdf gate = Sdf::Box(o, Vec2{w, h} * 0.5f, 0.18f);
    canvas.Fill(gate, Paint::Linear({0, 0}, ArtColor::Hex(c.field, 0.2f), {0, h},
                                    ArtColor::Hex(c.field, 0.42f)));
    // Faint vertical streaks of the field.
    for (int i = 1; i < 4; ++i) {
        // Streaks stand at a quarter, half and three quarters of the width, so they spread out
        // with a wider gate.
        float x = w * static_cast<float>(i) / 4.0f;
        canvas.Fill(Sdf::Capsule({x, 0.15f}, {x, h - 0.15f}, 0.02f).Intersect(gate),
                    ArtColor::Hex(c.edge, 0.22f), 0.04f);
    }
    // Pulling the shape in by half the band's width keeps the whole band inside the gate's edge;
    // the thin white line then runs along the band's middle.
    canvas.Fill(gate.Offset(-0.03f).Outline(0.06f), ArtColor::Hex(c.edge, 0.9f));
    canvas.Fill(gate.Offset(-0.03f).Outline(0.015f), ArtColor::Grey(1.0f, 0.7f));
    // Taken from the shorter side, so the badge stays round and fits across a gate of any height.
    float r = std::min(w, h) * 0.32f;
    Outlined(canvas, Sdf::Circle(o, r),
             Paint::Radial(o + Vec2{-0.05f, -0.06f}, r * 1.3f, ArtColor::Hex(c.edge),
                           ArtColor::Hex(c.badge)),
             ArtColor::Hex(c.badgeLine), 0.03f);
    return {o, r};
}

}  // namespace

void DrawGhost(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{0, -0.01f};
    float hem = 0.25f;
    // The box runs from the head's centre down to the hem: its middle is at 0.075 and its half
    // height 0.175, giving -0.1 to 0.25. Its half width equals the head's radius, so the sides
    // join without a step.
    Sdf body = Sdf::Circle(o + Vec2{0, -0.1f}, 0.3f)
                   .Union(Sdf::Box(o + Vec2{0, (hem - 0.1f) * 0.5f}, {0.3f, (hem + 0.1f) * 0.5f}))
                   .Union(Sdf::Circle(o + Vec2{0.3f, 0.07f}, 0.065f))
                   .Union(Sdf::Circle(o + Vec2{-0.29f, 0.1f}, 0.06f));
    // A scalloped hem: half discs hanging from the bottom edge.
    for (int i = 0; i < 3; ++i) {
        // Centres at -0.2, 0 and 0.2 with radius 0.1 make the discs touch and span exactly the
        // body's width of -0.3 to 0.3. They are joined to the body before outlining, so one line
        // wraps the whole figure with none between the parts.
        float x = -0.2f + 0.2f * static_cast<float>(i);
        body = body.Union(Sdf::Circle(o + Vec2{x, hem}, 0.1f));
    }
    Outlined(canvas, body,
             Paint::Radial(o + Vec2{0.05f, -0.2f}, 0.55f, ArtColor::Hex(0xFFFFFF),
                           ArtColor::Hex(0xC9D2E6)),
             ArtColor::Hex(0x474D66));
    // Both eyes lie right of the centre, which turns the ghost to face right; the blush under each
    // eye and the mouth follow the same shift.
    for (float x : {0.06f, 0.2f}) {
        Vec2 eye = o + Vec2{x, -0.1f};
        canvas.Fill(Sdf::Ellipse(eye, 0.042f, 0.062f), ArtColor::Hex(0x262A40));
        canvas.Fill(Sdf::Circle(eye + Vec2{0.013f, -0.022f}, 0.015f), ArtColor::Grey(1.0f));
        canvas.Fill(Sdf::Ellipse(eye + Vec2{0.0f, 0.1f}, 0.045f, 0.022f),
                    ArtColor::Hex(0xFF8FB0, 0.55f), 0.02f);
    }
    canvas.Fill(Sdf::Ellipse(o + Vec2{0.14f, 0.0f}, 0.028f, 0.022f), ArtColor::Hex(0x262A40));
}

// Layers run from the outer halo inwards, and each disc hides the inner part of the one before:
// the spiral disc of radius 0.3 overlaps the ring's inner edge, so no gap shows between them.
void DrawBlackHole(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    canvas.Fill(Sdf::Circle(o, 0.5f), Paint([o](Vec2 p) {
                    // The halo is strongest at radius 0.3 and gone at 0.5, the edge of the disc.
                    // Squaring the falloff makes it drop quickly at first: alpha is 0.7 at 0.3 but
                    // only 0.175 at 0.4.
                    float t = std::clamp(((p - o).Length() - 0.3f) / 0.2f, 0.0f, 1.0f);
                    return ArtColor::Hex(0xA84CFF, 0.7f * (1 - t) * (1 - t));
                }));
    // The accretion ring brightens and dims around its turn, as if it were spinning.
    canvas.Fill(Sdf::Circle(o, 0.34f).Outline(0.11f), Paint([o](Vec2 p) {
                    Vec2 q = p - o;
                    // The angle's factor must be a whole number, or a seam would show where atan2
                    // jumps from pi to -pi. The length term shifts the bands with radius and so
                    // bends them.
                    float swirl =
                        0.5f + 0.5f * std::sin(std::atan2(q.y, q.x) * 2 + q.Length() * 25.0f);
                    return ArtColor::Mix(ArtColor::Hex(0x6A1FD8), ArtColor::Hex(0xF29BFF), swirl);
                }));
    canvas.Fill(Sdf::Circle(o, 0.39f).Outline(0.012f), ArtColor::Hex(0xFFD8FF, 0.7f));
    // Spiral arms falling into the dark centre.
    canvas.Fill(Sdf::Circle(o, 0.3f), Paint([o](Vec2 p) {
                    Vec2 q = p - o;
                    // The floor keeps the logarithm below finite at the exact centre.
                    float r = std::max(q.Length(), 0.001f);
                    float arms =
                        0.5f + 0.5f * std::sin(3 * std::atan2(q.y, q.x) + 9.0f * std::log(r));
                    // Depth is 0 within radius 0.05 and reaches 1 at 0.3, so the arms fade to
                    // black before they meet in the middle. Squaring the arm value narrows the
                    // bright parts.
                    float depth = std::clamp((r - 0.05f) / 0.25f, 0.0f, 1.0f);
                    ArtColor rim = ArtColor::Mix(ArtColor::Hex(0x140A24), ArtColor::Hex(0x5A2A9A),
                                                 arms * arms);
                    return ArtColor::Mix(ArtColor::Hex(0x000000), rim, depth);
                }));
    canvas.Fill(Sdf::Circle(o, 0.08f), ArtColor::Hex(0x000000), 0.06f);
}

// Heights are measured up from the bottom edge, so the pad stays seated on the ground whatever the
// canvas height, while the base and plate stretch with its width.
void DrawJumpPad(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    ArtColor dark = ArtColor::Hex(0x2E3440);
    Sdf base = Sdf::Box({w * 0.5f, h - 0.2f}, {w * 0.5f - 0.04f, 0.19f}, 0.08f);
    Outlined(canvas, base,
             Paint::Linear({0, h - 0.4f}, ArtColor::Hex(0x6B7588), {0, h}, ArtColor::Hex(0x48505F)),
             dark);
    canvas.Fill(Sdf::Box({w * 0.5f, h - 0.36f}, {w * 0.5f - 0.14f, 0.012f}, 0.012f),
                ArtColor::Grey(1.0f, 0.35f));
    // Double chevron on the base: this pad throws you up.
    for (float y : {h - 0.14f, h - 0.24f}) {
        // The middle point has the smaller y and is therefore higher, which makes the chevron
        // point up.
        Sdf chevron = Sdf::Polyline(
            {{w * 0.5f - 0.1f, y + 0.05f}, {w * 0.5f, y - 0.03f}, {w * 0.5f + 0.1f, y + 0.05f}},
            0.025f);
        canvas.Fill(chevron, ArtColor::Hex(0xFFD23F));
    }
    // Coil loops seen from the side, stacked between base and plate.
    float springW = std::min(w * 0.3f, 0.3f);
    for (int i = 0; i < 4; ++i) {
        // Loop centres climb from h - 0.43 to h - 0.655. The last one lies on the plate's lower
        // edge, so the plate has to be painted afterwards to cover its upper half.
        Vec2 at{w * 0.5f, h - 0.43f - 0.075f * static_cast<float>(i)};
        Sdf loop = Sdf::Ellipse(at, springW * 0.5f, 0.035f);
        // The wide dark stroke goes first and the narrow light one over it, leaving a dark edge on
        // both sides of the wire.
        canvas.Fill(loop.Outline(0.045f), dark);
        canvas.Fill(loop.Outline(0.02f), ArtColor::Hex(0xD5DBE5));
    }
    Sdf plate = Sdf::Box({w * 0.5f, h - 0.74f}, {w * 0.5f - 0.05f, 0.085f}, 0.085f);
    Outlined(canvas, plate,
             Paint::Linear({0, h - 0.82f}, ArtColor::Hex(0xFFD54A), {0, h - 0.66f},
                           ArtColor::Hex(0xFF8A00)),
             ArtColor::Hex(0x7A3A00), 0.03f);
    canvas.Fill(Sdf::Box({w * 0.5f, h - 0.785f}, {w * 0.5f - 0.14f, 0.014f}, 0.014f),
                ArtColor::Grey(1.0f, 0.6f));
}

void DrawPortal(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    Vec2 o = Centre(canvas);
    // The margin leaves room for the soft glow, which reaches beyond the oval.
    float rx = w * 0.5f - 0.06f, ry = h * 0.5f - 0.06f;
    Sdf oval = Sdf::Ellipse(o, rx, ry);
    canvas.Fill(oval.Offset(0.02f), ArtColor::Hex(0x35D6FF, 0.4f), 0.1f);
    canvas.Fill(oval, Paint([o, rx, ry](Vec2 p) {
                    // Dividing by the radii maps the oval to a unit circle: r is 1 on the rim for
                    // any proportions, and the swirl stretches with the portal.
                    Vec2 q{(p.x - o.x) / rx, (p.y - o.y) / ry};
                    float r = q.Length();
                    // Three arms; the whole-number factor again closes the pattern where the angle
                    // wraps.
                    float swirl = 0.5f + 0.5f * std::sin(std::atan2(q.y, q.x) * 3 - r * 9.0f);
                    ArtColor deep = ArtColor::Hex(0x0B1E6E, 0.85f);
                    ArtColor bright = ArtColor::Hex(0x3FA8FF, 0.85f);
                    // Weighting by r keeps the centre deep blue and lets the arms brighten towards
                    // the rim, where the mix reaches at most 0.9.
                    return ArtColor::Mix(deep, bright, swirl * r * 0.9f);
                }));
    canvas.Fill(oval.Offset(-0.045f).Outline(0.09f),
                Paint::Linear(o + Vec2{0, -ry}, ArtColor::Hex(0x7DF6FF), o + Vec2{0, ry},
                              ArtColor::Hex(0x1E5BFF)));
    canvas.Fill(oval.Offset(-0.03f).Outline(0.018f), ArtColor::Grey(1.0f, 0.75f));
    for (int i = 0; i < 5; ++i) {
        // Angles of 0.7, 2.0, 3.3, 4.6 and 5.9 radians spread the five sparkles almost evenly
        // round the oval, and i % 2 alternates their sizes between 0.035 and 0.05.
        float a = 0.7f + 1.3f * static_cast<float>(i);
        Vec2 at = o + Vec2{std::cos(a) * rx * 0.72f, std::sin(a) * ry * 0.72f};
        canvas.Fill(ArtStyle::Sparkle(at, 0.035f + 0.015f * static_cast<float>(i % 2)),
                    ArtColor::Grey(1.0f, 0.9f));
    }
}

void DrawSlowMoStart(PaintCanvas& canvas) {
    auto [o, r] = Gate(canvas, {0x3D8BFF, 0x8CC4FF, 0x2F6FE8, 0x153A8A});
    // A clock face: time slows here.
    canvas.Fill(Sdf::Circle(o, r * 0.62f).Outline(r * 0.14f), ArtColor::Grey(1.0f));
    // The two hands point straight up and to the right, and the upright one is the longer, so the
    // face reads three o'clock.
    canvas.Fill(Sdf::Capsule(o, o + Vec2{0, -r * 0.4f}, r * 0.07f), ArtColor::Grey(1.0f));
    canvas.Fill(Sdf::Capsule(o, o + Vec2{r * 0.3f, 0}, r * 0.07f), ArtColor::Grey(1.0f));
}

void DrawSlowMoEnd(PaintCanvas& canvas) {
    auto [o, r] = Gate(canvas, {0x2ECF78, 0x9AF2C2, 0x1FAE5B, 0x0C5A2C});
    // A fast-forward double chevron: full speed again.
    for (float dx : {-0.2f, 0.2f}) {
        // Each chevron's tip lies right of its arms. In badge radii the pair spans -0.38 to 0.34,
        // which keeps it roughly centred and well inside the badge.
        Vec2 c = o + Vec2{dx * r, 0};
        canvas.Fill(Sdf::Polyline({c + Vec2{-0.18f, -0.32f} * r, c + Vec2{0.14f * r, 0},
                                   c + Vec2{-0.18f, 0.32f} * r},
                                  r * 0.1f),
                    ArtColor::Grey(1.0f));
    }
}
