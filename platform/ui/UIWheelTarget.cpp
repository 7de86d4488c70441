#include "platform/ui/UIWheelTarget.h"

#include <algorithm>

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"

namespace {

bool offerTo(UIWindow& window, UIView& view, CGPoint point, CGFloat dy) {
  auto* target = dynamic_cast<UIWheelTarget*>(&view);
  return target && target->wheelScrolled(window.convertPointToView(point, &view), dy);
}

}  // namespace

bool UIWheelScroll(UIWindow& window, CGPoint point, CGFloat dy) {
  if (dy == 0) return false;
  for (UIView* v = window.hitTest(point, nullptr); v; v = v->superview()) {
    if (offerTo(window, *v, point, dy)) return true;
    auto* scroll = dynamic_cast<UIScrollView*>(v);
    if (!scroll) continue;
    if (!scroll->isScrollEnabled()) {
      for (const auto& held : scroll->subviews())
        if (!held->isHidden() && offerTo(window, *held, point, dy)) return true;
      continue;
    }
    CGPoint offset = scroll->contentOffset();
    const CGFloat maxY = std::max<CGFloat>(0, scroll->contentSize().height - scroll->bounds().size.height);
    offset.y = std::clamp<CGFloat>(offset.y + dy, 0, maxY);
    scroll->setContentOffset(offset);
    return true;
  }
  return false;
}
