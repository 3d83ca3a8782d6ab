#pragma once
// Touching cells of one kind merged into few rectangles: each row's runs first, then runs that
// repeat exactly on the rows below join them. A ball rolling along a merged top surface meets no
// seam between boxes, where it could catch on a corner.

#include <functional>
#include <vector>

struct CellRect {
    int column = 0;  // bottom-left cell
    int row = 0;     // counted from the bottom
    int width = 0;
    int height = 0;
};

class CellRects {
  public:
    // The rectangles covering every filled cell once, in reading order of their top-left cells.
    static std::vector<CellRect> Merge(int width, int height,
                                       const std::function<bool(int column, int row)>& filled);
};
