/*
 * Takes a student out of a course from its chat settings: a confirming alert, the service's
 * request on a background queue, then the chat kit's leave and the way back through the
 * navigation. Control runs from exitCourse through clickedButtonAtIndex to goBackToExitCourse, and
 * the service must accept before the last two steps begin. The kit's leave is started but not
 * waited for, so its callback may move the navigation stack a second time. The screen is held
 * weakly, and a reply that finds it gone stops there.
 */
#include "app/messages/screens/settings/CourseChatLeaving.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/SubscriptionBroadcasts.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UINavigationController.h"

std::shared_ptr<CourseChatLeaving> CourseChatLeaving::create(UIViewController& screen, std::string groupId,
                                                             std::string classId, std::function<bool()> isOwner) {
  return std::make_shared<CourseChatLeaving>(Passkey{}, screen.sharedController(), std::move(groupId),
                                             std::move(classId), std::move(isOwner));
}

CourseChatLeaving::CourseChatLeaving(Passkey, std::weak_ptr<UIViewController> screen, std::string groupId,
                                     std::string classId, std::function<bool()> isOwner)
    : screen_(std::move(screen)),
      groupId_(std::move(groupId)),
      classId_(std::move(classId)),
      isOwner_(std::move(isOwner)) {}

void CourseChatLeaving::exitCourse() {
  // The alert is kept so that its answer can be recognised; a second call replaces it, and the
  // earlier alert no longer matches.
  exitAlert_ = UIAlertView::create("", kExitQuestion, std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                   std::string("取消"), {"确定"});
  exitAlert_->show();
}

void CourseChatLeaving::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The cancel title has index 0 and 确定 index 1. Ownership is asked last, once the user has
  // agreed, because the group may have been fetched anew since the alert came up.
  if (&alert != exitAlert_.get() || buttonIndex != 1 || isOwner_()) return;
  // The ids are copied into the work, so the background queue does not reach into this object.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weak_from_this(),
      [uid = BaseUserConfigInfo::getUserUID(), classId = classId_] {
        return ContactsAPI::studentExitCourse(uid, classId);
      },
      [weak = weak_from_this()](const std::optional<Json>& reply) {
        auto leaving = weak.lock();
        auto screen = leaving ? leaving->screen_.lock() : nullptr;
        if (!screen) return;
        // No reply, or one that is not an object, counts as a refusal too; it has no text to
        // offer, so the hint gets an empty string.
        const bool left = reply && reply->is_object() && DictionaryValues::flag(*reply, "succ");
        if (!left) {
          showHint(*screen, reply && reply->is_object() ? DictionaryValues::text(*reply, "msg") : "");
          return;
        }
        // Taken now, because goBackToExitCourse below removes the settings, and a popped screen no
        // longer leads to its stack.
        std::weak_ptr<UINavigationController> stack;
        if (UINavigationController* navigation = screen->navigationController())
          stack = std::static_pointer_cast<UINavigationController>(navigation->sharedController());
        EaseMob::sharedInstance().chatManager().asyncLeaveGroup(
            leaving->groupId_,
            [stack](const std::shared_ptr<EMGroup>&, EMGroupLeaveReason, const EMErrorPtr& error) {
              auto navigation = stack.lock();
              if (!navigation) return;
              if (error) {
                // The settings may be gone by now, so the error goes to whichever screen is on
                // top.
                if (auto top = navigation->topViewController()) showHint(*top, error->description());
                return;
              }
              for (const auto& screen : navigation->viewControllers()) {
                if (ScreenMakers::nameOf(*screen) == "MySubscribedResViewController") {
                  navigation->popToViewController(screen.get(), true);
                  return;
                }
              }
            },
            &DispatchQueue::main());
        leaving->goBackToExitCourse();
      });
}

void CourseChatLeaving::goBackToExitCourse() {
  auto screen = screen_.lock();
  if (!screen) return;
  // Posted ahead of the returns below, so it goes out whichever way back is taken.
  NSNotificationCenter::defaultCenter().postNotificationName(SubscriptionBroadcasts::kDidExitCourse, nullptr,
                                                             Json(classId_));
  UINavigationController* navigation = screen->navigationController();
  if (!navigation) {
    screen->dismissViewControllerAnimated(true);
    return;
  }
  const auto stack = navigation->viewControllers();
  // The search runs up from the root and stops at the lowest match. With root, course, chat,
  // settings it matches at i = 1 and pops to the root, taking course and chat away together. A
  // match at i = 0 has nothing beneath it and stays as the root.
  for (size_t i = 0; i < stack.size(); ++i) {
    const std::string name = ScreenMakers::nameOf(*stack[i]);
    if (name != "StudentCourseDetailViewController" && name != "NewTeacherCourseDetailViewController" &&
        name != "SimpleChatViewController")
      continue;
    if (i == 0) navigation->popToRootViewControllerAnimated(true);
    else navigation->popToViewController(stack[i - 1].get(), true);
    return;
  }
  // None of the three screens is in the stack, so the settings alone are popped.
  navigation->popViewControllerAnimated(true);
}
