#include "app/chat/screens/ChatScreens.h"

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/screens/ChatCourseViewController.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

void ChatScreens::install() {
  ScreenMakers::registerMaker(kSimpleChat, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    const Json args = arguments.is_object() ? arguments : Json::object();
    const std::string chatter = DictionaryValues::text(args, "chatter");
    if (chatter.empty()) return nullptr;
    const int type = args.contains("conversationType")
                         ? static_cast<int>(DictionaryValues::integer(args, "conversationType"))
                         : (DictionaryValues::flag(args, "isGroup") ? 1 : 0);
    auto screen = std::make_shared<SimpleChatViewController>(chatter, type);
    const std::string title = DictionaryValues::text(args, "chatTitle");
    if (!title.empty()) screen->setChatTitle(title);
    // A course chat opened from a page: its course, and the page's messages to send.
    if (const auto course = args.find("chatCourse"); course != args.end() && course->is_object())
      screen->setChatCourse(ChatCourse::parseWithChatCourseDict(*course));
    if (const auto extra = args.find("extraMessages"); extra != args.end() && extra->is_array() && !extra->empty())
      screen->addExtraMessages(*extra);
    return screen;
  });
  // The course message stream: {"toolbarTitle", "chatCourse"}.
  ScreenMakers::registerMaker(ChatCourseViewController::kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    const Json args = arguments.is_object() ? arguments : Json::object();
    auto screen = std::make_shared<ChatCourseViewController>();
    screen->setToolbarTitle(DictionaryValues::text(args, "toolbarTitle"));
    const auto course = args.find("chatCourse");
    screen->setChatCourse(ChatCourse::parseWithChatCourseStr(course != args.end() ? *course : Json()));
    if (!screen->chatCourse()) screen->setChatCourse(ChatCourse::parseWithChatCourseDict(Json::object()));
    return screen;
  });
}
