/*
 * Drives the contacts list screen inside a navigation stack and checks what it shows, picks,
 * deletes and hands back to its opener. One fixture runs against a local service after logging in,
 * the other against a fake service whose replies the test writes, so that failures and misshapen
 * answers can be staged. Both sign in through one helper, which also creates the store's tables,
 * and both own a harness that pushes a list, waits until its load is applied and then finds rows
 * by name. Sign-in has to come before a list is pushed, and cache writes still running on a worker
 * are waited for before the signed-in user is replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/addressbook/screens/ContactsMainViewController.h"
#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/analytics/AnalyticsEventLog.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace my_contacts_list_test {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;

// How many times the analytics log holds the event.
size_t loggedEvents(const std::string& name) {
  // The log is read once MobClick has gone idle; a count taken earlier could miss an event still
  // on its way to the file and spoil a before-and-after comparison.
  MobClick::waitUntilIdle();
  size_t count = 0;
  // The name is searched with its quotes in the dumped JSON, so a longer name that merely starts
  // with it does not match. A record counts once, however often the name occurs in it.
  for (const Json& event : AnalyticsEventLog(MobClick::eventLogPath()).oldest(100000, 1u << 20))
    if (event.dump().find("\"" + name + "\"") != std::string::npos) ++count;
  return count;
}

// Puts the demo user into the shared state and prepares the tables the lists read. The name
// matters too: a later test taps 林晓 to check that the user can't start a chat with themselves.
void myContactsSignIn() {
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80001";
  user->im_username = "im80001";
  user->realName = "林晓";
  user->ppFidStr = "20001";
  AppState::shared().setUserInfor(user);
  // The fixtures hold their StoreTestHome as a member, so it is constructed before SetUp gets here
  // and the tables are created with it in place.
  ContactsSqlite store;
  store.createContactsSqlite();
  store.createPersonInfoTable();
  store.createDepartmentInfoTable();
}

// The pinyin decides the index section, not the name: "zhangsan" files under Z and "#" under "#".
// Without a kind the person is an ordinary user.
std::shared_ptr<PersonInfo> myContactsPerson(const std::string& uid, const std::string& name, const std::string& pinyin,
                                             int64_t kind = PersonInfo::kUser) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  person->pinyin = pinyin;
  person->addPersonType = kind;
  return person;
}

// The opener of a pick, told what it gets back.
class ContactsPickReceiver : public UIViewController, public MyContactsViewDelegate {
 public:
  void didMyContactsAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>& persons) override {
    objects.push_back(persons);
  }
  void didMyContactsAddAllSelectedInfo(const DepartmentPick& pick) override { infos.push_back(pick); }
  // One entry for each call, so a test can tell a single call with two persons from two calls with
  // one.
  std::vector<Persons> objects;
  std::vector<DepartmentPick> infos;
};

// Keeps the opener at the root of the navigation stack, so a list that closes itself is recognised
// by the opener being on top again.
class MyContactsListHarness {
 public:
  MyContactsListHarness() {
    opener = std::make_shared<ContactsPickReceiver>();
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(opener, false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // An alert left open or work still queued on the main run loop would reach the next test. The
  // body runs before the members are destroyed, so the window still exists here.
  ~MyContactsListHarness() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
  }
  // A gtest ASSERT can't be used in a function that returns a value, so a load that times out is
  // reported with EXPECT and the list is handed back all the same.
  std::shared_ptr<MyContactsViewController> push(std::shared_ptr<MyContactsViewController> list, bool wait = true) {
    nav->pushViewController(list, false);
    ui.advance(0.3);
    if (wait) {
      EXPECT_TRUE(loaded(*list));
    }
    return list;
  }
  // Loads are counted over the list's whole life. After a refresh the caller has to ask for 2,
  // since the first load already satisfies 1 and the list may not be marked as loading yet. The
  // hint must have faded as well, or be absent, before the list counts as ready.
  static bool loaded(const MyContactsViewController& list, int64_t loads = 1) {
    return RunLoop::main().runUntil(
        [&] {
          return !list.isLoadingData() && list.loadsApplied() >= loads &&
                 (!list.hints()->messageView() || list.hints()->messageView()->alpha() == 0);
        },
        30);
  }
  // Goes through sections and rows in order and returns the first match. The path is good only
  // until the table changes, so the tests look a row up again just before they use it.
  std::optional<NSIndexPath> whereIs(MyContactsViewController& list, const std::string& name) {
    UITableView& table = list.myTableView()->tableView();
    for (int64_t section = 0; section < table.numberOfSections(); ++section)
      for (int64_t row = 0; row < table.numberOfRowsInSection(section); ++row) {
        const NSIndexPath at = NSIndexPath::indexPathForRow(row, section);
        // Person and department rows share the table, so each position is asked for both.
        if (auto person = list.personAt(at); person && person->name == name) return at;
        if (auto department = list.departmentAt(at); department && department->departmentName == name) return at;
      }
    return std::nullopt;
  }
  // Calls the selection method directly instead of touching the screen, so the row need not be
  // scrolled into view. The ASSERT leaves only this helper: the calling test goes on after a
  // missing row.
  void tap(MyContactsViewController& list, const std::string& name) {
    const auto at = whereIs(list, name);
    ASSERT_TRUE(at) << name;
    list.didSelectRowAtIndexPath(list.myTableView()->tableView(), *at);
    ui.advance(0.3);
  }
  std::string answerAlert(long button) {
    UIAlertView* alert = UIAlertView::visibleAlert();
    if (!alert) return "";
    // The text is taken before the button is tapped, since the tap may do away with the alert.
    // With no alert the result is "", which makes a comparison with an expected question fail
    // instead of crashing.
    const std::string text = alert->message();
    alert->tapButtonAtIndex(button);
    ui.advance(0.3);
    return text;
  }
  // Reads the text without looking at the box's alpha, so a hint that has begun to fade still
  // matches. Before there is a message view the result is "".
  static std::string hint(MyContactsViewController& list) {
    return list.hints()->messageView() ? list.hints()->messageView()->message() : "";
  }
  static std::string confirmTitle(MyContactsViewController& list) { return list.confirmButton()->titleLabel()->text(); }

  // Declared first and so destroyed last: the window outlives the opener and the navigation
  // controller shown in it.
  UIDriver ui;
  std::shared_ptr<ContactsPickReceiver> opener;
  std::shared_ptr<UINavigationController> nav;
};

// Going by the titles and departments checked below, kind 2 lists the unit's departments, 3 the
// user's own and 100 both together.
std::shared_ptr<MyContactsViewController> myContactsList(uint64_t kind, bool picking = false) {
  auto list = std::make_shared<MyContactsViewController>();
  list->dataInfoType = kind;
  list->needBackButton = true;
  list->isSelectMode = picking;
  return list;
}

// --- against the local service, as the demo user ---

class MyContactsOnTheServiceTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with a
  // service that didn't start or refused the login.
  void SetUp() override {
    service.emplace("qm-contacts-list");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    myContactsSignIn();
  }
  void TearDown() override {
    // The user, the cookies and the forwarding flag belong to the whole process and would leak
    // into the next test. They are reset here because TearDown also runs after a failed assertion.
    ContactsDirectoryLoad::waitForCacheWrites();
    ChatMemberManager::sharedManager().isFromTransmit = false;
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }

  // Members are destroyed in reverse order, so the screens go first and the store's home goes
  // last.
  StoreTestHome home;
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  MyContactsListHarness screens;
};

TEST_F(MyContactsOnTheServiceTest, EachKindHasItsTitleItsDepartmentsAndItsMenu) {
  struct Case {
    uint64_t kind;
    bool picking;
    const char* title;
    std::vector<std::string> departments;
  };
  const std::vector<Case> cases = {
      {2, false, "单位通讯录", {"文学院", "历史学院", "理学院", "图书馆"}},
      {3, false, "自建通讯录", {"读书会"}},
      {100, false, "通讯录", {"文学院", "历史学院", "理学院", "图书馆", "读书会"}},
      {3, true, "选择联系人", {"读书会"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The log may hold openings from earlier cases or tests, so the count before the push is kept
    // and only the difference is checked.
    const size_t opened = loggedEvents(MyContactsViewController::kAnalyticsEvent);
    auto list = screens.push(myContactsList(c.kind, c.picking));
    EXPECT_EQ(list->titleBar()->title(), c.title);
    EXPECT_EQ(loggedEvents(MyContactsViewController::kAnalyticsEvent), opened + 1) << "each opening is counted";
    std::vector<std::string> shown;
    for (const auto& department : list->departmentListArrayLev1()) shown.push_back(department->departmentName);
    // Comparing the vectors checks the order as well as the names; for kind 100 the unit's
    // departments come before the user's own.
    EXPECT_EQ(shown, c.departments);
    std::set<std::string> uids;
    // insert reports false for a uid seen before, so a person who is both in the unit and in an
    // own list must appear just once.
    for (const auto& person : list->engine().personListArray) EXPECT_TRUE(uids.insert(person->uid).second) << person->uid;
    if (!c.picking) {
      list->showMenu();
      screens.ui.advance(0.3);
      // The unit's list offers sorting, with entry 0 highlighted, and has no list menu. Kinds 3
      // and 100 open the menu that creates departments and adds persons.
      if (c.kind == 2) {
        EXPECT_EQ(list->hints()->highlightedSortEntry(), 0) << "the sort menu";
        EXPECT_EQ(list->listMenu(), nullptr);
      } else {
        ASSERT_NE(list->listMenu(), nullptr) << "创建部门 and 添加个人";
        EXPECT_TRUE(list->listMenu()->isShowing());
        if (c.kind == 3) {
          EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-list-own.png")));
        }
        list->listMenu()->hidden();
      }
    }
    screens.nav->popToRootViewControllerAnimated(false);
  }
}

TEST_F(MyContactsOnTheServiceTest, TheUnitsListSortsByAStatisticAndOnlyOwnListMembersCanBeRemoved) {
  auto list = screens.push(myContactsList(2));
  UITableView& table = list->myTableView()->tableView();
  // Section 0 belongs to the departments, so the letter sections begin at 1.
  EXPECT_EQ(list->sectionForSectionIndexTitle(table, "C", 0), 1);
  const auto unitMember = screens.whereIs(*list, "林雨桐");
  ASSERT_TRUE(unitMember);
  EXPECT_FALSE(list->canEditRowAtIndexPath(table, *unitMember)) << "a unit member offers no 删除";
  list->sortPerson(2);
  // Both conditions are needed: the loading flag alone could still be false before the request has
  // begun.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return list->engine().statisticsAnswered() >= 1 && !list->engine().statisticsLoading(); }, 30))
      << "the usage counts the order sorts by";
  screens.ui.advance(0.3);
  // Ordered by usage, the letter sections merge into one below the departments, so two sections
  // remain and the index titles disappear.
  EXPECT_EQ(table.numberOfSections(), 2);
  EXPECT_TRUE(list->sectionIndexTitlesForMyTableView(table).empty());
  EXPECT_EQ(list->heightForHeaderInSection(table, 1), 30);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-list-usage.png")));
  screens.nav->popToRootViewControllerAnimated(false);

  auto own = screens.push(myContactsList(3));
  const auto member = screens.whereIs(*own, "周以宁");
  ASSERT_TRUE(member);
  EXPECT_TRUE(own->canEditRowAtIndexPath(own->myTableView()->tableView(), *member)) << "an own list's member offers 删除";
}

TEST_F(MyContactsOnTheServiceTest, DeletingAnOwnListAsksAndARefusalBringsTheRowBack) {
  // The list to be deleted is made here, so the deletion has a list of the user's own to succeed
  // on and 读书会 stays for the second half.
  ASSERT_TRUE(ContactsAPI::createDept("家人", "-1"));
  auto list = screens.push(myContactsList(3));
  ASSERT_TRUE(screens.whereIs(*list, "家人"));
  list->didDeleteAction(*screens.whereIs(*list, "家人"));
  EXPECT_EQ(screens.answerAlert(1), MyContactsViewController::kDeleteDeptQuestion);
  // The row leaves on confirmation, without waiting for the service. It is looked up again after
  // the success hint, because the answer must not bring it back.
  EXPECT_FALSE(screens.whereIs(*list, "家人")) << "gone at once";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screens.hint(*list) == "删除成功"; }, 20));
  EXPECT_FALSE(screens.whereIs(*list, "家人"));

  // A list the cache calls the user's that the service knows to be another's.
  auto other = std::find_if(list->departmentListArrayLev1().begin(), list->departmentListArrayLev1().end(),
                            [](const auto& department) { return department->departmentName == "读书会"; });
  // The array holds shared pointers, so the change of id below reaches the list's own record,
  // while the unchanged name still finds the row.
  ASSERT_NE(other, list->departmentListArrayLev1().end());
  (*other)->departmentId = "c302";
  list->didDeleteAction(*screens.whereIs(*list, "读书会"));
  screens.answerAlert(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screens.hint(*list) == "只能删除自己创建的通讯录"; }, 20));
  EXPECT_TRUE(screens.whereIs(*list, "读书会")) << "the row came back";

  // Another user's list: the question is to leave it.
  (*other)->creatorId = "80003";
  // With a creator other than 80001 the question changes from deleting to leaving. Button 0 is
  // tapped this time, and only the wording is checked.
  list->didDeleteAction(*screens.whereIs(*list, "读书会"));
  EXPECT_EQ(screens.answerAlert(0), MyContactsViewController::kQuitDeptQuestion);
}

TEST_F(MyContactsOnTheServiceTest, ATypedAddressNeverTicksAUserAndTheConfirmCountsByPurpose) {
  // The typed address carries the same uid as 林雨桐 on purpose, so a match by uid alone would tick
  // her row.
  auto typed = myContactsPerson("810001", "810001@qingchuan.test", "#", PersonInfo::kTypedEmail);
  typed->hasSelected = true;
  auto list = myContactsList(2, true);
  // Purpose and earlier picks are set before the push, so that they are in place when the list
  // loads.
  list->isFromSendNotification = true;
  list->selectedListArray = {typed};
  screens.push(list);
  const auto lin = screens.whereIs(*list, "林雨桐");
  ASSERT_TRUE(lin);
  EXPECT_FALSE(list->personAt(*lin)->hasSelected) << "a typed address is not the user with its uid";
  EXPECT_EQ(screens.confirmTitle(*list), "确定(1)");
  screens.tap(*list, "林雨桐");
  EXPECT_EQ(list->picking().tempSelPersonArray().size(), 2u) << "the user is a pick of its own";
  auto faculty = list->departmentAt(*screens.whereIs(*list, "文学院"));
  // The flag is set before the callback, in the order a department row follows: it changes the
  // record and then reports it. The count then goes from two persons to three picks.
  faculty->hasSelected = true;
  list->didSelectedCreatedDept(faculty);
  EXPECT_EQ(screens.confirmTitle(*list), "确定(3)") << "departments count for notices";
  // The flag was changed on the record and not by its row, so the table is reloaded before the
  // picture is taken.
  list->myTableView()->reloadData();
  screens.ui.advance(0.3);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-list-pick.png")));

  // Confirming posts the picks and, with no composer in the stack, stays.
  size_t persons = 0, departments = 0;
  // The block writes to local variables by reference, so the observer has to be removed before
  // this test returns.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SelectPersonFinished::kName, nullptr, [&](const NSNotification& note) {
        if (auto* result = static_cast<const SelectPersonFinished*>(note.object)) {
          persons = result->personinfolist.size();
          departments = result->deptinfolist.size();
        }
      });
  list->picking().submitInvitePersons();
  screens.ui.advance(0.5);
  NSNotificationCenter::defaultCenter().removeObserver(token);
  // Two persons arrive, the typed address and the user with the same uid, beside one department.
  EXPECT_EQ(persons, 2u);
  EXPECT_EQ(departments, 1u);
  EXPECT_EQ(screens.nav->topViewController(), list.get());

  // A picked department is unpicked by a tap in a purpose mode, not opened.
  screens.tap(*list, "文学院");
  EXPECT_EQ(screens.nav->topViewController(), list.get());
  EXPECT_TRUE(list->picking().tempSelDeptArray().empty());
}

TEST_F(MyContactsOnTheServiceTest, ThePlainPickGoesToTheDelegateAndTheForwardingQuestionNamesThree) {
  auto plain = myContactsList(2, true);
  plain->delegate = std::static_pointer_cast<MyContactsViewDelegate>(screens.opener);
  screens.push(plain);
  // With nothing picked the title carries no count, just the padded word.
  EXPECT_EQ(screens.confirmTitle(*plain), "    确定");
  screens.tap(*plain, "林雨桐");
  auto faculty = plain->departmentAt(*screens.whereIs(*plain, "文学院"));
  faculty->hasSelected = true;
  plain->didSelectedCreatedDept(faculty);
  EXPECT_EQ(screens.confirmTitle(*plain), "确定(1)") << "departments do not count in the plain pick";
  plain->picking().submitInvitePersons();
  screens.ui.advance(0.5);
  // One call with one person reaches the opener, and the list leaves the stack, unlike the notice
  // pick, which stays.
  ASSERT_EQ(screens.opener->objects.size(), 1u);
  EXPECT_EQ(screens.opener->objects[0].size(), 1u);
  EXPECT_EQ(screens.nav->topViewController(), screens.opener.get());

  // This flag lives in a shared manager and outlasts the list; TearDown clears it.
  ChatMemberManager::sharedManager().isFromTransmit = true;
  auto forward = myContactsList(2, true);
  forward->actionCreateGroupChat = true;
  screens.push(forward);
  for (const char* name : {"林雨桐", "林子涵", "林浩然"}) screens.tap(*forward, name);
  for (const char* name : {"文学院", "历史学院"}) {
    auto department = forward->departmentAt(*screens.whereIs(*forward, name));
    department->hasSelected = true;
    forward->didSelectedCreatedDept(department);
  }
  forward->myTableView()->reloadData();
  forward->picking().submitInvitePersons();
  screens.ui.advance(0.5);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->title(), "确定发送给:");
  // Five picks were made. Departments are named first, then persons, and after three names the
  // rest shrink to "...": two departments and 林雨桐, while 林子涵 and 林浩然 are left out.
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "文学院、历史学院、林雨桐...(群聊)");
  screens.ui.advance(0.5);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("contacts-list-forward.png")));
  screens.answerAlert(0);
}

TEST_F(MyContactsOnTheServiceTest, OnePersonMakesAOneToOneChatAndTheUserNone) {
  auto group = myContactsList(2, true);
  group->actionCreateGroupChat = true;
  screens.push(group);
  screens.tap(*group, "林雨桐");
  // The stub records are static, so they are cleared right before the action; back() then belongs
  // to this confirmation.
  RecordingScreenStub::clearRecords();
  group->picking().submitInvitePersons();
  screens.ui.advance(0.3);
  auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, "SimpleChatViewController");
  EXPECT_EQ(stubs.back().arguments["isGroup"], false) << "one person, no department: a one-to-one chat";
  EXPECT_EQ(stubs.back().arguments["chatTitle"], "林雨桐");
  screens.nav->popToRootViewControllerAnimated(false);

  auto single = myContactsList(2);
  single->actionCreateSingleChat = true;
  screens.push(single);
  RecordingScreenStub::clearRecords();
  // Outside picking mode the tap itself would open the chat. On the signed-in user's row it brings
  // an alert instead, and no screen is made.
  screens.tap(*single, "林晓");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr) << "no chat with oneself";
  EXPECT_TRUE(RecordingScreenStub::madeStubs().empty());
  screens.answerAlert(0);
}

TEST_F(MyContactsOnTheServiceTest, ThePhoneListSectionsItsEntriesAndAnUnknownNumberHasNoChat) {
  auto list = std::make_shared<MyContactsViewController>();
  // The entries are handed over before the push.
  list->isContactMain = false;
  list->setLoacalDataWithArr({myContactsPerson("0", "张三", "zhangsan", PersonInfo::kAddressBookEntry),
                              myContactsPerson("2", "", "#", PersonInfo::kAddressBookEntry),
                              myContactsPerson("3", "李四", "lisi", PersonInfo::kAddressBookEntry),
                              myContactsPerson("5", "Ann", "#", PersonInfo::kAddressBookEntry)});
  screens.push(list);
  EXPECT_EQ(list->titleBar()->title(), "手机通讯录");
  // Four entries give three titles, because the nameless one and Ann both carry "#". Ann doesn't
  // get a section A, since the pinyin counts and not the name.
  EXPECT_EQ(list->engine().indexArray, (std::vector<std::string>{"#", "L", "Z"})) << "\"#\" first, 张三 in Z";
  UITableView& table = list->myTableView()->tableView();
  EXPECT_EQ(list->sectionForSectionIndexTitle(table, "#", 0), 0) << "no department section";
  EXPECT_EQ(list->menuButton(), nullptr);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-list-phone.png")));
}

// --- odd answers ---

class MyContactsOddAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override { myContactsSignIn(); }
  void TearDown() override {
    ContactsDirectoryLoad::waitForCacheWrites();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  // Registers replies for the three requests a list makes. The test calls it again later and
  // relies on the new replies taking the place of the old ones.
  void answer(const Json& departments, const Json& users) {
    // The handler runs after this function has returned, so it keeps its own copy of the
    // departments. A request for custom departments gets an empty list, so the given ones don't
    // turn up twice.
    service.on("/apis/roster/getDepts", [departments](const FakeService::Request& request) {
      FakeService::Answer reply;
      reply.contentType = "application/json";
      reply.body = (request.queryValue("type") == "custom" ? Json{{"result", 1}, {"msg", Json::array()}} : departments).dump();
      return reply;
    });
    service.onJson("/apis/roster/getUsers", users);
    service.onJson("/apis/friend/getFriends4C", Json{{"result", true}, {"msg", Json::array()}});
  }

  StoreTestHome home;
  FakeService service;
  // Built from the service's address, so the service has to be declared above it.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  MyContactsListHarness screens;
};

TEST_F(MyContactsOddAnswersTest, AFailedPullDownKeepsEveryRowAndThePromptWaitsForNothingEver) {
  answer(Json{{"result", 1},
              {"msg", Json::array({{{"id", "d1"}, {"name", "文学院"}, {"level", "1"}, {"pid", "0"}, {"custom", 0}}})}},
         Json{{"result", true},
              {"msg",
               {{"innerUsers", Json::array({{{"uid", 1}, {"name", "张三"}, {"fullpinyin", "zhang san"}}})},
                {"ownerUsers", Json::array()},
                {"otherUsers", Json::array()}}}});
  auto list = screens.push(myContactsList(2));
  ASSERT_EQ(list->departmentListArrayLev1().size(), 1u);
  EXPECT_EQ(list->engine().indexArray, std::vector<std::string>{"Z"});
  // All three requests fail from here on, so whatever the list still shows comes from the first
  // load or the cache.
  for (const char* path : {"/apis/roster/getDepts", "/apis/roster/getUsers", "/apis/friend/getFriends4C"})
    service.onText(path, "down", 500);
  list->DidPullDownTriggerRefreshInTableView(list->myTableView()->tableView());
  // The first load counted as 1, so the refresh has to bring the count to 2; a failed one is
  // counted too.
  ASSERT_TRUE(MyContactsListHarness::loaded(*list, 2));
  EXPECT_EQ(list->departmentListArrayLev1().size(), 1u) << "the departments stay";
  EXPECT_EQ(list->engine().personListArray.size(), 1u) << "and the persons";
  EXPECT_TRUE(list->hints()->promptView()->isHidden()) << "no prompt over valid rows";

  struct Case {
    const char* what;
    Json users;
  };
  // The three answers claim success but lack some lists, lack all of them, or hold text in their
  // place. Each must end as an empty list with the prompt.
  const std::vector<Case> cases = {
      {"lists without persons", Json{{"result", true}, {"msg", {{"innerUsers", Json::array()}}}}},
      {"a reply without its lists", Json{{"result", true}, {"msg", Json::object()}}},
      {"a reply whose lists are no lists", Json{{"result", true}, {"msg", "none"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first list's answer is written to the cache on a worker: an emptied table
    // must not be filled again behind the next list's back.
    ContactsDirectoryLoad::waitForCacheWrites();
    // Persons left in the cache could fill the new list and keep the prompt hidden.
    StoreTestHome::execRaw(ContactsSqlite::kFileName, "DELETE FROM personInfoTable");
    answer(Json{{"result", 1}, {"msg", Json::array()}}, c.users);
    auto empty = screens.push(myContactsList(2));
    EXPECT_FALSE(empty->hints()->promptView()->isHidden());
    EXPECT_EQ(empty->hints()->promptView()->promptLab().text(), MyContactsViewController::kEmptyPrompt);
    screens.nav->popToRootViewControllerAnimated(false);
  }
}

}  // namespace my_contacts_list_test
