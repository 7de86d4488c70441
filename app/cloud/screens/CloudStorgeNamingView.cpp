/*
 * Asks for a name in a centred panel over a half-transparent black backdrop and reports the answer
 * to the delegate. Confirming passes the trimmed text; cancelling or tapping outside the panel
 * passes nullopt. The constructor lays out the views, and create adds the actions, which need a
 * weak pointer to the finished object. Keyboard notifications are observed while the view is in a
 * window and slide the panel up and back. The view does not take itself off the screen; it just
 * calls the delegate.
 */
#include "app/cloud/screens/CloudStorgeNamingView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITouch.h"

namespace cloud_naming_detail {

constexpr double kMoveDuration = 0.3;

UIColor lineGrey() { return UIColor::colorWithWhite(0.8, 1); }

}  // namespace cloud_naming_detail

std::shared_ptr<CloudStorgeNamingView> CloudStorgeNamingView::create(CGRect frame) {
  auto view = std::make_shared<CloudStorgeNamingView>(Passkey{}, frame);
  // The view owns its buttons and they own these closures, so a strong pointer here would form a
  // cycle and the view would never be freed.
  std::weak_ptr<CloudStorgeNamingView> weak = view;
  view->confirmButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->confirmBtnBePressed();
      },
      UIControlEventTouchUpInside);
  view->cancelButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->cancelBtnBePressed();
      },
      UIControlEventTouchUpInside);
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    auto self = weak.lock();
    if (!self) return;
    // A tap outside reports a cancel directly and leaves the typed text in the field, unlike the
    // cancel button, which clears it. shouldReceiveTouch has already turned away touches on the
    // panel.
    if (auto delegate = self->delegate_.lock()) delegate->dismissCSNamingViewWithName(std::nullopt);
  });
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(view));
  view->addGestureRecognizer(tap);
  return view;
}

CloudStorgeNamingView::CloudStorgeNamingView(Passkey, CGRect frame) : UIView(frame) {
  using cloud_naming_detail::lineGrey;
  // The thickness of one physical pixel in points: 0.5 at scale 2, a third at scale 3.
  const CGFloat pixel = 1.0 / UIScreen::mainScreen().scale();
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  // In a 320 by 568 frame the panel's left edge is (320 - 270) / 2 = 25 and its top (568 - 150) /
  // 2 = 209.
  panel_ = std::make_shared<UIView>(CGRectMake((frame.size.width - kPanelSize.width) / 2,
                                               (frame.size.height - kPanelSize.height) / 2, kPanelSize.width,
                                               kPanelSize.height));
  panel_->setBackgroundColor(UIColor::whiteColor());
  panel_->layer().setCornerRadius(10);
  panel_->setClipsToBounds(true);
  addSubview(panel_);

  auto question = std::make_shared<UILabel>(CGRectMake(10, 10, 250, 20));
  question->setTextAlignment(NSTextAlignmentCenter);
  question->setFont(getDefaultFontWithSize(16));
  question->setTextColor(UIColor::colorWithWhite(0.2, 1));
  question->setText(kQuestion);
  panel_->addSubview(question);

  nameField_ = std::make_shared<UITextField>(CGRectMake(10, 45, 250, 35));
  nameField_->setFont(getDefaultFontWithSize(16));
  nameField_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  nameField_->setBackgroundColor(UIColor::clearColor());
  nameField_->layer().setBorderWidth(pixel);
  nameField_->layer().setBorderColor(lineGrey());
  nameField_->layer().setCornerRadius(4);
  nameField_->setPlaceholder(kPlaceholder);
  panel_->addSubview(nameField_);

  // The rule lies just above the buttons, which fill the panel from 100 to its bottom at 150. The
  // upright line at 135 splits the 270 width into two equal buttons.
  auto line = std::make_shared<UIView>(CGRectMake(0, 99, kPanelSize.width, pixel));
  line->setBackgroundColor(lineGrey());
  panel_->addSubview(line);
  auto between = std::make_shared<UIView>(CGRectMake(135, 100, pixel, 50));
  between->setBackgroundColor(lineGrey());
  panel_->addSubview(between);

  cancelButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelButton_->setFrame(CGRectMake(0, 100, 135, 50));
  cancelButton_->setTitle(std::string(kCancelTitle), UIControlStateNormal);
  cancelButton_->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
  cancelButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  panel_->addSubview(cancelButton_);
  confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmButton_->setFrame(CGRectMake(135, 100, 135, 50));
  confirmButton_->setTitle(std::string(kConfirmTitle), UIControlStateNormal);
  confirmButton_->setTitleColor(UIColor::colorWithRGB255(14, 111, 231), UIControlStateNormal);
  confirmButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  panel_->addSubview(confirmButton_);
}

CloudStorgeNamingView::~CloudStorgeNamingView() { stopObserving(); }

void CloudStorgeNamingView::setYunPanName(const std::string& name) { nameField_->setText(name); }

void CloudStorgeNamingView::confirmBtnBePressed() {
  // The delegate may drop the last owner of this view while it handles the answer; this pointer
  // keeps the view alive until the method returns.
  auto keep = sharedView();
  // A name made of spaces alone becomes an empty string, not nullopt, so the delegate can still
  // tell a confirm from a cancel.
  const std::string name = Strings::trimSpacesAndTabs(nameField_->text());
  nameField_->resignFirstResponder();
  if (auto delegate = delegate_.lock()) delegate->dismissCSNamingViewWithName(name);
}

void CloudStorgeNamingView::cancelBtnBePressed() { quiteCurrView(); }

void CloudStorgeNamingView::quiteCurrView() {
  auto keep = sharedView();
  nameField_->resignFirstResponder();
  // Clearing the field means a view that is shown again after a cancel does not bring back the
  // abandoned text.
  nameField_->setText("");
  if (auto delegate = delegate_.lock()) delegate->dismissCSNamingViewWithName(std::nullopt);
}

bool CloudStorgeNamingView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // With the keyboard up, a touch only takes it away (a button still gets it).
  if (nameField_->isFirstResponder()) {
    nameField_->resignFirstResponder();
    return false;
  }
  // Both the bounds and the touch are in the panel's own coordinates, so the test holds wherever
  // the panel has slid. A touch at (100, 60) is inside and refused; one at (-5, 60) is outside and
  // counts as a cancel.
  return !CGRectContainsPoint(panel_->bounds(), touch.locationInView(panel_.get()));
}

void CloudStorgeNamingView::movePanel(CGFloat top) {
  // The closure holds the panel itself, not the view, and changes nothing but the vertical origin.
  UIView::animateWithDuration(cloud_naming_detail::kMoveDuration, [panel = panel_, top] {
    CGRect f = panel->frame();
    f.origin.y = top;
    panel->setFrame(f);
  });
}

void CloudStorgeNamingView::stopObserving() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  // willMoveToWindow reads an empty list as not observing, so tokens left here would stop the next
  // registration.
  keyboardObservers_.clear();
}

void CloudStorgeNamingView::willMoveToWindow(UIWindow* window) {
  // A null window means the view is leaving the screen.
  if (!window) {
    stopObserving();
    return;
  }
  // A move straight from one window to another arrives with the observers still in place;
  // registering again would run each slide twice.
  if (!keyboardObservers_.empty()) return;
  std::weak_ptr<CloudStorgeNamingView> weak = std::static_pointer_cast<CloudStorgeNamingView>(sharedView());
  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        auto self = weak.lock();
        if (!self) return;
        const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
        // Puts the panel's bottom edge on the keyboard's top: with a height of 568 and a keyboard
        // of 216, the top is 568 - 216 - 150 = 202. This counts on the view reaching down to the
        // screen's bottom edge.
        self->movePanel(self->bounds().size.height - keyboard.size.height - kPanelSize.height);
      }));
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification&) {
        if (auto self = weak.lock()) self->movePanel(self->centredTop());
      }));
}
