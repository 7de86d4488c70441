/*
 * Registers the makers of the message screens in one call, so that the registry can build them.
 * The root screen is registered here directly with a lambda, while the other controllers bring
 * their own install().
 */
#include "app/messages/MessageCentreScreens.h"

#include "app/messages/MessageListViewController.h"
#include "app/messages/SimpleSessionViewController.h"
#include "app/messages/picker/ChatMemberCategoryViewController.h"
#include "app/messages/settings/CourseGroupChatDetailViewController.h"
#include "app/messages/settings/GroupChatDetailViewController.h"
#include "app/messages/settings/GroupChatMemberListViewController.h"
#include "app/messages/settings/GroupChatQRCodeJoinViewController.h"
#include "app/widgets/ScreenMakers.h"

void MessageCentreScreens::install() {
  // The maker ignores the Json it is handed, so nothing passed along there reaches this screen.
  ScreenMakers::registerMaker(ScreenMakers::kSimpleSession, [](const Json&) -> std::shared_ptr<UIViewController> {
    return SimpleSessionViewController::create();
  });
  MessageListViewController::install();
  ChatMemberCategoryViewController::install();
  GroupChatDetailViewController::install();
  CourseGroupChatDetailViewController::install();
  GroupChatQRCodeJoinViewController::install();
  GroupChatMemberListViewController::install();
}
