/*
 * Lays out two kinds of table row for the share screens and passes their presses on. A row builds
 * its controls once in the constructor with provisional frames, and layoutSubviews gives them
 * their real places from the content view's current size. A press reaches the screen through a
 * weakly held delegate and carries the row's index path, so both have to be set before a press has
 * an effect. The rows change no stored setting themselves, since the screen decides what a press
 * means.
 */
#include "app/forwarding/screens/share/ShareAccountRows.h"

#include "app/widgets/CustomCellBackgroundView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"

namespace {

constexpr CGFloat kTitleLeft = 60;
constexpr CGFloat kTitleWidth = 200;
constexpr CGFloat kTitleHeight = 20;
constexpr CGFloat kButtonWidth = 50;
constexpr CGFloat kButtonHeight = 25;
constexpr CGFloat kRightMargin = 10;

UIColor rowTextColour() { return UIColor::colorWithRed(0.2, 0.2, 0.2, 1); }

// The zero top is provisional, because ShareViewCell::layoutSubviews sets the whole frame again.
// Only the font size differs between the name and the line under it.
std::shared_ptr<UILabel> rowLabel(CGFloat fontSize) {
  auto label = std::make_shared<UILabel>(CGRectMake(kTitleLeft, 0, kTitleWidth, kTitleHeight));
  label->setFont(UIFont::systemFontOfSize(fontSize));
  label->setTextColor(rowTextColour());
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// Border and title share one colour, so the button reads as an outline. The flexible left margin
// keeps it at the right edge when the row widens between layouts.
std::shared_ptr<UIButton> rowButton(const char* title, const UIColor& colour) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(colour, UIControlStateNormal);
  if (button->titleLabel()) button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(colour);
  button->layer().setCornerRadius(1.5);
  button->setTitleEdgeInsets(UIEdgeInsets{0, 10, 0, 10});
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  return button;
}

}  // namespace

ShareViewCell::ShareViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  icon_ = std::make_shared<UIImageView>(CGRectMake(10, 0, 40, 40));
  mainTitle_ = rowLabel(14);
  detail_ = rowLabel(12);
  functionButton_ = rowButton(kUnbindTitle, UIColor::colorWithRed(0.4, 0.4, 0.4, 1));
  bindButton_ = rowButton(kBindTitle, UIColor::colorWithRGB255(14, 111, 231));
  // Both buttons report through the same method, so the delegate learns the row but not which of
  // the two was pressed. It has to work that out from the account's own state.
  for (const auto& button : {functionButton_, bindButton_}) {
    button->addTarget([this](UIControl&, UIEvent*) { buttonPressed(); }, UIControlEventTouchUpInside, this);
  }
  for (const std::shared_ptr<UIView>& view :
       std::initializer_list<std::shared_ptr<UIView>>{icon_, mainTitle_, detail_, functionButton_, bindButton_}) {
    contentView().addSubview(view);
  }
}

ShareViewCell::~ShareViewCell() = default;

void ShareViewCell::setImageName(const std::string& name) { icon_->setImage(UIImage::imageNamed(name)); }

void ShareViewCell::setMainTitle(const std::string& title) { mainTitle_->setText(title); }

// Presence is kept apart from the text: an empty string still counts as a detail and moves the
// name up, while nullopt centres the name. The new layout pass is needed because the frames depend
// on hasDetail_.
void ShareViewCell::setDetailTitle(const std::optional<std::string>& detail) {
  hasDetail_ = detail.has_value();
  detail_->setText(detail.value_or(""));
  setNeedsLayout();
}

void ShareViewCell::setRow(long row) {
  // Leaves the present background in place, so a reused cell given a row above 2 keeps the one
  // from its earlier use.
  if (row < 0 || row > 2) return;
  auto background = std::make_shared<CustomCellBackgroundView>(bounds());
  background->setPosition(static_cast<int32_t>(row));
  background->setFillColor(UIColor::whiteColor());
  background->setCornerRadius(0);
  background->setOffsetX(0);
  background->setBorderColor(UIColor::colorWithRGB255(178, 178, 178));
  setBackgroundView(background);
}

void ShareViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = contentView().bounds().size;
  // With a content height of 50 the icon starts at 5. A row with a detail puts the name at 5 and
  // the detail at 50 - 5 - 20 = 25; without one the name starts at (50 - 20) / 2 = 15.
  icon_->setFrame(CGRectMake(10, (size.height - 40) / 2, 40, 40));
  if (hasDetail_) {
    mainTitle_->setFrame(CGRectMake(kTitleLeft, 5, kTitleWidth, kTitleHeight));
    detail_->setFrame(CGRectMake(kTitleLeft, size.height - 5 - kTitleHeight, kTitleWidth, kTitleHeight));
  } else {
    mainTitle_->setFrame(CGRectMake(kTitleLeft, (size.height - kTitleHeight) / 2, kTitleWidth, kTitleHeight));
    detail_->setFrame(CGRectMake(kTitleLeft, size.height - 5, kTitleWidth, 0));
  }
  // One frame serves both buttons, which therefore cover each other unless the screen hides one.
  // In a content area 320 wide the left edge is 320 - 10 - 50 = 260.
  const CGRect button =
      CGRectMake(size.width - kRightMargin - kButtonWidth, (size.height - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
  functionButton_->setFrame(button);
  bindButton_->setFrame(button);
}

void ShareViewCell::buttonPressed() {
  if (!indexPath_) return;
  if (auto delegate = delegate_.lock()) delegate->functionButtonPressedAtIndexPath(*indexPath_);
}

SentWeiboViewCell::SentWeiboViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  setBackgroundColor(UIColor::clearColor());
  switcher_ = std::make_shared<UISwitch>(CGRectZero);
  // The switch takes its natural size here, and layoutSubviews later reads that size back from the
  // frame instead of assuming one.
  switcher_->sizeToFit();
  switcher_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  switcher_->addTarget([this](UIControl&, UIEvent*) { switcherStatsChanged(); }, UIControlEventValueChanged, this);
  selectedButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  selectedButton_->setFrame(CGRectMake(0, 0, 31, 31));
  selectedButton_->setImage(UIImage::imageNamed(kUncheckedImageName), UIControlStateNormal);
  selectedButton_->setImageEdgeInsets(UIEdgeInsets{5, 5, 5, 5});
  // The tag is the check button's only record of its state, so it must change together with the
  // picture.
  selectedButton_->setTag(kUncheckedTag);
  selectedButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  selectedButton_->addTarget([this](UIControl&, UIEvent*) { switcherStatsChanged(); }, UIControlEventTouchUpInside,
                             this);
  contentView().addSubview(switcher_);
  contentView().addSubview(selectedButton_);
}

SentWeiboViewCell::~SentWeiboViewCell() = default;

void SentWeiboViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = contentView().bounds().size;
  const CGSize switchSize = switcher_->frame().size;
  switcher_->setFrame(CGRectMake(size.width - kRightMargin - switchSize.width, (size.height - switchSize.height) / 2,
                                 switchSize.width, switchSize.height));
  // The check button ends 40 points before the right edge: at a width of 320 it covers 249 to 280.
  selectedButton_->setFrame(CGRectMake(size.width - 71, (size.height - 31) / 2, 31, 31));
}

void SentWeiboViewCell::switcherStatsChanged() {
  auto delegate = delegate_.lock();
  if (!delegate || !indexPath_) return;
  // Visibility, not the control that fired, decides what is reported. The screen picks the row's
  // form by hiding the other control.
  if (!switcher_->isHidden()) delegate->switchStateChanged(switcher_->isOn(), *indexPath_);
  if (!selectedButton_->isHidden()) {
    // A press at tag 101 gives choose = true, so the tag becomes 100, the checked picture shows
    // and true is reported. The tag is stored before the delegate is called, which lets the
    // delegate read the new state from the row.
    const bool choose = selectedButton_->tag() == kUncheckedTag;
    selectedButton_->setTag(choose ? kCheckedTag : kUncheckedTag);
    selectedButton_->setImage(UIImage::imageNamed(choose ? kCheckedImageName : kUncheckedImageName),
                              UIControlStateNormal);
    delegate->switchStateChanged(choose, *indexPath_);
  }
}
