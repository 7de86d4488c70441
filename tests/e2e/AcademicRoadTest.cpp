#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/academic/search/AcademicScreens.h"
#include "app/academic/search/FilterSearchView.h"
#include "app/academic/search/academicSearchBrowser.h"
#include "app/academic/search/academicSearchbar.h"
#include "app/pagebook/screen/PageReaderScreens.h"
#include "app/pagebook/screen/ReaderViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The academic search as `--open-screen academicSearchBrowser` opens it, against the
// local service's search sites, logged in as the demo user: the book results, a slow
// search cancelled, a new search from the panel, a filter, a search within, videos,
// and a chapter read in the page reader.
class AcademicRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-academic");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ui_.emplace();
    AcademicScreens::install();
    PageReaderScreens::install();
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
  }
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    stack_.reset();
    ScreenMakers::removeMaker(academicSearchBrowser::kScreenName);
    ui_.reset();
    HttpClient::closeIdleConnections();
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  bool settled(academicSearchBrowser& screen) {
    const bool done = await([&] { return !screen.fetching(); });
    ui_->advance(0.6);
    return done;
  }
  void shot(const std::string& name) {
    ui_->advance(0.6);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "main-road")));
  }

  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<UINavigationViewController> stack_;
};

}  // namespace

TEST_F(AcademicRoad, ResultsPanelFilterWithinVideosAndAChapterInTheReader) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  stack_->pushViewController(ScreenMakers::make(academicSearchBrowser::kScreenName), false);
  auto* screen = dynamic_cast<academicSearchBrowser*>(stack_->topViewController());
  ASSERT_NE(screen, nullptr) << "the results by their name";
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->searchStatus().totalRecords, 30) << "every sample book for no word";
  EXPECT_EQ(screen->listdata().size(), 24u);
  shot("academic-books.png");

  // A slow journal search, cancelled by a tap on the dimming layer: the books come back.
  ui_->tap(screen->searchButton());
  ui_->advance(0.5);
  screen->triggerSearchEventWithWords("slowsearch", 2);
  ASSERT_TRUE(screen->fetching());
  ui_->tap(CGPointMake(160, 250));  // below the panel
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->hintBox().message(), academicSearchBrowser::kCancelledText);
  EXPECT_EQ(screen->searchStatus().channelType, 1);
  EXPECT_EQ(screen->searchStatus().searchWords, "");
  EXPECT_EQ(screen->listdata().size(), 24u);
  shot("academic-cancelled.png");
  screen->hideSearchView();
  ui_->advance(2.5);

  // The panel: journals chosen in its channel bar, a word typed and returned.
  ui_->tap(screen->searchButton());
  ui_->advance(0.5);
  ui_->tap(*screen->searchPanel().channelBar().buttonAtIndex(2));
  screen->searchPanel().searchbar().setText("图书馆");
  screen->searchPanel().textFieldShouldReturn(screen->searchPanel().searchbar());
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->searchStatus().channelType, 2);
  EXPECT_EQ(screen->listdata().size(), 2u) << "two sample articles name the word";
  EXPECT_TRUE(screen->searchPanel().isHidden());
  shot("academic-journals.png");

  // The filter: by time, confirmed.
  ui_->tap(*screen->filterButton());
  ui_->advance(0.5);
  FilterSearchView& filter = *screen->filterPanel();
  filter.didSelectRow(filter.pickView(), 1, FilterSearchView::kSortColumn);
  filter.goFilter();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->searchStatus().sortedType, 1);
  EXPECT_EQ(screen->listdata().size(), 2u);

  // Within those: one of the two is about mobile services.
  screen->showSearchView();
  ui_->advance(0.5);
  screen->searchPanel().searchbar().setText("移动");
  screen->searchPanel().goFilter();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->searchStatus().searchType, 2);
  EXPECT_EQ(screen->listdata().size(), 1u);

  // Videos: the catalogue's count, then its page (the words go in GB18030; the local
  // service reads only queries that decode as UTF-8, so the word is ASCII here).
  screen->triggerSearchEventWithWords("MOOC", 5);
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->listdata().size(), 1u);
  EXPECT_EQ(screen->searchStatus().totalRecords, 1);
  shot("academic-videos.png");

  // A chapter hit opens the sample book in the reader, limited to five pages.
  screen->triggerSearchEventWithWords("目录学", 4);
  ASSERT_TRUE(settled(*screen));
  ASSERT_FALSE(screen->listdata().empty());
  screen->didSelectRowAtIndexPath(screen->list().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(await([&] { return dynamic_cast<ReaderViewController*>(stack_->topViewController()) != nullptr; }))
      << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : ui_->dumpTree());
  shot("academic-chapter-reader.png");
}
