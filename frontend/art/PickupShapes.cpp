/*
 * Paints collectables and badges back to front, because each Fill covers what is already there:
 * dark silhouettes or outlines first, then gradient bodies, then marks and highlights. The helpers
 * in the anonymous namespace hold the looks that several drawings share, and the Draw functions
 * supply positions and colours. Offsets are in drawing units from a local origin, with y growing
 * downwards.
 */
#include "frontend/art/PickupShapes.h"

#include <cmath>
#include <cstdint>

#include "frontend/art/ArtStyle.h"

using ArtStyle::Centre;
using ArtStyle::kPi;
using ArtStyle::Outlined;

namespace {

// One coin's palette as 0xRRGGBB values. The light and dark pairs are gradient ends, and `emboss`
// serves both the recessed lip and the shadow of a raised mark.
struct CoinColours {
    std::uint32_t line, rimLight, rimDark, faceLight, faceDark, emboss;
};

constexpr CoinColours kGold{0x8C5200, 0xFFD84D, 0xE08A00, 0xFFE98A, 0xFFC226, 0xD08800};
constexpr CoinColours kPink{0x9E2F57, 0xFFB0C8, 0xE65A88, 0xFFD3E0, 0xFF9DBC, 0xD9577F};

// Rim, recessed face and a gloss band: the parts every coin shares. Returns the face shape.
Sdf CoinBody(PaintCanvas& canvas, Vec2 o, float radius, const CoinColours& c) {
    Sdf coin = Sdf::Circle(o, radius);
    Outlined(canvas, coin,
             Paint::Linear(o + Vec2{0, -radius}, ArtColor::Hex(c.rimLight), o + Vec2{0, radius},
                           ArtColor::Hex(c.rimDark)),
             ArtColor::Hex(c.line));
    // At radius 0.47 the face reaches 0.357, which limits how large a mark can be.
    Sdf face = Sdf::Circle(o, radius * 0.76f);
    // The face sits lower than the rim: dark lip at the top, light lip at the bottom.
    canvas.Fill(face.Offset(0.02f), Paint::Linear(o + Vec2{0, -radius}, ArtColor::Hex(c.emboss),
                                                  o + Vec2{0, radius}, ArtColor::Hex(c.rimLight)));
    canvas.Fill(face, Paint::Radial(o + Vec2{-0.1f, -0.12f}, radius * 1.1f,
                                    ArtColor::Hex(c.faceLight), ArtColor::Hex(c.faceDark)));
    // A tall bar is tilted about the coin's centre, then moved up and left by a share of the
    // radius so it scales with the coin.
    Sdf gloss = Sdf::Box(o, {radius * 0.16f, radius * 1.4f})
                    .Rotate(o, 0.6f)
                    .Translate(Vec2{-0.34f, -0.1f} * radius);
    // The bar is longer than the coin, so it is clipped to a slightly smaller disc that keeps it
    // off the coin's edge.
    canvas.Fill(gloss.Intersect(coin.Offset(-ArtStyle::kLine)), ArtColor::Grey(1.0f, 0.28f));
    return face;
}

// A raised mark: a dark copy pushed down-right under a lit copy.
void Embossed(PaintCanvas& canvas, const Sdf& mark, const CoinColours& c) {
    // Order matters: the mark painted third covers the middle of both shifted copies, leaving a
    // dark sliver at the lower right and a light one at the upper left.
    canvas.Fill(mark.Translate({0.018f, 0.022f}), ArtColor::Hex(c.emboss));
    canvas.Fill(mark.Translate({-0.008f, -0.01f}), ArtColor::Grey(1.0f, 0.8f));
    canvas.Fill(mark, ArtColor::Hex(c.faceDark));
    // The shrunken, feathered copy brightens the middle and fades out before the mark's edge.
    canvas.Fill(mark.Offset(-0.02f), ArtColor::Hex(c.faceLight, 0.55f), 0.02f);
}

// The five-pointed star of the ratings, rounded.
Sdf StarShape(Vec2 o, float outer) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart starting straight up; even ones are tips at `outer`, odd
        // ones valleys at half of it.
        float angle = -kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
        float r = i % 2 == 0 ? outer : outer * 0.5f;
        corners.push_back(o + Vec2{std::cos(angle), std::sin(angle)} * r);
    }
    // Rounding pulls the tips in, so the finished star stops a little short of `outer`.
    return Sdf::RoundedPolygon(corners, outer * 0.08f);
}

// Faceted fill: each point has a lit and a shaded half, split along its ridge.
void StarFacets(PaintCanvas& canvas, const Sdf& face, Vec2 o, float outer, const ArtColor& light,
                const ArtColor& dark) {
    canvas.Fill(face, light);
    for (int i = 0; i < 5; ++i) {
        // The shaded wedge runs from a tip to the next valley 36 degrees on. The other half of the
        // point keeps the light base colour.
        float tip = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5.0f;
        float valley = tip + kPi / 5;
        // The wedge reaches 1.3 times `outer` so that the face's own outline, not the triangle's
        // far side, bounds the shading.
        Vec2 a = o + Vec2{std::cos(tip), std::sin(tip)} * outer * 1.3f;
        Vec2 b = o + Vec2{std::cos(valley), std::sin(valley)} * outer * 1.3f;
        canvas.Fill(face.Intersect(Sdf::Polygon({o, a, b})), dark);
    }
}

// The power-up glyphs are white with a soft shadow of the bubble's own dark colour.
void Glyph(PaintCanvas& canvas, const Sdf& glyph, std::uint32_t shadow) {
    // The shadow must be painted first; it shows as a soft strip below the glyph.
    canvas.Fill(glyph.Translate({0.0f, 0.025f}), ArtColor::Hex(shadow, 0.6f), 0.02f);
    canvas.Fill(glyph, ArtColor::Grey(1.0f));
}

}  // namespace

void DrawCoin(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    CoinBody(canvas, o, 0.47f, kGold);
    // The star comes after the body so that it lies over the gloss band. It is lowered slightly
    // because a star reaches further up from its centre than down.
    Embossed(canvas, StarShape(o + Vec2{0, 0.015f}, 0.2f), kGold);
    canvas.Fill(ArtStyle::Sparkle(o + Vec2{0.22f, -0.26f}, 0.08f), ArtColor::Grey(1.0f, 0.95f));
}

void DrawPiggyCoin(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    CoinBody(canvas, o, 0.48f, kPink);
    // The pig's parts are placed from this point, so moving it moves the whole animal but not the
    // coin or the sparkle.
    Vec2 b = o + Vec2{-0.02f, 0.03f};
    // Body, snout, ear, legs and tail become one shape, so the grown copy below outlines the whole
    // silhouette without lines at the joints. The tail is a ring left open at 5.2 of about 6.28
    // radians, starting where it touches the body.
    Sdf pig = Sdf::Ellipse(b, 0.2f, 0.15f)
                  .Union(Sdf::Box(b + Vec2{0.2f, 0.0f}, {0.04f, 0.055f}, 0.03f))
                  .Union(Sdf::RoundedPolygon(
                      {b + Vec2{0.04f, -0.11f}, b + Vec2{0.12f, -0.22f}, b + Vec2{0.15f, -0.09f}},
                      0.015f))
                  .Union(Sdf::Capsule(b + Vec2{-0.1f, 0.1f}, b + Vec2{-0.1f, 0.19f}, 0.035f))
                  .Union(Sdf::Capsule(b + Vec2{0.08f, 0.1f}, b + Vec2{0.08f, 0.19f}, 0.035f))
                  .Union(Sdf::Arc(b + Vec2{-0.235f, -0.03f}, 0.035f, 0.0f, 5.2f, 0.022f));
    // Growing the silhouette by 0.024 leaves a dark border of that width once the body is painted
    // over it.
    canvas.Fill(pig.Offset(0.024f), ArtColor::Hex(0xB23A66));
    canvas.Fill(pig, Paint::Linear(b + Vec2{0, -0.2f}, ArtColor::Hex(0xFFF0F5), b + Vec2{0, 0.2f},
                                   ArtColor::Hex(0xFFB3CA)));
    canvas.Fill(Sdf::Capsule(b + Vec2{-0.08f, -0.105f}, b + Vec2{0.0f, -0.115f}, 0.014f),
                ArtColor::Hex(0xB23A66));
    canvas.Fill(Sdf::Circle(b + Vec2{0.1f, -0.035f}, 0.024f), ArtColor::Hex(0x3A1F2B));
    // The glint sits up and to the right of the pupil's centre and stays inside it.
    canvas.Fill(Sdf::Circle(b + Vec2{0.107f, -0.043f}, 0.008f), ArtColor::Grey(1.0f));
    // The nostrils lie on the snout, which spans x 0.16 to 0.24 from the body centre.
    for (float y : {-0.015f, 0.02f}) {
        canvas.Fill(Sdf::Ellipse(b + Vec2{0.215f, y}, 0.012f, 0.014f), ArtColor::Hex(0xC2456F));
    }
    canvas.Fill(Sdf::Ellipse(b + Vec2{0.03f, 0.04f}, 0.045f, 0.025f),
                ArtColor::Hex(0xFF7FA5, 0.55f), 0.02f);
    canvas.Fill(ArtStyle::Sparkle(o + Vec2{-0.25f, -0.25f}, 0.08f), ArtColor::Grey(1.0f, 0.95f));
}

void DrawPowerUpSpeed(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    ArtStyle::Bubble(canvas, o, 0.46f, 0xFFC247, 0xFF7A00, 0x9A3A00);
    Sdf bolt = Sdf::RoundedPolygon(
        {o + Vec2{0.07f, -0.3f}, o + Vec2{-0.16f, 0.04f}, o + Vec2{-0.01f, 0.04f},
         o + Vec2{-0.07f, 0.3f}, o + Vec2{0.17f, -0.07f}, o + Vec2{0.02f, -0.07f}},
        0.012f);
    // The shadow repeats the last colour given to Bubble; keep the two equal when recolouring. The
    // other power-ups do the same.
    Glyph(canvas, bolt, 0x9A3A00);
    // The tinted core is smaller than the white bolt and moved down-right, so the white rim is
    // wider at the upper left.
    canvas.Fill(bolt.Offset(-0.03f).Translate({0.01f, 0.01f}), ArtColor::Hex(0xFFE9A8));
}

void DrawPowerUpJump(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    ArtStyle::Bubble(canvas, o, 0.46f, 0x7BEA9C, 0x1FAE5B, 0x0C5A2C);
    // The stem starts at y -0.12, 0.02 above the head's base, so the two fuse.
    Sdf arrow = Sdf::RoundedPolygon(
                    {o + Vec2{0, -0.3f}, o + Vec2{0.18f, -0.1f}, o + Vec2{-0.18f, -0.1f}}, 0.03f)
                    .Union(Sdf::Box(o + Vec2{0, -0.04f}, {0.06f, 0.08f}, 0.02f));
    Glyph(canvas, arrow, 0x0C5A2C);
    // A spring under the arrow: two coil loops.
    for (float y : {0.1f, 0.2f}) {
        // Outlining a flat ellipse with thickness 0.04 puts 0.02 on each side of its edge, which
        // makes a ring seen at a slant.
        Sdf loop = Sdf::Ellipse(o + Vec2{0, y}, 0.15f, 0.04f).Outline(0.04f);
        Glyph(canvas, loop, 0x0C5A2C);
    }
}

void DrawPowerUpShield(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    ArtStyle::Bubble(canvas, o, 0.46f, 0x8EC5FF, 0x2F6FE8, 0x12307A);
    Sdf shield = Sdf::RoundedPolygon(
        {o + Vec2{-0.2f, -0.2f}, o + Vec2{0.0f, -0.27f}, o + Vec2{0.2f, -0.2f},
         o + Vec2{0.18f, 0.04f}, o + Vec2{0.0f, 0.28f}, o + Vec2{-0.18f, 0.04f}},
        0.04f);
    Glyph(canvas, shield, 0x12307A);
    // The box covers x from 0 to 0.3, so just the right half of the inset shield is tinted.
    Sdf half = shield.Offset(-0.045f).Intersect(Sdf::Box(o + Vec2{0.15f, 0}, {0.15f, 0.4f}));
    canvas.Fill(half, ArtColor::Hex(0xCFE2FF));
    // Painted last so the thin line also covers the edge of the tinted half.
    canvas.Fill(shield.Offset(-0.045f).Outline(0.012f), ArtColor::Hex(0x9CC3FF, 0.8f));
}

void DrawStarFull(PaintCanvas& canvas) {
    // A star reaches 0.5 up but 0.5 * cos(36 degrees), about 0.4, down, so moving it down balances
    // it on the canvas.
    Vec2 o = Centre(canvas) + Vec2{0, 0.03f};
    Sdf star = StarShape(o, 0.5f);
    canvas.Fill(star, ArtColor::Hex(0xA85C00));
    // Facets go on a copy shrunk by 0.045, which leaves the dark silhouette visible as a rim. The
    // radius passed stays that of the full star.
    StarFacets(canvas, star.Offset(-0.045f), o, 0.5f, ArtColor::Hex(0xFFE15A),
               ArtColor::Hex(0xFFB81C));
    // Turning the ellipse about its own centre tilts it without moving it.
    canvas.Fill(
        Sdf::Ellipse(o + Vec2{-0.1f, -0.17f}, 0.06f, 0.035f).Rotate(o + Vec2{-0.1f, -0.17f}, -0.9f),
        ArtColor::Grey(1.0f, 0.8f), 0.03f);
}

void DrawStarEmpty(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas) + Vec2{0, 0.03f};
    // Same centre and radius as DrawStarFull, so one can replace the other in place; change both
    // together.
    Sdf star = StarShape(o, 0.5f);
    canvas.Fill(star, ArtColor::Hex(0x9AA0AE));
    StarFacets(canvas, star.Offset(-0.05f), o, 0.5f, ArtColor::Hex(0x4A5060),
               ArtColor::Hex(0x3A3F4D));
}

void DrawLock(PaintCanvas& canvas) {
    Vec2 o = Centre(canvas);
    ArtColor dark = ArtColor::Hex(0x353A46);
    Vec2 s = o + Vec2{0, -0.1f};
    // The arc gives the upper half ring and the capsules carry it down. Their radius 0.04 is half
    // the arc's thickness 0.08, so the width stays constant.
    Sdf shackle = Sdf::Arc(s, 0.16f, kPi, 2 * kPi, 0.08f)
                      .Union(Sdf::Capsule(s + Vec2{-0.16f, 0}, s + Vec2{-0.16f, 0.12f}, 0.04f))
                      .Union(Sdf::Capsule(s + Vec2{0.16f, 0}, s + Vec2{0.16f, 0.12f}, 0.04f));
    canvas.Fill(shackle.Offset(0.025f), dark);
    canvas.Fill(shackle, Paint::Linear(s + Vec2{-0.2f, 0}, ArtColor::Hex(0xE2E6EC),
                                       s + Vec2{0.2f, 0}, ArtColor::Hex(0x9CA3AF)));
    // The body's top is at y -0.06 while the shackle's legs run on to about 0.06, so painting the
    // body afterwards hides their ends.
    Sdf body = Sdf::Box(o + Vec2{0, 0.15f}, {0.28f, 0.21f}, 0.08f);
    Outlined(canvas, body,
             Paint::Linear(o + Vec2{0, -0.06f}, ArtColor::Hex(0xC3C8D1), o + Vec2{0, 0.36f},
                           ArtColor::Hex(0x848B99)),
             dark, 0.03f);
    canvas.Fill(Sdf::Box(o + Vec2{0, 0.0f}, {0.2f, 0.02f}, 0.02f), ArtColor::Grey(1.0f, 0.45f));
    Sdf hole = Sdf::Circle(o + Vec2{0, 0.12f}, 0.055f)
                   .Union(Sdf::RoundedPolygon({o + Vec2{-0.025f, 0.13f}, o + Vec2{0.025f, 0.13f},
                                               o + Vec2{0.04f, 0.25f}, o + Vec2{-0.04f, 0.25f}},
                                              0.01f));
    canvas.Fill(hole, dark);
}

void DrawCoinIcon(PaintCanvas& canvas) {
    // Small sizes: a bolder coin with a simple slot mark that survives being drawn at 24 px.
    Vec2 o = Centre(canvas);
    Sdf coin = Sdf::Circle(o, 0.47f);
    Outlined(canvas, coin,
             Paint::Linear(o + Vec2{0, -0.47f}, ArtColor::Hex(kGold.rimLight), o + Vec2{0, 0.47f},
                           ArtColor::Hex(kGold.rimDark)),
             ArtColor::Hex(kGold.line), 0.06f);
    // The face is smaller than in CoinBody, 0.3 against 0.357, which gives a broader rim.
    canvas.Fill(Sdf::Circle(o, 0.3f),
                Paint::Radial(o + Vec2{-0.08f, -0.1f}, 0.35f, ArtColor::Hex(kGold.faceLight),
                              ArtColor::Hex(kGold.faceDark)));
    // The shifted dark copy goes first, leaving a shadow at the mark's lower right. A corner
    // radius equal to the half-width makes the ends fully round.
    canvas.Fill(Sdf::Box(o, {0.06f, 0.17f}, 0.06f).Translate({0.02f, 0.02f}),
                ArtColor::Hex(kGold.emboss));
    canvas.Fill(Sdf::Box(o, {0.06f, 0.17f}, 0.06f), ArtColor::Hex(0xFFF4C2));
}
