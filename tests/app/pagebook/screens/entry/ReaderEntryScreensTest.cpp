/*
 * Drives the reader entry from a live screen tree: button taps start a remote PDF and a stalled
 * download, and a local office file goes through the converter into a preview. A delegate records
 * the callbacks and keeps the prepared controllers, and the tests wait on those records before
 * they check the screen. The delegate is registered with the shared controller before a test and
 * cleared after it, as that controller is not owned by the fixture. The PDFs come from cairo
 * drawing code, and two moments are saved as screenshots.
 */
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/screens/entry/CommonReaderController.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/screens/entry/UIPreviewViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/kits/preview/PreviewPagesView.h"
#include "platform/media/ImageThumbnail.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/app/pagebook/screens/entry/ReaderEntryFixture.h"
#include "tests/platform/kits/document/PdfFixtures.h"
#include "tests/support/ScreenshotPath.h"

namespace reader_screens_test {

const UIColor kBlue = UIColor::colorWithRGB255(38, 140, 230);

// A cover: a deep blue page with the title in white.
pdf_fixtures::Bytes coverPdf() {
  // 300 × 400 has the same 3:4 shape as the 90 × 120 image view it ends up in, so the view's
  // aspect fill has nothing to crop.
  return pdf_fixtures::cairoPdf(300, 400, 1, [](cairo_t* cr, int) {
    cairo_set_source_rgb(cr, 0.10, 0.27, 0.48);
    // cairo_paint covers the whole page, so the background has to come before the stripe and the
    // text.
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.93, 0.72, 0.30);
    cairo_rectangle(cr, 0, 250, 300, 8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "Noto Serif CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 40);
    // cairo places text by its baseline: y = 120 is the line the characters stand on, not their
    // top.
    cairo_move_to(cr, 30, 120);
    cairo_show_text(cr, "数字图书馆");
    cairo_move_to(cr, 30, 175);
    cairo_show_text(cr, "导论");
    cairo_set_font_size(cr, 18);
    cairo_move_to(cr, 30, 320);
    cairo_show_text(cr, "李明 著");
  });
}

// A spreadsheet as the office converter would give it: a title and a table.
pdf_fixtures::Bytes spreadsheetPdf() {
  return pdf_fixtures::cairoPdf(420, 595, 1, [](cairo_t* cr, int) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Noto Serif CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 20);
    cairo_move_to(cr, 30, 60);
    cairo_show_text(cr, "第三季度借阅统计");
    // The last row holds the real sums of the rows above, for example 3,412 + 1,208 + 986 + 640 +
    // 2,331 = 8,577. The number of rows, 7, is written out again in the drawing loops below, so a
    // new row means changing those too.
    const char* rows[][4] = {{"馆室", "七月", "八月", "九月"},   {"总馆", "3,412", "2,986", "4,105"},
                             {"东区分馆", "1,208", "1,064", "1,530"}, {"西区分馆", "986", "842", "1,177"},
                             {"医学分馆", "640", "597", "812"},      {"电子阅览室", "2,331", "2,109", "2,874"},
                             {"合计", "8,577", "7,598", "10,498"}};
    const double left = 30, top = 90, rowHeight = 34;
    // The left edges of the four columns, then the right edge of the table, so columns[4] doubles
    // as its width. With left = 30 the table ends at 390 and leaves 30 points of margin on a
    // 420-point page.
    const double columns[] = {0, 130, 220, 300, 360};
    // The two coloured bands are filled before the grid is stroked; the other way round they would
    // cover part of the lines around them.
    cairo_set_source_rgb(cr, 0.86, 0.92, 0.98);
    cairo_rectangle(cr, left, top, columns[4], rowHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    // Row 6, the totals, starts at 90 + 6 × 34 = 294.
    cairo_rectangle(cr, left, top + 6 * rowHeight, columns[4], rowHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.55, 0.6, 0.65);
    cairo_set_line_width(cr, 0.8);
    // The loop runs to 7 inclusive because seven rows need eight lines; the last lies at 90 + 7 ×
    // 34 = 328.
    for (int r = 0; r <= 7; ++r) {
      cairo_move_to(cr, left, top + r * rowHeight);
      cairo_line_to(cr, left + columns[4], top + r * rowHeight);
    }
    // Each cairo_move_to starts a new part of the same path, so the horizontal and vertical lines
    // stay separate and one cairo_stroke draws them all.
    for (double c : columns) {
      cairo_move_to(cr, left + c, top);
      cairo_line_to(cr, left + c, top + 7 * rowHeight);
    }
    cairo_stroke(cr);
    cairo_set_font_size(cr, 13);
    for (int r = 0; r < 7; ++r) {
      const bool heavy = r == 0 || r == 6;
      // The font face stays set in the cairo context, so it is chosen again for each row;
      // otherwise the bold of the heading would carry on into row 1. The size set before the loop
      // is kept.
      cairo_select_font_face(cr, "Noto Serif CJK SC", CAIRO_FONT_SLANT_NORMAL,
                             heavy ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
      for (int c = 0; c < 4; ++c) {
        // The baseline sits 22 points below the top of the row and the text 10 points in from its
        // column. Row 1, column 1 therefore starts at x = 30 + 130 + 10 = 170, y = 90 + 34 + 22 =
        // 146.
        cairo_move_to(cr, left + columns[c] + 10, top + r * rowHeight + 22);
        cairo_show_text(cr, rows[r][c]);
      }
    }
    cairo_select_font_face(cr, "Noto Serif CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    cairo_move_to(cr, 30, top + 7 * rowHeight + 30);
    cairo_show_text(cr, "数据截至 9 月 30 日，单位：册次");
  });
}

std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, double size, const UIColor& color) {
  auto view = std::make_shared<UILabel>(frame);
  view->setText(text);
  view->setFont(getDefaultFontWithSize(size));
  view->setTextColor(color);
  return view;
}

// A book's detail screen of the kind that opens books through the reader entry:
// a title bar, the cover and facts, a read button and a download button.
class BookDetailScreen : public UIViewController {
 public:
  // Places everything at fixed coordinates for a screen 320 points wide. Nothing is laid out again
  // later, so a moved view means checking its neighbours by hand.
  void viewDidLoad() override {
    view()->setBackgroundColor(UIColor::whiteColor());
    auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, 320, 64));
    bar->setTitle("图书详情");
    auto back = std::make_shared<UIButton>(CGRectMake(5, 29, 36, 30));
    back->setTitle("〈", UIControlStateNormal);
    back->setTitleColor(kBlue, UIControlStateNormal);
    back->titleLabel()->setFont(getDefaultFontWithSize(20));
    bar->addSubview(back);
    view()->addSubview(bar);

    const auto cover = coverPdf();
    auto coverView = std::make_shared<UIImageView>(CGRectMake(20, 84, 90, 120));
    // 240 is twice the view's height of 120 points, in step with the image scale of 2.
    coverView->setImage(UIImage::imageWithData(ImageThumbnail::jpegThumbnail(cover, 240), 2));
    coverView->setContentMode(UIViewContentModeScaleAspectFill);
    view()->addSubview(coverView);

    const UIColor grey = UIColor::colorWithWhite(0.45);
    view()->addSubview(label(CGRectMake(125, 86, 180, 24), "数字图书馆导论", 17, UIColor::colorWithWhite(0.1)));
    view()->addSubview(label(CGRectMake(125, 118, 180, 18), "作者：李明", 13, grey));
    view()->addSubview(label(CGRectMake(125, 140, 180, 18), "出版社：科学出版社", 13, grey));
    view()->addSubview(label(CGRectMake(125, 162, 180, 18), "出版日期：2019-05", 13, grey));
    view()->addSubview(label(CGRectMake(125, 184, 180, 18), "页数：3 页", 13, grey));

    auto line = std::make_shared<UIView>(CGRectMake(20, 222, 280, 1));
    line->setBackgroundColor(UIColor::colorWithWhite(0.88));
    view()->addSubview(line);
    view()->addSubview(label(CGRectMake(20, 234, 280, 20), "内容简介", 15, UIColor::colorWithWhite(0.1)));
    auto intro = label(CGRectMake(20, 258, 280, 110),
                       "本书介绍数字图书馆的基本概念、资源建设、元数据与检索服务，并结合高校图书馆的实践，"
                       "讨论移动阅读、文献传递与馆际互借等服务的组织方式。",
                       13, grey);
    // Zero lifts the limit on the number of lines, so the long text wraps inside its 110-point
    // frame.
    intro->setNumberOfLines(0);
    view()->addSubview(intro);

    readButton = std::make_shared<UIButton>(CGRectMake(20, 400, 135, 40));
    readButton->setTitle("在线阅读", UIControlStateNormal);
    readButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    readButton->setBackgroundColor(kBlue);
    readButton->layer().setCornerRadius(5);
    view()->addSubview(readButton);
    // The two buttons of 135 points and the 10-point gap between them span x = 20 to 300, the same
    // as the dividing line above.
    documentButton = std::make_shared<UIButton>(CGRectMake(165, 400, 135, 40));
    documentButton->setTitle("下载课件", UIControlStateNormal);
    documentButton->setTitleColor(kBlue, UIControlStateNormal);
    documentButton->layer().setBorderWidth(1);
    documentButton->layer().setBorderColor(kBlue);
    documentButton->layer().setCornerRadius(5);
    view()->addSubview(documentButton);
  }

  // Both buttons are null until viewDidLoad has run.
  std::shared_ptr<UIButton> readButton;
  std::shared_ptr<UIButton> documentButton;
};

// Shows what the entry prepares the way the screens do: readers pushed (here
// kept), the office preview presented from the root.
class Screen : public CommonReaderControllerDelegate {
 public:
  // The reader is kept and the event noted for any controller, but only a UIPreviewViewController
  // is also presented, without animation. The cast gives null for other readers, so host is used
  // just for previews and must be set before one arrives.
  void commonReaderControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override {
    readers.push_back(reader);
    events.push_back("prepared");
    if (dynamic_cast<UIPreviewViewController*>(reader.get())) host->presentViewController(reader, false);
  }
  // The message becomes part of the event, so a failed comparison of the event list also prints
  // the reason.
  void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override {
    events.push_back("failed " + message);
  }
  void commonReaderControllerWillStartDownloadResource() override { events.push_back("will start"); }
  void commonReaderControllerDidFinishedDownloadResource() override { events.push_back("finished download"); }

  // Not owned: it has to point to a controller that outlives the callbacks.
  UIViewController* host = nullptr;
  std::vector<std::string> events;
  std::vector<std::shared_ptr<UIViewController>> readers;
};

}  // namespace reader_screens_test

class ReaderEntryScreensTest : public ReaderEntryFixture {
 protected:
  // The screen gets its host before it is registered, so no callback can find it null.
  void SetUp() override {
    ReaderEntryFixture::SetUp();
    screen->host = root.get();
    CommonReaderController::sharedController().setDelegate(screen);
  }
  // The delegate goes and pending work is cancelled before the fixture's own teardown, so that a
  // late answer does not reach a test that has ended.
  void TearDown() override {
    CommonReaderController::sharedController().clearDelegatesAndCancel();
    ReaderEntryFixture::TearDown();
  }
  // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
  // runs on. The 640 pixels are the 320-point screen at two pixels to the point.
  void shoot(const std::string& name) {
    const std::string path = screenshotPath(name);
    ASSERT_TRUE(ui->screenshot(path));
    auto image = UIImage::imageWithContentsOfFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 640);
  }

  // googletest builds a new fixture object for each test, so the records start empty.
  std::shared_ptr<reader_screens_test::Screen> screen = std::make_shared<reader_screens_test::Screen>();
};

TEST_F(ReaderEntryScreensTest, ASamplePdfOpensByAddressAndATapOnTheHintCancelsAnotherOpen) {
  const auto pdf = pdf_fixtures::cairoPdf(300, 400, 3, [](cairo_t* cr, int page) {
    // The bar moves down 20 points a page, from y = 40 on page 0 to y = 80 on page 2, which keeps
    // the pages apart.
    cairo_rectangle(cr, 40, 40 + 20 * page, 200, 10);
    cairo_fill(cr);
  });
  FakeService::Answer file;
  file.body = pdf_fixtures::textOf(pdf);
  file.contentType = "application/pdf";
  service.on("/books/intro.pdf", file);
  FakeService::Answer stall;
  // A stalled answer keeps the second open in its loading state until the tap cancels it.
  stall.stall = true;
  service.on("/books/slides.pptx", stall);

  auto detail = std::make_shared<reader_screens_test::BookDetailScreen>();
  ui->window().setRootViewController(detail);
  // The host follows the new root, as a preview has to be presented from the controller that is on
  // show.
  screen->host = detail.get();
  // Gives the new root time to load its view, which creates the buttons used next.
  ui->advance(0.1);
  detail->readButton->addTarget(
      [&](UIControl&, UIEvent*) {
        CommonReaderController::sharedController().openRemoteResource("数字图书馆导论", 10, "", service.url("/books/intro.pdf"),
                                                                      false, "user-1", true);
      },
      UIControlEventTouchUpInside);
  detail->documentButton->addTarget(
      [&](UIControl&, UIEvent*) {
        CommonReaderController::sharedController().openRemoteResource("课件", 24, "slides", service.url("/books/slides.pptx"),
                                                                      false, "user-1", true);
      },
      UIControlEventTouchUpInside);

  ui->tap(*detail->readButton);
  // The assertion also guards readers[0] below, which would be out of range if nothing had been
  // prepared.
  ASSERT_TRUE(await([&] { return !screen->readers.empty(); }));
  // Comparing the whole list checks the order and also that no failure was reported along the way.
  EXPECT_EQ(screen->events, (std::vector<std::string>{"will start", "finished download", "prepared"}));
  EXPECT_EQ(ScreenMakers::nameOf(*screen->readers[0]), ReaderScreens::kReaderViewController);
  // The open call passes no page count, so the 3 has to come from the PDF drawn above.
  EXPECT_EQ(lastStubArguments(ReaderScreens::kReaderViewController)["bookInfo"]["pages"], 3);
  settle();

  screen->events.clear();
  ui->tap(*detail->documentButton);
  // The request must have reached the server first; only then is the download under way and worth
  // cancelling.
  ASSERT_TRUE(await([&] { return service.requestCount("/books/slides.pptx") == 1; }));
  ui->advance(1.3);
  ASSERT_NE(ui->findView("正在载入数据，请稍候..."), nullptr);
  shoot("reader-entry-loading.png");

  // The point lies below both buttons, which end at y = 440, so the tap cannot start another open.
  ui->tap(CGPointMake(160, 520));
  EXPECT_FALSE(CommonReaderController::sharedController().isWorking());
  // Leaves time for late callbacks to show up. The list then still holds only "will start": a
  // cancelled open reports neither an end nor a failure.
  settle(1.5);
  EXPECT_EQ(screen->events, std::vector<std::string>{"will start"});
}

TEST_F(ReaderEntryScreensTest, AnOfficeDocumentShowsInThePreview) {
  const std::string made = home.path() + "/made.pdf";
  {
    const auto pdf = reader_screens_test::spreadsheetPdf();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the script copies it.
    std::ofstream(made, std::ios::binary).write(reinterpret_cast<const char*>(pdf.data()), std::streamsize(pdf.size()));
  }
  // The office converter's stand-in: the folder after "--outdir" gets the PDF.
  const std::string program = home.path() + "/office-stand-in";
  // The loop remembers the previous argument: given "--outdir /tmp/x", it meets /tmp/x right after
  // the option and stores it in out. The copy's fixed name, stats.pdf, shares its base with the
  // stats.xls checked below, so the two have to change together.
  std::ofstream(program) << "#!/bin/sh\nout=\nprevious=\n"
                            "for argument in \"$@\"; do [ \"$previous\" = --outdir ] && out=$argument; "
                            "previous=$argument; done\ncp '"
                         << made << "' \"$out/stats.pdf\"\n";
  // A file written through a stream has no execute permission, and without it the script could not
  // be started.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  OfficeDocumentConverter::shared().setProgram(program);

  // Three bytes are enough, since the script copies a finished PDF and does not read the document.
  const std::string document = writeFile("借阅统计.xls", {'x', 'l', 's'});
  CommonReaderController::sharedController().openLocalResource("借阅统计", 25, "stats", document, "user-1", true);
  ASSERT_TRUE(await([&] { return !screen->readers.empty(); }));
  auto preview = std::dynamic_pointer_cast<UIPreviewViewController>(screen->readers[0]);
  ASSERT_TRUE(preview);
  // The preview works on a file in the private folder named after the id "stats", not after the
  // title or the source file.
  EXPECT_EQ(preview->documentPath(), privateFolder() + "/onlinecache_stats/stats.xls");
  EXPECT_EQ(root->presentedViewController(), preview.get());
  // The conversion runs an outside program, hence the larger limit of 30.
  ASSERT_TRUE(await([&] { return preview->content() == QLPreviewController::Content::PdfPages; }, 30));
  ui->advance(0.5);
  EXPECT_EQ(preview->pagesView()->pageCount(), 1);
  shoot("office-preview.png");
}
