/*
 * Shows a form for the message that goes with a friend request, sends it off the main thread and
 * closes itself once the server accepts. The field and its delegate work as a pair: the field
 * flags input method commits, and the delegate lets these through and cuts the result afterwards.
 * A send runs from the button through a background call to a reply on the main queue. There
 * isSend_ blocks a second send while one is under way, and closing_ keeps that block up until the
 * screen leaves.
 */
#include "app/friends/screens/SendCheckMessageViewController.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"

namespace send_check_detail {

constexpr const char* kSendCheckBackImage = "goback_button_background.png";

// The message field: it tells whether the change it offers is the input method
// committing what it composed (the marked text is gone by then).
class SendCheckMessageTextView : public UITextView {
 public:
  using UITextView::UITextView;
  bool committing() const { return committing_; }
  void insertText(const std::string& text) override { whileCommitting([&] { UITextView::insertText(text); }); }
  void unmarkText() override { whileCommitting([&] { UITextView::unmarkText(); }); }

 private:
  template <class Change>
  void whileCommitting(Change change) {
    // Read before the change runs, because the change clears the marked text and the delegate
    // could then no longer tell a commit from plain typing.
    const bool composed = !markedText().empty();
    committing_ = composed;
    change();
    committing_ = false;
  }
  bool committing_ = false;
};

}  // namespace send_check_detail

// Delegate of the message field. The screen owns it through textAnswer_, so the plain reference
// back creates no ownership cycle, but it must not be used after the screen is gone.
class SendCheckMessageTextAnswer : public UITextViewDelegate {
 public:
  explicit SendCheckMessageTextAnswer(SendCheckMessageViewController& screen) : screen_(screen) {}
  bool shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) override {
    const auto* field = dynamic_cast<send_check_detail::SendCheckMessageTextView*>(&view);
    const bool composing = view.markedTextRange().location != NSNotFound || (field && field->committing());
    return SendCheckMessageViewController::acceptsChange(view.text(), range, replacement, composing);
  }
  void textViewDidChange(UITextView& view) override {
    // Text still being composed is left alone, since replacing it would disturb the composition.
    // Once nothing is marked, an overlong commit is cut, for example from 28 units to 25.
    if (!view.markedText().empty()) return;
    if (Strings::utf16Length(view.text()) > SendCheckMessageViewController::kMaxUnits)
      view.setText(SendCheckMessageViewController::capped(view.text()));
  }
  void textViewDidBeginEditing(UITextView&) override { screen_.placeholder_->setHidden(true); }
  void textViewDidEndEditing(UITextView& view) override {
    if (view.text().empty()) screen_.placeholder_->setHidden(false);
  }

 private:
  SendCheckMessageViewController& screen_;
};

SendCheckMessageViewController::SendCheckMessageViewController() = default;

SendCheckMessageViewController::~SendCheckMessageViewController() = default;

std::shared_ptr<SendCheckMessageViewController> SendCheckMessageViewController::self() {
  return std::static_pointer_cast<SendCheckMessageViewController>(sharedController());
}

// Works out the length after the change without making it. With 24 units of text, inserting 2
// gives 26 and is refused, while replacing the last 4 with 5 gives 24 - 4 + 5 = 25 and passes.
bool SendCheckMessageViewController::acceptsChange(const std::string& text, NSRange range,
                                                   const std::string& replacement, bool composing) {
  if (composing) return true;
  const size_t units = Strings::utf16Length(text);
  // Clamps the range to the text: location 20 and length 10 in 24 units remove only 4. Testing the
  // location first keeps the unsigned subtraction from wrapping.
  const size_t removed = range.location >= units ? 0 : std::min(range.length, units - range.location);
  return units - removed + Strings::utf16Length(replacement) <= kMaxUnits;
}

std::string SendCheckMessageViewController::capped(const std::string& text) {
  return Strings::prefixUtf16(text, kMaxUnits);
}

void SendCheckMessageViewController::viewDidLoad() {
  using namespace send_check_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957));
  const CGRect bounds = root.bounds();
  // The handlers hold the screen weakly, because the screen owns the views that keep them and a
  // strong capture would stop it from being freed.
  std::weak_ptr<SendCheckMessageViewController> weak = self();
  topToolBar_ = ScreenParts::addTitleBar(root, kTitle, kSendCheckBackImage, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  auto send = UIButton::buttonWithType(UIButtonTypeCustom);
  send->setFrame(CGRectMake(bounds.size.width - 60, barHeight - 42, 60, 40));
  send->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  send->setTitle(std::string("发送"), UIControlStateNormal);
  send->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateNormal);
  send->titleLabel()->setFont(getDefaultFontWithSize(16));
  send->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->sendCheckMessage();
  }, UIControlEventTouchUpInside, this);
  topToolBar_->addSubview(send);

  auto explanation = std::make_shared<UILabel>(CGRectMake(10, barHeight + 10, bounds.size.width - 20, 20));
  explanation->setFont(getDefaultFontWithSize(12));
  explanation->setTextColor(UIColor::colorWithWhite(0.4));
  explanation->setText(kExplanation);
  root.addSubview(explanation);

  textView_ = std::make_shared<SendCheckMessageTextView>(CGRectMake(0, barHeight + 40, bounds.size.width, 100));
  textView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  textView_->setBackgroundColor(UIColor::whiteColor());
  // One device pixel at any scale: at scale 2 this is 0.5 point.
  textView_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  textView_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  textView_->setFont(getDefaultFontWithSize(15));
  textView_->setTextContainerInset(UIEdgeInsetsMake(8, 5, 8, 5));
  textView_->setText(stringWithFormat(kPresetFormat, BaseUserConfigInfo::getUserRealName()));
  auto answer = std::make_shared<SendCheckMessageTextAnswer>(*this);
  textView_->setDelegate(answer);
  textAnswer_ = answer;  // the field holds its delegate weakly
  root.addSubview(textView_);

  placeholder_ = std::make_shared<UILabel>(CGRectMake(10, 8, bounds.size.width - 20, 20));
  placeholder_->setFont(getDefaultFontWithSize(15));
  placeholder_->setTextColor(UIColor::lightGrayColor());
  placeholder_->setText(kPlaceholder);
  placeholder_->setHidden(!textView_->text().empty());
  textView_->addSubview(placeholder_);

  // Built once and kept invisible until showToast raises its alpha. It takes no touches, so the
  // form beneath stays usable, and the four flexible margins keep it centred.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, (bounds.size.height - 60) / 2, 200, 60));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  messageView_->setShowIndicator(false);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);
}

void SendCheckMessageViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Repeated at each appearance, since another screen on the stack may have shown the navigation
  // bar again.
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
}

void SendCheckMessageViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  textView_->becomeFirstResponder();
}

void SendCheckMessageViewController::sendCheckMessage() {
  // Comes before the guard, so the keyboard closes even on a tap that sends nothing, and before
  // the text is read, so editing has ended by then.
  view()->endEditing(true);
  if (isSend_) return;
  isSend_ = true;
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  sendValidate(textView_->text());
}

void SendCheckMessageViewController::sendValidate(const std::string& text) {
  std::weak_ptr<SendCheckMessageViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string friendUid = friendid;
  const std::string puid = friendPuid;
  // The ids and the text are captured by value, because the call runs on another thread and must
  // not touch the screen or its views.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, friendUid, puid, text] {
        std::optional<Json> answer;
        // The uid wins when both ids are set. With neither, no call is made and the answer stays
        // empty, which the reply turns into result -1.
        if (!friendUid.empty())
          answer = ContactsAPI::sendValidate(uid, friendUid, text, "");
        else if (!puid.empty())
          answer = ContactsAPI::sendValidateWhithFriendPuid(uid, puid, text, "");
        return answer;
      },
      [weak](std::optional<Json> answer) {
        auto screen = weak.lock();
        if (!screen) return;
        // Only 1 and 0 lead to a toast. Any other value, like the -1 for no answer, just ends the
        // send so that the user can try again.
        const int64_t result = answer ? DictionaryValues::integer(*answer, "result") : -1;
        if (result == 1)
          screen->sendValidateSucced(DictionaryValues::text(*answer, "msg"));
        else if (result == 0)
          screen->sendValidateFailed(DictionaryValues::text(*answer, "errorMsg"));
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        // After a success sendValidateSucced has already set closing_, so the button stays blocked
        // during the wait before the screen closes.
        if (!screen->closing_) screen->isSend_ = false;
      });
}

void SendCheckMessageViewController::showToast(const std::string& text) {
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, kToastSeconds);
}

void SendCheckMessageViewController::sendValidateSucced(const std::string& text) {
  showToast(text);
  closing_ = true;
  std::weak_ptr<SendCheckMessageViewController> weak = self();
  // The delay of 1.3 seconds outlasts the toast's 1 second, so the message can be read first. If
  // the screen is gone by then, the call does nothing.
  RunLoop::main().performAfter(kCloseDelay, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
}

void SendCheckMessageViewController::sendValidateFailed(const std::string& text) {
  isSend_ = false;
  showToast(text);
}

void SendCheckMessageViewController::goBack() {
  isSend_ = false;
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}
