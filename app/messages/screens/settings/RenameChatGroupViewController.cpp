/*
 * Builds a one-field form in viewDidLoad and turns its two bar buttons into leaving or renaming.
 * Leaving hides the keyboard and pops the screen. Confirming refuses a blank name with a hint,
 * pops without a request when the name is unchanged, and otherwise sends it from a background
 * queue while the screen is already being popped. The reply handler therefore works with its own
 * copy of the callback and a strong pointer to the screen.
 */
#include "app/messages/screens/settings/RenameChatGroupViewController.h"

#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"

// Shared by all instances, because the screen that sent a request is popped before the answer: a
// newly opened one still sees isSending() as true. It is a count, so two requests under way need
// two answers to bring it back to 0.
int RenameChatGroupViewController::sending_ = 0;

void RenameChatGroupViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGFloat W = root.bounds().size.width, barHeight = ScreenParts::barHeight();
  // The buttons and the recognizer belong to this screen, so their closures hold it weakly; a
  // strong pointer would form a cycle and keep it alive.
  std::weak_ptr<RenameChatGroupViewController> weak =
      std::static_pointer_cast<RenameChatGroupViewController>(sharedController());
  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, barHeight));
  topBar_->setTitle(kTitle);
  root.addSubview(topBar_);
  // The buttons sit in the bottom 44 points of the bar: a bar 64 high gives top = 20.
  const CGFloat inset = Device::isIphone6OrLater() ? 7 : 5, top = barHeight - 44;
  const auto textButton = [&](const char* title, const UIColor& colour, CGFloat x, std::function<void()> action) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, top, 45, 45));
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(colour, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->addTarget([action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside, this);
    topBar_->addSubview(button);
  };
  textButton("取消", UIColor::colorWithRGB255(153, 153, 153), inset, [weak] {
    if (auto screen = weak.lock()) screen->backBtnAction();
  });
  // Mirrors the left inset: with W = 375 and inset 7, x is 375 - 7 - 45 = 323.
  textButton("确定", UIColor::colorWithRGB255(0, 156, 250), W - inset - 45, [weak] {
    if (auto screen = weak.lock()) screen->saveBtnAction();
  });
  auto row = std::make_shared<UIView>(CGRectMake(0, barHeight, W, 60));
  row->setBackgroundColor(UIColor::whiteColor());
  field_ = std::make_shared<UITextField>(CGRectMake(10, 0, W - 20, 60));
  field_->setFont(getDefaultFontWithSize(17));
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  if (group_)
    field_->setText(ChatTool::groupSubject(group_->groupSubject(), group_->groupId(), group_->occupants(), 4));
  row->addSubview(field_);
  root.addSubview(row);
  tap_ = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->handelSingleTap();
  });
  // Without this, a recognized tap would cancel the touch for the view under it, such as the
  // field's clear button.
  tap_->setCancelsTouchesInView(false);
  root.addGestureRecognizer(tap_);
}

void RenameChatGroupViewController::handelSingleTap() { field_->resignFirstResponder(); }

void RenameChatGroupViewController::backBtnAction() {
  handelSingleTap();
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void RenameChatGroupViewController::saveBtnAction() {
  handelSingleTap();
  const std::string typed = field_->text();
  if (Strings::trimWhitespaceAndNewlines(typed).empty()) {
    showHint(*this, kEmptyNameText);
    return;
  }
  UINavigationController* stack = navigationController();
  // The comparison is with the group's own subject, not with the text first put in the field.
  // "Team " against "Team" counts as unchanged, and a screen without a group just closes.
  if (!group_ || Strings::trimWhitespaceAndNewlines(typed) == group_->groupSubject()) {
    if (stack) stack->popViewControllerAnimated(true);
    return;
  }
  // The answer outlives the screen (kept until it comes): its toast goes on the window.
  ++sending_;
  auto keep = sharedController();
  const std::string groupId = group_->groupId();
  auto block = renameBlock_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [groupId, typed] { return ContactsAPI::updateGroupChatInfo(groupId, typed, std::nullopt, std::nullopt); },
      [block, keep](auto reply) {
        // Lowered before the branches, so that failure and success both balance the increment made
        // at sending.
        --sending_;
        if (!reply) {
          showHint(*keep, kFailedText);
          return;
        }
        if (block) block();
      });
  if (stack) stack->popViewControllerAnimated(true);
}
