/*
 * Wraps the callback in a recognizer block that ignores the recognizer it receives, so `tapped`
 * needs no gesture type.
 */
#include "app/course/screens/homes/RowSwipeGestures.h"

#include <memory>

#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIView.h"

void addRowTapGesture(UIView& tapArea, std::function<void()> tapped) {
  auto tap = std::make_shared<UITapGestureRecognizer>([tapped = std::move(tapped)](UIGestureRecognizer&) { tapped(); });
  tapArea.addGestureRecognizer(tap);
}
