/*
 * Collects a six-character password in a hidden text field, shows its length as dots and passes
 * the text up through two weak delegates, from the entry to the dialog and from the dialog to its
 * owner. The field's change notification drives the dots and the hand-over. The dialog stays open
 * after the sixth character: its delegate decides between dismiss and setPasswdError. Set the
 * delegate before show, or a finished entry goes nowhere.
 */
#include "app/notices/screens/send/QMPssswdView.h"

#include <cmath>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

// --- The six-dot entry ---

std::shared_ptr<SetPasswordView> SetPasswordView::create(CGRect frame) {
  // Made in two steps because build needs shared_from_this, which does not work inside a
  // constructor.
  auto view = std::make_shared<SetPasswordView>(frame);
  view->build();
  return view;
}

SetPasswordView::SetPasswordView(CGRect frame) : UIView(frame) {}

SetPasswordView::~SetPasswordView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void SetPasswordView::build() {
  setBackgroundColor(UIColor::whiteColor());
  field_ = std::make_shared<UITextField>(CGRectMake(0, 0, 210, 45));
  // Hidden, so the digits are not drawn as text; the field still takes the keyboard focus and
  // holds what is typed.
  field_->setHidden(true);
  field_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  field_->setKeyboardType(UIKeyboardTypeNumberPad);
  auto self = std::static_pointer_cast<SetPasswordView>(shared_from_this());
  field_->setDelegate(self);
  addSubview(field_);
  const CGSize size = bounds().size;
  const CGFloat cell = size.width / kLength;
  // Starts at 1: five lines part six cells. An entry 280 wide has cells of about 46.7, so the
  // first line stands at 46.7.
  for (size_t i = 1; i < kLength; ++i) {
    auto line = std::make_shared<UIView>(CGRectMake(cell * i, 5, 1, size.height - 10));
    line->setBackgroundColor(UIColor::colorWithRGB255(238, 238, 238));
    addSubview(line);
  }
  for (size_t i = 0; i < kLength; ++i) {
    // Centres a 10-point dot in its cell: for a cell of 46.7 by 50 the first one sits at x 18.3, y
    // 20. The radius of 5, half its side, makes it round.
    auto dot = std::make_shared<UIView>(CGRectMake(cell * i + (cell - 10) / 2, (size.height - 10) / 2, 10, 10));
    dot->setBackgroundColor(UIColor::grayColor());
    dot->layer().setCornerRadius(5);
    dot->setHidden(true);
    addSubview(dot);
    dots_.push_back(dot);
  }
  NSNotificationCenter::defaultCenter().addObserver(self, &SetPasswordView::textChanged,
                                                    UITextField::kTextDidChangeNotification);
}

void SetPasswordView::fieldBecomeFirstResponder() { field_->becomeFirstResponder(); }

void SetPasswordView::setDotWithCount(size_t count) {
  for (size_t i = 0; i < dots_.size(); ++i) dots_[i]->setHidden(i >= count);
}

void SetPasswordView::clearUpPassword() {
  field_->setText("");
  // Hides the dots directly instead of relying on a change notification for text set from code.
  setDotWithCount(0);
}

bool SetPasswordView::shouldChangeCharactersInRange(UITextField& field, NSRange, const std::string& text) {
  if (text == "\n") {
    field.resignFirstResponder();
    return false;
  }
  // Let through before the length test, or a full entry could not be corrected.
  if (text.empty()) return true;  // a deletion
  // Tests the length before the insertion: with five characters a typed digit goes in and makes
  // six, with six it is refused.
  return field.text().size() < kLength;
}

bool SetPasswordView::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return false;
}

// The hidden field gets no touches of its own, so a touch on the boxes has to focus it.
void SetPasswordView::touchesBegan(const UITouchSet&, UIEvent*) { fieldBecomeFirstResponder(); }

void SetPasswordView::textChanged(const NSNotification& notification) {
  // Other text fields post the same notification; without this test their edits would move these
  // dots.
  if (notification.object != field_.get()) return;
  const std::string& text = field_->text();
  setDotWithCount(text.size());
  // Runs on each change that leaves exactly six characters, so deleting the last digit and typing
  // another tells the delegate again.
  if (text.size() != kLength) return;
  if (auto delegate = delegate_.lock()) delegate->passwordView(*this, text);
}

// --- The dialog ---

std::shared_ptr<QMPssswdView> QMPssswdView::create() {
  auto view = std::make_shared<QMPssswdView>();
  view->build();
  return view;
}

// Covers the whole screen, so that taps outside the panel reach the dialog too.
QMPssswdView::QMPssswdView() : UIView(UIScreen::mainScreen().bounds()) {}

QMPssswdView::~QMPssswdView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void QMPssswdView::build() {
  setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
  const CGRect screen = UIScreen::mainScreen().bounds();
  const CGFloat width = std::trunc(screen.size.width);
  const CGFloat height = std::trunc(screen.size.height);
  // Uses the default keyboard height until a notification brings the real one: on a screen 568
  // high the top is 568 - 216 - 180 = 172, and the panel ends at 352, where the keyboard starts.
  mainView_ = std::make_shared<UIView>(CGRectMake(0, height - keyboardHeight_ - kPanelHeight, width, kPanelHeight));
  mainView_->setBackgroundColor(UIColor::colorWithRed(0.94, 0.96, 0.97));
  addSubview(mainView_);

  auto title = std::make_shared<UILabel>(CGRectMake(0, 0, width, 40));
  title->setText(kTitle);
  title->setFont(UIFont::systemFontOfSize(20));
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setClipsToBounds(true);
  mainView_->addSubview(title);
  auto line = std::make_shared<UIView>(CGRectMake(5, 40, width - 10, 0.5));
  line->setBackgroundColor(UIColor::grayColor());
  mainView_->addSubview(line);

  pwView_ = SetPasswordView::create(CGRectMake(20, 60, width - 40, 50));
  pwView_->layer().setCornerRadius(5);
  pwView_->setClipsToBounds(true);
  pwView_->layer().setBorderColor(UIColor::grayColor());
  pwView_->layer().setBorderWidth(0.5);
  auto self = std::static_pointer_cast<QMPssswdView>(shared_from_this());
  pwView_->setDelegate(self);
  mainView_->addSubview(pwView_);

  // Ten points below the entry, which ends at 110; the tip ends at 145, inside the panel's 180.
  tip_ = std::make_shared<UILabel>(CGRectMake(0, 60 + 50 + 10, width, 25));
  tip_->setText(kTip);
  tip_->setFont(UIFont::systemFontOfSize(16));
  tip_->setTextAlignment(NSTextAlignmentCenter);
  tip_->setClipsToBounds(true);
  mainView_->addSubview(tip_);

  // A tap anywhere closes the dialog untold; a touch on the entry focuses it instead.
  const std::weak_ptr<QMPssswdView> weak = self;
  // The view owns this recognizer, so the handler holds the dialog weakly; a strong pointer would
  // be a cycle.
  addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& tap) {
    auto dialog = weak.lock();
    if (!dialog) return;
    // Taken in the entry's own coordinates, so the test against its bounds holds wherever the
    // keyboard has moved the panel.
    const CGPoint at = tap.locationInView(dialog->pwView_.get());
    if (CGRectContainsPoint(dialog->pwView_->bounds(), at)) return;
    dialog->dismiss();
  }));
  NSNotificationCenter::defaultCenter().addObserver(self, &QMPssswdView::keyboardWillShow,
                                                    UIKeyboard::kWillShowNotification);
}

void QMPssswdView::show() {
  if (UIWindow* window = UIApplication::sharedApplication().keyWindow()) window->addSubview(std::static_pointer_cast<UIView>(shared_from_this()));
  // Comes after the view is added, since a field outside a window cannot take the focus.
  pwView_->fieldBecomeFirstResponder();
}

void QMPssswdView::dismiss() {
  // Stops a second tap during the animation from starting it again. The flag is not cleared, so
  // one dialog goes through this once.
  if (dismissing_) return;
  dismissing_ = true;
  pwView_->passwordTextField().resignFirstResponder();
  auto self = std::static_pointer_cast<QMPssswdView>(shared_from_this());
  // Both blocks hold a strong pointer, which keeps the dialog alive until it has left the window
  // even if its owner lets go at once.
  UIView::animateWithDuration(
      kDismissDuration,
      [self] {
        // Nearly nothing but not zero, as a scale of 0 would leave a matrix with no inverse.
        self->mainView_->setTransform(CGAffineTransformMakeScale(0.01, 0.01));
        self->mainView_->setAlpha(0);
      },
      [self](bool) { self->removeFromSuperview(); });
}

void QMPssswdView::setPasswdError() {
  tip_->setText(kErrorTip);
  tip_->setTextColor(UIColor::redColor());
  tip_->setFont(UIFont::systemFontOfSize(16));
  // Leaves the focus alone and the dialog open, so the next attempt can be typed straight away.
  pwView_->clearUpPassword();
}

void QMPssswdView::passwordView(SetPasswordView&, const std::string& password) {
  if (auto delegate = delegate_.lock()) delegate->qmPasswdView(*this, password);
}

void QMPssswdView::keyboardWillShow(const NSNotification& notification) {
  keyboardHeight_ = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
  if (keyboardHeight_ == kDefaultKeyboardHeight) return;
  CGRect frame = mainView_->frame();
  // The same sum as in build with the reported height: 568 - 180 - 253 puts the top at 135.
  frame.origin.y = std::trunc(UIScreen::mainScreen().bounds().size.height) - kPanelHeight - keyboardHeight_;
  mainView_->setFrame(frame);
}
