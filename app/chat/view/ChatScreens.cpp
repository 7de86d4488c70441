/*
 * Registers the maker that turns JSON arguments into a chat screen; install must run before that
 * screen is asked for by name, and the maker answers null without a chatter.
 */
#include "app/chat/view/ChatScreens.h"

#include "app/chat/view/SimpleChatViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

void ChatScreens::install() {
  ScreenMakers::registerMaker(kSimpleChat, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    const Json args = arguments.is_object() ? arguments : Json::object();
    const std::string chatter = DictionaryValues::text(args, "chatter");
    if (chatter.empty()) return nullptr;
    // A given conversationType wins, so 0 beside a true isGroup stays 0; without it, isGroup gives
    // 1 or 0.
    const int type = args.contains("conversationType")
                         ? static_cast<int>(DictionaryValues::integer(args, "conversationType"))
                         : (DictionaryValues::flag(args, "isGroup") ? 1 : 0);
    auto screen = std::make_shared<SimpleChatViewController>(chatter, type);
    const std::string title = DictionaryValues::text(args, "chatTitle");
    if (!title.empty()) screen->setChatTitle(title);
    return screen;
  });
}
