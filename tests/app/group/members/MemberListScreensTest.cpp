// The member list, its rows and search, and the managers screen, against a fake
// group service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/contacts/records/PersonTongInfo.h"
#include "app/foundation/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/members/CreateCircleViewController.h"
#include "app/group/members/GroupMemberListViewController.h"
#include "app/group/members/GroupMemberTableCell.h"
#include "app/group/members/MemberListScreens.h"
#include "app/group/members/SearchMemberView.h"
#include "app/group/members/SetManagerViewController.h"
#include "app/group/records/MemberInfo.h"
#include "app/petal/PetalStarView.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// A group of `count` members served 20 a page: "m0" the creator, "m1".."m<managers>"
// managers, the others plain members named "读者<i>"; `failPage` answers 500, and
// `extraOnPage2` is listed again (as a plain member) on page 2.
struct MemberListGroup {
  // Indices run from 0 to count - 1, so 45 gives m0 to m44.
  int count = 0;
  int managers = 0;
  // Pages are asked for from 1 up, so the default 0 fails none of them.
  int failPage = 0;
  std::string extraOnPage2{};
};

// The handler holds the shared group and reads it at request time, not at registration. A test can
// write to *group between requests and the next answer changes, with no second call to service.on.
void serveMemberListPages(FakeService& service, const std::shared_ptr<MemberListGroup>& group) {
  service.on(GroupAPI::kCircleMems, [group](const FakeService::Request& request) {
    // atoi turns text that is not a number into 0, which equals the default failPage, so such a
    // request gets the 500 as well.
    const int page = std::atoi(request.queryValue("page").c_str());
    FakeService::Answer answer;
    answer.contentType = "application/json";
    // Checked before any list is built, so a failing page carries neither members nor counts.
    if (page == group->failPage) {
      answer.status = 500;
      answer.body = "{}";
      return answer;
    }
    Json list = Json::array();
    // Page p covers indices (p - 1) * 20 up to p * 20 - 1, cut off at count. With 45 members page
    // 3 gives 40 to 44, and page 4 an empty list. The role numbers are 5 for index 0, 1 for the
    // managers and 0 for the others.
    for (int i = (page - 1) * 20; i < group->count && i < page * 20; ++i)
      list.push_back({{"uid", "m" + std::to_string(i)},
                      {"name", "读者" + std::to_string(i)},
                      {"manager", i == 0 ? 5 : i <= group->managers ? 1 : 0}});
    // The repeat comes on top of the page's own rows and is not counted in allCount, so the screen
    // has to notice it by its uid.
    if (page == 2 && !group->extraOnPage2.empty())
      list.push_back({{"uid", group->extraOnPage2}, {"name", "重复"}, {"manager", 0}});
    // Adding 19 before dividing rounds the page count up: 45 members give 64 / 20 = 3 pages, one
    // member gives 20 / 20 = 1.
    answer.body = Json{{"result", 1},
                       {"data", {{"list", list}, {"pageCount", (group->count + 19) / 20}, {"allCount", group->count}}}}
                      .dump();
    return answer;
  });
}

// Fixture for the screen tests: a signed-in user, a navigation stack in a driven window, and a
// fake service that the app's host settings point at. Tests push a screen, let simulated time
// pass, then wait on a condition instead of assuming that a reply has arrived.
class MemberListScreensTest : public ::testing::Test {
 protected:
  // A plain controller goes in as the root so that a pushed screen has something below it. Popping
  // a screen, or a screen closing itself, then changes the top controller, which several tests
  // check.
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    MemberListScreens::install();
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.3);
  }
  // The visible alert is reached through a static call and could outlast a test that stopped
  // halfway, so it is dismissed first. The time that follows lets closing work run while the
  // navigation controller still exists; the shared app state is reset last.
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.5);
    nav.reset();
    AppState::shared().resetState();
  }
  // Returns after half a second of simulated time, which does not promise that the first page has
  // arrived. Callers still wait for the rows or the loading flag they need. The request is taken
  // by value, so a caller can open a second list with the same one.
  std::shared_ptr<GroupMemberListViewController> openList(GroupMemberListRequest request) {
    auto screen = std::make_shared<GroupMemberListViewController>(std::move(request));
    nav->pushViewController(screen, false);
    ui.advance(0.5);
    return screen;
  }
  // Grants the four rights at once. A request built without this helper has none of them set,
  // which is how other cases get a list without the invite button.
  static GroupMemberListRequest managerRights() {
    GroupMemberListRequest request;
    request.groupID = "7001";
    request.canAddMember = request.canDeleteMember = request.canSetAdmin = request.canDeleteAdmin = true;
    return request;
  }
  // Waits for paging and for a role or removal request together, since either can be in flight.
  // Callers assert the result, so running out of the limit of 30 fails the test instead of hanging
  // it.
  bool settled(GroupMemberListViewController& screen) {
    return RunLoop::main().runUntil([&] { return !screen.isLoading() && !screen.isBusy(); }, 30);
  }
  // Button 1 is the one that agrees; button 0 closes the alert without going on. ASSERT_NE leaves
  // just this helper when it fails, so the calling test goes on and fails at its next wait.
  void confirm() {
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  }
  // Asks the screen's own data source method, so the count covers rows that are scrolled out of
  // view. Section 0 holds the creator and managers and section 1 the plain members, except in pick
  // mode, where the members are in section 0.
  int64_t rows(GroupMemberListViewController& screen, int64_t section) {
    return screen.numberOfRowsInSection(screen.table().tableView(), section);
  }

  StoreTestHome home_;
  UIDriver ui;
  // Has to stay declared before settings, whose initializer calls baseUrl() on it. Members are
  // built in order of declaration and destroyed in reverse, so the override also goes away before
  // the service it points to.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(MemberListScreensTest, TheListTitlesSectionsAndPagesFollowTheService) {
  // A creator alone: one row under "创建者、管理员", no members' header.
  auto group = std::make_shared<MemberListGroup>(MemberListGroup{1, 0, 0, ""});
  serveMemberListPages(service, group);
  auto alone = openList(managerRights());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !alone->table().isHidden(); }, 30));
  EXPECT_EQ(alone->titleBar().title(), "小组成员(1人)");
  EXPECT_EQ(rows(*alone, 0), 1);
  EXPECT_EQ(rows(*alone, 1), 0);
  EXPECT_EQ(alone->heightForHeaderInSection(alone->table().tableView(), 1), 0);
  // The button exists here because the request carries canAddMember; the cases at the end of this
  // test open lists without that right and expect null.
  ASSERT_NE(alone->inviteButton(), nullptr);
  nav->popViewControllerAnimated(false);

  // 45 with the creator and two managers: 3 + 17, then 20 more; a failed page 3 is
  // asked again; the end footer once every row is there.
  *group = MemberListGroup{45, 2, 3, ""};
  // Page 1 holds m0 to m19: the creator and managers m1 and m2 make 3 rows in the first section,
  // and m3 to m19 make 17 in the second.
  auto screen = openList(managerRights());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table().isHidden() && !screen->isLoading(); }, 30));
  EXPECT_EQ(screen->titleBar().title(), "小组成员(45人)");
  EXPECT_EQ(rows(*screen, 0), 3);
  EXPECT_EQ(rows(*screen, 1), 17);
  EXPECT_EQ(screen->endFooter(), nullptr);
  // Plain members only: 17 + 20 = 37 after page 2, still 37 when page 3 fails, then 37 + 5 = 42.
  // With the 3 rows of the first section that makes the full 45.
  const int shownAfter[] = {37, 37, 42};  // page 2, page 3 failing, page 3 again
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    // Reaches the registered handler through the shared group, so the next request for page 3
    // succeeds.
    if (step == 2) group->failPage = 0;
    // Taken before the pull so that the wait can tell a new request from the earlier ones. Waiting
    // on isLoading() alone could end at once, before the request has gone out.
    const size_t asked = service.requestsTo(GroupAPI::kCircleMems).size();
    screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > asked && !screen->isLoading(); }, 30));
    EXPECT_EQ(rows(*screen, 1), shownAfter[step]);
    // The number is the page to ask for next. Page 2 moves it to 3, the failure leaves it at 3 so
    // that no rows are skipped, and the repeated page 3 moves it to 4.
    EXPECT_EQ(screen->curPageNum(), step == 2 ? 4 : 3);
  }
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("page"), "3");
  EXPECT_TRUE(screen->hasLoadAll());
  ASSERT_NE(screen->endFooter(), nullptr);
  nav->popViewControllerAnimated(false);

  // Classmates by board id; the pick mode with nobody left; a page without its list;
  // no answer at all.
  struct Case {
    const char* name;
    bool classmates, pick;
    Json reply;
    const char* title;
    // Empty when no hint box is expected; the table is then hidden exactly when reload is set.
    const char* hint;
    bool reload;
  };
  // One entry is listed while allCount says 5, so the title "同学(5人)" shows that the number comes
  // from the service and not from counting rows.
  const Json five = {{"result", 1},
                     {"data", {{"list", Json::array({{{"uid", "c1"}, {"name", "同学一"}, {"manager", 0}}})},
                               {"pageCount", 1}, {"allCount", 5}}}};
  // Three kinds of emptiness are kept apart. An empty list and a "data" object without a list both
  // count as a group with nobody in it and get a hint text. A reply without "data" counts as a
  // failed load and brings up the reload view. Without allCount the title has no number.
  const Case cases[] = {
      {"classmates", true, false, five, "同学(5人)", "", false},
      {"pick, nobody", false, true, Json{{"result", 1}, {"data", {{"list", Json::array()}, {"pageCount", 1}}}},
       "小组成员", GroupMemberListViewController::kEmptyPickText, false},
      {"no list", false, false, Json{{"result", 1}, {"data", Json::object()}}, "小组成员",
       GroupMemberListViewController::kEmptyText, false},
      {"no data", false, false, Json{{"result", 1}}, "小组成员", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This fixed reply takes the place of the paged handler for the same path.
    service.onJson(GroupAPI::kCircleMems, c.reply);
    GroupMemberListRequest request;
    request.groupID = "bbs-7001";
    request.isClassMate = c.classmates;
    request.editManagerMode = c.pick;
    const size_t asked = service.requestsTo(GroupAPI::kCircleMems).size();
    auto list = openList(request);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > asked && !list->isLoading(); }, 30));
    ui.advance(0.1);
    EXPECT_EQ(list->titleBar().title(), c.title);
    EXPECT_EQ(list->inviteButton(), nullptr);
    if (c.classmates) {
      EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("bbsid"), "bbs-7001");
    }
    // The fields are C strings, so the text is wrapped in std::string to test its content;
    // comparing the pointers would say nothing about it.
    if (std::string(c.hint).empty()) {
      EXPECT_EQ(list->table().isHidden(), c.reload);
    } else {
      EXPECT_TRUE(list->table().isHidden());
      EXPECT_EQ(list->hintBox().message(), c.hint);
    }
    EXPECT_EQ(!list->reloadView().isHidden(), c.reload);
    nav->popViewControllerAnimated(false);
  }
}

TEST_F(MemberListScreensTest, RoleChangesMoveARowOnceAndRemovalsAndFriendsAnswerAsTheServiceSays) {
  // Page 1 gives 3 privileged rows and 17 plain ones; page 2 holds the last 10, m20 to m29. The
  // row counts further down build on these numbers.
  auto group = std::make_shared<MemberListGroup>(MemberListGroup{30, 2, 0, ""});
  serveMemberListPages(service, group);
  auto screen = openList(managerRights());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*screen, 1) == 17 && !screen->isLoading(); }, 30));
  EXPECT_EQ(screen->OPLevelForUser(), 2);
  // Both sections with petal badges, then a plain member's row open at level 2.
  for (size_t i : {0u, 1u, 3u}) {
    auto counts = std::make_shared<PersonTongInfo>();
    // The indices 0, 1 and 3 give visit counts of 40, 41 and 43, and star counts of 1, 2 and 1, so
    // the badges in the picture differ.
    counts->visitCount = 40 + static_cast<int64_t>(i);
    counts->myFriendCount = 3;
    counts->myStarCount = static_cast<double>(i % 3 + 1);
    screen->membersData()[i]->tongInfo = counts;
  }
  // The counts were put straight into the records, which the table is not told about, so it has to
  // set up its rows again.
  screen->table().reloadData();
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-list.png", "qm-group-shots")));
  // Row 1 of section 1, a plain member. The cast gives null both for a row without a cell and for
  // a cell of another type, and the assertion below stops the test in either case.
  auto* open = dynamic_cast<GroupMemberTableCell*>(
      screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
  ASSERT_NE(open, nullptr);
  open->swipedLeft();
  ui.advance(0.5);
  EXPECT_EQ(open->contentPanel().frame().origin.x, -155) << "删除 and 设置管理员";
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-row-open.png", "qm-group-shots")));
  open->closeEditStatusAnimated(false);

  // Giving the role: the question, then the row at the end of the managers; a later
  // page that lists the person again adds nothing.
  int changes = 0;
  // The callback holds a reference to the local counter, so the observer has to be removed before
  // this test's scope ends.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupMemberListViewController::kManagerChangedNotice, nullptr, [&](const NSNotification&) { ++changes; });
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已设为管理员"}});
  // The first plain member, m3. Keeping the pointer lets the checks below show that the same
  // record moves between the lists, not a copy of it.
  auto plain = screen->membersData()[0];
  screen->didTriggerSetAdminEventInCellWithInfo(plain);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + plain->realName + "设为管理员吗？");
  confirm();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("manager"), "1");
  EXPECT_EQ(screen->managersData().back(), plain);
  EXPECT_EQ(plain->memberManageType, MemberInfo::kManager);
  EXPECT_EQ(rows(*screen, 1), 16);
  // From now on page 2 names m3 as a plain member, although the screen already has m3 among its
  // managers.
  group->extraOnPage2 = plain->createrId;
  screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
  // 16 rows left after the promotion plus the 10 of page 2 make 26. Adding the repeated m3 would
  // give 27, and the wait would then fail.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*screen, 1) == 26 && !screen->isLoading(); }, 30));
  EXPECT_EQ(rows(*screen, 0), 4) << "listed once";

  // Taking it away from the search's copy of a manager moves the list's own row.
  auto copy = std::make_shared<MemberInfo>(*screen->managersData()[1]);
  copy->memberManageType = MemberInfo::kManager;
  // The record's role decides the direction: a manager brings up the question about taking the
  // role away, while the plain member above brought up the one about giving it.
  screen->didSearchSetAdminMember(copy);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + copy->realName + "取消管理员吗？");
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已取消管理员"}});
  confirm();
  ASSERT_TRUE(settled(*screen));
  // The demoted person goes to the end of the loaded members, just as the promoted one went to the
  // end of the managers.
  EXPECT_EQ(screen->membersData().back()->createrId, copy->createrId);
  EXPECT_EQ(rows(*screen, 0), 3);
  EXPECT_EQ(changes, 2);
  NSNotificationCenter::defaultCenter().removeObserver(token);

  // A role reply without "result" and one without any answer: the lists stay.
  struct Refusal {
    bool answer;
    Json reply;
    const char* hint;
  };
  // The first reply has a message but no "result", and must not pass for success. The second is a
  // bare 500, where the screen has no text from the service and falls back to its own.
  for (const Refusal& r : {Refusal{true, Json{{"msg", "?"}, {"errorMsg", "你没有设置管理员的权限"}}, "你没有设置管理员的权限"},
                           Refusal{false, Json(), GroupMemberListViewController::kNoReplyText}}) {
    if (r.answer) {
      service.onJson(GroupAPI::kSetManager, r.reply);
    } else {
      FakeService::Answer broken;
      broken.status = 500;
      service.on(GroupAPI::kSetManager, broken);
    }
    // This is m4 by now, since m3 has moved to the managers. Both passes use the same person
    // because a refused change leaves the row in place.
    screen->didTriggerSetAdminEventInCellWithInfo(screen->membersData()[0]);
    confirm();
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->hintBox().message(), r.hint);
    EXPECT_EQ(rows(*screen, 0), 3);
    // A failed request must leave the table usable, or the user could not try again.
    EXPECT_TRUE(screen->table().isUserInteractionEnabled());
  }

  // Removing: the count from the reply's "allMemCount", the row gone; a refusal says why.
  service.onJson(GroupAPI::kDelCmems, Json{{"result", 1}, {"msg", "删除成功"}, {"data", {{"allMemCount", 29}}}});
  // Held here so that the record outlives its row: its name and id are compared after the list has
  // dropped it.
  auto removed = screen->membersData()[2];
  screen->didTriggerDeleteEventInCellWithInfo(removed);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + removed->realName + "从小组中删除吗？");
  confirm();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->titleBar().title(), "小组成员(29人)");
  EXPECT_EQ(service.lastRequest(GroupAPI::kDelCmems).queryValue("uids"), removed->createrId);
  // Compares pointers, so it shows that this very record has left the list.
  EXPECT_EQ(std::count(screen->membersData().begin(), screen->membersData().end(), removed), 0);
  service.onJson(GroupAPI::kDelCmems, Json{{"result", 0}, {"errorMsg", "不能删除创建者"}});
  // The creator's own record. The screen asks and sends the request as for anybody else, and it is
  // the service's refusal that keeps the row.
  screen->didTriggerDeleteEventInCellWithInfo(screen->managersData()[0]);
  confirm();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->hintBox().message(), "不能删除创建者");
  EXPECT_EQ(rows(*screen, 0), 3);

  // A friend who must confirm: the validation screen, and the row still offers "+好友".
  service.onJson("/apis/friend/needValidate", Json{{"result", 2}, {"data", {{"friendid", 77}}}});
  // Clears what earlier steps recorded, so that the single stub expected below belongs to this
  // tap.
  RecordingScreenStub::clearRecords();
  screen->didAddFriendClickedWithIndexPath(NSIndexPath::indexPathForRow(0, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->topViewController() != screen.get(); }, 30));
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_EQ(stubs.size(), 1u);
  // The service sends the id as the number 77, and the next screen receives it as text.
  EXPECT_EQ(stubs[0].arguments["friendid"], "77");
  EXPECT_EQ(screen->membersData()[0]->attentioned, 0);
}

TEST_F(MemberListScreensTest, PickModeHandsAPlainMemberBackAndTheSearchFollows) {
  // Stands in for the screen that asked for a pick and records what it is given. The test keeps
  // its own shared pointer to it across both lists.
  struct Picker : GroupMemberListDelegate {
    void didGroupMemberListSelected(const std::shared_ptr<MemberInfo>& member) override { picked.push_back(member); }
    std::vector<std::shared_ptr<MemberInfo>> picked;
  };
  auto picker = std::make_shared<Picker>();
  service.onJson(GroupAPI::kCircleMems,
                 Json{{"result", 1},
                      {"data", {{"list", Json::array({{{"uid", "m7"}, {"name", "读者7"}, {"manager", 0}},
                                                      {{"uid", "m8"}, {"name", "读者8"}, {"manager", 0}}})},
                                {"pageCount", 1}, {"allCount", 2}}}});
  GroupMemberListRequest request;
  request.groupID = "7001";
  request.editManagerMode = true;
  request.delegate = picker;
  auto screen = openList(request);
  // In pick mode the plain members fill section 0, the one section there is, instead of section 1.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*screen, 0) == 2; }, 30));
  EXPECT_EQ(screen->numberOfSetionsInMyTableView(screen->table().tableView()), 1);
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("page"), "1");
  // The second row is tapped rather than the first, so a list that handed back its first member
  // would be noticed.
  screen->didTriggerSingleTapEventInCellWithInfo(screen->membersData()[1]);
  ui.advance(0.5);
  ASSERT_EQ(picker->picked.size(), 1u);
  EXPECT_EQ(picker->picked[0]->createrId, "m8");
  EXPECT_NE(nav->topViewController(), screen.get()) << "the list closes with its pick";

  // The search over the list, and a tap on a manager found there that picks nothing.
  auto again = openList(request);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*again, 0) == 2; }, 30));
  again->showMemberSearchView();
  ui.advance(0.5);
  ASSERT_NE(again->memberSearch(), nullptr);
  EXPECT_TRUE(again->memberSearch()->editManagerMode);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-search.png", "qm-group-shots")));
  // Built by hand instead of searched for, and passed to the search view's tap handler as if it
  // were a found row. The pick count has to stay at 1.
  auto manager = std::make_shared<MemberInfo>();
  manager->createrId = "m1";
  manager->memberManageType = MemberInfo::kManager;
  again->memberSearch()->didTriggerSingleTapEventInCellWithInfo(manager);
  EXPECT_EQ(picker->picked.size(), 1u);
  // The role is left at its default, which the pick mode accepts as a plain member. The tap
  // travels from the search through to the list's delegate.
  auto plain = std::make_shared<MemberInfo>();
  plain->createrId = "m9";
  again->memberSearch()->didTriggerSingleTapEventInCellWithInfo(plain);
  ui.advance(0.5);
  ASSERT_EQ(picker->picked.size(), 2u);
  EXPECT_EQ(picker->picked[1]->createrId, "m9");
}

TEST_F(MemberListScreensTest, RowsInManagerModeShowTheNameAloneAndReusedRowsLoseTheirBadge) {
  auto member = std::make_shared<MemberInfo>();
  member->createrId = "m3";
  member->realName = "读者3";
  member->facilityName = "青川大学";
  member->memberManageType = MemberInfo::kManager;
  member->tongInfo = std::make_shared<PersonTongInfo>();
  member->tongInfo->myStarCount = 2;
  // The row lives outside a table, directly in the window, so the test itself has to set the frame
  // and call for layout and reuse. The height of 60 is what the centring check at the end relies
  // on.
  auto row = std::make_shared<GroupMemberTableCell>(UITableViewCellStyleDefault, "row");
  row->setFrame(CGRectMake(0, 0, 320, 60));
  ui.window().addSubview(row);
  row->setContent(member);
  row->layoutIfNeeded();
  EXPECT_FALSE(row->petalBadge().isHidden());
  EXPECT_FALSE(row->roleMark().isHidden());
  EXPECT_FALSE(row->friendButton().isHidden());

  // Copying the record copies the pointer to the counts, so clearing it in the copy leaves the
  // first record's counts in place for the last part of the test.
  auto bare = std::make_shared<MemberInfo>(*member);
  bare->tongInfo = nullptr;
  // Plays the table's part when it hands an old cell to a new row.
  row->prepareForReuse();
  row->setContent(bare);
  row->layoutIfNeeded();
  EXPECT_TRUE(row->petalBadge().isHidden()) << "a reused row drops the earlier badge";

  // Set before the content, and with the record that does have counts and a manager role. The
  // badge and role mark are therefore hidden by the mode, not for lack of data.
  row->mangerMode = true;
  row->setContent(member);
  row->setNeedsLayout();
  row->layoutIfNeeded();
  for (UIView* hidden : {static_cast<UIView*>(&row->unitLabel()), static_cast<UIView*>(&row->roleMark()),
                         static_cast<UIView*>(&row->friendButton()), static_cast<UIView*>(&row->petalBadge())})
    EXPECT_TRUE(hidden->isHidden());
  EXPECT_FALSE(row->nameLabel().isHidden());
  // The middle of the label is its y plus half its height, which has to be 30 in a row 60 high.
  EXPECT_DOUBLE_EQ(row->nameLabel().frame().origin.y + row->nameLabel().frame().size.height / 2, 30)
      << "the name alone, centred";
  EXPECT_EQ(row->getBtnOffsetAfterLayoutControlButtons(), 0) << "no owner, no actions";
}

TEST_F(MemberListScreensTest, TheManagersScreenTakesOneRoleAtATimeAndPutsARefusedRowBack) {
  // Makes a record with just an id, a name and a role, which is enough for this screen's rows and
  // requests.
  auto person = [](const std::string& uid, int64_t type) {
    auto m = std::make_shared<MemberInfo>();
    m->createrId = uid;
    m->realName = "管理员" + uid;
    m->memberManageType = type;
    return m;
  };
  SetManagerRequest request;
  request.groupID = "7001";
  request.canEdit = true;
  request.managerListArray = {person("m0", MemberInfo::kCreator), person("m1", 1), person("m2", 1)};
  auto screen = std::make_shared<SetManagerViewController>(request);
  nav->pushViewController(screen, false);
  ui.advance(0.5);
  EXPECT_TRUE(service.requests().empty()) << "a given list is not loaded again";
  EXPECT_TRUE(screen->editButton().isEnabled());
  UITableView& table = screen->table().tableView();
  EXPECT_FALSE(screen->canEditRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0))) << "never the creator";
  EXPECT_TRUE(screen->canEditRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0)));
  EXPECT_EQ(screen->titleForDeleteConfirmationButtonForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0)),
            "取消管理员");
  ui.tap(screen->editButton());
  EXPECT_TRUE(screen->isEditingMode());
  EXPECT_EQ(screen->editButton().currentTitle(), "完成");
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-managers.png", "qm-group-shots")));

  // Refused: the row comes back where it was, with the text; a second removal meanwhile waits.
  FakeService::Answer slow;
  // Keeps the first request unanswered long enough for the second removal to be tried while it is
  // still running.
  slow.delaySeconds = 0.2;
  slow.contentType = "application/json";
  slow.body = Json{{"result", 0}, {"errorMsg", "你没有设置管理员的权限"}}.dump();
  service.on(GroupAPI::kSetManager, slow);
  // The record of m1, kept so that the test can check that this same object returns to index 1.
  const auto second = screen->managerListArray()[1];
  screen->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(1, 0));
  EXPECT_EQ(screen->managerListArray().size(), 2u) << "the row goes at once";
  // Row 1 is m2 by now, since m1 has already left the list. With a request running the call has to
  // do nothing: no second request, and m2 stays.
  screen->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(1, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isBusy(); }, 30));
  EXPECT_EQ(service.requestsTo(GroupAPI::kSetManager).size(), 1u) << "one role request at a time";
  // Gathers the ids for the failure messages, so that a wrong order can be read from the test
  // output.
  std::string order;
  for (const auto& m : screen->managerListArray()) order += m->createrId + " ";
  ASSERT_EQ(screen->managerListArray().size(), 3u) << order;
  EXPECT_EQ(screen->managerListArray()[1], second) << order;
  EXPECT_EQ(screen->hintBox().message(), "你没有设置管理员的权限");
  // No answer: back too, with the parse text.
  FakeService::Answer broken;
  broken.status = 500;
  service.on(GroupAPI::kSetManager, broken);
  // Goes straight to the removal with the record itself, without the table's editing step, and has
  // to restore the row in the same way.
  screen->cancelGroupMember(second);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isBusy(); }, 30));
  EXPECT_EQ(screen->managerListArray().size(), 3u);
  EXPECT_EQ(screen->hintBox().message(), SetManagerViewController::kNoReplyText);

  // Accepted: announced; a pick from the member list goes to the top.
  int changes = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      SetManagerViewController::kManagerChangedNotice, nullptr, [&](const NSNotification&) { ++changes; });
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已取消管理员"}});
  screen->cancelGroupMember(second);
  // Waits for the notice as well as the end of the request, so the checks below see the finished
  // change.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return changes == 1 && !screen->isBusy(); }, 30));
  EXPECT_EQ(screen->managerListArray().size(), 2u);
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("manager"), "0");
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已设为管理员"}});
  // The screen is itself the member list's delegate, so a pick is simulated by calling the
  // delegate method. The front position puts m9 even above the creator.
  screen->didGroupMemberListSelected(person("m9", 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return changes == 2 && !screen->isBusy(); }, 30));
  EXPECT_EQ(screen->managerListArray().front()->createrId, "m9");
  NSNotificationCenter::defaultCenter().removeObserver(token);

  // The add row opens the member list in pick mode with this screen as its delegate.
  RecordingScreenStub::clearRecords();
  // SetUp registered the real screens. Without a maker for this name a recording stub is made
  // instead, whose arguments can then be read.
  ScreenMakers::removeMaker(GroupMemberListRequest::kScreen);
  ui.tap(screen->addButton());
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_EQ(stubs.size(), 1u);
  EXPECT_EQ(stubs[0].arguments["editManagerMode"], true);
  nav->popToViewController(screen.get(), false);

  // Opened without a list: loaded; an empty answer leaves the edit button off. Without
  // the right the button is hidden and no row can be edited.
  service.onJson(GroupAPI::kManagers, Json{{"result", 1}, {"data", {{"list", Json::array()}, {"pageCount", 1}}}});
  SetManagerRequest empty;
  empty.groupID = "7001";
  // canEdit is left unset here, which is why the button is hidden as well as disabled.
  auto loaded = std::make_shared<SetManagerViewController>(empty);
  nav->pushViewController(loaded, false);
  ui.advance(0.5);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !loaded->table().isHidden(); }, 30));
  EXPECT_FALSE(loaded->editButton().isEnabled());
  EXPECT_TRUE(loaded->editButton().isHidden());
  // Row 0 of an empty list: the screen has to answer no for an index that has no record behind it.
  EXPECT_FALSE(loaded->canEditRowAtIndexPath(loaded->table().tableView(), NSIndexPath::indexPathForRow(0, 0)));
}

TEST(CreateCircleNames, BlanksAndNullWordsAreRefusedAndLongerNamesPass) {
  struct Case {
    const char* typed;
    const char* refusal;  // "" for a name to send
  };
  // Surrounding blanks and letter case do not matter, and brackets of either width around the word
  // are seen through. The refused word has to be the whole name, though: "nullable" and "null 读书会"
  // merely begin with it and pass.
  const Case cases[] = {
      {"   ", CreateCircleViewController::kNoNameText},  {"\t", CreateCircleViewController::kNoNameText},
      {"null", CreateCircleViewController::kBadNameText}, {" NULL ", CreateCircleViewController::kBadNameText},
      {"Nil", CreateCircleViewController::kBadNameText},  {"(null)", CreateCircleViewController::kBadNameText},
      {"（NIL）", CreateCircleViewController::kBadNameText}, {"nullable", ""},
      {"null 读书会", ""},                                 {" 读书会 ", ""},
  };
  for (const Case& c : cases) {
    // A name that may be sent gives an empty optional, which value_or turns into the "" of the
    // table.
    const auto refusal = CreateCircleViewController::nameRefusal(c.typed);
    EXPECT_EQ(refusal.value_or(""), c.refusal) << c.typed;
  }
}

TEST_F(MemberListScreensTest, CreatingAGroupSendsTheFormAsSetAndLeavesTheDetailsInItsPlace) {
  // Each call pushes a fresh form, so no switch, picture or text carries over from the case
  // before.
  const auto openForm = [&] {
    auto screen = std::make_shared<CreateCircleViewController>();
    screen->deptIds = "d1";  // not from a department: never sent
    nav->pushViewController(screen, false);
    ui.advance(0.5);
    return screen;
  };
  const Json created = {{"result", 1},
                        {"msg", "创建成功"},
                        {"data", {{"id", "2001"}, {"name", "新读书会"}, {"createrId", "me"}, {"allMemCount", 1}}}};
  struct Case {
    const char* name;
    // What the user changes on the form; false leaves the switch as the form set it.
    bool marketOff, verifyOn;
    int pictureWidth, pictureHeight;  // 0: no picture
    // Runs opposite to the switch: untouched sends "0", and turning the market off sends "1". The
    // verification switch goes the direct way, with on sending "1".
    const char* ispublic;
    const char* check;
    int side;  // the sent JPEG's side, 0 for no file part
  };
  // Neither picture is square, yet both are expected to arrive square: 3000 x 2000 comes out at
  // 1024 a side, and 100 x 150 is brought up to 180.
  const Case cases[] = {
      {"untouched", false, false, 0, 0, "0", "0", 0},
      {"market off, large photo", true, false, 3000, 2000, "1", "0", 1024},
      {"verification on, small picture", false, true, 100, 150, "0", "1", 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.onJson(GroupAPI::kAddCircle, created);
    auto form = openForm();
    if (c.marketOff) {
      form->marketSwitch().setOn(false);
      // Setting a switch from code does not send its change event, so the event is sent by hand to
      // let the form notice it, as a user's tap would.
      form->marketSwitch().sendActionsForControlEvents(UIControlEventValueChanged);
    }
    if (c.verifyOn) {
      form->verifySwitch().setOn(true);
      form->verifySwitch().sendActionsForControlEvents(UIControlEventValueChanged);
    }
    if (c.pictureWidth > 0) form->takeLogoPicture(UIImage::imageWithPixelSize(c.pictureWidth, c.pictureHeight));
    // The blanks around the name have to be gone in the request, which is checked against the bare
    // name below.
    form->nameField().setText(" 新读书会 ");
    int announced = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        CreateCircleViewController::kCreatedNotice, nullptr, [&](const NSNotification&) { ++announced; });
    ui.tap(form->createButton());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return announced == 1; }, 30));
    // Removed in each pass, because the callback refers to a counter that ends with this pass of
    // the loop.
    NSNotificationCenter::defaultCenter().removeObserver(token);
    const FakeService::Request sent = service.lastRequest(GroupAPI::kAddCircle);
    EXPECT_EQ(sent.queryValue("name"), "新读书会");
    // The name and this flag travel in the query, while ispublic and deptids are read from the
    // form body.
    EXPECT_EQ(sent.queryValue("check"), c.check);
    EXPECT_EQ(sent.formValue("ispublic"), c.ispublic);
    EXPECT_EQ(sent.formValue("deptids"), "");
    size_t files = 0;
    for (const auto& part : sent.parts) {
      // Parts without a file name are the ordinary form fields, so what remains is the picture, if
      // one was sent.
      if (part.fileName.empty()) continue;
      ++files;
      auto picture = UIImage::imageWithData(std::vector<uint8_t>(part.content.begin(), part.content.end()));
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->pixelWidth(), c.side);
      EXPECT_EQ(picture->pixelHeight(), c.side);
    }
    EXPECT_EQ(files, c.side == 0 ? 0u : 1u);
    // The details of the new group take the form's place.
    ui.advance(0.6);
    // The root and the details. A third controller would mean that the form was still on the
    // stack, and going back would lead to it.
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), CreateCircleViewController::kDetailScreen);
    EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["groupId"], "2001");
    nav->popViewControllerAnimated(false);
  }

  // A refusal's text in an alert, an answer without the group and no answer at all:
  // the form keeps what was typed.
  struct Failure {
    const char* name;
    int status;
    Json reply;
    // Exactly one of alert and hint is filled in: the service's own refusal opens an alert, while
    // an unusable answer shows in the hint box.
    const char* alert;
    const char* hint;
  };
  // The middle case reports success but names no group. With no id to open the details with, it
  // has to be treated like a missing answer.
  const Failure failures[] = {
      {"refused", 200, Json{{"result", 0}, {"errorMsg", "小组名称不能超过16个字"}}, "小组名称不能超过16个字", ""},
      {"no data", 200, Json{{"result", 1}, {"msg", "创建成功"}}, "", CreateCircleViewController::kNoReplyText},
      {"no answer", 500, Json::object(), "", CreateCircleViewController::kNoReplyText},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    service.onJson(GroupAPI::kAddCircle, f.reply, f.status);
    auto form = openForm();
    form->nameField().setText("读书会");
    // Called directly instead of tapped; the submitting flag then tells when the reply has been
    // dealt with.
    form->createButtonPressed();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !form->isSubmitting(); }, 30));
    ui.advance(0.3);
    if (std::string(f.alert).empty()) {
      EXPECT_EQ(form->hintBox().message(), f.hint);
    } else {
      ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
      EXPECT_EQ(UIAlertView::visibleAlert()->message(), f.alert);
      // Closed within the pass, so that the next one does not find this alert still showing.
      UIAlertView::visibleAlert()->tapButtonAtIndex(0);
      ui.advance(0.5);
    }
    EXPECT_EQ(nav->topViewController(), form.get());
    EXPECT_EQ(form->nameField().text(), "读书会");
    // The button has to work again, so that the kept text can be corrected and sent once more.
    EXPECT_TRUE(form->createButton().isEnabled());
    if (std::string(f.name) == "refused") {
      EXPECT_TRUE(ui.screenshot(screenshotPath("group-create-form.png", "qm-group-shots")));
    }
    nav->popViewControllerAnimated(false);
  }

  // Blanks only: the question, nothing sent.
  const size_t sent = service.requestsTo(GroupAPI::kAddCircle).size();
  auto blank = openForm();
  blank->nameField().setText("   ");
  blank->createButtonPressed();
  // No waiting beforehand: the blank name is turned down inside the button's handler, before any
  // request.
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), CreateCircleViewController::kNoNameText);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui.advance(0.5);
  EXPECT_EQ(service.requestsTo(GroupAPI::kAddCircle).size(), sent);
}
