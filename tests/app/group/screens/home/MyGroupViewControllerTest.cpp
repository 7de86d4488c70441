// The groups home in its combined and sectioned layouts, against a fake group service.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/GroupCell.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/screens/home/GroupSearchView.h"
#include "app/group/data/GroupUnreadMarks.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/group/screens/members/JoinCircleCategoryViewController.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/screens/members/SearchCircleView.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MyGroupRequest.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldAnswers.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// One group as the service describes it. The name and the id both come from n, so homeGroup(100,
// "12") is "小组100" with id "g100". Its last topic was updated by "u2", who is neither of the users
// the tests sign in.
Json homeGroup(int n, const std::string& folder, int64_t updated = 0) {
  return {{"isFolder", 0},        {"id", "g" + std::to_string(n)}, {"name", "小组" + std::to_string(n)},
          {"folderId", folder},   {"lastUpdateTime", updated},     {"createTime", 1},
          {"lastTopic", {{"lastUpdateUid", "u2"}}}};
}

// Builds the answer for the combined layout, with the folder first and its group nested inside it.
// homeReply(2, true) gives folder 12 holding g100, then g0 and g1, so the folder is row 0 and the
// groups are rows 1 and 2.
Json homeReply(int topLevel, bool withFolder) {
  Json data = Json::array();
  if (withFolder) {
    data.push_back({{"isFolder", 1}, {"id", 12}, {"name", "课程"}, {"list", {homeGroup(100, "12", 9999999999999)}}});
  }
  for (int i = 0; i < topLevel; ++i) data.push_back(homeGroup(i, "0"));
  // With a folder in place the first top-level group sits at index 1, and without any top-level
  // group there is no such entry to change.
  if (withFolder && topLevel > 0) {
    // The first top-level group is pinned and has news.
    data[1]["top"] = 1;
    data[1]["lastUpdateTime"] = 9999999999999;
  }
  return {{"result", 1}, {"data", data}};
}

class MyGroupViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user is signed in before the group tables are created, and the tables exist before any
    // home is opened.
    StoreTestHome::signIn("me", "");
    GroupSqlite store;
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
    // The stamp lies between the two update times in the answers: 0 is before it and 9999999999999
    // after it, so which groups count as news is fixed.
    NSUserDefaults::standardUserDefaults().setString("1000", GroupUnreadMarks::kOpenStampKey);
  }
  void TearDown() override {
    // The defaults and AppState are shared by the whole process, so both are put back for the next
    // test.
    NSUserDefaults::standardUserDefaults().setString("", GroupUnreadMarks::kOpenStampKey);
    AppState::shared().resetState();
  }
  // Opens the home as the hosts do and waits for its first load to end.
  std::shared_ptr<MyGroupViewController> openHome() {
    // The first value of the request selects the combined layout, which loads from
    // kMyJoinCircles3; false selects the sectioned one, which loads from kMyJoinCircles.
    auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{true, true});
    ui.window().setRootViewController(home);
    home->loadViewIfNeeded();
    home->viewWillAppear(false);
    waitForLoad(*home);
    return home;
  }
  void waitForLoad(MyGroupViewController& home) {
    // The refresh has to be under way already, because an idle home satisfies the condition at
    // once. The function returns void because ASSERT_TRUE can only be used in such functions.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !home.isRefreshingJoinedGroup(); }, 30));
    ui.advance(0.1);
  }
  StoreTestHome home_;
  UIDriver ui;
  // Declared before the settings because members are initialised in order of declaration and the
  // settings need this service's address.
  FakeService service;
  // The bundle of the override keeps the pictures, so the rows draw their icons.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
};

}  // namespace

TEST_F(MyGroupViewControllerTest, NoGroupsShowTheEmptyViewAndNoAnswerTheReloadView) {
  // An answer with no groups is a success, so the home shows its empty view and not the reload
  // view.
  service.onJson(GroupAPI::kMyJoinCircles3, {{"result", 1}, {"data", Json::array()}});
  auto home = openHome();
  EXPECT_FALSE(home->emptyView().isHidden());
  EXPECT_TRUE(home->reloadView().isHidden());
  EXPECT_NE(ui.findView(MyGroupViewController::kEmptyTitle), nullptr);
  EXPECT_NE(ui.findView(MyGroupViewController::kEmptySubtitle), nullptr);
  EXPECT_FALSE(home->spinner().isAnimating());
  EXPECT_TRUE(home->search().band().isHidden()) << "no joined group to search";

  // A 503 with a body that is not JSON stands for no usable answer. As the list is empty too, the
  // reload view takes the place of the empty view.
  service.onText(GroupAPI::kMyJoinCircles3, "busy", 503);
  home->refreshList();
  waitForLoad(*home);
  EXPECT_FALSE(home->reloadView().isHidden()) << "nothing loaded and no answer";
  EXPECT_TRUE(home->emptyView().isHidden());
  EXPECT_EQ(home->reloadView().noticeLabel().text(), MyGroupViewController::kReloadTitle);
  EXPECT_FALSE(home->spinner().isAnimating());

  // A tap on the reload view loads again.
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(2, false));
  ui.tap(home->reloadView());
  waitForLoad(*home);
  EXPECT_TRUE(home->reloadView().isHidden());
  EXPECT_EQ(home->lists().listCurDataArray().size(), 2u);
  EXPECT_FALSE(home->search().band().isHidden());
}

TEST_F(MyGroupViewControllerTest, ElevenTopLevelGroupsShowTheEndOfListAndTenDoNot) {
  // Ten is the largest list without the end text. The eleventh group, in the second answer, brings
  // it in as the table's footer.
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(10, false));
  auto home = openHome();
  EXPECT_EQ(home->lists().groupCurArray().size(), 10u);
  EXPECT_NE(home->tableView().tableFooterView(), home->endOfListView().sharedView());
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(11, false));
  home->refreshList();
  waitForLoad(*home);
  EXPECT_EQ(home->tableView().tableFooterView(), home->endOfListView().sharedView());
  EXPECT_NE(ui.findView(MyGroupViewController::kEndOfListTitle), nullptr);

  // A load that brings nothing leaves the list as it was, with no spinner.
  service.onText(GroupAPI::kMyJoinCircles3, "busy", 503);
  home->refreshList();
  waitForLoad(*home);
  // The same failure on an empty list brings up the reload view; here the eleven rows stay and the
  // view remains hidden.
  EXPECT_EQ(home->lists().listCurDataArray().size(), 11u);
  EXPECT_TRUE(home->reloadView().isHidden());
  EXPECT_FALSE(home->spinner().isAnimating());
}

TEST_F(MyGroupViewControllerTest, TheTopButtonShowsSevenViewHeightsDownAndItsTapScrollsToTheTop) {
  // Ninety rows make the content long enough to scroll past seven view heights, which the
  // assertion below confirms before any offset is tried.
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(90, false));
  auto home = openHome();
  UITableView& table = home->tableView();
  const CGFloat line = 7 * home->view()->bounds().size.height;
  ASSERT_GT(table.contentSize().height - table.bounds().size.height, line + 10);
  // The limit itself counts as far enough. The last pair goes back to 0 to show that the button
  // disappears again and does not stay once shown.
  for (const auto& [offset, shown] :
       std::vector<std::pair<CGFloat, bool>>{{line - 200, false}, {line, true}, {line + 10, true}, {0, false}}) {
    // Set without animation, so the offset holds at once and each pair is judged at exactly its
    // own position.
    table.setContentOffset(CGPointMake(0, offset), false);
    ui.advance(0.1);
    EXPECT_EQ(home->shouldDisplayTopButton(), shown) << offset;
    EXPECT_EQ(!home->topButton().isHidden(), shown) << offset;
  }
  table.setContentOffset(CGPointMake(0, line + 10), false);
  ui.advance(0.1);
  // A tap goes to whatever lies on top at that point. This makes sure it is the button, and prints
  // the view tree if something covers it.
  ASSERT_EQ(ui.window().hitTest(UIDriver::screenCenterOf(home->topButton()), nullptr), &home->topButton())
      << ui.dumpTree();
  ui.tap(home->topButton());
  // The list glides back on the run loop's frames.
  for (int step = 0; step < 50 && table.contentOffset().y != 0; ++step) ui.advance(0.1);
  EXPECT_EQ(table.contentOffset().y, 0);
  EXPECT_TRUE(home->topButton().isHidden());
}

TEST_F(MyGroupViewControllerTest, AGroupInAFolderMarksTheFolderButIsNotAtTopLevel) {
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(2, true));
  auto home = openHome();
  // Three rows are one folder and two top-level groups. groupArray also has three entries, but
  // those are the groups g100, g0 and g1: it includes filed groups and leaves out folders, while
  // groupCurArray holds the top level alone.
  ASSERT_EQ(home->lists().listCurDataArray().size(), 3u);
  ASSERT_EQ(home->lists().folderArray().size(), 1u);
  EXPECT_EQ(home->lists().groupArray().size(), 3u);
  EXPECT_EQ(home->lists().groupCurArray().size(), 2u);
  ASSERT_EQ(home->rows().arrDataInAllWithGroupFolderID("12").size(), 1u);
  // The filed group's update time is later than the stored stamp, which gives it one mark; the
  // folder's dot below depends on that mark.
  EXPECT_EQ(home->rows().arrDataInAllWithGroupFolderID("12")[0]->groupUnReadMsgCount, 1);

  auto* folderRow =
      dynamic_cast<GroupFolderCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(folderRow, nullptr);
  EXPECT_FALSE(folderRow->unreadDot().isHidden()) << "the folder holds a marked group";
  EXPECT_NE(folderRow->iconView().image(), nullptr);
  auto* groupRow =
      dynamic_cast<GroupCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(groupRow, nullptr);
  EXPECT_TRUE(groupRow->useNoteFileLayer());
  // The answer carries no member count, so the line shows 0.
  EXPECT_EQ(groupRow->detailLabel().text(), "共享给0人");
  EXPECT_FALSE(groupRow->topMark().isHidden()) << "pinned, at the top level";
  EXPECT_FALSE(groupRow->unreadDot().isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-folders.png", "qm-group-shots")));

  // One open row at a time: a swipe on a second row only closes the first.
  groupRow->exitActionEnabled = true;
  ui.drag(*groupRow, -120, 0, 0.15, 6);
  ui.advance(0.5);
  ASSERT_TRUE(groupRow->isMenuOpen());
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-swiped-row.png", "qm-group-shots")));
  auto* second =
      dynamic_cast<GroupCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  ASSERT_NE(second, nullptr);
  ui.drag(*second, -120, 0, 0.15, 6);
  ui.advance(0.5);
  // The second swipe is spent on closing the first row, and its own row is refused. Opening it
  // would take another swipe.
  EXPECT_FALSE(groupRow->isMenuOpen());
  EXPECT_FALSE(second->isMenuOpen());
}

TEST_F(MyGroupViewControllerTest, TheHomeTabOpensTheHomeByNameWithItsArguments) {
  // Registers the screen under its name, which has to happen before ScreenMakers can build it from
  // a string.
  GroupHomeScreens::install();
  auto screen = ScreenMakers::make("MyGroupViewController", Json{{"isFromNote", true}, {"isFromWeb", true}});
  auto home = std::dynamic_pointer_cast<MyGroupViewController>(screen);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isFromNote());
  EXPECT_TRUE(home->isFromWeb());
  // No argument asks for this directly; the home derives it from the ones given.
  EXPECT_TRUE(home->hideRecommend());
}

TEST_F(MyGroupViewControllerTest, TheSectionedLayoutPagesRecommendationsBy25AndListsAMovedGroupOnce) {
  // Three joined groups, one of them in folder 12. The top-level section therefore has two rows,
  // although the answer lists three groups.
  Json joined = Json::array({homeGroup(1, "0"), homeGroup(2, "0"), homeGroup(100, "12")});
  joined[0]["top"] = 1;
  // This layout's answer keeps folders and groups in two separate lists, and a group is tied to
  // its folder by id alone.
  service.onJson(GroupAPI::kMyJoinCircles,
                 {{"result", 1}, {"data", {{"folder_list", {{{"id", 12}, {"name", "课程"}}}}, {"list", joined}}}});
  // The recommendations: 30 in all; the first answer holds only 24 of page 1.
  std::vector<std::string> pagesAsked;
  int64_t firstAnswerSize = 24;
  service.on(GroupAPI::kRecomCircleList, [&pagesAsked, &firstAnswerSize](const FakeService::Request& request) {
    const int64_t page = std::stoll(request.queryValue("page"));
    // The short size applies to the first request only. The test for an empty log must therefore
    // come before the push below, or every answer would be a full page.
    const int64_t size = pagesAsked.empty() ? firstAnswerSize : 25;
    pagesAsked.push_back(request.queryValue("page"));
    Json list = Json::array();
    // Page 1 starts at 0 and page 2 at 25. The cap at 30 leaves page 2 with five groups, r25 to
    // r29, and the first answer stops at r23.
    for (int64_t i = (page - 1) * 25; i < std::min<int64_t>(30, (page - 1) * 25 + size); ++i)
      list.push_back({{"id", "r" + std::to_string(i)}, {"name", "推荐" + std::to_string(i)}});
    FakeService::Answer answer;
    answer.contentType = "application/json";
    answer.body = Json{{"result", 1}, {"data", {{"pageCount", 2}, {"allCount", 30}, {"list", list}}}}.dump();
    return answer;
  });

  auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{false, true});
  ui.window().setRootViewController(home);
  home->loadViewIfNeeded();
  home->viewWillAppear(false);
  // The joined groups and the recommendations have separate flags, so all of them must be clear
  // before the lists are read.
  const auto settled = [&home] {
    return !home->isLoadingData() && !home->isRefreshingRecommendGroup() && !home->isRefreshingJoinedGroup();
  };
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  ui.advance(0.1);

  // Four sections: the folder, no join request, the top-level groups, the recommendations.
  UITableView& table = home->tableView();
  EXPECT_EQ(home->numberOfSetionsInMyTableView(table), 4);
  // The folder section has the one folder, and its group g100 has no row of its own in any
  // section.
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kFolderSection), 1);
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kCheckSection), 0);
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kGroupSection), 2);
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kRecommendSection), 24);
  // Only the recommendations have a title above them; the header of the group section takes no
  // height.
  EXPECT_EQ(home->heightForHeaderInSection(table, MyGroupViewController::kRecommendSection), 30);
  EXPECT_EQ(home->heightForHeaderInSection(table, MyGroupViewController::kGroupSection), 0);
  // The total comes from allCount in the answer, not from the 24 rows loaded so far. Paging
  // compares the two to know whether more can come.
  EXPECT_EQ(home->lists().totalRecommendDataNum(), 30);
  EXPECT_EQ(pagesAsked, std::vector<std::string>{"1"});
  // The pinned group offers unpinning, the other pinning.
  auto pinned = std::dynamic_pointer_cast<GroupCell>(home->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 2)));
  auto other = std::dynamic_pointer_cast<GroupCell>(home->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 2)));
  ASSERT_TRUE(pinned && other);
  // A row offers one of the two actions and not both, according to the group's pin.
  EXPECT_TRUE(pinned->cancelTopActionEnabled && !pinned->topActionEnabled);
  EXPECT_TRUE(other->topActionEnabled && !other->cancelTopActionEnabled);

  // 24 loaded: page 1 again, whose groups are listed once, at their new place; 25: page 2.
  home->loadMoreRecommendGroups();
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  EXPECT_EQ(pagesAsked, (std::vector<std::string>{"1", "1"}));
  // The second answer for page 1 brings 25 groups, of which r0 to r23 are already listed. Simply
  // appending them would give 49; the list must end up as r0 to r24, in order.
  ASSERT_EQ(home->lists().recommendGroupArray().size(), 25u);
  for (size_t i = 0; i < 25; ++i) EXPECT_EQ(home->lists().recommendGroupArray()[i]->groupId, "r" + std::to_string(i));
  home->loadMoreRecommendGroups();
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  EXPECT_EQ(pagesAsked, (std::vector<std::string>{"1", "1", "2"}));
  EXPECT_EQ(home->lists().recommendGroupArray().size(), 30u);

  // Everything loaded: no more requests.
  home->loadMoreRecommendGroups();
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  EXPECT_EQ(pagesAsked.size(), 3u);
  EXPECT_FALSE(home->spinner().isAnimating());

  // Pulled up with everything loaded and the bottom in view: the end of the list.
  table.setContentOffset(CGPointMake(0, 0));
  // At offset 0 the bottom is out of view, so the home declines and the footer stays as it is,
  // even though everything is loaded.
  EXPECT_FALSE(home->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table)) << "the bottom not in view";
  EXPECT_NE(table.tableFooterView().get(), &home->endOfListView());
  // The list widget asks the home as the list is pulled past its bottom.
  table.setContentOffset(CGPointMake(0, table.contentSize().height - table.bounds().size.height + 1));
  EXPECT_EQ(table.tableFooterView().get(), &home->endOfListView());

  // The next appearance reloads only the joined groups.
  home->viewWillAppear(false);
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  // Three pages asked before and after: coming back to the screen repeats the request for joined
  // groups, and the loaded recommendations are kept.
  EXPECT_EQ(pagesAsked.size(), 3u);
  EXPECT_EQ(service.requestsTo(GroupAPI::kMyJoinCircles).size(), 2u);
  EXPECT_EQ(home->lists().recommendGroupArray().size(), 30u);
}

TEST_F(MyGroupViewControllerTest, TheSectionedLayoutWithNeitherListShowsTheReloadViewAndNoSpinner) {
  service.onText(GroupAPI::kMyJoinCircles, "busy", 503);
  // The answer reports success, but its list is a string and not an array. It has to count as no
  // recommendations instead of breaking the load.
  service.onJson(GroupAPI::kRecomCircleList, {{"result", 1}, {"data", {{"list", "not a list"}}}});
  auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{false, true});
  ui.window().setRootViewController(home);
  home->loadViewIfNeeded();
  home->viewWillAppear(false);
  ASSERT_TRUE(RunLoop::main().runUntil([&home] { return !home->isLoadingData(); }, 30));
  ui.advance(0.1);
  EXPECT_FALSE(home->reloadView().isHidden());
  EXPECT_FALSE(home->spinner().isAnimating());
  EXPECT_TRUE(home->lists().recommendGroupArray().empty());
  // Nothing loaded, nothing to page.
  home->loadMoreRecommendGroups();
  EXPECT_FALSE(home->isRefreshingRecommendGroup());
  EXPECT_TRUE(service.requestsTo(GroupAPI::kRecomCircleList).size() == 1u);
}

TEST_F(MyGroupViewControllerTest, ALogoutEmptiesEveryListAndTheNextLoginLoadsTheNewUsersGroups) {
  // Puts a prefix on each group id, so that a list shows whose answer filled it: "me-g1" for the
  // first user, "you-g1" for the second.
  const auto joinedOf = [](const std::string& prefix) {
    Json joined = Json::array({homeGroup(1, "0"), homeGroup(100, "12")});
    for (auto& group : joined) group["id"] = prefix + group["id"].get<std::string>();
    return Json{{"result", 1}, {"data", {{"folder_list", {{{"id", 12}, {"name", "课程"}}}}, {"list", joined}}}};
  };
  service.onJson(GroupAPI::kMyJoinCircles, joinedOf("me-"));
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(2, true));
  service.onJson(GroupAPI::kRecomCircleList,
                 {{"result", 1}, {"data", {{"allCount", 1}, {"list", {{{"id", "r1"}, {"name", "推荐"}}}}}}});
  // A separate answer about waiting join requests. It makes the sectioned layout show its check
  // row, which the logout then has to remove too.
  service.onJson(GroupAPI::kMsgCheck, {{"result", 1}, {"msg", "1"}, {"data", {{"id", "c1"}, {"count", 1}}}});

  for (const bool combined : {false, true}) {
    // Signed in inside the loop because the round before ends signed out.
    StoreTestHome::signIn("me", "");
    auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{combined, true});
    ui.window().setRootViewController(home);
    home->loadViewIfNeeded();
    home->viewWillAppear(false);
    const auto settled = [&home] {
      return !home->isLoadingData() && !home->isRefreshingRecommendGroup() && !home->isRefreshingJoinedGroup();
    };
    ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
    if (!combined) {
      // The check row has its own request, which none of the three flags in `settled` covers, so
      // it needs a wait of its own.
      ASSERT_TRUE(RunLoop::main().runUntil([&home] { return home->lists().needShowGroupCheckMaskCell(); }, 30));
      // The lists have to hold something before the logout, or finding them empty afterwards would
      // prove nothing.
      ASSERT_FALSE(home->lists().recommendGroupArray().empty());
    }
    ASSERT_FALSE(home->lists().groupArray().empty()) << combined;
    ASSERT_FALSE(home->lists().folderArray().empty()) << combined;

    StoreTestHome::signOut();
    // The lists are checked directly after this call with no waiting, so the home has to empty
    // them while it handles the notification.
    NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
    EXPECT_TRUE(home->lists().folderArray().empty()) << combined;
    EXPECT_TRUE(home->lists().groupArray().empty()) << combined;
    EXPECT_TRUE(home->lists().groupCurArray().empty()) << combined;
    EXPECT_TRUE(home->lists().recommendGroupArray().empty()) << combined;
    EXPECT_TRUE(home->lists().listCurDataArray().empty()) << combined;
    EXPECT_FALSE(home->lists().needShowGroupCheckMaskCell()) << combined;
    EXPECT_TRUE(home->search().band().isHidden()) << combined;
    UITableView& table = home->tableView();
    // Asks the table and not the lists: a home that cleared its data without reloading the table
    // would still report the old rows here.
    for (int64_t section = 0; section < home->numberOfSetionsInMyTableView(table); ++section) {
      EXPECT_EQ(table.numberOfRowsInSection(section), 0) << combined << " section " << section;
    }
  }

  // Somebody else logs in: the home asks for that user's groups.
  StoreTestHome::signIn("you", "");
  // The login flag is set on a copy of the user record, and the copy is then put in place of the
  // old record.
  auto user = std::make_shared<User_Infor>(*AppState::shared().userInfor());
  user->bLogin = true;
  AppState::shared().setUserInfor(user);
  service.onJson(GroupAPI::kMyJoinCircles, joinedOf("you-"));
  auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{false, true});
  // This home gets no appearance call, so the load that follows can only come from the
  // notification.
  home->loadViewIfNeeded();
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  EXPECT_TRUE(home->isLoadingData());
  ASSERT_TRUE(RunLoop::main().runUntil([&home] { return !home->isLoadingData(); }, 30));
  ASSERT_FALSE(home->lists().groupArray().empty());
  // The id shows that the new user's answer was used, and the uid in the request shows that it was
  // asked for in that user's name.
  EXPECT_EQ(home->lists().groupArray()[0]->groupId, "you-g1");
  EXPECT_EQ(service.lastRequest(GroupAPI::kMyJoinCircles).queryValue("uid"), "you");
}

namespace {

// A joined group of the sectioned layout's answer.
Json joinedGroup(const std::string& id, int64_t updated, bool pinned, Json rights = {{"quit", 1}}) {
  // The rights default to quitting alone. The update time decides where a group lands when it is
  // pinned or unpinned, so the tests choose these values with care.
  return {{"id", id},          {"name", "小组" + id},  {"folderId", "0"}, {"lastUpdateTime", updated},
          {"createTime", 1},   {"top", pinned ? 1 : 0}, {"userAuth", rights}};
}

// `check` decides how joining goes: 1 asks for a message to the group first, 0 joins directly.
Json recommended(const std::string& id, int check, int64_t updated = 0) {
  return {{"id", id}, {"name", "推荐" + id}, {"isCheck", check}, {"lastUpdateTime", updated},
          {"userAuth", {{"join", 1}}}};
}

// The groups home in its sectioned layout on a navigation stack.
class GroupHomeActionsTest : public MyGroupViewControllerTest {
 protected:
  // `total` is passed separately from the list so that a test can let the service's count disagree
  // with the groups it sends. Both answers are set before the home exists, because its first load
  // starts as it opens.
  std::shared_ptr<MyGroupViewController> openSectioned(const Json& joined, const Json& recommendations, int64_t total) {
    service.onJson(GroupAPI::kMyJoinCircles, {{"result", 1}, {"data", {{"folder_list", Json::array()}, {"list", joined}}}});
    service.onJson(GroupAPI::kRecomCircleList,
                   {{"result", 1}, {"data", {{"pageCount", 1}, {"allCount", total}, {"list", recommendations}}}});
    auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{false, true});
    push(home);
    home->viewWillAppear(false);
    settle(*home);
    return home;
  }
  std::shared_ptr<MyGroupViewController> openCombined(const Json& reply) {
    service.onJson(GroupAPI::kMyJoinCircles3, reply);
    auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{true, true});
    push(home);
    home->viewWillAppear(false);
    settle(*home);
    return home;
  }
  // The navigation stack is created by the first push and reused afterwards. A test that wants a
  // fresh stack resets `navigation` before it opens the next home.
  void push(const std::shared_ptr<UIViewController>& screen) {
    if (!navigation) {
      navigation = std::make_shared<UINavigationController>();
      navigation->setNavigationBarHidden(true);
      ui.window().setRootViewController(navigation);
    }
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  void settle(MyGroupViewController& home) {
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
          // Time moves on inside the condition, so animations and timers run while the answers are
          // awaited.
          ui.advance(0.02);
          return !home.isLoadingData() && !home.isRefreshingJoinedGroup() && !home.isRefreshingRecommendGroup();
        },
        30));
  }
  // Waits until the home shows what the answer brought.
  void waitUntil(const std::function<bool()>& done) {
    // For changes that no loading flag reports, such as a message or a list after a pin, quit or
    // join. The limit is 30, as for the loads.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
          ui.advance(0.02);
          return done();
        },
        30));
  }
  // The top-level groups in the order shown, which is what the pinning tests compare.
  std::vector<std::string> shownIds(const MyGroupViewController& home) const {
    std::vector<std::string> ids;
    for (const auto& group : home.lists().groupCurArray()) ids.push_back(group->groupId);
    return ids;
  }
  std::shared_ptr<UINavigationController> navigation;
};

}  // namespace

TEST_F(GroupHomeActionsTest, APinnedGroupGoesBeforeOlderPinnedOnesAndAFailedPinReturnsByActivity) {
  // The second values are update times. Pinned and unpinned groups each run from newest to oldest,
  // with the pinned ones in front.
  const Json joined = Json::array({joinedGroup("p1", 500, true), joinedGroup("p2", 300, true),
                                   joinedGroup("u1", 900, false), joinedGroup("u2", 400, false),
                                   joinedGroup("u3", 100, false)});
  struct Case {
    const char* pinned;
    bool accepted;
    std::vector<std::string> shown;
  } cases[] = {
      {"u1", true, {"u1", "p1", "p2", "u2", "u3"}},   // newer than every pinned group: first
      {"u3", true, {"p1", "p2", "u3", "u1", "u2"}},   // older than all: after the last pinned
      {"u2", false, {"p1", "p2", "u1", "u2", "u3"}},  // refused: back among the unpinned by activity
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pinned);
    if (c.accepted) {
      service.onJson(GroupAPI::kCircleTopSet, {{"result", 1}, {"msg", "置顶成功"}});
    } else {
      service.onJson(GroupAPI::kCircleTopSet, {{"result", 0}, {"errorMsg", "置顶失败"}});
    }
    // The service outlives each round, so older requests are dropped and lastRequest below can
    // only be this round's.
    service.clearRequests();
    auto home = openSectioned(joined, Json::array(), 0);
    const auto ids = shownIds(*home);
    // The row is looked up by id, because the delegate call takes an index path and not a group.
    const auto row = std::find(ids.begin(), ids.end(), c.pinned) - ids.begin();
    auto cell = std::dynamic_pointer_cast<GroupCell>(
        home->cellForRowAtIndexPath(home->tableView(), NSIndexPath::indexPathForRow(row, MyGroupViewController::kGroupSection)));
    home->rows().topActionInGroupCell(*cell, NSIndexPath::indexPathForRow(row, MyGroupViewController::kGroupSection));
    // Checked for accepted pins only, because the table holds the final order. The refused u2, at
    // 400, belongs between p1 at 500 and p2 at 300 while it is pinned, which is not the order
    // listed for it.
    if (c.accepted) {
      EXPECT_EQ(shownIds(*home), c.shown) << "placed before the answer";
    }
    // The message box has text once the answer has been handled, so its first message serves as
    // the signal.
    waitUntil([&] { return !home->messageBox().message().empty(); });
    EXPECT_EQ(shownIds(*home), c.shown);
    EXPECT_EQ(home->messageBox().message(), c.accepted ? "置顶成功" : "置顶失败");
    EXPECT_EQ(service.lastRequest(GroupAPI::kCircleTopSet).queryValue("circleId"), c.pinned);
    navigation->popViewControllerAnimated(false);
  }
}

TEST_F(GroupHomeActionsTest, AnUnpinnedGroupOlderThanAllGoesLastAndARefusalPinsItAgain) {
  // p1 is the oldest group of all at 50, so unpinning sends it to the very end.
  const Json joined = Json::array({joinedGroup("p1", 50, true), joinedGroup("p2", 300, true),
                                   joinedGroup("u1", 900, false), joinedGroup("u2", 400, false)});
  // No usable answer is treated like a refusal: the pin is restored, but the message is the home's
  // own and not one from the service.
  service.onText(GroupAPI::kCircleTopCancel, "", 503);
  auto home = openSectioned(joined, Json::array(), 0);
  auto cell = std::dynamic_pointer_cast<GroupCell>(
      home->cellForRowAtIndexPath(home->tableView(), NSIndexPath::indexPathForRow(0, MyGroupViewController::kGroupSection)));
  home->rows().cancelTopActionInGroupCell(*cell, NSIndexPath::indexPathForRow(0, MyGroupViewController::kGroupSection));
  EXPECT_EQ(shownIds(*home), (std::vector<std::string>{"p2", "u1", "u2", "p1"}));
  waitUntil([&] { return !home->messageBox().message().empty(); });
  EXPECT_EQ(home->messageBox().message(), MyGroupViewController::kNoReplyText);
  // p1 does not return to index 0, where it began. Pinning places it by activity again, and 50 is
  // older than the 300 of p2, so it comes second.
  EXPECT_EQ(shownIds(*home), (std::vector<std::string>{"p2", "p1", "u1", "u2"}));
  EXPECT_TRUE(home->lists().groupCurArray()[1]->isTop);
}

TEST_F(GroupHomeActionsTest, ARefusedQuitRestoresTheGroupAtItsIndexAndTheDismissRightAlwaysDismisses) {
  Json reply = homeReply(3, false);
  // Only the third group may be dismissed. It may also be quit, so it shows which of the two
  // rights wins.
  reply["data"][2]["userAuth"] = {{"quit", 1}, {"dismiss", 1}};
  for (int i : {0, 1}) reply["data"][i]["userAuth"] = {{"quit", 1}};
  // The refusal is held back until the row is seen taken out.
  HeldAnswers refusal;
  service.on(GroupAPI::kQuitCircle, refusal.answeringJson({{"result", 0}, {"msg", "创建者不能退出小组"}}));
  service.onJson(GroupAPI::kDisCircle, {{"result", 1}, {"msg", "小组已解散"}});
  auto home = openCombined(reply);
  // Goes the whole way a user does: the row's action, the question, and the confirming button. The
  // question is the same for quitting and for dismissing.
  const auto leave = [&](int64_t row) {
    auto cell = std::dynamic_pointer_cast<GroupCell>(
        home->cellForRowAtIndexPath(home->tableView(), NSIndexPath::indexPathForRow(row, 0)));
    home->rows().exitActionInGroupCell(*cell, NSIndexPath::indexPathForRow(row, 0));
    UIAlertView* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), MyGroupViewController::kQuitQuestion);
    alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
    ui.advance(0.5);
  };
  leave(1);
  EXPECT_EQ(home->lists().listCurDataArray().size(), 2u) << "taken out before the answer";
  // Lets the refusal through; from here on the group may come back.
  refusal.release();
  waitUntil([&] { return home->lists().listCurDataArray().size() == 3; });
  ASSERT_EQ(home->lists().listCurDataArray().size(), 3u);
  // Entries of this list are either folders or groups, so the group has to be taken out of its
  // variant. Index 1 is where it was before, and not the end of the list.
  EXPECT_EQ(std::get<std::shared_ptr<GroupInfo>>(home->lists().listCurDataArray()[1])->groupId, "g1") << "back at its index";
  EXPECT_EQ(home->messageBox().message(), "创建者不能退出小组");

  // The dismiss right decides, whatever the row offered.
  leave(2);
  waitUntil([&] { return home->lists().groupArray().size() == 2; });
  // Still the one request from the refused attempt: the second leave went to kDisCircle, although
  // the row's action was the same one.
  EXPECT_EQ(service.requestCount(GroupAPI::kQuitCircle), 1u);
  EXPECT_EQ(home->lists().listCurDataArray().size(), 2u);
  EXPECT_EQ(home->lists().groupArray().size(), 2u);
}

TEST_F(GroupHomeActionsTest, ADeletedFoldersGroupsReturnToTheTopLevelOnlyOnceTheServiceConfirms) {
  auto home = openCombined(homeReply(2, true));
  // This shared pointer keeps the folder alive while it is out of the lists, and the same folder
  // is used for the second deletion.
  auto folder = home->lists().folderArray()[0];
  FakeService::Answer slow;
  slow.contentType = "application/json";
  slow.body = Json{{"result", 0}, {"errorMsg", "文件夹不存在"}}.dump();
  service.on(GroupAPI::kDeleteCircleFolder, slow);
  home->rows().didTriggerDeleteEventInCellWithInfo(folder);
  // The folder's row disappears at once, leaving the two top-level groups. Its own group keeps its
  // folder id for now, so a refusal has nothing to undo there.
  EXPECT_EQ(home->lists().listCurDataArray().size(), 2u);
  EXPECT_EQ(home->rows().arrDataInAllWithGroupFolderID("12").size(), 1u) << "still filed until the answer";
  waitUntil([&] { return !home->lists().folderArray().empty(); });
  ASSERT_EQ(home->lists().folderArray().size(), 1u) << "refused: the folder is back";
  // The folder comes back as the first entry, in front of the groups.
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<GroupFolderInfo>>(home->lists().listCurDataArray()[0]));
  EXPECT_EQ(home->messageBox().message(), "文件夹不存在");
  EXPECT_EQ(service.lastRequest(GroupAPI::kDeleteCircleFolder).queryValue("id"), "12");

  service.onJson(GroupAPI::kDeleteCircleFolder, {{"result", 1}, {"msg", "删除成功"}});
  home->rows().didTriggerDeleteEventInCellWithInfo(folder);
  // The third top-level group is g100 from the deleted folder, so its arrival marks the confirmed
  // deletion.
  waitUntil([&] { return home->lists().groupCurArray().size() == 3; });
  EXPECT_TRUE(home->lists().folderArray().empty());
  EXPECT_TRUE(home->rows().arrDataInAllWithGroupFolderID("12").empty());
  EXPECT_EQ(home->lists().groupCurArray().size(), 3u);
  EXPECT_EQ(home->lists().listCurDataArray().size(), 3u);
}

TEST_F(GroupHomeActionsTest, WithARowMenuOpenATapOnARowOrAFolderOnlyClosesIt) {
  auto home = openCombined(homeReply(2, true));
  // Row 1 is g0, the first group, since row 0 is the folder.
  auto* row = dynamic_cast<GroupCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(row, nullptr);
  const auto open = [&] {
    ui.drag(*row, -120, 0, 0.15, 6);
    ui.advance(0.5);
    ASSERT_TRUE(row->isMenuOpen());
  };
  open();
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-row-menu.png", "qm-group-shots")));
  // The tap lands on another row, g1, and must still close the open menu and not open that group.
  home->didSelectRowAtIndexPath(home->tableView(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_FALSE(row->isMenuOpen());
  open();
  home->rows().didTriggerSingleTapEventInCellWithInfo(home->lists().folderArray()[0]);
  EXPECT_FALSE(row->isMenuOpen());
  // The home is still alone on the stack after both taps, the one on a row and the one on the
  // folder.
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "nothing opened";

  // Without an open menu the row opens its group, unmarked.
  home->didSelectRowAtIndexPath(home->tableView(), NSIndexPath::indexPathForRow(1, 0));
  ui.advance(0.5);
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation->viewControllers().back()), ScreenMakers::kEnterSection);
  // This group started with a mark, as its update time is later than the stored stamp; opening it
  // takes the mark away.
  EXPECT_EQ(home->lists().groupCurArray()[0]->groupUnReadMsgCount, 0);
}

TEST_F(GroupHomeActionsTest, ThePopMenuOffersItsThreeEntriesAndOrderOpensTheOrderingScreen) {
  auto home = openCombined(homeReply(2, true));
  ASSERT_NE(home->bar().addButton(), nullptr);
  ui.tap(*home->bar().addButton());
  ui.advance(0.5);
  // Looked up after the tap, once the button has brought the menu up.
  ASSERT_NE(home->bar().popMenu(), nullptr);
  ASSERT_TRUE(home->bar().popMenu()->isShowing());
  for (const char* entry : {MyGroupViewController::kNewFolderTitle, MyGroupViewController::kNewGroupTitle,
                            MyGroupViewController::kOrderTitle})
    EXPECT_NE(ui.findView(entry), nullptr) << entry;
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-pop-menu.png", "qm-group-shots")));
  // The entry is found by its title, so the tap goes through the menu itself and not through a
  // direct call.
  ui.tap(*ui.findView(MyGroupViewController::kOrderTitle));
  ui.advance(0.5);
  EXPECT_NE(dynamic_cast<GroupDataOrderViewController*>(navigation->topViewController()), nullptr);
}

TEST_F(GroupHomeActionsTest, JoiningFromTheRecommendations) {
  // r1 at 400 is more recent than u1 at 300 but older than the pinned p1, and r0 is the one that
  // asks for verification.
  const Json joined = Json::array({joinedGroup("p1", 500, true), joinedGroup("u1", 300, false)});
  const Json offers = Json::array({recommended("r0", 1), recommended("r1", 0, 400), recommended("r2", 0)});
  auto home = openSectioned(joined, offers, 3);
  // Verification: the dialog, never the joined list.
  home->joining().didJoinCircleSelected(0);
  ui.advance(0.5);
  ASSERT_NE(home->joining().checkView(), nullptr);
  // The dialog lies over the home's own view, so nothing is pushed on the stack.
  EXPECT_EQ(home->joining().checkView()->superview(), home->view());
  EXPECT_EQ(home->lists().groupArray().size(), 2u);
  EXPECT_FALSE(home->lists().recommendGroupArray()[0]->hasJoin);
  service.onJson(GroupAPI::kJoinCircle, {{"result", 1}, {"msg", "申请已提交"}});
  home->joining().checkView()->messageField().setText("请通过");
  ui.tap(home->joining().checkView()->confirmButton());
  waitUntil([&] { return !home->messageBox().message().empty(); });
  // Once the request is accepted the group stays among the recommendations, and its checkState
  // drops from 1 to 0.
  EXPECT_EQ(home->lists().recommendGroupArray()[0]->checkState, 0);
  EXPECT_EQ(service.lastRequest(GroupAPI::kJoinCircle).queryValue("joinDesc"), "请通过");

  // A refused join: placed after the pinned groups first, then at the end of the recommendations.
  service.onJson(GroupAPI::kJoinCircle, {{"result", 0}, {"errorMsg", "该小组暂不接受新成员"}});
  home->joining().didJoinCircleSelected(1);
  // Joined before the answer arrives. The order is p1, r1, u1: a new group goes behind the pinned
  // ones and ahead of the other groups.
  EXPECT_EQ(shownIds(*home), (std::vector<std::string>{"p1", "r1", "u1"}));
  // The total follows the move, from 3 to 2, and goes back to 3 with the refusal.
  EXPECT_EQ(home->lists().totalRecommendDataNum(), 2);
  waitUntil([&] { return home->lists().recommendGroupArray().size() == 3; });
  EXPECT_EQ(shownIds(*home), (std::vector<std::string>{"p1", "u1"}));
  ASSERT_EQ(home->lists().recommendGroupArray().size(), 3u);
  // The group was second before, between r0 and r2. It returns to the end and not to its old
  // index.
  EXPECT_EQ(home->lists().recommendGroupArray().back()->groupId, "r1");
  EXPECT_EQ(home->lists().totalRecommendDataNum(), 3);
  EXPECT_EQ(home->messageBox().message(), "该小组暂不接受新成员");
}

TEST_F(GroupHomeActionsTest, TheRecommendedTotalNeverGoesBelowZero) {
  // One group is offered although the service's total says 0. Joining takes one off the total,
  // which has to stop at 0 and not become -1.
  auto home = openSectioned(Json::array({joinedGroup("u1", 300, false)}), Json::array({recommended("r0", 0)}), 0);
  service.onJson(GroupAPI::kJoinCircle, {{"result", 1}, {"msg", "加入成功"}});
  home->joining().didJoinCircleSelected(0);
  EXPECT_EQ(home->lists().totalRecommendDataNum(), 0);
  waitUntil([&] { return home->messageBox().message() == "加入成功"; });
  EXPECT_EQ(home->lists().groupArray().size(), 2u);
  EXPECT_TRUE(home->lists().recommendGroupArray().empty());
  // A join elsewhere of a group not recommended changes nothing.
  GroupInfo other;
  other.groupId = "x9";
  NSNotificationCenter::defaultCenter().postNotificationName(MyGroupViewController::kAddGroupFinished, &other);
  EXPECT_EQ(home->lists().groupArray().size(), 2u);
}

TEST_F(GroupHomeActionsTest, TheSegmentSwitchesToTheMarketWhoseSearchOpensOverTheHome) {
  // One category is enough to tell that the market has loaded its content.
  service.onJson(GroupAPI::kCategoryList, {{"result", 1}, {"data", {{{"id", "7"}, {"name", "学习交流"}}}}});
  auto home = openCombined(homeReply(2, false));
  ASSERT_NE(home->bar().segment(), nullptr);
  ASSERT_NE(home->bar().market(), nullptr);
  // The market exists from the start and is merely hidden, so the switch shows it instead of
  // creating it.
  EXPECT_TRUE(home->bar().market()->view()->isHidden());
  EXPECT_TRUE(home->bar().market()->resetAllFrame());
  home->bar().segment()->setSelectedSegmentIndex(1);
  // Called by hand, because setting the index from code does not report a change the way a tap
  // does.
  home->bar().segmentedControlDidChange(*home->bar().segment());
  EXPECT_FALSE(home->bar().market()->view()->isHidden());
  EXPECT_TRUE(home->listWidget().isHidden());
  EXPECT_TRUE(home->bar().addButton()->isHidden());
  // The categories are fetched from the service, so they are awaited before the search is opened.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return home->bar().market()->categories().size() == 1; }, 30));
  ui.tap(home->bar().market()->searchButton());
  ui.advance(0.5);
  ASSERT_NE(home->bar().marketSearch(), nullptr);
  // The search is laid over the home's view and not inside the market's, so it covers the whole
  // screen including the bar.
  EXPECT_EQ(home->bar().marketSearch()->superview(), home->view());
  home->bar().didDismissSearchViewCompletion();
  ui.advance(0.5);
  // The search view object still exists after the dismissal; it has just been taken out of the
  // view tree.
  EXPECT_EQ(home->bar().marketSearch()->superview(), nullptr);
}

TEST_F(GroupHomeActionsTest, TheSearchBandSearchesEveryJoinedGroupAndAFoundGroupOpensItsPage) {
  auto home = openCombined(homeReply(2, true));
  // The search view is created on first use, so there is none before the tap on the band.
  EXPECT_EQ(home->search().searchView(), nullptr);
  ui.tap(home->search().searchButton());
  ui.advance(0.5);
  ASSERT_NE(home->search().searchView(), nullptr) << "the band lays the search over the home";
  EXPECT_EQ(home->search().searchView()->superview(), home->view());
  // The keyboard types into the first responder, so the field must have the focus before any text
  // is sent.
  ASSERT_TRUE(home->search().searchView()->searchField().isFirstResponder());
  // "小组10" is part of "小组100" alone; the top-level groups are "小组0" and "小组1". A single result
  // therefore proves that the filed group is searched.
  ASSERT_TRUE(UIKeyboard::shared().typeText("小组10"));
  ui.advance(0.2);
  ASSERT_EQ(home->search().searchView()->results().size(), 1u) << "the group in the folder is found";
  EXPECT_EQ(home->search().searchView()->results()[0]->groupId, "g100");
  EXPECT_NE(ui.findView("小组100"), nullptr);

  auto* row = home->search().searchView()->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(row, nullptr);
  ui.tap(*row);
  ui.advance(0.5);
  // The home takes the search away when a group is chosen, so going back leads to the home and not
  // to the old results.
  EXPECT_EQ(home->search().searchView()->superview(), nullptr) << "the search is gone";
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation->viewControllers().back()), ScreenMakers::kEnterSection);
  // The page receives the group by its id, which has to be the filed group's own.
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation->viewControllers().back()).value("groupId", ""), "g100");
  navigation->popViewControllerAnimated(false);
  ui.advance(0.2);

  // Back on the home, a new search starts empty; its back button takes it away.
  ui.tap(home->search().searchButton());
  ui.advance(0.5);
  // The search view is used again for the second search, so an empty field means that the old text
  // was cleared.
  EXPECT_EQ(home->search().searchView()->searchField().text(), "");
  EXPECT_TRUE(home->search().searchView()->results().empty());
  home->search().searchView()->dismissSearchView();
  ui.advance(0.3);
  EXPECT_EQ(home->search().searchView()->superview(), nullptr);
}

TEST_F(GroupHomeActionsTest, TheCheckedLoginAndTheReturnToTheForegroundLoadTheListsAgain) {
  for (const char* notice : {MyGroupViewController::kAutoLoginThreadOver, MyGroupViewController::kSwitchToForeground}) {
    SCOPED_TRACE(notice);
    // The second round needs its own stack; with this one gone, the next push builds a new one and
    // makes it the window's root.
    navigation.reset();
    auto home = openCombined(homeReply(2, false));
    ASSERT_EQ(home->lists().listCurDataArray().size(), 2u);
    // The answer changes after the home has settled with two groups, so a third row can only come
    // from a load that the notification started.
    service.onJson(GroupAPI::kMyJoinCircles3, homeReply(3, false));
    NSNotificationCenter::defaultCenter().postNotificationName(notice);
    waitUntil([&] { return home->lists().listCurDataArray().size() == 3; });
    // "小组2" is the one group the first answer lacked, and finding it on screen shows that the
    // table was reloaded along with the list.
    EXPECT_NE(ui.findView("小组2"), nullptr) << "the new group is listed";
  }
}
