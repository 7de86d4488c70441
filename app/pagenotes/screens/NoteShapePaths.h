#pragma once

#include <vector>

#include "app/pagenotes/screens/note_type_info.h"
#include "platform/core/CGGeometry.h"

class CGContext;

// The outlines the note layer and its edit overlay both draw, in view points, and
// the layer's strokes painted with them.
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

// The tool kind of a stroke (its first record's), kNone for none.
int32_t kindOf(const note_stroke& stroke);

// Paints every stroke of at least two records that is not lifted for editing, in
// base units scaled by `zoomIn` to view points.
void draw_shapes(CGContext& context, const std::vector<note_stroke>& strokes, float zoomIn);

}  // namespace NoteShapePaths
