/*
 * Sweeps a grid from the top row down, cutting each row into runs and growing rectangles downward
 * while the same run repeats. The indices in open tie one row to the next.
 */
#include "engine/content/CellRects.h"

#include <cassert>

std::vector<CellRect> CellRects::Merge(int width, int height,
                                       const std::function<bool(int, int)>& filled) {
    std::vector<CellRect> rects;
    std::vector<std::size_t> open;  // rectangles whose bottom is the row just above
    for (int row = height - 1; row >= 0; --row) {
        std::vector<std::size_t> nextOpen;
        for (int c = 0; c < width;) {
            if (!filled(c, row)) {
                ++c;
                continue;
            }
            int start = c;
            while (c < width && filled(c, row)) ++c;
            int runWidth = c - start;
            bool extended = false;
            for (std::size_t i : open) {
                CellRect& r = rects[i];
                // Only an exact match joins: a run of columns 2 to 4 under one of columns 2 to 5
                // starts a new rectangle.
                if (r.column == start && r.width == runWidth) {
                    r.row = row;
                    ++r.height;
                    nextOpen.push_back(i);
                    extended = true;
                    break;
                }
            }
            if (!extended) {
                rects.push_back({start, row, runWidth, 1});
                nextOpen.push_back(rects.size() - 1);
            }
        }
        // A rectangle that was not extended drops out here, so it cannot grow again across a gap.
        open.swap(nextOpen);
    }
    for ([[maybe_unused]] const CellRect& r : rects)
        assert(r.width > 0 && r.height > 0 && "a merged rectangle covers at least one cell");
    return rects;
}
