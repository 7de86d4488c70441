/*
 * Checks which file a preview opens for a book record, how its own top bar reacts to taps, and
 * what the plain downloader returns. The path cases need no screen, while the bar case presents
 * the controller and advances UI time after each tap so that the change has ended before it is
 * read. The downloader case uses one object for several requests to the fixture's server, so
 * results must not carry over between calls.
 */
#include "app/pagebook/screens/entry/UIPreviewViewController.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/pdf_downloader.h"
#include "platform/core/AppHome.h"
#include "platform/ui/UIToolbar.h"
#include "tests/app/pagebook/screens/entry/ReaderEntryFixture.h"

class UIPreviewViewControllerTest : public ReaderEntryFixture {};

TEST_F(UIPreviewViewControllerTest, TheDocumentFollowsTheRecord) {
  // Status -1 looks under Documents and names the file by the book's name; 0 and 1 look under
  // private_document and use the fvid. The type picks the ending: 21 .doc, 22 .docx, 24 .pptx, 25
  // .xls, while 10 and 4 add none.
  const struct {
    int32_t status;
    int32_t type;
    std::string name, fvid, dir;
    std::string path;
  } cases[] = {
      {-1, 25, "report", "x", "inbox", AppHome::documentsPath() + "/inbox/report.xls"},
      {1, 22, "名字", "abc", "abc", AppHome::libraryPath() + "/private_document/abc/abc.docx"},
      {1, 21, "n", "d", "f", AppHome::libraryPath() + "/private_document/f/d.doc"},
      {0, 24, "n", "d", "f", AppHome::libraryPath() + "/private_document/f/d.pptx"},
      {1, 10, "n", "d", "f", AppHome::libraryPath() + "/private_document/f/d"},
      {-1, 4, "n", "d", "f", AppHome::documentsPath() + "/f/n"},
  };
  for (const auto& c : cases) {
    auto book = std::make_shared<book_info>();
    book->m_n_status = c.status;
    book->m_n_bookType = c.type;
    book->m_book_name = c.name;
    book->m_fvid = c.fvid;
    book->m_file_dir = c.dir;
    auto preview = std::make_shared<UIPreviewViewController>();
    preview->setBookinfor(book);
    EXPECT_EQ(preview->documentPath(), c.path);
    EXPECT_EQ(preview->numberOfPreviewItemsInPreviewController(*preview), 1);
    // Index 3 lies beyond the single item on purpose: the same document comes back whatever the
    // index.
    EXPECT_EQ(preview->previewItemAtIndex(*preview, 3).filePath(), c.path);
  }
}

TEST_F(UIPreviewViewControllerTest, TheOwnBarTogglesOnTapsInTheMiddleBand) {
  auto book = std::make_shared<book_info>();
  book->m_book_name = "报告";
  book->m_n_bookType = 25;
  auto preview = std::make_shared<UIPreviewViewController>();
  preview->setBookinfor(book);
  root->presentViewController(preview, false);
  ui->advance(0.5);
  preview->createTopToolbar();
  preview->addSingleTapGesture();
  UIToolbar* bar = preview->topToolbar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(ui->findView("报告"), nullptr);
  const CGFloat width = preview->view()->bounds().size.width;
  const CGFloat y = preview->view()->bounds().size.height / 2;

  // Taps at 0.2 and 0.7 of the width fall outside the middle band and must leave the bar alone;
  // 0.5 falls inside.
  ui->tap(CGPointMake(width * 0.2, y));
  ui->advance(0.5);
  ui->tap(CGPointMake(width * 0.7, y));
  ui->advance(0.5);
  EXPECT_EQ(bar->alpha(), 1);
  ui->tap(CGPointMake(width * 0.5, y));
  ui->advance(0.5);
  EXPECT_EQ(bar->alpha(), 0);
  // Hiding moves the bar up by its full height as well as fading it.
  EXPECT_EQ(bar->frame().origin.y, -UIPreviewViewController::kTopToolbarHeight);
  ui->tap(CGPointMake(width * 0.5, y));
  ui->advance(0.5);
  EXPECT_EQ(bar->alpha(), 1);
  EXPECT_EQ(bar->frame().origin.y, 0);

  preview->GoBack();
  ui->advance(0.5);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(UIPreviewViewControllerTest, ThePlainDownloaderReportsStatusNumbers) {
  service.onText("/missing", "<html>missing</html>", 404);
  service.onText("/page", "body bytes");
  service.onText("/empty", "");
  pdf_downloader downloader;
  // An error status is returned as it is, and the body sent with it is still kept.
  EXPECT_EQ(downloader.download(service.url("/missing")), 404);
  EXPECT_EQ(std::string(downloader.revData().begin(), downloader.revData().end()), "<html>missing</html>");
  EXPECT_EQ(downloader.nStatusCode(), 404);
  // A 200 answer with a body gives 0, but one with an empty body gives 200. No connection at all
  // gives -1.
  EXPECT_EQ(downloader.download(service.url("/page")), 0);
  EXPECT_EQ(std::string(downloader.revData().begin(), downloader.revData().end()), "body bytes");
  EXPECT_EQ(downloader.download(service.url("/empty")), 200);
  EXPECT_TRUE(downloader.revData().empty());
  EXPECT_EQ(downloader.download("http://127.0.0.1:1/closed"), -1);

  // With this switch on, the same good page gives -1 instead of 0 and its 200 is read from
  // nStatusCode(); a 404 is still returned directly.
  downloader.setRequestResponseCode(true);
  EXPECT_EQ(downloader.download(service.url("/page")), -1);
  EXPECT_EQ(downloader.nStatusCode(), 200);
  EXPECT_EQ(downloader.download(service.url("/missing")), 404);
  EXPECT_TRUE(downloader.done());
}
