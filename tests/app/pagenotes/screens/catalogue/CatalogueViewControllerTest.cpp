/*
 * Opens the contents panel over a simulated window and checks its rows, tabs, night mode and the
 * calls it makes to the reader behind it. The fixture redirects the service host to a fake one
 * that answers the contents request, and open() shows the panel and waits until its list has
 * stopped loading. A test therefore sets up the book, the service's answer or the reader's epub
 * contents before open(). Taps then go through the panel to a recording delegate, whose counters
 * and lists are what the tests compare.
 */
#include "app/pagenotes/screens/catalogue/CatalogueViewController.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/category_info.h"
#include "app/pagenotes/data/BookCataXmlParser.h"
#include "app/pagenotes/screens/catalogue/CataLogueEmptyView.h"
#include "app/pagenotes/screens/catalogue/CatalogueTableViewCell.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/pagenotes/data/CatalogueTestSupport.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/TemporaryAppHome.h"
#include "tests/support/UIDriver.h"

namespace {

using catalogue_test::frontMatterBook;
using catalogue_test::twoLevelContents;

// The reader behind the panel: what it was asked.
class RecordingCatalogueReader : public CatalogueViewControllerDelegate {
 public:
  void catalogueExit() override { ++exits; }
  void selectPage(int page) override { pages.push_back(page); }
  void categoryChange(const std::shared_ptr<category_info>& category) override { categories.push_back(category); }
  void epubCatelogueSelected(const epubCatelogueInfo& entry) override { chapters.push_back(entry.chapterName); }
  std::vector<epubCatelogueInfo> getEpubArrCatalogList() override { return epubContents; }
  // Returning null leaves the note list without notes, so its empty message appears; the counter
  // shows how often the list asked.
  std::shared_ptr<note_info> noteInfoForBook() override {
    ++noteRequests;
    return nullptr;
  }

  int exits = 0;
  int noteRequests = 0;
  std::vector<int> pages;
  std::vector<std::shared_ptr<category_info>> categories;
  std::vector<std::string> chapters;
  std::vector<epubCatelogueInfo> epubContents;
};

class CatalogueViewControllerTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    TemporaryAppHome::SetUp();
    // Set after the base class has prepared its home and taken back before that home goes, so
    // TearDown() runs in the opposite order, with the panel released first of all.
    settings = std::make_unique<SettingsOverride>(SettingsOverride::serviceHostsAt(service.baseUrl()));
    service.onText(BookCataXmlParser::kRequestPath, twoLevelContents());
  }
  void TearDown() override {
    panel.reset();
    settings.reset();
    TemporaryAppHome::TearDown();
  }

  // The panel over the window, opened on the contents tab, its rows loaded.
  void open(std::shared_ptr<book_info> book, UIDriver& ui) {
    panel = std::make_shared<CatalogueViewController>();
    panel->setBookInfor(book);
    // The delegate must be in place before the panel is shown, because an epub book takes its
    // contents from it.
    panel->setDelegate(reader);
    panel->view()->setFrame(ui.window().bounds());
    ui.window().addSubview(panel->sharedViewHandle());
    UIView::animateWithDuration(CatalogueViewController::kAnimationDuration, [this] { panel->showContentView(); });
    ui.advance(0.5);
    // Loading may still be running after the animation, hence the wait of up to 10 seconds for any
    // other state, failure included. An ASSERT that fails here leaves open() but not the calling
    // test.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [this] { return panel->catalogList()->loadState() != BookCatalogListView::kStateLoading; }, 10));
    ui.advance(0.1);
  }

  // Asks the list for the cell directly, so the row need not be on screen. A cell of another type
  // yields an empty string.
  std::string rowTitle(int64_t row) {
    auto cell = std::dynamic_pointer_cast<CatalogueTableViewCell>(
        panel->catalogList()->cellForRowAtIndexPath(panel->catalogList()->tableView(), NSIndexPath::indexPathForRow(row, 0)));
    return cell ? cell->titleLabel()->text() : "";
  }

  FakeService service;
  std::unique_ptr<SettingsOverride> settings;
  std::shared_ptr<RecordingCatalogueReader> reader = std::make_shared<RecordingCatalogueReader>();
  // Declared after `reader` and `service`, so it is destroyed before them.
  std::shared_ptr<CatalogueViewController> panel;
};

TEST_F(CatalogueViewControllerTest, ThePageImageListShowsTwoLevelsAndOpensTheChosenPage) {
  UIDriver ui;
  auto book = frontMatterBook();
  book->m_n_current_page = 10;  // page 11, where the second section starts
  open(book, ui);
  ASSERT_EQ(panel->tabBar()->numberOfSegments(), 3u);
  BookCatalogListView& list = *panel->catalogList();
  EXPECT_EQ(list.loadState(), BookCataXmlParser::kLoaded);
  ASSERT_EQ(list.rowCount(), 11u);
  EXPECT_EQ(rowTitle(0), "封面页");
  EXPECT_EQ(rowTitle(4), "第一章 山川") << "trimmed";
  // Front matter has level 0, a chapter 1 and a section below it 2.
  EXPECT_EQ(list.indentationLevelForRowAtIndexPath(list.tableView(), NSIndexPath::indexPathForRow(4, 0)), 1);
  EXPECT_EQ(list.indentationLevelForRowAtIndexPath(list.tableView(), NSIndexPath::indexPathForRow(5, 0)), 2);
  EXPECT_EQ(list.indentationLevelForRowAtIndexPath(list.tableView(), NSIndexPath::indexPathForRow(0, 0)), 0);
  EXPECT_EQ(list.currentRow(), 6);
  ASSERT_TRUE(ui.screenshot(screenshotPath("contents-list.png")));

  UIView* entry = ui.findView("第二章 城邑");
  ASSERT_NE(entry, nullptr);
  ui.tap(*entry);
  ui.advance(0.5);
  EXPECT_EQ(reader->exits, 1);
  EXPECT_EQ(reader->pages, std::vector<int>{15});
  // The recording reader only counts catalogueExit() and leaves the panel up, so a second entry
  // can be tapped. This front matter row reports its category record through categoryChange(),
  // whereas the chapter above reported a page number through selectPage().
  ui.tap(*ui.findView("目录页"));
  ui.advance(0.5);
  ASSERT_EQ(reader->categories.size(), 1u);
  EXPECT_EQ(reader->categories[0]->m_n_page_num_in_book, 4);
}

TEST_F(CatalogueViewControllerTest, TheCurrentRowFollowsTheReadersPage) {
  UIDriver ui;
  auto book = frontMatterBook();
  open(book, ui);
  BookCatalogListView& list = *panel->catalogList();
  const struct {
    int32_t page;  // 0-based
    int64_t row;
  } cases[] = {{10, 6}, {11, 6}, {9, 5}, {14, 7}, {0, 0}, {26, 10}, {19, 9}};
  for (const auto& c : cases) {
    book->m_n_current_page = c.page;
    // The book is shared with the panel; the list works out its current row again on this reload.
    list.reloadCataList();
    EXPECT_EQ(list.currentRow(), c.row) << "page index " << c.page;
  }
}

TEST_F(CatalogueViewControllerTest, AFailedDownloadShowsOneRowThatCannotBeChosen) {
  // Replaces the answer registered in SetUp(), and has to do so before open() sends the request.
  service.onText(BookCataXmlParser::kRequestPath, "", 500);
  UIDriver ui;
  open(frontMatterBook(), ui);
  BookCatalogListView& list = *panel->catalogList();
  EXPECT_EQ(list.loadState(), BookCataXmlParser::kDownloadFailed);
  EXPECT_EQ(list.numberOfRowsInSection(list.tableView(), 0), 1);
  UIView* message = ui.findView("目次下载失败");
  ASSERT_NE(message, nullptr);
  // The message is an ordinary row of the table, yet tapping it must neither close the panel nor
  // open a page.
  ui.tap(*message);
  ui.advance(0.5);
  EXPECT_EQ(reader->exits, 0);
  EXPECT_TRUE(reader->pages.empty());
}

TEST_F(CatalogueViewControllerTest, ATapBesideThePanelClosesItAndOneInsideDoesNot) {
  UIDriver ui(DeviceProfile::simulator(568, 320, 2));
  open(frontMatterBook(), ui);
  EXPECT_EQ(panel->contentView()->frame().size.width, 320);
  // The content is 320 wide in a window of 568, so x = 200 falls inside it and x = 450 beside it.
  ui.tap(CGPointMake(200, 20));
  ui.advance(0.5);
  EXPECT_EQ(reader->exits, 0);
  ui.tap(CGPointMake(450, 160));
  ui.advance(0.5);
  EXPECT_EQ(reader->exits, 1);
  ui.tap(*panel->exitButton());
  ui.advance(0.5);
  EXPECT_EQ(reader->exits, 2);
}

TEST_F(CatalogueViewControllerTest, TabsShowTheirListsAndNightModeIsAppliedOnce) {
  UIDriver ui;
  open(frontMatterBook(), ui);
  ui.tap(CGPointMake(160, 47));
  ui.advance(0.3);
  EXPECT_FALSE(panel->noteList()->isHidden());
  EXPECT_TRUE(panel->catalogList()->isHidden());
  EXPECT_EQ(panel->noteList()->superview(), panel->contentView());
  EXPECT_EQ(reader->noteRequests, 1) << "the note list reloads when shown";
  EXPECT_NE(ui.findView(CataLogueEmptyView::kNotesMessage), nullptr);

  panel->setNightModeEnable(true);
  EXPECT_EQ(panel->contentView()->backgroundColor(), UIColor::colorWithRGB255(38, 38, 38));
  EXPECT_TRUE(panel->bookmarkList()->isNightMode());
  // Red serves as a marker: if the second call applied night mode again, it would be painted over.
  // Switching to the other mode does replace it.
  panel->contentView()->setBackgroundColor(UIColor::redColor());
  panel->setNightModeEnable(true);
  EXPECT_EQ(panel->contentView()->backgroundColor(), UIColor::redColor()) << "the same mode is not applied again";
  panel->setNightModeEnable(false);
  EXPECT_EQ(panel->contentView()->backgroundColor(), UIColor::colorWithRGB255(237, 237, 242));
}

TEST_F(CatalogueViewControllerTest, AnEpubBookHasContentsAndBookmarksFromItsReader) {
  UIDriver ui;
  auto book = frontMatterBook();
  book->m_n_bookType = book_info::kTypeEpub;
  book->m_n_current_page = 5;
  // The second value is the level, and it is indented one step less than in the downloaded list:
  // level 2 gives 1 here. The last two values bound the pages, and current page 5 selects the
  // entry running from 5 to 9, row 1.
  reader->epubContents = {{1, 1, "第一章", 1, 4}, {2, 2, "第一节", 5, 9}, {3, 1, "第二章", 10, 20}};
  open(book, ui);
  ASSERT_EQ(panel->tabBar()->numberOfSegments(), 2u);
  BookCatalogListView& list = *panel->catalogList();
  EXPECT_EQ(list.loadState(), 0);
  EXPECT_EQ(list.currentRow(), 1);
  EXPECT_EQ(list.indentationLevelForRowAtIndexPath(list.tableView(), NSIndexPath::indexPathForRow(1, 0)), 1);
  // The contents came from the delegate, so the service was never asked.
  EXPECT_EQ(service.requestCount(BookCataXmlParser::kRequestPath), 0u);
  ui.tap(*ui.findView("第二章"));
  // Stops at 0.2 s, after the exit call but before the chapter is reported; the further 0.3 s
  // makes 0.5 s in all and passes the 0.35 s mark.
  ui.advance(0.2);
  EXPECT_EQ(reader->exits, 1);
  EXPECT_TRUE(reader->chapters.empty()) << "the chapter follows 0.35 s later";
  ui.advance(0.3);
  EXPECT_EQ(reader->chapters, std::vector<std::string>{"第二章"});

  // The index is set in code here, so the test calls the change handler itself to switch the
  // lists.
  panel->tabBar()->setSelectedSegmentIndex(1);
  panel->segmentedControlDidChange();
  EXPECT_FALSE(panel->bookmarkList()->isHidden());
}

}  // namespace
