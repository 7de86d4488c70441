/*
 * Runs a table view controller inside a window and checks what it does around its table. One test
 * follows a tap through selection, the push of a detail screen and the return, with and without
 * clearing the selection. The other raises and lowers the keyboard and watches the table's bottom
 * insets. Both advance the main run loop after an action so that timed work is done before the
 * result is read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewController.h"
#include "platform/ui/UITextField.h"
#include "tests/platform/ui/UIFixture.h"
#include "tests/support/ScrollDriver.h"

namespace {

// Three settings rows in two groups; a tap opens a detail screen.
class SettingsScreen : public UITableViewController {
 public:
  SettingsScreen() : UITableViewController(UITableViewStyleGrouped) {}
  int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override { return section == 0 ? 2 : 1; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "row");
    cell->textLabel()->setText("row " + std::to_string(path.section) + "." + std::to_string(path.row));
    return cell;
  }
  // The path is stored before the push, so the test can read it once the detail screen covers this
  // one. The screen must sit in a navigation controller here.
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
    selected = path;
    navigationController()->pushViewController(std::make_shared<UIViewController>(), false);
  }
  std::optional<NSIndexPath> selected;
};

class TableViewControllerTest : public UIWindowFixture {
 protected:
  // The keyboard is shared by the whole process: without the reset, one left raised would carry
  // over into the next test.
  void TearDown() override {
    UIKeyboard::shared().reset();
    UIWindowFixture::TearDown();
  }
};

TEST_F(TableViewControllerTest, LoadsAFullScreenTableItFeedsAndDeselectsTheRowOnReturning) {
  auto settings = std::make_shared<SettingsScreen>();
  auto nav = UINavigationController::withRootViewController(settings);
  window->setRootViewController(nav);
  UIViewRunDisplayPass();

  UITableView* table = settings->tableView();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(settings->view(), table);
  EXPECT_EQ(table->style(), UITableViewStyleGrouped);
  EXPECT_EQ(table->frame(), window->bounds());
  // The casts pick the matching base part of the controller, whose address can differ from that of
  // the controller itself.
  EXPECT_EQ(table->dataSource().get(), static_cast<UITableViewDataSource*>(settings.get()));
  EXPECT_EQ(table->delegate().get(), static_cast<UITableViewDelegate*>(settings.get()));
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_NE(table->cellForRowAtIndexPath({1, 0}), nullptr);

  TableDriver(*table).tapRow({1, 0});
  RunLoop::main().runFor(0.5);
  ASSERT_EQ(settings->selected, (NSIndexPath{1, 0}));
  EXPECT_EQ(nav->topViewController() == settings.get(), false);
  // The row stays selected under the detail screen; it is the return that clears it.
  EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{1, 0}));

  nav->popViewControllerAnimated(false);
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

  // With clearing turned off, the same push and pop must leave the selection at {0, 1}.
  settings->setClearsSelectionOnViewWillAppear(false);
  table->selectRowAtIndexPath(NSIndexPath{0, 1}, false, UITableViewScrollPositionNone);
  nav->pushViewController(std::make_shared<UIViewController>(), false);
  nav->popViewControllerAnimated(false);
  EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 1}));
}

TEST_F(TableViewControllerTest, TheBottomInsetsFollowTheKeyboard) {
  auto screen = std::make_shared<UITableViewController>();
  window->setRootViewController(screen);
  UITableView* table = screen->tableView();
  // The 10 at the bottom belongs to the screen. The keyboard's height is added to it, and after
  // the keyboard goes the inset must be 10 again, not 0.
  table->setContentInset(UIEdgeInsetsMake(64, 0, 10, 0));
  auto field = std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30));
  table->addSubview(field);

  field->becomeFirstResponder();
  // The extra 0.05 seconds step past the end of the keyboard's animation.
  RunLoop::main().runFor(UIKeyboard::kAnimationDuration + 0.05);
  EXPECT_EQ(table->contentInset(), UIEdgeInsetsMake(64, 0, 10 + UIKeyboard::kHeight, 0));
  EXPECT_EQ(table->scrollIndicatorInsets().bottom, UIKeyboard::kHeight);

  field->resignFirstResponder();
  RunLoop::main().runFor(UIKeyboard::kAnimationDuration + 0.05);
  EXPECT_EQ(table->contentInset(), UIEdgeInsetsMake(64, 0, 10, 0));
  EXPECT_EQ(table->scrollIndicatorInsets().bottom, 0);
}

}  // namespace
