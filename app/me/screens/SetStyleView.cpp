/*
 * Draws a horizontal strip of colour buttons from an archive in the user defaults and lets the
 * user choose one. The choice is stored as a one-based number, which layoutSubviews reads back to
 * mark the matching button, while a press stores a new number and then tells the delegate.
 */
#include "app/me/screens/SetStyleView.h"

#include "platform/core/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColorCoding.h"
#include "platform/ui/UIImage.h"

SetStyleView::SetStyleView(CGRect frame) : UIScrollView(frame) {}

std::shared_ptr<SetStyleView> SetStyleView::create(CGRect frame) {
  auto view = std::make_shared<SetStyleView>(frame);
  // Runs after make_shared because build() calls sharedView(), which needs the strip to be owned
  // by a shared pointer already.
  view->build();
  return view;
}

void SetStyleView::build() {
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  std::vector<UIColor> colors;
  // A missing archive, or one that can't be decoded, leaves the list empty and no buttons are
  // made.
  if (const auto archive = NSUserDefaults::standardUserDefaults().dataForKey(kSkinColorsKey))
    colors = UIColorCoding::colorsFromArchive(*archive).value_or(std::vector<UIColor>{});
  const CGFloat height = bounds().size.height;
  std::weak_ptr<UIView> weak = sharedView();
  for (size_t i = 0; i < colors.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(kButtonStep * static_cast<CGFloat>(i), (height - kButtonSide) / 2, kButtonSide, kButtonSide));
    button->setBackgroundColor(colors[i]);
    button->layer().setCornerRadius(3);
    button->setImage(UIImage::imageNamed("style_mark.png"), UIControlStateSelected);
    button->setImageEdgeInsets(UIEdgeInsets{2, 2, 0, 0});
    // The tag is the zero-based colour index; btnPressed adds one to it before storing.
    button->setTag(static_cast<long>(i));
    button->addTarget(
        [weak](UIControl& control, UIEvent*) {
          auto strip = std::static_pointer_cast<SetStyleView>(weak.lock());
          if (auto* pressed = dynamic_cast<UIButton*>(&control); strip && pressed) strip->btnPressed(*pressed);
        },
        UIControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
  }
  setContentSize(CGSizeMake(kButtonStep * static_cast<CGFloat>(colors.size()) - 11, height));
}

void SetStyleView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  // An unset key reads as 0, which matches no button. A stored 3 selects the button at index 2.
  const int64_t chosen = NSUserDefaults::standardUserDefaults().integerForKey(kSkinColorKey);
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(static_cast<int64_t>(i) + 1 == chosen);
}

void SetStyleView::btnPressed(UIButton& button) {
  // Pressing the current colour neither writes the setting nor notifies the delegate.
  if (button.isSelected()) return;
  for (const auto& other : buttons_) other->setSelected(false);
  button.setSelected(true);
  // Stored before the delegate is called, so styleChanged() can already read the new choice.
  NSUserDefaults::standardUserDefaults().setInteger(button.tag() + 1, kSkinColorKey);
  if (auto delegate = m_delegate.lock()) delegate->styleChanged();
}
