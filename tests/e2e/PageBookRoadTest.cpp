#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>

#include "app/foundation/AppState.h"
#include "app/pagebook/book_info.h"
#include "app/pagebook/entry/ReaderScreens.h"
#include "app/pagebook/reader/ReaderTopbar4iPhone.h"
#include "app/pagebook/screen/PageReaderScreens.h"
#include "app/pagebook/screen/ReaderViewController.h"
#include "app/pagenotes/ShelfNoteSync.h"
#include "app/pagenotes/base_note_object.h"
#include "app/pagenotes/catalogue/BookCatalogListView.h"
#include "app/pagenotes/catalogue/CatalogueViewController.h"
#include "app/pagenotes/note_info.h"
#include "app/pagenotes/note_page.h"
#include "app/shelf/download/Download.h"
#include "app/shelf/download/DownloadDelegate.h"
#include "app/shelf/download/downloadController.h"
#include "app/shelf/sqlite/fvBookSQLite.h"
#include "app/shell/AppDelegate.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UIDriver.h"

namespace {

class PageBookRoadCell : public DownloadDelegate {
 public:
  void didDownloadedForBookinfo(const Book&) override { add("done"); }
  void didErrorDownloadWithErrorMsg(const std::string& error, const std::string& extra, const Book&) override {
    add("error:" + error + "|" + extra);
  }
  void add(const std::string& event) {
    std::lock_guard lock(mutex);
    events.push_back(event);
  }
  size_t count() {
    std::lock_guard lock(mutex);
    return events.size();
  }
  std::mutex mutex;
  std::vector<std::string> events;
};

// The sample page-image book downloaded from the local service as the shelf does:
// the book-path server, for a moved book the download search first, then the container.
class PageBookRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-pagebook");
    ASSERT_TRUE(session_->ok()) << session_->error();
  }
  void TearDown() override { session_.reset(); }
  std::string download(const std::string& fvid, const std::string& rzid) {
    auto book = std::make_shared<book_info>();
    book->m_fvid = fvid;
    book->m_rzid = rzid;
    book->m_n_bookType = book_info::kTypeListedPdz;
    book->m_remote_book_url = "book://books.client.test/pagebook/path?fvid=" + fvid + "&dun=";
    auto controller = downloadController::create();
    controller->setM_bookList(book);
    controller->setM_viewDelegate(cell_);
    controller->initDownloader();
    const size_t before = cell_->count();
    controller->startDownload();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return cell_->count() > before; }, 30));
    return Download::privateFolder() + "/" + fvid + "/" + fvid + ".pdz";
  }

  // The reader of the downloaded sample book for the user "reader-1".
  static std::shared_ptr<ReaderViewController> sampleReader(bool loggedIn) {
    book_info book;
    book.m_fvid = "qingchuan-tuzhi";
    book.m_file_dir = "qingchuan-tuzhi";
    book.m_book_name = "青川图志";
    book.m_n_bookType = book_info::kTypePdzStandard;
    book.m_n_status = 1;
    return PageReaderScreens::makeReader(
        Json{{"bookInfo", ReaderScreens::bookArguments(book)}, {"user", {{"uuid", "reader-1"}, {"status", loggedIn}}}});
  }
  // The window's navigation stack, with a screen for the reader to go back to.
  static std::shared_ptr<UINavigationController> readerStack(UIDriver& ui) {
    auto navigation = std::make_shared<UINavigationController>();
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    return navigation;
  }

  std::unique_ptr<ServiceSession> session_;
  std::shared_ptr<PageBookRoadCell> cell_ = std::make_shared<PageBookRoadCell>();
};

TEST_F(PageBookRoad, TheSampleBookArrivesWholeAlsoWhenItHasMoved) {
  const std::string sample = test_files::readFile(e2eEnvironment("QM_SERVICE_BOOKS") + "/qingchuan-tuzhi.pdz");
  ASSERT_FALSE(sample.empty());
  EXPECT_EQ(test_files::readFile(download("qingchuan-tuzhi", "")), sample);
  EXPECT_EQ(test_files::readFile(download("qingchuan-tuzhi-old", "rz10040")), sample);
  EXPECT_EQ(cell_->events, (std::vector<std::string>{"done", "done"}));
}


// The downloaded sample book in the page reader: the middle of the page brings the
// bars, the contents come from the local service's contents server, an entry opens its
// page, and back leaves the reader.
TEST_F(PageBookRoad, TheReaderShowsTheSampleBooksContentsFromTheService) {
  ASSERT_FALSE(test_files::readFile(download("qingchuan-tuzhi", "")).empty());
  UIDriver ui;
  auto reader = sampleReader(false);
  auto navigation = readerStack(ui);
  ui.advance(0.1);
  navigation->pushViewController(reader, false);
  ui.advance(1);
  ASSERT_EQ(reader->bookInfo()->m_n_pages, 11);

  ui.tap(CGPointMake(160, 300));
  ui.advance(0.7);
  EXPECT_TRUE(reader->topBar()->isHidden());
  ui.tap(CGPointMake(160, 300));
  ui.advance(0.7);
  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kCatalogueTag));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return reader->catalogue()->catalogList()->loadState() != BookCatalogListView::kStateLoading; }, 30));
  ui.advance(0.7);
  EXPECT_EQ(reader->catalogue()->catalogList()->loadState(), 0);
  UIView* entry = ui.findView("第二章 城邑沿革");
  ASSERT_NE(entry, nullptr);
  ui.tap(*entry);
  ui.advance(1);
  EXPECT_EQ(reader->bookInfo()->m_n_current_page, 6) << "body page 3 after four pages of front matter";
  EXPECT_TRUE(std::filesystem::exists(Download::privateFolder() + "/qingchuan-tuzhi/qingchuan-tuzhi.xml"));

  ui.tap(CGPointMake(160, 300));
  ui.advance(0.7);
  ui.tap(*reader->topBar()->backButton());
  ui.advance(1);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// Notes changed in the reader reach the note-sync server when the reader is left,
// for the logged-in user; a reader left without changes sends nothing.
TEST_F(PageBookRoad, TheNotesOfALeftReaderReachTheNoteServer) {
  ASSERT_FALSE(test_files::readFile(download("qingchuan-tuzhi", "")).empty());
  AppDelegate::prepareReaderResources();  // the shelf database, as the client's start leaves it
  fvBookSQLite().CreateBookVersionTable();
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.uuid = "reader-1";
    user.bLogin = true;
  });
  ShelfNoteSync::shared();
  UIDriver ui;
  auto navigation = readerStack(ui);
  const auto read = [&](const std::function<void(ReaderViewController&)>& meanwhile) {
    auto reader = sampleReader(true);
    navigation->pushViewController(reader, false);
    ui.advance(1);
    meanwhile(*reader);
    reader->goBack();
    ui.advance(1);
  };
  const auto serverCopy = [] {
    return HttpClient::shared().send(HttpRequest("http://notes.client.test/quillmar_cloud/download.php"
                                                 "?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_reader-1.ann"));
  };

  read([](ReaderViewController&) {});
  RunLoop::main().runUntil([] { return false; }, 0.5);
  EXPECT_EQ(serverCopy().headers.value("Result-Code"), "-1") << "nothing was changed, nothing was sent";

  read([](ReaderViewController& reader) {
    auto sticky = std::make_shared<note_notepaper>();
    sticky->m_note_shape_id = base_note_object::kNotePaper;
    sticky->m_start_point = CGPointMake(40, 60);
    sticky->m_shape_size = CGSizeMake(30, 30);
    sticky->m_color = 255;
    sticky->m_text = "城邑沿革可与县志对读";
    auto page = std::make_shared<note_page>();
    page->m_page_num = 5;
    page->m_page_width = 320;
    page->m_page_height = 460;
    page->m_notes_array.push_back(sticky);
    auto notes = std::make_shared<note_info>();
    notes->m_note_page_array.push_back(page);
    reader.PDGNoteDidChanged(notes);
  });
  const std::string local =
      test_files::readFile(Download::privateFolder() + "/qingchuan-tuzhi/qingchuan-tuzhi_reader-1.ann");
  ASSERT_NE(local.find("<Note "), std::string::npos) << local;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [] { return fvBookSQLite().GetNoteVersionWithFVid("qingchuan-tuzhi", "reader-1") == "1"; }, 20))
      << "the server's first revision is kept";
  EXPECT_EQ(serverCopy().bodyText(), local);
  AppState::shared().resetState();
}

}  // namespace
