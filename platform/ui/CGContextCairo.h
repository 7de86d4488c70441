#pragma once

// For kits that draw with a library of their own on Cairo (PDF pages through
// poppler): the Cairo context behind a CGContext. Its matrix is the context's
// current user space (points, top-down); the caller restores any state it changes.
// Taking it counts as a drawing operation, so a view's drawRect that draws only
// through it still gets its bitmap.

typedef struct _cairo cairo_t;
class CGContext;

cairo_t* CGContextGetCairoForDrawing(CGContext& context);
