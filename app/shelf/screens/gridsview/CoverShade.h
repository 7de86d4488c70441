#pragma once

#include <memory>

#include "platform/core/CGGeometry.h"

class CALayer;

// The dark shade laid over a book's cover in the grid: over the pressed cell, and
// over each cell chosen while the shelf is edited. One layer, laid without animation.
class CoverShade {
 public:
  // A shade of black at `alpha`.
  explicit CoverShade(double alpha) : alpha_(alpha) {}

  // Lays the shade over `frame` of `host`, on top of what `host` holds unless it is
  // already there.
  void addAlphaLayerInView(CALayer& host, CGRect frame);
  void removeAlphaLayer();
  bool shown() const;

 private:
  double alpha_;
  std::shared_ptr<CALayer> layer_;
};
