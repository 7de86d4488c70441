#pragma once

#include "platform/ui/CGGeometry.h"

class UIView;
class UIViewController;

// The root of a course screen that hides the navigation bar, painted white, with
// its width, its height and the height of the screen's title bar:
//   auto [root, W, H, T] = CourseScreenRoot::of(*this, CourseTitleBar::kHeight);
struct CourseScreenRoot {
  UIView& root;
  CGFloat width;
  CGFloat height;
  CGFloat bar;

  static CourseScreenRoot of(UIViewController& screen, CGFloat barHeight);
};
