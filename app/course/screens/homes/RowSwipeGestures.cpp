#include "app/course/screens/homes/RowSwipeGestures.h"

#include <memory>

#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIView.h"

void addRowSwipeGestures(UIView& panel, UIView& tapArea, std::function<void(bool left)> swiped,
                         std::function<void()> tapped) {
  auto left = std::make_shared<UISwipeGestureRecognizer>([swiped](UIGestureRecognizer&) { swiped(true); });
  left->setDirection(UISwipeGestureRecognizerDirectionLeft);
  auto right = std::make_shared<UISwipeGestureRecognizer>([swiped](UIGestureRecognizer&) { swiped(false); });
  right->setDirection(UISwipeGestureRecognizerDirectionRight);
  panel.addGestureRecognizer(left);
  panel.addGestureRecognizer(right);
  auto tap = std::make_shared<UITapGestureRecognizer>([tapped = std::move(tapped)](UIGestureRecognizer&) { tapped(); });
  tap->requireGestureRecognizerToFail(left);
  tap->requireGestureRecognizerToFail(right);
  tapArea.addGestureRecognizer(tap);
}
