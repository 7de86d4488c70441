/*
 * Fills the controller's view with equal-width buttons and reports a tap to the delegate together
 * with the stored userInfo. viewDidLoad sets the titles that viewWillAppear divides the width by,
 * so it has to run first. Each button carries its position in its tag, which buttonClicked turns
 * into the delegate's index.
 */
#include "app/course/screens/older/DiscussAcitonListViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<DiscussAcitonListViewController> DiscussAcitonListViewController::initWIthUserInfo(Json userInfo) {
  auto strip = std::make_shared<DiscussAcitonListViewController>();
  strip->userInfo_ = std::move(userInfo);
  return strip;
}

void DiscussAcitonListViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  titleArray_ = {"复制", "举报"};
}

void DiscussAcitonListViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIView& root = *view();
  // Loops over a copy because removal changes the subviews list; without this clearing, every new
  // appearance would stack another row of buttons.
  for (const auto& old : std::vector<std::shared_ptr<UIView>>(root.subviews())) old->removeFromSuperview();
  const CGFloat width = root.bounds().size.width / static_cast<CGFloat>(titleArray_.size());
  // Weak, since the view holds the buttons and a strong capture would keep the controller alive
  // through its own view.
  const std::weak_ptr<DiscussAcitonListViewController> weak =
      std::static_pointer_cast<DiscussAcitonListViewController>(sharedController());
  for (size_t i = 0; i < titleArray_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(static_cast<CGFloat>(i) * width, 0, width, root.bounds().size.height));
    button->setTag(kFirstButtonTag + static_cast<long>(i));
    button->setTitle(titleArray_[i], UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(15));
    button->setBackgroundColor(UIColor::clearColor());
    button->addTarget([weak](UIControl& control, UIEvent*) {
      if (auto strip = weak.lock()) strip->buttonClicked(control.tag());
    }, UIControlEventTouchUpInside);
    root.addSubview(button);
  }
}

void DiscussAcitonListViewController::buttonClicked(long tag) {
  // Tag 100 gives 0 and 101 gives 1.
  if (auto delegate = delegate_.lock()) delegate->discussAcitonList(*this, userInfo_, tag == kFirstButtonTag ? 0 : 1);
}
