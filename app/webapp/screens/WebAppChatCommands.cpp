#include "app/webapp/screens/WebAppChatCommands.h"

#include <memory>
#include <mutex>

#include "app/chat/data/records/ChatExtraMessages.h"
#include "app/chat/data/records/GroupChatSubject.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebAppAttachmentTaker.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UINavigationController.h"

namespace {

void webAppInstallChatEntries() {
  WebAppCommandTable::setHandler(WebAppCommandTable::kSendAffair, WebAppChatCommands::openChatCourseWithUserInfor);
  WebAppCommandTable::setHandler(WebAppCommandTable::kAttachmentSelected, WebAppChatCommands::sendAttachmentsWithInfo);
  WebAppCommandTable::setHandler(WebAppCommandTable::kImAddPersonToGroup, WebAppChatCommands::addPersonToChatGroup);
  WebAppCommandTable::setHandler(WebAppCommandTable::kOpenChat, WebAppChatCommands::openSimpleChatViewController);
  WebAppCommandTable::setHandler(WebAppCommandTable::kCreateHomework, WebAppChatCommands::sendHomeWorkWithInfo);
}

}  // namespace

void WebAppChatCommands::install() { WebAppCommandTable::installOnce<webAppInstallChatEntries>(); }

void WebAppChatCommands::reinstall() { webAppInstallChatEntries(); }

void WebAppChatCommands::pushChat(WebAppViewController& host, const std::string& chatter, bool group,
                                  const std::string& title) {
  UINavigationController* stack = host.navigationController();
  if (!stack) return;
  auto chat = ScreenMakers::make(SimpleChatRequest::of(chatter, group ? 1 : 0, title));
  if (!chat) return;
  chat->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(chat, true);
}

void WebAppChatCommands::addPersonToChatGroup(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const std::string groupId = DictionaryValues::text(userInfo, "groupId");
  std::weak_ptr<UIViewController> weak = host.sharedController();
  EaseMob::sharedInstance().chatManager().asyncJoinPublicGroup(
      groupId, [weak](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
        // The kit answers on its own queue; the page and the stack change on the main one.
        DispatchQueue::main().async([weak, group, joined = !error] {
          auto host = std::dynamic_pointer_cast<WebAppViewController>(weak.lock());
          if (!host) return;
          host->postToPage(WebAppCommandTable::kImAddPersonToGroup, Json{{"result", joined ? 1 : 0}});
          if (!joined || !group) return;
          pushChat(*host, group->groupId(),
                   true, GroupChatSubject::of(group->groupSubject(), group->groupId(), group->occupants(), 1));
        });
      });
}

void WebAppChatCommands::openSimpleChatViewController(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const bool group = userInfo.contains("groupId");
  const std::string chatter = DictionaryValues::text(userInfo, group ? "groupId" : "personId");
  if (chatter.empty()) return;
  pushChat(host, chatter, group, chatter);
}

void WebAppChatCommands::sendHomeWorkWithInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  Json classes = Json::array();
  const auto list = userInfo.find("clazzList");
  if (list != userInfo.end() && list->is_array()) {
    for (const Json& clazz : *list) {
      if (!clazz.is_object()) continue;
      classes.push_back(Json{{"id", DictionaryValues::text(clazz, "id")},
                             {"name", DictionaryValues::text(clazz, "name")},
                             {"chatid", DictionaryValues::text(clazz, "chatid")}});
    }
  }
  UINavigationController* stack = host.navigationController();
  auto composer = ScreenMakers::make(HomeworkComposerRequest{.courseID = DictionaryValues::text(userInfo, "courseid"), .clazzList = classes});
  if (stack && composer) stack->pushViewController(composer, true);
}

namespace {

// The nearest screen below the host (the host itself excluded) that is a chat or
// (with `withHomework`) takes a task page's items; nullptr when none.
std::shared_ptr<UIViewController> webAppChatReceiverBelow(WebAppViewController& host, bool withHomework) {
  UINavigationController* stack = host.navigationController();
  if (!stack) return nullptr;
  const auto screens = stack->viewControllers();
  for (size_t i = screens.size(); i-- > 0;) {
    const auto& screen = screens[i];
    if (!screen || screen.get() == &host) continue;
    if (dynamic_cast<ChatExtraMessages*>(screen.get())) return screen;
    if (withHomework && dynamic_cast<WebAppAttachmentTaker*>(screen.get())) return screen;
  }
  return nullptr;
}

}  // namespace

Json WebAppChatCommands::courseChatArguments(const Json& courseChatInfo, const Json& messages) {
  Json course = courseChatInfo;
  course["isTeacher"] = true;
  const std::string classId = course.contains("classId") ? DictionaryValues::text(course, "classId")
                                                         : DictionaryValues::text(course, "classid");
  course["classid"] = classId;
  return Json{{"chatter", DictionaryValues::text(courseChatInfo, "chatid")},
              {"conversationType", 1},
              {"chatCourse", course},
              {"extraMessages", messages}};
}

void WebAppChatCommands::openChatCourseWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const auto messages = userInfo.find("message");
  if (messages == userInfo.end() || !messages->is_array()) return;
  const bool openChat = !userInfo.contains("openChatView") || DictionaryValues::flag(userInfo, "openChatView");
  UINavigationController* stack = host.navigationController();
  if (!stack) return;
  if (auto chat = webAppChatReceiverBelow(host, false)) {
    dynamic_cast<ChatExtraMessages&>(*chat).addExtraMessages(*messages);
    if (openChat) stack->popToViewController(chat.get(), true);
    return;
  }
  const auto info = userInfo.find("courseChatInfo");
  if (openChat && info != userInfo.end() && info->is_object()) {
    // The page's course descriptor, read as the conversation's request.
    auto chat = ScreenMakers::make(SimpleChatRequest::fromJson(courseChatArguments(*info, *messages)));
    if (!chat) return;
    chat->setHidesBottomBarWhenPushed(true);
    if (messages->empty()) {
      host.customPushStyleShowViewController(chat, true);
      return;
    }
    auto screens = stack->viewControllers();
    if (!screens.empty()) screens.pop_back();
    screens.push_back(chat);
    stack->setViewControllers(screens, true);
    return;
  }
  stack->popViewControllerAnimated(true);
}

void WebAppChatCommands::sendAttachmentsWithInfo(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const auto messages = userInfo.find("message");
  if (messages == userInfo.end() || !messages->is_array()) return;
  auto receiver = webAppChatReceiverBelow(host, true);
  if (!receiver) return;
  if (auto* chat = dynamic_cast<ChatExtraMessages*>(receiver.get())) chat->addExtraMessages(*messages);
  else if (auto* taker = dynamic_cast<WebAppAttachmentTaker*>(receiver.get())) taker->addTaskMessages(*messages);
}
