#pragma once

#include <vector>

#include "platform/ui/CGGeometry.h"

class CGContext;

// The outlines the note layer and its edit overlay both draw, in view points.
namespace NoteShapePaths {

// A highlight band from `first` to `last` (its centre line at first's y), `height`
// points high, with rounded ends and slightly uneven edges. Drawn left to right when
// first is left of last or `leftToRightOnly`, else as the mirror image.
void addBand(CGContext& context, CGPoint first, CGPoint last, int height, bool leftToRightOnly);

// A free line through `points`: quadratic curves through the midpoints, skipping
// points less than a whole point from the previous one used. With `wholePoints`
// every coordinate is truncated and a last straight piece reaches the last point used.
void addFreeLine(CGContext& context, const std::vector<CGPoint>& points, bool wholePoints);

// The band height for a pen width: the width when above 3, else 10, scaled and truncated.
int bandHeight(int width, float zoomIn);

}  // namespace NoteShapePaths
