/*
 * Drives the contacts home screen inside a simulated window and checks its rows, its hints, its
 * requests and the SQLite cache behind it. One fixture runs against a local service with a demo
 * user, one against a fake service with hand-made answers, and one against an address book written
 * to a file. The work is asynchronous, so a test opens the screen, pumps the main run loop until a
 * load has been applied, and checks after that. The signed-in user, the address book permission
 * and the cookies are process-wide state, so the fixtures put back what they changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/addressbook/screens/ContactsMainViewController.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/addressbook/screens/HeadTableViewCell.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/HeadDataInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/analytics/AnalyticsEventLog.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/ui/UIAlertView.h"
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

namespace contacts_home_test {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;

// The uuid and the chat name differ on purpose (80001 against im80001): a screen that compared the
// wrong one would not recognise the user's own row.
void contactsHomeSignIn() {
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80001";
  user->im_username = "im80001";
  user->realName = "林晓";
  user->ppFidStr = "20001";
  AppState::shared().setUserInfor(user);
}

// Needs the test's store home and must run before a screen opens, since the screen looks in these
// tables first. A failed ASSERT returns from this function only; the calling SetUp goes on.
void contactsHomeMakeCache() {
  ContactsSqlite store;
  ASSERT_TRUE(store.createContactsSqlite());
  ASSERT_TRUE(store.createPersonInfoTable());
  ASSERT_TRUE(store.createDepartmentInfoTable());
  ASSERT_TRUE(store.createSearchRecordTable());
}

// A stack in a window with the screen pushed on it.
class ContactsHomeHarness {
 public:
  // A plain controller lies at the bottom of the stack, so the screen under test can be popped
  // again and depth changes can be measured.
  ContactsHomeHarness() {
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // The body runs before nav and ui are destroyed, so the alert is dismissed and the run loop is
  // reset while the window still exists.
  ~ContactsHomeHarness() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
  }
  // Returns with the load possibly still under way. Call loaded() before looking at rows, or check
  // the loading hint straight after this.
  std::shared_ptr<ContactsMainViewController> open() {
    auto home = std::make_shared<ContactsMainViewController>();
    home->needBackButton = true;
    nav->pushViewController(home, false);
    ui.advance(0.3);
    return home;
  }
  // Loaded, and the loading hint faded out.
  static bool loaded(const ContactsMainViewController& home, int64_t loads = 1) {
    // The loads count runs over the screen's life: 1 after opening, 2 after one pull-down. Without
    // it, a wait that follows a refresh could be satisfied by the state the first load left
    // behind. A message view that was never made counts as faded.
    return RunLoop::main().runUntil(
        [&] {
          return !home.directoryLoad().isLoadingData() && home.directoryLoad().loadsApplied() >= loads &&
                 (!home.hints()->messageView() || home.hints()->messageView()->alpha() == 0);
        },
        30);
  }
  // Departments are section 1; section 0 holds the two entry rows. The result is null when the
  // cell is of another type, so callers assert on it first.
  CreatedDeptCell* deptRow(ContactsMainViewController& home, int64_t row) {
    UITableView& table = home.myTableView()->tableView();
    return dynamic_cast<CreatedDeptCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1)));
  }
  // Reads the visible alert and closes it with button 0, so calling again reads the next alert in
  // line. The message is copied before the tap, because the alert may be gone afterwards. An empty
  // result stands for no alert.
  std::string alertText() {
    UIAlertView* alert = UIAlertView::visibleAlert();
    if (!alert) return "";
    const std::string text = alert->message();
    alert->tapButtonAtIndex(0);
    ui.advance(0.3);
    return text;
  }

  // Declared before nav, so it is built first and destroyed last: the window outlives the
  // harness's own hold on the stack.
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

// Gives the last message even after it has faded out, since alpha is not looked at; empty when no
// message view was made.
std::string contactsHomeHint(ContactsMainViewController& home) {
  return home.hints()->messageView() ? home.hints()->messageView()->message() : "";
}

// The prompt view may not exist until it is first needed, which counts as not showing.
bool contactsHomePromptShows(ContactsMainViewController& home) {
  return home.hints()->promptView() && !home.hints()->promptView()->isHidden();
}

// --- against the local service, as the demo user ---

class ContactsHomeOnTheServiceTest : public ::testing::Test {
 protected:
  // The service must be up and logged in before the app user is set, and the tables must exist
  // before any test opens the screen.
  void SetUp() override {
    LocalService::Options options;
    // The lock pairs with the one in requestsTo, so a line can arrive while the test is counting.
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      log.push_back(line);
    };
    service.emplace("qm-contacts-home", options);
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    contactsHomeSignIn();
    contactsHomeMakeCache();
  }
  // Waits for the cache writes first, so none is still running when the store home goes away. The
  // service stops last, though still before the screens, which as members outlive TearDown.
  void TearDown() override {
    ContactsDirectoryLoad::waitForCacheWrites();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }
  // Counts log lines that hold the path followed by a space. The space keeps a longer path that
  // merely begins the same way out of the count.
  size_t requestsTo(const std::string& path) {
    std::lock_guard lock(logMutex);
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [&path](const std::string& line) { return line.find(path + " ") != std::string::npos; }));
  }
  // Returns the engine's own object, not a copy, so a test can hold it and watch attentioned
  // change. The first person of that name wins; null means the name is in no section.
  std::shared_ptr<PersonInfo> listed(ContactsMainViewController& home, const std::string& name) {
    for (const auto& section : home.engine().personSectionArray)
      for (const auto& person : section)
        if (person->name == name) return person;
    return nullptr;
  }

  // First member, so it is destroyed last, after the screens and the service.
  StoreTestHome home;
  std::mutex logMutex;
  std::vector<std::string> log;
  // Optional because it is started in SetUp, once its log callback can be given, and stopped in
  // TearDown. The log and its mutex are declared above it and so outlive the callback.
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  ContactsHomeHarness screens;
};

TEST_F(ContactsHomeOnTheServiceTest, AnEmptyCacheLoadsFromTheServiceOnceAndTheSecondOpenAsksNothing) {
  // Events still being written by an earlier test must land before the count is taken, or they
  // would pass for this opening's event.
  MobClick::waitUntilIdle();
  const size_t eventsBefore = AnalyticsEventLog(MobClick::eventLogPath()).count();
  auto home = screens.open();
  MobClick::waitUntilIdle();
  const auto events = AnalyticsEventLog(MobClick::eventLogPath()).oldest(100000, 1u << 20);
  ASSERT_GT(events.size(), eventsBefore);
  EXPECT_NE(events.back().dump().find(ContactsMainViewController::kAnalyticsEvent), std::string::npos)
      << "the opening is counted";
  // Checked before loaded(), which waits until this hint has faded.
  EXPECT_EQ(contactsHomeHint(*home), ContactsMainViewController::kLoadingText);
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
  EXPECT_EQ(requestsTo("/apis/roster/getDepts"), 2u) << "unit and custom";
  EXPECT_EQ(requestsTo("/apis/roster/getUsers"), 1u) << "bycata";

  UITableView& table = home->myTableView()->tableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 2);
  auto* ownLists = dynamic_cast<HeadTableViewCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(ownLists, nullptr);
  EXPECT_EQ(ownLists->nameLabel().text(), "自建通讯录");
  std::vector<std::string> top;
  for (const auto& department : home->departmentListArrayLev1()) top.push_back(department->departmentName);
  EXPECT_EQ(top, (std::vector<std::string>{"文学院", "历史学院", "理学院", "图书馆"}))
      << "level 1 of the unit only, no own-made list";
  EXPECT_TRUE(home->departmentListArrayLev1()[0]->hasSubDept);
  EXPECT_FALSE(home->departmentListArrayLev1()[1]->hasSubDept);
  // Two fixed sections, entry rows and departments, come before one section per index letter;
  // three letters would make five sections.
  EXPECT_EQ(table.numberOfSections(), 2 + static_cast<int64_t>(home->engine().indexArray.size()));
  // The first letter section has a taller header than the ones after it.
  EXPECT_EQ(home->heightForHeaderInSection(table, 2), 50);
  EXPECT_EQ(home->heightForHeaderInSection(table, 3), 20);
  // Sections 0 and 1 carry no letter, so index position 0 leads to section 2.
  EXPECT_EQ(home->sectionForSectionIndexTitle(table, "L", 0), 2);
  EXPECT_EQ(home->engine().personListArray.size(), 322u) << "the unit's members only, not the own lists' persons";
  ASSERT_NE(listed(*home, "林晓"), nullptr) << "the demo user is a member too";
  // The friend mark can arrive after the page counts as loaded, so it is waited for separately.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return listed(*home, "林浩然")->attentioned == 1; }, 20)) << "a friend";
  // Both conditions are needed: "not loading" is also true before the first statistics request has
  // gone out.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return home->engine().statisticsAnswered() >= 1 && !home->engine().statisticsLoading(); }, 30))
      << "the members' statistics (their stars)";
  table.setContentOffset(CGPointMake(0, 400));
  screens.ui.advance(1.0);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-home.png")));
  table.setContentOffset(CGPointZero);

  // The cache is written behind the page load; reading the table earlier could find it still
  // empty.
  ContactsDirectoryLoad::waitForCacheWrites();
  ContactsSqlite store;
  ASSERT_TRUE(store.enumPersonInfoList(ContactsSqlite::kOwnListPersons));
  EXPECT_FALSE(store.arrayDataOf<PersonInfo>().empty()) << "the owner users are cached all the same";

  // The second opening makes a new controller with its own counters. Its one applied load
  // therefore has to come from the cache, which is why serverLoads stays 0 and the request count
  // does not move.
  screens.nav->popViewControllerAnimated(false);
  auto again = screens.open();
  ASSERT_TRUE(ContactsHomeHarness::loaded(*again));
  EXPECT_EQ(again->directoryLoad().serverLoads(), 0);
  EXPECT_EQ(requestsTo("/apis/roster/getUsers"), 1u) << "the second open asks nothing";
  EXPECT_EQ(again->engine().personListArray.size(), 322u);
  EXPECT_EQ(again->departmentListArrayLev1().size(), 4u);
}

TEST_F(ContactsHomeOnTheServiceTest, StatisticOrdersRankWithoutAnIndexAndTheDefaultOrderRestoresTheLetters) {
  auto home = screens.open();
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
  UITableView& table = home->myTableView()->tableView();
  // A copy, so the later comparison is with the letters as they were before sorting.
  const auto letters = home->engine().indexArray;
  home->sortPerson(2);  // 使用量排序
  screens.ui.advance(1.0);
  // A ranked order puts all persons into one section: two fixed sections plus one. With no letters
  // to jump to, the index is empty.
  EXPECT_EQ(table.numberOfSections(), 3);
  EXPECT_TRUE(home->sectionIndexTitlesForMyTableView(table).empty());
  EXPECT_EQ(table.numberOfRowsInSection(2), 322);
  auto second = std::dynamic_pointer_cast<PersonTableViewCell>(home->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 2)));
  ASSERT_NE(second, nullptr);
  // Ranks count from 1, so row 1, the second row, shows 2.
  EXPECT_EQ(second->sortIndex, 2);
  EXPECT_TRUE(second->viewSubTitle);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-home-usage.png")));
  home->sortPerson(0);  // 默认排序
  screens.ui.advance(0.3);
  EXPECT_EQ(home->sectionIndexTitlesForMyTableView(table), letters);
  EXPECT_EQ(table.numberOfSections(), 2 + static_cast<int64_t>(letters.size()));
}

TEST_F(ContactsHomeOnTheServiceTest, ASecondSwipeOrATapOnlyClosesTheOpenDepartmentMenu) {
  auto home = screens.open();
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
  // The persons' counters come after the page and reload the rows, which closes an
  // open menu: the rows are swiped only once they came.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const auto& person : home->engine().personListArray)
          if (person->tongInfo) return true;
        return false;
      },
      30));
  screens.ui.advance(0.3);
  CreatedDeptCell* first = screens.deptRow(*home, 0);
  CreatedDeptCell* second = screens.deptRow(*home, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Calls the swipe handler directly; the menu then slides open while the clock is advanced.
  first->swipeLeftAction();
  screens.ui.advance(1.0);
  EXPECT_TRUE(first->isMenuOpen());
  EXPECT_EQ(home->openMenuRow(), first);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("contacts-home-menu.png")));
  // The swipe is on another row than the open one, so it shows that the screen, not the cell,
  // decides whether a menu may open.
  second->swipeLeftAction();
  screens.ui.advance(0.5);
  EXPECT_FALSE(second->isMenuOpen()) << "the second swipe opens nothing";
  EXPECT_FALSE(first->isMenuOpen()) << "it closes the open menu";
  EXPECT_EQ(home->openMenuRow(), nullptr);

  first->swipeLeftAction();
  screens.ui.advance(0.5);
  // The stack depth is taken with the menu open; an unchanged depth after the tap proves that no
  // screen was pushed.
  const size_t depth = screens.nav->viewControllers().size();
  // Row 1 is tapped while the menu is open on row 0: a tap on a different row is used up by
  // closing as well.
  home->didSelectRowAtIndexPath(home->myTableView()->tableView(), NSIndexPath::indexPathForRow(1, 1));
  screens.ui.advance(0.5);
  EXPECT_EQ(screens.nav->viewControllers().size(), depth) << "the tap only closed the menu";
  EXPECT_FALSE(first->isMenuOpen());

  // Without a menu open the tap opens the department's level of the unit's tree.
  home->didSelectRowAtIndexPath(home->myTableView()->tableView(), NSIndexPath::indexPathForRow(0, 1));
  screens.ui.advance(0.5);
  auto* level = dynamic_cast<DepartmentViewController*>(screens.nav->topViewController());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->dataInfoType, 2u);
  EXPECT_EQ(level->departmentInfo->departmentName, "文学院");
  EXPECT_FALSE(level->isSelectMode);
}

TEST_F(ContactsHomeOnTheServiceTest, TwoQuickAddFriendTapsSendOneRequestAndTheOwnRowIsTheOwnPage) {
  auto home = screens.open();
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
  auto stranger = listed(*home, "林雨桐");
  ASSERT_NE(stranger, nullptr);
  // Without this starting value the wait below would succeed at once and prove nothing.
  ASSERT_EQ(stranger->attentioned, 0);
  // Both calls come before the run loop turns again, so the second one meets a request that is
  // still unanswered.
  home->didAddOrCancelFriend(stranger);
  home->didAddOrCancelFriend(stranger);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stranger->attentioned == 1; }, 20));
  EXPECT_EQ(requestsTo("/apis/friend/needValidate"), 1u);

  // Drops the screens recorded so far, so the last record below comes from the taps in this test.
  RecordingScreenStub::clearRecords();
  UITableView& table = home->myTableView()->tableView();
  // The own row's place depends on the sorting, so it is searched for by uid, starting at section
  // 2 where the persons begin.
  for (int64_t section = 2; section < table.numberOfSections(); ++section)
    for (int64_t row = 0; row < table.numberOfRowsInSection(section); ++row)
      if (auto person = home->personAt(NSIndexPath::indexPathForRow(row, section)); person && person->uid == "80001")
        home->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, section));
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, "UserInforViewController");
  EXPECT_EQ(stubs.back().arguments["userUUID"], "80001");
  EXPECT_EQ(stubs.back().arguments["isSelfInfo"], true) << "uid against uid, not the chat id";
}

TEST_F(ContactsHomeOnTheServiceTest, ACacheWriteThatFailsKeepsTheOldCache) {
  auto home = screens.open();
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
  // The first write must be finished before the trigger is made, or the trigger would refuse that
  // write too.
  ContactsDirectoryLoad::waitForCacheWrites();
  const int64_t before = ContactsSqlite().selectPersonInfoCount();
  ASSERT_GT(before, 300);
  // Makes the next cache write fail partway: the insert of the demo user aborts, whatever was
  // written before it.
  ASSERT_TRUE(StoreTestHome::execRaw(ContactsSqlite::kFileName,
                                     "CREATE TRIGGER refuse_demo BEFORE INSERT ON personInfoTable "
                                     "WHEN NEW.personId = '80001' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // Marks the old cache by taking one row out. With N rows before, N - 1 means the failed write
  // was undone as a whole; a successful write would bring N back, and a half-done one would leave
  // some other number.
  ASSERT_TRUE(StoreTestHome::execRaw(ContactsSqlite::kFileName, "DELETE FROM personInfoTable WHERE personId = '810001'"));
  home->DidPullDownTriggerRefreshInTableView(home->myTableView()->tableView());
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home, 2));
  ContactsDirectoryLoad::waitForCacheWrites();
  EXPECT_EQ(ContactsSqlite().selectPersonInfoCount(), before - 1) << "the failed write changed nothing";
  EXPECT_EQ(home->engine().personListArray.size(), 322u) << "the screen shows the new answer";
}

// --- odd and missing answers ---

class ContactsHomeOddAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    contactsHomeSignIn();
    contactsHomeMakeCache();
  }
  void TearDown() override {
    ContactsDirectoryLoad::waitForCacheWrites();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  // The unit's departments; no own-made lists.
  void answerDirectory(const Json& departments, const Json& users) {
    service.on("/apis/roster/getDepts", [departments](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = (request.queryValue("type") == "custom" ? Json{{"result", 1}, {"msg", Json::array()}} : departments).dump();
      return answer;
    });
    service.onJson("/apis/roster/getUsers", users);
    service.onJson("/apis/friend/getFriends4C", Json{{"result", true}, {"msg", Json::array()}});
  }
  // Ann's empty fullpinyin puts her under "#", while "li si" and "zhang san" go under L and Z, so
  // the expected index is "#", "L", "Z".
  static Json directoryUsers() {
    return Json{{"result", true},
                {"msg",
                 {{"innerUsers",
                   Json::array({{{"uid", 1}, {"name", "张三"}, {"fullpinyin", "zhang san"}},
                                {{"uid", 2}, {"name", "李四"}, {"fullpinyin", "li si"}},
                                {{"uid", 3}, {"name", "Ann"}, {"fullpinyin", ""}}})},
                  {"ownerUsers", Json::array()},
                  {"otherUsers", Json::array()}}}};
  }
  // Two levels of one tree: d2 hangs under d1, so the home screen lists one department, not two.
  static Json directoryDepartments() {
    return Json{{"result", 1},
                {"msg", Json::array({{{"id", "d1"}, {"name", "文学院"}, {"level", "1"}, {"pid", "0"}, {"custom", 0}},
                                     {{"id", "d2"}, {"name", "中文系"}, {"level", "2"}, {"pid", "d1"}, {"custom", 0}}})}};
  }

  StoreTestHome home;
  FakeService service;
  // Reads the fake service's base URL while being built, so it must stay declared after service.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  ContactsHomeHarness screens;
};

TEST_F(ContactsHomeOddAnswersTest, AFailedPullDownKeepsTheMembersAndEmptiesTheDepartments) {
  answerDirectory(directoryDepartments(), directoryUsers());
  auto home = screens.open();
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
  ASSERT_EQ(home->engine().personListArray.size(), 3u);
  ASSERT_EQ(home->departmentListArrayLev1().size(), 1u);
  EXPECT_EQ(home->engine().indexArray, (std::vector<std::string>{"#", "L", "Z"})) << "\"#\" before A";
  // All three requests of a load fail with status 500, so nothing in the refresh can bring new
  // data.
  for (const char* path : {"/apis/roster/getDepts", "/apis/roster/getUsers", "/apis/friend/getFriends4C"})
    service.onText(path, "down", 500);
  home->DidPullDownTriggerRefreshInTableView(home->myTableView()->tableView());
  // A failed load counts as applied too, so this waits for the second load to end, not for it to
  // succeed.
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home, 2));
  EXPECT_TRUE(home->departmentListArrayLev1().empty());
  EXPECT_EQ(home->engine().personListArray.size(), 3u) << "the members stay";
  UITableView& table = home->myTableView()->tableView();
  EXPECT_EQ(table.numberOfSections(), 2 + static_cast<int64_t>(home->engine().indexArray.size()));
  // The prompt shows although three members are still listed.
  EXPECT_TRUE(contactsHomePromptShows(*home));
  EXPECT_EQ(home->hints()->messageView()->alpha(), 0) << "the loading hint is gone";
}

TEST_F(ContactsHomeOddAnswersTest, AnswersThatCarryNothingUsableShowThePrompt) {
  struct Case {
    const char* what;
    Json departments;
    Json users;
  };
  const std::vector<Case> cases = {
      {"all empty", Json{{"result", 1}, {"msg", Json::array()}},
       Json{{"result", true}, {"msg", {{"innerUsers", Json::array()}, {"ownerUsers", Json::array()}, {"otherUsers", Json::array()}}}}},
      {"members without their lists", Json{{"result", 1}, {"msg", Json::array()}}, Json{{"result", true}, {"msg", Json::object()}}},
      {"a department list that is no list", Json{{"result", 1}, {"msg", "d1"}}, Json{{"result", true}, {"msg", 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without emptied rows a case could be served from persons cached earlier and never ask the
    // fake service for its own answer.
    StoreTestHome::execRaw(ContactsSqlite::kFileName, "DELETE FROM personInfoTable");
    answerDirectory(c.departments, c.users);
    auto home = screens.open();
    ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
    UITableView& table = home->myTableView()->tableView();
    // No persons means no letter sections, so just the two fixed sections remain.
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 2) << "the entry rows stay";
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
    EXPECT_TRUE(contactsHomePromptShows(*home));
    EXPECT_EQ(home->hints()->promptView()->promptLab().text(), ContactsMainViewController::kEmptyPrompt);
    // Takes this case's screen off the stack, so the next one opens above the plain bottom
    // controller again.
    screens.nav->popViewControllerAnimated(false);
  }
}

TEST_F(ContactsHomeOddAnswersTest, AnUnreadableCacheLoadsFromTheService) {
  answerDirectory(directoryDepartments(), directoryUsers());
  // The table is missing altogether, which is different from an empty one: reading it fails, and
  // the screen must fall back to one server load.
  ASSERT_TRUE(StoreTestHome::execRaw(ContactsSqlite::kFileName, "DROP TABLE personInfoTable"));
  auto home = screens.open();
  ASSERT_TRUE(ContactsHomeHarness::loaded(*home));
  EXPECT_EQ(home->directoryLoad().serverLoads(), 1);
  EXPECT_EQ(home->engine().personListArray.size(), 3u);
}

// --- the phone's address book ---

class ContactsHomeAddressBookTest : public ::testing::Test {
 protected:
  void SetUp() override { contactsHomeSignIn(); }
  void TearDown() override {
    // The permission is process-wide; left as it is, it would carry over into the next test.
    AddressBookAccess::setStatus(ABAuthorizationStatus::NotDetermined);
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  // Replaces the whole book. The stream is flushed and closed when it goes out of scope, so the
  // cards are on disk when this returns.
  static void writeBook(const std::string& cards) {
    std::ofstream book(ABAddressBook::defaultFilePath());
    book << cards;
  }

  StoreTestHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
};

TEST_F(ContactsHomeAddressBookTest, PhoneNumbersAreCleanedToBareMobileNumbers) {
  // The UTF-8 bytes of a no-break space, which a cleaner that strips plain spaces would miss.
  const std::string nbsp = "\xC2\xA0";
  struct Case {
    std::string written;
    std::string mobile;
  };
  // A mobile number is 11 digits starting with 1, once +86, spaces, hyphens and brackets are gone.
  // 010-6275 1234 also leaves 11 digits but starts with 0, 23800138000 starts with 2, and
  // 1380013800 has 10 digits, so these three give an empty string.
  const std::vector<Case> cases = {
      {"+86 138-0013-8000", "13800138000"},
      {"+86" + nbsp + "(138)" + nbsp + "0013-8000", "13800138000"},
      {"138 0013 8000", "13800138000"},
      {"010-6275 1234", ""},
      {"23800138000", ""},
      {"1380013800", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ContactsAddressBook::mobileOf({c.written}), c.mobile) << c.written;
  EXPECT_EQ(ContactsAddressBook::mobileOf({"010-6275 1234", "+86 139 0000 0000"}), "13900000000") << "the first mobile";
  EXPECT_EQ(ContactsAddressBook::spell("张三").pinyin, "zhangsan");
  EXPECT_EQ(ContactsAddressBook::spell("张三").simPin, "zs");
  EXPECT_EQ(ContactsAddressBook::spell("Tom").pinyin, "#") << "no character with a syllable";
  EXPECT_EQ(ContactsAddressBook::spell("Tom").simPin, "");
}

TEST_F(ContactsHomeAddressBookTest, TheBookKeepsEntriesWithAMobileOrAnAddressAndOpensTheList) {
  // Four cards at places 0 to 3. The one at place 1 has a landline and no email and is dropped.
  // The third has no name but an email address, so it stays, and the fourth stays for its address
  // as well. The kept persons at indexes 1 and 2 therefore have the uids 2 and 3.
  writeBook("BEGIN:VCARD\nVERSION:3.0\nFN:张三\nN:张;三;;;\nTEL;TYPE=CELL:+86 138-0013-8000\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=WORK:010-6275 1234\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nEMAIL:nobody@mail.test\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:王五\nEMAIL:wang@mail.test\nEND:VCARD\n");
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  const auto persons = ContactsAddressBook::readPersons();
  ASSERT_TRUE(persons);
  ASSERT_EQ(persons->size(), 3u) << "the landline-only entry is left out";
  EXPECT_EQ((*persons)[0]->mphone, "13800138000");
  EXPECT_EQ((*persons)[0]->pinyin, "zhangsan");
  EXPECT_EQ((*persons)[0]->addPersonType, PersonInfo::kAddressBookEntry);
  EXPECT_EQ((*persons)[1]->uid, "2") << "the uid is the place in the book, with its gap";
  EXPECT_EQ((*persons)[1]->pinyin, "#") << "no name";
  EXPECT_EQ((*persons)[2]->uid, "3");

  ContactsHomeHarness screens;
  auto homeScreen = std::make_shared<ContactsMainViewController>();
  screens.nav->pushViewController(homeScreen, false);
  screens.ui.advance(0.3);
  RecordingScreenStub::clearRecords();
  // Reads the book again by itself and hands the three persons to the next screen, which a
  // recording stub stands in for.
  homeScreen->getSelectedPersonInforsInLocalAddressBook();
  screens.ui.advance(0.3);
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, "MyContactsViewController");
  EXPECT_EQ(stubs.back().arguments["loacalData"].size(), 3u);
  EXPECT_EQ(stubs.back().arguments["dataInfoType"], 4);
}

TEST_F(ContactsHomeAddressBookTest, AClosedOrEmptyBookSaysSo) {
  ContactsHomeHarness screens;
  auto homeScreen = std::make_shared<ContactsMainViewController>();
  screens.nav->pushViewController(homeScreen, false);
  screens.ui.advance(0.3);
  writeBook("");
  AddressBookAccess::setStatus(ABAuthorizationStatus::Denied);
  homeScreen->getSelectedPersonInforsInLocalAddressBook();
  // Braced initialisers run left to right: the first call closes one alert and the second reads
  // the other.
  std::vector<std::string> said{screens.alertText(), screens.alertText()};
  // Both lists are sorted, so the test does not depend on which alert comes first.
  std::sort(said.begin(), said.end());
  std::vector<std::string> expected{ContactsAddressBook::kNoAccessText, ContactsAddressBook::kEmptyBookText};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(said, expected) << "no access, and so nothing in it";
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  homeScreen->getSelectedPersonInforsInLocalAddressBook();
  EXPECT_EQ(screens.alertText(), ContactsAddressBook::kEmptyBookText);
  // With access granted the empty-book alert is the only one; nothing is left after it.
  EXPECT_EQ(screens.alertText(), "");
}

}  // namespace contacts_home_test
