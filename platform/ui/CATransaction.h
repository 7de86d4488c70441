#pragma once

#include <functional>

#include "platform/ui/CAMediaTimingFunction.h"

// Groups layer changes. With actions disabled, changes inside the transaction are
// never animated, not even inside an animation block. The setters outside begin and
// commit change an implicit transaction that lasts until the current turn of the
// main run loop is over. The duration is that of implicit actions (0.25 s).
class CATransaction {
 public:
  static void begin();
  static void commit();
  static void setDisableActions(bool disable);
  static bool disableActions();
  static void setAnimationDuration(double seconds);
  static double animationDuration();
  static void setCompletionBlock(std::function<void()> block);
};
