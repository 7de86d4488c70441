/*
 * Turns a stack of navigation items into the bar's subviews in two stages. rebuild() decides which
 * views exist, from the top item and the one below it, and runs on setItems() and when the top
 * item reports a change; layoutSubviews() then sizes and places them. Colours, font and background
 * picture come in separately through applyAppearance(), run by the constructor, the setters and
 * each layout. The items are raw pointers, so their owner has to call setItems() without an item
 * before destroying it.
 */
#include "platform/ui/UINavigationBar.h"

#include <algorithm>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBarAppearance.h"
#include "platform/ui/UIScreen.h"

namespace navigation_bar {
constexpr CGFloat kSideMargin = 8;
constexpr CGFloat kMinItemWidth = 44;
// Counted as three bytes each where it is used: 12 * 3 = 36 bytes, which is twelve Chinese
// characters in UTF-8 or 36 ASCII letters. A longer title is replaced by the default one, not cut.
constexpr size_t kMaxBackTitleUnits = 12;
constexpr CGFloat kTitleFontSize = 17;

UIColor defaultBarColor() { return UIColor::colorWithRGB255(247, 247, 247); }
}  // namespace navigation_bar

UINavigationBar::UINavigationBar() : UINavigationBar(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeight)) {}

UINavigationBar::UINavigationBar(CGRect frame) : UIView(frame) {
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleLabel_ = std::make_shared<UILabel>();
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  backButton_ = UIButton::buttonWithType(UIButtonTypeSystem);
  backButton_->titleLabel()->setFont(UIFont::systemFontOfSize(17));
  backButton_->setHidden(true);
  backButton_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (backAction_) backAction_();
      },
      UIControlEventTouchUpInside, this);
  applyAppearance();
}

UINavigationBarAppearance& UINavigationBar::appearance() {
  static UINavigationBarAppearance registry;
  return registry;
}

// Called from both rebuild() and layoutSubviews(), whichever comes first; the label's superview
// tells for both subviews whether they are already in.
void UINavigationBar::installSubviews() {
  if (titleLabel_->superview() == this) return;
  addSubview(titleLabel_);
  addSubview(backButton_);
}

void UINavigationBar::setItems(std::vector<UINavigationItem*> items) {
  // Old handlers are cleared before the new one is set, or an item in both lists would lose its
  // handler. The old pointers are followed here, so those items must still be alive.
  for (auto* item : items_) item->setChangeHandler({});
  items_ = std::move(items);
  // An item may outlive the bar, so its handler holds the bar weakly and does nothing once the bar
  // is gone.
  std::weak_ptr<UIResponder> weak = weak_from_this();
  if (auto* top = topItem()) {
    top->setChangeHandler([weak] {
      if (auto self = weak.lock()) static_cast<UINavigationBar*>(self.get())->rebuild();
    });
  }
  rebuild();
}

void UINavigationBar::setTitleTextAttributes(std::optional<NSAttributes> attributes) {
  titleTextAttributes_ = std::move(attributes);
  applyAppearance();
}

void UINavigationBar::setBarTintColor(std::optional<UIColor> color) {
  barTint_ = std::move(color);
  applyAppearance();
}

void UINavigationBar::setBackgroundImage(UIImagePtr image) {
  backgroundImage_ = std::move(image);
  applyAppearance();
}

void UINavigationBar::applyAppearance() {
  const UINavigationBarAppearance& shared = appearance();
  // The attributes are taken as a whole set, not merged: a bar given only a colour of its own gets
  // the bold 17-point font even if the registry names another.
  const NSAttributes& attributes = titleTextAttributes_ ? *titleTextAttributes_ : shared.titleTextAttributes();
  // Only changes are applied: this runs in every layout pass.
  UIFontPtr font = NSAttributesFont(attributes);
  if (!font) font = UIFont::boldSystemFontOfSize(navigation_bar::kTitleFontSize);
  if (!titleLabel_->font() || !titleLabel_->font()->isEqual(*font)) titleLabel_->setFont(font);
  UIColor color = NSAttributesColor(attributes, NSForegroundColorAttributeName).value_or(UIColor::blackColor());
  if (!(titleLabel_->textColor() == color)) titleLabel_->setTextColor(color);
  UIColor tint = barTint_ ? *barTint_ : shared.barTintColor().value_or(navigation_bar::defaultBarColor());
  if (!(backgroundColor() == std::optional<UIColor>(tint))) setBackgroundColor(tint);

  UIImagePtr image = backgroundImage_ ? backgroundImage_ : shared.backgroundImage();
  if (!image) {
    if (background_) background_->removeFromSuperview();
    background_.reset();
    return;
  }
  // Pictures are compared by pointer: the same one keeps its view, while another UIImage object
  // gets a new view at the back.
  if (background_ && background_->image() == image) return;
  if (background_) background_->removeFromSuperview();
  background_ = std::make_shared<UIImageView>(image);
  background_->setFrame(bounds());
  background_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  insertSubview(background_, 0);
}

std::shared_ptr<UIView> UINavigationBar::viewForItem(const std::shared_ptr<UIBarButtonItem>& item) {
  if (!item) return nullptr;
  // A custom view is used as it is; the item's title, image, style and enabled state only shape
  // the button built below, which is made anew on each rebuild.
  if (item->customView()) return item->customView();
  auto button = UIButton::buttonWithType(UIButtonTypeSystem);
  if (item->title()) button->setTitle(*item->title(), UIControlStateNormal);
  if (item->image()) button->setImage(item->image(), UIControlStateNormal);
  button->titleLabel()->setFont(item->style() == UIBarButtonItemStyleDone ? UIFont::boldSystemFontOfSize(17)
                                                                           : UIFont::systemFontOfSize(17));
  button->setEnabled(item->isEnabled());
  std::weak_ptr<UIBarButtonItem> weak = item;
  button->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto i = weak.lock()) i->perform();
      },
      UIControlEventTouchUpInside);
  return button;
}

void UINavigationBar::rebuild() {
  installSubviews();
  for (auto* v : {leftView_.get(), rightView_.get(), titleView_.get()}) {
    if (v && v->superview() == this) v->removeFromSuperview();
  }
  leftView_.reset();
  rightView_.reset();
  titleView_.reset();
  UINavigationItem* top = topItem();
  titleLabel_->setText(top ? top->title() : "");
  if (top && top->titleView()) {
    titleView_ = top->titleView();
    addSubview(titleView_);
  }
  titleLabel_->setHidden(titleView_ != nullptr);
  if (top) {
    leftView_ = viewForItem(top->leftBarButtonItem());
    rightView_ = viewForItem(top->rightBarButtonItem());
  }
  if (leftView_) addSubview(leftView_);
  if (rightView_) addSubview(rightView_);
  // For items [A, B] the button names A. With A alone backItem() is null and the button stays
  // hidden, as it does when B has a left item or hides its back button.
  UINavigationItem* back = backItem();
  const bool showBack = back && top && !leftView_ && !top->hidesBackButton();
  backButton_->setHidden(!showBack);
  if (showBack) {
    std::string title = back->backBarButtonItem() && back->backBarButtonItem()->title()
                            ? *back->backBarButtonItem()->title()
                            : back->title();
    if (title.empty() || title.size() > navigation_bar::kMaxBackTitleUnits * 3) title = kDefaultBackTitle;
    backButton_->setTitle("‹ " + title, UIControlStateNormal);
  }
  setNeedsLayout();
}

void UINavigationBar::layoutSubviews() {
  installSubviews();
  applyAppearance();
  const CGRect b = bounds();
  auto place = [&](UIView* v, bool left) {
    if (!v) return CGFloat(0);
    CGSize size = v->frame().size;
    // Buttons are measured and stretched to the bar's height; other views keep the size they came
    // with.
    if (dynamic_cast<UIButton*>(v) && v != titleView_.get()) {
      size = v->sizeThatFits(b.size);
      size.width = std::max(size.width, navigation_bar::kMinItemWidth);
      size.height = b.size.height;
    }
    CGFloat x = left ? navigation_bar::kSideMargin : b.size.width - navigation_bar::kSideMargin - size.width;
    v->setFrame(CGRectMake(x, (b.size.height - size.height) / 2, size.width, size.height));
    return size.width + navigation_bar::kSideMargin;
  };
  // On a 320-point bar, a back button measuring 30 is widened to 44 and put at x = 8, which
  // returns 52. With no right item, side is 52 + 8 = 60, so the title starts at 60 and is 320 -
  // 120 = 200 wide, centred on the bar.
  CGFloat leftWidth = place(leftView_ ? leftView_.get() : (backButton_->isHidden() ? nullptr : backButton_.get()), true);
  CGFloat rightWidth = place(rightView_.get(), false);
  CGFloat side = std::max(leftWidth, rightWidth) + navigation_bar::kSideMargin;
  CGRect titleRect = CGRectMake(side, 0, std::max<CGFloat>(0, b.size.width - 2 * side), b.size.height);
  titleLabel_->setFrame(titleRect);
  if (titleView_) {
    CGSize s = titleView_->frame().size;
    titleView_->setFrame(CGRectMake((b.size.width - s.width) / 2, (b.size.height - s.height) / 2, s.width, s.height));
  }
}

std::string UINavigationBar::displayedText() const { return titleLabel_->text(); }
