// The folder picker of a move and the two ordering screens, opened over the groups
// home as its menu and rows open them, against a fake group service.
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
#include "app/group/screens/home/GroupFolderOrderViewController.h"
#include "app/group/screens/home/GroupMoveToFolderViewController.h"
#include "app/group/data/GroupUnreadMarks.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MyGroupRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldAnswers.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// The home's top level: folders 12, 7 and 30, then the groups 21 and 22.
Json orderingHomeReply() {
  Json data = Json::array();
  for (const char* id : {"12", "7", "30"})
    data.push_back({{"isFolder", 1}, {"id", id}, {"name", std::string("文件夹") + id}, {"list", Json::array()}});
  for (const char* id : {"21", "22"})
    data.push_back({{"isFolder", 0}, {"id", id}, {"name", std::string("小组") + id}, {"folderId", "0"}});
  return {{"result", 1}, {"data", data}};
}

// "f12 f7 g1 …": the entries of a mixed list.
std::string orderingKeys(const std::vector<GroupOrFolder>& list) {
  std::string text;
  for (const auto& entry : list) {
    text += text.empty() ? "" : " ";
    if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&entry)) {
      text += "f" + (*folder)->groupFolderId;
    } else {
      text += "g" + std::get<std::shared_ptr<GroupInfo>>(entry)->groupId;
    }
  }
  return text;
}

std::string orderingFolderIds(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) {
  return GroupFolderOrderViewController::orderParameter(folders);
}

// A finger on a row's reorder handle that stays down, for a picture mid-drag.
class HeldReorder : public TableDriver {
 public:
  explicit HeldReorder(UITableView& table) : TableDriver(table), rows_(table) {}
  void hold(const NSIndexPath& indexPath, CGFloat dy) {
    UIView* handle = rows_.cellForRowAtIndexPath(indexPath)->reorderControl();
    const CGRect box = handle->bounds();
    down(handle->convertPointToView(CGPointMake(CGRectGetMidX(box), CGRectGetMidY(box)), nullptr));
    moveTo(CGPointMake(at_.x, at_.y + UIPanGestureRecognizer::kHysteresis), kStep);
    moveTo(CGPointMake(at_.x, at_.y + dy), 0.3);
  }
  void lift() {
    up(true);
    RunLoop::main().runFor(0.4);
  }

 private:
  UITableView& rows_;
};

class RecordingPickerOwner : public GroupMoveToFolderViewDelegate, public GroupMoveToFolderViewDataSource {
 public:
  std::vector<std::shared_ptr<GroupFolderInfo>> folderListForGroupMoveToEvent() const override { return folders; }
  void didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController&, int64_t parentFid) override {
    events.push_back("move " + std::to_string(parentFid));
  }
  void didTriggerCancelEvent(GroupMoveToFolderViewController&) override { events.push_back("cancel"); }
  std::vector<std::shared_ptr<GroupFolderInfo>> folders;
  std::vector<std::string> events;
};

class RecordingOrderOwner : public GroupDataOrderViewDelegate {
 public:
  void didtriggerOderChangedEvent() override { ++saved; }
  int saved = 0;
};

class GroupOrderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    GroupSqlite store;
    ASSERT_TRUE(store.createGroupSqlite());
    store.createGroupTables();
    NSUserDefaults::standardUserDefaults().setString("1000", GroupUnreadMarks::kOpenStampKey);
  }
  void TearDown() override {
    // The home loads again each time a screen over it closes: that load ends first.
    if (openedHome_) {
      EXPECT_TRUE(RunLoop::main().runUntil([&] { return !openedHome_->isRefreshingJoinedGroup(); }, 30));
    }
    NSUserDefaults::standardUserDefaults().setString("", GroupUnreadMarks::kOpenStampKey);
    AppState::shared().resetState();
  }
  // The loaded home at the root of a navigation stack.
  std::shared_ptr<MyGroupViewController> openHome() {
    service.onJson(GroupAPI::kMyJoinCircles3, orderingHomeReply());
    auto home = std::make_shared<MyGroupViewController>(MyGroupRequest{true, true});
    nav = UINavigationController::withRootViewController(home);
    ui.window().setRootViewController(nav);
    ui.advance(0.5);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !home->isRefreshingJoinedGroup(); }, 30));
    ui.advance(0.1);
    openedHome_ = home;
    return home;
  }
  void push(const std::shared_ptr<UIViewController>& screen) {
    nav->pushViewController(screen, true);
    ui.advance(0.5);
  }
  bool waitUntil(const std::function<bool()>& done) {
    const bool reached = RunLoop::main().runUntil(done, 30);
    ui.advance(0.5);
    return reached;
  }
  std::vector<FakeService::Request> sortsSent() { return service.requestsTo(GroupAPI::kUpdateMyCircleSort); }
  std::vector<FakeService::Request> folderOrdersSent() {
    return service.requestsTo(GroupAPI::kUpdateCircleFolderOrder);
  }
  static Json sentEntries(const FakeService::Request& request) {
    return parseJsonLenient(request.formValue("circle_sort")).value_or(Json());
  }

  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<MyGroupViewController> openedHome_;
};

}  // namespace

TEST_F(GroupOrderingTest, ThePickerOffersTheTopLevelFirstAndClosesWhateverItsOwnerAnswers) {
  auto home = openHome();
  auto owner = std::make_shared<RecordingPickerOwner>();
  auto group = std::get<std::shared_ptr<GroupInfo>>(home->lists().listCurDataArray()[3]);
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<GroupFolderInfo>> folders;
    bool withDataSource, withDelegate, back;
    int64_t row;
    std::vector<std::string> rows, events;
  };
  const std::vector<Case> cases = {
      {"no folders: only the top level, which reports 0", {}, true, true, false, 0, {"根目录"}, {"move 0"}},
      {"the home's folders after the top level", home->lists().folderArray(), true, true, false, 2,
       {"根目录", "文件夹12", "文件夹7", "文件夹30"}, {"move 7"}},
      {"back reports a cancel", home->lists().folderArray(), true, true, true, 0, {"根目录", "文件夹12", "文件夹7", "文件夹30"},
       {"cancel"}},
      {"no data source: no rows", home->lists().folderArray(), false, true, true, 0, {}, {"cancel"}},
      {"no delegate: a tap still closes", {}, true, false, false, 0, {"根目录"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->folders = c.folders;
    owner->events.clear();
    auto picker = std::make_shared<GroupMoveToFolderViewController>(group, 0);
    if (c.withDataSource) picker->setDataSource(owner);
    if (c.withDelegate) picker->setDelegate(owner);
    push(picker);
    std::vector<std::string> names;
    for (const auto& row : picker->rows()) names.push_back(row->groupFolderName);
    EXPECT_EQ(names, c.rows);
    for (int64_t i = 0; i < static_cast<int64_t>(names.size()); ++i) {
      UITableViewCell* cell = picker->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(i, 0));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->imageView()->image() != nullptr, i > 0) << "a folder icon on every row but the top level";
    }
    if (c.back) {
      UIView* back = nullptr;
      for (UIView* view : ui.findViewsByClass("UIButton"))
        if (view->isDescendantOfView(&*picker->view()) && view->frame().origin.x == 0) back = view;
      ASSERT_NE(back, nullptr);
      ui.tap(*back);
    } else {
      ui.tap(*picker->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(c.row, 0)));
      EXPECT_EQ(picker->chosenFolderId(), std::stoll(c.events.empty() ? "0" : c.events[0].substr(5)));
    }
    ui.advance(0.5);
    EXPECT_EQ(owner->events, c.events);
    EXPECT_EQ(nav->topViewController(), home.get()) << "the picker closed";
  }
  EXPECT_TRUE(service.requestsTo(GroupAPI::kAddCircleToFolder).empty()) << "the picker sends nothing";
}

TEST_F(GroupOrderingTest, DoneSendsTheWholeOrderOnlyAfterAMoveEvenAMoveAndBack) {
  auto home = openHome();
  auto owner = std::make_shared<RecordingOrderOwner>();
  const auto open = [&] {
    auto order = std::make_shared<GroupDataOrderViewController>();
    order->setListCurDataArray(home->lists().sharedListCurDataArray());
    order->setDelegate(owner);
    push(order);
    return order;
  };
  auto untouched = open();
  EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled()) << "完成 is the only way out";
  ui.tap(untouched->doneButton());
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), home.get());
  EXPECT_TRUE(sortsSent().empty()) << "no move, nothing sent";
  EXPECT_TRUE(nav->interactivePopGestureRecognizer()->isEnabled());

  service.onJson(GroupAPI::kUpdateMyCircleSort, {{"result", 1}, {"msg", "排序成功"}});
  auto order = open();
  TableDriver rows(order->tableView());
  rows.dragReorderHandle(NSIndexPath::indexPathForRow(0, 0), 55 * 2 + 20);
  EXPECT_EQ(orderingKeys(home->lists().listCurDataArray()), "f7 f30 f12 g21 g22") << "the home's own list moves at once";
  rows.dragReorderHandle(NSIndexPath::indexPathForRow(2, 0), -(55 * 2 + 20));
  EXPECT_EQ(orderingKeys(home->lists().listCurDataArray()), "f12 f7 f30 g21 g22");
  ui.tap(order->doneButton());
  ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home.get(); }));
  ASSERT_EQ(sortsSent().size(), 1u) << "a move and back is still a change";
  EXPECT_EQ(sentEntries(sortsSent()[0]),
            Json::parse(R"([{"id":"12","isFolder":"1","sort":"0"},{"id":"7","isFolder":"1","sort":"1"},)"
                        R"({"id":"30","isFolder":"1","sort":"2"},{"id":"21","isFolder":"0","sort":"3"},)"
                        R"({"id":"22","isFolder":"0","sort":"4"}])"));
  EXPECT_EQ(owner->saved, 1);
}

TEST_F(GroupOrderingTest, AFailedSaveOffersRetryAndCancelPutsTheHomesListBack) {
  auto home = openHome();
  auto order = std::make_shared<GroupDataOrderViewController>();
  order->setListCurDataArray(home->lists().sharedListCurDataArray());
  order->setDelegate(std::static_pointer_cast<GroupDataOrderViewDelegate>(home->rows().shared_from_this()));
  push(order);

  // A group dragged to the top, photographed while the finger is still down.
  HeldReorder finger(order->tableView());
  finger.hold(NSIndexPath::indexPathForRow(4, 0), -(55 * 3 + 65 / 2 + 20));
  ui.advance(0.2);
  EXPECT_TRUE(ui.screenshot(screenshotPath("groups-home-order.png", "qm-group-shots")));
  finger.lift();
  const std::string moved = orderingKeys(home->lists().listCurDataArray());
  ASSERT_NE(moved, "f12 f7 f30 g21 g22");

  // While the order is out, a second "完成" sends nothing and the rows take no touches.
  HeldAnswers held;
  service.on(GroupAPI::kUpdateMyCircleSort, held.answeringJson({{"result", 0}}));
  ui.tap(order->doneButton());
  ui.advance(0.1);
  EXPECT_TRUE(order->isSaving());
  EXPECT_EQ(order->hintView().m_messageCenterView()->message(), GroupDataOrderViewController::kSavingText);
  EXPECT_FALSE(order->tableView().isUserInteractionEnabled());
  ui.tap(order->doneButton());
  held.release();
  ASSERT_TRUE(waitUntil([&] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(sortsSent().size(), 1u);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), GroupDataOrderViewController::kNetworkErrorText)
      << "a failure without text";

  // "重试" sends the whole order again; the service's text and a reply without a result.
  struct Retry {
    Json reply;
    std::string shown;
  };
  for (const Retry& c : {Retry{{{"result", 0}, {"errMsg", "排序失败，请重试"}}, "排序失败，请重试"},
                         Retry{{{"msg", "没有结果"}}, GroupDataOrderViewController::kNetworkErrorText}}) {
    service.onJson(GroupAPI::kUpdateMyCircleSort, c.reply);
    const size_t sent = sortsSent().size();
    UIAlertView* alert = UIAlertView::visibleAlert();
    alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
    ASSERT_TRUE(waitUntil([&] {
      return sortsSent().size() == sent + 1 && !order->isSaving() && UIAlertView::visibleAlert();
    }));
    EXPECT_EQ(UIAlertView::visibleAlert()->message(), c.shown);
    EXPECT_EQ(sentEntries(sortsSent().back()), sentEntries(sortsSent()[0])) << "the complete order again";
  }
  EXPECT_EQ(sortsSent().size(), 3u);
  EXPECT_FALSE(order->isSaving());

  // "取消": the service kept the old order, and so does the home.
  UIAlertView* alert = UIAlertView::visibleAlert();
  alert->tapButtonAtIndex(alert->cancelButtonIndex());
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), home.get());
  EXPECT_EQ(orderingKeys(home->lists().listCurDataArray()), "f12 f7 f30 g21 g22");
  EXPECT_EQ(home->lists().sharedListCurDataArray(), order->listCurDataArray()) << "the same list object, put back";
}

TEST_F(GroupOrderingTest, TheFolderOrderGoesAsIdsJoinedByCommasAndOnlyASuccessReachesTheHome) {
  struct Case {
    std::vector<std::string> ids;
    std::string sent;
  };
  for (const Case& c : {Case{{"12", "7", "30"}, "12,7,30"}, Case{{"5"}, "5"}, Case{{}, ""}}) {
    std::vector<std::shared_ptr<GroupFolderInfo>> folders;
    for (const auto& id : c.ids) {
      folders.push_back(std::make_shared<GroupFolderInfo>());
      folders.back()->groupFolderId = id;
    }
    EXPECT_EQ(orderingFolderIds(folders), c.sent);
  }

  auto home = openHome();
  const auto open = [&] {
    auto order = std::make_shared<GroupFolderOrderViewController>();
    order->setDelegate(std::static_pointer_cast<GroupFolderOrderViewDelegate>(home->rows().shared_from_this()));
    order->setFolderArray(home->lists().folderArray());
    push(order);
    return order;
  };

  // Back after a move sends nothing and leaves the home's order.
  auto leaving = open();
  TableDriver(leaving->tableView()).dragReorderHandle(NSIndexPath::indexPathForRow(0, 0), 55 + 20);
  EXPECT_EQ(orderingFolderIds(leaving->folderArray()), "7,12,30");
  ui.tap(leaving->backButton());
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), home.get());
  EXPECT_TRUE(folderOrdersSent().empty());
  EXPECT_EQ(orderingFolderIds(home->lists().folderArray()), "12,7,30");

  // "完成" without a move sends the order anyway; a refusal keeps the screen open, and
  // while an order is out a second tap sends nothing.
  auto order = open();
  HeldAnswers held;
  service.on(GroupAPI::kUpdateCircleFolderOrder, held.answeringJson({{"result", 0}, {"errorMsg", "排序失败"}}));
  ui.tap(order->doneButton());
  ui.advance(0.1);
  EXPECT_TRUE(order->isBusy());
  EXPECT_EQ(order->messageView().message(), GroupFolderOrderViewController::kSavingText);
  ui.tap(order->doneButton());
  held.release();
  ASSERT_TRUE(waitUntil([&] { return !order->isBusy(); }));
  ASSERT_EQ(folderOrdersSent().size(), 1u);
  EXPECT_EQ(folderOrdersSent()[0].queryValue("folderId"), "12,7,30");
  EXPECT_EQ(folderOrdersSent()[0].queryValue("pid"), "0");
  EXPECT_EQ(folderOrdersSent()[0].queryValue("type"), "0");
  EXPECT_EQ(order->messageView().message(), "排序失败");
  EXPECT_EQ(nav->topViewController(), order.get());
  EXPECT_TRUE(order->doneButton().isUserInteractionEnabled());

  // No reply at all, then the new order accepted: the home takes it and the screen closes.
  service.onText(GroupAPI::kUpdateCircleFolderOrder, "busy", 503);
  ui.tap(order->doneButton());
  ASSERT_TRUE(waitUntil([&] { return !order->isBusy(); }));
  EXPECT_EQ(order->messageView().message(), GroupFolderOrderViewController::kNoReplyText);
  TableDriver(order->tableView()).dragReorderHandle(NSIndexPath::indexPathForRow(2, 0), -(55 * 2 + 20));
  service.onJson(GroupAPI::kUpdateCircleFolderOrder, {{"result", 1}, {"msg", "排序成功"}});
  ui.tap(order->doneButton());
  ASSERT_TRUE(waitUntil([&] { return orderingFolderIds(home->lists().folderArray()) == "30,12,7"; }));
  EXPECT_EQ(folderOrdersSent().back().queryValue("folderId"), "30,12,7");
  EXPECT_EQ(order->messageView().message(), "排序成功");
  ui.advance(GroupFolderOrderViewController::kCloseDelay);
  EXPECT_EQ(nav->topViewController(), home.get()) << "closed a moment after the success";
}
