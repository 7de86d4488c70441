/*
 * Follows a page-image book from its download to its notes: the tests fetch the sample book from
 * the local service, open it in a reader inside a navigation stack and check its contents, its
 * drawn notes and their copy on the note server. Every test downloads first, since a reader needs
 * the container on disk. UIDriver supplies the touches and moves the interface on by set times,
 * while run loop waits cover what the network and background work deliver. Notes are written
 * through one save queue shared by all note views, so the tests drain it before they read a note
 * file or open the book again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>

#include "app/shell/ShippedResources.h"
#include "app/foundation/state/AppState.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/screens/reader/ReaderTopbar4iPhone.h"
#include "app/pagebook/screens/PageReaderScreens.h"
#include "app/pagebook/screens/ReaderViewController.h"
#include "app/pagenotes/screens/ShelfNoteSync.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/catalogue/BookCatalogListView.h"
#include "app/pagenotes/screens/catalogue/BookNoteListView.h"
#include "app/pagenotes/screens/catalogue/BookmarkListView.h"
#include "app/pagenotes/screens/catalogue/CatalogueViewController.h"
#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_paper_icon_view.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/pagenotes/screens/note_view.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/download/DownloadDelegate.h"
#include "app/shelf/data/download/downloadController.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/AppDelegate.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UIDriver.h"

namespace {

// The reader's contents panel as the page notes build it.
CatalogueViewController& contentsOf(const ReaderViewController& reader) {
  // The cast to a reference throws std::bad_cast if another kind of panel is installed. The panel
  // must exist, because the pointer is followed unchecked.
  return dynamic_cast<CatalogueViewController&>(*reader.catalogue());
}

// Acts as the view of a download and keeps each outcome as a string in order of arrival: "done",
// or "error:" with the message and the extra text split by a bar. The lock lets a callback arrive
// on one thread while the test polls the count on another.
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
  // Guards events. A test may read the list directly only when no download is under way, as after
  // download() has returned.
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
  // Returns the path where the container belongs, whether or not it arrived: the path is built
  // from the fvid alone, and an error ends the wait just as a success does. Callers therefore
  // check the file's bytes or the recorded events.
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
    // Taken before the start, since the cell is shared by all downloads of a test. A second
    // download begins at 1 and waits for 2; counted after the start, a quick answer could be
    // missed and the wait would run out.
    const size_t before = cell_->count();
    controller->startDownload();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return cell_->count() > before; }, 30));
    return Download::privateFolder() + "/" + fvid + "/" + fvid + ".pdz";
  }

  // The downloaded sample book's reader for the user "reader-1", pushed over a first screen.
  std::shared_ptr<ReaderViewController> open(UIDriver& ui, std::shared_ptr<UINavigationController>& navigation,
                                             bool loggedIn = false) {
    // The record is made by hand, so its m_file_dir has to name the folder that download() filled.
    // The result is null if the maker returns something other than a ReaderViewController.
    auto book = std::make_shared<book_info>();
    book->m_fvid = "qingchuan-tuzhi";
    book->m_file_dir = "qingchuan-tuzhi";
    book->m_book_name = "青川图志";
    book->m_n_bookType = book_info::kTypePdzStandard;
    book->m_n_status = 1;
    auto reader = PageReaderScreens::makeReader(PageReaderRequest{book, false, "reader-1", loggedIn});
    // The stack is built on the first call and handed back through the parameter; later calls push
    // onto the same one. The plain controller at its bottom gives the reader something to go back
    // to, so a stack of one means that the reader was left.
    if (!navigation) {
      navigation = std::make_shared<UINavigationController>();
      navigation->pushViewController(std::make_shared<UIViewController>(), false);
      navigation->setNavigationBarHidden(true);
      ui.window().setRootViewController(navigation);
      ui.advance(0.1);
    }
    navigation->pushViewController(reader, false);
    ui.advance(1);
    return std::dynamic_pointer_cast<ReaderViewController>(reader);
  }

  std::unique_ptr<ServiceSession> session_;
  // GoogleTest makes a new fixture object for each test, so the events start empty every time.
  std::shared_ptr<PageBookRoadCell> cell_ = std::make_shared<PageBookRoadCell>();
};

// The note layer of the page on screen.
note_view* pageBookRoadNotes(UIDriver& ui) {
  // Several note layers can be in the tree at once. The first one that is not hidden, is attached
  // to a window and doesn't start left of its parent's edge is taken; null means there is none
  // yet. The pointer isn't owned and has to be fetched again after the reader is reopened.
  for (UIView* view : ui.findViewsByClass("note_view"))
    if (!view->isHidden() && view->window() && view->frame().origin.x >= 0) return static_cast<note_view*>(view);
  return nullptr;
}

// Doesn't wait for anything: callers advance the interface first so that animations have ended.
void pageBookRoadShot(const std::string& name) {
  EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "page-book-road")));
}

TEST_F(PageBookRoad, TheSampleBookArrivesWholeAlsoWhenItHasMoved) {
  const std::string sample = test_files::readFile(e2eEnvironment("QM_SERVICE_BOOKS") + "/qingchuan-tuzhi.pdz");
  // Without this check an empty sample would match an empty download, and the comparisons below
  // would prove nothing.
  ASSERT_FALSE(sample.empty());
  EXPECT_EQ(test_files::readFile(download("qingchuan-tuzhi", "")), sample);
  // The moved book is stored under the old fvid it was asked for, yet its bytes are those of the
  // sample.
  EXPECT_EQ(test_files::readFile(download("qingchuan-tuzhi-old", "rz10040")), sample);
  // Exactly two events: looking up where the moved book went must not be reported as an error on
  // the way.
  EXPECT_EQ(cell_->events, (std::vector<std::string>{"done", "done"}));
}


// The downloaded sample book in the page reader: the middle of the page brings the
// bars, the contents come from the local service's contents server, an entry opens its
// page, and back leaves the reader.
TEST_F(PageBookRoad, TheReaderShowsTheSampleBooksContentsFromTheService) {
  ASSERT_FALSE(test_files::readFile(download("qingchuan-tuzhi", "")).empty());
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
  auto reader = open(ui, navigation);
  ASSERT_TRUE(reader);
  // open() sets no page count, so the 11 has to come from the reader's own reading of the
  // container.
  ASSERT_EQ(reader->bookInfo()->m_n_pages, 11);

  // A tap in the middle toggles the bars. They show when the reader opens, so the first tap hides
  // them and the second brings them back for the catalogue button; 0.7 gives each change time to
  // finish.
  ui.tap(CGPointMake(160, 300));
  ui.advance(0.7);
  EXPECT_TRUE(reader->topBar()->isHidden());
  ui.tap(CGPointMake(160, 300));
  ui.advance(0.7);
  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kCatalogueTag));
  // The state leaves kStateLoading on failure as well as on success, so the wait only says that
  // the load is over and the check for 0 below says how it ended.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return contentsOf(*reader).catalogList()->loadState() != BookCatalogListView::kStateLoading; }, 30));
  ui.advance(0.7);
  EXPECT_EQ(contentsOf(*reader).catalogList()->loadState(), 0);
  UIView* entry = ui.findView("第二章 城邑沿革");
  ASSERT_NE(entry, nullptr);
  ui.tap(*entry);
  ui.advance(1);
  // Pages are counted from 0: the front matter takes 0 to 3, body page 1 is index 4 and body page
  // 3 is index 6.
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
  ShippedResources::prepareReaderResources();  // the shelf database, as the client's start leaves it
  // The note version read near the end of this test is looked up in this table, so it has to exist
  // before a reader is left.
  fvBookSQLite().CreateBookVersionTable();
  // The uuid is the user name that open() gives to the reader, so the note file and the sync speak
  // of the same user.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.uuid = "reader-1";
    user.bLogin = true;
  });
  // Called for its effect alone: the shared sync object exists from here on, before any reader is
  // left.
  ShelfNoteSync::shared();
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
  // One visit to the reader: open, change something or nothing, go back. The empty block on the
  // save queue returns once the saves queued before it are done, so the note file can be read as
  // soon as this returns. The stack is kept between visits.
  const auto read = [&](const std::function<void(ReaderViewController&)>& meanwhile) {
    auto reader = open(ui, navigation, true);
    meanwhile(*reader);
    reader->goBack();
    note_view::saveQueue().sync([] {});
    ui.advance(1);
  };
  // Asks the server afresh on each call. The file name in the query is made of the fvid and the
  // user, like that of the local note file.
  const auto serverCopy = [] {
    return HttpClient::shared().send(HttpRequest("http://notes.client.test/quillmar_cloud/download.php"
                                                 "?fvid=qingchuan-tuzhi&user_name=qingchuan-tuzhi_reader-1.ann"));
  };

  // The visit without changes has to come first: after the other one the server holds a copy, and
  // this check could no longer tell that nothing was sent.
  read([](ReaderViewController&) {});
  awaitStillScreens();  // what the closed reader left to do, done
  EXPECT_EQ(serverCopy().headers.value("Result-Code"), "-1") << "nothing was changed, nothing was sent";

  read([](ReaderViewController& reader) {
    // The note is built by hand and reported to the reader as a change, so nothing needs to be
    // drawn. It sits in a page record, which sits in the book's note_info, the form in which the
    // notes are saved.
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
    reader.contents().PDGNoteDidChanged(notes);
  });
  const std::string local =
      test_files::readFile(Download::privateFolder() + "/qingchuan-tuzhi/qingchuan-tuzhi_reader-1.ann");
  ASSERT_NE(local.find("<Note "), std::string::npos) << local;
  // The upload goes on after the reader is closed. The stored version "1" shows that the server
  // has answered, and only then can its copy be compared with the local file, byte for byte.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [] { return fvBookSQLite().GetNoteVersionWithFVid("qingchuan-tuzhi", "reader-1") == "1"; }, 20))
      << "the server's first revision is kept";
  EXPECT_EQ(serverCopy().bodyText(), local);
  // SetUp of this fixture doesn't touch AppState, so the logged-in user is cleared here for the
  // tests that follow.
  AppState::shared().resetState();
}

// Notes drawn on a page of the sample book: a line, a band, an area, a free line and
// sticky notes; a stroke lifted with its popover, a note opened, the contents panel's
// notes and bookmarks; then the reader is left and opened again, and the notes are
// there, in the note file of the book.
TEST_F(PageBookRoad, NotesDrawnOnAPageAreKeptAndListed) {
  ASSERT_FALSE(test_files::readFile(download("qingchuan-tuzhi", "")).empty());
  ShippedResources::prepareReaderResources();  // the shelf database, with the bookmarks
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation;
  auto reader = open(ui, navigation);
  ASSERT_TRUE(reader);
  // Pages are counted from 0 here too, so 4 is the fifth page.
  reader->contentController()->thumbToPage(4, false);
  // Page 5 (the fifth scale view across) shows its image.
  auto decoded = [&](ReaderViewController&) {
    return RunLoop::main().runUntil(
        [&] {
          // The views are looked up anew on every poll, since pages can be replaced while the
          // reader settles. The scale views lie side by side, 320 wide, so the fifth starts at 4 *
          // 320 = 1280; a first subview with a height means that the image has been laid out.
          for (UIView* page : ui.findViewsByClass("ReaderContentPageView")) {
            const UIView* scaler = page->superview();
            if (scaler && scaler->frame().origin.x == 4 * 320 && !page->subviews().empty() &&
                page->subviews().front()->frame().size.height > 0)
              return true;
          }
          return false;
        },
        30);
  };
  ASSERT_TRUE(decoded(*reader));
  ui.advance(1);
  // A middle tap toggles, so tapping while the bars show would hide them. A bar that is unhidden
  // but mostly faded counts as away, hence the look at alpha.
  auto showBars = [&] {
    if (!reader->topBar()->isHidden() && reader->topBar()->alpha() > 0.5) return;
    ui.tap(CGPointMake(160, 300));
    ui.advance(0.7);
  };

  showBars();
  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kNoteTag));
  ui.advance(0.7);
  note_view* notes = pageBookRoadNotes(ui);
  ASSERT_NE(notes, nullptr) << ui.dumpTree();
  ASSERT_TRUE(notes->m_bNote_enabled());
  // Converting to a null view gives window coordinates, which the touches need. at() then lets the
  // steps below speak in the note layer's own coordinates.
  const CGPoint origin = notes->convertPointToView(CGPointZero, nullptr);
  auto at = [&](CGFloat x, CGFloat y) { return CGPointMake(origin.x + x, origin.y + y); };
  // Changes the tool through the reader, as a new note_types for each call. The highlight gets
  // width 15 and the other kinds 3; the colour number is looked up in the palette for that kind.
  auto useTool = [&](int32_t kind, int64_t colour) {
    note_types tool;
    tool.setM_note_type(kind);
    tool.setM_line_width(kind == note_types::kHighlightLine ? 15 : 3);
    tool.setM_note_color(color_palette::colorForKind(colour, kind));
    reader->noteTypeDidChange(std::make_shared<note_types>(tool));
  };
  useTool(note_types::kStraightLine, 0);
  ui.drag(at(40, 120), at(260, 126), 0.3, 10);
  useTool(note_types::kHighlightLine, 1);
  ui.drag(at(40, 170), at(230, 172), 0.3, 10);
  useTool(note_types::kRectangle, 3);
  ui.drag(at(50, 220), at(200, 280), 0.3, 10);
  useTool(note_types::kFreeLine, 2);
  ui.drag(at(60, 330), at(250, 360), 0.4, 16);
  useTool(note_types::kNotePaper, 0);
  // With the sticky tool a tap places a note and opens its text view, which all sticky notes
  // share. A tap elsewhere only closes it, so it must come before the next note is placed: the
  // four taps from here on leave two icons.
  ui.tap(at(270, 60));
  ui.advance(0.3);
  ASSERT_TRUE(notes->stickyNotes().annotationTagShow());
  notes->stickyNotes().m_note_paper_content_view()->set_text("山川形胜，详见卷二。");
  ui.tap(at(20, 420));
  ui.advance(0.3);
  ui.tap(at(240, 300));
  ui.advance(0.3);
  notes->stickyNotes().m_note_paper_content_view()->set_text("城邑图待补");
  ui.tap(at(20, 420));
  ui.advance(0.5);
  // Sticky notes count as strokes too: four dragged ones and two sticky notes make 6.
  EXPECT_EQ(notes->strokes().size(), 6u);
  EXPECT_EQ(notes->stickyNotes().m_icon_view_array().size(), 2u);
  pageBookRoadShot("page-notes-page.png");

  // The line lifted: raised on the overlay, its popover beside it.
  useTool(note_types::kFreeLine, 2);
  // The press is on the line itself: it was drawn from (40, 120) to (260, 126), and (150, 123) is
  // its middle. Held without moving it lifts the line, though the free-line tool is chosen and a
  // drag would draw.
  const int finger = UITouchInjector::shared().touchDown(at(150, 123));
  // The layer must have begun to time the press before the interface is moved on, or the 0.7 below
  // wouldn't count towards the hold.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return notes->isCheckingTouchTime(); }, 3));
  ui.advance(0.7);
  UITouchInjector::shared().touchUp(finger, at(150, 123));
  ui.advance(0.5);
  // Strokes are numbered in drawing order from 0, so the straight line, drawn first, is the one
  // being edited.
  EXPECT_EQ(notes->editing().m_edit_index(), 0);
  pageBookRoadShot("page-notes-popover.png");
  ui.tap(at(150, 123));
  ui.advance(0.5);
  EXPECT_EQ(notes->editing().m_note_edit_view()->superview(), nullptr);

  // A sticky note opened.
  ui.tap(notes->stickyNotes().m_icon_view_array()[0]->convertPointToView(CGPointMake(15, 15), nullptr));
  ui.advance(0.5);
  EXPECT_TRUE(notes->stickyNotes().annotationTagShow());
  EXPECT_EQ(notes->stickyNotes().m_note_paper_content_view()->text(), "山川形胜，详见卷二。");
  pageBookRoadShot("page-notes-sticky.png");
  ui.tap(at(20, 420));
  ui.advance(0.5);
  note_view::saveQueue().sync([] {});
  ui.advance(0.1);

  // Out of note mode, a bookmark on this page and one further on; the contents panel.
  ASSERT_NE(reader->bottomBar()->noteView(), nullptr);
  UIView* noteExit = nullptr;  // the note bar's first button
  for (const auto& part : reader->bottomBar()->noteView()->subviews())
    if (!noteExit && dynamic_cast<UIButton*>(part.get())) noteExit = part.get();
  ASSERT_NE(noteExit, nullptr);
  ui.tap(*noteExit);
  ui.advance(0.5);
  EXPECT_FALSE(notes->m_bNote_enabled());
  showBars();
  ui.tap(*reader->topBar()->bookmarkButton());
  EXPECT_EQ(reader->bookMarkStatus(), ReaderTopbar4iPhone::kBookmarked)
      << "the page's bookmark";
  // The second bookmark goes on another page, then the reader returns to the page with the notes
  // before the panel opens.
  reader->contentController()->thumbToPage(8, false);
  ui.advance(1);
  ui.tap(*reader->topBar()->bookmarkButton());
  reader->contentController()->thumbToPage(4, false);
  ui.advance(1);
  ui.tap(*reader->bottomBar()->buttonWithTag(ReaderGernalBar4iPhone::kCatalogueTag));
  // The panel opens on the catalogue and loads it; the tabs are changed only once that load is
  // over.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return contentsOf(*reader).catalogList()->loadState() != BookCatalogListView::kStateLoading; }, 30));
  ui.advance(0.7);
  contentsOf(*reader).setDefaultSelectedSegmentIndex(CatalogueViewController::kNotesTab);
  ui.advance(0.5);
  // The list has one row for a page with notes and not one for each note: all six lie on the same
  // page.
  EXPECT_EQ(contentsOf(*reader).noteList()->numberOfRowsInSection(contentsOf(*reader).noteList()->tableView(), 0), 1);
  // The row shows the printed number: index 4 less four pages of front matter is the first body
  // page.
  EXPECT_NE(ui.findView("第1页"), nullptr) << ui.dumpTree();
  pageBookRoadShot("page-notes-list.png");
  contentsOf(*reader).setDefaultSelectedSegmentIndex(CatalogueViewController::kBookmarksTab);
  ui.advance(0.5);
  EXPECT_EQ(contentsOf(*reader).bookmarkList()->pageBookmarks().size(), 2u);
  pageBookRoadShot("page-notes-bookmarks.png");
  reader->contents().catalogueExit();
  ui.advance(0.7);

  // Left and opened again: the notes come back from the note file.
  showBars();
  ui.tap(*reader->topBar()->backButton());
  ui.advance(1);
  ASSERT_EQ(navigation->viewControllers().size(), 1u);
  // The file must be complete before the book is opened again, and the test's own hold on the old
  // reader is dropped, so the notes can't be seen through it.
  note_view::saveQueue().sync([] {});
  reader.reset();
  ui.advance(0.5);

  EXPECT_TRUE(std::filesystem::exists(Download::privateFolder() + "/qingchuan-tuzhi/" +
                                      note_xml_controller::noteFileName("qingchuan-tuzhi", "reader-1")));

  auto again = open(ui, navigation);
  again->contentController()->thumbToPage(4, false);
  ASSERT_TRUE(decoded(*again));
  ui.advance(1);
  // The page's notes are read from the file in the background.
  note_view* reopened = nullptr;
  // The layer is fetched on every poll because it may not be there at first or may be replaced.
  // After a timeout it can still be null, which the message allows for.
  ASSERT_TRUE(e2eAwait(ui, [&] {
    reopened = pageBookRoadNotes(ui);
    return reopened && reopened->strokes().size() == 6u;
  }, 20)) << (reopened ? reopened->strokes().size() : 0) << " strokes\n" << ui.dumpTree();
  EXPECT_EQ(reopened->stickyNotes().m_icon_view_array().size(), 2u);
  // The order of drawing survives the file: the line first, then the highlight. The first element
  // of a stroke carries its tool.
  EXPECT_EQ(reopened->strokes()[0].front()->m_types->m_note_type, note_types::kStraightLine);
  EXPECT_EQ(reopened->strokes()[1].front()->m_types->m_note_type, note_types::kHighlightLine);
  auto stored = again->contentController()->notes().noteInfo();
  // One page record with all six notes, under the index 4 that thumbToPage was given.
  ASSERT_EQ(stored->m_note_page_array.size(), 1u);
  EXPECT_EQ(stored->m_note_page_array[0]->m_page_num, 4);
  EXPECT_EQ(stored->m_note_page_array[0]->m_notes_array.size(), 6u);
}

}  // namespace
