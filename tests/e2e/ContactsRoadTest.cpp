/*
 * Drives the address book screens in the test's own process against a local service, from the home
 * page's item down to departments, searches, own lists and the phone's book. The fixture resets
 * the shared state, installs the screen makers and offers helpers that read the top screen, find a
 * table row by name and find a pop-up among the views. The tests call handlers or send button
 * events, then run the main loop until a screen or a counter such as loadsApplied() shows that the
 * answer has arrived. A counter that may already have moved is noted before the action and has to
 * rise above that value. Screen pointers are kept while further screens are pushed above them, and
 * going back is checked by comparing addresses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/addressbook/screens/ContactsMainViewController.h"
#include "app/messages/screens/SimpleSessionSearchView.h"
#include "app/addressbook/screens/ContactsScreens.h"
#include "app/addressbook/screens/CreatePersonViewController.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/addressbook/screens/ContactsWordsPanel.h"
#include "app/addressbook/screens/SearchContactsViewController.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/screens/CreateDeptViewController.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/CreateDeptRequest.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/data/records/PetalResultRequest.h"
#include "app/petal/screens/PetalScreens.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "platform/ui/UILabel.h"

namespace {

// The home page's item "通讯录", as the page lists it with its title.
const std::string kContactsRoadHomeItem =
    "data-key=\"home-contacts\"[^>]*data-bridge-name=\"CLIENT_OPEN_RES\" "
    "data-bridge-info=\"([^\"]*)\"[^>]*><span class=\"title\">通讯录</span>";

// The contacts road against the local service: the demo user's home page carries
// the item "通讯录"; handed to the home tab as the page's bridge hands it, it opens
// the contacts home, which loads the unit's directory; a department opens its level
// and a sub-department the next; back, the user's own row's badge opens the person
// pop-up, whose row "好友" opens "我的好友".
class ContactsRoad : public ::testing::Test {
 protected:
  // A session that is not ok ends the set-up here, and googletest skips the test body. Shared
  // state is cleared before the makers are installed, so the screens start from the same ground in
  // both tests. CreateDeptViewController registers itself, apart from the grouped installs above
  // it.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-contacts");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ContactsScreens::install();
    FriendScreens::install();
    PetalScreens::install();
    CreateDeptViewController::install();
  }

  // Also runs after a failed assertion, when an alert may still be up. The client stops before its
  // service session is released.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    // The registry belongs to the process, so a maker left in it would still answer in whatever
    // test runs next.
    for (const char* name : {ContactsMainViewController::kScreen, FriendsViewController::kScreen, "ParticularConcernViewController",
                             "SendCheckMessageViewController", PetalResultRequest::kScreen, MyContactsViewController::kScreen,
                             "CreateDeptViewController", CreatePersonViewController::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  void shot(const std::string& name) {
    // A visible alert is closed through its cancel index before the picture. So shot() must not be
    // called between opening an alert and tapping it, or the tap would find no alert.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Null means that nothing is on top or that the top screen is of another type. This lets one
  // call serve as a wait condition, as a check and as the way to get the typed pointer.
  template <class Screen>
  Screen* topAs() {
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  // Goes through the sections in order and returns the first row whose name matches, or nullopt
  // when there is none. The caller's nameAt() decides what a row is called and can return an empty
  // string for rows that should not match.
  static std::optional<NSIndexPath> rowNamed(UITableView& table, const std::function<std::string(const NSIndexPath&)>& nameAt,
                                             const std::string& name) {
    for (int64_t section = 0; section < table.numberOfSections(); ++section)
      for (int64_t row = 0; row < table.numberOfRowsInSection(section); ++row)
        if (nameAt(NSIndexPath::indexPathForRow(row, section)) == name) return NSIndexPath::indexPathForRow(row, section);
    return std::nullopt;
  }
  // Searches depth first and returns the first pop-up found. A null root is accepted, so the
  // window of a view that is in no window can be passed in directly.
  static PetalResultView* findPopUp(UIView* root) {
    if (!root) return nullptr;
    if (auto* popUp = dynamic_cast<PetalResultView*>(root)) return popUp;
    for (const auto& child : root->subviews())
      if (auto* found = findPopUp(child.get())) return found;
    return nullptr;
  }
  // Logged in as the demo user, the contacts home open from its home page item.
  ContactsMainViewController* openContacts() {
    // Each failing step returns null, so the caller needs a single ASSERT_NE for the whole way
    // from the launch to the open screen.
    if (!client_.launchLoggedIn()) return nullptr;
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
    if (!home) return nullptr;
    const std::optional<Json> item = homePageInfoMatching(*home, kContactsRoadHomeItem);
    if (!item) return nullptr;
    home->dispatchPageCommand("CLIENT_OPEN_RES", *item);
    if (!RunLoop::main().runUntil([&] { return topAs<ContactsMainViewController>() != nullptr; }, 30)) return nullptr;
    auto* contacts = topAs<ContactsMainViewController>();
    // Both conditions count: just after opening, no load may be running simply because none has
    // begun, and loadsApplied() rules that out. The result is dropped, so after a timeout the
    // screen is still returned and the caller must wait for the data it needs.
    RunLoop::main().runUntil([&] { return contacts->directoryLoad().loadsApplied() >= 1 && !contacts->directoryLoad().isLoadingData(); }, 30);
    return contacts;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(ContactsRoad, TheHomeItemOpensTheContactsADepartmentASubDepartmentAndTheOwnRowsFriends) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // The user's own row is looked up by this uid near the end, so a wrong user is caught here,
  // before the long walk.
  ASSERT_EQ(BaseUserConfigInfo::getUserUID(), "80001");
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // The home page as the service sends it, and its item "通讯录".
  const std::optional<Json> item = homePageInfoMatching(*home, kContactsRoadHomeItem);
  ASSERT_TRUE(item) << "the home page with the item 通讯录";
  // A missing appurl reads as the empty default and so fails the comparison.
  ASSERT_EQ((*item)["content"].value("appurl", ""), "vesk://webapp_tongxunlu");
  home->dispatchPageCommand("CLIENT_OPEN_RES", *item);

  // The contacts home: the entry rows, the unit's top departments, the members.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<ContactsMainViewController>() != nullptr; }, 30))
      << "the item opens the contacts home";
  auto* contacts = topAs<ContactsMainViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        // The parts arrive one after another: the directory, its persons, then the statistics. The
        // message view must also have faded to alpha 0, or it would lie over the picture. Asking
        // for one answered request as well as for none running keeps the wait from ending before
        // the statistics were first requested.
        return contacts->directoryLoad().loadsApplied() >= 1 && !contacts->directoryLoad().isLoadingData() && !contacts->engine().personListArray.empty() &&
               contacts->hints()->messageView()->alpha() == 0 && contacts->engine().statisticsAnswered() >= 1 &&
               !contacts->engine().statisticsLoading();
      },
      30))
      << "the directory from the service, with its members' statistics";
  EXPECT_EQ(contacts->departmentListArrayLev1().size(), 4u);
  shot("contacts-home.png");

  // Its search row lays the search over the whole screen: "张" among the cached
  // contacts and the service's users; closing it gives the list its touches back.
  contacts->goSearchView();
  SimpleSessionSearchView* overlay = contacts->searchOverlay();
  ASSERT_NE(overlay, nullptr);
  // These checks tell an overlay from a pushed screen: it is a child of the contacts view, the
  // list beneath takes no touches, and the top of the stack is unchanged.
  EXPECT_EQ(overlay->superview(), contacts->view());
  EXPECT_EQ(overlay->tag(), ContactsMainViewController::kSearchOverlayTag);
  EXPECT_EQ(overlay->searchType, ContactsMainViewController::kSearchType);
  EXPECT_FALSE(contacts->myTableView()->isUserInteractionEnabled());
  EXPECT_EQ(topAs<ContactsMainViewController>(), contacts) << "no screen pushed";
  // The overlay's recent-words panel has faded in (at its end the panel clears the
  // results of a hidden list, which an answer before it would lose), and the
  // directory's cache write has landed (the search reads the stored contacts).
  awaitStillScreens();
  ContactsDirectoryLoad::waitForCacheWrites();
  overlay->getDataWithPage("张");
  // This shows only that no search is running. An ended search can have found nothing, so the
  // results are checked separately.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !overlay->isSearching(); }, 60)) << "the search's answer";
  ASSERT_FALSE(overlay->results().empty()) << "the contacts and users named 张";
  shot("contacts-home-search.png");
  contacts->dismissSectionSearchWithSearchWords(std::nullopt);
  // The overlay leaves with a delay, so its removal is awaited before the list's touches are
  // checked.
  EXPECT_TRUE(awaitThenStill([&] { return overlay->superview() == nullptr; })) << "the search overlay goes";
  EXPECT_TRUE(contacts->myTableView()->isUserInteractionEnabled());

  // 文学院, then 中文系, each a level of the unit's tree.
  UITableView& table = contacts->myTableView()->tableView();
  // Section 1 holds the top departments and section 0 the entry rows, so row 0 of section 1 is the
  // first department.
  contacts->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() != nullptr; }, 10));
  auto* faculty = topAs<DepartmentViewController>();
  ASSERT_EQ(faculty->departmentInfo->departmentName, "文学院");
  // The statistics are a second request after the level's own load; waiting for both keeps the
  // picture from showing half-filled rows.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return faculty->loadsApplied() >= 1 && !faculty->engine().statisticsLoading(); }, 30));
  EXPECT_EQ(faculty->deptCount(), 2);
  shot("contacts-level.png");
  // The level's search band: "张" over the cached directory.
  faculty->goSearchView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<SearchContactsViewController>() != nullptr; }, 10));
  auto* search = topAs<SearchContactsViewController>();
  // No word has been kept yet, so the panel has to show its empty label. It is also the starting
  // point for the later check that exactly one word button exists.
  EXPECT_TRUE(awaitThenStill([&] { return !search->wordsPanel()->noWordsLabel()->isHidden(); })) << "暂无搜索记录！";
  search->searchField()->setText("张");
  search->searchReturned();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->answersApplied() >= 1; }, 60));
  ASSERT_FALSE(search->engine().personListArray.empty()) << "the persons named 张";
  // find() gives npos when the name lacks the word, so a person matched on anything but the name
  // fails here.
  for (const auto& person : search->engine().personListArray) EXPECT_NE(person->name.find("张"), std::string::npos);
  EXPECT_EQ(search->wordsPanel()->words().front(), "张") << "kept as a recent word";
  shot("contacts-search-results.png");
  // Back in the field: the recent words; the word "张" tapped searches again.
  search->searchField()->becomeFirstResponder();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->wordsPanel()->isHidden(); }, 10));
  ASSERT_EQ(search->wordsPanel()->wordsBar()->buttons().size(), 1u);
  shot("contacts-search-words.png");
  // The first search has already raised the counter, so waiting for at least 1 would pass at once.
  // If it stands at 1 here, the tapped word's answer has to bring it to 2.
  const int64_t answers = search->answersApplied();
  search->wordsPanel()->wordsBar()->buttons()[0]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->answersApplied() > answers; }, 60)) << "the word searched";
  EXPECT_EQ(search->searchField()->text(), "张");
  EXPECT_FALSE(search->myTableView()->isHidden());
  search->goBack();
  // The address is compared because the road must return to the level it left, not to a new screen
  // for the same department.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() == faculty; }, 10));

  UITableView& levelTable = faculty->myTableView()->tableView();
  // The level's table can have rows without a department, for which departmentAt() gives null.
  // They are named with an empty string here and can't match.
  const auto chinese = rowNamed(levelTable, [&](const NSIndexPath& at) {
    auto department = faculty->departmentAt(at);
    return department ? department->departmentName : "";
  }, "中文系");
  ASSERT_TRUE(chinese);
  faculty->didSelectRowAtIndexPath(levelTable, *chinese);
  // Both levels are of the same class, so a check by type would already hold for the faculty. The
  // condition is also true when the top screen is of another type, which is why the pointer is
  // checked for null next.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() != faculty; }, 10));
  auto* department = topAs<DepartmentViewController>();
  ASSERT_NE(department, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return department->loadsApplied() >= 1; }, 30));
  EXPECT_EQ(department->personCount(), 55);
  shot("contacts-sub-level.png");

  // Back to the contacts home.
  department->goBack();
  // The second goBack() belongs to the faculty, so the faculty must be on top again before it is
  // called.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() == faculty; }, 10));
  faculty->goBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<ContactsMainViewController>() == contacts; }, 10));

  // The user's own row: its badge opens the person pop-up; its row "好友" the friends.
  std::shared_ptr<PersonInfo> own;
  // Looks through the sections by uid, since names need not be unique. The loops run to the end,
  // so a person listed twice leaves the last record in own.
  for (const auto& section : contacts->engine().personSectionArray)
    for (const auto& person : section)
      if (person->uid == "80001") own = person;
  ASSERT_NE(own, nullptr) << "the demo user is among the unit's members";
  contacts->didClickPital(own);
  PetalResultView* popUp = nullptr;
  // The search starts at the window and not at the contacts view, so the pop-up is found wherever
  // in the window it was added.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return (popUp = findPopUp(contacts->view()->window())) != nullptr; }, 10))
      << "the person pop-up";
  shot("contacts-own-badge.png");
  std::optional<int64_t> friendsRow;
  // The tags are in the order of the rows in section 1, so a tag's index is its row: were 1003 the
  // third tag, i would be 2 and row 2 would be chosen. Looking it up keeps the test independent of
  // the other rows.
  for (size_t i = 0; i < popUp->petalTagArray.size(); ++i)
    if (popUp->petalTagArray[i] == 1003) friendsRow = static_cast<int64_t>(i);
  ASSERT_TRUE(friendsRow) << "the pop-up of the own page has the row 好友";
  popUp->didSelectRowAtIndexPath(popUp->tableView(), NSIndexPath::indexPathForRow(*friendsRow, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<FriendsViewController>() != nullptr; }, 10)) << "我的好友";
  auto* friends = topAs<FriendsViewController>();
  // The expected number is part of the wait, so an update that ends with fewer friends runs into
  // the timeout and does not pass.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !friends->isUpdating() && friends->data().size() == 4; }, 30));
  shot("contacts-friends.png");
}

// MyContactsViewController appears here in three roles: the user's own lists, the unit's contacts
// to pick from, and the phone's book. A wait for its type is therefore used only when another kind
// of screen was on top before.
TEST_F(ContactsRoad, OwnListsAreMadeAndDeletedAndThePhonesBookIsListed) {
  // The phone's book of the test home: a mobile number, a landline only, "+86", no name.
  {
    // The inner block closes the stream, and with it writes out the buffered text, before a screen
    // reads the file.
    std::ofstream book(ABAddressBook::defaultFilePath());
    book << "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nN:张;三;;;\nTEL;TYPE=CELL:138-0013-8000\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=WORK:010-6275 1234\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:王五\nTEL;TYPE=CELL:+86 139 0000 0005\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nEMAIL:nobody@mail.test\nEND:VCARD\n";
  }
  // Set before the contacts open, so that access is already granted when the phone's book is read.
  // The status is static and is put back at the end of the test.
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  auto* contacts = openContacts();
  ASSERT_NE(contacts, nullptr) << "the contacts home from the home page";

  // "自建通讯录": the demo user's own lists.
  UITableView& table = contacts->myTableView()->tableView();
  // In section 0, row 0 opens the own lists and row 1 the phone's book. The table reference is
  // used again for the second, which works because the contacts home stays at the bottom of the
  // road.
  contacts->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<MyContactsViewController>() != nullptr; }, 10));
  auto* own = topAs<MyContactsViewController>();
  // From the cache the sign-in filled (persons and lists together), or from the service
  // while that fill has not landed.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return own->loadsApplied() >= 1 && !own->isLoadingData() && own->departmentListArrayLev1().size() == 1;
  }, 30)) << "the demo user's one own list";
  EXPECT_EQ(own->titleBar()->title(), "自建通讯录");
  shot("contacts-list-own.png");

  // "创建部门" makes a list; the list comes back with it.
  own->showMenu();
  ASSERT_TRUE(awaitThenStill([&] { return own->listMenu() != nullptr; })) << "the list's menu";
  // The menu is checked for opening and then closed; the editor is made from its request and
  // pushed by the test itself.
  own->listMenu()->hidden();
  auto editor = std::dynamic_pointer_cast<CreateDeptViewController>(ScreenMakers::make(CreateDeptRequest{}));
  ASSERT_NE(editor, nullptr) << "the editor by its request, as the menu's entry makes it";
  stack()->pushViewController(editor, true);
  // The push is animated, so the editor has to be awaited on top before its field is used.
  ASSERT_TRUE(awaitTopIs(*stack(), editor.get()));
  editor->nameField()->setText("诗社");
  shot("contacts-list-create.png");
  editor->okBtnAction();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<MyContactsViewController>() == own; }, 30)) << "the editor closes";
  // Reads the list anew on each call, so the same lambda serves for the wait until the list
  // appears and for the wait until it is gone.
  const auto listed = [&] {
    for (const auto& department : own->departmentListArrayLev1())
      if (department->departmentName == "诗社") return true;
    return false;
  };
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listed() && !own->isLoadingData(); }, 30)) << "the new list is listed";
  shot("contacts-list-created.png");

  // Deleted again through its row's menu.
  UITableView& ownTable = own->myTableView()->tableView();
  // The row is found by name because the new list's place among the others is not fixed by this
  // test.
  std::optional<NSIndexPath> row;
  for (int64_t r = 0; r < ownTable.numberOfRowsInSection(0); ++r)
    if (own->departmentAt(NSIndexPath::indexPathForRow(r, 0))->departmentName == "诗社") row = NSIndexPath::indexPathForRow(r, 0);
  ASSERT_TRUE(row);
  // This only asks: the alert must be up as soon as the call returns, and the deletion starts with
  // the tap on its button at index 1.
  own->didDeleteAction(*row);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要删除此部门？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  // Waits for the row to go and for the success message, so a list that merely reloads without the
  // entry is not enough.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !listed() && own->hints()->messageView()->message() == "删除成功"; }, 30));
  // Asks the service itself, past the screen and its cache. The count went from 1 to 2 with the
  // new list and has to be 1 again.
  EXPECT_EQ(ContactsAPI::getDepartmentListInfo("20001", "", "1", "99999", "custom")->size(), 1u) << "gone on the service";
  shot("contacts-list-deleted.png");

  // "读书会": its menu's "添加个人" adds a typed person, who is then listed.
  std::optional<NSIndexPath> club;
  // Looked up after the deletion, since removing a row can move the rows below it.
  for (int64_t r = 0; r < ownTable.numberOfRowsInSection(0); ++r)
    if (own->departmentAt(NSIndexPath::indexPathForRow(r, 0))->departmentName == "读书会") club = NSIndexPath::indexPathForRow(r, 0);
  ASSERT_TRUE(club);
  own->didSelectRowAtIndexPath(ownTable, *club);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() != nullptr; }, 10));
  auto* level = topAs<DepartmentViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return level->loadsApplied() >= 1; }, 30));
  EXPECT_FALSE(level->menuButton()->isHidden()) << "the creator's menu";
  // Opens the level's menu, finds the entry by its title among the menu's child views and presses
  // it. It returns null when the menu, the entry or the new screen is missing. It is called once
  // for each person added, and each call waits for an adder on top.
  const auto openAdder = [&]() -> CreatePersonViewController* {
    level->menuButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    if (!level->listMenu()) return nullptr;
    UIButton* entry = nullptr;
    for (const auto& child : level->listMenu()->subviews())
      if (auto* button = dynamic_cast<UIButton*>(child.get()); button && button->currentTitle() == "添加个人") entry = button;
    if (!entry) return nullptr;
    entry->sendActionsForControlEvents(UIControlEventTouchUpInside);
    return awaitTopScreen<CreatePersonViewController>(*stack(), 10);
  };
  // Counts and does not stop at the first match, so a person added twice gives 2 and fails the
  // comparison with 1.
  const auto timesListed = [&](const std::string& name) {
    int times = 0;
    for (const auto& person : level->engine().personListArray) times += person->name == name ? 1 : 0;
    return times;
  };
  auto* adder = openAdder();
  ASSERT_NE(adder, nullptr) << "the menu's 添加个人";
  adder->nameField()->setText("苏轼");
  adder->phoneField()->setText("13900000011");
  shot("contacts-add-person.png");
  // Noted before the button is pressed, because the reload may land while the adder is still
  // closing. If the value were taken after that, the rise from 1 to 2, say, would be missed and
  // the wait would time out.
  int64_t loads = level->loadsApplied();
  adder->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() == level; }, 30)) << "it closes";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return level->loadsApplied() > loads; }, 30)) << "the level reloads";
  EXPECT_EQ(timesListed("苏轼"), 1) << "the new person is in the list, once";
  shot("contacts-add-person-listed.png");

  // Again "添加个人", now a person picked through the unit contacts' search.
  adder = openAdder();
  ASSERT_NE(adder, nullptr);
  adder->openSource(CreatePersonViewController::kUnitContacts);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<MyContactsViewController>() != nullptr; }, 10));
  auto* unit = topAs<MyContactsViewController>();
  // The same screen class also shows lists for browsing; in select mode a tap on a person in the
  // search opened from it ticks that person.
  ASSERT_TRUE(unit->isSelectMode);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return unit->loadsApplied() >= 1 && !unit->isLoadingData(); }, 30));
  unit->goSearchView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<SearchContactsViewController>() != nullptr; }, 10));
  auto* picker = topAs<SearchContactsViewController>();
  awaitStillScreens();  // its words panel faded in
  picker->searchField()->setText("张");
  picker->searchReturned();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return picker->answersApplied() >= 1; }, 60));
  UITableView& found = picker->myTableView()->tableView();
  // Found departments take section 0 and push the persons to section 1. With two departments
  // found, the first person is at row 0 of section 1; with none, at row 0 of section 0.
  const NSIndexPath first = NSIndexPath::indexPathForRow(0, picker->departmentListArray().empty() ? 0 : 1);
  // The name is copied before the confirmation, since the search screen may be closed while the
  // level reloads.
  const std::string picked = picker->personAt(first)->name;
  picker->didSelectRowAtIndexPath(found, first);
  ASSERT_EQ(picker->tempSelPersonArray().size(), 1u) << "ticked";
  ASSERT_FALSE(picker->confirmButton()->isHidden());
  // The button's title carries the number of ticked persons, here 1.
  EXPECT_EQ(picker->confirmButton()->currentTitle(), "确定(1)");
  shot("contacts-search-pick.png");
  loads = level->loadsApplied();
  picker->confirmButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The counter alone would accept a reload without the new person, and the name alone could match
  // a person listed before the pick. Together they show that the pick caused the change.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return level->loadsApplied() > loads && timesListed(picked) == 1; }, 30))
      << "the pick is sent at once and the level lists " << picked;
  // Drops whatever is still above the level, be it the search, the unit's contacts or the adder,
  // without depending on how many of them have closed.
  stack()->popToViewController(level, false);
  RunLoop::main().runUntil([&] { return topAs<DepartmentViewController>() == level; }, 10);
  shot("contacts-add-person-picked.png");
  level->goBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<MyContactsViewController>() == own; }, 10));

  // "手机通讯录": the book's entries with a mobile number or an address.
  own->goBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<ContactsMainViewController>() == contacts; }, 10));
  // The contacts home must be on top first: the row's handler pushes onto the stack, and the next
  // wait goes by type, which the own lists would already satisfy.
  contacts->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return topAs<MyContactsViewController>() != nullptr; }, 10));
  auto* phone = topAs<MyContactsViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return phone->loadsApplied() >= 1; }, 10));
  EXPECT_EQ(phone->titleBar()->title(), "手机通讯录");
  EXPECT_TRUE(phone->isLocalAddressData());
  // Four entries were written: two with a mobile number and one with a mail address remain, and
  // the one with a work number is dropped.
  EXPECT_EQ(phone->engine().personListArray.size(), 3u) << "the landline-only entry is left out";
  // The entry without a name goes under "#", 王五 under W and 张三 under Z. There is no L, as 李四 is
  // the entry left out.
  EXPECT_EQ(phone->engine().indexArray, (std::vector<std::string>{"#", "W", "Z"}));
  shot("contacts-list-phone.png");
  // The status is shared by the process, so the grant must not reach the tests that follow.
  AddressBookAccess::setStatus(ABAuthorizationStatus::NotDetermined);
}
