/*
 * Assembles a bottom-anchored prompt when show() is called, choosing its height and buttons from
 * the mode flags, and animates it in and out. Texts and flags are read once, while the card is
 * built, so they must be set before show(). Button taps come back through buttonPressed, which
 * turns the tag into an index for the delegate. The prompt stays up until close() is called.
 */
#include "app/me/screens/views/VersionUpdateAlertView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

namespace version_update_alert_detail {

constexpr CGFloat kMargin = 10;
constexpr CGFloat kHeadingHeight = 25;
constexpr CGFloat kContentHeight = 175;
constexpr CGFloat kButtonHeight = 44;
// The heights follow from the rows. Heading and notes take 25 + 175 = 200. The forced card adds 7
// below them, the tip card is that 207 plus one 44-point button, and the optional card ends with
// its second button at 246 + 44 = 290.
constexpr CGFloat kOptionalCardHeight = 290;
constexpr CGFloat kForcedCardHeight = 207;
constexpr CGFloat kTipCardHeight = 251;

UIColor cardColor() { return UIColor::colorWithRed(0.95, 0.95, 0.95, 1); }
UIColor buttonBlue() { return UIColor::colorWithRed(0, 0.478, 1, 1); }

int systemMajor() { return DeviceProfile::current().systemMajorVersion(); }

}  // namespace version_update_alert_detail

std::shared_ptr<VersionUpdateAlertView> VersionUpdateAlertView::initWithParentView(UIView& parent) {
  // The prompt becomes a child of the parent, so the parent's size is kept and its origin dropped.
  // Before system 7 the height is cut by 20 points.
  CGRect frame = parent.frame();
  frame.origin = CGPointMake(0, 0);
  if (version_update_alert_detail::systemMajor() < 7) frame.size.height -= 20;
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<VersionUpdateAlertView> alert(new VersionUpdateAlertView(frame));
  // Held weakly, since the parent will own the prompt as a subview and a strong link back would be
  // a cycle.
  alert->parent_ = parent.sharedView();
  return alert;
}

VersionUpdateAlertView::~VersionUpdateAlertView() = default;

// Gives null for an index outside 0 to 2 and for a button the current mode did not create: forced
// mode fills only 0, tip mode only 0 and 2.
UIButton* VersionUpdateAlertView::buttonWithIndex(long index) const {
  return index >= 0 && index < 3 ? buttons_[index].get() : nullptr;
}

std::shared_ptr<UIButton> VersionUpdateAlertView::makeButton(const std::string& title, long index, CGRect frame) {
  namespace d = version_update_alert_detail;
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  // Tags start at 1, because 0 is the tag every view has by default; buttonPressed takes the 1 off
  // again.
  button->setTag(index + 1);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(d::buttonBlue(), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithWhite(0.5, 0.5), UIControlStateHighlighted);
  if (button->titleLabel()) button->titleLabel()->setFont(getDefaultFontWithSize(18));
  button->addTarget(std::static_pointer_cast<VersionUpdateAlertView>(sharedView()),
                    &VersionUpdateAlertView::buttonPressed, UIControlEventTouchUpInside);
  // The index is not checked here, so callers must stay within 0 to 2.
  buttons_[index] = button;
  return button;
}

void VersionUpdateAlertView::buildCard() {
  namespace d = version_update_alert_detail;
  const CGFloat width = bounds().size.width - 2 * d::kMargin;
  const CGFloat height = bounds().size.height;
  // Forced mode wins when both flags are on.
  const bool tip = isNeedTip_ && !isForceUpdate_;
  const CGFloat cardHeight = isForceUpdate_ ? d::kForcedCardHeight : tip ? d::kTipCardHeight : d::kOptionalCardHeight;
  const CGFloat groupHeight = cardHeight + d::kMargin + d::kButtonHeight;
  contentView_ = std::make_shared<UIView>(
      CGRectMake(d::kMargin, height - d::kMargin - groupHeight, width, groupHeight));
  contentView_->setBackgroundColor(UIColor::clearColor());
  // The flexible top margin keeps the group at the bottom when the prompt's height changes.
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);

  const CGFloat radius = d::systemMajor() >= 9 ? 13 : 4;
  auto card = std::make_shared<UIView>(CGRectMake(0, 0, width, cardHeight));
  card->setBackgroundColor(d::cardColor());
  card->layer().setCornerRadius(radius);
  // Clipping cuts the square corners of the lowest inner button to the card's rounding.
  card->setClipsToBounds(true);
  contentView_->addSubview(card);

  if (!title_.empty()) {
    auto heading = std::make_shared<UILabel>(CGRectMake(0, 0, width, d::kHeadingHeight));
    heading->setText(title_);
    heading->setTextAlignment(NSTextAlignmentCenter);
    heading->setFont(getDefaultFontWithSize(14));
    heading->setTextColor(UIColor::colorWithWhite(0.2, 1));
    heading->setBackgroundColor(UIColor::clearColor());
    card->addSubview(heading);
  }
  // Without notes or heading the text is left out, but the card keeps the height of its mode.
  if (!content_.empty()) {
    auto notes = std::make_shared<UITextView>(CGRectMake(11, d::kHeadingHeight, width - 22, d::kContentHeight));
    notes->setText(content_);
    notes->setEditable(false);
    notes->setTextAlignment(NSTextAlignmentLeft);
    notes->setFont(getDefaultFontWithSize(14));
    notes->setTextColor(UIColor::colorWithWhite(0.2, 1));
    notes->setBackgroundColor(UIColor::clearColor());
    card->addSubview(notes);
  }

  // Buttons inside the card share a hairline border; the separate one below the
  // card is rounded like the card.
  auto inCard = [&](const std::string& title, long index, CGFloat top) {
    auto button = makeButton(title, index, CGRectMake(0, top, width, d::kButtonHeight));
    button->layer().setBorderWidth(0.5);
    button->layer().setBorderColor(UIColor::colorWithWhite(0.8, 1));
    card->addSubview(button);
  };
  auto below = [&](const std::string& title, long index) {
    auto button = makeButton(title, index, CGRectMake(0, cardHeight + d::kMargin, width, d::kButtonHeight));
    button->setBackgroundColor(d::cardColor());
    button->layer().setCornerRadius(radius);
    button->setClipsToBounds(true);
    contentView_->addSubview(button);
  };
  if (isForceUpdate_) {
    below(kDownloadTitle, 0);
  } else if (tip) {
    // The button fills the bottom row: 251 - 44 = 207.
    inCard(kDownloadTitle, 0, cardHeight - d::kButtonHeight);
    // Index 1 stays unused here, so the button below the card reports 2 in both tip and optional
    // mode.
    below(kCancelTitle, 2);
  } else {
    inCard(kDownloadTitle, 0, 202);
    inCard(kRemindLaterTitle, 1, 246);
    below(kIgnoreTitle, 2);
  }
  addSubview(contentView_);
}

void VersionUpdateAlertView::show() {
  const auto parent = parent_.lock();
  // An existing card means show() already ran, so a second call neither builds nor adds anything.
  // Nothing happens either when the parent is gone.
  if (!parent || contentView_) return;
  buildCard();
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setBackgroundColor(UIColor::clearColor());
  // The starting state, enlarged and half faded, must be set before the animation block, which
  // moves from it to the final values.
  contentView_->setTransform(CGAffineTransformMakeScale(1.3, 1.3));
  contentView_->setAlpha(0.5);
  parent->addSubview(sharedView());
  UIView::animateWithDuration(kAnimationDuration, [this] {
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    contentView_->setTransform(CGAffineTransformMakeScale(1, 1));
    contentView_->setAlpha(1);
  });
}

void VersionUpdateAlertView::close() {
  // Never reset, so a prompt that was closed can't be closed twice.
  if (closing_) return;
  closing_ = true;
  const auto self = sharedView();
  UIView::animateWithDuration(
      kAnimationDuration,
      [this] {
        setBackgroundColor(UIColor::clearColor());
        // There is no card when close() comes before show().
        if (contentView_) {
          contentView_->setTransform(CGAffineTransformMakeScale(0.6, 0.6));
          contentView_->setAlpha(0);
        }
      },
      [self](bool) { self->removeFromSuperview(); });
}

void VersionUpdateAlertView::buttonPressed(UIControl& sender, UIEvent*) {
  if (const auto receiver = delegate_.lock()) receiver->dismissVersionUpdateAlertView(*this, sender.tag() - 1);
}
