#pragma once

#include <functional>

#include "platform/ui/UIViewController.h"

namespace ui_internal {

// The animations of a modal presentation by transition style. The presented view
// already stands at its final frame in the window; `other` is the view it covers or
// uncovers (nullptr: none), which a flip turns away or back. `done` runs when the
// animation ends, with every transform and alpha put back.
class ModalTransition {
 public:
  using Done = std::function<void(bool finished)>;

  static void present(UIModalTransitionStyle style, UIView& presented, UIView* other, double duration, Done done);
  static void dismiss(UIModalTransitionStyle style, UIView& presented, UIView* other, double duration, Done done);
};

}  // namespace ui_internal
