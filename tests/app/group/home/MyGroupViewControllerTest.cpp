// The groups home in its combined and sectioned layouts, against a fake group service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/home/GroupCell.h"
#include "app/group/home/GroupHomeScreens.h"
#include "app/group/home/GroupUnreadMarks.h"
#include "app/group/home/MyGroupViewController.h"
#include "app/group/records/GroupFolderInfo.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/MyGroupRequest.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Builds one group as the service sends it. The default update time 0 lies before the open stamp
// 1000 set in SetUp, so such a group has no news. There is no member count, which is why a row
// later shows 0.
Json homeGroup(int n, const std::string& folder, int64_t updated = 0) {
  return {{"isFolder", 0},        {"id", "g" + std::to_string(n)}, {"name", "小组" + std::to_string(n)},
          {"folderId", folder},   {"lastUpdateTime", updated},     {"createTime", 1},
          {"lastTopic", {{"lastUpdateUid", "u2"}}}};
}

// Builds the combined answer, in which a folder carries its own groups in "list" and top-level
// groups follow with the folder id "0". Group 100 in the folder has an update time far past the
// open stamp, so it counts as unread.
Json homeReply(int topLevel, bool withFolder) {
  Json data = Json::array();
  if (withFolder) {
    data.push_back({{"isFolder", 1}, {"id", 12}, {"name", "课程"}, {"list", {homeGroup(100, "12", 9999999999999)}}});
  }
  for (int i = 0; i < topLevel; ++i) data.push_back(homeGroup(i, "0"));
  // The folder takes position 0, so data[1] is the first top-level group and exists only when at
  // least one was added.
  if (withFolder && topLevel > 0) {
    // The first top-level group is pinned and has news.
    data[1]["top"] = 1;
    data[1]["lastUpdateTime"] = 9999999999999;
  }
  return {{"result", 1}, {"data", data}};
}

class MyGroupViewControllerTest : public ::testing::Test {
 protected:
  // The user and the store's tables have to be in place before a home is opened. The stamp 1000 is
  // the time against which the update times of the groups are judged.
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    GroupSqlite store;
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
    NSUserDefaults::standardUserDefaults().setString("1000", GroupUnreadMarks::kOpenStampKey);
  }
  // The defaults and the app state are shared by the whole process, so both are reset to keep the
  // stamp and the signed-in user out of the next test.
  void TearDown() override {
    NSUserDefaults::standardUserDefaults().setString("", GroupUnreadMarks::kOpenStampKey);
    AppState::shared().resetState();
  }
  // Opens the home as the hosts do and waits for its first load to end.
  std::shared_ptr<MyGroupViewController> openHome() {
    // The first value picks the layout: true gives the combined list used here, while the tests of
    // the sectioned layout pass false.
    auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{true, true});
    ui.window().setRootViewController(home);
    home->loadViewIfNeeded();
    home->viewWillAppear(false);
    waitForLoad(*home);
    return home;
  }
  // Watches the joined-groups request only. The combined layout needs no more; the sectioned tests
  // wait on their own conditions because recommendations are loaded too.
  void waitForLoad(MyGroupViewController& home) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !home.isRefreshingJoinedGroup(); }, 30));
    ui.advance(0.1);
  }
  StoreTestHome home_;
  UIDriver ui;
  // Declared ahead of the settings because members are initialised in the order of declaration,
  // and the settings need this service's base URL. Destruction runs in reverse, so the settings go
  // first.
  FakeService service;
  // The bundle of the override keeps the pictures, so the rows draw their icons.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
};

}  // namespace

TEST_F(MyGroupViewControllerTest, NoGroupsShowTheEmptyViewAndNoAnswerTheReloadView) {
  // The answer has to be registered before the home opens, since opening already sends the
  // request.
  service.onJson(GroupAPI::kMyJoinCircles3, {{"result", 1}, {"data", Json::array()}});
  auto home = openHome();
  EXPECT_FALSE(home->emptyView().isHidden());
  EXPECT_TRUE(home->reloadView().isHidden());
  EXPECT_NE(ui.findView(MyGroupViewController::kEmptyTitle), nullptr);
  EXPECT_NE(ui.findView(MyGroupViewController::kEmptySubtitle), nullptr);
  EXPECT_FALSE(home->spinner().isAnimating());

  // The earlier load succeeded with no groups, so there is still nothing to show when this one
  // fails, and the reload view replaces the empty view.
  service.onText(GroupAPI::kMyJoinCircles3, "busy", 503);
  home->refreshList();
  waitForLoad(*home);
  EXPECT_FALSE(home->reloadView().isHidden()) << "nothing loaded and no answer";
  EXPECT_TRUE(home->emptyView().isHidden());
  EXPECT_EQ(home->reloadView().noticeLabel().text(), MyGroupViewController::kReloadTitle);
  EXPECT_FALSE(home->spinner().isAnimating());

  // A tap on the reload view loads again.
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(2, false));
  // The two groups checked below can only come from a new request, so they prove that the tap
  // started one.
  ui.tap(home->reloadView());
  waitForLoad(*home);
  EXPECT_TRUE(home->reloadView().isHidden());
  EXPECT_EQ(home->listCurDataArray().size(), 2u);
}

TEST_F(MyGroupViewControllerTest, ElevenTopLevelGroupsShowTheEndOfListAndTenDoNot) {
  // Ten groups is the largest list without the end mark; the eleventh brings it in.
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(10, false));
  auto home = openHome();
  EXPECT_EQ(home->groupCurArray().size(), 10u);
  // The footer is compared by identity, so it has to be the home's own end-of-list view and not
  // merely one with the same text.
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
  // With 11 groups already listed, a failed refresh keeps them and shows no reload view, unlike a
  // failure on an empty list.
  EXPECT_EQ(home->listCurDataArray().size(), 11u);
  EXPECT_TRUE(home->reloadView().isHidden());
  EXPECT_FALSE(home->spinner().isAnimating());
}

TEST_F(MyGroupViewControllerTest, AGroupInAFolderMarksTheFolderButIsNotAtTopLevel) {
  service.onJson(GroupAPI::kMyJoinCircles3, homeReply(2, true));
  auto home = openHome();
  // The lists count differently. The visible rows are the folder and two groups, 3 in all;
  // groupArray holds the two groups and the one in the folder, also 3; groupCurArray holds just
  // the 2 at the top level.
  ASSERT_EQ(home->listCurDataArray().size(), 3u);
  ASSERT_EQ(home->folderArray().size(), 1u);
  EXPECT_EQ(home->groupArray().size(), 3u);
  EXPECT_EQ(home->groupCurArray().size(), 2u);
  ASSERT_EQ(home->arrDataInAllWithGroupFolderID("12").size(), 1u);
  // Group 100 was updated long after the stamp 1000, so it has one unread mark, which the folder
  // row passes on below.
  EXPECT_EQ(home->arrDataInAllWithGroupFolderID("12")[0]->groupUnReadMsgCount, 1);

  auto* folderRow =
      dynamic_cast<GroupFolderCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  // The cast gives null when the row is missing or of another cell class, so this check also
  // proves that the folder comes first.
  ASSERT_NE(folderRow, nullptr);
  EXPECT_FALSE(folderRow->unreadDot().isHidden()) << "the folder holds a marked group";
  EXPECT_NE(folderRow->iconView().image(), nullptr);
  auto* groupRow =
      dynamic_cast<GroupCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(groupRow, nullptr);
  EXPECT_TRUE(groupRow->useNoteFileLayer());
  // The answer carries no member count, so the line reads 0 people.
  EXPECT_EQ(groupRow->detailLabel().text(), "共享给0人");
  EXPECT_FALSE(groupRow->topMark().isHidden()) << "pinned, at the top level";
  EXPECT_FALSE(groupRow->unreadDot().isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-folders.png", "qm-group-shots")));

  // One open row at a time: a swipe on a second row only closes the first.
  groupRow->exitActionEnabled = true;
  // The negative distance drags the row to the left, which opens its menu; the exit action
  // switched on above gives the menu something to show.
  ui.drag(*groupRow, -120, 0, 0.15, 6);
  ui.advance(0.5);
  ASSERT_TRUE(groupRow->isMenuOpen());
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-swiped-row.png", "qm-group-shots")));
  auto* second =
      dynamic_cast<GroupCell*>(home->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  ASSERT_NE(second, nullptr);
  ui.drag(*second, -120, 0, 0.15, 6);
  ui.advance(0.5);
  // The second swipe is used up by closing the first menu, so afterwards neither row is open and
  // another swipe would be needed to open the second.
  EXPECT_FALSE(groupRow->isMenuOpen());
  EXPECT_FALSE(second->isMenuOpen());
}

TEST_F(MyGroupViewControllerTest, TheHomeTabOpensTheHomeByNameWithItsArguments) {
  // The name can be resolved only after this call has registered the screens, so it comes before
  // ScreenMakers::make.
  GroupHomeScreens::install();
  auto screen = ScreenMakers::make("MyGroupViewController", Json{{"isFromNote", true}, {"isFromWeb", true}});
  auto home = std::dynamic_pointer_cast<MyGroupViewController>(screen);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isFromNote());
  EXPECT_TRUE(home->isFromWeb());
  // No argument is named for this; it follows from the arguments passed in.
  EXPECT_TRUE(home->hideRecommend());
}

TEST_F(MyGroupViewControllerTest, TheSectionedLayoutPagesRecommendationsBy25AndListsAMovedGroupOnce) {
  // The sectioned answer lists folders and groups separately, and a group belongs to a folder by
  // its "folderId" alone. Group 100 points to folder 12 and so is missing from the two rows of the
  // top-level section.
  Json joined = Json::array({homeGroup(1, "0"), homeGroup(2, "0"), homeGroup(100, "12")});
  joined[0]["top"] = 1;
  service.onJson(GroupAPI::kMyJoinCircles,
                 {{"result", 1}, {"data", {{"folder_list", {{{"id", 12}, {"name", "课程"}}}}, {"list", joined}}}});
  // The recommendations: 30 in all; the first answer holds only 24 of page 1.
  std::vector<std::string> pagesAsked;
  int64_t firstAnswerSize = 24;
  // The handler keeps references to the two local variables, so they have to stay alive as long as
  // the home can send requests.
  service.on(GroupAPI::kRecomCircleList, [&pagesAsked, &firstAnswerSize](const FakeService::Request& request) {
    const int64_t page = std::stoll(request.queryValue("page"));
    // The size is chosen before the page is recorded: the list of pages is empty only on the first
    // request, so only that one is cut to 24. Swapping these two lines would give the first answer
    // 25.
    const int64_t size = pagesAsked.empty() ? firstAnswerSize : 25;
    pagesAsked.push_back(request.queryValue("page"));
    Json list = Json::array();
    // Page 1 starts at 0 and page 2 at 25. The total of 30 caps the second page, which therefore
    // brings 5 groups, r25 to r29.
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
  // The joined groups and the recommendations arrive separately, so the screen is at rest only
  // when all three flags are down.
  const auto settled = [&home] {
    return !home->isLoadingData() && !home->isRefreshingRecommendGroup() && !home->isRefreshingJoinedGroup();
  };
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  ui.advance(0.1);

  // Four sections: the folder, no join request, the top-level groups, the recommendations.
  UITableView& table = home->tableView();
  EXPECT_EQ(home->numberOfSetionsInMyTableView(table), 4);
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kFolderSection), 1);
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kCheckSection), 0);
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kGroupSection), 2);
  EXPECT_EQ(home->numberOfRowsInSection(table, MyGroupViewController::kRecommendSection), 24);
  EXPECT_EQ(home->heightForHeaderInSection(table, MyGroupViewController::kRecommendSection), 30);
  EXPECT_EQ(home->heightForHeaderInSection(table, MyGroupViewController::kGroupSection), 0);
  EXPECT_EQ(home->totalRecommendDataNum(), 30);
  EXPECT_EQ(pagesAsked, std::vector<std::string>{"1"});
  // The pinned group offers unpinning, the other pinning.
  auto pinned = std::dynamic_pointer_cast<GroupCell>(home->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 2)));
  auto other = std::dynamic_pointer_cast<GroupCell>(home->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 2)));
  ASSERT_TRUE(pinned && other);
  EXPECT_TRUE(pinned->cancelTopActionEnabled && !pinned->topActionEnabled);
  EXPECT_TRUE(other->topActionEnabled && !other->cancelTopActionEnabled);

  // 24 loaded: page 1 again, whose groups are listed once, at their new place; 25: page 2.
  home->loadMoreRecommendGroups();
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  // The next page follows from the number of groups loaded, at 25 a page: 24 do not fill page 1,
  // so it is asked for again.
  EXPECT_EQ(pagesAsked, (std::vector<std::string>{"1", "1"}));
  ASSERT_EQ(home->recommendGroupArray().size(), 25u);
  // The second answer repeats r0 to r23 and adds r24. Checking each id in order shows that the
  // repeated groups were neither doubled nor moved behind the new one.
  for (size_t i = 0; i < 25; ++i) EXPECT_EQ(home->recommendGroupArray()[i]->groupId, "r" + std::to_string(i));
  // Now 25 groups fill one page, so page 2 is due, and its 5 groups bring the list to the total of
  // 30.
  home->loadMoreRecommendGroups();
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  EXPECT_EQ(pagesAsked, (std::vector<std::string>{"1", "1", "2"}));
  EXPECT_EQ(home->recommendGroupArray().size(), 30u);

  // Everything loaded: no more requests.
  home->loadMoreRecommendGroups();
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  // The count of 30 loaded groups has reached the reported total, so the call sends nothing and
  // the list of pages stays at three.
  EXPECT_EQ(pagesAsked.size(), 3u);
  EXPECT_FALSE(home->spinner().isAnimating());

  // Pulled up with everything loaded and the bottom in view: the end of the list.
  table.setContentOffset(CGPointMake(0, 0));
  EXPECT_FALSE(home->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table)) << "the bottom not in view";
  EXPECT_NE(table.tableFooterView().get(), &home->endOfListView());
  // The list widget asks the home as the list is pulled past its bottom.
  table.setContentOffset(CGPointMake(0, table.contentSize().height - table.bounds().size.height + 1));
  EXPECT_EQ(table.tableFooterView().get(), &home->endOfListView());

  // The next appearance reloads only the joined groups.
  home->viewWillAppear(false);
  ASSERT_TRUE(RunLoop::main().runUntil(settled, 30));
  // The recommendations are not asked for again and their 30 groups stay, while the joined groups
  // now count two requests, one for each appearance.
  EXPECT_EQ(pagesAsked.size(), 3u);
  EXPECT_EQ(service.requestsTo(GroupAPI::kMyJoinCircles).size(), 2u);
  EXPECT_EQ(home->recommendGroupArray().size(), 30u);
}

TEST_F(MyGroupViewControllerTest, TheSectionedLayoutWithNeitherListShowsTheReloadViewAndNoSpinner) {
  service.onText(GroupAPI::kMyJoinCircles, "busy", 503);
  // This answer reports success, but its "list" is a text, which gives no groups. With the joined
  // groups refused as well, neither half has anything to show.
  service.onJson(GroupAPI::kRecomCircleList, {{"result", 1}, {"data", {{"list", "not a list"}}}});
  auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{false, true});
  ui.window().setRootViewController(home);
  home->loadViewIfNeeded();
  home->viewWillAppear(false);
  ASSERT_TRUE(RunLoop::main().runUntil([&home] { return !home->isLoadingData(); }, 30));
  ui.advance(0.1);
  EXPECT_FALSE(home->reloadView().isHidden());
  EXPECT_FALSE(home->spinner().isAnimating());
  EXPECT_TRUE(home->recommendGroupArray().empty());
  // Nothing loaded, nothing to page.
  home->loadMoreRecommendGroups();
  // The flag is read right after the call, without running the loop, so it shows that no request
  // was started; the count below still has only the one sent on opening.
  EXPECT_FALSE(home->isRefreshingRecommendGroup());
  EXPECT_TRUE(service.requestsTo(GroupAPI::kRecomCircleList).size() == 1u);
}
