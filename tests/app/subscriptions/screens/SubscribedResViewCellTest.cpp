/*
 * Checks one subscription row in a window of its own, without the list around it. Each test makes
 * a row of some kind, binds an item, then swipes, taps or presses its buttons and looks at the
 * panel position, the edit status and the calls its owner received. The owner is a recorder whose
 * answers a test can switch, which shows where the row must ask before it opens or closes. Slides
 * and alerts need simulated time, so checks made before the clock is advanced see the state in the
 * middle of a slide.
 */
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"

#include <gtest/gtest.h>

#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UILabel.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace subscribed_row_test {

// Records what the row hands over and answers its questions as told.
class RowOwner : public SubscribedResViewCellDelegate {
 public:
  // The comma operator counts the call first and then returns true, so each event is recorded and
  // reported as handled.
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem&) override { return ++deletes, true; }
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem&) override { return ++moves, true; }
  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem&) override { return ++taps, true; }
  bool didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>&) override {
    return ++folderTaps, true;
  }
  // Counts every question, also those answered with no, so a test can tell a row that asked in
  // vain from one that never asked.
  std::optional<bool> canShowEditStatus() override { return ++showAsked, mayShow; }
  std::optional<bool> canCloseEditStatu() override { return mayClose; }
  std::optional<bool> canTriggerSwipeEvent() override { return maySwipe; }

  // Everything is allowed to begin with; a test turns off a single answer to see that this one
  // alone stops the row.
  bool mayShow = true, mayClose = true, maySwipe = true;
  int deletes = 0, moves = 0, taps = 0, folderTaps = 0, showAsked = 0;
};

// The category goes into the JSON without quotes, so it has to be a valid JSON value by itself,
// such as a number. A `top` of 2 makes the fixed resource that refuses to open.
std::shared_ptr<QMResInfo> resource(const std::string& cate, int64_t unread = 0, int64_t top = 0) {
  auto res = std::make_shared<QMResInfo>();
  res->cateIdStr = cate;
  res->resUID = "r1";
  res->unReadMsgCount = unread;
  res->resTop = top;
  res->resJsonContent = R"({"name":"大学物理","cataid":)" + cate + "}";
  return res;
}

class SubscribedResViewCellTest : public ::testing::Test {
 protected:
  // Has to come before bind and panelX, which use the row it stores. A second call replaces the
  // stored row but doesn't take the earlier one out of the window.
  SubscribedResViewCell& row(SubscribedRowKind kind = SubscribedRowKind::Own) {
    cell = SubscribedResViewCell::make(kind, "cellIdentifierres");
    cell->setFrame(CGRectMake(0, 0, 320, 65));
    cell->setDelegate(owner);
    ui.window().addSubview(cell);
    return *cell;
  }
  // Lays the row out at once, so frames and titles can be checked without waiting for a layout
  // pass.
  void bind(const SubscribedItem& item) {
    cell->bindDataToCellWithInfo(item);
    cell->layoutIfNeeded();
  }
  // 0 when the panel is closed, and negative when the content has slid left to uncover the
  // buttons.
  CGFloat panelX() const { return cell->contentPanel().frame().origin.x; }

  // Declared first and so destroyed last: the window outlives the fixture's hold on the row and
  // its owner.
  UIDriver ui;
  std::shared_ptr<RowOwner> owner = std::make_shared<RowOwner>();
  std::shared_ptr<SubscribedResViewCell> cell;
};

TEST_F(SubscribedResViewCellTest, EachKindMakesItsOwnRowWithItsParts) {
  const struct {
    SubscribedRowKind kind;
    bool panel;   // the control panel a left swipe uncovers
    bool addTo;   // the add button
    bool added;   // the added button
    bool petals;  // the petal badge
  } cases[] = {
      {SubscribedRowKind::Own, true, false, false, true},
      {SubscribedRowKind::Recommended, false, true, true, true},
      {SubscribedRowKind::OtherUser, true, true, false, true},
      {SubscribedRowKind::TextEntry, false, false, false, false},
      {SubscribedRowKind::SearchHit, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    row(c.kind);
    EXPECT_EQ(cell->kind(), c.kind);
    EXPECT_EQ(cell->contentPanel().superview(), &cell->contentView());
    EXPECT_EQ(cell->getBtnOffsetAfterLayoutControlButtons(), 0) << "nothing bound, no buttons";
    // Parts that a kind may lack come back as pointers, null when absent, so one table can state
    // for each kind what must be there.
    EXPECT_EQ(cell->addToButton() != nullptr, c.addTo);
    EXPECT_EQ(cell->addedButton() != nullptr, c.added);
    EXPECT_EQ(cell->petalButton() != nullptr, c.petals);
    // An item may also be a bare string, which then becomes the title; all five kinds have to
    // accept it, including those without buttons.
    bind(std::string("全部资源"));
    EXPECT_EQ(cell->titleLabel().text(), "全部资源");
    // The control panel comes back as a reference and can't be compared with null, so it is asked
    // for only where the kind has one.
    if (c.panel) {
      EXPECT_EQ(cell->controlPanel().superview(), &cell->contentView());
    }
    // The next round makes a new row at the same place, so this one leaves the window first.
    cell->removeFromSuperview();
  }
}

TEST_F(SubscribedResViewCellTest, TheUnreadBadgeSizesItsTextByCountAndHidesAtZero) {
  row();
  const struct {
    int64_t count;
    CGFloat size;
  } cases[] = {{1, 13}, {8, 13}, {9, 10}, {10, 12}, {98, 12}, {99, 10}, {1000, 10}};
  for (const auto& c : cases) {
    cell->setMsgCount(c.count);
    EXPECT_FALSE(cell->msgCountLabel().isHidden()) << c.count;
    EXPECT_EQ(cell->msgCountLabel().text(), std::to_string(c.count));
    EXPECT_EQ(cell->msgCountLabel().font()->pointSize(), c.size) << c.count;
  }
  // The label still shows 1000 from the loop above, so this also proves that the old text is
  // cleared and not merely hidden.
  for (const int64_t none : {0, -3}) {
    cell->setMsgCount(none);
    EXPECT_TRUE(cell->msgCountLabel().isHidden()) << none;
    EXPECT_EQ(cell->msgCountLabel().text(), "");
  }
}

TEST_F(SubscribedResViewCellTest, ASearchHitInNoFolderShowsADisabledRootButton) {
  row(SubscribedRowKind::SearchHit);
  // A search hit is bound together with its folder; null means it lies in none, and the button
  // then names the root and can't be pressed.
  cell->bindDataToCellWithInfo(resource(QMResInfo::kCateBook), nullptr);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->flodButton().titleForState(UIControlStateNormal), SubscribedResViewCell::kRootFolderTitle);
  EXPECT_FALSE(cell->flodButton().isEnabled());
  EXPECT_DOUBLE_EQ(cell->flodButton().alpha(), 0.4);
  EXPECT_FALSE(cell->flodButton().isHidden());

  auto folder = std::make_shared<FolderInfor>();
  folder->cfName = "物理";
  // The same row is bound again, as happens when a list reuses it, so the title, the enabled state
  // and the alpha of the earlier item must all be replaced.
  cell->bindDataToCellWithInfo(resource(QMResInfo::kCateBook), folder);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->flodButton().titleForState(UIControlStateNormal), "物理");
  EXPECT_TRUE(cell->flodButton().isEnabled());
  EXPECT_DOUBLE_EQ(cell->flodButton().alpha(), 1);
  cell->flodButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(owner->folderTaps, 1);
  EXPECT_EQ(cell->getBtnOffsetAfterLayoutControlButtons(), -50) << "a search hit can only be moved";
}

TEST_F(SubscribedResViewCellTest, TheActionButtonsFollowTheBoundItem) {
  row();
  EXPECT_EQ(cell->getBtnOffsetAfterLayoutControlButtons(), 0) << "nothing bound";
  bind(resource(QMResInfo::kCateBook));
  // The offset is negative because the content moves left by the width of the buttons. The delete
  // button takes 75 of these 125 points for its longer title, which leaves 50, as much as a search
  // hit needs for moving.
  EXPECT_EQ(cell->getBtnOffsetAfterLayoutControlButtons(), -125);
  EXPECT_EQ(cell->deleteButton().titleForState(UIControlStateNormal), "取消订阅");
  EXPECT_EQ(cell->deleteButton().frame().size.width, 75);
  bind(resource(QMResInfo::kCateCourse));
  EXPECT_EQ(cell->getBtnOffsetAfterLayoutControlButtons(), -100);
  EXPECT_EQ(cell->deleteButton().titleForState(UIControlStateNormal), "删除");
  bind(std::make_shared<FolderInfor>());
  // A folder shows all four buttons, 200 points in total or 50 for each.
  EXPECT_EQ(cell->getBtnOffsetAfterLayoutControlButtons(), -200);
  for (UIButton* b : {&cell->moveButton(), &cell->deleteButton(), &cell->editButton(), &cell->publishButton()}) {
    EXPECT_FALSE(b->isHidden());
  }
}

// The swipe rules: what a left or right swipe does from each position of the panel.
TEST_F(SubscribedResViewCellTest, SwipesOpenAndCloseThePanelOnlyFromTheirOwnPosition) {
  row();
  bind(resource(QMResInfo::kCateBook));
  const CGFloat offset = cell->getBtnOffsetAfterLayoutControlButtons();

  // True stands for a left swipe and false for a right one. The panel is closed here, so a right
  // swipe finds nothing to close.
  cell->handleSwipe(false);
  ui.advance(0.5);
  EXPECT_EQ(panelX(), 0) << "a right swipe off the offset does nothing";
  EXPECT_FALSE(cell->editStatus());

  cell->handleSwipe(true);
  EXPECT_TRUE(cell->editStatus()) << "open at once";
  // The status changes before the slide and the buttons become active after it, so a touch during
  // the movement can't press one.
  EXPECT_FALSE(cell->controlPanel().isUserInteractionEnabled()) << "the buttons wait for the slide";
  ui.advance(0.5);
  EXPECT_EQ(panelX(), offset);
  EXPECT_TRUE(cell->controlPanel().isUserInteractionEnabled());

  cell->handleSwipe(true);
  ui.advance(0.5);
  EXPECT_EQ(panelX(), offset) << "a left swipe off x 0 does nothing";

  owner->mayClose = false;
  cell->handleSwipe(false);
  ui.advance(0.5);
  EXPECT_EQ(panelX(), offset) << "the owner keeps it open";
  owner->mayClose = true;
  cell->handleSwipe(false);
  // Closing runs the other way round from opening: the status holds until the slide is over, so
  // code that asks in between still sees an open row.
  EXPECT_TRUE(cell->editStatus()) << "closed only when the slide ends";
  ui.advance(0.5);
  EXPECT_EQ(panelX(), 0);
  EXPECT_FALSE(cell->editStatus());
  EXPECT_FALSE(cell->controlPanel().isUserInteractionEnabled());

  owner->mayShow = false;
  cell->handleSwipe(true);
  ui.advance(0.5);
  EXPECT_EQ(panelX(), 0) << "the owner closed another row instead";
  owner->mayShow = true;
  owner->maySwipe = false;
  cell->handleSwipe(true);
  ui.advance(0.5);
  EXPECT_EQ(panelX(), 0) << "swipes switched off";
  // Swipes are allowed again before selection mode is switched on, so that the mode alone accounts
  // for the row staying shut.
  owner->maySwipe = true;
  cell->enableSelectedModel(true);
  cell->handleSwipe(true);
  ui.advance(0.5);
  EXPECT_FALSE(cell->editStatus()) << "selection mode ignores swipes";
}

TEST_F(SubscribedResViewCellTest, AFixedResourceNeverOpensButLetsTheOwnerCloseAnother) {
  row();
  bind(resource(QMResInfo::kCateBook, 0, 2));
  // Both directions are tried, since a right swipe on a fixed row asks the owner as well; that
  // makes the two questions counted below.
  for (const bool left : {true, false}) {
    cell->handleSwipe(left);
    ui.advance(0.5);
    EXPECT_EQ(panelX(), 0);
    EXPECT_FALSE(cell->editStatus());
  }
  EXPECT_EQ(owner->showAsked, 2) << "each swipe asks, so the owner can close an open row";
}

TEST_F(SubscribedResViewCellTest, ATapClosesAnOpenPanelAndOtherwiseReachesTheOwner) {
  row();
  bind(resource(QMResInfo::kCateBook));
  ui.tap(CGPointMake(160, 32));
  ui.advance(0.5);
  EXPECT_EQ(owner->taps, 1);

  // A 200-point drag to the left through the touch path, where the other swipes call handleSwipe
  // directly.
  ui.drag(CGPointMake(300, 32), CGPointMake(100, 32), 0.1, 6);
  ui.advance(0.5);
  ASSERT_TRUE(cell->editStatus()) << "a finger swiping left opens the panel";
  EXPECT_LT(panelX(), 0);
  ui.screenshot(screenshotPath("subscriptions-row-open-panel.png"));
  // With the content moved 125 points left, it covers the row up to x 195. A tap at 60 therefore
  // lands on the content and not on a button.
  ui.tap(CGPointMake(60, 32));
  ui.advance(0.5);
  EXPECT_EQ(panelX(), 0);
  EXPECT_FALSE(cell->editStatus());
  EXPECT_EQ(owner->taps, 1) << "the tap only closed the panel";

  cell->handleSwipe(true);
  ui.advance(0.5);
  // Without animation the close is complete on return, so the checks follow with no time advanced.
  cell->closeEditStatusAnimated(false);
  EXPECT_EQ(panelX(), 0);
  EXPECT_FALSE(cell->editStatus());
  EXPECT_FALSE(cell->controlPanel().isUserInteractionEnabled());
}

TEST_F(SubscribedResViewCellTest, DeleteAsksFirstWithTheTextOfTheItem) {
  const struct {
    const char* cate;
    const char* message;
  } cases[] = {{QMResInfo::kCateCourse, "真的要删除课程吗(>﹏<)"},
               {SubscribedResViewCell::kUserFolderCate, "真的要删除文件夹吗(>﹏<)"},
               {QMResInfo::kCateSpecialTopic, "真的要取消订阅吗(>﹏<)"},
               {QMResInfo::kCateBook, "真的要取消订阅吗(>﹏<)"}};
  row();
  for (const auto& c : cases) {
    bind(resource(c.cate));
    // Lays the buttons out for the item just bound, since the same row serves all four cases.
    cell->getBtnOffsetAfterLayoutControlButtons();
    cell->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    EXPECT_EQ(UIAlertView::visibleAlert()->title(), "提示");
    EXPECT_EQ(UIAlertView::visibleAlert()->message(), c.message) << c.cate;
    // Button 0 is 取消. The time after it lets the alert go, so the next round finds its own alert
    // and not this one.
    UIAlertView::visibleAlert()->tapButtonAtIndex(0);
    ui.advance(0.5);
  }
  EXPECT_EQ(owner->deletes, 0) << "取消 does nothing";
  // The book from the last round is still bound, so this press asks about it again, and only the
  // confirming button reaches the owner.
  cell->deleteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->tapButtonAtIndex(UIAlertView::visibleAlert()->firstOtherButtonIndex());
  ui.advance(0.5);
  EXPECT_EQ(owner->deletes, 1);
  // Moving asks nothing first: the owner hears of it within the press itself.
  cell->moveButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(owner->moves, 1);
}

}  // namespace subscribed_row_test
