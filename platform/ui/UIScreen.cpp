#include "platform/ui/UIScreen.h"

UIScreen& UIScreen::mainScreen() {
  static UIScreen screen;
  return screen;
}

void UIScreen::setSize(CGSize size, CGFloat scale) {
  size_ = size;
  scale_ = scale > 0 ? scale : 1;
}
