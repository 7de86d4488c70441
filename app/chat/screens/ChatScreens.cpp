#include "app/chat/screens/ChatScreens.h"

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/records/ChatCourseRequest.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/chat/screens/ChatCourseViewController.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/widgets/ScreenMakers.h"

void ChatScreens::install() {
  // A conversation; by name (a page's command) its request reads the JSON. Without a
  // chatter there is no conversation to show: no screen, the faults in the log.
  ScreenMakers::registerRequest<SimpleChatRequest>([](const SimpleChatRequest& request) -> std::shared_ptr<UIViewController> {
    if (request.chatter.empty()) return nullptr;
    auto screen = std::make_shared<SimpleChatViewController>(request.chatter, static_cast<int>(request.conversationType));
    if (!request.chatTitle.empty()) screen->setChatTitle(request.chatTitle);
    // A course chat: its course (the class name the conversation's subtitle), and the
    // page's messages to send.
    if (request.chatCourse) screen->setChatCourse(request.chatCourse->copy());
    if (request.extraMessages.is_array() && !request.extraMessages.empty()) screen->addExtraMessages(request.extraMessages);
    return screen;
  });
  // The course message stream; without a course descriptor an empty stream.
  ScreenMakers::registerRequest<ChatCourseRequest>([](const ChatCourseRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<ChatCourseViewController>();
    screen->setToolbarTitle(request.toolbarTitle);
    screen->setChatCourse(request.chatCourse ? request.chatCourse->copy() : ChatCourse::parseWithChatCourseDict(Json::object()));
    return screen;
  });
}
