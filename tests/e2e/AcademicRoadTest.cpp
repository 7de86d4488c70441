/*
 * Walks the academic search, its detail pages and the category screens through a real window
 * against a local service. The fixture builds what start-up would: stores, screen makers, the
 * shelf and a navigation stack on an empty root controller. Three long tests each log in, push a
 * screen by name and go on from screen to screen, casting the top of the stack after every step.
 * Waiting goes through the UI driver, which also moves the clock for animations. Within a test the
 * order matters, since searches, the shelf and the open screens carry over to the next step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/shell/ShippedResources.h"
#include "app/academic/screens/browse/IssueCalendarViewController.h"
#include "app/academic/screens/browse/JournalListViewController.h"
#include "app/academic/screens/browse/academicCatagoryViewController.h"
#include "app/academic/screens/browse/journal_catalog_launcherCell.h"
#include "app/academic/screens/browse/journal_catalog_pick.h"
#include "app/academic/screens/browse/publication_Infor_browser.h"
#include "app/academic/screens/detail/BookCommentViewController.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/screens/detail/CollectionViewController.h"
#include "app/academic/screens/detail/DetailViewController.h"
#include "app/academic/screens/detail/Doc_DeliverViewController.h"
#include "app/academic/screens/detail/JournalDetailViewController.h"
#include "app/academic/screens/detail/academicNewspaperBrowser.h"
#include "app/academic/screens/search/AcademicScreens.h"
#include "app/academic/screens/search/FilterSearchView.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/foundation/state/AppState.h"
#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/PageReaderScreens.h"
#include "app/pagebook/screens/ReaderViewController.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shell/AppDelegate.h"
#include "platform/net/Reachability.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/screens/ShelfScreens.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/shell/StartupSteps.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/PlainPageHost.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/CalendarDay.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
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
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The academic search as `--open-screen academicSearchBrowser` opens it, against the
// local service's search sites, logged in as the demo user: the book results, a slow
// search cancelled, a new search from the panel, a filter, a search within, videos,
// and a chapter read in the page reader.
class AcademicRoad : public ::testing::Test {
 protected:
  // The service comes first, because nothing after it is of use without it: a failed assertion
  // leaves SetUp early, and the test body is then not run.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-academic");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ui_.emplace();
    AcademicScreens::install();
    PageReaderScreens::install();
    // What start-up makes: the stores' files and the network state the pages read.
    ShippedResources::prepareReaderResources();
    StartupSteps::createFeatureDatabases();
    // A function rather than a value, so that the network state can be read when it is asked for.
    AppState::shared().setInternetReach([] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
    ShelfScreens::install();
    // Made after the feature databases exist. The same object is handed to the shared state, so a
    // test can recognise the shelf by its pointer.
    shelf_ = fvShelf::create();
    AppState::shared().setGlobalShelf(shelf_);
    // The empty root lets a test drop all its screens with one pop to the root and start a second
    // walk on the same stack.
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
  }
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The screens are popped and given time to leave while the driver and the service are still
    // there.
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    stack_.reset();
    // The shared state lets go of the shelf before the fixture does, so it does not keep the shelf
    // beyond the test.
    AppState::shared().setGlobalShelf(nullptr);
    AppState::shared().setInternetReach([] { return 0; });  // as before the road
    shelf_.reset();
    for (const char* name : {academicSearchBrowser::kScreenName, DetailViewController::kScreenName,
                             JournalDetailViewController::kScreenName, academicNewspaperBrowser::kScreenName,
                             BookShelfRequest::kScreen, academicCatagoryViewController::kScreenName,
                             publication_Infor_browser::kScreenName})
      ScreenMakers::removeMaker(name);
    ui_.reset();
    // Kept-alive connections are closed after the screens are gone and before the service ends, so
    // that none is carried over to the next test's service.
    HttpClient::closeIdleConnections();
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  // The extra time lets the list and panels come to rest. It passes even when the wait fails, and
  // the wait's own result is returned, so callers must assert it.
  bool settled(academicSearchBrowser& screen) {
    const bool done = await([&] { return !screen.fetching(); });
    ui_->advance(0.6);
    return done;
  }
  // Taps the row as a finger would: on its cell.
  void tapRow(UIMyTableView& list, int64_t row) {
    // Gives null for a row that is not on screen, so this helper suits visible rows only. Its
    // assertion ends the helper, not the test; the caller notices through its next cast.
    UITableViewCell* cell = list.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr) << "row " << row << " is on screen";
    ui_->tap(*cell);
    ui_->advance(0.6);
  }
  // The pause lets a push or a sliding panel finish before the picture is taken.
  void shot(const std::string& name) {
    ui_->advance(0.6);
    EXPECT_TRUE(writeRoadPicture(name));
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
  // An empty word finds all 30 books, but the list holds only the first page of 24.
  EXPECT_EQ(screen->searchStatus().totalRecords, 30) << "every sample book for no word";
  EXPECT_EQ(screen->listdata().size(), 24u);
  shot("academic-books.png");

  // A slow journal search, cancelled by a tap on the dimming layer: the books come back.
  ui_->tap(screen->searchButton());
  ui_->advance(0.5);
  screen->triggerSearchEventWithWords("slowsearch", 2);
  // Makes sure that the search is still under way; otherwise the tap below would cancel nothing.
  ASSERT_TRUE(screen->fetching());
  ui_->tap(CGPointMake(160, 250));  // below the panel
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->hintBox().message(), academicSearchBrowser::kCancelledText);
  // The cancelled search asked for channel 2 and another word. The status must again describe the
  // books that are listed, or later paging and filtering would go by a search that never ended.
  EXPECT_EQ(screen->searchStatus().channelType, 1);
  EXPECT_EQ(screen->searchStatus().searchWords, "");
  EXPECT_EQ(screen->listdata().size(), 24u);
  shot("academic-cancelled.png");
  screen->panels().hideSearchView();
  ui_->advance(2.5);

  // The panel: journals chosen in its channel bar, a word typed and returned.
  ui_->tap(screen->searchButton());
  ui_->advance(0.5);
  // Position 2 in the panel's bar is journals, which the status below shows as channel 2.
  ui_->tap(*screen->searchPanel().channelBar().buttonAtIndex(2));
  screen->searchPanel().searchbar().setText("图书馆");
  screen->searchPanel().textFieldShouldReturn(screen->searchPanel().searchbar());
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->searchStatus().channelType, 2);
  EXPECT_EQ(screen->listdata().size(), 2u) << "two sample articles name the word";
  // Starting the search closes the panel, so the test need not hide it as it did after the
  // cancelled one.
  EXPECT_TRUE(screen->searchPanel().isHidden());
  shot("academic-journals.png");

  // The filter: by time, confirmed.
  ui_->tap(*screen->filterButton());
  ui_->advance(0.5);
  FilterSearchView& filter = *screen->filterPanel();
  // Choosing a row in the picker is only a choice; goFilter() applies it. Sorting reorders the
  // hits, so there are still two.
  filter.didSelectRow(filter.pickView(), 1, FilterSearchView::kSortColumn);
  filter.goFilter();
  ASSERT_TRUE(settled(*screen));
  EXPECT_EQ(screen->searchStatus().sortedType, 1);
  EXPECT_EQ(screen->listdata().size(), 2u);

  // Within those: one of the two is about mobile services.
  screen->panels().showSearchView();
  ui_->advance(0.5);
  screen->searchPanel().searchbar().setText("移动");
  // The same panel, but this call searches inside the present hits, shown by searchType 2. It
  // needs the two articles from before: the word narrows them to one.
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
  // The reader does not open at once, so the top of the stack is polled. On failure the report
  // holds the alert's text or, without an alert, the tree of views.
  ASSERT_TRUE(await([&] { return dynamic_cast<ReaderViewController*>(stack_->topViewController()) != nullptr; }))
      << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : ui_->dumpTree());
  auto* reader = dynamic_cast<ReaderViewController*>(stack_->topViewController());
  // The reader is on the stack before its book is ready: bookInfo() may still be null, and the
  // page names come later.
  ASSERT_TRUE(await([&] { return reader->bookInfo() && !reader->bookInfo()->m_page_list.empty(); }))
      << "the chapter's book has its page names";
  // The chapter's page drawn (or its reload view shown, which the picture's check refuses).
  ASSERT_TRUE(await([&] {
    // Each link may be missing while the page is being made: the controller, the cache entry, its
    // view. The wait ends with either an image or a visible reload view, so a page that failed
    // does not use up the full minute.
    ReaderContentViewController* content = reader->contentController();
    auto entry = content ? content->slots().cacheEntry(reader->bookInfo()->m_n_current_page) : nullptr;
    return entry && entry->rsView() &&
           (!entry->rsView()->refreshView().isHidden() || entry->rsView()->pageView()->contentView().image() != nullptr);
  }));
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
  // Compares the whole list in order, so an extra, missing or misplaced button fails as well.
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
  // Unescaped, "&" and "=" would split the posted form into further fields, and the comment would
  // come back cut short.
  comments->textView().setText("检索练习 & 书目=实用");
  comments->postComment();
  // Both conditions are needed: the post must have ended and its alert must be showing before the
  // message is read.
  ASSERT_TRUE(await([&] { return !comments->busy() && UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), BookCommentViewController::kPostedText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // Waits for the screen to be idle again after the alert, so that the count is of a settled list:
  // three samples and the new one make 4.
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
  // Both sections keep their rows, so opening the second province does not shut the first.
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
  // Used before each of the two submissions: a code can be typed only once its image has arrived.
  const auto imageShown = [&] { return form->imageButton().imageForState(UIControlStateNormal) != nullptr; };
  ASSERT_TRUE(await(imageShown));
  // The field may be locked, and then its content is left alone.
  if (form->mailField().isEnabled()) form->mailField().setText("demo@library.test");
  form->startField().setText("1");
  form->endField().setText("10");
  // Wrong whatever the image says: "0000" is sent unless that is the right code, and then "1111".
  form->codeField().setText(ImageCodes::lastCode() == "0000" ? "1111" : "0000");
  form->submit();
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "验证码错误，请重新输入");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  ASSERT_TRUE(await(imageShown)) << "a new image after the refusal";
  // Read only after the refusal and the wait for the image, because lastCode() gives the latest
  // code. The page range typed earlier is still in the form and returns in the message as 1 to 10.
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
  // Lets the alert finish appearing, so that the tap meets its button. Button 0 is "去书架".
  ui_->advance(0.5);
  ui_->tap(*UIAlertView::visibleAlert()->buttonAtIndex(0));
  ASSERT_TRUE(await([&] { return stack_->topViewController() == shelf_.get(); })) << "去书架 brings the shelf";
  // Opens the store separately and looks the book up by its m_fvid, so the check does not depend
  // on what the shelf screen shows.
  fvBookSQLite shelfStore;
  ASSERT_TRUE(shelfStore.openSQLite());
  EXPECT_TRUE(shelfStore.GetBookStatus(book->bookInfo()->m_fvid).has_value()) << "the book is on the shelf";
  shelfStore.closeSQLite();
  stack_->popViewControllerAnimated(false);
  ui_->advance(0.6);
  ASSERT_EQ(stack_->topViewController(), book);
  // The page was open before the book reached the shelf, so its button must show the new state
  // after the return.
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
  // Checked before reading is started: the page must have its reading button.
  ASSERT_NE(journal->readButton(), nullptr);
  shot("academic-journal.png");
  journal->articleRead();
  ASSERT_TRUE(await([&] { return dynamic_cast<ReaderViewController*>(stack_->topViewController()) != nullptr; }))
      << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : ui_->dumpTree());
  // The page is drawn when no spinner turns any more.
  EXPECT_TRUE(await([&] {
    // Only spinners that are visible, in a window and turning count. Those left hidden or detached
    // in the tree would otherwise keep the wait from ending.
    for (UIView* view : ui_->findViewsByClass("UIActivityIndicatorView"))
      if (!view->isHidden() && view->window() && static_cast<UIActivityIndicatorView*>(view)->isAnimating()) return false;
    return true;
  }, 30));
  shot("academic-journal-pdf.png");
  stack_->popToViewController(results, false);
  ui_->advance(0.6);

  // A newspaper article read online, drawn by the plain page engine.
  UIWebView::setPageHostFactory([](UIWebView&) { return std::make_shared<PlainPageHost>(); });
  // The page host factory is shared by all web views. A destructor puts it back even when an
  // assertion leaves the test early, which a plain call at the end would not do.
  struct AcademicRoadEngineBack {
    ~AcademicRoadEngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  results->triggerSearchEventWithWords("新馆", 3);
  ASSERT_TRUE(settled(*results));
  ASSERT_FALSE(results->listdata().empty());
  results->didSelectRowAtIndexPath(results->list().tableView(), NSIndexPath::indexPathForRow(0, 0));
  auto* paper = dynamic_cast<academicNewspaperBrowser*>(stack_->topViewController());
  ASSERT_NE(paper, nullptr);
  // Not loading is also true before the article is requested, so the address must have reached the
  // reading page as well.
  ASSERT_TRUE(await([&] { return paper->webView().mainDocumentURL().find("/read") != std::string::npos && !paper->webView().isLoading(); }));
  shot("academic-newspaper.png");
  paper->webGoBack();
  ui_->advance(0.6);
  EXPECT_EQ(stack_->topViewController(), results);
}

TEST_F(AcademicRoad, CategoriesANewspapersCalendarDayAndAJournalsIssue) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // All newspapers, as `--open-screen academicCatagoryViewController` with channel 3 opens them.
  stack_->pushViewController(
      ScreenMakers::make(academicCatagoryViewController::kScreenName, Json{{"channelType", 3}}), false);
  auto* papers = dynamic_cast<academicCatagoryViewController*>(stack_->topViewController());
  ASSERT_NE(papers, nullptr) << "the category screen by its name";
  ASSERT_TRUE(await([&] { return !papers->loading(); }));
  // The total counts all matches, the list just the first page: 20 of 26. The other six are
  // fetched near the end of this test.
  EXPECT_EQ(papers->total(), 26);
  EXPECT_EQ(papers->listdata().size(), 20u) << "the first page of the unit's newspapers";
  EXPECT_EQ(papers->countLine()->text(), "   共26条相关信息");
  shot("academic-browse-newspapers.png");
  tapRow(papers->list(), 0);
  auto* paper = dynamic_cast<publication_Infor_browser*>(stack_->topViewController());
  ASSERT_NE(paper, nullptr);
  ASSERT_TRUE(await([&] { return !paper->loading(); }));
  EXPECT_EQ(paper->newspaperArticles().size(), 24u);
  // The leading space is part of the label's text. The date is that of the newest issue, on which
  // the calendar must open too.
  EXPECT_EQ(paper->header().m_lableTitle(), " 2014.09.26 报内文章");
  shot("academic-browse-newspaper.png");

  // "查看往期内容": the calendar on the newest issue; 19 September opens that day.
  ui_->tap(paper->header().pastIssuesButton());
  ui_->advance(0.6);
  auto* calendar = dynamic_cast<IssueCalendarViewController*>(stack_->topViewController());
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(await([&] { return !calendar->loading(); }));
  ui_->advance(0.6);
  // If the calendar was not made, the text of a visible alert tells why.
  ASSERT_NE(calendar->calendarView(), nullptr) << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : "");
  EXPECT_EQ(CalendarDay::fromDate(calendar->selectedDate()), (CalendarDay{2014, 9, 26}));
  shot("academic-browse-calendar.png");
  ui_->tap(calendar->calendarView()->titleButton());
  ui_->advance(0.6);
  shot("academic-browse-calendar-picker.png");
  // Cancelling must keep the date, as the next step counts back from September.
  calendar->didCancelSelect();
  ui_->advance(0.6);
  // Back to August through the arrow, then forward again.
  ui_->tap(calendar->calendarView()->previousButton());
  ui_->advance(0.6);
  // The arrow goes to the first of the month before, not to the same day in it: from 26 September
  // to 1 August.
  EXPECT_EQ(CalendarDay::fromDate(calendar->selectedDate()), (CalendarDay{2014, 8, 1}));
  // Back to September, because the 19th can be tapped only in the month on show.
  ui_->tap(calendar->calendarView()->nextButton());
  ui_->advance(0.6);
  UIMonthGridView& grid = calendar->calendarView()->gridView();
  // centerOfDay() gives an optional, which is read without a test and so relies on that month
  // being shown. The point is turned into window coordinates, where the tap takes place.
  ui_->tap(grid.convertPointToView(*grid.centerOfDay({2014, 9, 19}), nullptr));
  ui_->advance(0.6);
  auto* day = dynamic_cast<academicSearchBrowser*>(stack_->topViewController());
  ASSERT_NE(day, nullptr) << "a touched issue day opens its results";
  ASSERT_TRUE(settled(*day));
  EXPECT_EQ(day->topToolbartitle(), "青川日报-2014.09.19");
  ASSERT_FALSE(day->listdata().empty());
  // A result entry can hold one of several record types; get_if gives null if the first is not a
  // newspaper article.
  auto* first = std::get_if<std::shared_ptr<newspaper_info>>(&day->listdata().front());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((*first)->m_date, "2014.09.19");
  shot("academic-browse-day.png");
  // Clears the stack for the second walk. The pointers to the newspaper screens are not used again
  // until papers is set anew.
  stack_->popToRootViewControllerAnimated(false);
  ui_->advance(0.6);

  // Journals: a category, a journal, an issue of 2013, its articles.
  stack_->pushViewController(
      ScreenMakers::make(academicCatagoryViewController::kScreenName, Json{{"channelType", 2}}), false);
  auto* categories = dynamic_cast<academicCatagoryViewController*>(stack_->topViewController());
  ASSERT_NE(categories, nullptr);
  ASSERT_TRUE(await([&] { return !categories->loading(); }));
  shot("academic-browse-journal-categories.png");
  tapRow(categories->list(), 0);
  auto* journals = dynamic_cast<JournalListViewController*>(stack_->topViewController());
  ASSERT_NE(journals, nullptr);
  ASSERT_TRUE(await([&] { return !journals->loading(); }));
  EXPECT_EQ(journals->listdata().size(), 13u);
  // All 13 journals came with the first load, so the list must know that there is nothing more to
  // fetch.
  EXPECT_TRUE(journals->list().hasLoadAllData());
  shot("academic-browse-journals.png");
  tapRow(journals->list(), 0);
  auto* journal = dynamic_cast<publication_Infor_browser*>(stack_->topViewController());
  ASSERT_NE(journal, nullptr);
  ASSERT_TRUE(await([&] { return !journal->loading(); }));
  EXPECT_EQ(journal->header().m_lableTitle(), " 2014.06 刊内文章");
  shot("academic-browse-journal.png");
  ui_->tap(journal->header().pastIssuesButton());
  ui_->advance(0.6);
  auto* issues = dynamic_cast<journal_catalog_pick*>(stack_->topViewController());
  ASSERT_NE(issues, nullptr);
  ASSERT_TRUE(await([&] { return !issues->loading(); }));
  ui_->advance(0.6);
  EXPECT_EQ(issues->launchView().items().size(), 13u);
  EXPECT_EQ(issues->pageControl().numberOfPages(), 2);
  shot("academic-browse-issues.png");
  // Row 1 of the years is 2013, as the article checked below confirms. The choice starts another
  // load, so the items are counted only after the wait.
  issues->didSelectRow(issues->yearsPicker(), 1, 0);
  ASSERT_TRUE(await([&] { return !issues->loading(); }));
  ui_->advance(0.6);
  EXPECT_EQ(issues->launchView().items().size(), 12u);
  // Issues stand newest first: of the twelve, items 0, 1 and 2 are issues 12, 11 and 10, so this
  // tap opens issue 10. The cast is to a reference and throws if the item is of another type.
  ui_->tap(dynamic_cast<journal_catalog_launcherCell&>(*issues->launchView().items()[2]).button());
  ui_->advance(0.6);
  auto* articles = dynamic_cast<academicSearchBrowser*>(stack_->topViewController());
  ASSERT_NE(articles, nullptr) << "an issue opens its articles";
  ASSERT_TRUE(settled(*articles));
  ASSERT_FALSE(articles->listdata().empty());
  auto* article = std::get_if<std::shared_ptr<journal_info>>(&articles->listdata().front());
  ASSERT_NE(article, nullptr);
  EXPECT_EQ((*article)->m_year, "2013");
  EXPECT_EQ((*article)->m_issue, "10");
  EXPECT_NE(articles->topToolbartitle().find("-2013-10"), std::string::npos);
  shot("academic-browse-issue-articles.png");

  // A journal and a newspaper whose dates come back as a page that is no JSON: the alerts, back works.
  stack_->popToViewController(journals, false);
  ui_->advance(0.6);
  // Row 12 is the last of the 13. The delegate is called directly because tapRow() needs the cell
  // to be on screen.
  journals->didSelectRowAtIndexPath(journals->list().tableView(), NSIndexPath::indexPathForRow(12, 0));
  ui_->advance(0.6);
  auto* broken = dynamic_cast<publication_Infor_browser*>(stack_->topViewController());
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->m_journal_info()->m_journal_name, "维护中的期刊");
  // The journal's own page loads as usual; only the step to its past issues meets the bad reply.
  ASSERT_TRUE(await([&] { return !broken->loading(); }));
  broken->browserCatalog();
  ui_->advance(0.6);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), journal_catalog_pick::kNoYearsText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  stack_->popToRootViewControllerAnimated(false);
  ui_->advance(0.6);
  stack_->pushViewController(
      ScreenMakers::make(academicCatagoryViewController::kScreenName, Json{{"channelType", 3}}), false);
  // A new screen, since the earlier one was popped with its stack.
  papers = dynamic_cast<academicCatagoryViewController*>(stack_->topViewController());
  ASSERT_TRUE(await([&] { return !papers->loading(); }));
  papers->DidPullUpTriggerRefreshInTableView(papers->list().tableView());
  ASSERT_TRUE(await([&] { return !papers->loading(); }));
  // The second page is added to the first: 20 + 6 = 26, the total, so the list must report that
  // everything is loaded.
  ASSERT_EQ(papers->listdata().size(), 26u);
  EXPECT_TRUE(papers->list().hasLoadAllData());
  papers->didSelectRowAtIndexPath(papers->list().tableView(), NSIndexPath::indexPathForRow(25, 0));
  ui_->advance(0.6);
  auto* stopped = dynamic_cast<publication_Infor_browser*>(stack_->topViewController());
  ASSERT_NE(stopped, nullptr);
  ASSERT_TRUE(await([&] { return !stopped->loading(); }));
  stopped->browserCatalog();
  // For a newspaper the calendar is pushed at once and asks for its dates afterwards, so the alert
  // is looked for only when its loading has ended.
  auto* noDates = dynamic_cast<IssueCalendarViewController*>(stack_->topViewController());
  ASSERT_NE(noDates, nullptr);
  ASSERT_TRUE(await([&] { return !noDates->loading(); }));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), IssueCalendarViewController::kNoIssuesText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  noDates->toggleGoBack();
  ui_->advance(0.6);
  // The alert is closed first, then going back must lead to the same newspaper page and no
  // further.
  EXPECT_EQ(stack_->topViewController(), stopped);
}
