/*
 * Wires the application's screens together at one point, so that code elsewhere can ask for a
 * screen without including its class. Each subsystem's install function runs inside a registry
 * scope carrying that subsystem's name. Where a screen needs something from another subsystem,
 * such as the shade view, the chat service or the notebook sharing, it is handed over here as a
 * function or service, which keeps the two subsystems from depending on each other directly.
 */
#include "app/shell/screens/ClientScreens.h"

#include <functional>

#include "app/academic/screens/search/AcademicScreens.h"
#include "app/account/screens/AccountScreens.h"
#include "app/addressbook/screens/ContactsScreens.h"
#include "app/bookstore/screens/BookStoreScreens.h"
#include "app/bookstore/screens/scan/BookScanScreens.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/cloud/screens/CloudScreens.h"
#include "app/contacts/screens/CreateDeptViewController.h"
#include "app/contest/screens/ContestScreens.h"
#include "app/course/screens/homes/StudentHomeScreens.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/screens/older/OlderCourseScreens.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/epub/screens/EpubScreens.h"
#include "app/forwarding/screens/TransmitCenterViewController.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/friendcircle/screens/FocusScreens.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/PickedChats.h"
#include "app/group/screens/composer/CreateTopicViewController.h"
#include "app/group/screens/composer/MyTopicListViewController.h"
#include "app/group/screens/composer/ReplyMineListViewController.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/screens/members/GroupQRCodeScreens.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/group/screens/topic/TopicRowsViewController.h"
#include "app/mail/screens/MailScreens.h"
#include "app/me/screens/MeMessageScreens.h"
#include "app/me/screens/SetupViewController.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/news/screens/NewsScreens.h"
#include "app/notes/screens/list/FriendGroupListViewController.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/openclass/screens/OpenClassScreens.h"
#include "app/pagebook/screens/PageReaderScreens.h"
#include "app/petal/screens/PetalScreens.h"
#include "app/player/screens/movie/PlayerScreens.h"
#include "app/projector/screens/ProjectorScreens.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/shelf/screens/WiFiTransfer/WiFiTransferScreens.h"
#include "app/shelf/screens/ShelfScreens.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/VCMyWebBrowser.h"
#include "app/subscriptions/screens/folders/FolderScreens.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/userinfo/screens/PersonalPageScreens.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/screens/group/WebAppGroupCommands.h"
#include "app/webapp/screens/group/WebAppReplyBar.h"
#include "app/widgets/ScreenRegistry.h"

namespace {

// Runs install at once, before returning, so a temporary lambda passed by the caller lives long
// enough. Any callable without arguments fits, whether a static member function or a lambda.
void installScreens(const char* subsystem, const std::function<void()>& install) {
  // The scope has to be a named local: it then lasts until install has returned or thrown. An
  // unnamed temporary would be destroyed at the end of this statement, before install runs.
  ScreenRegistry::Scope scope(subsystem);
  install();
}

}  // namespace

// Has to run before the first screen is requested through the registry. For example,
// RootUpdateCheck pushes its notes page by passing a WebAppPageRequest to ScreenMakers, and
// includes no web app screen itself.
void ClientScreens::install() {
  // The name given in each call is the directory under app/ from which the class's header is
  // included. ContactsScreens comes from app/addressbook and so runs as "addressbook", while
  // CreateDeptViewController comes from app/contacts and runs as "contacts". A new entry should
  // follow the same rule.
  installScreens("account", AccountScreens::install);
  installScreens("userinfo", PersonalPageScreens::install);
  installScreens("pagebook", PageReaderScreens::install);
  // The shell's own two screens take part like those of any other subsystem; their function just
  // has a different name.
  installScreens("shell", MyHomepageScreen::registerScreenMaker);
  installScreens("shell", VCMyWebBrowser::registerScreenMaker);
  installScreens("webapp", WebAppScreens::install);
  // A web app's topic page carries the reply bar; its group commands open the group's screens.
  installScreens("webapp", [] {
    // Both calls share the one scope opened for this lambda, which is separate from the "webapp"
    // scope of the line before it.
    WebAppReplyBar::install();
    WebAppGroupCommands::install();
  });
  installScreens("resource", ResourceScreens::install);
  // A subsystem may appear more than once, and its calls need not be adjacent: "group" returns
  // further down for the topic screens. Each call opens and closes a scope of its own.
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
    // What is passed on is a function and not the view, so the delegate is looked up each time the
    // settings ask. The shade view therefore does not have to exist while the screens are being
    // installed.
    SetupViewController::install([] {
      auto delegate = AppDelegate::current();
      // Without a current delegate the result is null, so the receiver has to cope with having no
      // view to dim.
      return delegate ? delegate->shadeView() : nullptr;
    });
  });
  // The call is written out in a lambda, where default arguments and overloads resolve as in any
  // ordinary call; a bare function name would not carry default arguments.
  installScreens("shelf", [] { WiFiTransferScreens::install(); });
  installScreens("projector", ProjectorScreens::install);
  installScreens("notes", MyNotesViewController::install);
  // The person pickers make and fill chats through the chat's member manager.
  PickedChats::setChatService(ChatMemberManager::pickedChatService());
  // A friend group's new members read the group's notebook.
  FriendsViewController::setFriendGroupNotebookShare(FriendGroupListViewController::shareFriendGroupNotebook);
}
