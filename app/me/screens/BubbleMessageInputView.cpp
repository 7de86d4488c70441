/*
 * Builds the conversation's input bar and resizes its text view as the text grows. The style
 * lookup is static and asks one weakly held delegate shared by the whole process, so create stores
 * that delegate before setup lays the bar out for the style. Afterwards the owner drives the bar:
 * it hands over a send button and passes height changes to adjustTextViewHeightBy, which leaves
 * the bar's own frame to the caller.
 */
#include "app/me/screens/BubbleMessageInputView.h"

#include <algorithm>

#include "app/me/screens/BubbleMessageTextView.h"
#include "app/me/screens/BubbleView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace bubble_input_detail {

// The holder is a heap object that is never deleted, so no destructor runs for it at exit and late
// style lookups still find it valid.
std::weak_ptr<BubbleMessageInputViewDelegate>& bubbleInputStyleAnswerer() {
  static auto* answerer = new std::weak_ptr<BubbleMessageInputViewDelegate>();
  return *answerer;
}

}  // namespace bubble_input_detail

std::shared_ptr<BubbleMessageInputView> BubbleMessageInputView::create(
    CGRect frame, const std::shared_ptr<BubbleMessageInputViewDelegate>& delegate) {
  // Stored first, because the next line and setup both ask inputBarStyle, which would otherwise
  // answer for the previous bar's delegate.
  bubble_input_detail::bubbleInputStyleAnswerer() = delegate;
  BubbleView::setInputBarFlatStyle(inputBarStyle() == kStyleFlat);
  auto bar = std::make_shared<BubbleMessageInputView>(frame);
  bar->setup();
  return bar;
}

BubbleMessageInputView::BubbleMessageInputView(CGRect frame) : UIImageView(frame) {}

BubbleMessageInputView::~BubbleMessageInputView() = default;

// A delegate that has been destroyed counts like one that gives no answer: both yield the default
// style.
int BubbleMessageInputView::inputBarStyle() {
  auto delegate = bubble_input_detail::bubbleInputStyleAnswerer().lock();
  if (!delegate) return kStyleDefault;
  return delegate->inputBarStyle().value_or(kStyleDefault);
}

UIImagePtr BubbleMessageInputView::inputField() {
  if (inputBarStyle() == kStyleFlat) return nullptr;
  auto image = UIImage::imageNamed("input-field.png");
  return image ? image->resizableImageWithCapInsets(UIEdgeInsets{20, 12, 18, 18}) : nullptr;
}

void BubbleMessageInputView::setup() {
  setImage(UIImage::imageNamed("bottom_toolbar_bg.png"));
  setBackgroundColor(UIColor::whiteColor());
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  setOpaque(true);
  setUserInteractionEnabled(true);
  const CGRect bounds = this->bounds();
  // A bar 320 wide gets a text view 242 wide and, in the default style, a field picture 244 wide
  // that starts one point further left.
  const double width = bounds.size.width - 78;
  if (inputBarStyle() == kStyleFlat) {
    textView_ = BubbleMessageTextView::create(CGRectMake(8, 6, width, kTextViewLineHeight));
    textView_->setBackgroundColor(UIColor::whiteColor());
    textView_->layer().setBorderColor(UIColor::colorWithWhite(0.8, 1));
    textView_->layer().setBorderWidth(0.65);
    textView_->layer().setCornerRadius(6);
    addSubview(textView_);
  } else {
    textView_ = BubbleMessageTextView::create(CGRectMake(6, 3, width, kTextViewLineHeight));
    textView_->setBackgroundColor(UIColor::redColor());
    addSubview(textView_);
    fieldImage_ = std::make_shared<UIImageView>(
        CGRectMake(textView_->frame().origin.x - 1, 0, width + 2, bounds.size.height));
    fieldImage_->setImage(inputField());
    fieldImage_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    fieldImage_->setBackgroundColor(UIColor::clearColor());
    // The picture lies above the text view, so it must let touches through for the text to be
    // reachable.
    fieldImage_->setUserInteractionEnabled(false);
    addSubview(fieldImage_);
  }
  textView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
}

void BubbleMessageInputView::setSendButton(std::shared_ptr<UIButton> button) {
  if (sendButton_) sendButton_->removeFromSuperview();
  sendButton_ = std::move(button);
  if (sendButton_) addSubview(sendButton_);
}

void BubbleMessageInputView::adjustTextViewHeightBy(double change) {
  // Takes the larger of two counts, one by characters and one by BubbleView. Scrolling starts at 4
  // lines, the extra insets at 6.
  const int lines = std::max(textView_->numberOfLinesOfText(), BubbleView::numberOfLines(textView_->text()));
  CGRect frame = textView_->frame();
  frame.size.height += change;
  textView_->setFrame(frame);
  textView_->setContentInset(lines >= 6 ? UIEdgeInsets{4, 0, 4, 0} : UIEdgeInsets{0, 0, 0, 0});
  textView_->setScrollEnabled(lines > 3);
  if (lines > 5) {
    // Measured after the frame and insets are set, since both affect the result. Content 200 high
    // in a frame of 180 scrolls to offset 20, which keeps the end of the text in view.
    const CGSize content = textView_->sizeThatFits(CGSizeMake(frame.size.width, 1e6));
    textView_->setContentOffset(CGPointMake(0, std::max<double>(0, content.height - frame.size.height)), true);
  }
}

bool BubbleMessageInputView::resignFirstResponder() {
  textView_->resignFirstResponder();
  return UIImageView::resignFirstResponder();
}
