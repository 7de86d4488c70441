// The groups of one folder, opened as the groups home opens it, against a fake
// group service.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/GroupDataOrderViewController.h"
#include "app/group/screens/home/GroupInFolderViewController.h"
#include "app/group/screens/home/GroupMoveToFolderViewController.h"
#include "app/group/data/records/GroupAuthority.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace {

// Plays the groups home for the folder screen. It answers the screen's questions from its own
// lists and writes each storing or refreshing call to one event list, so tests can check which
// calls came and in what order.
class RecordingFolderHome : public GroupInFolderViewDelegate {
 public:
  // Returns the shared records themselves in a new vector, in the order of the home's list. What
  // the screen changes in a group is therefore visible here, while removing a row leaves the
  // home's list alone.
  std::vector<std::shared_ptr<GroupInfo>> arrDataInAllWithGroupFolderID(const std::string& folderId) const override {
    std::vector<std::shared_ptr<GroupInfo>> found;
    for (const auto& group : groups)
      if (group->groupFolderID == folderId) found.push_back(group);
    return found;
  }
  std::vector<std::shared_ptr<GroupFolderInfo>> folderListForGroupMoveToEvent() const override { return folders; }
  void deleteGroupInfoInSqlite(const GroupInfo& group) override { events.push_back("delete " + group.groupId); }
  void updateGroupInfoInSqlite(const GroupInfo& group) override { events.push_back("update " + group.groupId); }
  void updateGroupListSqlite(const std::vector<std::shared_ptr<GroupInfo>>&) override { events.push_back("list"); }
  void refreshGroupTabImage() override { events.push_back("tab"); }
  std::vector<std::shared_ptr<GroupInfo>> groups;
  std::vector<std::shared_ptr<GroupFolderInfo>> folders;
  std::vector<std::string> events;
};

std::shared_ptr<GroupFolderInfo> pickedFolder(const std::string& id, const std::string& name) {
  auto folder = std::make_shared<GroupFolderInfo>();
  folder->groupFolderId = id;
  folder->groupFolderName = name;
  return folder;
}

// Makes a group inside folder "12", the one the fixture opens. The two rights decide which leave
// button its row offers.
std::shared_ptr<GroupInfo> folderGroup(const std::string& id, int64_t quit, int64_t dismiss) {
  auto group = std::make_shared<GroupInfo>();
  group->groupId = id;
  group->groupName = "小组" + id;
  group->groupFolderID = "12";
  // Relies on a new GroupInfo already holding both authority objects; nothing here creates them.
  group->userAuth->groupAuth->quit = quit;
  group->userAuth->groupAuth->dismiss = dismiss;
  return group;
}

// Opens the real screen against a fake home, a fake service and a real group store. Members are
// built in the order declared, and that order matters below.
class GroupInFolderViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
    homeDelegate = std::make_shared<RecordingFolderHome>();
    folder = std::make_shared<GroupFolderInfo>();
    folder->groupFolderId = "12";
    folder->groupFolderName = "课程";
  }
  void TearDown() override { AppState::shared().resetState(); }
  // Opens the folder screen as the home does: on a navigation stack under the home.
  std::shared_ptr<GroupInFolderViewController> openFolder() {
    // The second argument picks the layout: true is the note-file one, in which a long press opens
    // the ordering screen, false the standard one.
    auto screen = std::make_shared<GroupInFolderViewController>(folder, true);
    // Set before the push, so the screen can ask for its groups as soon as it loads.
    screen->setDelegate(homeDelegate);
    // Each call builds a new stack and makes it the window's root, so after a second call `nav` no
    // longer holds the earlier screen. The plain controller at the bottom stands for the home.
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(screen, false);
    ui.advance(0.5);
    return screen;
  }
  // Null when the table gives no cell for the row, or one of another class, so callers check
  // before using it.
  GroupCell* row(GroupInFolderViewController& screen, int64_t index) {
    return dynamic_cast<GroupCell*>(screen.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
  }
  // Swipes the row open and taps one of its buttons.
  void tapRowButton(GroupInFolderViewController& screen, int64_t index, const std::string& button) {
    // An ASSERT in a helper leaves only that helper and not the test. After a failure here
    // leaveThroughRow goes on and stops at its own check for the alert.
    GroupCell* cell = row(screen, index);
    ASSERT_NE(cell, nullptr);
    ui.drag(*cell, -120, 0, 0.15, 6);
    ui.advance(0.5);
    UIView* found = nullptr;
    // The title may turn up in other rows or in views that are not buttons. Only a visible button
    // inside this cell counts.
    for (UIView* view : ui.findViewsByText(button))
      if (dynamic_cast<UIButton*>(view) && !view->isHidden() && view->isDescendantOfView(cell)) found = view;
    ASSERT_NE(found, nullptr) << button;
    ui.tap(*found);
    ui.advance(0.5);
  }
  // Swipes the row open and confirms leaving through its red button.
  void leaveThroughRow(GroupInFolderViewController& screen, int64_t index, const std::string& button) {
    tapRowButton(screen, index, button);
    UIAlertView* alert = UIAlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    // Presses the first button that is not the cancel button, which confirms leaving.
    alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
    ui.advance(0.5);
  }
  void waitForLeaves(GroupInFolderViewController& screen) {
    // The answer is handled on the main run loop, so the loop has to run while waiting. After 30
    // seconds without an end the check fails.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen.isLeaving(); }, 30));
  }
  StoreTestHome home_;
  UIDriver ui;
  // Has to come before the settings, whose initialiser asks it for its base address.
  FakeService service;
  // The bundle of the override keeps the pictures, so the rows draw their icons.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  GroupSqlite store;
  std::shared_ptr<RecordingFolderHome> homeDelegate;
  std::shared_ptr<GroupFolderInfo> folder;
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

// Covers a folder without groups, then one whose three groups hold different rights, reading the
// buttons each row offers.
TEST_F(GroupInFolderViewControllerTest, AnEmptyFolderShowsItsPlaceholderAndRowsOfferActionsByRights) {
  auto empty = openFolder();
  EXPECT_FALSE(empty->emptyView().isHidden());
  EXPECT_NE(ui.findView(GroupInFolderViewController::kEmptyText), nullptr);
  EXPECT_EQ(empty->tableView().numberOfRowsInSection(0), 0);
  EXPECT_EQ(empty->messageView().alpha(), 0) << "no hint box before a hint";

  homeDelegate->groups = {folderGroup("a", 1, 1), folderGroup("b", 1, 0), folderGroup("c", 0, 0)};
  homeDelegate->groups.push_back(folderGroup("top", 1, 0));
  // Folder "0" is the top level, so this fourth group must not be listed: three of the four
  // remain.
  homeDelegate->groups.back()->groupFolderID = "0";
  auto screen = openFolder();
  EXPECT_TRUE(screen->emptyView().isHidden());
  ASSERT_EQ(screen->groups().size(), 3u);
  // Compares pointers, not contents. Later tests depend on this sharing when the screen changes a
  // group.
  EXPECT_EQ(screen->groups()[0], homeDelegate->groups[0]) << "the home's own records";
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-folder.png", "qm-group-shots")));
  struct Case {
    int64_t row;
    bool exit, dismiss;
  };
  // The first group may both quit and dismiss, but its row offers dismissal only. The second may
  // only quit, and the third offers neither.
  for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
    GroupCell* cell = row(*screen, c.row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->exitActionEnabled, c.exit) << c.row;
    EXPECT_EQ(cell->dismissActionEnabled, c.dismiss) << c.row;
    // Moving does not depend on the two rights; even the group with neither offers it.
    EXPECT_TRUE(cell->moveActionEnabled);
  }
}

// Leaves the same group twice, refused first and accepted second, and compares the list, the
// member state and the home's events after both.
TEST_F(GroupInFolderViewControllerTest, ARefusedQuitBringsTheRowBackAndASuccessfulOneDeletesTheMemberState) {
  homeDelegate->groups = {folderGroup("a", 1, 0), folderGroup("b", 1, 0)};
  // Carries nothing but the id, which is enough to find its stored member state again.
  GroupInfo b;
  b.groupId = "b";
  ASSERT_TRUE(store.insertMemberStateInfo(b));
  auto screen = openFolder();

  // The refusal is held back until the row has been looked at.
  std::promise<void> answer;
  // A shared future can be copied into the handler's capture, where a plain one could only be
  // moved.
  std::shared_future<void> answered = answer.get_future().share();
  // Frees the waiting handler on every way out. If an ASSERT ends the test early, the destructor
  // still sets the promise; otherwise the service would be left with a handler that never returns.
  // The flag keeps a second set_value from throwing.
  struct Release {
    std::promise<void>& answer;
    bool done = false;
    void now() {
      if (!std::exchange(done, true)) answer.set_value();
    }
    ~Release() { now(); }
  } release{answer};
  // Blocks until the promise is set, which holds the reply back while the test looks at the
  // screen.
  service.on(GroupAPI::kQuitCircle, [answered](const FakeService::Request&) {
    answered.wait();
    FakeService::Answer refusal;
    // A refusal is an ordinary JSON reply with result 0; its "msg" is the text the user sees.
    refusal.body = Json{{"result", 0}, {"msg", "创建者不能退出"}}.dump();
    refusal.contentType = "application/json; charset=utf-8";
    return refusal;
  });
  leaveThroughRow(*screen, 1, GroupCell::kExitTitle);
  EXPECT_EQ(screen->groups().size(), 1u) << "the row goes at once";
  // Must precede the wait: the handler cannot answer before this, so waiting first would run into
  // the time limit.
  release.now();
  waitForLeaves(*screen);
  ASSERT_EQ(screen->groups().size(), 2u);
  // The group was removed from index 1 and must return there, not merely somewhere in the list.
  EXPECT_EQ(screen->groups()[1]->groupId, "b") << "back at its index";
  EXPECT_EQ(screen->messageView().message(), "创建者不能退出");
  EXPECT_TRUE(store.existMemberStateInfo(b)) << "a refused quit keeps the member state";
  // No "delete b" is recorded, so the home was never told to drop the refused group.
  EXPECT_EQ(homeDelegate->events, std::vector<std::string>{"tab"});

  // Replaces the blocking handler, so the second attempt is accepted without being held back.
  service.onJson(GroupAPI::kQuitCircle, {{"result", 1}});
  leaveThroughRow(*screen, 1, GroupCell::kExitTitle);
  waitForLeaves(*screen);
  EXPECT_EQ(screen->groups().size(), 1u);
  EXPECT_FALSE(store.existMemberStateInfo(b));
  // The accepted quit adds two events in this order: the home drops its record, then the tab
  // picture is refreshed.
  EXPECT_EQ(homeDelegate->events, (std::vector<std::string>{"tab", "delete b", "tab"}));
  EXPECT_EQ(service.requestsTo(GroupAPI::kQuitCircle).size(), 2u);
  // Quitting and dismissing have separate requests; a row with only the right to quit must not use
  // the other one.
  EXPECT_TRUE(service.requestsTo(GroupAPI::kDisCircle).empty());
}

// Uses a single group, so the list is empty while the request runs and the placeholder has to
// follow the outcome.
TEST_F(GroupInFolderViewControllerTest, NoAnswerToADismissalRestoresTheLastGroupAndItsPlaceholderStaysHidden) {
  homeDelegate->groups = {folderGroup("a", 0, 1)};
  auto screen = openFolder();
  // A 503 with plain text carries no result, so the screen shows its own no-reply text instead of
  // one from the service.
  service.onText(GroupAPI::kDisCircle, "busy", 503);
  leaveThroughRow(*screen, 0, GroupCell::kDismissTitle);
  waitForLeaves(*screen);
  ASSERT_EQ(screen->groups().size(), 1u);
  // The group is back, so a placeholder from the moment the list was empty may not be left on
  // show.
  EXPECT_TRUE(screen->emptyView().isHidden());
  EXPECT_EQ(screen->messageView().message(), GroupInFolderViewController::kNoReplyText);

  service.onJson(GroupAPI::kDisCircle, {{"result", 1}});
  leaveThroughRow(*screen, 0, GroupCell::kDismissTitle);
  waitForLeaves(*screen);
  EXPECT_TRUE(screen->groups().empty());
  EXPECT_FALSE(screen->emptyView().isHidden()) << "the last group left";
}

TEST_F(GroupInFolderViewControllerTest, OpeningAGroupClearsItsMarkInTheSharedRecord) {
  homeDelegate->groups = {folderGroup("a", 1, 0)};
  // An unread mark in the home's own record, which the tap has to clear.
  homeDelegate->groups[0]->groupUnReadMsgCount = 1;
  auto screen = openFolder();
  GroupCell* cell = row(*screen, 0);
  ASSERT_NE(cell, nullptr);
  ui.tap(*cell);
  ui.advance(0.5);
  // Read from the home's list, not from the screen: the shared record itself has changed.
  EXPECT_EQ(homeDelegate->groups[0]->groupUnReadMsgCount, 0);
  // The home is also asked to store the change; clearing the count in memory alone would not
  // record "update a".
  EXPECT_EQ(homeDelegate->events, (std::vector<std::string>{"tab", "update a"}));
  // Calling back() on an empty vector is undefined, so the test ends here if the stack has no
  // screen.
  ASSERT_FALSE(nav->viewControllers().empty());
  // The opened screen is recognised by the name its maker gives it, so the test needs no class for
  // it.
  EXPECT_EQ(ScreenMakers::nameOf(*nav->viewControllers().back()), ScreenMakers::kEnterSection);
}

// Walks through the three outcomes of a move in turn: the same folder, a refusal, and an accepted
// move to the top level.
TEST_F(GroupInFolderViewControllerTest, AMoveGoesThroughThePickerAndOnlyAnAcceptedOneTakesTheGroupAway) {
  homeDelegate->groups = {folderGroup("a", 1, 0), folderGroup("b", 1, 0)};
  // The picker puts the top level before these two, so its row 0 is the top level, row 1 the
  // current folder "12" and row 2 folder "30".
  homeDelegate->folders = {pickedFolder("12", "课程"), pickedFolder("30", "兴趣")};
  auto screen = openFolder();
  // Looks at the top of the stack at each call and is null once another screen is there, so it
  // follows the picker as it opens and closes.
  const auto picker = [&]() { return dynamic_cast<GroupMoveToFolderViewController*>(nav->topViewController()); };
  const auto choose = [&](int64_t row) {
    ASSERT_NE(picker(), nullptr);
    UITableViewCell* cell = picker()->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr);
    ui.tap(*cell);
    ui.advance(0.5);
    // Ends at once when no request was sent; otherwise it runs the loop until the answer has been
    // handled.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isMoving(); }, 30));
    ui.advance(0.1);
  };

  // The folder the group is already in: the picker closes and nothing is sent.
  tapRowButton(*screen, 0, GroupCell::kMoveTitle);
  ASSERT_NE(picker(), nullptr);
  ASSERT_EQ(picker()->rows().size(), 3u) << "the top level and the home's folders";
  EXPECT_EQ(picker()->rows()[0]->groupFolderName, GroupMoveToFolderViewController::kTopLevelName);
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-move.png", "qm-group-shots")));
  choose(1);
  EXPECT_EQ(nav->topViewController(), screen.get());
  // Row 1 is the folder the group already lies in, so there is nothing to ask the service for.
  EXPECT_TRUE(service.requestsTo(GroupAPI::kAddCircleToFolder).empty());

  // A refusal shows its text; the group stays where it was.
  service.onJson(GroupAPI::kAddCircleToFolder, {{"result", 0}, {"errorMsg", "文件夹不存在"}});
  tapRowButton(*screen, 0, GroupCell::kMoveTitle);
  choose(2);
  // Checked before the request is read by index. The count of one also shows that the first choice
  // sent nothing.
  ASSERT_EQ(service.requestsTo(GroupAPI::kAddCircleToFolder).size(), 1u);
  EXPECT_EQ(service.requestsTo(GroupAPI::kAddCircleToFolder)[0].queryValue("folderId"), "30");
  EXPECT_EQ(service.requestsTo(GroupAPI::kAddCircleToFolder)[0].queryValue("circleId"), "a");
  // This refusal carries its text in "errorMsg", where the refused quit used "msg".
  EXPECT_EQ(screen->messageView().message(), "文件夹不存在");
  EXPECT_EQ(screen->groups().size(), 2u);
  // The home's record must not change before the service agrees; a refused move leaves it in
  // folder "12".
  EXPECT_EQ(homeDelegate->groups[0]->groupFolderID, "12");

  // "根目录" moves the group to the top level, in the home's record too.
  service.onJson(GroupAPI::kAddCircleToFolder, {{"result", 1}, {"msg", "移动成功"}});
  tapRowButton(*screen, 1, GroupCell::kMoveTitle);
  choose(0);
  // The top level is sent as folder "0", the same id its groups carry. The latest request is read,
  // since the refused one is still in the list.
  EXPECT_EQ(service.requestsTo(GroupAPI::kAddCircleToFolder).back().queryValue("folderId"), "0");
  ASSERT_EQ(screen->groups().size(), 1u);
  EXPECT_EQ(screen->groups()[0]->groupId, "a");
  // The home selects a folder's groups by this id, so the new value also keeps the group out the
  // next time the folder is opened.
  EXPECT_EQ(homeDelegate->groups[1]->groupFolderID, "0");
}

// Tries the long press in both layouts, then carries a new order from the ordering screen to the
// service and back into the folder.
TEST_F(GroupInFolderViewControllerTest, ALongPressInTheNoteFileLayoutOrdersTheFoldersGroups) {
  homeDelegate->groups = {folderGroup("a", 1, 0), folderGroup("b", 1, 0), folderGroup("c", 1, 0)};
  service.onJson(GroupAPI::kUpdateMyCircleSort, {{"result", 1}, {"msg", "排序成功"}});
  // Built by hand because openFolder always asks for the note-file layout. It is the root of its
  // stack, so a pushed screen would show up as a different top controller.
  auto standard = std::make_shared<GroupInFolderViewController>(folder, false);
  standard->setDelegate(homeDelegate);
  nav = UINavigationController::withRootViewController(standard);
  ui.window().setRootViewController(nav);
  ui.advance(0.5);
  ASSERT_NE(row(*standard, 0), nullptr);
  ui.longPress(*row(*standard, 0));
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), standard.get()) << "the standard layout does not order";

  // Replaces the window's root and `nav`, so the checks from here on look at the new stack.
  auto screen = openFolder();
  ASSERT_NE(row(*screen, 0), nullptr);
  ui.longPress(*row(*screen, 0));
  ui.advance(0.5);
  auto* order = dynamic_cast<GroupDataOrderViewController*>(nav->topViewController());
  ASSERT_NE(order, nullptr);
  // Dragging the first of three rows down by 140 points puts it last: a, b, c becomes b, c, a.
  TableDriver(order->tableView()).dragReorderHandle(NSIndexPath::indexPathForRow(0, 0), 140);
  // Makes sure the drag took effect before the button is pressed; otherwise a later failure would
  // point at the sending.
  ASSERT_TRUE(order->isChanged());
  ui.tap(order->doneButton());
  // The folder screen comes back on top after the service has answered, so the loop has to run
  // meanwhile.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->topViewController() == screen.get(); }, 30));
  ASSERT_EQ(service.requestsTo(GroupAPI::kUpdateMyCircleSort).size(), 1u);
  // The order travels as JSON text in a form field. Text that does not parse becomes a null value,
  // which fails the comparison below instead of throwing.
  const Json sent = parseJsonLenient(service.requestsTo(GroupAPI::kUpdateMyCircleSort)[0].formValue("circle_sort"))
                        .value_or(Json());
  // The flags and positions are strings, and the comparison tells "0" from 0, so sending numbers
  // would fail.
  EXPECT_EQ(sent, Json::parse(R"([{"id":"b","isFolder":"0","sort":"0"},{"id":"c","isFolder":"0","sort":"1"},)"
                              R"({"id":"a","isFolder":"0","sort":"2"}])"))
      << "only the folder's groups, counted from 0";
  ASSERT_EQ(screen->groups().size(), 3u);
  // The folder screen takes over the new order itself: the joined ids read "bca", as they were
  // sent.
  EXPECT_EQ(screen->groups()[0]->groupId + screen->groups()[1]->groupId + screen->groups()[2]->groupId, "bca");
}
