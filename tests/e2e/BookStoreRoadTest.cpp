#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>
#include <optional>
#include <string>

#include "app/shell/ShippedResources.h"
#include "app/bookstore/screens/BookDetailCon.h"
#include "app/bookstore/screens/BookListController.h"
#include "app/bookstore/screens/BookStoreRecommendCon.h"
#include "app/bookstore/screens/BookStoreScreens.h"
#include "app/bookstore/screens/StoreCatalogueSection.h"
#include "app/bookstore/screens/StoreShelving.h"
#include "app/bookstore/screens/UserVevAvovBooksCon.h"
#include "app/bookstore/screens/UserVevAvovListView.h"
#include "app/bookstore/data/VevAvovSQLite.h"
#include "app/bookstore/screens/loginAlert.h"
#include "app/bookstore/screens/VevAvovListCell.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/foundation/state/AppState.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/records/ShelfScreenRequests.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/screens/ShelfScreens.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"
#include "platform/ui/UICollectionView.h"
#include "app/shell/AppDelegate.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "app/shell/root/ReadingRecordSync.h"
#include "platform/core/NSNotificationCenter.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/UIDriver.h"

namespace {

// The store as `--open-screen BookStoreRecommendCon` opens it (by its name through
// the screen makers), against the local service: a hot category's "查看更多", a book
// of it, "下载" on its detail, "去书架": the global shelf comes up, downloads the book
// from the books host, lists it and opens it.
class BookStoreRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-bookstore", [this](const std::string& line) {
      std::fprintf(stderr, "local-service: %s\n", line.c_str());
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    ASSERT_TRUE(session_->ok()) << session_->error();
    ui_.emplace();
    // The virtual clock starts on the roads' date, which the service tells too.
    Clock::setVirtual(kRoadClockStart);
    ShippedResources::prepareReaderResources();
    ShelfScreens::install();
    BookStoreScreens::install();
    shelf_ = fvShelf::create();
    AppState::shared().setGlobalShelf(shelf_);
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
    VevAvovSQLite().createSqlite();
  }
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    stack_.reset();
    AppState::shared().setGlobalShelf(nullptr);
    shelf_.reset();
    for (const char* name : {BookShelfRequest::kScreen, BookStoreHomeRequest::kScreen, BookListRequest::kScreen,
                             BookDetailRequest::kScreen, SystemVevAvovBooksRequest::kScreen})
      ScreenMakers::removeMaker(name);
    ui_.reset();
    HttpClient::closeIdleConnections();
    AppState::shared().resetState();  // the login ends with the road
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  bool served(const std::string& line) {
    std::lock_guard lock(logMutex_);
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }
  // The add or login dialog on screen answered with two texts and "提交".
  void submitDialog(loginAlert& dialog, const std::string& up, const std::string& down) {
    ui_->advance(0.3);
    dialog.textFieldUp().setText(up);
    dialog.textFieldDown().setText(down);
    UIView* submit = ui_->findView(UserVevAvovBooksCon::kSubmitTitle);
    ASSERT_NE(submit, nullptr) << ui_->dumpTree();
    ui_->tap(*submit);
  }
  // Waits for the book to be downloaded onto the shelf and listed there.
  void expectOnShelf(const std::string& fvid);
  UIViewController* top() const { return stack_->topViewController(); }

  std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<fvShelf> shelf_;
  std::shared_ptr<UINavigationViewController> stack_;
};

}  // namespace

TEST_F(BookStoreRoad, ACategoryBookGoesToTheShelfFromItsDetail) {
  // The demo user logged in; the reading records go up as the tab bar sends them.
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  const auto records = ReadingRecordSync::create();
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "RecBookInfoToServer", nullptr,
      [records](const NSNotification& n) { records->asyRecBookToServerWithInfo(n.userInfo); });
  struct ObserverBack {
    NSNotificationCenter::ObserverToken token;
    ~ObserverBack() { NSNotificationCenter::defaultCenter().removeObserver(token); }
  } observerBack{token};

  stack_->pushViewController(ScreenMakers::make(BookStoreHomeRequest::kScreen), false);
  auto* home = dynamic_cast<BookStoreRecommendCon*>(top());
  ASSERT_NE(home, nullptr) << "the store by its name";
  ASSERT_TRUE(await([&] { return home->table().numberOfRowsInSection(0) > 0 && !home->isLoading(); }));
  ui_->advance(1);
  UIView* more = ui_->findView(BookStoreRecommendCon::kMoreTitle);
  ASSERT_NE(more, nullptr) << ui_->dumpTree();
  ui_->tap(*more);
  ASSERT_TRUE(await([&] { return dynamic_cast<BookListController*>(top()) != nullptr; }));
  auto* list = dynamic_cast<BookListController*>(top());
  ASSERT_TRUE(await([&] { return list->table().numberOfRowsInSection(0) > 0 && !list->isLoading(); }));
  ui_->advance(1);
  const std::shared_ptr<book_info> chosen = list->books()->front();
  UITableViewCell* row = list->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(row, nullptr);
  ui_->tap(CGPointMake(160, UIDriver::screenCenterOf(*row).y));
  ASSERT_TRUE(await([&] { return dynamic_cast<BookDetailCon*>(top()) != nullptr; })) << ui_->dumpTree();
  auto* detail = dynamic_cast<BookDetailCon*>(top());
  ui_->advance(0.6);
  ASSERT_NE(detail->downloadButton(), nullptr);
  EXPECT_EQ(detail->downloadButton()->currentTitle(), BookDetailCon::kDownloadTitle);
  ui_->tap(*detail->downloadButton());
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  ui_->advance(0.5);
  UIAlertView* box = UIAlertView::visibleAlert();
  EXPECT_EQ(box->message(), StoreShelving::kOnShelfMessage);
  ASSERT_NE(box->buttonAtIndex(0), nullptr);
  ui_->tap(*box->buttonAtIndex(0));
  ASSERT_TRUE(await([&] { return top() == shelf_.get(); })) << "去书架 brings the shelf";
  const std::string fvid = chosen->m_fvid;
  expectOnShelf(fvid);
  if (HasFatalFailure()) return;
  // The service took the reading record of the added book: it left the client's queue.
  ASSERT_TRUE(await([&] {
    return served("POST apps.client.test /apis/app/recordUserBooks.jspx 200") && !records->isSynBookWorking() &&
           fvBookSQLite().allAsyBookInfors().value_or(Json::array()).empty();
  })) << "the record of the added book reaches the service";

  // The shelf lists it and opens it (the shelf's open of a row) in a reader screen.
  MyCollectionViewCell* shown = nullptr;
  ASSERT_TRUE(await([&] {
    shelf_->reload_collectionView();
    ui_->advance(0.2);
    for (const auto& visible : shelf_->collection().collectionView()->visibleCells()) {
      auto* cell = dynamic_cast<MyCollectionViewCell*>(visible.get());
      if (cell && cell->record() && cell->record()->m_fvid == fvid && cell->record()->m_n_status == 1) shown = cell;
    }
    return shown != nullptr;
  })) << ui_->dumpTree();
  shelf_->openBook(shown->record());
  ASSERT_TRUE(await([&] { return top() != shelf_.get(); })) << "the row opens the book";
  EXPECT_FALSE(ScreenMakers::nameOf(*top()).empty()) << "a reader screen by its name";
}

void BookStoreRoad::expectOnShelf(const std::string& fvid) {
  ASSERT_TRUE(await([&] {
    return fvBookSQLite().count_in_sql("SELECT fvid FROM local_book WHERE fvid = ? AND status = 1", {fvid}) == 1;
  })) << "the book is downloaded onto the shelf";
}

// The store's "添加" takes the protected catalogue by its open entrance; its tile
// opens it, the entrance leads behind the login, the dialog's answer opens the
// first page, the list pages down, an EPUB goes onto the shelf and "去书架" shows
// it there.
TEST_F(BookStoreRoad, AProtectedCatalogueBookGoesToTheShelf) {
  stack_->pushViewController(ScreenMakers::make(BookStoreHomeRequest::kScreen), false);
  auto* home = dynamic_cast<BookStoreRecommendCon*>(top());
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(await([&] { return !home->isLoading(); }));
  StoreCatalogueSection& section = home->catalogueSection();
  ui_->tap(section.addButton());
  ASSERT_NE(section.dialog(), nullptr);
  submitDialog(*section.dialog(), "馆员书目", "http://opds.client.test/private/start.xml");
  ASSERT_TRUE(await([&] { return !section.isConfiguring() && section.userVevAvovs().size() == 4; }))
      << home->hintBox().message();
  ui_->advance(0.5);

  ui_->tap(*section.listView().itemAtIndex(3));
  ASSERT_TRUE(await([&] { return dynamic_cast<UserVevAvovBooksCon*>(top()) != nullptr; }));
  auto* entrance = dynamic_cast<UserVevAvovBooksCon*>(top());
  ASSERT_TRUE(await([&] { return entrance->listData() && !entrance->isLoading(); }));
  ui_->advance(0.5);
  entrance->didSelectRowAtIndexPath(entrance->table(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_TRUE(await([&] { return top() != entrance; }));
  auto* catalogue = dynamic_cast<UserVevAvovBooksCon*>(top());
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(await([&] { return catalogue->loginDialog() != nullptr; })) << "the catalogue asks for a login";
  submitDialog(*catalogue->loginDialog(), "reader", "opds2026");
  ASSERT_TRUE(await([&] { return catalogue->listData() && !catalogue->isLoading(); }));

  // Page down to the second page and take its first EPUB.
  const size_t firstPage = catalogue->listData()->size();
  catalogue->loadMoreTableFooterDidTriggerLoadMore(catalogue->footer());
  ASSERT_TRUE(await([&] { return !catalogue->isLoading() && catalogue->listData()->size() > firstPage; }));
  std::optional<size_t> epub;
  for (size_t i = firstPage; i < catalogue->listData()->size() && !epub; ++i) {
    const Opds_Catalog& entry = *(*catalogue->listData())[i];
    if (entry.catalogType == Opds_Catalog::kCatalogBook && entry.mediaType == Opds_Catalog::kMediaEpub) epub = i;
  }
  ASSERT_TRUE(epub) << "an EPUB on the second page";
  const std::string address = (*catalogue->listData())[*epub]->downloadUrl;
  ui_->advance(0.5);
  catalogue->downloadBookAtIndex(*epub);
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  ui_->advance(0.5);
  UIAlertView* box = UIAlertView::visibleAlert();
  EXPECT_EQ(box->message(), StoreShelving::kOnShelfMessage);
  ui_->tap(*box->buttonAtIndex(0));
  ASSERT_TRUE(await([&] { return top() == shelf_.get(); })) << "去书架 brings the shelf";
  expectOnShelf(Md5::hex(address));
}
