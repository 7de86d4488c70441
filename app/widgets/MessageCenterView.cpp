#include "app/widgets/MessageCenterView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kFontSize = 14;
constexpr CGFloat kMessageLabelHeight = 40;
constexpr CGFloat kMargin = 9;
constexpr CGFloat kIndicatorSide = 20;
}  // namespace

UIColor MessageCenterView::grayTextColor() { return UIColor::colorWithRGB255(116, 119, 121); }

MessageCenterView::MessageCenterView(CGRect frame) : UIView(frame) {
  layer().setCornerRadius(5);
  const CGSize size = frame.size;
  textLabel_ = std::make_shared<UILabel>(CGRectMake(0, (size.height - kMessageLabelHeight) / 2, size.width, kMessageLabelHeight));
  textLabel_->setBackgroundColor(UIColor::clearColor());
  textLabel_->setTextColor(UIColor::whiteColor());
  textLabel_->setFont(getDefaultFontWithSize(kFontSize));
  textLabel_->setNumberOfLines(2);
  textLabel_->setTextAlignment(NSTextAlignmentCenter);
  addSubview(textLabel_);
}

void MessageCenterView::createIndicator() {
  if (indicator_) return;
  const CGFloat h = bounds().size.height;
  indicator_ = std::make_shared<DOVezuruZevoduvIred>(CGRectMake(kMargin, (h - kIndicatorSide) / 2, kIndicatorSide,
                                                               kIndicatorSide));
  indicator_->setLineColor(grayTextColor());
  addSubview(indicator_);
}

void MessageCenterView::createDoneImage() {
  if (doneImageView_) return;
  doneImageView_ = std::make_shared<UIImageView>(UIImage::imageNamed(kDoneImageName));
  addSubview(doneImageView_);
}

// Faded out, the box's spinner stops: it turns again with the next hint.
void MessageCenterView::fadeOut() {
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(kFadeDuration, [this] { setAlpha(0); }, [weak](bool) {
    auto self = std::static_pointer_cast<MessageCenterView>(weak.lock());
    if (self && self->alpha() == 0) self->stopIndicator();
  });
}

void MessageCenterView::stopIndicator() {
  if (indicator_) indicator_->stopAnimating();
}

// Each request schedules one more fade; none replaces an earlier one, so a fade
// still pending from an earlier text fades a later one early.
void MessageCenterView::scheduleFadeOut(double delay) {
  std::weak_ptr<UIView> weak = sharedView();
  RunLoop::main().performAfter(delay, [weak] {
    if (auto self = std::static_pointer_cast<MessageCenterView>(weak.lock())) self->fadeOut();
  });
}

void MessageCenterView::fadeOutAfter() {
  if (!isInViewTree()) return;
  textLabel_->setText(message_);
  scheduleFadeOut(kFadeOutAfterDelay);
}

void MessageCenterView::placeCentredLabel(CGFloat height, int lines) {
  const CGSize size = bounds().size;
  textLabel_->setFrame(CGRectMake(kMargin, (size.height - height) / 2, size.width - 2 * kMargin, height));
  textLabel_->setNumberOfLines(lines);
  textLabel_->setTextAlignment(NSTextAlignmentCenter);
}

void MessageCenterView::show() {
  if (!isInViewTree()) return;
  textLabel_->setText(message_);
  const CGSize size = bounds().size;
  if (showIndicator_) {
    createIndicator();
    const CGRect spinner = indicator_->frame();
    const CGFloat x = CGRectGetMaxX(spinner) + kMargin;
    textLabel_->setFrame(CGRectMake(x, textLabel_->frame().origin.y, size.width - spinner.size.width - kMargin - 18,
                                    kMessageLabelHeight));
    textLabel_->setTextAlignment(NSTextAlignmentLeft);
    textLabel_->setNumberOfLines(2);
    indicator_->startAnimating();
    return;
  }
  if (isMultLineDisplay_) {
    auto font = getDefaultFontWithSize(kFontSize);
    const CGFloat measured = sizeWithFont(message_, font, CGSizeMake(size.width - 2 * kMargin, MAXFLOAT)).height;
    const CGFloat twoLines = 2 * font->lineHeight();
    const CGFloat height = measured > twoLines ? measured - twoLines + kMessageLabelHeight : kMessageLabelHeight;
    fitHeightToLabel(height);
    placeCentredLabel(height, measured > twoLines ? 0 : 2);
    return;
  }
  placeCentredLabel(kMessageLabelHeight, 2);
}

// The box grows (its bottom edge stays) so that a taller text stays inside it, and
// goes back to the height it had before for a shorter one.
void MessageCenterView::fitHeightToLabel(CGFloat labelHeight) {
  CGRect frame = this->frame();
  if (restingHeight_ <= 0) restingHeight_ = frame.size.height;
  const CGFloat height = std::max(restingHeight_, labelHeight + (restingHeight_ - kMessageLabelHeight));
  if (height == frame.size.height) return;
  frame.origin.y = CGRectGetMaxY(frame) - height;
  frame.size.height = height;
  setFrame(frame);
}

void MessageCenterView::showMessageBelowIndicatorDone(bool done) {
  if (!isInViewTree()) return;
  textLabel_->setText(message_);
  if (!showIndicator_) {
    placeCentredLabel(kMessageLabelHeight, 2);
    return;
  }
  // Spinner and done mark are placed when they are made; later calls only switch them.
  if (!indicator_) {
    createIndicator();
    createDoneImage();
    const CGRect mark = CGRectMake((bounds().size.width - kIndicatorSide) / 2, 10, kIndicatorSide, kIndicatorSide);
    indicator_->setFrame(mark);
    doneImageView_->setFrame(mark);
  }
  indicator_->setHidden(done);
  if (doneImageView_) doneImageView_->setHidden(!done);
  const CGSize size = bounds().size;
  textLabel_->setFrame(CGRectMake(0, size.height - 50, size.width, kMessageLabelHeight));
  textLabel_->setTextAlignment(NSTextAlignmentCenter);
  if (done) indicator_->stopAnimating();
  else indicator_->startAnimating();
}

void MessageCenterView::dismiss() {
  fadeOut();
  stopIndicator();
}

void MessageCenterView::dismissAfterDelay(double seconds) { scheduleFadeOut(seconds); }

void MessageCenterView::updateMessage(const std::string& text) {
  message_ = text;
  textLabel_->setText(text);
}

void MessageCenterView::showWithMessage(const std::string& text, double delay) {
  if (!isInViewTree()) return;
  message_ = text;
  show();
  scheduleFadeOut(delay);
}

void MessageCenterView::setHaveClearBackground(bool clear) {
  if (clear == haveClearBackground_) return;
  haveClearBackground_ = clear;
  setNeedsLayout();
}

void MessageCenterView::layoutSubviews() {
  if (haveClearBackground_) {
    setBackgroundColor(UIColor::clearColor());
    layer().setShadowColor(UIColor::clearColor());
    textLabel_->setTextColor(grayTextColor());
  } else {
    setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.6));
    layer().setShadowColor(UIColor::blackColor());
    layer().setShadowOffset(CGSizeZero);
    layer().setShadowOpacity(0.5);
    textLabel_->setTextColor(UIColor::whiteColor());
  }
  textLabel_->setText(message_);
}
