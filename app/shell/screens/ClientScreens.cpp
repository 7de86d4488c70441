#include "app/shell/screens/ClientScreens.h"

#include <functional>

#include "app/academic/search/AcademicScreens.h"
#include "app/account/AccountScreens.h"
#include "app/addressbook/screens/ContactsScreens.h"
#include "app/bookstore/BookStoreScreens.h"
#include "app/bookstore/scan/BookScanScreens.h"
#include "app/chat/sessions/ChatMemberManager.h"
#include "app/chat/view/ChatScreens.h"
#include "app/cloud/CloudScreens.h"
#include "app/contacts/screens/CreateDeptViewController.h"
#include "app/contest/ContestScreens.h"
#include "app/course/homes/StudentHomeScreens.h"
#include "app/course/homes/TeacherHomeScreens.h"
#include "app/course/older/OlderCourseScreens.h"
#include "app/course/pages/CoursePageScreens.h"
#include "app/epub/reader/EpubScreens.h"
#include "app/forwarding/screens/TransmitCenterViewController.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/friendcircle/FocusScreens.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/PickedChats.h"
#include "app/group/composer/CreateTopicViewController.h"
#include "app/group/composer/MyTopicListViewController.h"
#include "app/group/composer/ReplyMineListViewController.h"
#include "app/group/home/GroupHomeScreens.h"
#include "app/group/members/GroupQRCodeScreens.h"
#include "app/group/topic/TopicReplyListViewController.h"
#include "app/group/topic/TopicRowsViewController.h"
#include "app/mail/MailScreens.h"
#include "app/me/MeMessageScreens.h"
#include "app/me/SetupViewController.h"
#include "app/messages/MessageCentreScreens.h"
#include "app/news/screens/NewsScreens.h"
#include "app/notes/list/FriendGroupListViewController.h"
#include "app/notes/list/MyNotesViewController.h"
#include "app/notices/NoticeScreens.h"
#include "app/openclass/OpenClassScreens.h"
#include "app/pagebook/screen/PageReaderScreens.h"
#include "app/petal/PetalScreens.h"
#include "app/player/screen/PlayerScreens.h"
#include "app/projector/screens/ProjectorScreens.h"
#include "app/resource/ResourceScreens.h"
#include "app/shelf/WiFiTransfer/WiFiTransferScreens.h"
#include "app/shelf/uishelf/ShelfScreens.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/VCMyWebBrowser.h"
#include "app/subscriptions/folders/FolderScreens.h"
#include "app/subscriptions/mine/SubscriptionScreens.h"
#include "app/userinfo/PersonalPageScreens.h"
#include "app/webapp/WebAppScreens.h"
#include "app/webapp/group/WebAppGroupCommands.h"
#include "app/webapp/group/WebAppReplyBar.h"
#include "app/widgets/ScreenRegistry.h"

namespace {

void installScreens(const char* subsystem, const std::function<void()>& install) {
  ScreenRegistry::Scope scope(subsystem);
  install();
}

}  // namespace

void ClientScreens::install() {
  installScreens("account", AccountScreens::install);
  installScreens("userinfo", PersonalPageScreens::install);
  installScreens("pagebook", PageReaderScreens::install);
  installScreens("shell", MyHomepageScreen::registerScreenMaker);
  installScreens("shell", VCMyWebBrowser::registerScreenMaker);
  installScreens("webapp", WebAppScreens::install);
  // A web app's topic page carries the reply bar; its group commands open the group's screens.
  installScreens("webapp", [] {
    WebAppReplyBar::install();
    WebAppGroupCommands::install();
  });
  installScreens("resource", ResourceScreens::install);
  installScreens("group", GroupHomeScreens::install);
  installScreens("group", GroupQRCodeScreens::install);
  installScreens("chat", ChatScreens::install);
  installScreens("messages", MessageCentreScreens::install);
  installScreens("friends", FriendScreens::install);
  installScreens("addressbook", ContactsScreens::install);
  installScreens("contacts", CreateDeptViewController::install);
  installScreens("group", TopicRowsViewController::install);
  installScreens("group", CreateTopicViewController::install);
  installScreens("forwarding", TransmitViewController::install);
  installScreens("forwarding", TransmitCenterViewController::install);
  installScreens("forwarding", ShareScreens::install);
  installScreens("group", MyTopicListViewController::install);
  installScreens("group", ReplyMineListViewController::install);
  installScreens("group", TopicReplyListViewController::install);
  installScreens("epub", EpubScreens::install);
  installScreens("shelf", ShelfScreens::install);
  installScreens("petal", PetalScreens::install);
  installScreens("bookstore", BookStoreScreens::install);
  installScreens("bookstore", BookScanScreens::install);
  installScreens("contest", ContestScreens::install);
  installScreens("friendcircle", FocusScreens::install);
  installScreens("mail", MailScreens::install);
  installScreens("cloud", CloudScreens::install);
  installScreens("subscriptions", SubscriptionScreens::install);
  installScreens("subscriptions", FolderScreens::install);
  installScreens("player", PlayerScreens::install);
  installScreens("openclass", OpenClassScreens::install);
  installScreens("notices", NoticeScreens::install);
  installScreens("course", OlderCourseScreens::install);
  installScreens("course", TeacherHomeScreens::install);
  installScreens("academic", AcademicScreens::install);
  installScreens("news", NewsScreens::install);
  installScreens("me", MeMessageScreens::install);
  installScreens("course", CoursePageScreens::install);
  installScreens("course", StudentHomeScreens::install);
  // The settings dim the whole app through the shell's shade view.
  installScreens("me", [] {
    SetupViewController::install([] {
      auto delegate = AppDelegate::current();
      return delegate ? delegate->shadeView() : nullptr;
    });
  });
  installScreens("shelf", [] { WiFiTransferScreens::install(); });
  installScreens("projector", ProjectorScreens::install);
  installScreens("notes", MyNotesViewController::install);
  // The person pickers make and fill chats through the chat's member manager.
  PickedChats::setChatService(ChatMemberManager::pickedChatService());
  // A friend group's new members read the group's notebook.
  FriendsViewController::setFriendGroupNotebookShare(FriendGroupListViewController::shareFriendGroupNotebook);
}
