/*
 * Fills the registry of screen makers with the screens of the messages tab, so that other code can
 * open them by request without knowing their classes. It has to run before one of these screens is
 * asked for through the registry.
 */
#include "app/messages/screens/MessageCentreScreens.h"

#include "app/chat/data/records/MessageScreenRequests.h"
#include "app/messages/screens/MessageListViewController.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/messages/screens/picker/ChatMemberCategoryViewController.h"
#include "app/messages/screens/settings/CourseGroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatMemberListViewController.h"
#include "app/messages/screens/settings/GroupChatQRCodeJoinViewController.h"
#include "app/widgets/ScreenMakers.h"

void MessageCentreScreens::install() {
  // This screen takes nothing from its request, so the maker is given here; the others register
  // through their own install().
  ScreenMakers::registerRequest<SimpleSessionRequest>(
      [](const SimpleSessionRequest&) -> std::shared_ptr<UIViewController> { return SimpleSessionViewController::create(); });
  MessageListViewController::install();
  ChatMemberCategoryViewController::install();
  GroupChatDetailViewController::install();
  CourseGroupChatDetailViewController::install();
  GroupChatQRCodeJoinViewController::install();
  GroupChatMemberListViewController::install();
}
