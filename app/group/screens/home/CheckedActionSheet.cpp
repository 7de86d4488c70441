/*
 * Runs a bottom sheet through one slide in and one slide out. show() sizes the sheet, adds it to
 * the parent, has build() create the views from the stored titles, and animates the content up.
 * Option and cancel buttons go through answer(), which starts close() and then tells the delegate,
 * while the background goes to close() alone. Titles and the checked index are read once, in
 * build(), so they must be set before show(). closing_ is never cleared, so one sheet gives at
 * most one answer.
 */
#include "app/group/screens/home/CheckedActionSheet.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

UIColor sheetRowColor() { return UIColor::colorWithRed(249 / 255.0, 249 / 255.0, 249 / 255.0, 0.96); }

std::shared_ptr<UIButton> sheetButton(const std::string& title, CGRect frame, const UIColor& background,
                                      CGFloat radius) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setBackgroundColor(background);
  button->setTitle(title, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(20));
  button->setTitleColor(UIColor::colorWithRGB255(0, 122, 255), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0, 0.5), UIControlStateHighlighted);
  // Option rows pass radius 0 because the box clips them to its own rounded corners; the cancel
  // button stands outside the box and has to round itself.
  if (radius > 0) {
    button->layer().setCornerRadius(radius);
    button->setClipsToBounds(true);
  }
  return button;
}

}  // namespace

// The parent is recorded here and nowhere else, so a sheet constructed directly has none and its
// show() returns at once. The frame taken from the parent is provisional, as show() replaces it.
std::shared_ptr<CheckedActionSheet> CheckedActionSheet::make(UIView& parent) {
  auto sheet = std::make_shared<CheckedActionSheet>(parent.frame());
  sheet->parent_ = parent.sharedView();
  return sheet;
}

CheckedActionSheet::CheckedActionSheet(CGRect frame) : UIView(frame) {}

CheckedActionSheet::~CheckedActionSheet() = default;

void CheckedActionSheet::show() {
  auto parent = parent_.lock();
  if (!parent) return;
  CGRect screen = UIScreen::mainScreen().bounds();
  if (DeviceProfile::current().systemMajorVersion() < 7) screen.size.height -= 20;
  // The frame must be set before build(), which takes its widths and the content's position from
  // bounds().
  setFrame(screen);
  setBackgroundColor(UIColor::clearColor());
  parent->addSubview(sharedView());
  build();
  CGRect frame = content_->frame();
  // build() leaves the content at its resting place; it is moved just below the bottom edge so
  // that the animation can bring it back up.
  frame.origin.y = bounds().size.height;
  content_->setFrame(frame);
  content_->setAlpha(0);
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(0.3, 0.1, 0, [this, weak] {
    if (!weak.lock()) return;
    setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.4));
    content_->setAlpha(1);
    CGRect up = content_->frame();
    up.origin.y = bounds().size.height - 10 - up.size.height;
    content_->setFrame(up);
  }, nullptr);
}

void CheckedActionSheet::build() {
  const CGFloat width = bounds().size.width - 20;
  // One device pixel, 0.5 at scale 2. Gaps this high between rows let the box's more transparent
  // background show through as separators.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGFloat radius = DeviceProfile::current().systemMajorVersion() >= 9 ? 13 : 4;

  background_ = UIButton::buttonWithType(UIButtonTypeCustom);
  background_->setFrame(bounds());
  background_->setBackgroundColor(UIColor::clearColor());
  background_->setEnabled(touchInBackgroundEnabled_);
  background_->addTarget([this](UIControl&, UIEvent*) { close(); }, UIControlEventTouchUpInside);
  // Added first so that the options and the cancel button lie above it and receive their own taps.
  addSubview(background_);

  box_ = std::make_shared<UIView>(CGRectZero);
  box_->setBackgroundColor(UIColor::colorWithRed(249 / 255.0, 249 / 255.0, 249 / 255.0, 0.725));
  box_->layer().setCornerRadius(radius);
  box_->setClipsToBounds(true);
  CGFloat y = 0;
  if (!title_.empty()) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, width, kTitleHeight));
    label->setBackgroundColor(sheetRowColor());
    label->setTextColor(UIColor::colorWithRGB255(143, 143, 143));
    label->setFont(getDefaultFontWithSize(14));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setText(title_);
    box_->addSubview(label);
    y = kTitleHeight + pixel;
  }
  options_.clear();
  checks_.clear();
  for (size_t i = 0; i < otherButtonTitles_.size(); ++i) {
    if (i > 0) y += pixel;
    auto button = sheetButton(otherButtonTitles_[i], CGRectMake(0, y, width, kRowHeight), sheetRowColor(), 0);
    const auto index = static_cast<int64_t>(i);
    button->setTag(index);
    button->addTarget([this, index](UIControl&, UIEvent*) { answer(index); }, UIControlEventTouchUpInside);
    // 16.5 centres the 24-point mark in the 57-point row, and width - 39 leaves 15 points to its
    // right. The default checked index of -1 matches no row, so every mark stays hidden.
    auto check = std::make_shared<UIImageView>(CGRectMake(width - 39, 16.5, 24, 24));
    check->setImage(UIImage::imageNamed(kCheckImageName));
    check->setHidden(index != checkedIndex_);
    button->addSubview(check);
    box_->addSubview(button);
    options_.push_back(button);
    checks_.push_back(check);
    y += kRowHeight;
  }
  // With a title and no options, the separator already counted below the title is taken back, so
  // the box ends at 45.
  if (otherButtonTitles_.empty() && !title_.empty()) y -= pixel;
  box_->setFrame(CGRectMake(0, 0, width, y));

  // The 10-point gap is dropped when there is neither title nor option. With a title and two
  // options at scale 2, y is 45.5 + 57 + 0.5 + 57 = 160, so cancel starts at 170 and the content
  // is 227 high.
  cancel_ = sheetButton(cancelButtonTitle_, CGRectMake(0, y + (y > 0 ? 10 : 0), width, kRowHeight),
                        UIColor::whiteColor(), radius);
  cancel_->addTarget([this](UIControl&, UIEvent*) { answer(cancelButtonIndex_); }, UIControlEventTouchUpInside);

  const CGFloat height = cancel_->frame().origin.y + kRowHeight;
  content_ = std::make_shared<UIView>(CGRectMake(10, bounds().size.height - 10 - height, width, height));
  content_->setBackgroundColor(UIColor::clearColor());
  content_->addSubview(box_);
  content_->addSubview(cancel_);
  addSubview(content_);
}

// close() sets closing_ before the delegate is called, so a second tap during the slide out is
// ignored. If the delegate is gone the sheet still closes.
void CheckedActionSheet::answer(int64_t index) {
  if (closing_) return;
  close();
  if (auto delegate = delegate_.lock()) delegate->dismissCheckedActionSheetView(*this, index);
}

void CheckedActionSheet::close() {
  if (closing_ || !content_) return;
  closing_ = true;
  // Holds the sheet until the completion block has removed it, even if the opener lets go of it
  // during the animation.
  auto keep = sharedView();
  UIView::animateWithDuration(
      0.3, 0.1, 0,
      [this] {
        setBackgroundColor(UIColor::clearColor());
        content_->setAlpha(0);
        CGRect down = content_->frame();
        down.origin.y = bounds().size.height;
        content_->setFrame(down);
      },
      [keep](bool) { keep->removeFromSuperview(); });
}
