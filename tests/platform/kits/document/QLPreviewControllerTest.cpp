/*
 * Drives QLPreviewController in a test window and checks which content it picks for a file: PDF
 * pages, text, a picture, a sheet of file facts, or an office document under conversion. The
 * fixture writes files into a scratch home, presents a previewer over a root screen, and reads the
 * result from the views, from window snapshots and from a log kept by the data source and
 * delegate. Office tests put a shell script in place of the converter program. Two clocks matter:
 * the driver's clock is moved by hand, while work on background threads is waited for in real
 * time.
 */
#include <gtest/gtest.h>

#include <cairo/cairo.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TextEncoding.h"
#include "platform/kits/preview/OfficeDocumentConverter.h"
#include "platform/kits/preview/PreviewPagesView.h"
#include "platform/kits/preview/QLPreviewController.h"
#include "platform/media/ImageEncoder.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/kits/document/PdfFixtures.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace preview_test {

// Data source and delegate at once, writing down what it is asked.
class Source : public QLPreviewControllerDataSource, public QLPreviewControllerDelegate {
 public:
  std::vector<QLPreviewItem> items;
  std::vector<std::string> log;
  // The answer given to each link question; a test sets it to false to refuse the link.
  bool allowLinks = true;

  long numberOfPreviewItemsInPreviewController(QLPreviewController&) override {
    // Each question is logged before it is answered, so tests can compare both the number and the
    // order of the calls.
    log.push_back("count");
    return static_cast<long>(items.size());
  }
  QLPreviewItem previewItemAtIndex(QLPreviewController&, long index) override {
    log.push_back("item " + std::to_string(index));
    // An index outside the items throws from at() and so fails the test.
    return items.at(static_cast<size_t>(index));
  }
  bool previewControllerShouldOpenURL(QLPreviewController&, const std::string& url, const QLPreviewItem&) override {
    log.push_back("open? " + url);
    return allowLinks;
  }
  void previewControllerWillDismiss(QLPreviewController&) override { log.push_back("will dismiss"); }
  void previewControllerDidDismiss(QLPreviewController&) override { log.push_back("did dismiss"); }
};

}  // namespace preview_test

// Base fixture: a scratch home, a window with a root screen, and one Source that serves each
// previewer a test presents.
class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    folder = home.path() + "/Documents";
    std::filesystem::create_directories(folder);
    root = std::make_shared<UIViewController>();
    driver.window().setRootViewController(root);
    // The converter is shared by the whole process, so settings from an earlier test are cleared
    // first. The reset has to come before setProgram, or it would undo it.
    OfficeDocumentConverter::shared().reset();
    // No conversion unless a test asks for one, whatever the machine has installed.
    OfficeDocumentConverter::shared().setProgram(folder + "/no-such-office-program");
  }
  // Puts the shared converter back, so a program or time limit set here does not reach the next
  // test.
  void TearDown() override { OfficeDocumentConverter::shared().reset(); }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = folder + "/" + name;
    // The stream is a temporary: it closes at the end of the statement, so the bytes are in the
    // file before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A previewer of one file, presented over the root screen.
  std::shared_ptr<QLPreviewController> present(const std::string& path) {
    // Replaces the item of an earlier call but leaves the log alone, so entries add up over
    // several previews in one test.
    source->items = {QLPreviewItem::fileItem(path)};
    auto preview = std::make_shared<QLPreviewController>();
    preview->setDataSource(source);
    preview->setDelegate(source);
    root->presentViewController(preview, false);
    // Moves the driver's clock a little, so that the tests look at the previewer after its first
    // layout.
    driver.advance(0.1);
    return preview;
  }

  // Waits (in real time) for work on background threads to come back.
  static bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }

  // The window point of a page-space point of the page shown.
  static CGPoint windowPoint(PreviewPagesView& pages, CGPoint inPage) {
    // The lambda collects plain pointers to the subviews, which stay owned by `pages`; the loop
    // then looks for the page view of the current page.
    for (UIView* view : [&] {
           std::vector<UIView*> v;
           for (const auto& s : pages.subviews()) v.push_back(s.get());
           return v;
         }()) {
      auto* page = dynamic_cast<PreviewPageView*>(view);
      // PDF page numbers start at 1 and currentPage() at 0, hence the + 1: index 0 matches page
      // number 1.
      if (page && CGPDFPageGetPageNumber(page->page()) == size_t(pages.currentPage() + 1)) {
        // Two steps: pageTransform() takes the point from the page into the page view, then
        // converting to a null view takes it into the window.
        return page->convertPointToView(CGPointApplyAffineTransform(inPage, page->pageTransform()), nullptr);
      }
    }
    // No view for the current page: the point lies outside the window.
    return CGPointMake(-1, -1);
  }

  bool blackAt(CGPoint windowPoint) {
    // A snapshot at scale 1 has one pixel per point, so a window point can be used as a pixel
    // position once its fraction is cut off.
    auto shot = UIViewSnapshot(driver.window(), 1);
    const auto p = shot->pixelAt(int(windowPoint.x), int(windowPoint.y));
    // Near-black counts as black, which allows for smoothing when the page is drawn. The blue bar
    // of the link test would not pass, since all three channels must be dark.
    return p.r < 60 && p.g < 60 && p.b < 60;
  }

  // Members are built in this order and destroyed in reverse, so the scratch home exists before
  // the driver and outlives it.
  ScratchAppHome home;
  UIDriver driver;
  std::string folder;
  std::shared_ptr<UIViewController> root;
  // Held by the fixture as well, so the log can still be read after a previewer has gone.
  std::shared_ptr<preview_test::Source> source = std::make_shared<preview_test::Source>();
};

TEST_F(PreviewTest, OneItemOfPdfPagesThatASwipeTurns) {
  // Page n (from 1) has a black square 100 points square at x = 60 × n.
  const auto pdf = pdf_fixtures::cairoPdf(320, 480, 3, [](cairo_t* cr, int index) {
    // The squares cover x 60 to 160, 120 to 220 and 180 to 280, so they overlap. The probes are
    // chosen outside the overlaps: x = 110 is black on page 1 only, x = 200 is white on page 1 but
    // black on page 2.
    cairo_rectangle(cr, 60 * (index + 1), 100, 100, 100);
    cairo_fill(cr);
  });
  auto preview = present(write("book.pdf", pdf_fixtures::textOf(pdf)));
  // The whole log is compared: presenting asks for the count once and for the item once, with no
  // repeats.
  EXPECT_EQ(source->log, (std::vector<std::string>{"count", "item 0"}));
  EXPECT_EQ(preview->title(), "book.pdf");
  ASSERT_EQ(preview->content(), QLPreviewController::Content::PdfPages);
  PreviewPagesView& pages = *preview->pagesView();
  EXPECT_EQ(pages.pageCount(), 3);
  EXPECT_EQ(pages.currentPage(), 0);
  // Pages are held for the current index and its neighbours. At index 0 there is no page before
  // it, so two are loaded.
  EXPECT_EQ(pages.loadedPages(), (std::vector<long>{0, 1}));
  EXPECT_TRUE(blackAt(windowPoint(pages, CGPointMake(110, 150))));
  EXPECT_FALSE(blackAt(windowPoint(pages, CGPointMake(200, 150))));

  ScrollDriver(pages).flick(CGPointMake(-150, 0));
  // currentPage() and the loaded pages are read once the scroll has come to rest.
  ScrollDriver(pages).settle();
  EXPECT_EQ(pages.currentPage(), 1);
  EXPECT_EQ(pages.loadedPages(), (std::vector<long>{0, 1, 2}));
  // Page 2 is on the screen: its square, not page 1's.
  EXPECT_TRUE(blackAt(windowPoint(pages, CGPointMake(200, 150))));
  EXPECT_FALSE(blackAt(windowPoint(pages, CGPointMake(100, 150))));

  ScrollDriver(pages).flick(CGPointMake(-150, 0));
  ScrollDriver(pages).settle();
  EXPECT_EQ(pages.currentPage(), 2);
  // At the last page the window of neighbours has moved on: index 0 has been let go.
  EXPECT_EQ(pages.loadedPages(), (std::vector<long>{1, 2}));
}

TEST_F(PreviewTest, TextFilesShowAsText) {
  auto utf8 = present(write("notes.txt", "第一行\nsecond line\n"));
  // The kind of content is asserted before the cast, because static_cast does not check that the
  // view really is a text view.
  ASSERT_EQ(utf8->content(), QLPreviewController::Content::Text);
  EXPECT_EQ(static_cast<UITextView*>(utf8->contentView())->text(), "第一行\nsecond line\n");
  EXPECT_FALSE(static_cast<UITextView*>(utf8->contentView())->isEditable());
  // The root screen must be free again before it presents the next previewer.
  utf8->dismissViewControllerAnimated(false);

  // These bytes are not valid UTF-8, so the right text can only come from recognising the other
  // encoding.
  auto gb = present(write("gb.txt", *TextEncoding::toGB18030("中文笔记")));
  ASSERT_EQ(gb->content(), QLPreviewController::Content::Text);
  EXPECT_EQ(static_cast<UITextView*>(gb->contentView())->text(), "中文笔记");
}

TEST_F(PreviewTest, AWordFileShowsItsFactsWhenNoOfficeProgramIsThere) {
  // The content is just 2,048 letters, so the label "Word 文档" comes from the extension, and 2048 /
  // 1024 gives "2.0 KB". SetUp has pointed the converter at a program that does not exist.
  auto preview = present(write("report.docx", std::string(2048, 'x')));
  ASSERT_EQ(preview->content(), QLPreviewController::Content::FileFacts);
  for (const char* text : {"report.docx", "Word 文档", "2.0 KB"}) EXPECT_TRUE(driver.findView(text)) << text;
  preview->dismissViewControllerAnimated(false);
  // A PDF that does not open, and a file that is not there, get the same page.
  auto broken = present(write("broken.pdf", "%PDF-1.4 nothing else"));
  EXPECT_EQ(broken->content(), QLPreviewController::Content::FileFacts);
  EXPECT_TRUE(driver.findView("PDF 文档"));
  broken->dismissViewControllerAnimated(false);
  // With no file to read, the kind "Excel 表格" can come only from the name.
  auto missing = present(folder + "/gone.xlsx");
  EXPECT_EQ(missing->content(), QLPreviewController::Content::FileFacts);
  EXPECT_TRUE(driver.findView("Excel 表格"));
}

TEST_F(PreviewTest, PicturesShowThroughTheCodecs) {
  auto pixels = PixelBuffer::create(30, 20);
  // A real PNG is encoded here, so the picture goes through a codec. The width of 30 is checked on
  // the decoded image, not on the size of the view.
  auto preview = present(write("photo.png", pdf_fixtures::textOf(ImageEncoder::png(pixels->view()))));
  ASSERT_EQ(preview->content(), QLPreviewController::Content::Picture);
  auto* view = static_cast<UIImageView*>(preview->contentView());
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->pixelWidth(), 30);
}

TEST_F(PreviewTest, LinksInThePageAskTheDelegateBeforeTheyOpen) {
  const auto pdf = pdf_fixtures::cairoPdf(320, 480, 1, [](cairo_t* cr, int) {
    // Cairo writes a link only around something drawn: a blue bar.
    cairo_tag_begin(cr, CAIRO_TAG_LINK, "uri='https://example.test/doc' rect=[50 50 100 40]");
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 50, 50, 100, 40);
    cairo_fill(cr);
    cairo_tag_end(cr, CAIRO_TAG_LINK);
  });
  auto preview = present(write("links.pdf", pdf_fixtures::textOf(pdf)));
  PreviewPagesView& pages = *preview->pagesView();
  // The bar covers x 50 to 150 and y 50 to 90, so (100, 70) hits the link and (100, 200) misses
  // it.
  driver.tap(windowPoint(pages, CGPointMake(100, 70)));
  driver.tap(windowPoint(pages, CGPointMake(100, 200)));  // no link there
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs(), (std::vector<std::string>{"https://example.test/doc"}));
  // The third tap is refused: the delegate is asked again, but the list of opened URLs stays at
  // one. The log then holds two questions, from the first and third taps; the tap beside the link
  // asked nothing.
  source->allowLinks = false;
  driver.tap(windowPoint(pages, CGPointMake(100, 70)));
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), 1u);
  EXPECT_EQ(std::count(source->log.begin(), source->log.end(), "open? https://example.test/doc"), 2);
  preview->dismissViewControllerAnimated(false);

  // On a page turned a quarter, the link still lies over its square.
  source->allowLinks = true;
  auto rotated = present(write("rotated.pdf", pdf_fixtures::rotatedCroppedPdf()));
  driver.tap(windowPoint(*rotated->pagesView(), CGPointMake(175, 275)));
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "https://example.test/rotated");
}

TEST_F(PreviewTest, PresentedItBringsItsBarAndTellsTheDelegateOfItsDismissal) {
  auto preview = present(write("a.txt", "text"));
  ASSERT_TRUE(preview->ownBar());
  EXPECT_TRUE(driver.findView("a.txt"));
  ASSERT_TRUE(preview->ownBar()->rightItemView());
  driver.tap(*preview->ownBar()->rightItemView());  // "完成"
  // Tapping the button starts the dismissal; a second on the driver's clock lets it finish before
  // the checks.
  driver.advance(1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // Only the last two entries are compared, since the log already holds the questions asked while
  // presenting.
  EXPECT_EQ(std::vector<std::string>(source->log.end() - 2, source->log.end()),
            (std::vector<std::string>{"will dismiss", "did dismiss"}));

  // Pushed, the navigation bar serves: no bar of its own, and popping is no dismissal.
  source->log.clear();
  auto navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
  driver.window().setRootViewController(navigation);
  auto pushed = std::make_shared<QLPreviewController>();
  pushed->setDataSource(source);
  pushed->setDelegate(source);
  navigation->pushViewController(pushed, false);
  driver.advance(0.1);
  EXPECT_EQ(pushed->ownBar(), nullptr);
  EXPECT_EQ(navigation->navigationBar()->topItem()->title(), "a.txt");
  navigation->popViewControllerAnimated(false);
  driver.advance(0.1);
  // Popping has added neither dismissal entry: just the two questions from showing the item are
  // there.
  EXPECT_EQ(source->log, (std::vector<std::string>{"count", "item 0"}));
}

// Adds a scripted converter program to the preview fixture, and a way to read back how it was
// called.
class OfficePreviewTest : public PreviewTest {
 protected:
  // A stand-in for LibreOffice: a shell script that writes down its process id and
  // its arguments, one a line, then runs `rest`.
  std::string standIn(const std::string& rest) {
    const std::string path = folder + "/office";
    // The arguments go to a .part file that is renamed when complete, so a test that sees
    // `arguments` never reads half a list. The process id is written earlier still, so it is there
    // by then too. `rest` runs last and decides how the run ends.
    std::ofstream(path) << "#!/bin/sh\n"
                           "echo $$ > '" + folder + "/pid'\n"
                           ": > '" + folder + "/arguments.part'\n"
                           "for argument in \"$@\"; do printf '%s\\n' \"$argument\" >> '" + folder + "/arguments.part'; done\n"
                           "mv '" + folder + "/arguments.part' '" + folder + "/arguments'\n"
                        << rest;
    ::chmod(path.c_str(), 0755);
    // Takes the place of the missing program set in SetUp; call this before presenting the file.
    OfficeDocumentConverter::shared().setProgram(path);
    return path;
  }

  std::vector<std::string> arguments() {
    // One line is one argument, so an argument with spaces stays whole. A missing file gives an
    // empty list.
    std::ifstream file(folder + "/arguments");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(OfficePreviewTest, AnOfficeFileShowsAsThePdfTheProgramMakesWithTheFileAsOneArgument) {
  // The script copies this ready two-page PDF, so the page count checked below shows that the
  // program's own output is on the screen.
  write("made.pdf", pdf_fixtures::textOf(pdf_fixtures::squarePdf(320, 480, 2, 10, 10, 50)));
  // The folder after "--outdir" gets the PDF.
  standIn("out=\nprevious=\n"
          "for argument in \"$@\"; do [ \"$previous\" = --outdir ] && out=$argument; previous=$argument; done\n"
          "cp '" + folder + "/made.pdf' \"$out/Q3 report; final.pdf\"\n");
  // The spaces and the semicolon would split this name in a shell command line; it has to arrive
  // whole as args[7]. The script's PDF has the same name with the extension changed.
  const std::string document = write("Q3 report; final.docx", "not really a Word file");
  auto preview = present(document);
  // The program is a real process, so this waits in real time instead of moving the driver's
  // clock.
  ASSERT_TRUE(waitFor([&] { return preview->content() != QLPreviewController::Content::Converting; }));
  ASSERT_EQ(preview->content(), QLPreviewController::Content::PdfPages);
  EXPECT_EQ(preview->pagesView()->pageCount(), 2);

  const auto args = arguments();
  // Exact count: the profile setting, five fixed words, the work folder and the document. A split
  // file name would give more than eight.
  ASSERT_EQ(args.size(), 8u);
  const std::string work = args[6];
  EXPECT_TRUE(work.starts_with(AppHome::tmpPath() + "/office-preview-")) << work;
  EXPECT_EQ(args[0], "-env:UserInstallation=file://" + work + "/profile");
  EXPECT_EQ(std::vector<std::string>(args.begin() + 1, args.begin() + 6),
            (std::vector<std::string>{"--headless", "--norestore", "--convert-to", "pdf", "--outdir"}));
  EXPECT_EQ(args[7], document);
  EXPECT_FALSE(std::filesystem::exists(folder + "/rm"));

  // The converted PDF and its folder go with the previewer.
  EXPECT_TRUE(std::filesystem::exists(work));
  preview->dismissViewControllerAnimated(false);
  driver.advance(0.1);
  // The test's pointer also keeps the previewer alive, so the folder is expected to be gone only
  // after this reset.
  preview.reset();
  EXPECT_FALSE(std::filesystem::exists(work));
}

TEST_F(OfficePreviewTest, AProgramThatFailsOrRunsOutOfTimeLeavesTheFileFacts) {
  standIn("exit 3\n");
  auto failed = present(write("slides.pptx", "x"));
  ASSERT_TRUE(waitFor([&] { return failed->content() == QLPreviewController::Content::FileFacts; }));
  EXPECT_TRUE(driver.findView("PowerPoint 演示文稿"));
  failed->dismissViewControllerAnimated(false);

  // The first script left its list behind; without removing it, the wait below would end before
  // the second program had started.
  std::filesystem::remove(folder + "/arguments");
  OfficeDocumentConverter::shared().setTimeLimit(60);
  // exec keeps the shell's process id for sleep, so the id in the file is that of the process that
  // must be ended.
  standIn("exec sleep 600\n");
  auto stuck = present(write("sheet.xlsx", "x"));
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(folder + "/arguments"); }));
  // The limit is 60 seconds on the driver's clock: after 30 the conversion still runs, and after
  // 30 + 31 = 61 it is over.
  driver.advance(30);
  EXPECT_EQ(stuck->content(), QLPreviewController::Content::Converting);
  driver.advance(31);  // past the limit on the clock
  ASSERT_TRUE(waitFor([&] { return stuck->content() == QLPreviewController::Content::FileFacts; }));
  pid_t pid = 0;
  std::ifstream(folder + "/pid") >> pid;
  ASSERT_GT(pid, 0);
  // Signal 0 sends nothing and only asks whether the process exists. A killed process that nobody
  // had waited for would still answer 0.
  EXPECT_NE(::kill(pid, 0), 0);  // killed and reaped
}

TEST_F(OfficePreviewTest, LibreOfficeConvertsAWordFileWhereItIsInstalled) {
  // Undoes the missing program from SetUp, so the converter looks for an installed one.
  OfficeDocumentConverter::shared().reset();
  if (!OfficeDocumentConverter::shared().isAvailable()) GTEST_SKIP() << "libreoffice is not installed";
  auto preview = present(write("hello world.docx", pdf_fixtures::minimalDocx("Hello from the previewer")));
  // Waits up to 180 instead of the 30 of waitFor, as a real office program can be slow to start.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return preview->content() != QLPreviewController::Content::Converting; }, 180));
  ASSERT_EQ(preview->content(), QLPreviewController::Content::PdfPages);
  EXPECT_EQ(preview->pagesView()->pageCount(), 1);
}
