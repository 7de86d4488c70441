#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/academic/detail/BookCommentViewController.h"
#include "app/academic/detail/CollectionViewController.h"
#include "app/academic/detail/DetailViewController.h"
#include "app/academic/detail/Doc_DeliverViewController.h"
#include "app/academic/detail/JournalDetailViewController.h"
#include "app/academic/detail/academicNewspaperBrowser.h"
#include "app/academic/search/AcademicScreens.h"
#include "app/academic/search/FilterSearchView.h"
#include "app/academic/search/academicSearchBrowser.h"
#include "app/academic/search/academicSearchbar.h"
#include "app/foundation/AppState.h"
#include "app/pagebook/records/book_info.h"
#include "app/pagebook/screen/PageReaderScreens.h"
#include "app/pagebook/screen/ReaderViewController.h"
#include "app/shelf/fvShelf.h"
#include "app/shell/AppDelegate.h"
#include "platform/net/Reachability.h"
#include "app/shelf/records/ShelfScreenRequests.h"
#include "app/shelf/sqlite/fvBookSQLite.h"
#include "app/shelf/uishelf/ShelfScreens.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/PlainPageHost.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "service/routes/ImageCodes.h"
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
    // What start-up makes: the stores' files and the network state the pages read.
    AppDelegate::prepareReaderResources();
    AppDelegate::createFeatureDatabases();
    AppState::shared().setInternetReach([] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
    ShelfScreens::install();
    shelf_ = fvShelf::create();
    AppState::shared().setGlobalShelf(shelf_);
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
    AppState::shared().setGlobalShelf(nullptr);
    AppState::shared().setInternetReach([] { return 0; });  // as before the road
    shelf_.reset();
    for (const char* name : {academicSearchBrowser::kScreenName, DetailViewController::kScreenName,
                             JournalDetailViewController::kScreenName, academicNewspaperBrowser::kScreenName,
                             BookShelfRequest::kScreen})
      ScreenMakers::removeMaker(name);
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
  std::shared_ptr<fvShelf> shelf_;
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

TEST_F(AcademicRoad, ABooksFavouriteCommentsHoldingsDeliveryAndShelfAJournalPdfAndANewspaper) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  stack_->pushViewController(ScreenMakers::make(academicSearchBrowser::kScreenName), false);
  auto* results = dynamic_cast<academicSearchBrowser*>(stack_->topViewController());
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(settled(*results));

  // The first sample book: its detail reply gives reading, download, delivery, holdings and comments.
  results->didSelectRowAtIndexPath(results->list().tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* book = dynamic_cast<DetailViewController*>(stack_->topViewController());
  ASSERT_NE(book, nullptr) << "a book hit opens its page by name";
  ASSERT_TRUE(await([&] { return !book->loading(); }));
  ui_->advance(0.6);
  EXPECT_EQ(book->buttonTitles(), (std::vector<std::string>{"全文阅读", "下载", "文献传递", "全国馆藏"}));
  EXPECT_FALSE(book->commentButton().isHidden());
  book->favoriteButtonClicked();
  EXPECT_EQ(book->hintBox().message(), DetailViewController::kAddedText);
  shot("academic-book-detail.png");
  ui_->advance(2.5);

  // Comments: the sample ones, then one of ours.
  ui_->tap(book->commentButton());
  ui_->advance(0.6);
  auto* comments = dynamic_cast<BookCommentViewController*>(stack_->topViewController());
  ASSERT_NE(comments, nullptr);
  ASSERT_TRUE(await([&] { return !comments->busy(); }));
  EXPECT_EQ(comments->comments().size(), 3u);
  comments->textView().setText("检索练习 & 书目=实用");
  comments->postComment();
  ASSERT_TRUE(await([&] { return !comments->busy() && UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), BookCommentViewController::kPostedText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ASSERT_TRUE(await([&] { return !comments->busy(); }));
  ASSERT_EQ(comments->comments().size(), 4u);
  EXPECT_EQ(comments->comments().front().m_detail, "检索练习 & 书目=实用") << "newest first, \"&\" and \"=\" kept";
  shot("academic-comments.png");
  comments->goBack();
  ui_->advance(0.6);

  // Holdings: two provinces opened.
  book->buttonTapped(DetailViewController::kOtherHoldingsTag);
  ui_->advance(0.6);
  auto* holdings = dynamic_cast<CollectionViewController*>(stack_->topViewController());
  ASSERT_NE(holdings, nullptr);
  ASSERT_TRUE(await([&] { return !holdings->loading(); }));
  ASSERT_EQ(holdings->headers().size(), 3u);
  holdings->selectedWith(*holdings->headers()[0]);
  holdings->selectedWith(*holdings->headers()[1]);
  ui_->advance(0.6);
  EXPECT_EQ(holdings->tableView()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(holdings->tableView()->numberOfRowsInSection(1), 2);
  shot("academic-holdings.png");
  holdings->goBack();
  ui_->advance(0.6);

  // Delivery: a wrong code is refused by the service, the code of the image is taken.
  book->buttonTapped(DetailViewController::kDeliverTag);
  ui_->advance(0.6);
  auto* form = dynamic_cast<Doc_DeliverViewController*>(stack_->topViewController());
  ASSERT_NE(form, nullptr);
  const auto imageShown = [&] { return form->imageButton().imageForState(UIControlStateNormal) != nullptr; };
  ASSERT_TRUE(await(imageShown));
  if (form->mailField().isEnabled()) form->mailField().setText("demo@library.test");
  form->startField().setText("1");
  form->endField().setText("10");
  form->codeField().setText(ImageCodes::lastCode() == "0000" ? "1111" : "0000");
  form->submit();
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "验证码错误，请重新输入");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ASSERT_TRUE(await(imageShown)) << "a new image after the refusal";
  form->codeField().setText(ImageCodes::lastCode());
  shot("academic-delivery.png");
  form->submit();
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "第1至10页的传递请求已提交，请稍后查收邮箱");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  form->goBack();
  ui_->advance(0.6);

  // The shelf: the book put on it, "去书架" shows it there.
  book->buttonTapped(DetailViewController::kDownloadTag);
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), DetailViewController::kOnShelfText);
  ui_->advance(0.5);
  ui_->tap(*UIAlertView::visibleAlert()->buttonAtIndex(0));
  ASSERT_TRUE(await([&] { return stack_->topViewController() == shelf_.get(); })) << "去书架 brings the shelf";
  fvBookSQLite shelfStore;
  ASSERT_TRUE(shelfStore.openSQLite());
  EXPECT_TRUE(shelfStore.GetBookStatus(book->bookInfo()->m_fvid).has_value()) << "the book is on the shelf";
  shelfStore.closeSQLite();
  stack_->popViewControllerAnimated(false);
  ui_->advance(0.6);
  ASSERT_EQ(stack_->topViewController(), book);
  EXPECT_FALSE(book->buttonWithTag(DetailViewController::kDownloadTag)->isEnabled()) << "on the shelf: no second download";
  shot("academic-book-shelf.png");
  stack_->popToViewController(results, false);
  ui_->advance(0.6);

  // A journal article read as a PDF in the page reader.
  results->triggerSearchEventWithWords("移动", 2);
  ASSERT_TRUE(settled(*results));
  ASSERT_EQ(results->listdata().size(), 1u);
  results->didSelectRowAtIndexPath(results->list().tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* journal = dynamic_cast<JournalDetailViewController*>(stack_->topViewController());
  ASSERT_NE(journal, nullptr);
  ASSERT_TRUE(await([&] { return !journal->loading(); }));
  ui_->advance(0.6);
  ASSERT_NE(journal->readButton(), nullptr);
  shot("academic-journal.png");
  journal->articleRead();
  ASSERT_TRUE(await([&] { return dynamic_cast<ReaderViewController*>(stack_->topViewController()) != nullptr; }))
      << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : ui_->dumpTree());
  // The page is drawn when no spinner turns any more.
  EXPECT_TRUE(await([&] {
    for (UIView* view : ui_->findViewsByClass("UIActivityIndicatorView"))
      if (!view->isHidden() && view->window() && static_cast<UIActivityIndicatorView*>(view)->isAnimating()) return false;
    return true;
  }, 30));
  shot("academic-journal-pdf.png");
  stack_->popToViewController(results, false);
  ui_->advance(0.6);

  // A newspaper article read online, drawn by the plain page engine.
  UIWebView::setPageHostFactory([](UIWebView&) { return std::make_shared<PlainPageHost>(); });
  struct AcademicRoadEngineBack {
    ~AcademicRoadEngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  results->triggerSearchEventWithWords("新馆", 3);
  ASSERT_TRUE(settled(*results));
  ASSERT_FALSE(results->listdata().empty());
  results->didSelectRowAtIndexPath(results->list().tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* paper = dynamic_cast<academicNewspaperBrowser*>(stack_->topViewController());
  ASSERT_NE(paper, nullptr);
  ASSERT_TRUE(await([&] { return paper->webView().mainDocumentURL().find("/read") != std::string::npos && !paper->webView().isLoading(); }));
  shot("academic-newspaper.png");
  paper->webGoBack();
  ui_->advance(0.6);
  EXPECT_EQ(stack_->topViewController(), results);
}
