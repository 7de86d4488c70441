// The list of topic rows as a person uses it: opened by name, rows of every kind,
// taps on a row's body, name, read count and praise, and the body's menu.
#include "app/group/screens/topic/TopicRowsViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

class TopicRowsViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TopicRowsViewController::install();
    screen_ = std::dynamic_pointer_cast<TopicRowsViewController>(ScreenMakers::make(TopicRowsViewController::kScreen));
    ASSERT_TRUE(screen_);
    nav_ = std::make_shared<UINavigationController>();
    ui.window().setRootViewController(nav_);
    nav_->pushViewController(screen_, false);
    ui.advance(0.5);
  }
  void TearDown() override { ScreenMakers::removeMaker(TopicRowsViewController::kScreen); }

  SectionTopicCell& row(int64_t index) {
    auto* cell = dynamic_cast<SectionTopicCell*>(
        screen_->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    EXPECT_NE(cell, nullptr) << index;
    return *cell;
  }
  void tap(const UIView& view) {
    ui.tap(view);
    ui.advance(0.5);
  }
  void choose(const UIView& view, const std::string& item) {
    ui.longPress(view);
    ui.advance(0.3);
    bool chosen = false;
    const auto& items = UIMenuController::sharedMenuController().visibleItems();
    for (size_t i = 0; i < items.size() && !chosen; ++i)
      if (items[i].title == item) chosen = UIMenuController::sharedMenuController().performItemAtIndex(i);
    EXPECT_TRUE(chosen) << item;
    ui.advance(0.5);
  }

  UIDriver ui{DeviceProfile::iPhone6()};
  std::shared_ptr<TopicRowsViewController> screen_;
  std::shared_ptr<UINavigationController> nav_;
};

}  // namespace

TEST_F(TopicRowsViewControllerTest, TapsOnARowReachTheList) {
  SectionTopicCell& pinned = row(0);
  EXPECT_DOUBLE_EQ(pinned.frame().size.height,
                   SectionTopicRowSizes::getCellHeightWithTopicInfo(*pinned.topicInfo(), 375 - 20, 0));
  tap(pinned.contentLab());  // the sheet lies over the body: the row is selected
  tap(pinned.nameButton());
  tap(pinned.bottomLine().readBut());
  tap(pinned.bottomLine().pariseBut());
  tap(pinned.addFriendBtn());
  choose(pinned.contentLab(), "取消置顶");
  choose(pinned.contentLab(), "删除");
  EXPECT_EQ(screen_->events(), (std::vector<std::string>{"打开话题 1", "作者 王老师", "阅读者 1", "赞 1", "加好友 王老师",
                                                         "取消置顶 1", "删除 1"}));

  // The forwarded item opens from its card; an own topic's text opens its replies.
  screen_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0), UITableViewScrollPositionBottom,
                                              false);
  ui.advance(0.3);
  tap(row(2).transmitView().contentLabel());
  tap(row(3).contentLab());
  // (The label passes the touch on as well, so the list also sees the row selected.)
  EXPECT_EQ(std::vector<std::string>(screen_->events().begin() + 7, screen_->events().end()),
            (std::vector<std::string>{"转发内容 3 2", "回复列表 4", "打开话题 4"}));
}

// The picture of the docs: rows of every kind in one list.
TEST_F(TopicRowsViewControllerTest, RowsOfEveryKindOnAPage) {
  EXPECT_EQ(screen_->tableView().numberOfRowsInSection(0), 4);
  EXPECT_TRUE(ui.screenshot(screenshotPath("topic-rows-1.png", "qm-topic-shots")));
}
