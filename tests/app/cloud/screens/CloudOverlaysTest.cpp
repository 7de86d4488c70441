/*
 * Puts three cloud overlays (the search page, the "more" menu and the naming dialog) in a test
 * window and works them by taps and typing. What an overlay reports goes to a recorder set as its
 * delegate, and the tests compare that record with the state of the views. Search words are also
 * checked in the database, through a new CloudStorgeSQLite each time. The clock has to be advanced
 * after most actions, before the outcome is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudStorgeMoreView.h"
#include "app/cloud/screens/CloudStorgeNamingView.h"
#include "app/cloud/data/CloudStorgeSQLite.h"
#include "app/cloud/screens/CloudyStorgeSearchView.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps each report in order. Words of nullopt mean the page was cancelled, and the field comes
// along in either case.
struct SearchRecorder : CloudyStorgeSearchViewDelegate {
  std::vector<std::pair<std::optional<std::string>, int64_t>> calls;
  void dismissSearchViewWithSearchWords(const std::optional<std::string>& words, int64_t field) override {
    calls.emplace_back(words, field);
  }
};

// The search page over a window, its words in a fresh cloud database.
struct CloudSearchPage {
  // Runs after the members below are built, so the test home and window already exist. The table
  // is created before the page that reads from it.
  CloudSearchPage() {
    CloudStorgeSQLite().createSqliteAndTable();
    page = CloudyStorgeSearchView::create(ui.window().bounds());
    page->setDelegate(recorder);
  }
  // The visible alert is reached through a static call, so one left open by a failed check would
  // still be up for the next test.
  ~CloudSearchPage() {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  // Showing the page makes it read its words, so this waits for the reading to end before a test
  // counts rows. The result of the wait is dropped: a timeout shows up as a failed expectation in
  // the caller.
  void show() {
    ui.window().addSubview(page);
    ui.advance(0.1);
    RunLoop::main().runUntil([&] { return !page->isReadingWords(); }, 10);
    ui.advance(0.5);
  }
  // Only takes the page off the window. The fixture still holds it, so a later show() presents the
  // same object with the state it kept.
  void hide() {
    page->removeFromSuperview();
    ui.advance(0.1);
  }
  // The bar is emptied first so that words from an earlier submit don't mix with the new ones, and
  // it takes the focus so that the keyboard types into it.
  void submit(const std::string& text) {
    page->searchBar().setText("");
    page->searchBar().becomeFirstResponder();
    UIKeyboard::shared().typeText(text);
    UIKeyboard::shared().pressReturn();
    ui.advance(0.5);
  }
  // Looks only at direct children of the cell's content view and returns the first button. It
  // returns null when the row has no cell or no button, so callers check before tapping.
  UIButton* deleteButtonOfRow(int64_t row) {
    UITableViewCell* cell = page->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    if (!cell) return nullptr;
    for (const auto& sub : cell->contentView().subviews()) {
      if (auto* button = dynamic_cast<UIButton*>(sub.get())) return button;
    }
    return nullptr;
  }

  // Members are built in this order and destroyed in reverse: the page goes first and the home
  // last.
  StoreTestHome home;
  UIDriver ui;
  SettingsOverride settings{Json::object(), {"images"}};
  std::shared_ptr<SearchRecorder> recorder = std::make_shared<SearchRecorder>();
  std::shared_ptr<CloudyStorgeSearchView> page;
};

// One owner serves as delegate for both overlays. The disk record is shared, so a test can change
// it behind the menu's back and see when the menu reads it again.
struct MyDiskOwner : CloudStorgeMoreViewDelegate, CloudStorgeNamingViewDelegate {
  std::shared_ptr<CloudStorgeInfor> disk = std::make_shared<CloudStorgeInfor>();
  std::vector<bool> switches;
  int uploads = 0, lists = 0, dismissals = 0;
  std::vector<std::optional<std::string>> names;
  std::shared_ptr<CloudStorgeInfor> myCloudStorgeInfo() override { return disk; }
  void didSelectedSwichCellInCSMoreViewWithStatus(bool on) override { switches.push_back(on); }
  void didSelectedUploadCellInCSMoreView() override { ++uploads; }
  void didSelectedUploadListCellInCSMoreView() override { ++lists; }
  void dismissCSMoreView() override { ++dismissals; }
  void dismissCSNamingViewWithName(const std::optional<std::string>& name) override { names.push_back(name); }
};

}  // namespace

TEST(CloudyStorgeSearchView, SubmitChooseAndFields) {
  CloudSearchPage s;
  for (const char* word : {"星图", "春江"}) CloudStorgeSQLite().saveSearchRecord(word);
  s.show();
  // The newest word comes first: 春江 was saved after 星图.
  EXPECT_EQ(s.page->words(), (std::vector<std::string>{"春江", "星图"}));
  // Two words and the clear row below them make three.
  EXPECT_EQ(s.page->table().numberOfRowsInSection(0), 3);
  EXPECT_TRUE(s.page->searchBar().isFirstResponder());
  EXPECT_EQ(s.page->searchBar().frame(), CGRectMake(10, 27, 320 - 75, 30));
  // In a bar 245 wide, the text starts 60 in and stops 20 before the right edge: 245 - 60 - 20 =
  // 165.
  EXPECT_EQ(s.page->searchBar().textRectForBounds(CGRectMake(0, 0, 245, 30)), CGRectMake(60, 0, 165, 30));
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("cloud-search-history.png")));

  // Blank words are refused.
  s.submit(" \t ");
  ASSERT_TRUE(UIAlertView::visibleAlert());
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  EXPECT_TRUE(s.recorder->calls.empty());
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  s.ui.advance(0.5);

  // A tapped word keeps its place; a typed one moves up.
  s.ui.tap(*s.ui.findView("星图"));
  s.ui.advance(0.5);
  ASSERT_EQ(s.recorder->calls.size(), 1u);
  EXPECT_EQ(s.recorder->calls[0].first, std::optional<std::string>("星图"));
  // The field is 1 until the user picks another.
  EXPECT_EQ(s.recorder->calls[0].second, 1);
  EXPECT_EQ(CloudStorgeSQLite().getAllSearchHistory()->front(), "春江");
  // Blanks are cut at both ends only; the inner space and the ampersand stay, both in the report
  // and in the database.
  s.submit("  a b&c\t");
  EXPECT_EQ(s.recorder->calls.back().first, std::optional<std::string>("a b&c"));
  EXPECT_EQ(CloudStorgeSQLite().getAllSearchHistory()->front(), "a b&c");

  // "云盘", then cancel: the next showing still searches disks.
  s.page->showFieldSelecteView();
  s.ui.advance(0.5);
  ASSERT_TRUE(s.page->fieldPopup());
  EXPECT_EQ(s.page->fieldPopup()->alpha(), 1);
  s.ui.tap(*s.ui.findView("云盘"));
  s.ui.advance(0.5);
  EXPECT_EQ(s.page->fieldIndex(), 2);
  EXPECT_EQ(s.page->fieldPopup()->alpha(), 0);
  s.page->cancel();
  // Cancelling reports no words, yet still passes the chosen field, 2.
  EXPECT_EQ(s.recorder->calls.back().first, std::nullopt);
  EXPECT_EQ(s.recorder->calls.back().second, 2);
  s.hide();
  s.show();
  EXPECT_EQ(s.page->fieldIndex(), 2);
  EXPECT_EQ(s.page->searchBar().btnField().titleForState(UIControlStateNormal), std::optional<std::string>("云盘"));
}

TEST(CloudyStorgeSearchView, DeletingTheLastWordRemovesTheClearRow) {
  CloudSearchPage s;
  CloudStorgeSQLite().saveSearchRecord("独字");
  s.show();
  // One word plus the clear row. Deleting the word must leave 0 rows, not 1.
  ASSERT_EQ(s.page->table().numberOfRowsInSection(0), 2);
  EXPECT_TRUE(s.ui.findView(CloudyStorgeSearchView::kClearTitle));
  UIButton* remove = s.deleteButtonOfRow(0);
  ASSERT_TRUE(remove);
  s.ui.tap(*remove);
  s.ui.advance(0.5);
  EXPECT_EQ(s.page->table().numberOfRowsInSection(0), 0);
  EXPECT_EQ(s.ui.findView(CloudyStorgeSearchView::kClearTitle), nullptr);
  // With no words left the history itself is absent, not an empty list.
  EXPECT_FALSE(CloudStorgeSQLite().getAllSearchHistory());

  for (const char* word : {"一", "二"}) CloudStorgeSQLite().saveSearchRecord(word);
  // The two words went straight into the database, so the page is taken off and shown again to
  // read them.
  s.hide();
  s.show();
  s.ui.tap(*s.ui.findView(CloudyStorgeSearchView::kClearTitle));
  s.ui.advance(0.5);
  EXPECT_EQ(s.page->table().numberOfRowsInSection(0), 0);
  EXPECT_FALSE(CloudStorgeSQLite().getAllSearchHistory());
}

TEST(CloudStorgeMoreView, SwitchRowsAndOutsideTap) {
  UIDriver ui;
  SettingsOverride settings{Json::object(), {"images"}};
  auto owner = std::make_shared<MyDiskOwner>();
  owner->disk->csOpenStatus = true;
  auto menu = CloudStorgeMoreView::create(CGRectMake(0, 64, 320, 504));
  menu->setDelegate(std::static_pointer_cast<CloudStorgeMoreViewDelegate>(owner));
  ui.window().addSubview(menu);
  ui.advance(0.1);
  EXPECT_TRUE(menu->openSwitch().isOn());  // public earlier: on when shown
  EXPECT_TRUE(ui.screenshot(screenshotPath("cloud-more-menu.png")));
  ui.tap(menu->uploadRow());
  ui.tap(menu->uploadListRow());
  ui.advance(0.5);
  EXPECT_EQ(owner->uploads, 1);
  EXPECT_EQ(owner->lists, 1);
  EXPECT_EQ(owner->dismissals, 0);  // touches on the panel stay there
  ui.tap(menu->openSwitch());
  ui.advance(0.5);
  // The owner is told the new state: the switch stood on, so one tap reports false.
  EXPECT_EQ(owner->switches, (std::vector<bool>{false}));
  // The menu covers y from 64 to 568, so this point is on it but outside its panel.
  ui.tap(CGPointMake(160, 400));
  ui.advance(0.5);
  EXPECT_EQ(owner->dismissals, 1);
  owner->disk->csOpenStatus = false;
  // Changing the record is not enough in this test; the reset makes the switch follow it.
  menu->resetSwitchView();
  EXPECT_FALSE(menu->openSwitch().isOn());
}

TEST(CloudStorgeNamingView, NamesKeyboardAndOutsideTaps) {
  UIDriver ui;
  auto owner = std::make_shared<MyDiskOwner>();
  auto dialog = CloudStorgeNamingView::create(ui.window().bounds());
  dialog->setDelegate(std::static_pointer_cast<CloudStorgeNamingViewDelegate>(owner));
  dialog->setYunPanName("晓读的云盘");
  ui.window().addSubview(dialog);
  ui.advance(0.1);
  const CGRect centred = dialog->panel().frame();
  // A panel of 270 by 150 centred in 320 by 568: x is (320 - 270) / 2 = 25 and y is 209.
  EXPECT_EQ(centred, CGRectMake(25, (568 - 150) / 2.0, 270, 150));
  EXPECT_TRUE(ui.screenshot(screenshotPath("cloud-naming.png")));

  // With the keyboard up the panel sits on it; a tap outside only takes the keyboard.
  ui.tap(dialog->nameField());
  ui.advance(0.5);
  ASSERT_TRUE(dialog->nameField().isFirstResponder());
  const CGRect keyboard = UIKeyboard::shared().frame();
  EXPECT_DOUBLE_EQ(dialog->panel().frame().origin.y, 568 - keyboard.size.height - 150);
  ui.tap(CGPointMake(160, 40));
  ui.advance(0.5);
  EXPECT_FALSE(dialog->nameField().isFirstResponder());
  EXPECT_TRUE(owner->names.empty());
  EXPECT_EQ(dialog->panel().frame(), centred);
  // The same point as before, but now the keyboard is down, so the tap closes the dialog without a
  // name.
  ui.tap(CGPointMake(160, 40));
  ui.advance(0.5);
  ASSERT_EQ(owner->names.size(), 1u);
  EXPECT_EQ(owner->names[0], std::nullopt);
  EXPECT_EQ(dialog->nameField().text(), "晓读的云盘");  // an outside tap keeps the text

  dialog->nameField().setText("   ");
  ui.tap(dialog->confirmButton());
  ui.advance(0.5);
  // Confirming a blank name reports an empty string, which the owner can tell from the nullopt of
  // a dismissal.
  EXPECT_EQ(owner->names.back(), std::optional<std::string>(""));
  dialog->nameField().setText(" 春江 ");
  ui.tap(dialog->confirmButton());
  EXPECT_EQ(owner->names.back(), std::optional<std::string>("春江"));
  ui.tap(dialog->cancelButton());
  EXPECT_EQ(owner->names.back(), std::nullopt);
  // Cancel empties the field, unlike a tap outside.
  EXPECT_EQ(dialog->nameField().text(), "");
}
