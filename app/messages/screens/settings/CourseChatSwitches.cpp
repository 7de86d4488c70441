/*
 * Saves the two switches of a course chat's settings and puts a switch back when its save fails.
 * Both actions read the wanted state from the control just flipped, show a progress box and end in
 * a callback that hides the box, then either undoes the flip or reports through host_.taken. The
 * silent switch goes through a service request followed by a command message to the group, the
 * push switch through the chat kit alone. Screen, control and this object are held weakly during
 * the wait.
 */
#include "app/messages/screens/settings/CourseChatSwitches.h"

#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatCommand.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIViewController.h"

namespace {

std::string courseSwitchText(const char* key, const char* fallback) {
  return NSBundle::mainBundle().localizedStringForKey(key, fallback);
}

}  // namespace

std::shared_ptr<CourseChatSwitches> CourseChatSwitches::create(UIViewController& screen, std::string groupId,
                                                               Host host) {
  return std::make_shared<CourseChatSwitches>(Passkey{}, screen.sharedController(), std::move(groupId),
                                              std::move(host));
}

CourseChatSwitches::CourseChatSwitches(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId,
                                       Host host)
    : screen_(std::move(screen)), groupId_(std::move(groupId)), host_(std::move(host)) {}

void CourseChatSwitches::silentSwitchAction(UISwitch& control) {
  auto screen = screen_.lock();
  if (!screen) return;
  const bool on = control.isOn();
  // The table may redraw its rows while the save runs and drop this control, so the callback has
  // to manage without it.
  std::weak_ptr<UISwitch> weakSwitch = std::static_pointer_cast<UISwitch>(control.sharedView());
  showHudInView(*screen, *screen->view(), courseSwitchText("group.setting.save", "正在保存..."));
  const auto group = host_.group();
  // The description is sent as one text, so the new flag is worked into the present one, as 1 for
  // on and 0 for off. Without a group the start is an empty description.
  const std::string description =
      ChatTool::newGroupDescriptionWithDes(group ? group->groupDescription() : "", Json{{"silent", on ? 1 : 0}});
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak_from_this(),
      [groupId = groupId_, description] {
        const auto reply = ContactsAPI::updateGroupChatInfo(groupId, std::nullopt, description, std::nullopt);
        // A missing reply, or one that is not an object, counts as a failed save.
        return reply && reply->is_object() && DictionaryValues::flag(*reply, "result");
      },
      [weak = weak_from_this(), weakSwitch, on](bool ok) {
        auto switches = weak.lock();
        auto screen = switches ? switches->screen_.lock() : nullptr;
        if (!screen) return;
        hideHud(*screen);
        const auto control = weakSwitch.lock();
        if (!ok) {
          // Undoing the control is enough here: taken has not been called, so the screen's row
          // still holds the old state.
          if (control) control->setOn(!on, true);
          showHint(*screen, courseSwitchText("group.setting.fail", "设置失败"));
          return;
        }
        // Sent after the service has accepted, so the group is not told of a change that was
        // refused. The command's name is the same both ways; the ext says whether silence was
        // turned on or off.
        auto command = std::make_shared<EMChatCommand>();
        command->setCmd("silentTalk");
        auto message = std::make_shared<EMMessage>(
            switches->groupId_,
            std::vector<std::shared_ptr<IEMMessageBody>>{std::make_shared<EMCommandMessageBody>(command)});
        message->setMessageType(1);
        message->setRequireEncryption(false);
        message->setExt(Json{{"silent", on ? 1 : 0}});
        EaseMob::sharedInstance().chatManager().asyncSendMessage(message);
        // The first argument names the silent switch, the second its new state.
        switches->host_.taken(true, on);
      });
}

void CourseChatSwitches::pushSwitchAction(UISwitch& control) {
  auto screen = screen_.lock();
  if (!screen) return;
  const bool on = control.isOn();
  std::weak_ptr<UISwitch> weakSwitch = std::static_pointer_cast<UISwitch>(control.sharedView());
  showHudInView(*screen, *screen->view(), courseSwitchText("group.setting.save", "正在保存..."));
  // The kit is asked to ignore pushes, so on = true means no notifications. The reply is asked for
  // on the main queue because it touches views.
  EaseMob::sharedInstance().chatManager().asyncIgnoreGroupPushNotification(
      groupId_, on,
      [weak = weak_from_this(), weakSwitch, on](const std::vector<std::string>&, const EMErrorPtr& error) {
        auto switches = weak.lock();
        auto screen = switches ? switches->screen_.lock() : nullptr;
        if (!screen) return;
        hideHud(*screen);
        if (error) {
          if (auto control = weakSwitch.lock()) control->setOn(!on, true);
          showHint(*screen, courseSwitchText("group.setting.fail", "设置失败"));
          return;
        }
        switches->host_.taken(false, on);
      },
      &DispatchQueue::main());
}
