/*
 * Edits a group's name and sends it to the service off the main thread. viewDidLoad() builds the
 * bar, the field and the hint box; the save button and the keyboard's return key both lead to
 * save(), which checks the text, locks the input and starts the request. The reply shows a hint
 * and passes to finishSaving(), which either updates the shared record and closes the page or
 * unlocks it for another try. saving_ spans the whole time from the request to the end of the
 * closing delay, and save() and cancel() do nothing while it is set.
 */
#include "app/group/screens/home/EditInfoViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

std::shared_ptr<UIButton> renameBarButton(const std::string& title, const UIColor& color, CGFloat x, CGFloat top) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(x, top, 48, 40));
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(color, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(Device::isIphone6plus() ? 15 : 14));
  return button;
}

}  // namespace

EditInfoViewController::EditInfoViewController() = default;

EditInfoViewController::~EditInfoViewController() = default;

void EditInfoViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = GroupScreenChrome::greyPage(*this);
  const CGFloat width = root.bounds().size.width;
  const bool plus = Device::isIphone6plus();
  const CGFloat side = plus ? 15 : 10;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGFloat barHeight = ScreenParts::barHeight();
  const CGFloat buttonTop = barHeight - 42;
  const CGFloat end = plus ? 5 : 0;
  // The controller owns the buttons and the field, which hold these handlers, so a strong capture
  // would form a cycle and keep the page alive.
  const auto weak = std::weak_ptr<EditInfoViewController>(
      std::static_pointer_cast<EditInfoViewController>(sharedController()));

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTitle(kTitle);
  cancel_ = renameBarButton(kCancelTitle, UIColor::colorWithRGB255(153, 153, 153), end, buttonTop);
  cancel_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->cancel();
  }, UIControlEventTouchUpInside);
  // The button is 48 wide, so this x puts it against the right margin: with width 375 and end 0 it
  // starts at 327.
  save_ = renameBarButton(kSaveTitle, UIColor::colorWithRGB255(0, 153, 255), width - 48 - end, buttonTop);
  save_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->save();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(cancel_);
  bar_->addSubview(save_);
  root.addSubview(bar_);

  // The scroll view starts one device pixel inside the bar, so the panel's top border falls on the
  // bar's last pixel. The height grows by the same pixel to keep the bottom at the page's edge.
  scroll_ = std::make_shared<UIScrollView>(
      CGRectMake(0, barHeight - pixel, width, root.bounds().size.height - barHeight + pixel));
  scroll_->setBackgroundColor(UIColor::clearColor());
  auto panel = std::make_shared<UIView>(CGRectMake(0, 0, width, plus ? 70 : 60));
  panel->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  panel->layer().setBorderWidth(pixel);
  panel->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  field_ = std::make_shared<UITextField>(CGRectMake(side, plus ? 25 : 20, width - side - (plus ? 8 : 1), 20));
  field_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  field_->setFont(getDefaultFontWithSize(plus ? 17 : 16));
  field_->setBackgroundColor(UIColor::clearColor());
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field_->setPlaceholder(kPlaceholder);
  field_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  field_->setReturnKeyType(UIReturnKeyDone);
  // Without a group the field starts empty, and save() later returns without doing anything.
  field_->setText(group_ ? group_->groupName : "");
  field_->setDelegate(std::static_pointer_cast<EditInfoViewController>(sharedController()));
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->nameChanged();
  }, UIControlEventEditingChanged);
  panel->addSubview(field_);
  scroll_->addSubview(panel);
  root.addSubview(scroll_);

  hint_ = ScreenParts::addHintBox(root);
}

// Runs on each layout pass, so the keyboard comes up with the page and returns if focus was lost.
// The isEnabled() test keeps it from coming back while a save has the field disabled.
void EditInfoViewController::viewDidLayoutSubviews() {
  if (field_ && field_->isEnabled() && !field_->isFirstResponder()) field_->becomeFirstResponder();
}

// The limit counts UTF-16 units, so an emoji outside the basic plane uses two of the 16. The text
// is written back only when it is too long, which leaves ordinary typing undisturbed; a pasted
// name of 20 letters is cut to its first 16.
void EditInfoViewController::nameChanged() {
  const std::string text = field_->text();
  if (Strings::utf16Length(text) > kMaxNameUnits) field_->setText(Strings::prefixUtf16(text, kMaxNameUnits));
}

bool EditInfoViewController::textFieldShouldReturn(UITextField&) {
  save();
  return false;
}

void EditInfoViewController::cancel() {
  if (saving_) return;
  GroupScreenChrome::close(*this);
}

// The swipe back follows the buttons, because it would otherwise leave the page in the middle of a
// save without passing through cancel(). The field is separate since it stays locked after a
// successful save.
void EditInfoViewController::setTakesInput(bool buttons, bool field) {
  cancel_->setEnabled(buttons);
  save_->setEnabled(buttons);
  field_->setEnabled(field);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(buttons);
}

// A positive time shows the text for that many seconds. Zero is for the submitting text, which has
// no duration and is replaced by the hint for the reply.
void EditInfoViewController::showHint(const std::string& text, double seconds) {
  hint_->setAlpha(1);
  if (seconds > 0) {
    hint_->showWithMessage(text, seconds);
  } else {
    hint_->setShowIndicator(false);
    hint_->setMessage(text);
    hint_->show();
  }
}

void EditInfoViewController::save() {
  if (saving_ || !group_) return;
  // Trimmed before both tests, so a name of spaces counts as empty, and "Team " for a group called
  // "Team" closes the page without a request.
  const std::string name = Strings::trimWhitespace(field_->text());
  if (name.empty()) {
    UIAlertView::create("", kPlaceholder, {}, std::string("确定"))->show();
    return;
  }
  if (name == group_->groupName) {
    GroupScreenChrome::close(*this);
    return;
  }
  saving_ = true;
  setTakesInput(false, false);
  showHint(kSubmittingText, 0);
  // Copied into strings here so that the background work uses no part of the controller or the
  // record.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const auto weak = std::weak_ptr<EditInfoViewController>(
      std::static_pointer_cast<EditInfoViewController>(sharedController()));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId, name] { return GroupAPI::modifyGroupInfoWithUUID(uid, groupId, 1, name); },
      [weak, name](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // No reply at all is handled as a refusal, with a fixed text because there is no message
        // to show.
        if (!reply) {
          screen->showHint(kNoReplyText, kHintSeconds);
          screen->finishSaving(false, name);
          return;
        }
        // The service's own message is shown for success and refusal alike; a missing or non-text
        // one gives an empty hint.
        const Json* msg = DictionaryValues::member(*reply, "msg");
        screen->showHint(msg ? JsonValues::text(*msg).value_or("") : "", kHintSeconds);
        screen->finishSaving(GroupLeaving::succeeded(reply), name);
      });
}

void EditInfoViewController::finishSaving(bool succeeded, const std::string& name) {
  const auto weak = std::weak_ptr<EditInfoViewController>(
      std::static_pointer_cast<EditInfoViewController>(sharedController()));
  if (succeeded) {
    // The record is changed before the notification goes out, so observers reading the group they
    // are handed find the new name.
    group_->groupName = name;
    setTakesInput(true, false);
    NSNotificationCenter::defaultCenter().postNotificationName(kNameChangedNotification, group_.get());
    // saving_ stays set through the delay, so no second save can start while the hint is being
    // read. The weak pointer covers a page that has already gone by then.
    RunLoop::main().performAfter(kCloseDelay, [weak] {
      if (auto screen = weak.lock()) {
        screen->saving_ = false;
        GroupScreenChrome::close(*screen);
      }
    });
    return;
  }
  // After a refusal the typed text stays in the field, and input opens again only once the delay
  // has passed.
  RunLoop::main().performAfter(kCloseDelay, [weak] {
    if (auto screen = weak.lock()) {
      screen->saving_ = false;
      screen->setTakesInput(true, true);
    }
  });
}
