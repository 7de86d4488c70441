/*
 * Builds a message with a reload button and passes each press on to a delegate as refreshPage.
 */
#include "app/pagebook/screens/content/FVRefreshView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

// Use this factory instead of the constructor: the button's target needs a weak pointer, which
// exists only once the view is shared. The weak capture also avoids a cycle, as the view owns the
// button.
std::shared_ptr<FVRefreshView> FVRefreshView::create(CGRect frame) {
  auto view = std::make_shared<FVRefreshView>(frame);
  std::weak_ptr<FVRefreshView> weak = view;
  view->refreshButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->buttonPressed();
      },
      UIControlEventTouchUpInside);
  return view;
}

FVRefreshView::FVRefreshView(CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width, h = frame.size.height;
  const UIColor grey = UIColor::colorWithRGB255(178, 178, 178);
  refreshLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, w, h / 2));
  refreshLabel_->setText(kMessage);
  refreshLabel_->setTextColor(grey);
  refreshLabel_->setFont(getDefaultFontWithSize(14));
  refreshLabel_->setBackgroundColor(UIColor::clearColor());
  refreshLabel_->setTextAlignment(NSTextAlignmentCenter);
  addSubview(refreshLabel_);

  // At 200 by 80 the button lands at x = (200 - 90) / 2 = 55 and y = 40 + (40 - 30) / 2 = 45.
  refreshButton_ = std::make_shared<UIButton>(
      CGRectMake((w - kButtonWidth) / 2, h / 2 + (h / 2 - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
  refreshButton_->setBackgroundColor(UIColor::colorWithRGB255(243, 243, 243));
  refreshButton_->setTitle(std::string(kButtonTitle), UIControlStateNormal);
  refreshButton_->setTitleColor(grey, UIControlStateNormal);
  refreshButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  addSubview(refreshButton_);
}

void FVRefreshView::buttonPressed() {
  // The view does not own its delegate; once that is gone, a press does nothing.
  if (auto delegate = delegate_.lock()) delegate->refreshPage();
}
