/*
 * Builds one message box near the bottom of the screen and passes text, showing and dismissal on
 * to it; until createHintView has run, the other calls do nothing.
 */
#include "app/shell/AppHintView.h"

#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIScreen.h"

AppHintView::AppHintView() = default;
AppHintView::~AppHintView() = default;

void AppHintView::createHintView() {
  const CGRect screen = UIScreen::mainScreen().bounds();
  hintView_ = std::make_shared<MessageCenterView>(
      CGRectMake((screen.size.width - 200) / 2, screen.size.height - 135, 200, 60));
  hintView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                 UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  // Transparent at first, so adding the box to a window shows nothing until displayMessage raises
  // the alpha.
  hintView_->setAlpha(0);
}

void AppHintView::displayMessage(const std::string& text) {
  if (!hintView_) return;
  hintView_->updateMessage(text);
  hintView_->setAlpha(1);
  hintView_->show();
}

void AppHintView::dismissMessageViewAfterDelay(double seconds) {
  if (hintView_) hintView_->dismissAfterDelay(seconds);
}

void AppHintView::dismiss() {
  if (hintView_) hintView_->dismiss();
}
