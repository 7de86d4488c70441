/*
 * Makes the picker screen from its request and registers that maker with `ScreenMakers`, so
 * `install` must run before the registry can build the screen.
 */
#include "app/messages/picker/ChatMemberCategoryViewController.h"

#include "app/widgets/ScreenMakers.h"

std::shared_ptr<ChatMemberCategoryViewController> ChatMemberCategoryViewController::create(
    const ChatMemberCategoryRequest& request) {
  // `make_shared` needs a public constructor; the private `Passkey` type keeps callers to
  // `create`.
  return std::make_shared<ChatMemberCategoryViewController>(Passkey{}, request);
}

ChatMemberCategoryViewController::ChatMemberCategoryViewController(Passkey, ChatMemberCategoryRequest request)
    : request_(std::move(request)) {}

void ChatMemberCategoryViewController::install() {
  ScreenMakers::registerRequest<ChatMemberCategoryRequest>(
      [](const ChatMemberCategoryRequest& request) -> std::shared_ptr<UIViewController> { return create(request); });
}
