/*
 * Builds and runs the strip under a topic page: four image or clear buttons, a field that is
 * display only, and a praise count. The create function constructs the bar and then runs setup,
 * which makes the parts, wires each button to one delegate event and does the first layout. Taps
 * pass through a single gate that needs the bar alive, enabled and its delegate still there;
 * setEnabled moves that gate and the buttons together.
 */
#include "app/group/screens/topic/NewTopicReplyBar.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"

namespace {

double replyBarPick(double large, double other) { return Device::isIphone6OrLater() ? large : other; }

// A null image leaves the button fully clear, which is how the tap area over the reply field is
// made. Buttons start disabled to agree with the initial false of enabled_.
std::shared_ptr<UIButton> replyBarButton(const char* image) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setBackgroundColor(UIColor::clearColor());
  if (image) button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
  button->setAdjustsImageWhenHighlighted(false);
  button->setEnabled(false);
  return button;
}

}  // namespace

// setup takes a weak reference to the bar for its tap handlers, so it runs here, once make_shared
// has given the bar an owner, and not in the constructor.
std::shared_ptr<NewTopicReplyBar> NewTopicReplyBar::create(CGRect frame) {
  auto bar = std::make_shared<NewTopicReplyBar>(frame);
  bar->setup();
  return bar;
}

// The height passed in is ignored: a frame 100 points high still gives a bar of kHeight, 44.
NewTopicReplyBar::NewTopicReplyBar(CGRect frame) : UIView(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kHeight)) {}

std::string NewTopicReplyBar::defaultPlaceholder() { return stringWithFormat(kPlaceholderFormat, kPlaceholderTarget); }

void NewTopicReplyBar::setup() {
  setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed("bottom_toolbar_bg.png")));
  std::weak_ptr<UIView> weak = sharedView();
  // Turns a delegate method into a tap handler. The handler holds the bar weakly because the bar
  // owns the buttons that keep the handlers; a strong reference would be a cycle.
  const auto report = [weak](void (NewTopicReplyBarDelegate::*event)()) {
    return [weak, event](UIControl&, UIEvent*) {
      auto bar = std::dynamic_pointer_cast<NewTopicReplyBar>(weak.lock());
      if (!bar || !bar->enabled_) return;
      if (auto d = bar->delegate_.lock()) ((*d).*event)();
    };
  };

  addImageButton_ = replyBarButton("reply_add_image.png");
  addImageButton_->addTarget(report(&NewTopicReplyBarDelegate::didTriggerAddImageEventInReplyBar),
                             UIControlEventTouchUpInside);
  addSubview(addImageButton_);

  replyField_ = std::make_shared<UITextField>(CGRectZero);
  replyField_->setBackgroundColor(UIColor::whiteColor());
  replyField_->layer().setCornerRadius(4);
  replyField_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  replyField_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  replyField_->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  replyField_->setLeftView(std::make_shared<UIView>(CGRectMake(0, 0, 7, 20)));
  replyField_->setLeftViewMode(UITextFieldViewModeAlways);
  replyField_->setPlaceholder(defaultPlaceholder());
  // The field takes no touches; replyButton_, added after it and given the same frame, receives
  // the tap instead, so no keyboard opens here.
  replyField_->setUserInteractionEnabled(false);
  addSubview(replyField_);

  replyButton_ = replyBarButton(nullptr);
  replyButton_->addTarget(report(&NewTopicReplyBarDelegate::didTriggerReplyEventInReplyBar),
                          UIControlEventTouchUpInside);
  addSubview(replyButton_);

  praiseButton_ = replyBarButton("group_parised.png");
  praiseButton_->addTarget(report(&NewTopicReplyBarDelegate::didTriggerPariseEventInReplyBar),
                           UIControlEventTouchUpInside);
  addSubview(praiseButton_);

  praiseCountLabel_ = std::make_shared<UILabel>(CGRectZero);
  praiseCountLabel_->setFont(getDefaultFontWithSize(9));
  praiseCountLabel_->setTextColor(UIColor::colorWithRGB255(0, 153, 255));
  praiseCountLabel_->setTextAlignment(NSTextAlignmentLeft);
  praiseCountLabel_->setBackgroundColor(UIColor::clearColor());
  addSubview(praiseCountLabel_);

  transmitButton_ = replyBarButton("group_info_transmit.png");
  transmitButton_->addTarget(report(&NewTopicReplyBarDelegate::didTriggerTransmitEventInReplyBar),
                             UIControlEventTouchUpInside);
  addSubview(transmitButton_);
  // Must stay last, since layoutSubviews dereferences all the parts made above.
  layoutSubviews();
}

void NewTopicReplyBar::layoutSubviews() {
  UIView::layoutSubviews();
  const double w = bounds().size.width;
  addImageButton_->setFrame(CGRectMake(replyBarPick(15, 10), (kHeight - 28) / 2, 28, 28));
  const double x = replyBarPick(59, 54);
  // The field fills what is left up to 16 points before the praise button. With w = 320 and x = 54
  // it is 151 wide and ends at 205, while praise starts at 221.
  const CGRect field = CGRectMake(x, 4, w - 99 - x - 16, 36);
  replyField_->setFrame(field);
  replyButton_->setFrame(field);
  praiseButton_->setFrame(CGRectMake(w - 99, 2, 22, 40));
  praiseCountLabel_->setFrame(CGRectMake(w - 75, 11, 30, getDefaultFontWithSize(9)->lineHeight()));
  transmitButton_->setFrame(CGRectMake(w - 39, (kHeight - 40) / 2, 22, 40));
}

void NewTopicReplyBar::setEnabled(bool on) {
  enabled_ = on;
  for (auto* button : {addImageButton_.get(), replyButton_.get(), praiseButton_.get(), transmitButton_.get()})
    button->setEnabled(on);
}

void NewTopicReplyBar::setPlaceholder(const std::string& placeholder) {
  replyField_->setPlaceholder(placeholder.empty() ? defaultPlaceholder() : placeholder);
}

void NewTopicReplyBar::setTopicPraiseState(bool praised, int64_t praiseCount) {
  praiseButton_->setImage(UIImage::imageNamed(praised ? "group_parised_down.png" : "group_parised.png"),
                          UIControlStateNormal);
  // A count of zero or less clears the label rather than showing "0".
  praiseCountLabel_->setText(praiseCount > 0 ? stringWithFormat("%ld", praiseCount) : std::string());
}
