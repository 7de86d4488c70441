/*
 * Counts one operation, then hands out the context's own cairo_t.
 */
#include "platform/ui/CGContextCairo.h"

#include "platform/ui/internal/CairoContext.h"

cairo_t* CGContextGetCairoForDrawing(CGContext& context) {
  ++context.impl().operations;
  return context.impl().cr;
}
