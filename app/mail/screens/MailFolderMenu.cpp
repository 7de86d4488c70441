/*
 * Builds a drop-down menu inside a given root view: a transparent layer over the whole root, a
 * bubble near its top right corner, and one button per item. The layer's visibility is the menu's
 * only open or closed state. A tap on the layer hides it, and a tap on a button passes the item's
 * index to the callback.
 */
#include "app/mail/screens/MailFolderMenu.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/mail/screens/MailListViewController.h"
#include "app/mail/screens/MailScreenParts.h"
#include "app/widgets/ScreenParts.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"

// The order matters, since the callback receives only a position in this list: 0 is the sent
// folder and 3 the settings. The settings item has a null folder, so test it before using it as a
// name.
const std::vector<MailFolderMenu::Item>& MailFolderMenu::items() {
  static const std::vector<Item> all = {{"已发送", MailListViewController::kSentFolder},
                                        {"草稿箱", MailListViewController::kDraftsFolder},
                                        {"废纸篓", MailListViewController::kTrashFolder},
                                        {"设置", nullptr}};
  return all;
}

MailFolderMenu::MailFolderMenu(UIView& root, std::function<void(size_t)> chosen) {
  menuLayer_ = std::make_shared<UIView>(root.bounds());
  menuLayer_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  menuLayer_->setBackgroundColor(UIColor::clearColor());
  menuLayer_->setHidden(true);
  // The layer owns the recognizer and its closure; a strong pointer here would form a cycle and
  // the layer would never be freed.
  std::weak_ptr<UIView> weakLayer = menuLayer_;
  auto tap = std::make_shared<UITapGestureRecognizer>([weakLayer](UIGestureRecognizer&) {
    if (auto layer = weakLayer.lock()) layer->setHidden(true);
  });
  menuLayer_->addGestureRecognizer(tap);
  const size_t count = items().size();
  const CGFloat width = root.bounds().size.width;
  const CGFloat panelHeight = kItemHeight * static_cast<CGFloat>(count);
  // In a root 320 wide the bubble starts at x = 209 and ends at 313, 7 short of the edge. The
  // panel fits inside it: 2.5 + 99 + 2.5 = 104 across, and 10 above plus 3 below make the extra
  // 13.
  auto bubble = std::make_shared<UIImageView>(CGRectMake(width - 104 - 7, ScreenParts::barHeight() - 6, 104,
                                                        panelHeight + 13));
  bubble->setImage(UIImage::imageNamed(kSheetImage));
  // Image views ignore touches by default, which would leave the buttons inside dead.
  bubble->setUserInteractionEnabled(true);
  auto panel = std::make_shared<UIView>(CGRectMake(2.5, 10, 99, panelHeight));
  panel->setBackgroundColor(UIColor::whiteColor());
  panel->layer().setCornerRadius(4);
  // Clips the square buttons to the panel's rounded corners.
  panel->layer().setMasksToBounds(true);
  // All buttons share one copy of the callback, and their closures do not depend on the menu
  // object.
  auto shared = std::make_shared<std::function<void(size_t)>>(std::move(chosen));
  for (size_t i = 0; i < count; ++i) {
    auto item = UIButton::buttonWithType(UIButtonTypeCustom);
    item->setFrame(CGRectMake(0, kItemHeight * static_cast<CGFloat>(i), 99, kItemHeight));
    item->setTitle(std::string(items()[i].title), UIControlStateNormal);
    item->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    item->setTitleColor(MailScreenParts::blue(), UIControlStateHighlighted);
    item->titleLabel()->setFont(getDefaultFontWithSize(16));
    // The index is captured by value. The closure does not hide the menu; the receiver can call
    // hide().
    item->addTarget([shared, i](UIControl&, UIEvent*) {
      if (*shared) (*shared)(i);
    }, UIControlEventTouchUpInside, this);
    panel->addSubview(item);
    menuItems_.push_back(item);
    // Separators go between items only, so four items get three lines, each ending exactly where
    // the next item begins.
    if (i + 1 < count) {
      auto line = std::make_shared<UIView>(CGRectMake(0, kItemHeight * static_cast<CGFloat>(i + 1) - 0.5, 99, 0.5));
      line->setBackgroundColor(UIColor::colorWithWhite(0.8));
      panel->addSubview(line);
    }
  }
  bubble->addSubview(panel);
  menuLayer_->addSubview(bubble);
  root.addSubview(menuLayer_);
}

void MailFolderMenu::showOrHideMenu() {
  menuLayer_->setHidden(!menuLayer_->isHidden());
  // Views added to the root after the menu was built would otherwise cover it.
  if (!menuLayer_->isHidden())
    if (UIView* root = menuLayer_->superview()) root->bringSubviewToFront(menuLayer_.get());
}

void MailFolderMenu::hide() { menuLayer_->setHidden(true); }
