/*
 * Asks for the message that goes with a join request, either in a system alert or in a box drawn
 * over the screen. The box views are made through create(), because build() needs a shared pointer
 * to the view that does not exist yet in the constructor. Keyboard notifications move the box, and
 * both buttons end in pressed(). There the two subclasses part: one hands the message to its
 * owner, the other sends the request itself and reports the outcome.
 */
#include "app/group/screens/members/JoinGroupCheckView.h"

#include "platform/core/DictionaryValues.h"
#include "platform/ui/UITextField.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

void JoinGroupCheckDialog::showForGroup(const std::string& groupId) {
  // Kept because the alert's callback brings only a button index; the next call replaces it.
  groupId_ = groupId;
  // shared_from_this() requires that a shared_ptr already owns the dialog; otherwise it throws.
  alert_ = UIAlertView::create(kTitle, kPrompt, shared_from_this(), std::string("取消"), {"确定"});
  // The input style has to be set before show(), as it provides the text field read on dismissal.
  alert_->setAlertViewStyle(UIAlertViewStylePlainTextInput);
  alert_->show();
}

void JoinGroupCheckDialog::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  const UITextField* field = alert.textFieldAtIndex(0);
  const std::string message = field ? field->text() : std::string();
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // The cancel button has index 0 and "确定" is the first of the others, hence 1. Any other index
  // counts as cancel.
  if (buttonIndex == 1) delegate->confirmJoinGroupCheck(message, groupId_);
  else delegate->cancelJoinGroupCheck(message, groupId_);
}

namespace {

// With a cover 320 wide the box is 320 - 2 * 38 = 244 wide, and the message field 244 - 2 * 17 =
// 210.
constexpr CGFloat kCheckBoxInset = 38;
constexpr CGFloat kCheckFieldInset = 17;

}  // namespace

std::shared_ptr<JoinGroupCheckView> JoinGroupCheckView::create(CGRect frame) {
  auto view = std::make_shared<JoinGroupCheckView>(frame);
  view->build();
  view->startWatchingKeyboard();
  return view;
}

// The keyboard is not watched yet; willMoveToWindow starts that when the view enters a window.
std::shared_ptr<JoinGroupResCheckView> JoinGroupResCheckView::create(CGRect frame) {
  auto view = std::make_shared<JoinGroupResCheckView>(frame);
  view->build();
  return view;
}

JoinCheckBoxView::JoinCheckBoxView(CGRect frame) : UIView(frame) {}

// The notification center outlives the view, so the registrations have to be taken back here.
JoinCheckBoxView::~JoinCheckBoxView() { stopWatchingKeyboard(); }

void JoinCheckBoxView::build() {
  auto self = std::static_pointer_cast<JoinCheckBoxView>(sharedView());
  // The closures below are stored in the view's own children and recognizer; strong captures would
  // keep the view alive forever.
  std::weak_ptr<JoinCheckBoxView> weak = self;
  setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
  const CGFloat width = bounds().size.width, hairline = 1 / UIScreen::mainScreen().scale();
  box_ = std::make_shared<UIView>(CGRectMake(kCheckBoxInset, (bounds().size.height - kBoxHeight) / 2,
                                             width - 2 * kCheckBoxInset, kBoxHeight));
  box_->setBackgroundColor(UIColor::colorWithWhite(1, 0.95));
  // The corners follow the system alert's look: 13 from iOS 9 on, 4 before.
  box_->layer().setCornerRadius(DeviceProfile::current().systemMajorVersion() >= 9 ? 13 : 4);
  box_->setClipsToBounds(true);
  addSubview(box_);
  const CGFloat boxWidth = box_->bounds().size.width;
  // Starts with an empty frame because its height comes from the font, which is set first.
  auto title = std::make_shared<UILabel>(CGRectZero);
  title->setText(kTitle);
  title->setFont(getDefaultFontWithSize(16));
  title->setTextColor(UIColor::colorWithWhite(0.2));
  const CGFloat titleHeight = title->font()->lineHeight();
  // The title may run to the box's right edge: on a 4-inch screen it needs that room.
  title->setFrame(CGRectMake(kCheckFieldInset, 15, boxWidth - kCheckFieldInset, titleHeight));
  title->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  box_->addSubview(title);
  field_ = std::make_shared<UITextView>(
      CGRectMake(kCheckFieldInset, 15 + titleHeight + 10, boxWidth - 2 * kCheckFieldInset, 67));
  field_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field_->setBackgroundColor(UIColor::whiteColor());
  field_->layer().setCornerRadius(5);
  field_->layer().setBorderWidth(hairline);
  field_->layer().setBorderColor(UIColor::colorWithWhite(0.85));
  field_->setFont(getDefaultFontWithSize(14));
  field_->setTextColor(UIColor::colorWithWhite(0.2));
  field_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self));
  box_->addSubview(field_);
  placeholder_ = std::make_shared<UILabel>(CGRectZero);
  placeholder_->setText(kPlaceholder);
  placeholder_->setFont(getDefaultFontWithSize(14));
  placeholder_->setTextColor(UIColor::colorWithWhite(0.6));
  // The label lies over the text field, so it must let touches through for a tap on it to start
  // editing.
  placeholder_->setUserInteractionEnabled(false);
  placeholder_->setFrame(CGRectMake(10, 10, field_->bounds().size.width - 20, placeholder_->font()->lineHeight()));
  field_->addSubview(placeholder_);
  // The 67 repeats the field's height, so the buttons begin at its lower edge; the two numbers
  // must change together.
  const CGFloat buttonsTop = field_->frame().origin.y + 67;
  // Builds one half-width button. The target copies weak and confirm, since it runs long after
  // this function's locals are gone.
  const auto makeButton = [&](const char* text, CGFloat x, bool confirm) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, buttonsTop, boxWidth / 2, 43));
    button->setTitle(std::string(text), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->addTarget([weak, confirm](UIControl&, UIEvent*) {
      if (auto view = weak.lock()) view->pressed(confirm);
    }, UIControlEventTouchUpInside);
    box_->addSubview(button);
    return button;
  };
  cancel_ = makeButton("取消", 0, false);
  confirm_ = makeButton("确定", boxWidth / 2, true);
  // Centred beside the 43-point buttons: 9 above, 25 of line, 9 below.
  auto rule = std::make_shared<UIView>(CGRectMake(boxWidth / 2, buttonsTop + 9, hairline, 25));
  rule->setBackgroundColor(UIColor::colorWithWhite(0.85));
  box_->addSubview(rule);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto view = weak.lock()) view->endEditing(true);
  });
  // Makes shouldReceiveTouch decide which taps reach this recognizer.
  tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self));
  addGestureRecognizer(tap);
}

void JoinCheckBoxView::startWatchingKeyboard() {
  // Old registrations go first, so that a repeated call does not make the box react twice to one
  // notification.
  stopWatchingKeyboard();
  std::weak_ptr<JoinCheckBoxView> weak = std::static_pointer_cast<JoinCheckBoxView>(sharedView());
  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        auto view = weak.lock();
        if (!view) return;
        const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
        const CGFloat height = view->bounds().size.height, keyboardHeight = keyboard.size.height;
        const CGFloat centred = (height - kBoxHeight) / 2;
        // Moves only if the keyboard would reach the centred box. With height 568 and keyboard
        // 253, the box is centred at 209 and 253 + 209 + 150 = 612 exceeds 568, so its top goes to
        // 163 and its bottom to 313, 2 points above the keyboard.
        if (keyboardHeight + centred + kBoxHeight > height)
          view->moveBox(height - kBoxHeight - keyboardHeight - 2, note.userInfo);
      }));
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification& note) {
        // Returns to the same centre that build() and layoutSubviews use.
        if (auto view = weak.lock()) view->moveBox((view->bounds().size.height - kBoxHeight) / 2, note.userInfo);
      }));
}

void JoinCheckBoxView::stopWatchingKeyboard() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : keyboardObservers_) center.removeObserver(token);
  // Emptied so that a later stop, such as the one in the destructor, finds nothing to remove
  // twice.
  keyboardObservers_.clear();
}

void JoinCheckBoxView::moveBox(CGFloat top, const Json& keyboardInfo) {
  // The defaults apply when the notification carries no info object or lacks a key.
  double duration = UIKeyboard::kAnimationDuration;
  int curve = UIKeyboard::kAnimationCurve;
  if (keyboardInfo.is_object()) {
    duration = keyboardInfo.value(UIKeyboard::kAnimationDurationUserInfoKey, duration);
    curve = keyboardInfo.value(UIKeyboard::kAnimationCurveUserInfoKey, curve);
  }
  // UIKit keeps the animation curve in the option bits from 16 up, so curve 7 becomes 458752.
  // Starting from the current state lets a new move take over from one still running without a
  // jump.
  UIView::animateWithDuration(
      duration, 0, UIViewAnimationOptionBeginFromCurrentState | (curve << 16),
      [box = box_.get(), top] {
        CGRect frame = box->frame();
        frame.origin.y = top;
        box->setFrame(frame);
      },
      nullptr);
}

// Keeps the box centred and inset when the cover changes size; the title and the field follow the
// box's width through their autoresizing masks.
void JoinCheckBoxView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGSize size = bounds().size;
  box_->setFrame(CGRectMake(kCheckBoxInset, (size.height - kBoxHeight) / 2, size.width - 2 * kCheckBoxInset,
                            kBoxHeight));
}

// Touches on the field or on either button are refused, so tapping them does not trigger the
// recognizer's endEditing. A touch without a view is accepted.
bool JoinCheckBoxView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  UIView* target = touch.view();
  if (!target) return true;
  return !target->isDescendantOfView(field_.get()) && !target->isDescendantOfView(cancel_.get()) &&
         !target->isDescendantOfView(confirm_.get());
}

void JoinCheckBoxView::textViewDidBeginEditing(UITextView&) { placeholder_->setHidden(true); }

// The placeholder returns only if nothing was typed.
void JoinCheckBoxView::textViewDidEndEditing(UITextView&) { placeholder_->setHidden(!field_->text().empty()); }

// The limit counts UTF-16 units: 24 plain characters and one emoji make 26, and are cut to 24
// because a cut at 25 would split the emoji.
void JoinCheckBoxView::textViewDidChange(UITextView& field) {
  // Cut back at once, never between the two halves of a surrogate pair.
  if (Strings::utf16Length(field.text()) > kMaxLength) field.setText(Strings::prefixUtf16(field.text(), kMaxLength));
}

void JoinGroupCheckView::pressed(bool confirm) {
  // Editing ends first, while the text is still in the field; the message is read afterwards.
  endEditing(true);
  const std::string message = messageField().text();
  messageField().setText("");
  // The id is copied and cleared before the delegate is called, so an id that the delegate sets
  // during the call is not wiped afterwards.
  const std::string groupId = groupID_;
  groupID_.clear();
  if (auto delegate = delegate_.lock()) {
    if (confirm) {
      delegate->confirmJoinGroupCheck(message, groupId);
    } else {
      delegate->cancelJoinGroupCheck(message, groupId);
    }
  }
  // Needed because ending the editing above hid the placeholder if there was text, and the field
  // was emptied only later.
  placeholder().setHidden(false);
}

// A null window means the view is being taken off screen. Moving to another window simply
// registers again, as startWatchingKeyboard drops the old observers.
void JoinGroupResCheckView::willMoveToWindow(UIWindow* window) {
  JoinCheckBoxView::willMoveToWindow(window);
  if (window) {
    startWatchingKeyboard();
  } else {
    stopWatchingKeyboard();
  }
}

void JoinGroupResCheckView::pressed(bool confirm) {
  endEditing(true);
  if (!confirm) {
    messageField().setText("");
    // Cancel passes nullopt, which lets the owner tell it from a failed request, where a text is
    // always passed.
    if (auto delegate = delegate_.lock()) delegate->groupCheckView(*this, false, std::nullopt);
    placeholder().setHidden(false);
    return;
  }
  // Unlike cancel, confirm leaves the text in the field, so the message is still there if the
  // request fails.
  const std::string message = messageField().text();
  if (message.empty()) placeholder().setHidden(false);
  checkGroupWithMsg(message);
}

void JoinGroupResCheckView::checkGroupWithMsg(const std::string& message) {
  // Returns without telling the delegate when no group is set or a request is still running, so a
  // second tap sends nothing.
  if (!groupInfo_ || inFlight_) return;
  inFlight_ = true;
  // Copied here so that the background work uses plain strings and does not touch the view or its
  // group.
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = groupInfo_->groupId;
  std::weak_ptr<JoinGroupResCheckView> weak = std::static_pointer_cast<JoinGroupResCheckView>(sharedView());
  // The service leaves an empty message out of the query, as it does every empty value.
  MainQueueReply::run(
      DispatchQueue::global(), weak, [uid, groupId, message] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, message); },
      [weak](GroupAPI::Reply reply) {
        auto view = weak.lock();
        // If the view is gone by the time the answer arrives, nothing is stored or reported.
        if (!view) return;
        bool succeeded = false;
        // Stays in place when there is no reply or it is not an object. An object without a
        // message gives an empty text instead.
        std::string text = kNoReplyText;
        if (reply && reply->is_object()) {
          const Json* result = DictionaryValues::member(*reply, "result");
          // Only the integer 1 counts as success; a missing "result" is a failure, and the text is
          // then taken from "errorMsg".
          succeeded = result && JsonValues::integer(*result) == 1;
          const Json* said = DictionaryValues::member(*reply, succeeded ? "msg" : "errorMsg");
          text = said ? JsonValues::text(*said).value_or("") : "";
        }
        if (succeeded) {
          // The shared record is changed in place, so other holders of this GroupInfo see the new
          // state, and then it is written to the local database before the delegate hears of it.
          view->groupInfo_->hasJoin = false;
          view->groupInfo_->checkState = 0;
          GroupSqlite().updateGroupStatusInfo(*view->groupInfo_);
        }
        if (auto delegate = view->delegate_.lock()) delegate->groupCheckView(*view, succeeded, text);
        // Cleared after the delegate returns, so isRequesting() is still true inside
        // groupCheckView and a request started there is ignored.
        view->inFlight_ = false;
      });
}
