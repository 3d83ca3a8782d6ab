#pragma once
// A 2D shape as a signed distance: negative inside, positive outside, in the drawing's units
// (y down, like the pixels it ends up in). Shapes carry a bounding box so that filling one only
// visits the pixels it can touch, which keeps start-up art generation cheap on phones.

#include <functional>
#include <vector>

#include "common/Vec.h"

struct ArtRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class Sdf {
  public:
    using Distance = std::function<float(Vec2)>;

    Sdf(Distance distance, ArtRect bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float operator()(Vec2 p) const { return distance_(p); }
    const ArtRect& Bounds() const { return bounds_; }

    static Sdf Circle(Vec2 centre, float radius);
    // Cheap ellipse distance: exact on the outline, close enough near it for edge smoothing.
    static Sdf Ellipse(Vec2 centre, float radiusX, float radiusY);
    static Sdf Box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
    // A thick line with round caps.
    static Sdf Capsule(Vec2 a, Vec2 b, float radius);
    static Sdf Polygon(std::vector<Vec2> points);
    // The polygon with its corners rounded by `radius`, keeping its outline where it is straight.
    static Sdf RoundedPolygon(const std::vector<Vec2>& points, float radius);
    // A round-capped stroke along a circle from angle `from` to `to` (radians, clockwise on
    // screen since y points down).
    static Sdf Arc(Vec2 centre, float radius, float from, float to, float thickness);
    // A thick polyline through the points, round joins and caps.
    static Sdf Polyline(const std::vector<Vec2>& points, float radius);

    Sdf Union(const Sdf& other) const;
    Sdf Intersect(const Sdf& other) const;
    Sdf Subtract(const Sdf& other) const;
    // Grows (positive) or shrinks (negative) the shape; growing also rounds its corners.
    Sdf Offset(float amount) const;
    // The band of the given thickness centred on the outline.
    Sdf Outline(float thickness) const;
    Sdf Translate(Vec2 by) const;
    // Turns the shape by `angle` radians about `pivot` (clockwise on screen).
    Sdf Rotate(Vec2 pivot, float angle) const;

  private:
    Distance distance_;
    ArtRect bounds_;
};
