#pragma once
// An RGBA drawing surface in float, addressed in drawing units: the shorter side of the canvas
// is 1 unit long, so a drawing keeps its proportions at any pixel size and a long side simply
// has more room. Shapes are painted over what is there with anti-aliased edges taken from
// their signed distance.

#include <cstdint>
#include <vector>

#include "frontend/art/Paint.h"
#include "frontend/art/Sdf.h"

class PaintCanvas {
  public:
    PaintCanvas(int pixelWidth, int pixelHeight);

    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    // Extents in drawing units; the shorter one is 1.
    float Width() const { return static_cast<float>(pixelWidth_) / unit_; }
    float Height() const { return static_cast<float>(pixelHeight_) / unit_; }
    // One pixel in drawing units, for hairlines that must stay visible at small sizes.
    float Pixel() const { return 1.0f / unit_; }

    // Paints the shape over the canvas. `feather` widens the soft edge (drawing units), for
    // glows; the edge is never sharper than one pixel.
    void Fill(const Sdf& shape, const Paint& paint, float feather = 0);

    // Straight-alpha 8-bit RGBA of one pixel, as an image file would hold it.
    void PixelRgba8(int x, int y, std::uint8_t out[4]) const;

  private:
    int pixelWidth_, pixelHeight_;
    float unit_;
    // Premultiplied RGBA, row by row.
    std::vector<float> pixels_;
};
