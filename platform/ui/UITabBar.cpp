/*
 * Builds a row of tab buttons from a list of bar items and keeps their look in step with those
 * items. Setting the items hooks a change handler to each and makes the buttons anew; a later
 * change of an item, the selection or the tint goes through refresh, which rewrites the existing
 * buttons and asks for a layout. items_ and tabs_ run in parallel by index, and selected_ is an
 * index into both, -1 for none. A tap does not move the selection here: it is reported to the
 * selection handler, and the look changes once setSelectedItem is called.
 */
#include "platform/ui/UITabBar.h"

#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {
constexpr CGFloat kImageSide = 30;
// Also the least width of a badge, so short text gives a circle: the corner radius is half of
// this, 9.
constexpr CGFloat kBadgeHeight = 18;
const UIColor kNormalColor = UIColor::colorWithWhite(0.57);
}  // namespace

// The views of one tab. Image, title and badge are subviews of the button, so their frames are in
// its coordinates and they leave the bar with it.
struct UITabBar::Tab {
  std::shared_ptr<UIControl> button;
  std::shared_ptr<UIImageView> image;
  std::shared_ptr<UILabel> title;
  std::shared_ptr<UILabel> badge;
};

UITabBar::UITabBar()
    : UITabBar(CGRectMake(0, UIScreen::mainScreen().bounds().size.height - kHeight,
                          UIScreen::mainScreen().bounds().size.width, kHeight)) {}

UITabBar::UITabBar(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
}

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items) {
  // Items may live on elsewhere, so the old ones are unhooked first; an item in both lists gets
  // its handler again below.
  for (auto& item : items_) item->setChangeHandler({});
  items_ = std::move(items);
  // Items can outlive the bar, so their handlers hold it weakly. The bar must already be owned by
  // a shared_ptr here, or the weak pointer is empty and the handlers do nothing.
  std::weak_ptr<UIResponder> weak = weak_from_this();
  for (auto& item : items_) {
    item->setChangeHandler([weak] {
      if (auto self = weak.lock()) static_cast<UITabBar*>(self.get())->refresh();
    });
  }
  // The selection is kept by index, not by item: with tab 3 selected, a new list of three items
  // clears it, while one of four leaves index 3 selected, whichever item is there.
  if (selected_ >= static_cast<long>(items_.size())) selected_ = -1;
  rebuild();
}

UITabBarItem* UITabBar::selectedItem() const {
  return selected_ >= 0 && selected_ < static_cast<long>(items_.size()) ? items_[selected_].get() : nullptr;
}

// An item that is not in the list leaves nothing selected. If an item occurs twice, its last place
// wins.
void UITabBar::setSelectedItem(const UITabBarItem* item) {
  selected_ = -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) selected_ = static_cast<long>(i);
  }
  refresh();
}

void UITabBar::setBarTintColor(std::optional<UIColor> color) {
  setBackgroundColor(color ? *color : UIColor::colorWithRGB255(247, 247, 247));
}

void UITabBar::setBackgroundImage(UIImagePtr image) {
  if (background_) background_->removeFromSuperview();
  background_.reset();
  if (!image) return;
  auto view = std::make_shared<UIImageView>(image);
  view->setFrame(bounds());
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  background_ = view;
  insertSubview(view, 0);
}

UIControl* UITabBar::buttonAtIndex(size_t index) const {
  return index < tabs_.size() ? tabs_[index]->button.get() : nullptr;
}

// The label's hidden flag is the record here: an item with an empty badge value still counts as
// having a badge.
std::optional<std::string> UITabBar::badgeTextAtIndex(size_t index) const {
  if (index >= tabs_.size() || tabs_[index]->badge->isHidden()) return std::nullopt;
  return tabs_[index]->badge->text();
}

void UITabBar::rebuild() {
  for (auto& tab : tabs_) tab->button->removeFromSuperview();
  tabs_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto tab = std::make_shared<Tab>();
    tab->button = std::make_shared<UIControl>();
    tab->image = std::make_shared<UIImageView>();
    tab->image->setContentMode(UIViewContentModeCenter);
    tab->title = std::make_shared<UILabel>();
    tab->title->setFont(UIFont::systemFontOfSize(10));
    tab->title->setTextAlignment(NSTextAlignmentCenter);
    tab->title->setBackgroundColor(UIColor::clearColor());
    tab->badge = std::make_shared<UILabel>();
    tab->badge->setFont(UIFont::systemFontOfSize(13));
    tab->badge->setTextColor(UIColor::whiteColor());
    tab->badge->setTextAlignment(NSTextAlignmentCenter);
    tab->badge->setBackgroundColor(UIColor::redColor());
    tab->badge->layer().setCornerRadius(kBadgeHeight / 2);
    tab->badge->setClipsToBounds(true);
    for (auto* v : {static_cast<UIView*>(tab->image.get()), static_cast<UIView*>(tab->title.get()),
                    static_cast<UIView*>(tab->badge.get())}) {
      v->setUserInteractionEnabled(false);
      tab->button->addSubview(v->sharedView());
    }
    // The index is fixed when the button is made; it stays right because setItems makes all
    // buttons anew.
    tab->button->addTarget(
        [this, i](UIControl&, UIEvent*) {
          if (onSelect_) onSelect_(i);
        },
        UIControlEventTouchUpInside, this);
    addSubview(tab->button);
    tabs_.push_back(tab);
  }
  refresh();
}

void UITabBar::refresh() {
  for (size_t i = 0; i < tabs_.size() && i < items_.size(); ++i) {
    auto& item = *items_[i];
    auto& tab = *tabs_[i];
    const bool selected = static_cast<long>(i) == selected_;
    UIImagePtr image = selected && item.selectedImage() ? item.selectedImage() : item.image();
    tab.image->setImage(image);
    tab.title->setText(item.title().value_or(""));
    tab.title->setTextColor(selected ? selectedTint_.value_or(UIColor::systemBlueColor()) : kNormalColor);
    tab.badge->setHidden(!item.badgeValue());
    tab.badge->setText(item.badgeValue().value_or(""));
  }
  // Badge width and title offset come from the item, so new contents need new frames.
  setNeedsLayout();
}

void UITabBar::layoutSubviews() {
  if (tabs_.empty()) return;
  const CGRect b = bounds();
  // A bar 320 wide with four tabs gives 80 to each: the image starts at x = 25 and the badge at x
  // = 46.
  const CGFloat w = b.size.width / static_cast<CGFloat>(tabs_.size());
  for (size_t i = 0; i < tabs_.size(); ++i) {
    auto& tab = *tabs_[i];
    const UIOffset adjust = items_[i]->titlePositionAdjustment();
    tab.button->setFrame(CGRectMake(w * static_cast<CGFloat>(i), 0, w, b.size.height));
    tab.image->setFrame(CGRectMake((w - kImageSide) / 2, 3, kImageSide, kImageSide));
    tab.title->setFrame(CGRectMake(adjust.horizontal, 34 + adjust.vertical, w, 12));
    // Text 8 wide gives the minimum of 18; text 20 wide gives 30.
    CGFloat badgeWidth = std::max(kBadgeHeight, tab.badge->sizeThatFits(CGSizeMake(w, kBadgeHeight)).width + 10);
    tab.badge->setFrame(CGRectMake(w / 2 + 6, 2, badgeWidth, kBadgeHeight));
  }
}
