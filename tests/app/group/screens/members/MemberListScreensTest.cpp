// The member list, its rows and search, and the managers screen, against a fake
// group service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fstream>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/DepartmentRequest.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/members/CreateCircleViewController.h"
#include "app/group/screens/members/GroupMemberListViewController.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/group/screens/members/GroupCheckListViewController.h"
#include "app/group/screens/members/GroupCheckMaskTableViewCell.h"
#include "app/group/screens/members/InviteGroupMemberSearchView.h"
#include "app/group/screens/members/GroupCheckTableViewCell.h"
#include "app/group/screens/members/GroupMemberTableCell.h"
#include "app/group/screens/members/InviteGroupMemberViewController.h"
#include "app/group/screens/members/MemberListScreens.h"
#include "app/group/screens/members/SearchMemberView.h"
#include "app/group/screens/members/SetManagerViewController.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIWindow.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// A group of `count` members served 20 a page: "m0" the creator, "m1".."m<managers>"
// managers, the others plain members named "读者<i>"; `failPage` answers 500, and
// `extraOnPage2` is listed again (as a plain member) on page 2.
struct MemberListGroup {
  // With 45 members the service has three pages, m0 to m19, m20 to m39 and m40 to m44. The creator
  // sits outside `managers`, so a group of 30 with `managers` 2 shows three people in the first
  // section.
  int count = 0;
  int managers = 0;
  // Pages are numbered from 1, so 0 here lets every numbered page through. A request with no page
  // number parses as 0 as well and would then be answered with 500.
  int failPage = 0;
  std::string extraOnPage2{};
};

// The handler holds the shared pointer, not a copy of the group. A test may therefore assign to
// `*group` or to one of its fields while a screen is open, and the next request is answered from
// the new values.
void serveMemberListPages(FakeService& service, const std::shared_ptr<MemberListGroup>& group) {
  service.on(GroupAPI::kCircleMems, [group](const FakeService::Request& request) {
    const int page = std::atoi(request.queryValue("page").c_str());
    FakeService::Answer answer;
    answer.contentType = "application/json";
    if (page == group->failPage) {
      answer.status = 500;
      answer.body = "{}";
      return answer;
    }
    Json list = Json::array();
    // Page 2 runs from i = 20 up to 39 or the end of the group, whichever comes first, so a group
    // of 30 gives ten rows there. The index decides the role value too: 5 for i = 0, 1 up to
    // `managers`, 0 after that.
    for (int i = (page - 1) * 20; i < group->count && i < page * 20; ++i)
      list.push_back({{"uid", "m" + std::to_string(i)},
                      {"name", "读者" + std::to_string(i)},
                      {"manager", i == 0 ? 5 : i <= group->managers ? 1 : 0}});
    // The extra entry follows the page's own rows and is not counted in "allCount", which is how
    // the same person can turn up twice without the announced total changing.
    if (page == 2 && !group->extraOnPage2.empty())
      list.push_back({{"uid", group->extraOnPage2}, {"name", "重复"}, {"manager", 0}});
    // "pageCount" is rounded up: 45 members give (45 + 19) / 20 = 3, 30 give 2, and a creator
    // alone gives 1.
    answer.body = Json{{"result", 1},
                       {"data", {{"list", list}, {"pageCount", (group->count + 19) / 20}, {"allCount", group->count}}}}
                      .dump();
    return answer;
  });
}

// Fixture for the screens: a signed-in user, a window holding a navigation controller, and a fake
// service that the app's service hosts are pointed at. A test sets the replies first, pushes a
// screen, then turns the run loop until the screen reaches the state it wants to check.
class MemberListScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    MemberListScreens::install();
    nav = std::make_shared<UINavigationController>();
    // An empty controller lies at the bottom of the stack, so the screen under test is the second
    // one and can be popped, or can leave by itself. Later checks that the stack holds two
    // controllers count this one.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.3);
  }
  // An alert still on show is closed first, because it would otherwise stay up into the next test.
  // The screens are released after that, and the shared application state is reset last, when the
  // fixture no longer holds them.
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.5);
    nav.reset();
    AppState::shared().resetState();
  }
  // Returns after a short wait, which does not promise that the first page has arrived; callers
  // wait for that themselves. The returned pointer keeps the screen alive after it is popped, so
  // its state can still be read.
  std::shared_ptr<GroupMemberListViewController> openList(GroupMemberListRequest request) {
    auto screen = std::make_shared<GroupMemberListViewController>(std::move(request));
    nav->pushViewController(screen, false);
    ui.advance(0.5);
    return screen;
  }
  // All four rights are switched on together. A list opened this way reports operation level 2 and
  // has an invite button, while a request left at its defaults has no invite button.
  static GroupMemberListRequest managerRights() {
    GroupMemberListRequest request;
    request.groupID = "7001";
    request.canAddMember = request.canDeleteMember = request.canSetAdmin = request.canDeleteAdmin = true;
    return request;
  }
  // False means that the time limit ran out, so callers wrap this in ASSERT_TRUE. It is true at
  // once on an idle screen, so the action being waited for has to be started before the call.
  bool settled(GroupMemberListViewController& screen) {
    return RunLoop::main().runUntil([&] { return !screen.isLoading() && !screen.isBusy(); }, 30);
  }
  // Button 1 is the one that agrees; button 0 is used elsewhere to close an alert. A failed ASSERT
  // inside a helper leaves the helper alone and not the test that called it, so one test also
  // asserts the alert itself before calling this.
  void confirm() {
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  }
  // Asks the data source directly, so rows scrolled out of sight are counted as well as the cells
  // on screen.
  int64_t rows(GroupMemberListViewController& screen, int64_t section) {
    return screen.numberOfRowsInSection(screen.table().tableView(), section);
  }

  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse, and `settings` reads `service.baseUrl()`, so the service has to be declared before it
  // and outlives it.
  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

// Three stages share one service: a creator alone, a group of 45 read page by page with one page
// failing, and a table of unusual replies. Each stage pops its screen before the next one opens,
// so the stack stays two deep.
TEST_F(MemberListScreensTest, TheListTitlesSectionsAndPagesFollowTheService) {
  // A creator alone: one row under "创建者、管理员", no members' header.
  auto group = std::make_shared<MemberListGroup>(MemberListGroup{1, 0, 0, ""});
  serveMemberListPages(service, group);
  auto alone = openList(managerRights());
  // The table stays hidden until the first page has been handled, so its becoming visible is the
  // sign that the title and the row counts can be read.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !alone->table().isHidden(); }, 30));
  EXPECT_EQ(alone->titleBar().title(), "小组成员(1人)");
  EXPECT_EQ(rows(*alone, 0), 1);
  EXPECT_EQ(rows(*alone, 1), 0);
  // With no plain members the second section has no rows, and its header must take no height
  // either, or an empty band would show below the creator.
  EXPECT_EQ(alone->heightForHeaderInSection(alone->table().tableView(), 1), 0);
  ASSERT_NE(alone->inviteButton(), nullptr);
  nav->popViewControllerAnimated(false);

  // 45 with the creator and two managers: 3 + 17, then 20 more; a failed page 3 is
  // asked again; the end footer once every row is there.
  *group = MemberListGroup{45, 2, 3, ""};
  auto screen = openList(managerRights());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->table().isHidden() && !screen->isLoading(); }, 30));
  EXPECT_EQ(screen->titleBar().title(), "小组成员(45人)");
  // The first page carries 20 people: m0, m1 and m2 go to the upper section and the other 17 to
  // the lower one.
  EXPECT_EQ(rows(*screen, 0), 3);
  EXPECT_EQ(rows(*screen, 1), 17);
  EXPECT_EQ(screen->endFooter(), nullptr);
  // Counts of the lower section: 17 + 20 = 37 after page 2, still 37 when page 3 fails, and 37 + 5
  // = 42 once page 3 arrives. Together with the three in the upper section that makes the 45 of
  // the title.
  const int shownAfter[] = {37, 37, 42};  // page 2, page 3 failing, page 3 again
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step == 2) group->failPage = 0;
    // The count is taken before the pull. Waiting for `isLoading()` alone could end at once,
    // before the request has gone out, so the wait below also needs a request beyond this number.
    const size_t asked = service.requestsTo(GroupAPI::kCircleMems).size();
    screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return service.requestsTo(GroupAPI::kCircleMems).size() > asked && !screen->isLoading(); }, 30));
    EXPECT_EQ(rows(*screen, 1), shownAfter[step]);
    // `curPageNum()` is the page to ask for next. It is 3 after page 2, stays 3 after the failure
    // so that the same page is asked again, and becomes 4 when page 3 has come.
    EXPECT_EQ(screen->curPageNum(), step == 2 ? 4 : 3);
  }
  // The last request was for page 3, so the retry asked for the failed page and the list did not
  // go on to a fourth.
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
    // Expected title. A number in brackets appears when the reply has an "allCount"; the replies
    // without one leave the bare words.
    const char* title;
    // Text of the hint box that stands in place of the table, or "" when no hint is checked for
    // the case.
    const char* hint;
    // True when the reload view is expected instead of the rows. The table is hidden then, though
    // no hint is expected.
    bool reload;
  };
  // The reply lists one person but announces five. The title "同学(5人)" therefore has to come from
  // "allCount" and not from the number of rows received.
  const Json five = {{"result", 1},
                     {"data", {{"list", Json::array({{{"uid", "c1"}, {"name", "同学一"}, {"manager", 0}}})},
                               {"pageCount", 1}, {"allCount", 5}}}};
  // The last two replies differ by one level: an empty "data" object counts as a group with nobody
  // in it and shows the hint, while a reply with no "data" at all counts as a failed load and
  // offers to reload.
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
    service.onJson(GroupAPI::kCircleMems, c.reply);
    // A fresh request for each case has none of the rights set, which is why no invite button is
    // expected in the loop below.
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
    // For classmates the id travels as the board id under "bbsid", so the same request field ends
    // up under a parameter of its own in this mode.
    if (c.classmates) {
      EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("bbsid"), "bbs-7001");
    }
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

// One list of 30 is changed step by step, so each stage starts from what the earlier ones left: m3
// is promoted, m1 loses the role, two role changes fail, m6 is removed, and a friend request goes
// out for m4. Reordering the stages changes the indexes and the counts expected below.
TEST_F(MemberListScreensTest, RoleChangesMoveARowOnceAndRemovalsAndFriendsAnswerAsTheServiceSays) {
  auto group = std::make_shared<MemberListGroup>(MemberListGroup{30, 2, 0, ""});
  serveMemberListPages(service, group);
  // The counters of three plain members ("m3" is the first of them).
  Json counters = Json::array();
  // The loop covers m3, m4 and m6 and leaves m5 out. The visit counts are 40, 41 and 43, and the
  // star counts come from i % 3 + 1, which gives 1, 2 and 1.
  for (int i : {0, 1, 3})
    counters.push_back({{"uid", "m" + std::to_string(3 + i)},
                        {"count", {{"pv", 40 + i}, {"friendsCount", 3}, {"myStarCount", i % 3 + 1}}}});
  service.onJson("/apis/user/getUsersTong", {{"result", true}, {"data", {{"list", counters}}}});
  auto screen = openList(managerRights());
  // The badges arrive after the page and reload the rows: the rows are worked with
  // only once they came, so that the reload cannot close a row opened below.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return rows(*screen, 1) == 17 && !screen->isLoading() && screen->membersData()[0]->tongInfo; }, 30));
  // All four rights together give level 2, the level at which a plain member's row offers both of
  // its buttons.
  EXPECT_EQ(screen->OPLevelForUser(), 2);
  // `membersData()` starts with m3, so index 3 is m6 with 40 + 3 = 43 visits, and index 2 is m5,
  // for whom the service sent no counters.
  ASSERT_TRUE(screen->membersData()[3]->tongInfo);
  EXPECT_EQ(screen->membersData()[3]->tongInfo->visitCount, 43);
  EXPECT_FALSE(screen->membersData()[2]->tongInfo) << "no counters, no badge";
  // The members' petal badges, then a plain member's row open at level 2.
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-list.png", "qm-group-shots")));
  // The cast gives null both when the row has no cell on screen and when the cell is of another
  // type. Row 1 of section 1 is m4.
  auto* open = dynamic_cast<GroupMemberTableCell*>(
      screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
  ASSERT_NE(open, nullptr);
  // The cell's handler is called directly here, to check how far the panel travels. The same
  // opening by a real swipe is covered by the next test.
  open->swipedLeft();
  ui.advance(0.5);
  EXPECT_EQ(open->contentPanel().frame().origin.x, -155) << "删除 and 设置管理员";
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-row-open.png", "qm-group-shots")));
  // The row is closed again so that the role changes below work on a list with no open row.
  open->closeEditStatusAnimated(false);

  // Giving the role: the question, then the row at the end of the managers; a later
  // page that lists the person again adds nothing.
  int changes = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      GroupMemberListViewController::kManagerChangedNotice, nullptr, [&](const NSNotification&) { ++changes; });
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已设为管理员"}});
  // This is the very object the list holds, not a copy. After the change it can be looked for in
  // the managers and its role read through the same pointer.
  auto plain = screen->membersData()[0];
  screen->didTriggerSetAdminEventInCellWithInfo(plain);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + plain->realName + "设为管理员吗？");
  confirm();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("manager"), "1");
  EXPECT_EQ(screen->managersData().back(), plain);
  EXPECT_EQ(plain->memberManageType, MemberInfo::kManager);
  // m3 left the 17 plain members, which leaves 16; the page behind them has not been loaded yet.
  EXPECT_EQ(rows(*screen, 1), 16);
  // Page 2 now repeats m3 as a plain member beside its own ten rows. The lower section must reach
  // 16 + 10 = 26 and not 27, and the upper one must stay at 4.
  group->extraOnPage2 = plain->createrId;
  screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*screen, 1) == 26 && !screen->isLoading(); }, 30));
  EXPECT_EQ(rows(*screen, 0), 4) << "listed once";

  // Taking it away from the search's copy of a manager moves the list's own row.
  auto copy = std::make_shared<MemberInfo>(*screen->managersData()[1]);
  // The copy of m1 is a separate object with the same `createrId`. A comparison of pointers would
  // not find it in the list, so the change has to be matched by id.
  copy->memberManageType = MemberInfo::kManager;
  screen->search().didSearchSetAdminMember(copy);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + copy->realName + "取消管理员吗？");
  // The reply can still be set while the alert is open, because the request goes out when the
  // question is answered and not when it is asked.
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已取消管理员"}});
  confirm();
  ASSERT_TRUE(settled(*screen));
  // The demoted manager goes to the end of the plain members, not back to a place by number, so m1
  // now stands after the rows of page 2.
  EXPECT_EQ(screen->membersData().back()->createrId, copy->createrId);
  EXPECT_EQ(rows(*screen, 0), 3);
  // One announcement for the role given and one for the role taken. A page that repeats a person
  // does not count as a change.
  EXPECT_EQ(changes, 2);
  NSNotificationCenter::defaultCenter().removeObserver(token);

  // A role reply without "result" and one without any answer: the lists stay.
  struct Refusal {
    // Chooses between a JSON reply that has no "result" and a bare status 500, the two ways in
    // which a role change can end without a verdict.
    bool answer;
    Json reply;
    const char* hint;
  };
  for (const Refusal& r : {Refusal{true, Json{{"msg", "?"}, {"errorMsg", "你没有设置管理员的权限"}}, "你没有设置管理员的权限"},
                           Refusal{false, Json(), GroupMemberListViewController::kNoReplyText}}) {
    if (r.answer) {
      service.onJson(GroupAPI::kSetManager, r.reply);
    } else {
      FakeService::Answer broken;
      broken.status = 500;
      service.on(GroupAPI::kSetManager, broken);
    }
    screen->didTriggerSetAdminEventInCellWithInfo(screen->membersData()[0]);
    confirm();
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->hintBox().message(), r.hint);
    EXPECT_EQ(rows(*screen, 0), 3);
    // A failed change must hand the table back to the user as well; a table left without
    // interaction would make the list useless until it is reopened.
    EXPECT_TRUE(screen->table().isUserInteractionEnabled());
  }

  // Removing: the count from the reply's "allMemCount", the row gone; a refusal says why.
  service.onJson(GroupAPI::kDelCmems, Json{{"result", 1}, {"msg", "删除成功"}, {"data", {{"allMemCount", 29}}}});
  // The plain members now begin m4, m5, m6, so index 2 is m6. Holding the pointer lets the id and
  // the identity be checked after the row has left the list.
  auto removed = screen->membersData()[2];
  screen->didTriggerDeleteEventInCellWithInfo(removed);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + removed->realName + "从小组中删除吗？");
  confirm();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->titleBar().title(), "小组成员(29人)");
  EXPECT_EQ(service.lastRequest(GroupAPI::kDelCmems).queryValue("uids"), removed->createrId);
  EXPECT_EQ(std::count(screen->membersData().begin(), screen->membersData().end(), removed), 0);
  service.onJson(GroupAPI::kDelCmems, Json{{"result", 0}, {"errorMsg", "不能删除创建者"}});
  // The upper section is the creator m0, then m2 and m3. Removing index 0 is refused by the
  // service, so the section must still count three afterwards.
  screen->didTriggerDeleteEventInCellWithInfo(screen->managersData()[0]);
  confirm();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->hintBox().message(), "不能删除创建者");
  EXPECT_EQ(rows(*screen, 0), 3);

  // A friend who must confirm: the validation screen, and the row still offers "+好友".
  service.onJson("/apis/friend/needValidate", Json{{"result", 2}, {"data", {{"friendid", 77}}}});
  // Earlier records are dropped so that exactly one screen, the validation screen, is found after
  // the tap.
  RecordingScreenStub::clearRecords();
  screen->didAddFriendClickedWithIndexPath(NSIndexPath::indexPathForRow(0, 1));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->topViewController() != screen.get(); }, 30));
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_EQ(stubs.size(), 1u);
  // The service sends the friend id as the number 77, and the next screen gets it as the text
  // "77".
  EXPECT_EQ(stubs[0].arguments["friendid"], "77");
  // Opening the validation screen does not make a friend. The mark stays 0 until the other person
  // agrees, so the row can offer the button again.
  EXPECT_EQ(screen->membersData()[0]->attentioned, 0);
}

// The member list's rows by finger at level 2: the table's left swipe opens a plain
// member's "删除" and "设置管理员", or a manager's "取消管理员"; a tap on the button asks,
// "确定" sends that member's change to the service and moves or removes that row.
TEST_F(MemberListScreensTest, ASwipedMemberRowsButtonsChangeThatMemberAtTheService) {
  auto group = std::make_shared<MemberListGroup>(MemberListGroup{30, 2, 0, ""});
  serveMemberListPages(service, group);
  // The two cases use different service paths, so both replies can be set up once, before the
  // loop.
  service.onJson(GroupAPI::kDelCmems, Json{{"result", 1}, {"msg", "删除成功"}, {"data", {{"allMemCount", 29}}}});
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已取消管理员"}});
  auto screen = openList(managerRights());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*screen, 1) == 17 && !screen->isLoading(); }, 30));
  ui.advance(0.5);
  UITableView& table = screen->table().tableView();
  struct Case {
    const char* name;
    NSIndexPath row;
    const char* title;
    const char* path;
    const char* manager;  // the role the request asks for, when it changes one
  };
  // The order is free of side effects on the indexes: removing m4 changes the lower section, so
  // row 1 of the upper section is still m1 in the second case.
  const std::vector<Case> cases = {
      {"a plain member removed", NSIndexPath::indexPathForRow(1, 1), MemberSwipeButtons::kDeleteTitle, GroupAPI::kDelCmems,
       nullptr},
      {"a manager's role taken", NSIndexPath::indexPathForRow(1, 0), MemberSwipeButtons::kCancelAdminTitle,
       GroupAPI::kSetManager, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* row = dynamic_cast<GroupMemberTableCell*>(table.cellForRowAtIndexPath(c.row));
    ASSERT_NE(row, nullptr);
    // Kept by value, because the cell may be given another member once the table reloads after the
    // change.
    const auto member = row->memInfo();
    ASSERT_NE(member, nullptr);
    TableDriver(table).swipeRow(c.row);
    ASSERT_TRUE(row->editStatus());
    EXPECT_EQ(table.swipedRow(), c.row);
    EXPECT_FALSE(row->showingDeleteConfirmation()) << "no second button over the row's own";
    // A cell has one button for removal and one for the role. The title picks which of them to
    // press, and the next check confirms that the button really carries that title.
    UIButton& button = std::string(c.title) == MemberSwipeButtons::kDeleteTitle ? row->deleteButton() : row->adminButton();
    EXPECT_EQ(button.currentTitle(), c.title);
    EXPECT_FALSE(button.isHidden());
    // Counting the requests before the tap shows that one tap sends exactly one request to this
    // path.
    const size_t sent = service.requestsTo(c.path).size();
    TableDriver(table).tapView(button);
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    confirm();
    ASSERT_TRUE(settled(*screen));
    ASSERT_EQ(service.requestsTo(c.path).size(), sent + 1);
    EXPECT_EQ(service.lastRequest(c.path).queryValue("uids"), member->createrId);
    if (c.manager) {
      EXPECT_EQ(service.lastRequest(c.path).queryValue("manager"), c.manager);
    }
    const auto& managers = screen->managersData();
    // This holds for both cases: the demoted manager has left the managers, and the removed plain
    // member was not among them. The second count is needed for the removal alone.
    EXPECT_EQ(std::count(managers.begin(), managers.end(), member), 0);
    if (!c.manager) {
      const auto& members = screen->membersData();
      EXPECT_EQ(std::count(members.begin(), members.end(), member), 0) << "the removed member's row is gone";
    }
    ui.advance(0.5);
  }
}

// Pick mode is checked in two rounds with the same delegate. The first pick comes from the list,
// the second from the search above it, so `picked` grows from one entry to two.
TEST_F(MemberListScreensTest, PickModeHandsAPlainMemberBackAndTheSearchFollows) {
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
  // In pick mode the plain members fill section 0 and there is no second section, unlike in the
  // normal list, where they are in section 1.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*screen, 0) == 2; }, 30));
  EXPECT_EQ(screen->numberOfSetionsInMyTableView(screen->table().tableView()), 1);
  EXPECT_EQ(service.lastRequest(GroupAPI::kCircleMems).queryValue("page"), "1");
  screen->didTriggerSingleTapEventInCellWithInfo(screen->membersData()[1]);
  ui.advance(0.5);
  // The size is asserted before the entry is read, so a missing pick ends the test instead of
  // indexing an empty vector.
  ASSERT_EQ(picker->picked.size(), 1u);
  EXPECT_EQ(picker->picked[0]->createrId, "m8");
  EXPECT_NE(nav->topViewController(), screen.get()) << "the list closes with its pick";

  // The search over the list, and a tap on a manager found there that picks nothing.
  auto again = openList(request);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return rows(*again, 0) == 2; }, 30));
  again->search().showMemberSearchView();
  ui.advance(0.5);
  ASSERT_NE(again->search().memberSearch(), nullptr);
  // The search must take over the pick mode from the list. Without it, a tap there would be
  // treated as a tap in the normal list.
  EXPECT_TRUE(again->search().memberSearch()->editManagerMode);
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-members-search.png", "qm-group-shots")));
  // Neither person below is among the rows served. The search is handed them directly, which shows
  // that the role on the object decides: a manager is ignored and a plain member is picked.
  auto manager = std::make_shared<MemberInfo>();
  manager->createrId = "m1";
  manager->memberManageType = MemberInfo::kManager;
  again->search().memberSearch()->didTriggerSingleTapEventInCellWithInfo(manager);
  EXPECT_EQ(picker->picked.size(), 1u);
  auto plain = std::make_shared<MemberInfo>();
  plain->createrId = "m9";
  again->search().memberSearch()->didTriggerSingleTapEventInCellWithInfo(plain);
  ui.advance(0.5);
  ASSERT_EQ(picker->picked.size(), 2u);
  EXPECT_EQ(picker->picked[1]->createrId, "m9");
}

// One cell is filled three times, the way a table does when it reuses rows: with counters, without
// them, and in manager mode. What the earlier filling showed must not remain.
TEST_F(MemberListScreensTest, RowsInManagerModeShowTheNameAloneAndReusedRowsLoseTheirBadge) {
  auto member = std::make_shared<MemberInfo>();
  member->createrId = "m3";
  member->realName = "读者3";
  member->facilityName = "青川大学";
  member->memberManageType = MemberInfo::kManager;
  member->tongInfo = std::make_shared<PersonTongInfo>();
  member->tongInfo->myStarCount = 2;
  auto row = std::make_shared<GroupMemberTableCell>(UITableViewCellStyleDefault, "row");
  // The height of 60 is what the last geometry check rests on: a name centred in the row has its
  // middle at 30.
  row->setFrame(CGRectMake(0, 0, 320, 60));
  ui.window().addSubview(row);
  row->setContent(member);
  row->layoutIfNeeded();
  EXPECT_FALSE(row->petalBadge().isHidden());
  EXPECT_FALSE(row->roleMark().isHidden());
  EXPECT_FALSE(row->friendButton().isHidden());

  // The copy shares the counters with the original, but clearing the pointer touches the copy
  // alone, so `member` still has its badge data for the third filling.
  auto bare = std::make_shared<MemberInfo>(*member);
  bare->tongInfo = nullptr;
  row->prepareForReuse();
  row->setContent(bare);
  row->layoutIfNeeded();
  EXPECT_TRUE(row->petalBadge().isHidden()) << "a reused row drops the earlier badge";

  // The mode is set before the content is given again. The unit, the role mark, the friend button
  // and the badge must all disappear, although this member has data for each of them.
  row->mangerMode = true;
  row->setContent(member);
  // `layoutIfNeeded()` does nothing when no layout is pending, so the layout is marked as needed
  // first; the positions below are then those of manager mode.
  row->setNeedsLayout();
  row->layoutIfNeeded();
  for (UIView* hidden : {static_cast<UIView*>(&row->unitLabel()), static_cast<UIView*>(&row->roleMark()),
                         static_cast<UIView*>(&row->friendButton()), static_cast<UIView*>(&row->petalBadge())})
    EXPECT_TRUE(hidden->isHidden());
  EXPECT_FALSE(row->nameLabel().isHidden());
  EXPECT_DOUBLE_EQ(row->nameLabel().frame().origin.y + row->nameLabel().frame().size.height / 2, 30)
      << "the name alone, centred";
  EXPECT_EQ(row->getBtnOffsetAfterLayoutControlButtons(), 0) << "no owner, no actions";
}

// The list of three goes through a refusal, a missing answer, an accepted removal and an added
// manager, all on one screen. Its length runs 3, 2, 3 for the refused change, is 3 again after the
// missing answer, then 2, and the new manager is put on top.
TEST_F(MemberListScreensTest, TheManagersScreenTakesOneRoleAtATimeAndPutsARefusedRowBack) {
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
  // The managers come with the request, so the screen has nothing to ask for and the service has
  // not been called at all by this point.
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
  // The delay keeps the first role request open long enough for the second removal to be made
  // while the screen is still busy.
  slow.delaySeconds = 0.2;
  slow.contentType = "application/json";
  slow.body = Json{{"result", 0}, {"errorMsg", "你没有设置管理员的权限"}}.dump();
  service.on(GroupAPI::kSetManager, slow);
  // m1 is kept by pointer, because its row disappears from the array at once and the check after
  // the refusal needs the same object back at index 1.
  const auto second = screen->managerListArray()[1];
  screen->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(1, 0));
  EXPECT_EQ(screen->managerListArray().size(), 2u) << "the row goes at once";
  // After the first removal, row 1 is m2. The screen ignores this second commit while it is busy,
  // so m2 stays in the list and no second request is sent.
  screen->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(1, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isBusy(); }, 30));
  EXPECT_EQ(service.requestsTo(GroupAPI::kSetManager).size(), 1u) << "one role request at a time";
  // The joined ids serve the failure messages alone, where they show which order the rows came
  // back in.
  std::string order;
  for (const auto& m : screen->managerListArray()) order += m->createrId + " ";
  ASSERT_EQ(screen->managerListArray().size(), 3u) << order;
  EXPECT_EQ(screen->managerListArray()[1], second) << order;
  EXPECT_EQ(screen->hintBox().message(), "你没有设置管理员的权限");
  // No answer: back too, with the parse text.
  FakeService::Answer broken;
  broken.status = 500;
  service.on(GroupAPI::kSetManager, broken);
  // The same change started without the table. It has to restore the row as well, so the rollback
  // does not depend on the editing commit.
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
  // Both conditions are waited for, so the test does not rely on whether the notice or the end of
  // the busy state comes first.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return changes == 1 && !screen->isBusy(); }, 30));
  EXPECT_EQ(screen->managerListArray().size(), 2u);
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("manager"), "0");
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已设为管理员"}});
  // The screen is called as the member list would call its delegate. m9 arrives as a plain member,
  // and after the accepted reply it stands first, above the creator.
  screen->didGroupMemberListSelected(person("m9", 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return changes == 2 && !screen->isBusy(); }, 30));
  EXPECT_EQ(screen->managerListArray().front()->createrId, "m9");
  // The block counts into a local variable by reference, so it is taken off the notification
  // centre before that variable goes out of scope.
  NSNotificationCenter::defaultCenter().removeObserver(token);

  // The add row opens the member list in pick mode with this screen as its delegate.
  RecordingScreenStub::clearRecords();
  // With no maker registered for the member list, a recording stub is made in its place, and the
  // arguments the list would have been opened with can be read from it.
  ScreenMakers::removeMaker(GroupMemberListRequest::kScreen);
  ui.tap(screen->addButton());
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_EQ(stubs.size(), 1u);
  EXPECT_EQ(stubs[0].arguments["editManagerMode"], true);
  nav->popToViewController(screen.get(), false);

  // Opened without a list: loaded; an empty answer leaves the edit button off. Without
  // the right the button is hidden and no row can be edited.
  service.onJson(GroupAPI::kManagers, Json{{"result", 1}, {"data", {{"list", Json::array()}, {"pageCount", 1}}}});
  // No list and no edit right are given. That is why the managers are fetched here, and why the
  // button is hidden as well as disabled.
  SetManagerRequest empty;
  empty.groupID = "7001";
  auto loaded = std::make_shared<SetManagerViewController>(empty);
  nav->pushViewController(loaded, false);
  ui.advance(0.5);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !loaded->table().isHidden(); }, 30));
  EXPECT_FALSE(loaded->editButton().isEnabled());
  EXPECT_TRUE(loaded->editButton().isHidden());
  EXPECT_FALSE(loaded->canEditRowAtIndexPath(loaded->table().tableView(), NSIndexPath::indexPathForRow(0, 0)));
}

// The managers' rows by finger: a left swipe on a manager's row uncovers "取消管理员"
// (the creator's row offers nothing), and a tap on it takes that row away on screen
// and the role at the service.
TEST_F(MemberListScreensTest, ASwipedManagerRowsButtonTakesThatManagersRoleAtTheService) {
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
  service.onJson(GroupAPI::kSetManager, Json{{"result", 1}, {"msg", "已取消管理员"}});
  UITableView& table = screen->table().tableView();
  // This local driver hides the fixture's `rows()` helper for the rest of the test.
  TableDriver rows(table);
  // Reads the names from the cells on screen and not from the screen's array, so a row that has
  // left the data but is still drawn would be noticed.
  const auto names = [&] {
    std::vector<std::string> out;
    for (const auto& p : table.indexPathsForVisibleRows())
      if (auto* row = dynamic_cast<GroupMemberTableCell*>(table.cellForRowAtIndexPath(p)))
        out.push_back(row->nameLabel().text());
    return out;
  };

  // Row 0 is the creator. The swipe must leave no row open, and no button with the role title may
  // be found anywhere in the window.
  rows.swipeRow(NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(table.swipedRow(), std::nullopt) << "the creator's row opens nothing";
  EXPECT_EQ(ui.findView(MemberSwipeButtons::kCancelAdminTitle), nullptr);

  rows.swipeRow(NSIndexPath::indexPathForRow(2, 0));
  ASSERT_EQ(table.swipedRow(), NSIndexPath::indexPathForRow(2, 0));
  UIView* button = ui.findView(MemberSwipeButtons::kCancelAdminTitle);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isHidden());
  // The default English delete button must not appear beside the row's own one, which would put
  // two buttons over the same row.
  EXPECT_EQ(ui.findView("Delete"), nullptr);
  rows.tapView(*button);
  // The request may be done before the row has gone from the screen, so the wait asks for both an
  // idle screen and two visible names.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isBusy() && names().size() == 2; }, 30));
  EXPECT_EQ(names(), (std::vector<std::string>{"管理员m0", "管理员m1"}));
  ASSERT_EQ(service.requestsTo(GroupAPI::kSetManager).size(), 1u);
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("uids"), "m2");
  EXPECT_EQ(service.lastRequest(GroupAPI::kSetManager).queryValue("manager"), "0");
}


// Needs no window and no service, since the check is a static function of the typed text. The
// table shows its limits: blanks at the ends are ignored, upper and lower case are equal, and
// plain or full-width brackets around the word do not help. A longer name that merely contains the
// word passes.
TEST(CreateCircleNames, BlanksAndNullWordsAreRefusedAndLongerNamesPass) {
  struct Case {
    const char* typed;
    const char* refusal;  // "" for a name to send
  };
  const Case cases[] = {
      {"   ", CreateCircleViewController::kNoNameText},  {"\t", CreateCircleViewController::kNoNameText},
      {"null", CreateCircleViewController::kBadNameText}, {" NULL ", CreateCircleViewController::kBadNameText},
      {"Nil", CreateCircleViewController::kBadNameText},  {"(null)", CreateCircleViewController::kBadNameText},
      {"（NIL）", CreateCircleViewController::kBadNameText}, {"nullable", ""},
      {"null 读书会", ""},                                 {" 读书会 ", ""},
  };
  for (const Case& c : cases) {
    const auto refusal = CreateCircleViewController::nameRefusal(c.typed);
    // An accepted name gives no value at all, which is turned into "" here so that both outcomes
    // can be compared with the table.
    EXPECT_EQ(refusal.value_or(""), c.refusal) << c.typed;
  }
}

// The form has to shrink to the top of the keyboard, remain scrollable down to its last row, and
// grow back when the keyboard leaves. The positions are compared in window coordinates, since the
// keyboard and the form are not in the same view.
TEST_F(MemberListScreensTest, TheCreationFormEndsOnTheKeyboardAndATapOutsideTheFieldPutsItAway) {
  // Hides the fixture's controller of the same name. This one has no navigation bar and becomes
  // the root of the window for the test.
  auto nav = std::make_shared<UINavigationController>();
  nav->setNavigationBarHidden(true);
  ui.window().setRootViewController(nav);
  auto form = std::make_shared<CreateCircleViewController>();
  nav->pushViewController(form, false);
  ui.advance(0.5);
  // Passing no target view converts to window coordinates, which makes the result comparable with
  // the keyboard's frame.
  const auto bottomOf = [](const UIView& v) {
    const CGRect r = v.convertRectToView(v.bounds(), nullptr);
    return r.origin.y + r.size.height;
  };
  // The form reaches the screen's bottom while no keyboard is up.
  const CGFloat fullBottom = bottomOf(*form->view());
  ui.tap(form->nameField());
  ui.advance(0.6);
  ASSERT_TRUE(UIKeyboard::shared().isVisible());
  ASSERT_TRUE(form->nameField().isFirstResponder());
  const CGFloat keyboardTop = UIKeyboard::shared().frame().origin.y;
  EXPECT_LT(keyboardTop, fullBottom) << "the keyboard covers the form's lower part";
  EXPECT_LE(bottomOf(form->scrollView()), keyboardTop + 0.5) << "the form ends on the keyboard";
  // The verification switch, the lowest row, can be scrolled into view above the keyboard.
  const CGRect switchInForm = form->verifySwitch().convertRectToView(form->verifySwitch().bounds(), &form->scrollView());
  // The switch is measured in the scroll view's own coordinates, which are those of its content.
  // Its lower edge must lie inside the content, and the content must be taller than the visible
  // part, or it could not be scrolled up to the switch.
  EXPECT_LE(switchInForm.origin.y + switchInForm.size.height, form->scrollView().contentSize().height);
  EXPECT_GT(form->scrollView().contentSize().height, form->scrollView().bounds().size.height);

  // A tap on the form's background puts the keyboard away and the form takes its height back.
  const CGRect area = form->scrollView().convertRectToView(form->scrollView().bounds(), nullptr);
  // Eight points below the upper edge of the scroll area and in the middle of its width, a spot
  // that belongs to the background and not to the name field.
  ui.tap(CGPointMake(area.origin.x + area.size.width / 2, area.origin.y + 8));
  ui.advance(0.6);
  EXPECT_FALSE(form->nameField().isFirstResponder());
  EXPECT_FALSE(UIKeyboard::shared().isVisible());
  EXPECT_NEAR(bottomOf(form->scrollView()), fullBottom, 0.5);
}

// Three successful creations check what is sent and what is announced. Three failures check that
// the form survives with its text, and a blank name checks that nothing is sent at all.
TEST_F(MemberListScreensTest, CreatingAGroupSendsTheFormAsSetAndLeavesTheDetailsInItsPlace) {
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
    // Both switches change what is sent when they are moved: market off turns "ispublic" from "0"
    // to "1", and verification on turns "check" from "0" to "1".
    bool marketOff, verifyOn;
    int pictureWidth, pictureHeight;  // 0: no picture
    const char* ispublic;
    const char* check;
    // The sent picture is square whatever was chosen. The 3000 by 2000 photo comes out at 1024,
    // and the 100 by 150 one is brought up to 180.
    int side;  // the sent JPEG's side, 0 for no file part
  };
  const Case cases[] = {
      {"untouched", false, false, 0, 0, "0", "0", 0},
      {"market off, large photo", true, false, 3000, 2000, "1", "0", 1024},
      {"verification on, small picture", false, true, 100, 150, "0", "1", 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.onJson(GroupAPI::kAddCircle, created);
    auto form = openForm();
    // Setting a switch in code does not fire its action, so the change event is sent by hand, as a
    // finger on the switch would cause it.
    if (c.marketOff) {
      form->marketSwitch().setOn(false);
      form->marketSwitch().sendActionsForControlEvents(UIControlEventValueChanged);
    }
    if (c.verifyOn) {
      form->verifySwitch().setOn(true);
      form->verifySwitch().sendActionsForControlEvents(UIControlEventValueChanged);
    }
    if (c.pictureWidth > 0) form->takeLogoPicture(UIImage::imageWithPixelSize(c.pictureWidth, c.pictureHeight));
    // The blanks around the name must be gone in the request, which expects "新读书会" exactly.
    form->nameField().setText(" 新读书会 ");
    int announced = 0;
    // Holds a copy of the notification, so that its sender and its contents can be checked after
    // the observer is removed.
    NSNotification notice;
    auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        CreateCircleViewController::kCreatedNotice, nullptr, [&](const NSNotification& n) {
          ++announced;
          notice = n;
        });
    ui.tap(form->createButton());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return announced == 1; }, 30));
    NSNotificationCenter::defaultCenter().removeObserver(token);
    // The form is the sender; the new group is in userInfo.
    EXPECT_EQ(notice.object, form.get());
    EXPECT_EQ(notice.userInfo.value("groupId", ""), "2001");
    EXPECT_EQ(notice.userInfo.value("groupMemberCount", int64_t{0}), 1);
    ASSERT_TRUE(notice.userInfo.contains("group"));
    EXPECT_EQ(notice.userInfo["group"].value("name", ""), "新读书会");
    const FakeService::Request sent = service.lastRequest(GroupAPI::kAddCircle);
    // The name and the check flag are read from the query, while "ispublic" and "deptids" are read
    // from the form body; one request carries both.
    EXPECT_EQ(sent.queryValue("name"), "新读书会");
    EXPECT_EQ(sent.queryValue("check"), c.check);
    EXPECT_EQ(sent.formValue("ispublic"), c.ispublic);
    EXPECT_EQ(sent.formValue("deptids"), "");
    size_t files = 0;
    for (const auto& part : sent.parts) {
      // Parts without a file name are ordinary form fields. What remains is the logo, at most one
      // part, and none when no picture was taken.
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
    // Two controllers are left, the empty root and the details, so the form was replaced and not
    // covered. Going back from the details does not lead to a form that has already been sent.
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), CreateCircleViewController::kDetailScreen);
    EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["groupId"], "2001");
    nav->popViewControllerAnimated(false);
  }

  // A refusal's text in an alert, an answer without the group and no answer at all:
  // the form keeps what was typed.
  struct Failure {
    const char* name;
    // The HTTP status of the reply. It is 200 for the first two, where the failure can be told
    // from the JSON alone.
    int status;
    Json reply;
    const char* alert;
    const char* hint;
  };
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
    form->createButtonPressed();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !form->isSubmitting(); }, 30));
    ui.advance(0.3);
    // A refusal with a text is shown in an alert, the other failures in the hint box. Whichever it
    // is, the checks after this branch are the same for all three.
    if (std::string(f.alert).empty()) {
      EXPECT_EQ(form->hintBox().message(), f.hint);
    } else {
      ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
      EXPECT_EQ(UIAlertView::visibleAlert()->message(), f.alert);
      UIAlertView::visibleAlert()->tapButtonAtIndex(0);
      ui.advance(0.5);
    }
    EXPECT_EQ(nav->topViewController(), form.get());
    EXPECT_EQ(form->nameField().text(), "读书会");
    // The button must work again after a failure, or the kept text could not be sent a second
    // time.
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
  // The alert is expected straight after the call, with no turn of the run loop, because the name
  // is checked before anything is sent.
  blank->createButtonPressed();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), CreateCircleViewController::kNoNameText);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ui.advance(0.5);
  EXPECT_EQ(service.requestsTo(GroupAPI::kAddCircle).size(), sent);
}

namespace {

// Builds a person as the pickers and the entry row would hand it over. The type decides which
// request text the person ends up in, and the unused contact fields stay empty.
std::shared_ptr<PersonInfo> invitePerson(const char* uid, int64_t type, const char* name = "", const char* phone = "",
                                         const char* mail = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->addPersonType = type;
  person->name = name;
  person->mphone = phone;
  person->email = mail;
  return person;
}

}  // namespace

// Both halves work on plain functions of `InviteSelection`: the first judges a typed contact, the
// second turns a selection into the texts "uids", "mpids" and "dids".
TEST_F(MemberListScreensTest, ATypedContactIsCheckedAndTheSelectionBecomesTheRequestTexts) {
  struct Typed {
    const char* contact;
    // No value means that the contact is accepted. Otherwise it is the text that the alert would
    // show.
    std::optional<std::string> alert;
  };
  // A number of the wrong length is told its own length, 10 or 12 here. One with 11 digits that
  // starts with 2 gets the general text for a bad number, and a mail address needs a dot after the
  // @ part's name.
  const Typed typed[] = {
      {"", InviteGroupMemberViewController::kNoContactText},
      {"1380013800", "亲，10位的手机号能找到小伙伴吗\n╮(╯▽╰)╭"},
      {"138001380000", "呀，12位的手机号还是头一次见呢\n︽⊙＿⊙︽"},
      {"23800138000", InviteGroupMemberViewController::kBadPhoneText},
      {"reader@example", InviteGroupMemberViewController::kBadMailText},
      {"13800138000", std::nullopt},
      {"reader@example.com", std::nullopt},
  };
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.contact);
    EXPECT_EQ(InviteSelection::contactRefusal(t.contact), t.alert);
  }

  struct Params {
    const char* name;
    std::vector<std::shared_ptr<PersonInfo>> selection;  // newest first
    const char* uids;
    const char* mpids;
    const char* dids;
  };
  // Friends go to "uids" and departments to "dids" in the order of the selection, so u2 and u1
  // keep their places though d9 stood between them. People known by a number or an address become
  // objects in "mpids"; the mail address is used when there is no phone.
  const Params params[] = {
      {"two friends and a department",
       {invitePerson("u2", PersonInfo::kUser), invitePerson("d9", PersonInfo::kDepartment),
        invitePerson("u1", PersonInfo::kUser)},
       "u2,u1", "", "d9"},
      {"a typed number without a name",
       {invitePerson("13800138000", PersonInfo::kTypedPhone, "", "13800138000")},
       "", R"([{"data":"13800138000","name":""}])", ""},
      {"marks in a name, each escaping backslash doubled",
       {invitePerson("x", PersonInfo::kTypedEmail, "A,B", "", "a@b.cn"),
        invitePerson("y", PersonInfo::kTypedPhone, "[\"q\"]:", "13900000000")},
       "", R"([{"data":"a@b.cn","name":"A\\,B"},{"data":"13900000000","name":"\\[\\"q\\"\\]\\:"}])", ""},
      {"a phone-book entry with only an address",
       {invitePerson("3", PersonInfo::kAddressBookEntry, "书友", "", "s@y.org")},
       "", R"([{"data":"s@y.org","name":"书友"}])", ""},
  };
  for (const Params& p : params) {
    SCOPED_TRACE(p.name);
    const auto texts = InviteSelection::getParamPersonJsonString(p.selection);
    EXPECT_EQ(texts.at("uids"), p.uids);
    EXPECT_EQ(texts.at("mpids"), p.mpids);
    EXPECT_EQ(texts.at("dids"), p.dids);
  }
}

// The entry row holds two fields, and the same run is made for each: tap the field, compare the
// rows with the keyboard, tap beside the field, and compare the height again.
TEST_F(MemberListScreensTest, TheInvitationsEntryRowStaysAboveTheKeyboardAndATapBesideItsFieldsPutsItAway) {
  // Made by name through `ScreenMakers`, as another screen would open it. The cast is null if the
  // name led to a different kind of screen, so it is asserted before use.
  auto screen = std::dynamic_pointer_cast<InviteGroupMemberViewController>(
      ScreenMakers::make(InviteGroupMemberViewController::kScreen, Json{{"groupId", "7001"}, {"isInviteOnly", true}}));
  ASSERT_NE(screen, nullptr);
  nav->pushViewController(screen, false);
  ui.advance(0.5);
  const auto frameOf = [](const UIView& v) { return v.convertRectToView(v.bounds(), nullptr); };
  const auto bottomOf = [&](const UIView& v) { return frameOf(v).origin.y + frameOf(v).size.height; };
  // Measured before the keyboard has been up; this is the height that the rows must take back
  // after every round.
  const CGFloat fullBottom = bottomOf(screen->rowsArea());
  for (UITextField* field : {&screen->nameField(), &screen->contactField()}) {
    SCOPED_TRACE(field->placeholder());
    ui.tap(*field);
    ui.advance(0.6);
    ASSERT_TRUE(UIKeyboard::shared().isVisible());
    ASSERT_TRUE(field->isFirstResponder());
    const CGFloat keyboardTop = UIKeyboard::shared().frame().origin.y;
    EXPECT_LT(keyboardTop, fullBottom) << "the keyboard covers the screen's lower part";
    EXPECT_LE(bottomOf(screen->rowsArea()), keyboardTop + 0.5) << "the rows end on the keyboard";
    EXPECT_LE(bottomOf(screen->addButton()), keyboardTop + 0.5) << "the entry row is in sight";
    // With the check above, this puts the add button between the top of the rows area and the
    // keyboard. Ending above the keyboard would not be enough if the row had been scrolled out at
    // the top.
    EXPECT_GE(frameOf(screen->addButton()).origin.y, frameOf(screen->rowsArea()).origin.y - 0.5);

    // A tap on the entry row beside its fields puts the keyboard away; the rows take their height back.
    const CGRect row = frameOf(*field->superview());
    // Five points from the left edge of the row and halfway down, so the tap lands on the row
    // itself and not on either field.
    ui.tap(CGPointMake(row.origin.x + 5, row.origin.y + row.size.height / 2));
    ui.advance(0.6);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::shared().isVisible());
    EXPECT_NEAR(bottomOf(screen->rowsArea()), fullBottom, 0.5);
  }
  EXPECT_TRUE(screen->selection().empty()) << "nothing was picked or sent";

  // The source rows inside the rows area still take a tap: the phone book's, with access refused.
  UIView* phoneBook = nullptr;
  // The row is found through its label, which sits one level below it. The row and not the label
  // is kept, since the row is what takes the tap.
  for (const auto& row : screen->rowsArea().subviews())
    for (const auto& part : row->subviews())
      if (auto* label = dynamic_cast<UILabel*>(part.get()); label && label->text() == "手机通讯录") phoneBook = row.get();
  ASSERT_NE(phoneBook, nullptr);
  // The access status is shared by the whole process. It is put back to undetermined at the end,
  // so that later tests do not start with a refusal.
  AddressBookAccess::setStatus(ABAuthorizationStatus::Denied);
  ui.tap(*phoneBook);
  ui.advance(0.3);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您未授权访问通讯录");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  AddressBookAccess::setStatus(ABAuthorizationStatus::NotDetermined);
}

// One invitation goes through a local refusal, three requests refused by the service and one
// accepted retry. The request count runs 0, 3, 4, which shows both that a bad number is not sent
// and that each change of the selection is.
TEST_F(MemberListScreensTest, AnInvitationSendsTheSelectionAnnouncesTheGroupAndLandsOnItsPage) {
  auto opened = ScreenMakers::make(InviteGroupMemberViewController::kScreen,
                                   Json{{"groupId", "7001"}, {"isInviteOnly", true}, {"popLevel", 4}});
  auto screen = std::dynamic_pointer_cast<InviteGroupMemberViewController>(opened);
  ASSERT_NE(screen, nullptr);
  nav->pushViewController(screen, false);
  ui.advance(0.5);
  EXPECT_EQ(screen->sourceTitles(),
            (std::vector<std::string>{"加入的小组", "我的好友", "单位通讯录", "自建通讯录", "手机通讯录"}));

  // A bad number is refused in an alert and nothing is sent.
  screen->nameField().setText("书友");
  // The blanks are not counted: the alert speaks of 10 digits and not of 12.
  screen->contactField().setText(" 1380013800 ");
  ui.tap(screen->addButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "亲，10位的手机号能找到小伙伴吗\n╮(╯▽╰)╭");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_TRUE(screen->selection().empty());
  EXPECT_TRUE(service.requestsTo(GroupAPI::kAddCmems2).empty());

  // Refused first: the alert offers "重试", which sends the same lists again.
  service.onJson(GroupAPI::kAddCmems2, Json{{"result", 0}, {"errorMsg", "你没有邀请成员的权限"}});
  screen->addPersons({invitePerson("u1", PersonInfo::kUser, "甲")});
  // The send is over when the screen is idle and its alert is up. The alert alone could belong to
  // an earlier step, which is why each alert is closed before the next send.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "你没有邀请成员的权限");
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddCmems2).queryValue("uids"), "u1");

  // The selection is kept: a friend picked again is still one entry, a typed number
  // joins in front, and each pick sends everything again.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  screen->addPersons({invitePerson("u1", PersonInfo::kUser, "甲")});
  EXPECT_EQ(screen->selection().size(), 1u);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30));
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  screen->addTypedEntry("书友", " 13800138000\t");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30));
  // The new entry stands first, since the selection is kept with the newest in front. Its number
  // has lost the blank and the tab that were typed around it.
  ASSERT_EQ(screen->selection().size(), 2u);
  EXPECT_EQ(screen->selection().front()->mphone, "13800138000");
  // Three sends so far: the first pick, the same friend picked again, and the typed number. The
  // repeated pick did not lengthen the selection but was sent all the same.
  EXPECT_EQ(service.requestsTo(GroupAPI::kAddCmems2).size(), 3u);

  int announced = 0;
  Json told;
  const void* object = nullptr;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      InviteGroupMemberViewController::kFinishedNotice, nullptr, [&](const NSNotification& n) {
        ++announced;
        told = n.userInfo;
        object = n.object;
      });
  service.onJson(GroupAPI::kAddCmems2, Json{{"result", 1},
                                            {"msg", "邀请成功"},
                                            {"data", {{"id", 7001}, {"bbsid", "b7"}, {"name", "读书会"}, {"allMemCount", 6}}}});
  // Button 1 is the retry. It sends the selection as it stands, so the request carries both the
  // friend and the typed number.
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return announced == 1; }, 30));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(service.requestsTo(GroupAPI::kAddCmems2).size(), 4u);
  const FakeService::Request sent = service.lastRequest(GroupAPI::kAddCmems2);
  // The two entries part ways in the request: the friend goes by id in "uids", the typed number as
  // an object in "eps_name".
  EXPECT_EQ(sent.queryValue("uids"), "u1");
  EXPECT_EQ(sent.queryValue("eps_name"), R"([{"data":"13800138000","name":"书友"}])");
  EXPECT_EQ(sent.queryValue("circleId"), "7001");
  // The reply gives the id as the number 7001, and the notice carries it as text.
  EXPECT_EQ(told["groupId"], "7001");
  EXPECT_EQ(told["groupMemberCount"], 6);
  EXPECT_NE(object, nullptr);

  // Leaving from a new group's details, a second later: the group's page right above the root.
  ui.advance(1.2);
  // Two controllers mean that the invitation and whatever lay between it and the root are gone,
  // even though the request named a deeper level to return to.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return nav->viewControllers().size() == 2 &&
           ScreenMakers::nameOf(*nav->topViewController()) == InviteGroupMemberViewController::kGroupPage;
  }, 30));
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["groupId"], "7001");
}

// The table crosses the kind of a record with its state and lists what each label must read. One
// cell serves all of them, so every row also shows that nothing is left over from the row before.
TEST_F(MemberListScreensTest, AJoinRequestRowReadsByKindAndStateAndShowsItsButtonsWhileUndecided) {
  struct Row {
    const char* name;
    // Kind 0 is a request to join and 1 the user's own request; 2 is an invitation. State 0 is
    // undecided, 1 and -1 are agreed and refused, and for kind 0 the values 2 and -2 mean that
    // another manager decided.
    int64_t kind, state;
    const char* description;
    const char* summary;
    const char* verification;
    // The buttons show in one row alone, the undecided request. The undecided records of the other
    // kinds in this table offer none.
    bool buttons;
    const char* result;
    const char* otherManager;
  };
  const Row rows[] = {
      {"request, undecided, no message", 0, 0, "", "申请加入：读书会", "验证信息：空", true, "", ""},
      {"request agreed", 0, 1, "一起读", "申请加入：读书会", "验证信息：一起读", false, "已同意", ""},
      {"request agreed by another manager", 0, 2, "", "申请加入：读书会", "验证信息：空", false, "", "已被其他管理员同意"},
      {"request refused by another manager", 0, -2, "", "申请加入：读书会", "验证信息：空", false, "", "已被其他管理员拒绝"},
      {"own request waiting", 1, 2, "", "审核中...", "", false, "", ""},
      {"own request refused", 1, -1, "", "拒绝让您加入小组", "", false, "", ""},
      {"invitation refused", 2, -1, "", "邀请您加入：读书会", "", false, "已拒绝", ""},
      {"invitation decided by another manager", 2, 2, "", "邀请您加入：读书会", "", false, "", ""},
      {"the decider's answer", 3, 0, "", "已拒绝加入：读书会", "", false, "", ""},
      {"a member left", -1, 0, "", "退出 读书会", "", false, "", ""},
      {"an unknown kind", 5, 0, "", "", "", false, "", ""},
  };
  GroupCheckTableViewCell cell(UITableViewCellStyleDefault, GroupCheckTableViewCell::kReuseIdentifier);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto info = std::make_shared<GroupCheckInfo>();
    info->groupCheckType = r.kind;
    info->checkState = r.state;
    info->groupName = "读书会";
    info->applyPersonName = "甲";
    info->checkPersonName = "乙";
    info->applyDescription = r.description;
    // Called as a table does before it hands a cell out again; labels shown for the earlier record
    // have to be cleared or hidden by this and the next call.
    cell.prepareForReuse();
    cell.setGroupCheckInfo(info);
    EXPECT_EQ(cell.summaryLabel().text(), r.summary);
    EXPECT_EQ(cell.verificationLabel().text(), r.verification);
    EXPECT_EQ(cell.agreeButton().isHidden(), !r.buttons);
    EXPECT_EQ(cell.refuseButton().isHidden(), !r.buttons);
    // A hidden label counts as empty, because its old text may still be there while the user sees
    // nothing.
    EXPECT_EQ(cell.resultLabel().isHidden() ? std::string() : cell.resultLabel().text(), r.result);
    EXPECT_EQ(cell.otherAgreeLabel().isHidden() ? std::string() : cell.otherAgreeLabel().text(), r.otherManager);
    // The name depends on the kind: the user's own request names the group, the decider's answer
    // names the decider, and the rest name the applicant, the unknown kind included.
    EXPECT_EQ(cell.nameLabel().text(), r.kind == 1 ? "读书会" : r.kind == 3 ? "乙" : "甲");
    EXPECT_EQ(cell.timeLabel().text(), GroupCheckTableViewCell::kNoTimeText);
  }
  // The other manager's line makes a request one line taller; other kinds have no
  // verification line.
  GroupCheckInfo open, byOther, notice;
  // `open` keeps its defaults and is an undecided request. State 2 adds the other manager's line
  // to `byOther`, and kind 2 drops the verification line from `notice`.
  byOther.checkState = 2;
  notice.groupCheckType = 2;
  const double base = GroupCheckTableViewCell::getGroupCheckTableViewCellHeight(open, 320);
  const double taller = GroupCheckTableViewCell::getGroupCheckTableViewCellHeight(byOther, 320);
  const double shorter = GroupCheckTableViewCell::getGroupCheckTableViewCellHeight(notice, 320);
  EXPECT_GT(taller, base);
  // One line more and one line less must differ from the ordinary request by the same amount.
  EXPECT_DOUBLE_EQ(taller - base, base - shorter);
}

// An answer changes the row at once and the request follows later, one at a time. The middle one
// of three answers is refused here, to show that its row alone goes back and that the third is
// still sent.
TEST_F(MemberListScreensTest, TheInboxAnswersAtOnceSendsInTapOrderAndUndoesARefusal) {
  const auto entry = [](const char* id, int64_t kind) {
    return Json{{"id", id}, {"type", kind}, {"isCheck", 0}, {"c_name", "读书会"}, {"u_name", "读者"}};
  };
  // The announced total equals the number of records in the list, so everything is loaded and the
  // end footer is expected.
  service.onJson(GroupAPI::kJoinCheck, Json{{"result", 1},
                                            {"data", {{"allCount", 3},
                                                      {"list", Json::array({entry("c1", 0), entry("c2", 0),
                                                                            entry("c3", 2)})}}}});
  // The verdict depends on the record and not on the order of calls: c2 is refused, while c1 and
  // c3 are accepted.
  service.on(GroupAPI::kCheckState, [](const FakeService::Request& request) {
    FakeService::Answer answer;
    answer.contentType = "application/json";
    const std::string id = request.queryValue("checkId");
    // The last answer carries no text, so the refusal's text is the one left showing.
    answer.body = id == "c2"   ? Json{{"result", 0}, {"errorMsg", "你不是该小组的管理员"}}.dump()
                  : id == "c1" ? Json{{"result", 1}, {"msg", "已同意"}}.dump()
                               : Json{{"result", 1}}.dump();
    return answer;
  });
  auto screen = std::dynamic_pointer_cast<GroupCheckListViewController>(
      ScreenMakers::make(GroupCheckListViewController::kScreen));
  ASSERT_NE(screen, nullptr);
  nav->pushViewController(screen, false);
  ui.advance(0.3);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->checkListArray().size() == 3; }, 30));
  EXPECT_TRUE(screen->hasEndFooter());
  EXPECT_TRUE(service.lastRequest(GroupAPI::kJoinCheck).queryValue("page").empty());
  // The vector is a copy, but its entries are the objects the screen works with. A state changed
  // by the screen can therefore be read here.
  const auto list = screen->checkListArray();

  // Three quick answers: shown at once, sent one after another in tap order.
  screen->agreeJoinInGroupCheckTableViewCell(list[0]);
  // Read with no turn of the run loop in between, so the change was made by the tap and not by the
  // reply.
  EXPECT_EQ(list[0]->checkState, 1);
  ui.advance(0.1);
  auto* first = dynamic_cast<GroupCheckTableViewCell*>(
      screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->agreeButton().isHidden());
  EXPECT_EQ(first->resultLabel().text(), "已同意");
  screen->refuseJoinInGroupCheckTableViewCell(list[1]);
  screen->agreeJoinInGroupCheckTableViewCell(list[2]);
  // The refusal sets c2 back from -1 to 0, undecided. Waiting for that value is waiting for the
  // undo.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list[1]->checkState == 0; }, 30));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestsTo(GroupAPI::kCheckState).size() == 3; }, 30));
  const auto sent = service.requestsTo(GroupAPI::kCheckState);
  EXPECT_EQ(sent[0].queryValue("checkId"), "c1");
  EXPECT_EQ(sent[1].queryValue("checkId"), "c2");
  EXPECT_EQ(sent[1].queryValue("isCheck"), "-1");
  EXPECT_EQ(sent[2].queryValue("checkId"), "c3");
  // The refused answer brings the buttons back with the service's text.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == "你不是该小组的管理员"; }, 30));
  ui.advance(0.1);
  auto* second = dynamic_cast<GroupCheckTableViewCell*>(
      screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->agreeButton().isHidden());
  // The accepted neighbours keep their state, so undoing one answer does not touch the others.
  EXPECT_EQ(list[0]->checkState, 1);
  EXPECT_EQ(list[2]->checkState, 1);

  // An inbox that is no list keeps the rows of the screen (here: none) and hangs nothing.
  service.onJson(GroupAPI::kJoinCheck, Json{{"result", 0}, {"errorMsg", "请求失败"}});
  // A new screen starts with no rows. The failed reply must leave it that way, with the service's
  // text in the hint box and no footer.
  auto again = std::make_shared<GroupCheckListViewController>();
  nav->pushViewController(again, false);
  ui.advance(0.3);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !again->isRefreshingCheckList(); }, 30));
  EXPECT_TRUE(again->checkListArray().empty());
  EXPECT_FALSE(again->hasEndFooter());
  EXPECT_EQ(again->hintBox().message(), "请求失败");
}

namespace {

// The unit contacts cached on the device for the invitation search.
void seedInviteSearchContacts() {
  ContactsSqlite store;
  // The database and its tables have to exist before anything is saved. A failed ASSERT ends this
  // helper but not the calling test, which would then go on without contacts.
  ASSERT_TRUE(store.createContactsSqlite());
  ASSERT_TRUE(store.createPersonInfoTable());
  ASSERT_TRUE(store.createDepartmentInfoTable());
  const auto person = [](const char* uid, const char* name, const char* pinyin) {
    auto p = std::make_shared<PersonInfo>();
    p->uid = uid;
    p->name = name;
    p->pinyin = pinyin;
    p->userType = 1;
    return p;
  };
  // Chosen for sorting: u1 and u2 share their pinyin and differ in one character, u3 has none and
  // falls under "#", and u4 does not match the search for 张.
  ASSERT_TRUE(store.savePersonInfoListV2(
      {person("u1", "张三", "zhang san"), person("u2", "张伞", "zhang san"), person("u3", "张", ""),
       person("u4", "李四", "li si")}));
  auto department = std::make_shared<DepartmentInfo>();
  department->departmentId = "d7";
  department->departmentName = "张家班";
  department->pid = "0";
  department->memberCount = 12;
  ASSERT_TRUE(store.saveDepartmentInfoList({department}));
}

// The label is found by its tag. Without such a label the result is "", which no check for the
// text about missing records would accept.
std::string inviteSearchBarHint(InviteGroupMemberSearchView& search) {
  auto* hint = dynamic_cast<UILabel*>(search.wordsBar().viewWithTag(ChannelBarView::kHintLabelTag));
  return hint ? hint->text() : std::string();
}

// Text set in code does not fire the editing event, so it is sent by hand to start the search as
// typing would.
void typeInviteSearch(InviteGroupMemberSearchView& search, const std::string& text) {
  search.searchField().setText(text);
  search.searchField().sendActionsForControlEvents(UIControlEventEditingChanged);
}

}  // namespace

TEST_F(MemberListScreensTest, TheInvitationSearchListsSectionsTicksFromTheWorkingPickAndHandsItOver) {
  seedInviteSearchContacts();
  // The service refuses every send, so the invitation screen stays open and its alert marks the
  // end of each send. The later steps of the test need that screen.
  service.onJson(GroupAPI::kAddCmems2, Json{{"result", 0}, {"errorMsg", "稍后再试"}});
  auto screen = std::dynamic_pointer_cast<InviteGroupMemberViewController>(
      ScreenMakers::make(InviteGroupMemberViewController::kScreen, Json{{"groupId", "7001"}, {"isInviteOnly", true}}));
  ASSERT_NE(screen, nullptr);
  nav->pushViewController(screen, false);
  ui.advance(0.5);
  ui.tap(screen->searchEntry());
  ui.advance(0.5);
  // The pointer is used through the whole test, even after the search has been closed, since the
  // same view is opened again later.
  InviteGroupMemberSearchView* search = screen->searchView();
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->showsResults());
  EXPECT_EQ(search->confirmButton().currentTitle(), InviteGroupMemberSearchView::kIdleConfirmTitle);

  // The department first, then "#" (no pinyin) before the letters; both 张 with the
  // same pinyin in one section, told apart by their characters.
  typeInviteSearch(*search, " 张 ");
  ui.advance(0.5);
  EXPECT_EQ(search->searchWords(), "张");
  ASSERT_EQ(search->departmentHits().size(), 1u);
  EXPECT_EQ(search->indexLetters(), (std::vector<std::string>{"#", "Z"}));
  ASSERT_EQ(search->personSections().size(), 2u);
  ASSERT_EQ(search->personSections()[1].size(), 2u);
  // Each syllable is followed by its character: "zhang san" and 张三 become "zhang张san三". People
  // with equal pinyin thereby stay in one section, and those whose characters differ are still
  // told apart.
  EXPECT_EQ(search->personSections()[1][0]->pinyin, "zhang张san三");
  EXPECT_EQ(search->personSections()[1][1]->pinyin, "zhang张san伞");
  EXPECT_TRUE(search->showsResults());
  EXPECT_FALSE(search->confirmButton().isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-invite-search.png", "qm-group-shots")));

  // Ticking 张三 counts it; a new search still shows it ticked (the working pick).
  UITableView& table = search->resultTable().tableView();
  // Section 0 holds the departments and section 1 the "#" group, so "Z" is section 2.
  // `personSections()` does not count the departments, which is why the same person has index 1
  // there.
  const NSIndexPath zhangSan = NSIndexPath::indexPathForRow(0, 2);
  search->didSelectRowAtIndexPath(table, zhangSan);
  EXPECT_EQ(search->confirmButton().currentTitle(), "确定(1)");
  typeInviteSearch(*search, "张三");
  ui.advance(0.5);
  // No department matches 张三, so the persons now begin at section 0, and row 0 of it is the ticked
  // person.
  ASSERT_EQ(search->personSections().size(), 1u);
  EXPECT_TRUE(search->personSections()[0][0]->hasSelected);
  // The first tap takes the tick away and the button returns to its idle title. The second sets it
  // again, so one person is left in the working pick.
  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(search->confirmButton().currentTitle(), InviteGroupMemberSearchView::kIdleConfirmTitle);
  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(search->tempPersons().size(), 1u);

  // Nothing found: the hint, the confirm button as it was.
  typeInviteSearch(*search, "王");
  ui.advance(0.2);
  EXPECT_EQ(search->hintBox().message(), InviteGroupMemberSearchView::kNoMatchText);
  // An empty result must not take the confirm button away, because the pick made under the earlier
  // words still has to be handed over.
  EXPECT_FALSE(search->confirmButton().isHidden());

  // Confirming hands the pick over: the person joins the selection and is sent; the search closes.
  ui.tap(search->confirmButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30));
  ASSERT_EQ(screen->selection().size(), 1u);
  EXPECT_EQ(screen->selection()[0]->uid, "u1");
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddCmems2).queryValue("uids"), "u1");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ui.advance(0.5);
  // The search has taken itself off the window once its pick was accepted by the owner, although
  // the send that followed was refused.
  EXPECT_EQ(search->superview(), nullptr);

  // Opened again it starts from the selection; a department level's report brings its
  // department to the owner with the persons.
  ui.tap(screen->searchEntry());
  ui.advance(0.5);
  // The count of 1 comes from the invitation's selection, which kept u1 after the refused send.
  EXPECT_EQ(search->confirmButton().currentTitle(), "确定(1)");
  typeInviteSearch(*search, "张家");
  ui.advance(0.3);
  RecordingScreenStub::clearRecords();
  // Row 0 of section 0 is the department. A tap on it does not tick it but opens its own level,
  // with a mark that it was opened from an invitation.
  search->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  ui.advance(0.5);
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().screenName, DepartmentRequest::kScreen);
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["departmentId"], "d7");
  EXPECT_EQ(RecordingScreenStub::madeStubs().back().arguments["isFromInviteGroup"], true);
  auto unit = std::make_shared<DepartmentInfo>();
  unit->departmentId = "d7";
  unit->departmentName = "张家班";
  // Called as the department level would report its result. The persons and the department arrive
  // together and must leave together, in "uids" and "deptids" of one request.
  search->didSubmitAllSelectedMemberInfo(DepartmentPick{search->tempPersons(), {unit}}, 0);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30));
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddCmems2).queryValue("deptids"), "d7");
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddCmems2).queryValue("uids"), "u1");
}

// The search view stands by itself here, with no invitation screen behind it, so the history and
// the handling of the return key are checked without sending anything.
TEST_F(MemberListScreensTest, TheInvitationSearchKeepsItsWordsAndRefusesABlankReturn) {
  seedInviteSearchContacts();
  GroupSqlite store;
  ASSERT_TRUE(store.createGroupSqlite());
  store.createGroupTables();
  auto search = InviteGroupMemberSearchView::create(CGRectMake(0, 0, 320, 568), false);
  ui.window().addSubview(search);
  ui.advance(0.3);
  EXPECT_TRUE(search->historyWords().empty());
  EXPECT_EQ(inviteSearchBarHint(*search), InviteGroupMemberSearchView::kNoRecordsText);

  search->searchField().setText("   ");
  EXPECT_FALSE(search->textFieldShouldReturn(search->searchField()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), InviteGroupMemberSearchView::kBlankWordText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  // The first word is searched twice. It must move to the front and not be listed a second time,
  // which leaves 李 before 张.
  for (const char* word : {"李", "张", "李"}) {
    search->searchField().setText(word);
    EXPECT_TRUE(search->textFieldShouldReturn(search->searchField()));
    ui.advance(0.4);
    // Waits until the word just used stands first, so the next word is not entered before this one
    // has been recorded.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->historyWords().empty() && search->historyWords()[0] == word; }, 30));
  }
  EXPECT_EQ(search->historyWords(), (std::vector<std::string>{"李", "张"}));
  EXPECT_TRUE(search->showsResults());
  // Going back into the field leaves the results and shows the history again, where the bin button
  // can be reached.
  search->textFieldDidBeginEditing(search->searchField());
  ui.advance(0.5);
  EXPECT_FALSE(search->showsResults());
  ui.tap(search->trashButton());
  EXPECT_TRUE(search->historyWords().empty());
  EXPECT_EQ(inviteSearchBarHint(*search), InviteGroupMemberSearchView::kNoRecordsText);
  search->removeFromSuperview();
}

// Each source opens a picker of its own. The makers registered here keep the request that was
// built, and the test then answers through the receiver in that request, as the real picker would
// do.
TEST_F(MemberListScreensTest, PickersOpenedFromTheInvitationAnswerItAndThePhoneBookIsReadFirst) {
  std::optional<FriendsRequest> friends;
  std::optional<MyContactsRequest> contacts;
  ScreenMakers::registerRequest<FriendsRequest>([&](const FriendsRequest& r) -> std::shared_ptr<UIViewController> {
    friends = r;
    return std::make_shared<UIViewController>();
  });
  ScreenMakers::registerRequest<MyContactsRequest>([&](const MyContactsRequest& r) -> std::shared_ptr<UIViewController> {
    contacts = r;
    return std::make_shared<UIViewController>();
  });
  service.onJson(GroupAPI::kAddCmems2, Json{{"result", 0}, {"errorMsg", "稍后再试"}});
  auto screen = std::dynamic_pointer_cast<InviteGroupMemberViewController>(
      ScreenMakers::make(InviteGroupMemberViewController::kScreen, Json{{"groupId", "7001"}, {"isInviteOnly", true}}));
  ASSERT_NE(screen, nullptr);
  nav->pushViewController(screen, false);
  ui.advance(0.5);
  // Closing the alert belongs to the wait: one left open would satisfy the next call before its
  // send had finished. The outcome is stored first, so closing the alert does not change it.
  const auto answered = [&] {
    const bool done = RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30);
    if (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    return done;
  };

  // The friends: the picks come back through the request's receiver.
  screen->openSource("我的好友");
  ASSERT_TRUE(friends.has_value());
  // The request holds its receiver weakly. It has to be locked, and the result is null if the
  // screen has gone.
  auto receiver = friends->delegate.lock();
  ASSERT_NE(receiver, nullptr);
  // The same friend twice in a single answer still gives one entry, so repeats are dropped within
  // a batch and not just against the earlier selection.
  receiver->didSelectedFinished({invitePerson("u1", PersonInfo::kUser, "甲"), invitePerson("u1", PersonInfo::kUser, "甲")});
  ASSERT_TRUE(answered());
  EXPECT_EQ(screen->selection().size(), 1u);

  // The unit contacts are given the picks so far, the departments as departments.
  auto department = std::make_shared<DepartmentInfo>();
  department->departmentId = "d9";
  department->departmentName = "文学院";
  department->memberCount = 30;
  screen->didMyContactsAddAllSelectedInfo(DepartmentPick{{invitePerson("u1", PersonInfo::kUser)}, {department}});
  ASSERT_TRUE(answered());
  screen->openSource("单位通讯录");
  ASSERT_TRUE(contacts.has_value());
  EXPECT_EQ(contacts->dataInfoType, 2u);
  EXPECT_TRUE(contacts->isFromGroup);
  // The selection holds the department among the persons. For the picker it is turned back into a
  // department with its id and member count, and u1 is passed separately.
  ASSERT_EQ(contacts->selectedDeptListArray.size(), 1u);
  EXPECT_EQ(contacts->selectedDeptListArray[0]->departmentId, "d9");
  EXPECT_EQ(contacts->selectedDeptListArray[0]->memberCount, 30);
  ASSERT_EQ(contacts->selectedListArray.size(), 1u);
  // Unticking the department in the picker takes it out of the selection.
  contacts->delegate.lock()->didMyContactsAddAllSelectedInfo(DepartmentPick{{invitePerson("u1", PersonInfo::kUser)}, {}});
  ASSERT_TRUE(answered());
  // The picker's answer replaces its own departments: d9 was missing from it, so it is not sent
  // any more.
  EXPECT_TRUE(service.lastRequest(GroupAPI::kAddCmems2).queryValue("deptids").empty());

  // The group member picker's choice arrives as the notification's object.
  SelectGroupFinished picked;
  picked.grouppersoninfolist = {invitePerson("u5", PersonInfo::kUser, "戊")};
  // The notice carries a pointer to a local object. That works because posting calls the observers
  // before it returns.
  NSNotificationCenter::defaultCenter().postNotificationName(SelectGroupFinished::kName, &picked);
  ASSERT_TRUE(answered());
  // The newly picked person stands in front of the one chosen before.
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddCmems2).queryValue("uids"), "u5,u1");

  // The phone book: refused access and an empty book say so; otherwise its usable entries.
  contacts.reset();
  AddressBookAccess::setStatus(ABAuthorizationStatus::Denied);
  screen->openSource("手机通讯录");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您未授权访问通讯录");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  { std::ofstream(ABAddressBook::defaultFilePath()) << ""; }
  // The file exists but is empty. Access is granted this time, so the alert is about missing
  // contacts and not about the right to read them.
  screen->openSource("手机通讯录");
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您的通讯录尚未添加联系人");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  {
    // The stream is closed by the end of this block, so the cards are in the file before the
    // screen reads it.
    std::ofstream book(ABAddressBook::defaultFilePath());
    book << "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=WORK:010-6275 1234\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nTEL;TYPE=CELL:+86 138-0013-8000\nEND:VCARD\n";
  }
  screen->openSource("手机通讯录");
  ASSERT_TRUE(contacts.has_value());
  EXPECT_FALSE(contacts->isContactMain);
  // Two cards are written and one person comes through. The card with the landline number is left
  // out, and the mobile number has lost its country code and hyphens.
  ASSERT_EQ(contacts->loacalData.size(), 1u);
  EXPECT_EQ(contacts->loacalData[0]->mphone, "13800138000");
  contacts->delegate.lock()->didMyContactsAddAllSelectedObject(contacts->loacalData);
  ASSERT_TRUE(answered());
  EXPECT_EQ(service.lastRequest(GroupAPI::kAddCmems2).queryValue("eps_name"), R"([{"data":"13800138000","name":"张三"}])");
  AddressBookAccess::setStatus(ABAuthorizationStatus::NotDetermined);
  // The makers refer to local variables of this test, so they are taken out before those variables
  // go away.
  ScreenMakers::removeMaker(FriendsRequest::kScreen);
  ScreenMakers::removeMaker(MyContactsRequest::kScreen);
}

// The first half checks the summary line for a series of records, the second half when the petal
// badge of an ordinary row appears and how wide it is.
TEST_F(MemberListScreensTest, TheJoinRequestSummaryRowReadsTheLatestRecordAndItsBadgeFollowsTheUnitLine) {
  GroupCheckMaskTableViewCell summary(UITableViewCellStyleDefault, GroupCheckMaskTableViewCell::kReuseIdentifier);
  struct Case {
    int64_t kind, state;
    const char* summary;
  };
  // The order matters: one cell is used for all the records, and the last two keep the line that
  // the fourth one set.
  const Case cases[] = {
      {1, 1, "同意让您加入小组"}, {1, 2, "审核中..."}, {0, 0, "甲 申请加入 读书会"}, {-1, 0, "退出 读书会"},
      {2, 0, "退出 读书会"},  // an invitation keeps the line it had
      {3, 1, "退出 读书会"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    auto info = std::make_shared<GroupCheckInfo>();
    info->groupCheckType = c.kind;
    info->checkState = c.state;
    info->groupName = "读书会";
    info->applyPersonName = "甲";
    summary.setGroupCheckInfo(info);
    EXPECT_EQ(summary.titleLabel().text(), GroupCheckMaskTableViewCell::kTitle);
    EXPECT_EQ(summary.summaryLabel().text(), c.summary);
  }

  GroupCheckTableViewCell row(UITableViewCellStyleDefault, GroupCheckTableViewCell::kReuseIdentifier);
  row.setFrame(CGRectMake(0, 0, 320, 100));
  auto info = std::make_shared<GroupCheckInfo>();
  info->applyPersonName = "甲";
  info->tongInfo = std::make_shared<PersonTongInfo>();
  info->tongInfo->myStarCount = 2;
  row.setGroupCheckInfo(info);
  row.layoutSubviews();
  // The counters are there, yet the badge stays hidden because the person has no school or unit to
  // show it with.
  EXPECT_TRUE(row.petalBadge().isHidden()) << "no unit line, no badge";
  info->applyPersonSchoolName = "文学院";
  // The same record is given again after the change, since the row works from what it was last
  // handed.
  row.setGroupCheckInfo(info);
  row.layoutSubviews();
  EXPECT_FALSE(row.petalBadge().isHidden());
  // Two stars give 31 + 15.6 * 2 = 62.2 points, so the width grows by 15.6 for every star.
  EXPECT_DOUBLE_EQ(row.petalBadge().frame().size.width, 31 + 15.6 * 2);
  EXPECT_GT(row.petalBadge().frame().origin.x, row.nameLabel().frame().origin.x);
}

// A class invitation differs from a group one in three ways: other sources, typed contacts that go
// to a web page instead of into the selection, and students who are told apart by passport id.
TEST_F(MemberListScreensTest, AClassInvitationAddsStudentsByPassportAndLooksTypedOnesUp) {
  auto screen = std::dynamic_pointer_cast<InviteGroupMemberViewController>(ScreenMakers::make(
      InviteGroupMemberViewController::kScreen,
      Json{{"classId", "k-101"}, {"courseId", "c-901"}, {"isInviteOnly", true}, {"isClassInvite", true}}));
  ASSERT_NE(screen, nullptr);
  nav->pushViewController(screen, false);
  ui.advance(0.5);
  EXPECT_EQ(screen->sourceTitles(), (std::vector<std::string>{"小组成员", "单位通讯录", "我的好友"}));

  // A typed contact opens the course service's lookup page, unchecked and escaped.
  RecordingScreenStub::clearRecords();
  // This would be refused as an address in a group invitation. Here the blanks are cut off and the
  // rest is escaped for the link, & as %26 and @ as %40, so it cannot break the query apart.
  screen->addTypedEntry("", " a&b@c ");
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  const auto page = RecordingScreenStub::madeStubs().back();
  EXPECT_EQ(page.screenName, "WebAppViewController");
  const std::string link = page.arguments.value("link", "");
  EXPECT_NE(link.find("/teachingClassPhoneManage/phone/fetchStuDetail?classId=k-101&courseId=c-901&loginName=a%26b%40c&ut=t"),
            std::string::npos)
      << link;
  EXPECT_EQ(page.arguments.value("toolbarType", 0), 1);
  // Opening the page adds nobody. The student joins when the page posts its result.
  EXPECT_TRUE(screen->selection().empty());

  // The page's student joins by the add rule (a passport id already held is not added
  // again, whatever its uid) and the students are sent.
  service.onJson(GroupAPI::kAddClsMultiStus, Json{{"result", 0}, {"errorMsg", "你不是该班级的教师"}});
  // Posts what the page would send once a student is found. Type 1 marks such a student; an object
  // of type 2 is ignored, as the check below shows.
  const auto postStudent = [](const char* puid, const char* uid, const char* name) {
    NSNotificationCenter::defaultCenter().postNotificationName(
        InviteGroupMemberViewController::kPagePostedNotice, nullptr,
        Json{{"type", 1}, {"object", {{"puid", puid}, {"uid", uid}, {"name", name}, {"phone", "13900000009"}}}});
  };
  NSNotificationCenter::defaultCenter().postNotificationName(InviteGroupMemberViewController::kPagePostedNotice, nullptr,
                                                             Json{{"type", 2}, {"object", {{"puid", "p0"}}}});
  EXPECT_TRUE(screen->selection().empty()) << "another kind of page object";
  postStudent("p9", "u9", "学生甲");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "你不是该班级的教师");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // The passport id is the same and the uid is not. The selection stays at one entry, but the
  // students are sent again all the same.
  postStudent("p9", "other", "学生甲");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending() && UIAlertView::visibleAlert(); }, 30));
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(screen->selection().size(), 1u);
  auto noPassport = invitePerson("u7", PersonInfo::kUser, "无号");
  const Json students = InviteSelection::getParamClassMemberJsonString({noPassport, screen->selection()[0]});
  ASSERT_EQ(students["userArray"].size(), 1u) << "a person without a passport id is left out";
  // The "uid" of the sent record is filled with the passport id, "p9", and not with the person's
  // own uid, "u9".
  EXPECT_EQ(students["userArray"][0]["uid"], "p9");
  EXPECT_EQ(students["userArray"][0]["phone"], "13900000009");
  const FakeService::Request sent = service.lastRequest(GroupAPI::kAddClsMultiStus);
  EXPECT_EQ(sent.formValue("classId"), "k-101");
  EXPECT_EQ(sent.formValue("courseId"), "c-901");
  // The list of students travels as JSON text inside a form field, so it is parsed before it can
  // be looked into.
  EXPECT_EQ(Json::parse(sent.formValue("stusInfo"))["stusInfo"][0]["uid"], "p9");

  // No reply: said in the box, no retry offered; accepted: the pages are told to refresh.
  service.on(GroupAPI::kAddClsMultiStus, [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.status = 500;
    return answer;
  });
  // Sends the current selection again without a new pick.
  screen->completeData();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isSending(); }, 30));
  // A refusal came up in an alert, but a missing reply is shown in the hint box, so no alert may
  // be open here.
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(screen->hintBox().message(), InviteGroupMemberViewController::kNoReplyText);
  int refreshed = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      InviteGroupMemberViewController::kClassRefreshNotice, nullptr, [&](const NSNotification&) { ++refreshed; });
  service.onJson(GroupAPI::kAddClsMultiStus, Json{{"result", 1}, {"msg", "添加成功"}});
  screen->completeData();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return refreshed == 1; }, 30));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(screen->hintBox().message(), "添加成功");
  // The screen does not leave at the moment of success; the time is moved on by more than a second
  // before checking that it has gone.
  ui.advance(1.2);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->topViewController() != screen.get(); }, 30));
}
