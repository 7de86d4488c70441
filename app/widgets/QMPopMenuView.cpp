#include "app/widgets/QMPopMenuView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

QMPopMenuView::QMPopMenuView(CGRect frame) : UIView(frame) {}

QMPopMenuView::~QMPopMenuView() = default;

std::shared_ptr<QMPopMenuView> QMPopMenuView::create(const std::shared_ptr<UIView>& parentView) {
  auto menu = std::make_shared<QMPopMenuView>(parentView ? parentView->frame() : CGRectZero);
  menu->parentView_ = parentView;
  menu->setBackgroundColor(UIColor::clearColor());

  menu->backgroundButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  menu->backgroundButton_->setFrame(menu->bounds());
  menu->backgroundButton_->setBackgroundColor(UIColor::clearColor());
  menu->backgroundButton_->setTag(kBackgroundButtonTag);
  std::weak_ptr<QMPopMenuView> weak = menu;
  menu->backgroundButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->buttonPressed();
      },
      UIControlEventTouchUpInside);
  menu->addSubview(menu->backgroundButton_);

  menu->menuBgView_ = std::make_shared<UIView>(CGRectMake(0, 0, kBoxWidth, 0));
  menu->menuBgView_->setBackgroundColor(UIColor::clearColor());
  auto picture = UIImage::imageNamed(kBackgroundImageName);
  if (picture) picture = picture->resizableImageWithCapInsets(UIEdgeInsetsMake(10, 10, 15, 25));
  menu->backgroundImageView_ = std::make_shared<UIImageView>(picture);
  menu->backgroundImageView_->setFrame(CGRectMake(0, 0, kBoxWidth, 0));
  menu->backgroundImageView_->setTag(kBackgroundImageTag);
  menu->menuBgView_->addSubview(menu->backgroundImageView_);
  menu->addSubview(menu->menuBgView_);
  return menu;
}

CGFloat QMPopMenuView::getBgViewHeightWithCount(int64_t count) {
  if (count <= 0) return kEmptyBoxHeight;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  return static_cast<CGFloat>(count) * kEntryHeight + kEmptyBoxHeight + static_cast<CGFloat>(count - 1) * pixel;
}

int64_t QMPopMenuView::tagAt(size_t index) const {
  const int64_t position = static_cast<int64_t>(index);
  if (!menuTagArray_.is_array() || menuTagArray_.size() != menuTitleArray_.size()) return position;
  const Json& item = menuTagArray_[index];
  if (!item.is_number()) return position;
  const int64_t tag = item.get<int64_t>();
  return tag == -1 ? position : tag;
}

void QMPopMenuView::buildEntries() {
  if (menuTitleArray_.empty()) return;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  std::weak_ptr<QMPopMenuView> weak = std::static_pointer_cast<QMPopMenuView>(sharedView());
  CGFloat y = kFirstEntryTop;
  for (size_t i = 0; i < menuTitleArray_.size(); ++i) {
    if (i > 0) {
      auto line = std::make_shared<UIView>(CGRectMake(kSeparatorX, y, kSeparatorWidth, pixel));
      line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
      menuBgView_->addSubview(line);
      y += pixel;
    }
    auto entry = UIButton::buttonWithType(UIButtonTypeCustom);
    entry->setFrame(CGRectMake(kEntryX, y, kEntryWidth, kEntryHeight));
    entry->setBackgroundColor(UIColor::whiteColor());
    entry->titleLabel()->setFont(getDefaultFontWithSize(kFontSize));
    entry->setTitle(menuTitleArray_[i], UIControlStateNormal);
    entry->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    entry->setTitleColor(UIColor::colorWithRGB255(0, 156, 250), UIControlStateHighlighted);
    entry->setTag(static_cast<long>(kEntryTagOffset + tagAt(i)));
    entry->addTarget(
        [weak](UIControl& sender, UIEvent*) {
          if (auto self = weak.lock()) self->sheetElementClick(static_cast<UIButton&>(sender));
        },
        UIControlEventTouchUpInside);
    menuBgView_->addSubview(entry);
    y += kEntryHeight;
  }
}

void QMPopMenuView::show() {
  setHidden(false);
  buildEntries();

  const CGRect screen = UIScreen::mainScreen().bounds();
  const CGFloat height = screen.size.height - (DeviceProfile::current().systemMajorVersion() < 7 ? 20 : 0);
  const CGRect full = CGRectMake(0, 0, screen.size.width, height);
  setFrame(full);
  backgroundButton_->setFrame(full);
  sendSubviewToBack(backgroundButton_.get());
  const CGFloat boxHeight = std::min(defaultBgViewHeight(), getBgViewHeightWithCount(maxMenuCount_));
  menuBgView_->setFrame(CGRectMake(menuOffsetX_ - kBoxWidth, menuOffsetY_, kBoxWidth, boxHeight));
  backgroundImageView_->setFrame(CGRectMake(0, 0, kBoxWidth, boxHeight));
  setBackgroundColor(UIColor::clearColor());

  if (auto parent = parentView_.lock()) parent->addSubview(sharedView());
  backgroundButton_->setEnabled(touchInBackgroundEnabled_);
  menuBgView_->setAlpha(0);
  UIView::animateWithDuration(0, [this] {
    if (!backgroundColorHidden_) setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    menuBgView_->setAlpha(1);
  });
}

void QMPopMenuView::close() {
  auto keep = sharedView();
  std::weak_ptr<UIView> weak = keep;
  UIView::animateWithDuration(
      0, 0, 0,
      [this] {
        setBackgroundColor(UIColor::clearColor());
        menuBgView_->setAlpha(0);
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->removeFromSuperview();
      });
}

void QMPopMenuView::sheetElementClick(UIButton& entry) {
  auto keep = sharedView();
  if (auto d = delegate()) d->qmpopMenuView(*this, entry.tag() - kEntryTagOffset);
  close();
}

void QMPopMenuView::buttonPressed() {
  auto keep = sharedView();
  if (auto d = delegate()) d->dissmissQMPopMenuView();
  close();
}
