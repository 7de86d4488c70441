/*
 * Runs DepartmentViewController, the screen for one level of a contacts tree, against a local
 * service with a signed-in user, first for browsing and then for picking. The fixture signs in,
 * fills the contacts cache with the unit's departments and puts a LevelOpener at the root of a
 * navigation stack; tests push levels onto it and wait on the main loop until the load is applied,
 * because rows have no content before that. Rows are tapped and deleted by calling the screen's
 * own table methods, and picks are made through its picking object. Results are read from the
 * screen's widgets, the navigation stack, posted notifications or a fresh query to the service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace department_level_test {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;
using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

// The defaults describe a department of the unit. A list made by a user passes custom 1 and its
// creator's uid, as in ("c301", "读书会", 1, "80001"); comparing that uid with the signed-in user's
// 80001 is what separates an own list from another user's.
std::shared_ptr<DepartmentInfo> levelDepartment(const std::string& id, const std::string& name, int64_t custom = 0,
                                                const std::string& creator = "") {
  auto department = std::make_shared<DepartmentInfo>();
  department->departmentId = id;
  department->departmentName = name;
  department->custom = custom;
  department->creatorId = creator;
  return department;
}

// The first screen that opened the levels, told what they hand back.
class LevelOpener : public UIViewController, public DepartmentViewDelegate {
 public:
  // Keeps the newest pick but appends each type, so a test can check how often a level reported as
  // well as with what. The vector {0} means exactly one report, of type 0.
  void didSubmitAllSelectedInfo(const DepartmentPick& pick, int64_t type) override {
    last = pick;
    types.push_back(type);
  }
  std::optional<DepartmentPick> last;
  std::vector<int64_t> types;
};

// Members are built in declaration order and destroyed in reverse. The service's log callback
// writes to log under logMutex through this, so both have to stay declared above service.
class DepartmentLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalService::Options options;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      log.push_back(line);
    };
    service.emplace("qm-department-level", options);
    // A failed ASSERT here ends SetUp and the test body is skipped, but TearDown still runs.
    // TearDown therefore must not rely on opener or nav having been made.
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    auto user = std::make_shared<User_Infor>();
    // The uid has to match the creator passed for own lists in the tests, and ppFidStr is the same
    // 20001 that the directory request below asks for. Changing one alone would turn own lists
    // into somebody else's.
    user->uuid = "80001";
    user->im_username = "im80001";
    user->realName = "林晓";
    user->ppFidStr = "20001";
    AppState::shared().setUserInfor(user);
    // The unit's departments in the cache, as the contacts home leaves them.
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    ASSERT_TRUE(store.createDepartmentInfoTable());
    auto departments = ContactsAPI::getDepartmentListInfo("20001", "", "1", "99999", "unit");
    ASSERT_TRUE(departments);
    // Just the departments are stored, with the first argument left empty; the persons of a level
    // are not put in the cache by this fixture.
    ASSERT_TRUE(store.saveDirectory({}, *departments));

    opener = std::make_shared<LevelOpener>();
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(opener, false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // The alert, the main loop, the user, and the cookies are shared by the whole process, so
  // whatever a test leaves in them would carry over into the next one. An alert still open after a
  // failed assertion is closed with button 0, the answer that changes nothing.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    RunLoop::main().reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    service.reset();
  }
  // The tree number becomes dataInfoType: the tests use 2 for the unit's departments and 3 for
  // lists made by users. All properties are set before the push, because the push leads to the
  // load that reads them. The opener becomes the delegate just for a pick, so a browsing level
  // reports to nobody.
  std::shared_ptr<DepartmentViewController> open(std::shared_ptr<DepartmentInfo> department, uint64_t tree,
                                                 bool picking = false) {
    auto level = std::make_shared<DepartmentViewController>();
    level->departmentInfo = std::move(department);
    level->dataInfoType = tree;
    level->isSelectMode = picking;
    if (picking) level->delegate = std::static_pointer_cast<DepartmentViewDelegate>(opener);
    return push(level);
  }
  // Uses EXPECT because the ASSERT macros need a function that returns void. A load that times out
  // is therefore recorded as a failure while the test goes on with a level that may have no rows.
  std::shared_ptr<DepartmentViewController> push(std::shared_ptr<DepartmentViewController> level, int64_t loads = 1) {
    nav->pushViewController(level, false);
    ui.advance(0.3);
    EXPECT_TRUE(loaded(*level, loads));
    return level;
  }
  // loadsApplied counts upwards over the life of a screen, so this waits for a total and not for
  // the next load. After an action that reloads, ask for the earlier count plus one; asking for a
  // count already reached returns at once and proves nothing.
  static bool loaded(const DepartmentViewController& level, int64_t loads = 1) {
    return RunLoop::main().runUntil([&] { return level.loadsApplied() >= loads; }, 30);
  }
  // The persons' statistics (their stars) answered, as a look at the list waits for.
  bool statisticsIn(const DepartmentViewController& level) {
    // Statistics come in separately from the rows, so a level can be loaded while they are still
    // on their way. The result is taken before the loop is advanced, and a timeout is returned as
    // false.
    const bool answered = RunLoop::main().runUntil([&] { return !level.engine().statisticsLoading(); }, 30);
    ui.advance(0.3);
    return answered;
  }
  // Gives null when another kind of screen is on top. The pointer owns nothing, so it is good just
  // as long as something else, usually the stack, holds the screen.
  DepartmentViewController* top() { return dynamic_cast<DepartmentViewController*>(nav->topViewController()); }
  // Searches from the first section down and returns the first match, person or department, so a
  // name shown twice is reported at its upper place. The index path describes the table at that
  // moment: look it up again after a reload or a deletion.
  std::optional<NSIndexPath> whereIs(DepartmentViewController& level, const std::string& name) {
    UITableView& table = level.myTableView()->tableView();
    for (int64_t section = 0; section < table.numberOfSections(); ++section)
      for (int64_t row = 0; row < table.numberOfRowsInSection(section); ++row) {
        const NSIndexPath at = NSIndexPath::indexPathForRow(row, section);
        if (auto person = level.personAt(at); person && person->name == name) return at;
        if (auto department = level.departmentAt(at); department && department->departmentName == name) return at;
      }
    return std::nullopt;
  }
  // The ASSERT leaves this helper but not the calling test, which goes on with the old screen on
  // top. That is why tests check top() after a tap. The new level's load is not awaited here
  // either.
  void tap(DepartmentViewController& level, const std::string& name) {
    const auto at = whereIs(level, name);
    ASSERT_TRUE(at) << name;
    level.didSelectRowAtIndexPath(level.myTableView()->tableView(), *at);
    ui.advance(0.4);
  }
  // The text is copied before the tap, since the alert may be gone afterwards. Without an alert
  // the result is empty, so comparing it with a question also fails when no question was asked. In
  // these tests 0 is cancel and 1 is confirm.
  std::string answerAlert(long button) {
    UIAlertView* alert = UIAlertView::visibleAlert();
    if (!alert) return "";
    const std::string text = alert->message();
    alert->tapButtonAtIndex(button);
    ui.advance(0.3);
    return text;
  }
  std::string hint(DepartmentViewController& level) {
    return level.hints()->messageView() ? level.hints()->messageView()->message() : "";
  }
  size_t requestsTo(const std::string& path) {
    std::lock_guard lock(logMutex);
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [&path](const std::string& line) { return line.find(path + " ") != std::string::npos; }));
  }

  // Declared first, so it is in place before the other members are built and goes away after them.
  StoreTestHome home;
  std::mutex logMutex;
  std::vector<std::string> log;
  std::optional<LocalServiceFixture> service;
  SettingsOverride pictures{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<LevelOpener> opener;
  std::shared_ptr<UINavigationController> nav;
};

// --- browsing ---

TEST_F(DepartmentLevelTest, AUnitLevelListsItsSubDepartmentsAboveItsPersonsAndOpensTheNextLevel) {
  auto level = open(levelDepartment("1101", "文学院"), 2);
  UITableView& table = level->myTableView()->tableView();
  ASSERT_EQ(level->deptCount(), 2);
  EXPECT_EQ(level->addressListArray()[0]->departmentName, "中文系");
  EXPECT_EQ(level->personCount(), 109) << "the persons of the department and those below it";
  // The heights add up: 30 for a section title and 20 for a letter. The first section of persons
  // carries both and gets 50, while the letters after it get 20.
  EXPECT_EQ(level->heightForHeaderInSection(table, 0), 30) << "\"部门\"";
  EXPECT_EQ(level->heightForHeaderInSection(table, 1), 50) << "\"联系人\" over the first letter";
  EXPECT_EQ(level->heightForHeaderInSection(table, 2), 20);
  // The index passed in is 0 but the answer is 1, because the departments occupy section 0 and
  // push the letters down by one. On the next level, which has no departments, the same call gives
  // 0.
  EXPECT_EQ(level->sectionForSectionIndexTitle(table, "L", 0), 1);
  EXPECT_EQ(table.numberOfSections(), 1 + static_cast<int64_t>(level->engine().indexArray.size()));
  EXPECT_FALSE(level->menuButton()->isHidden()) << "the sort menu, once persons came";
  EXPECT_TRUE(level->hints()->promptView()->isHidden());
  // The stars arrive after the rows, so without this wait the picture would depend on timing.
  ASSERT_TRUE(statisticsIn(*level));
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-level.png")));

  tap(*level, "中文系");
  auto* next = top();
  ASSERT_NE(next, nullptr);
  // tap does not wait for the level it opens, so its load has to be awaited before rows are looked
  // up.
  ASSERT_TRUE(loaded(*next));
  EXPECT_EQ(next->dataInfoType, 2u);
  EXPECT_FALSE(next->hasFirstSection()) << "persons only";
  EXPECT_EQ(next->sectionForSectionIndexTitle(next->myTableView()->tableView(), "L", 0), 0);
  EXPECT_EQ(next->heightForHeaderInSection(next->myTableView()->tableView(), 0), 20);

  // A person opens the page; the user's own is the own page (uid against uid).
  RecordingScreenStub::clearRecords();
  tap(*next, "林晓");
  // The records were cleared just before the tap, so the last one must come from it. The tapped
  // person is the signed-in user, hence the own page.
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, "UserInforViewController");
  EXPECT_EQ(stubs.back().arguments["isSelfInfo"], true);
}

TEST_F(DepartmentLevelTest, AnOwnListShowsItsCreatorOnceAndItsMenuOnlyToTheCreator) {
  // The creator given here equals the signed-in user, which is what shows the menu. The list c302
  // further down differs just by its creator 80003 and has none.
  auto level = open(levelDepartment("c301", "读书会", 1, "80001"), 3);
  ASSERT_EQ(level->deptCount(), 2) << "a list of the user's and one of another user's";
  EXPECT_EQ(level->creatorRow(), nullptr) << "the creator is no member here";
  EXPECT_FALSE(level->menuButton()->isHidden());
  const auto friendRow = whereIs(*level, "林浩然");
  ASSERT_TRUE(friendRow);
  // The mark is read anew on each turn of the loop, since it arrives after the rows. The row found
  // earlier is used again, which holds because the marks do not reorder the list.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return level->personAt(*friendRow)->attentioned == 1; }, 20))
      << "the friend marks follow the load";
  level->showMenu();
  ui.advance(0.3);
  ASSERT_NE(level->listMenu(), nullptr);
  EXPECT_TRUE(level->listMenu()->isShowing());
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-level-own.png")));
  // Closed again so that the tap below meets the list and not an open menu.
  level->listMenu()->hidden();

  // In the list the user made and belongs to, the user is listed once, as its creator.
  tap(*level, "诗歌组");
  auto* poems = top();
  ASSERT_TRUE(poems && loaded(*poems));
  ASSERT_NE(poems->creatorRow(), nullptr);
  EXPECT_EQ(poems->creatorRow()->name, "林晓");
  EXPECT_EQ(poems->creatorRow()->custom, PersonTableViewCell::kListCreatorCustom) << "\"创建者\"";
  EXPECT_EQ(whereIs(*poems, "林晓")->section, 0) << "in the first section only";
  // The creator is held apart in creatorRow and left out of personListArray; if the user stayed in
  // both, the list would show the same person twice.
  for (const auto& person : poems->engine().personListArray) EXPECT_NE(person->uid, "80001");
  EXPECT_EQ(poems->personCount(), 3);
  // Section 0 exists here just for the creator's row. With no sub-lists to announce it gets height
  // 0 and not 30.
  EXPECT_EQ(poems->heightForHeaderInSection(poems->myTableView()->tableView(), 0), 0) << "no sub-lists: no \"部门\"";
  nav->popViewControllerAnimated(false);

  // Another user's list: no menu.
  auto theirs = open(levelDepartment("c302", "历史读书小组", 1, "80003"), 3);
  EXPECT_TRUE(theirs->menuButton()->isHidden());
  EXPECT_FALSE(theirs->canEditRowAtIndexPath(theirs->myTableView()->tableView(), NSIndexPath::indexPathForRow(0, 0)));
}

TEST_F(DepartmentLevelTest, DeletingLeavingAndRemovingAskFirstAndARefusalBringsTheRowBack) {
  auto level = open(levelDepartment("c301", "读书会", 1, "80001"), 3);
  // Leaving another user's list takes only the user out.
  level->didDeleteAction(*whereIs(*level, "史学组"));
  // The question depends on who made the list. For another user's list it is about leaving; once
  // the record's creator is changed to 80001 below, the same row brings up the question about
  // deleting.
  EXPECT_EQ(answerAlert(1), DepartmentViewController::kQuitDeptQuestion);
  // Opening applied the first load, so a total of 2 means that leaving caused one more.
  ASSERT_TRUE(loaded(*level, 2)) << "a reload after leaving";
  // Asks the service and not the screen, so the check does not rest on what the level shows.
  // Leaving ends the membership but not the list, and its row is still there for the next step.
  const auto left = ContactsAPI::getPersonListInfo("20001", "c304", "", "", "1", "99999", "");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->size(), 2u);
  for (const auto& person : *left) EXPECT_NE(person->uid, "80001");

  // A list the cache says is the user's, but the service knows better.
  for (const auto& department : level->addressListArray())
    if (department->departmentId == "c304") department->creatorId = "80001";
  // The record changed above is shared with the screen's rows, so the level now takes the list for
  // the user's own.
  level->didDeleteAction(*whereIs(*level, "史学组"));
  UIAlertView* question = UIAlertView::visibleAlert();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->message(), DepartmentViewController::kDeleteDeptQuestion);
  // Tapped directly because answerAlert would advance the loop by 0.3, long enough for the refusal
  // to put the row back before it could be seen missing.
  question->tapButtonAtIndex(1);
  // Looked at before the loop runs: the service's refusal may already be on its way.
  EXPECT_EQ(level->deptCount(), 1) << "the row goes at once";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return level->deptCount() == 2; }, 20)) << "and comes back";
  EXPECT_TRUE(whereIs(*level, "史学组"));
  EXPECT_EQ(hint(*level), "只能删除自己创建的通讯录");

  // The user's own sub-list is deleted; "取消" changes nothing.
  level->didDeleteAction(*whereIs(*level, "诗歌组"));
  EXPECT_EQ(answerAlert(0), DepartmentViewController::kDeleteDeptQuestion);
  EXPECT_EQ(level->deptCount(), 2);
  level->didDeleteAction(*whereIs(*level, "诗歌组"));
  answerAlert(1);
  // The wait is on the message and not on the row: the row goes as soon as the question is
  // confirmed, so its absence alone would not show that the service agreed.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return hint(*level) == "删除成功"; }, 20));
  EXPECT_FALSE(whereIs(*level, "诗歌组"));
  // One list is left at the service, c304, whose deletion was refused; 诗歌组 is gone there too.
  EXPECT_EQ(ContactsAPI::getDepartmentListInfo("20001", "c301", "1", "99999", "custom")->size(), 1u);

  // A member is removed by a swipe, only outside the first section.
  UITableView& table = level->myTableView()->tableView();
  // Rows of the first section cannot be swiped, so sub-lists are deleted by their own action and
  // members by the table's editing.
  EXPECT_FALSE(level->canEditRowAtIndexPath(table, *whereIs(*level, "史学组")));
  const auto member = whereIs(*level, "周以宁");
  ASSERT_TRUE(member);
  ASSERT_TRUE(level->canEditRowAtIndexPath(table, *member));
  // Taken before the removal, so the wait is for one further load however many the steps above
  // have caused.
  const int64_t loads = level->loadsApplied();
  level->commitEditingStyle(table, UITableViewCellEditingStyleDelete, *member);
  EXPECT_EQ(answerAlert(1), DepartmentViewController::kDeletePersonQuestion);
  ASSERT_TRUE(loaded(*level, loads + 1));
  EXPECT_FALSE(whereIs(*level, "周以宁"));
}

TEST_F(DepartmentLevelTest, AnEmptyLevelShowsThePromptWithThePictureOnlyOnTheUsersOwnList) {
  const auto made = ContactsAPI::createDept("空名单", "-1");
  ASSERT_TRUE(made);
  // The service assigns the id, so it has to be read from the answer before the level can be
  // opened.
  const std::string id = (*made)["data"]["id"].get<std::string>();
  auto own = open(levelDepartment(id, "空名单", 1, "80001"), 3);
  EXPECT_FALSE(own->hints()->promptView()->isHidden());
  EXPECT_EQ(own->hints()->promptView()->promptLab().text(), DepartmentViewController::kEmptyPrompt);
  EXPECT_FALSE(own->hints()->promptView()->promptImageView().isHidden());
  nav->popViewControllerAnimated(false);
  auto unit = open(levelDepartment("9999", "无人部门"), 2);
  EXPECT_FALSE(unit->hints()->promptView()->isHidden());
  // A hidden picture view and a visible one without an image look the same to the user, so either
  // passes.
  EXPECT_TRUE(unit->hints()->promptView()->promptImageView().isHidden() ||
              !unit->hints()->promptView()->promptImageView().image());
  EXPECT_TRUE(unit->menuButton()->isHidden()) << "no persons, no sort menu";
}

// --- picking ---

TEST_F(DepartmentLevelTest, APickAtLevelTwoSurvivesGoingBackAndForward) {
  auto level = open(levelDepartment("1101", "文学院"), 2, true);
  level->isFromSendNotification = true;
  tap(*level, "中文系");
  auto* chinese = top();
  ASSERT_TRUE(chinese && loaded(*chinese));
  EXPECT_NE(chinese, level.get()) << "an unchosen department opens its level";
  tap(*chinese, "林雨桐");
  ASSERT_EQ(chinese->picking().tempSelPersonArray().size(), 1u);
  // Leaving goes through the screen's own goBack, and the pick travels with it from the inner
  // level to the one below and on to the opener. The opener hears of it although the level above
  // it is still open.
  chinese->goBack();
  ui.advance(0.5);
  ASSERT_EQ(top(), level.get());
  ASSERT_EQ(level->picking().tempSelPersonArray().size(), 1u) << "handed back";
  EXPECT_EQ(opener->types, std::vector<int64_t>{0}) << "and on to the opener, as a keep";
  tap(*level, "中文系");
  auto* again = top();
  ASSERT_TRUE(again && loaded(*again));
  // The lookup is repeated because this level has loaded its rows for itself; the tick has to come
  // from the pick that the level below kept.
  const auto at = whereIs(*again, "林雨桐");
  ASSERT_TRUE(at);
  EXPECT_TRUE(again->personAt(*at)->hasSelected) << "still ticked";
}

TEST_F(DepartmentLevelTest, SelectAllTakesThisLevelOnlyAndUnselectAllLeavesThePresentMembers) {
  // Built by hand because open() has no way to pass the purpose or the members already chosen, and
  // both must be set before the push.
  auto level = std::make_shared<DepartmentViewController>();
  level->departmentInfo = levelDepartment("1101", "文学院");
  level->dataInfoType = 2;
  level->isSelectMode = true;
  level->actionAddChatMember = true;
  auto present = std::make_shared<PersonInfo>();
  present->uid = "810001";
  present->name = "林雨桐";
  present->hasSelected = true;
  // alwaysSelected marks somebody who is already in the chat. Such a person counts from the start,
  // hence the 1 on the button, and cannot be taken out again by unselecting all.
  present->alwaysSelected = true;
  level->selectedListArray = {present};
  push(level);
  EXPECT_EQ(level->confirmButton()->titleLabel()->text(), "确定(1)");
  level->picking().selectAll();
  EXPECT_EQ(level->selectAllButton()->titleLabel()->text(), "全不选");
  EXPECT_EQ(level->picking().tempSelDeptArray().size(), 2u) << "the sub-departments as units";
  // Equal counts also show that the present member, given as a separate record, is not added a
  // second time when the loaded persons are chosen.
  EXPECT_EQ(static_cast<int64_t>(level->picking().tempSelPersonArray().size()), level->personCount())
      << "the level's persons, none deeper";
  ASSERT_TRUE(statisticsIn(*level));
  EXPECT_TRUE(ui.screenshot(screenshotPath("contacts-level-pick.png")));
  // The same call works as a switch: with all chosen it clears the pick, down to the present
  // member.
  level->picking().selectAll();
  EXPECT_EQ(level->selectAllButton()->titleLabel()->text(), "全选");
  EXPECT_TRUE(level->picking().tempSelDeptArray().empty());
  ASSERT_EQ(level->picking().tempSelPersonArray().size(), 1u) << "the present member stays chosen";
  EXPECT_EQ(level->picking().tempSelPersonArray()[0]->uid, "810001");
}

TEST_F(DepartmentLevelTest, ConfirmingByPurposeCountsAndDeliversDepartmentsAsUnits) {
  // Pushed under the picker so that confirming has a composer to return to.
  auto composer = ScreenMakers::make("SendNotificationViewController");
  nav->pushViewController(composer, false);
  // The starting values differ from the expected 0 persons and 1 department, so a notification
  // that never comes fails both checks.
  size_t persons = 99, departments = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SelectPersonFinished::kName, nullptr, [&](const NSNotification& note) {
        // The note's object carries no type, so the cast is right just as long as kName is posted
        // with a SelectPersonFinished; a null object is skipped. The sizes are copied out at once,
        // so nothing here depends on how long the object lives.
        if (auto* result = static_cast<const SelectPersonFinished*>(note.object)) {
          persons = result->personinfolist.size();
          departments = result->deptinfolist.size();
        }
      });
  auto level = std::make_shared<DepartmentViewController>();
  level->departmentInfo = levelDepartment("1101", "文学院");
  level->dataInfoType = 2;
  level->isSelectMode = true;
  level->isFromSendNotification = true;
  push(level);
  auto chinese = level->departmentAt(*whereIs(*level, "中文系"));
  // The call below receives nothing but the record, so the tick has to be on it first.
  chinese->hasSelected = true;
  level->didSelectedCreatedDept(chinese);
  EXPECT_EQ(level->confirmButton()->titleLabel()->text(), "确定(1)") << "departments count for notices";
  level->picking().submitInvitePersons();
  ui.advance(0.5);
  // The observer refers to local variables and must be gone before they are.
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(departments, 1u);
  EXPECT_EQ(persons, 0u) << "none of its members";
  EXPECT_EQ(nav->topViewController(), composer.get()) << "back to the composer";

  // A chosen department in a notice pick is unchosen by a tap, not opened.
  auto again = std::make_shared<DepartmentViewController>();
  again->departmentInfo = levelDepartment("1101", "文学院");
  again->dataInfoType = 2;
  again->isSelectMode = true;
  again->isFromSendNotification = true;
  // This record is a different object from the one the level loads, so the tick checked below
  // cannot come from comparing pointers; both stand for id 1201.
  again->selectedDeptArray = {levelDepartment("1201", "中文系")};
  push(again);
  EXPECT_TRUE(again->departmentAt(*whereIs(*again, "中文系"))->hasSelected);
  tap(*again, "中文系");
  EXPECT_EQ(top(), again.get());
  EXPECT_TRUE(again->picking().tempSelDeptArray().empty());
  // With nothing chosen the title drops the number and starts with four spaces, so comparing with
  // a plain 确定 or with a count of 0 would fail.
  EXPECT_EQ(again->confirmButton()->titleLabel()->text(), "    确定");
}

TEST_F(DepartmentLevelTest, AWebPagePickPostsWhatWasChosenAndNothingForNothing) {
  std::vector<Json> posted;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      DepartmentViewController::kWebProtocolResult, nullptr, [&](const NSNotification& note) { posted.push_back(note.userInfo); });
  auto web = ScreenMakers::make("WebAppViewController");
  nav->pushViewController(web, false);
  // A confirmed pick closes its screen, so each round needs a new level on top of the web page.
  const auto picker = [this] {
    auto level = std::make_shared<DepartmentViewController>();
    level->departmentInfo = levelDepartment("1101", "文学院");
    level->dataInfoType = 2;
    level->isSelectMode = true;
    level->webProtocolResult = true;
    return push(level);
  };
  picker()->picking().submitInvitePersons();
  ui.advance(0.5);
  EXPECT_TRUE(posted.empty()) << "nothing chosen, nothing posted";
  EXPECT_EQ(nav->topViewController(), web.get());

  auto level = picker();
  auto chinese = level->departmentAt(*whereIs(*level, "中文系"));
  chinese->hasSelected = true;
  level->picking().selectedDept(chinese);
  tap(*level, "林雨桐");
  level->picking().submitInvitePersons();
  ui.advance(0.5);
  NSNotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_EQ(posted.size(), 1u);
  // Persons and departments travel in separate arrays. The chosen department appears by its id and
  // its members are not added to the persons.
  EXPECT_EQ(posted[0]["selectedListArray"].size(), 1u);
  EXPECT_EQ(posted[0]["selectedDeptListArray"][0]["departmentId"], "1201");
  EXPECT_EQ(nav->topViewController(), web.get());
}

TEST_F(DepartmentLevelTest, TheForwardingQuestionNamesThreeAndMarksAGroupChat) {
  const auto person = [](const std::string& name) {
    auto p = std::make_shared<PersonInfo>();
    p->uid = name;
    p->name = name;
    return p;
  };
  struct Case {
    Departments departments;
    Persons persons;
    std::string text;
  };
  // Departments come before persons and at most three names are shown. With A, B and X, Y, Z the
  // third place goes to X, and the two left over give the dots. Four departments without persons
  // are cut to three without dots. One person alone is no group chat, while one department, or
  // nothing at all, is marked as one.
  const std::vector<Case> cases = {
      {{}, {person("甲"), person("乙"), person("丙"), person("丁")}, "甲、乙、丙...(群聊)"},
      {{levelDepartment("a", "A"), levelDepartment("b", "B")}, {person("X"), person("Y"), person("Z")}, "A、B、X...(群聊)"},
      {{levelDepartment("a", "A"), levelDepartment("b", "B"), levelDepartment("c", "C"), levelDepartment("d", "D")},
       {},
       "A、B、C(群聊)"},
      {{}, {person("X")}, "X"},
      {{levelDepartment("a", "A")}, {}, "A(群聊)"},
      {{}, {}, "(群聊)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ContactsPicking::transmitConfirmText(c.departments, c.persons), c.text);
}

}  // namespace department_level_test
