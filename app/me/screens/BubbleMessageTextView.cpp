/*
 * Shows a placeholder over an empty text view and estimates line counts from the number of
 * characters. Each change that can affect the placeholder ends in refreshPlaceHolder, reached from
 * the text-change notification, from a new placeholder and from layout. The inset set here is also
 * remembered, so the screen can subtract it when it measures the text.
 */
#include "app/me/screens/BubbleMessageTextView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/me/screens/BubbleView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Strings.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<BubbleMessageTextView> BubbleMessageTextView::create(CGRect frame) {
  auto view = std::make_shared<BubbleMessageTextView>(frame);
  view->setup();
  return view;
}

BubbleMessageTextView::BubbleMessageTextView(CGRect frame) : BubbleDismissiveTextView(frame) {
  placeHolderLabel_ = std::make_shared<UILabel>(CGRectMake(10, 7, frame.size.width - 20, frame.size.height - 14));
  placeHolderLabel_->setBackgroundColor(UIColor::clearColor());
  placeHolderLabel_->setTextColor(placeHolderTextColor_);
  placeHolderLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  placeHolderLabel_->setUserInteractionEnabled(false);
}

// The observer's handler holds a plain pointer to this view, so it has to be removed before the
// view goes.
BubbleMessageTextView::~BubbleMessageTextView() { NSNotificationCenter::defaultCenter().removeObserver(textObserver_); }

void BubbleMessageTextView::setup() {
  auto* self = this;
  textObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UITextView::kTextDidChangeNotification, this, [self](const NSNotification&) { self->refreshPlaceHolder(); });
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  setScrollEnabled(true);
  setFont(getDefaultFontWithSize(16));
  setTextColor(UIColor::blackColor());
  setBackgroundColor(UIColor::whiteColor());
  setTextAlignment(NSTextAlignmentLeft);
  setContentInset(UIEdgeInsets{0, 0, 0, 0});
  placeHolderLabel_->setFont(getDefaultFontWithSize(16));
  addSubview(placeHolderLabel_);
  refreshPlaceHolder();
}

int BubbleMessageTextView::maxCharactersPerLine() { return DeviceProfile::current().isPad() ? 109 : 33; }

int BubbleMessageTextView::numberOfLinesForMessage(const std::string& text) {
  // An estimate in UTF-16 units, where a newline counts as one more unit. With 33 per line, 0 to
  // 32 units give 1 line, 33 give 2 and 66 give 3.
  return static_cast<int>(Strings::utf16Length(text)) / maxCharactersPerLine() + 1;
}

int BubbleMessageTextView::numberOfLinesOfText() const { return numberOfLinesForMessage(text()); }

void BubbleMessageTextView::setPlaceHolder(const std::string& text) {
  if (text == placeHolder_) return;
  const auto limit = static_cast<size_t>(maxCharactersPerLine());
  if (Strings::utf16Length(text) > limit) {
    // On a phone a 40-unit text keeps its first 25 units and, with the dots, is at most 28 long.
    // Trimming comes before the dots so that no space is left in front of them.
    placeHolder_ = Strings::trimWhitespaceAndNewlines(Strings::prefixUtf16(text, limit - 8)) + "...";
  } else {
    placeHolder_ = text;
  }
  refreshPlaceHolder();
}

void BubbleMessageTextView::setPlaceHolderTextColor(const UIColor& color) {
  placeHolderTextColor_ = color;
  placeHolderLabel_->setTextColor(color);
}

bool BubbleMessageTextView::showsPlaceHolder() const { return text().empty() && !placeHolder_.empty(); }

void BubbleMessageTextView::setContentInset(UIEdgeInsets inset) {
  contentInset_ = inset;
  // The 8 points above and below are always there and the inset adds to them: an inset of 4 gives
  // 12 on each side.
  setTextContainerInset(UIEdgeInsets{8 + inset.top, 0, 8 + inset.bottom, 0});
}

void BubbleMessageTextView::refreshPlaceHolder() {
  placeHolderLabel_->setText(placeHolder_);
  placeHolderLabel_->setHidden(!showsPlaceHolder());
}

void BubbleMessageTextView::layoutSubviews() {
  BubbleDismissiveTextView::layoutSubviews();
  const CGRect bounds = this->bounds();
  // The height is held at zero for a view lower than 14 points, which would otherwise give a
  // negative size.
  placeHolderLabel_->setFrame(CGRectMake(10, 7, bounds.size.width - 20, std::max<double>(0, bounds.size.height - 14)));
  placeHolderLabel_->setTextAlignment(NSTextAlignmentLeft);
  bringSubviewToFront(placeHolderLabel_.get());
  // Lets a text set by code update the placeholder through setNeedsLayout, as finishSend does,
  // without depending on a change notification.
  refreshPlaceHolder();
}
