#include <gtest/gtest.h>

#include <filesystem>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/images/pdg_decoder.h"
#include "app/pagebook/screens/reader/BookMarkManager.h"
#include "app/pagebook/screens/reader/Pager.h"
#include "app/pagebook/screens/reader/ReaderTopbar4iPhone.h"
#include "app/shelf/data/download/DownloadDelegate.h"
#include "app/shelf/data/download/downloadController.h"
#include "app/shelf/screens/download/downloadMaskView.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/DownloadTestSupport.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace {

// A book cover drawn for the pictures: a coloured board with its title.
std::shared_ptr<UIImage> drawnCover(const UIColor& board, const std::string& title, const std::string& author) {
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(90, 125), true, 2);
  CGContext& c = *UIGraphicsGetCurrentContext();
  c.setFillColor(board);
  c.fillRect(CGRectMake(0, 0, 90, 125));
  c.setFillColor(UIColor::colorWithWhite(1, 0.18));
  c.fillRect(CGRectMake(0, 0, 7, 125));
  c.setStrokeColor(UIColor::colorWithWhite(1, 0.6));
  c.setLineWidth(1);
  c.strokeRect(CGRectMake(13, 10, 70, 105));
  drawTextInRect(title, CGRectMake(16, 28, 64, 44), getDefaultFontWithSize(15), UIColor::whiteColor());
  drawTextInRect(author, CGRectMake(16, 92, 64, 16), getDefaultFontWithSize(8), UIColor::colorWithWhite(1, 0.85));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// A shelf cell as the shelf lays one out: the cover, the title under it, a progress
// bar and the download mask over the cover, and a tap that starts, pauses or
// resumes the download by the book's state.
class TestShelfCell : public DownloadDelegate, public std::enable_shared_from_this<TestShelfCell> {
 public:
  TestShelfCell(UIView& parent, CGPoint origin, std::shared_ptr<book_info> book, const UIColor& board) : book_(book) {
    cover = std::make_shared<UIButton>(CGRectMake(origin.x, origin.y, 90, 125));
    cover->setBackgroundImage(drawnCover(board, book->m_book_name, book->m_author), UIControlStateNormal);
    parent.addSubview(cover);
    title = std::make_shared<UILabel>(CGRectMake(origin.x - 5, origin.y + 130, 100, 18));
    title->setText(book->m_book_name);
    title->setFont(getDefaultFontWithSize(12));
    title->setTextColor(UIColor::colorWithRGB255(60, 50, 40));
    title->setTextAlignment(NSTextAlignmentCenter);
    title->setBackgroundColor(std::nullopt);
    parent.addSubview(title);
    progress = std::make_shared<UIProgressView>(CGRectMake(8, 112, 74, 3));
    progress->setProgressTintColor(UIColor::colorWithRGB255(90, 200, 120));
    progress->setTrackTintColor(UIColor::colorWithWhite(1, 0.35));
    mask = std::make_shared<downloadMaskView>();
    mask->view()->setFrame(CGRectMake(0, 0, 90, 125));
    cover->addSubview(mask->view()->sharedView());
    cover->addSubview(progress);
  }

  void wire() {
    std::weak_ptr<TestShelfCell> weak = weak_from_this();
    cover->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto cell = weak.lock()) cell->tapped();
        },
        UIControlEventTouchUpInside);
  }

  void showState(int32_t state, const std::string& text, float fraction) {
    book_->m_n_status = state;
    mask->view()->setHidden(state == 1 || state == -1);
    progress->setHidden(state == 1 || state == -1);
    progress->setProgress(fraction);
    mask->status_view()->setImage(UIImage::imageNamed(state == 2 ? downloadMaskView::kDownloadingImage
                                                                 : downloadMaskView::kPausedImage));
    mask->m_lbl_state()->setText(text);
  }

  void tapped() {
    if (!controller) return;
    if (book_->m_n_status == 2) {
      controller->pauseDownload();
    } else if (book_->m_n_status == 0) {
      showState(2, "", progress->progress());
      controller->resumeDownload();
    }
  }

  // DownloadDelegate: the transfer's notices come on the main thread.
  void didDownloadedForBookinfo(const Book&) override { showState(1, "", 1); ++finished; }
  void didPauseDownloadForBookinfo(const Book&) override { showState(0, "", progress->progress()); ++pauses; }
  void didMoveProgressBar(float fraction, const Book&) override { progress->setProgress(fraction); }

  std::shared_ptr<UIButton> cover;
  std::shared_ptr<UILabel> title;
  std::shared_ptr<UIProgressView> progress;
  std::shared_ptr<downloadMaskView> mask;
  std::shared_ptr<downloadController> controller;
  int finished = 0;
  int pauses = 0;

 private:
  std::shared_ptr<book_info> book_;
};

std::shared_ptr<book_info> shelfBook(const std::string& fvid, const std::string& title, const std::string& author) {
  auto book = std::make_shared<book_info>();
  book->m_fvid = fvid;
  book->m_book_name = title;
  book->m_author = author;
  return book;
}

// The shelf's backdrop: warm paper, a title bar, and a board under each row.
void addShelfBackdrop(UIView& root) {
  root.setBackgroundColor(UIColor::colorWithRGB255(246, 241, 232));
  auto bar = std::make_shared<UILabel>(CGRectMake(0, 0, 320, 64));
  bar->setBackgroundColor(UIColor::colorWithRGB255(250, 248, 244));
  bar->setText("\n书架");
  bar->setNumberOfLines(2);
  bar->setFont(getDefaultFontWithSize(17));
  bar->setTextAlignment(NSTextAlignmentCenter);
  bar->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  root.addSubview(bar);
  auto line = std::make_shared<UIView>(CGRectMake(0, 63.5, 320, 0.5));
  line->setBackgroundColor(UIColor::colorWithRGB255(205, 200, 190));
  root.addSubview(line);
  for (CGFloat y : {252.0, 442.0}) {
    auto board = std::make_shared<UIView>(CGRectMake(8, y, 304, 8));
    board->setBackgroundColor(UIColor::colorWithRGB255(214, 196, 168));
    board->layer().setCornerRadius(2);
    root.addSubview(board);
  }
}

class ReaderScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { freshPrivateFolder(); }
  ShelfTestHome home;
  UIDriver ui;
};

TEST_F(ReaderScreensTest, DownloadMaskScreenshot) {
  UIView& root = ui.window();
  addShelfBackdrop(root);
  const struct {
    const char* fvid;
    const char* title;
    const char* author;
    UIColor board;
    int32_t state;
    const char* text;
    float progress;
  } books[] = {{"b1", "青川图志", "青川大学图书馆", UIColor::colorWithRGB255(46, 94, 120), 2, "35.2k/s", 0.42f},
               {"b2", "山居随笔", "林清远", UIColor::colorWithRGB255(139, 64, 52), 1, "", 1},
               {"b3", "春江小记", "沈默", UIColor::colorWithRGB255(70, 112, 76), 0, "", 0.18f},
               {"b4", "溪边读书", "林清远", UIColor::colorWithRGB255(120, 96, 60), 1, "", 1},
               {"b5", "灯下写信", "沈默", UIColor::colorWithRGB255(86, 78, 130), 0, "下载出错", 0.66f},
               {"b6", "青川图志 续编", "青川大学图书馆", UIColor::colorWithRGB255(52, 110, 140), 1, "", 1}};
  std::vector<std::shared_ptr<TestShelfCell>> cells;
  for (size_t i = 0; i < 6; ++i) {
    const auto& b = books[i];
    const CGPoint origin = CGPointMake(15 + (i % 3) * 102.5, 100 + (i / 3) * 190.0);
    auto cell = std::make_shared<TestShelfCell>(root, origin, shelfBook(b.fvid, b.title, b.author), b.board);
    cell->showState(b.state, b.text, b.progress);
    cells.push_back(cell);
  }
  ui.advance(0.3);
  EXPECT_FALSE(cells[0]->mask->view()->isHidden());
  EXPECT_TRUE(cells[1]->mask->view()->isHidden());
  EXPECT_EQ(cells[0]->mask->m_lbl_state()->frame().size.width, 90);
  ASSERT_TRUE(ui.screenshot(screenshotPath("download-mask.png")));
}

TEST_F(ReaderScreensTest, ReaderChromeScreenshot) {
  UIView& root = ui.window();
  root.setBackgroundColor(UIColor::colorWithRGB255(250, 247, 240));
  const auto pageFile = PageFileWriter::version2(SamplePages::textPage(640, 1000, 5));
  ASSERT_TRUE(pageFile);
  pdg_decoder decoder;
  auto page = decoder.decode_pdg_buffer(pageFile->data(), static_cast<int64_t>(pageFile->size()));
  ASSERT_NE(page, nullptr);
  auto pageView = std::make_shared<UIImageView>(CGRectMake(0, 20, 320, 548));
  pageView->setContentMode(UIViewContentModeScaleAspectFit);
  pageView->setImage(page);
  root.addSubview(pageView);

  auto bar = ReaderTopbar4iPhone::create(CGRectMake(0, 0, 320, 64));
  bar->setTitle("青川图志");
  bar->updateBookMarkStatus(ReaderTopbar4iPhone::kBookmarked);
  root.addSubview(bar);
  auto pager = std::make_shared<Pager>(CGRectMake(115, 516, 90, 26));
  pager->displayPage("5 / 11");
  root.addSubview(pager);
  ui.advance(0.3);
  EXPECT_EQ(pager->pageDispLabel()->text(), "5 / 11");
  ASSERT_TRUE(ui.screenshot(screenshotPath("reader-chrome.png")));
}

// The reader's bookmark status comes from the bookmark store.
class StoreBookmarkSource : public ReaderTopbar4iPhoneDataSource, public ReaderTopbar4iPhoneDelegate {
 public:
  explicit StoreBookmarkSource(book_info& book) : book_(book) {}
  int32_t bookMarkStatus() override {
    return BookMarkManager::bookMarkExist(book_.m_fvid, book_.m_n_current_page) ? ReaderTopbar4iPhone::kBookmarked
                                                                                 : ReaderTopbar4iPhone::kNotBookmarked;
  }
  void readerTopBarAction(int32_t action) override {
    if (action != ReaderTopbar4iPhone::kActionBookmark) return;
    const bool done = BookMarkManager::bookMarkExist(book_.m_fvid, book_.m_n_current_page)
                          ? BookMarkManager::deleteBookMark(book_.m_fvid, book_.m_n_current_page)
                          : BookMarkManager::addBookMark(book_);
    if (done && bar) bar->resetBookMarkStatus();
  }
  ReaderTopbar4iPhone* bar = nullptr;

 private:
  book_info& book_;
};

TEST_F(ReaderScreensTest, ACoverStartsPausesAndResumesItsDownloadAndTheBarTogglesABookmark) {
  FakeService service;
  FakeService::Answer slow;
  slow.body = downloadBody(240000);
  slow.contentType = "application/octet-stream";
  slow.chunkSize = 16000;
  slow.chunkDelaySeconds = 0.04;
  slow.honourRange = true;
  service.on("/books/b1.epub", slow);

  auto book = shelfBook("b1", "青川图志", "青川大学图书馆");
  book->m_n_bookType = book_info::kTypeEpub;
  book->m_remote_book_url = service.url("/books/b1.epub");
  book->m_n_status = 2;
  fvBookSQLite().addBookWithInfor(*book);
  addShelfBackdrop(ui.window());
  auto cell = std::make_shared<TestShelfCell>(ui.window(), CGPointMake(15, 100), book,
                                              UIColor::colorWithRGB255(46, 94, 120));
  cell->wire();
  cell->showState(2, "", 0);
  cell->controller = downloadController::create();
  cell->controller->setM_bookList(book);
  cell->controller->setM_viewDelegate(cell);
  cell->controller->initDownloader();
  cell->controller->startDownload();

  ASSERT_TRUE(RunLoop::main().runUntil([&] { return cell->controller->m_recieve_bytes() > 0; }, 10));
  ui.tap(*cell->cover);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return cell->pauses == 1; }, 10));
  EXPECT_EQ(book->m_n_status, 0);
  EXPECT_FALSE(cell->mask->view()->isHidden());
  EXPECT_EQ(cell->mask->status_view()->image(), UIImage::imageNamed(downloadMaskView::kPausedImage));
  EXPECT_LT(cell->controller->m_recieve_bytes(), 240000u);

  ui.tap(*cell->cover);
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("b1")->m_n_status, 2) << "a resume writes state 2";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return cell->finished == 1; }, 20));
  EXPECT_TRUE(cell->mask->view()->isHidden());
  EXPECT_EQ(readDownloadedFile(Download::privateFolder() + "/b1/b1.epub"), downloadBody(240000));
  EXPECT_EQ(service.lastRequest("/books/b1.epub").header("Range").rfind("bytes=", 0), 0u) << "resumed, not restarted";
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("b1")->m_n_status, 1);

  book->m_n_current_page = 4;
  auto source = std::make_shared<StoreBookmarkSource>(*book);
  auto bar = ReaderTopbar4iPhone::create(CGRectMake(0, 0, 320, 64));
  source->bar = bar.get();
  bar->setDataSource(source);
  bar->setDelegate(source);
  bar->resetBookMarkStatus();
  ui.window().addSubview(bar);
  ui.advance(0.05);
  ui.tap(*bar->bookmarkButton());
  EXPECT_TRUE(BookMarkManager::bookMarkExist("b1", 4));
  EXPECT_EQ(bar->bookmarkButton()->imageForState(UIControlStateNormal),
            UIImage::imageNamed(ReaderTopbar4iPhone::kBookmarkSelectedImage));
  ui.tap(*bar->bookmarkButton());
  EXPECT_FALSE(BookMarkManager::bookMarkExist("b1", 4));
  EXPECT_EQ(bar->bookmarkButton()->imageForState(UIControlStateNormal),
            UIImage::imageNamed(ReaderTopbar4iPhone::kBookmarkImage));
}

}  // namespace
