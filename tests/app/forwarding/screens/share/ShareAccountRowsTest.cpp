/*
 * Drives the two kinds of share table row in a test window and checks their frames, texts and
 * background and what they report to their delegate. RowRecorder is the delegate of both and keeps
 * the reports in order, so a test compares whole vectors. Both tests first act on a row that has
 * no index path, where nothing may be reported, then set the path and act again.
 */
#include "app/forwarding/screens/share/ShareAccountRows.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/widgets/CustomCellBackgroundView.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// A switch report adds one entry to states and one to rows, so the two match by position until a
// test clears states alone; after that only the last row is worth reading.
struct RowRecorder : ShareViewCellDelegate, SentWeiboViewCellDelegate {
  void functionButtonPressedAtIndexPath(const NSIndexPath& indexPath) override { pressed.push_back(indexPath.row); }
  void switchStateChanged(bool on, const NSIndexPath& indexPath) override {
    states.push_back(on);
    rows.push_back(indexPath.row);
  }
  std::vector<int64_t> pressed, rows;
  std::vector<bool> states;
};

}  // namespace

TEST(ShareAccountRows, TheAccountRowReportsItsButtonOnlyWithAnIndexPathAndPlacesItsLines) {
  UIDriver ui;
  auto recorder = std::make_shared<RowRecorder>();
  const struct {
    const char* icon;
    const char* name;
    std::optional<std::string> account;
  } platforms[] = {{"bind_sina_on.png", "新浪微博", "读者"}, {"bind_tecent_on.png", "腾讯微博", std::nullopt},
                   {"bind_renren_on.png", "人人网", std::nullopt}};
  std::vector<std::shared_ptr<ShareViewCell>> rows;
  for (size_t i = 0; i < 3; ++i) {
    auto row = std::make_shared<ShareViewCell>(UITableViewCellStyleDefault, "share");
    // Stacks the rows from y 40 in steps of 60, so the third covers 160 to 220 and each button can
    // be tapped without touching another row.
    row->setFrame(CGRectMake(0, 40 + 60.0 * static_cast<double>(i), 320, 60));
    row->setImageName(platforms[i].icon);
    row->setMainTitle(platforms[i].name);
    row->setDetailTitle(platforms[i].account);
    row->setRow(static_cast<long>(i));
    row->setDelegate(recorder);
    // An account means a bound platform: functionButton shows and BindBtn hides. With nullopt it
    // is the other way round.
    row->functionButton().setHidden(!platforms[i].account);
    row->BindBtn().setHidden(platforms[i].account.has_value());
    ui.window().addSubview(row);
    row->layoutIfNeeded();
    rows.push_back(row);
  }
  ui.advance(0.1);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-rows-accounts.png")));

  // No index path yet: a press reports nothing.
  ui.tap(rows[0]->functionButton());
  EXPECT_TRUE(recorder->pressed.empty());
  rows[0]->setIndexPath(NSIndexPath::indexPathForRow(0, 0));
  rows[1]->setIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ui.tap(rows[0]->functionButton());
  // Both buttons end in the same delegate method, so only the row tells the reports apart: 0 from
  // functionButton, 1 from BindBtn.
  ui.tap(rows[1]->BindBtn());
  EXPECT_EQ(recorder->pressed, (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(rows[0]->functionButton().titleForState(UIControlStateNormal).value_or(""), "解绑");
  EXPECT_EQ(rows[1]->BindBtn().titleForState(UIControlStateNormal).value_or(""), "绑定");
  // The button is centred in the 60 point row, (60 - 25) / 2 = 17.5, and ends 10 points before the
  // right edge at 320.
  EXPECT_EQ(rows[0]->functionButton().frame(), CGRectMake(260, 17.5, 50, 25));

  // With a detail line the name sits at the top; without, centred and the line empty.
  EXPECT_EQ(rows[0]->mainTitleLabel().frame().origin.y, 5);
  EXPECT_EQ(rows[0]->detailLabel().frame().origin.y, 60 - 5 - 20);
  rows[0]->setDetailTitle(std::nullopt);
  rows[0]->layoutIfNeeded();
  EXPECT_EQ(rows[0]->mainTitleLabel().frame().origin.y, 20);
  EXPECT_EQ(rows[0]->detailLabel().text(), "");
  EXPECT_EQ(rows[0]->detailLabel().frame().size.height, 0);

  // A row number past the bottom leaves the background as it was.
  auto* before = dynamic_cast<CustomCellBackgroundView*>(rows[2]->backgroundView().get());
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->position(), CustomCellBackgroundView::kLast);
  rows[2]->setRow(3);
  // Compares addresses, not positions, so a new view with the same look would also fail here.
  EXPECT_EQ(rows[2]->backgroundView().get(), before);
}

TEST(ShareAccountRows, ThePostTargetRowReportsTheSwitchThenTogglesTheCheckButton) {
  UIDriver ui;
  auto recorder = std::make_shared<RowRecorder>();
  auto row = std::make_shared<SentWeiboViewCell>(UITableViewCellStyleDefault, "target");
  row->setFrame(CGRectMake(0, 40, 320, 44));
  row->setDelegate(recorder);
  ui.window().addSubview(row);
  row->layoutIfNeeded();
  // The 31 point button is centred in the 44 point row, (44 - 31) / 2 = 6.5, and leaves 40 points
  // free on its right.
  EXPECT_EQ(row->selectedButton().frame(), CGRectMake(320 - 71, 6.5, 31, 31));

  // Before the row has its index path nothing is reported or changed.
  row->switcherStatsChanged();
  EXPECT_TRUE(recorder->states.empty());
  EXPECT_EQ(row->selectedButton().tag(), SentWeiboViewCell::kUncheckedTag);

  row->setIndexPath(NSIndexPath::indexPathForRow(4, 0));
  // Both controls shown: one switch change reports the switch, then the check button.
  row->switcher().setOn(true);
  // One event gives two reports here, the second being the check button's new state as its tag
  // goes from unchecked to checked.
  row->switcher().sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_EQ(recorder->states, (std::vector<bool>{true, true}));
  EXPECT_EQ(row->selectedButton().tag(), SentWeiboViewCell::kCheckedTag);

  // The check-button form: two taps report true then false and the mark returns.
  recorder->states.clear();
  // The switch change above left the mark checked. Without this reset the first tap would report
  // false.
  row->selectedButton().setTag(SentWeiboViewCell::kUncheckedTag);
  row->switcher().setHidden(true);
  ui.tap(row->selectedButton());
  ui.tap(row->selectedButton());
  EXPECT_EQ(recorder->states, (std::vector<bool>{true, false}));
  EXPECT_EQ(row->selectedButton().tag(), SentWeiboViewCell::kUncheckedTag);
  EXPECT_EQ(recorder->rows.back(), 4);

  // The post screen's form: the switch alone.
  recorder->states.clear();
  row->switcher().setHidden(false);
  row->selectedButton().setHidden(true);
  row->switcher().setOn(false);
  row->switcher().sendActionsForControlEvents(UIControlEventValueChanged);
  // A single report: the hidden check button adds none of its own.
  EXPECT_EQ(recorder->states, std::vector<bool>{false});
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-rows-targets.png")));
}
