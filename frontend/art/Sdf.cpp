/*
 * A shape is a function giving the signed distance from a point to its outline, negative inside,
 * together with a box that encloses it. The primitives build both, and the combining methods wrap
 * copies of existing functions in a new one, so operands stay unchanged and can be reused. Each
 * wrapper adds a call per sampled point. The box must not be too small, because PaintCanvas::Fill
 * skips pixels beyond it.
 */
#include "frontend/art/Sdf.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

ArtRect Around(Vec2 centre, float rx, float ry) {
    return {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
}

ArtRect Inflate(const ArtRect& r, float by) {
    return {r.minX - by, r.minY - by, r.maxX + by, r.maxY + by};
}

// Distance from p to the segment ab.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // Clamping holds the nearest point between the ends; a segment of zero length acts as the
    // point `a`.
    float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

}  // namespace

Sdf Sdf::Circle(Vec2 centre, float radius) {
    return Sdf([=](Vec2 p) { return (p - centre).Length() - radius; },
               Around(centre, radius, radius));
}

Sdf Sdf::Ellipse(Vec2 centre, float radiusX, float radiusY) {
    assert(radiusX > 0 && radiusY > 0 && "an ellipse needs positive radii");
    return Sdf(
        [=](Vec2 p) {
            Vec2 q = p - centre;
            // An estimate, not the exact distance: `k0` is 1 on the outline and `k1` rescales the
            // error to length. With radii 2 and 1, the point (3,0) gives 1.5 * 0.5 / 0.75 = 1.
            float k0 = Vec2{q.x / radiusX, q.y / radiusY}.Length();
            float k1 = Vec2{q.x / (radiusX * radiusX), q.y / (radiusY * radiusY)}.Length();
            // At the centre both values are zero, so the division is replaced by the depth to the
            // nearest side.
            if (k1 < 1e-6f) return -std::min(radiusX, radiusY);
            return k0 * (k0 - 1.0f) / k1;
        },
        Around(centre, radiusX, radiusY));
}

Sdf Sdf::Box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // A corner radius larger than a half-size would turn the inner box inside out, so half-sizes
    // 0.2 and 0.02 with radius 0.03 use 0.02.
    float r = std::min({cornerRadius, halfSize.x, halfSize.y});
    return Sdf(
        [=](Vec2 p) {
            // Measures against a box shrunk by `r`; subtracting `r` at the end grows it back with
            // round corners.
            float qx = std::fabs(p.x - centre.x) - halfSize.x + r;
            float qy = std::fabs(p.y - centre.y) - halfSize.y + r;
            float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
            // One of the first two terms is zero: the first inside the shrunken box, the second
            // outside it.
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        },
        Around(centre, halfSize.x, halfSize.y));
}

Sdf Sdf::Capsule(Vec2 a, Vec2 b, float radius) {
    ArtRect bounds{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                   std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
    return Sdf([=](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, bounds);
}

Sdf Sdf::Polygon(std::vector<Vec2> points) {
    assert(points.size() >= 3 && "a polygon needs at least three corners");
    // The bounds are gathered before the points are moved into the distance function.
    ArtRect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 v : points) {
        bounds = {std::min(bounds.minX, v.x), std::min(bounds.minY, v.y),
                  std::max(bounds.maxX, v.x), std::max(bounds.maxY, v.y)};
    }
    return Sdf(
        [pts = std::move(points)](Vec2 p) {
            // Nearest edge for the size, crossings of a ray for the sign.
            float best = Dot(p - pts[0], p - pts[0]);
            bool inside = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                Vec2 e = pts[j] - pts[i], w = p - pts[i];
                // Neighbouring corners must differ, since the squared edge length is the divisor.
                Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
                best = std::min(best, Dot(b, b));
                // Using >= at one end and < at the other makes a ray through a shared corner count
                // once, not twice. Either winding works, because only the parity of crossings
                // matters.
                bool up = p.y >= pts[i].y, down = p.y<pts[j].y, left = e.x * w.y> e.y * w.x;
                if ((up && down && left) || (!up && !down && !left)) inside = !inside;
            }
            return (inside ? -1.0f : 1.0f) * std::sqrt(best);
        },
        bounds);
}

Sdf Sdf::RoundedPolygon(const std::vector<Vec2>& points, float radius) {
    assert(points.size() >= 3 && "a polygon needs at least three corners");
    // Move every corner inwards along its bisector, then grow the smaller polygon back by the
    // radius: its straight edges land where they were and its corners come out round.
    float area = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        // Sums twice the signed area; its sign tells the winding, so callers may list corners in
        // either direction.
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    float side = area > 0 ? 1.0f : -1.0f;
    std::vector<Vec2> inset;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 prev = points[(i + points.size() - 1) % points.size()];
        Vec2 here = points[i];
        Vec2 next = points[(i + 1) % points.size()];
        Vec2 e1 = (here - prev).Normalized(), e2 = (next - here).Normalized();
        // Multiplying by `side` makes both normals point into the polygon.
        Vec2 n1{-e1.y * side, e1.x * side}, n2{-e2.y * side, e2.x * side};
        // Dividing by 1 + n1.n2 shifts both edges inwards by exactly the radius: at a right angle
        // the divisor is 1 and the corner moves by the radius along each normal. Where an edge
        // doubles back the normals cancel, and the corner stays put.
        float bend = 1.0f + Dot(n1, n2);
        inset.push_back(bend > 1e-3f ? here + (n1 + n2) * (radius / bend) : here);
    }
    return Polygon(std::move(inset)).Offset(radius);
}

Sdf Sdf::Arc(Vec2 centre, float radius, float from, float to, float thickness) {
    float span = to - from;
    // The small slack lets a full turn pass despite float rounding.
    assert(span > 0 && span <= kTwoPi + 1e-4f && "an arc runs forwards by at most a full turn");
    Vec2 endA = centre + Vec2{std::cos(from), std::sin(from)} * radius;
    Vec2 endB = centre + Vec2{std::cos(to), std::sin(to)} * radius;
    float half = thickness * 0.5f;
    return Sdf(
        [=](Vec2 p) {
            Vec2 q = p - centre;
            // Measures the angle forwards from `from`. fmod keeps the sign, so a negative result
            // gets a full turn added: with `from` at pi, a point straight up gives -1.5 pi, then
            // 0.5 pi.
            float t = std::fmod(std::atan2(q.y, q.x) - from, kTwoPi);
            if (t < 0) t += kTwoPi;
            if (t <= span) return std::fabs(q.Length() - radius) - half;
            // Beyond the sweep the nearer end point counts, which gives the arc round ends.
            return std::min((p - endA).Length(), (p - endB).Length()) - half;
        },
        Around(centre, radius + half, radius + half));
}

Sdf Sdf::Polyline(const std::vector<Vec2>& points, float radius) {
    assert(points.size() >= 2 && "a polyline needs at least two points");
    // Consecutive capsules share an end point, so corners and ends come out round.
    Sdf line = Capsule(points[0], points[1], radius);
    for (std::size_t i = 2; i < points.size(); ++i) {
        line = line.Union(Capsule(points[i - 1], points[i], radius));
    }
    return line;
}

Sdf Sdf::Union(const Sdf& other) const {
    ArtRect a = bounds_, b = other.bounds_;
    // The nearer shape wins, and the box covers both.
    return Sdf([da = distance_, db = other.distance_](Vec2 p) { return std::min(da(p), db(p)); },
               {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                std::max(a.maxY, b.maxY)});
}

Sdf Sdf::Intersect(const Sdf& other) const {
    ArtRect a = bounds_, b = other.bounds_;
    // A point is inside when it is inside both. If the boxes do not meet, the result has its
    // minimum above its maximum, and Fill finds few or no pixels to visit.
    return Sdf([da = distance_, db = other.distance_](Vec2 p) { return std::max(da(p), db(p)); },
               {std::max(a.minX, b.minX), std::max(a.minY, b.minY), std::min(a.maxX, b.maxX),
                std::min(a.maxY, b.maxY)});
}

Sdf Sdf::Subtract(const Sdf& other) const {
    // Negating the second distance swaps its inside and outside. The result cannot outgrow the
    // first shape, so its box is kept.
    return Sdf([da = distance_, db = other.distance_](Vec2 p) { return std::max(da(p), -db(p)); },
               bounds_);
}

Sdf Sdf::Offset(float amount) const {
    // A positive amount grows the shape and a negative one shrinks it. The box is not tightened
    // when shrinking, which costs some extra pixels but stays correct.
    return Sdf([d = distance_, amount](Vec2 p) { return d(p) - amount; },
               Inflate(bounds_, std::max(amount, 0.0f)));
}

Sdf Sdf::Outline(float thickness) const {
    float half = thickness * 0.5f;
    return Sdf([d = distance_, half](Vec2 p) { return std::fabs(d(p)) - half; },
               Inflate(bounds_, half));
}

Sdf Sdf::Translate(Vec2 by) const {
    ArtRect b = bounds_;
    // The shape moves by `by` because the point is moved back by the same amount before the
    // lookup.
    return Sdf([d = distance_, by](Vec2 p) { return d(p - by); },
               {b.minX + by.x, b.minY + by.y, b.maxX + by.x, b.maxY + by.y});
}

Sdf Sdf::Rotate(Vec2 pivot, float angle) const {
    float cs = std::cos(angle), sn = std::sin(angle);
    ArtRect b = bounds_;
    // Starts inverted so that the first corner sets all four limits.
    ArtRect turned{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner :
         {Vec2{b.minX, b.minY}, Vec2{b.maxX, b.minY}, Vec2{b.minX, b.maxY}, Vec2{b.maxX, b.maxY}}) {
        Vec2 q = corner - pivot;
        // A positive angle turns +x towards +y. The box around the four turned corners may be
        // looser than the shape needs, but it still encloses it.
        Vec2 r = pivot + Vec2{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
        turned = {std::min(turned.minX, r.x), std::min(turned.minY, r.y),
                  std::max(turned.maxX, r.x), std::max(turned.maxY, r.y)};
    }
    return Sdf(
        [d = distance_, pivot, cs, sn](Vec2 p) {
            Vec2 q = p - pivot;
            // Applies the opposite turn to the point, so the original function is asked where that
            // point lay before the rotation.
            return d(pivot + Vec2{q.x * cs + q.y * sn, -q.x * sn + q.y * cs});
        },
        turned);
}
