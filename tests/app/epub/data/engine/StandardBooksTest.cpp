// Books written as the EPUB standards allow, beyond what the engine's own sample
// books do: references that climb out of the package's folder, EPUB 3 navigation
// documents without an NCX, anchors inside headings and SVG pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/epub/data/engine/CReadImageFile.h"
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/SZEbookReader.h"
#include "app/epub/data/engine/SZImage.h"
#include "tests/app/epub/data/engine/EpubTestBooks.h"
#include "tests/app/epub/data/engine/PaginationTestSupport.h"
#include "tools/pagefile/SampleEbooks.h"

namespace standard_books_test {

namespace books = epub_test_books;
using epub_pagination_test::ProgressLog;
using epub_pagination_test::setUpEngine;

constexpr int kPageWidth = 320;
constexpr int kPageHeight = 480;
// Leaves a free area of 280 × 440, which the picture tests count on.
constexpr int kMargin = 20;

// Every page of a paginated engine drawn once: the outputs, in page order.
std::vector<t_PageOutData> drawEveryPage(SZEbookReader& engine) {
  // Walks the page starts recorded for the files of the book and draws from each start. The
  // records exist once pagination is over, so callers wait for its end first. A page that fails to
  // draw is reported but still added, which keeps the page numbers of the result in step.
  std::vector<t_PageOutData> pages;
  SZImageBit24 page;
  for (const auto& [file, starts] : engine.Pages().GetPageRecords()) {
    for (const myBookRecord& start : starts) {
      t_PageOutData out;
      uint32_t size = 0;
      EXPECT_NE(engine.DrawCurrentPage(page, size, out, &start), nullptr) << "file " << file;
      pages.push_back(std::move(out));
    }
  }
  return pages;
}

// Engines are local to the tests while the log belongs to the fixture, so an engine is destroyed
// before the log it was set up with.
class StandardBooks : public ::testing::Test {
 protected:
  std::string write(const books::Entries& entries) {
    // A new name for each book, so a test can write several without replacing one that a reader
    // has open.
    const std::string path = m_folder.file("book" + std::to_string(++m_count) + ".epub");
    // An ASSERT macro returns without a value and so cannot stand in a function that returns the
    // path.
    EXPECT_TRUE(books::writeArchive(path, entries));
    return path;
  }
  // Called by hand for each engine and not by the test framework, whose hook is spelt SetUp. It
  // has to come before OpenEbook, because pages are laid out with the margins set here.
  void setUp(SZEbookReader& engine) {
    setUpEngine(engine, m_log, kPageWidth, kPageHeight);
    engine.Layout().SetMrginLeft(kMargin);
    engine.Layout().SetMrginRight(kMargin);
    engine.Layout().SetMrginTop(kMargin);
    engine.Layout().SetMrginBottom(kMargin);
  }

  books::ScratchFolder m_folder;
  ProgressLog m_log;
  int m_count = 0;
};

// The package in OEBPS/ names its documents in a sibling folder with "../", as
// packagers that keep the package apart from the text write them.
TEST_F(StandardBooks, ManifestReferencesClimbOutOfThePackagesFolder) {
  const std::string book = write({
      {"META-INF/container.xml", books::container("OEBPS/content.opf")},
      {"OEBPS/content.opf",
       books::package("<dc:title>Up</dc:title>",
                      books::item("ncx", "toc.ncx", "application/x-dtbncx+xml") +
                          books::item("title", "../text/titlepage.xhtml", "application/xhtml+xml") +
                          books::item("ch1", "./../text/./sub/../ch1.xhtml", "application/xhtml+xml"),
                      {"title", "ch1"})},
      {"OEBPS/toc.ncx", books::ncx("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                   books::navPoint(1, "One", "../text/ch1.xhtml#c1"))},
      {"text/titlepage.xhtml", books::xhtml("<p>Title page</p>")},
      {"text/ch1.xhtml", books::xhtml("<h1 id=\"c1\">One</h1><p>First chapter.</p>")},
  });
  // The first half checks the parsed model alone, the second the pages made from it. The two
  // report success differently: OpenFile with 0, OpenEbook with 1.
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(book), 0);
  // References are resolved against the folder of the package: "./../text/./sub/../ch1.xhtml" goes
  // up from OEBPS, drops the dots and the sub folder and ends as "text/ch1.xhtml". That is the
  // name the archive knows, so an unresolved path would find no document.
  EXPECT_EQ(reader.GetBook()->spine.GetVSpine(), (std::vector<std::string>{"text/titlepage.xhtml", "text/ch1.xhtml"}));
  // The contents file resolves its references in the same way and keeps the anchor.
  EXPECT_EQ(reader.GetBook()->chapters.GetReferences(), (std::vector<std::string>{"text/ch1.xhtml#c1"}));

  SZEbookReader engine;
  setUp(engine);
  ASSERT_EQ(engine.OpenEbook(book), 1);
  // Opening does not wait for the pages, so the totals and page records below are read after the
  // log has seen the end.
  ASSERT_TRUE(m_log.waitForEnd()) << m_log.textOf(-1);
  EXPECT_EQ(engine.Pages().GetTotalPageNum(), 2);
  for (const t_PageOutData& page : drawEveryPage(engine)) EXPECT_FALSE(page.words.lines.empty());
}

// A spine document that is not in the archive, first or later, costs its own pages
// only.
TEST_F(StandardBooks, AMissingDocumentLeavesTheRestOfTheBook) {
  // The missing document stands first in one round, where the book begins, and between two others
  // in the next.
  for (const std::vector<std::string>& spine : {std::vector<std::string>{"gone", "ch1", "ch2"},
                                                std::vector<std::string>{"ch1", "gone", "ch2"}}) {
    const std::string book = write({
        {"META-INF/container.xml", books::container("OEBPS/content.opf")},
        {"OEBPS/content.opf", books::package("<dc:title>Gaps</dc:title>",
                                             books::item("gone", "Text/gone.xhtml", "application/xhtml+xml") +
                                                 books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml") +
                                                 books::item("ch2", "Text/ch2.xhtml", "application/xhtml+xml"),
                                             spine)},
        {"OEBPS/Text/ch1.xhtml", books::xhtml("<p>One.</p>")},
        {"OEBPS/Text/ch2.xhtml", books::xhtml("<p>Two.</p>")},
    });
    // The log is shared by both rounds. Without clearing it, the end noted in the first round
    // could satisfy the wait of the second before its pages exist.
    m_log.clear();
    SZEbookReader engine;
    setUp(engine);
    ASSERT_EQ(engine.OpenEbook(book), 1);
    ASSERT_TRUE(m_log.waitForEnd()) << spine[0] << ": " << m_log.textOf(-1);
    // One page for each document that exists, and no blank page in place of the missing one.
    EXPECT_EQ(engine.Pages().GetTotalPageNum(), 2) << spine[0];
    EXPECT_EQ(drawEveryPage(engine).size(), 2u);
  }
}

// An EPUB 3 navigation document, in a folder of its own, is the contents of a book
// without an NCX: the toc nav's nested lists, labels of links and of plain spans,
// references resolved against the navigation document's folder. Other navs (page
// lists, landmarks) are not contents.
TEST_F(StandardBooks, NavigationDocumentIsTheContentsWithoutAnNcx) {
  // The toc list has six entries in reading order. "Part one begins" is spread over an inner
  // element and a line break, which must collapse to single spaces, and "ch%202.xhtml" stands for
  // a file name with a space in it. The landmarks list comes first, so taking the first nav in the
  // document would give the wrong contents.
  const std::string nav =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"><body>"
      "<nav epub:type=\"landmarks\"><ol><li><a href=\"../Text/ch1.xhtml\">Landmark</a></li></ol></nav>"
      "<nav epub:type=\"toc\" id=\"toc\"><h1>Contents</h1><ol>"
      "<li><a href=\"../Text/ch1.xhtml\">Part <b>one</b>\n   begins</a><ol>"
      "<li><a href=\"../Text/ch1.xhtml#s1\">第一节</a><ol><li><a href=\"../Text/ch1.xhtml#s1a\">Deep</a></li></ol></li>"
      "<li><span>No link</span><ol><li><a href=\"../Text/ch%202.xhtml\">Two</a></li></ol></li>"
      "</ol></li>"
      "<li><a href=\"../Text/ch%202.xhtml#end\">End</a></li>"
      "</ol></nav></body></html>";
  const std::string book = write({
      {"META-INF/container.xml", books::container("OEBPS/content.opf")},
      {"OEBPS/content.opf",
       books::package("<dc:title>Nav</dc:title>",
                      "<item id=\"toc\" href=\"nav/nav.xhtml\" media-type=\"application/xhtml+xml\" "
                      "properties=\"scripted nav\"/>" +
                          books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml") +
                          books::item("ch2", "Text/ch%202.xhtml", "application/xhtml+xml"),
                      {"ch1", "ch2"})},
      {"OEBPS/nav/nav.xhtml", nav},
      {"OEBPS/Text/ch1.xhtml", books::xhtml("<h1>One</h1><h2 id=\"s1\">S1</h2><p id=\"s1a\">x</p>")},
      {"OEBPS/Text/ch 2.xhtml", books::xhtml("<p>y</p><p id=\"end\">z</p>")},
  });
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(book), 0);
  // An empty path shows that the entries below cannot come from an NCX.
  EXPECT_TRUE(reader.GetNcxPath().empty());
  const CBookChapter& chapters = reader.GetBook()->chapters;
  // Orders run on through the nesting instead of starting again in each inner list. A seventh
  // would mean that the landmark had been taken in.
  EXPECT_EQ(chapters.GetOrders(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The plain span has no target and gets an empty reference, but it keeps its place: the entry
  // after it is its child. Paths have their escapes decoded, so they match the names in the
  // archive.
  EXPECT_EQ(chapters.GetReferences(),
            (std::vector<std::string>{"OEBPS/Text/ch1.xhtml", "OEBPS/Text/ch1.xhtml#s1", "OEBPS/Text/ch1.xhtml#s1a", "",
                                      "OEBPS/Text/ch 2.xhtml", "OEBPS/Text/ch 2.xhtml#end"}));
  EXPECT_EQ(chapters.GetTitles(), (std::vector<std::u32string>{U"Part one begins", U"第一节", U"Deep", U"No link",
                                                               U"Two", U"End"}));
  // The level is the depth of the nested list: "Deep" sits in the third, and "End" is back in the
  // outermost.
  std::vector<int> levels;
  for (const auto& [order, entry] : chapters.GetMapOrderChapter()) levels.push_back(entry.level);
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 2, 3, 1}));

  // With an NCX as well, the NCX is the contents.
  const std::string both = write({
      {"META-INF/container.xml", books::container("content.opf")},
      {"content.opf", books::package("<dc:title>Both</dc:title>",
                                     books::item("nav", "nav.xhtml", "application/xhtml+xml\" properties=\"nav") +
                                         books::item("toc", "toc.ncx", "application/x-dtbncx+xml") +
                                         books::item("ch1", "ch1.xhtml", "application/xhtml+xml"),
                                     {"ch1"})},
      {"nav.xhtml", nav},
      {"toc.ncx", books::ncx("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", books::navPoint(1, "From NCX", "ch1.xhtml"))},
      {"ch1.xhtml", books::xhtml("<p>x</p>")},
  });
  CZEpubReader second;
  ASSERT_EQ(second.OpenFile(both), 0);
  EXPECT_EQ(second.GetNcxPath(), "toc.ncx");  // found by its media type
  EXPECT_EQ(second.GetBook()->chapters.GetTitles(), (std::vector<std::u32string>{U"From NCX"}));

  // An NCX that gives nothing leaves the contents to the navigation document.
  struct Case {
    const char* name;
    std::string ncx;  // empty: none in the archive
  };
  const Case cases[] = {
      {"the NCX missing", ""},
      {"an NCX without entries", books::ncx("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "")},
      {"an unparsable NCX", "<ncx><navMap><navPoint>"},
  };
  // The expected values are taken from the book opened at the start of the test, so that reader
  // has to stay alive through this loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The media type passed for the nav item closes its own quote and opens a properties
    // attribute, which the helper's closing quote then ends. This relies on the helper writing the
    // media type last and unescaped.
    books::Entries entries = {
        {"META-INF/container.xml", books::container("OEBPS/content.opf")},
        {"OEBPS/content.opf",
         books::package("<dc:title>Nav</dc:title>",
                        books::item("nav", "nav/nav.xhtml", "application/xhtml+xml\" properties=\"nav") +
                            books::item("toc", "toc.ncx", "application/x-dtbncx+xml") +
                            books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml"),
                        {"ch1"})},
        {"OEBPS/nav/nav.xhtml", nav},
        {"OEBPS/Text/ch1.xhtml", books::xhtml("<p>x</p>")},
    };
    // In the first case the manifest still names toc.ncx and only the archive lacks it, so the
    // fallback has to follow a failed read, not just a missing manifest item.
    if (!c.ncx.empty()) entries.emplace_back("OEBPS/toc.ncx", c.ncx);
    CZEpubReader fallback;
    ASSERT_EQ(fallback.OpenFile(write(entries)), 0);
    EXPECT_EQ(fallback.GetBook()->chapters.GetTitles(), chapters.GetTitles());
    // These books hold no "ch 2.xhtml", yet its entries are expected all the same: contents are
    // listed without checking that their targets exist.
    EXPECT_EQ(fallback.GetBook()->chapters.GetReferences(), chapters.GetReferences());
  }
}

// A link to an anchor that stands inside a heading lands on the heading, not on the
// paragraph after it.
TEST_F(StandardBooks, AnAnchorInsideAHeadingLeadsToTheHeading) {
  const std::string book = write({
      {"META-INF/container.xml", books::container("content.opf")},
      {"content.opf", books::package("<dc:title>Anchors</dc:title>",
                                     books::item("ch1", "ch1.xhtml", "application/xhtml+xml"), {"ch1"})},
      {"ch1.xhtml", books::xhtml("<p>Intro</p><h3><a id=\"_deps\"></a>deps</h3><p>After deps</p>"
                                 "<h2><span id=\"s\">Sp</span>an</h2><p id=\"p\">Para</p>")},
  });
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(book), 0);
  CBook& model = *reader.GetBook();
  // Reading the document fills the records that the lookups below index into, so it has to come
  // first.
  ASSERT_EQ(reader.ReadFileByFilePath("ch1.xhtml"), 0);
  const std::vector<ContentPtr>& records = model.contents;
  // The second heading is split by its span into "Sp" and "an". Its anchor must lead to one record
  // with the joined text, not to a fragment of it.
  for (const auto& [anchor, text] : std::vector<std::pair<std::string, std::u32string>>{
           {"_deps", U"deps"}, {"s", U"Span"}, {"p", U"Para"}}) {
    const int index = model.GetChapterInforFromFilePath("ch1.xhtml#" + anchor).second;
    // The sign is checked first, because a negative index cast to size_t in the next check would
    // become a huge number.
    ASSERT_GE(index, 0);
    ASSERT_LT(size_t(index), records.size()) << anchor;
    EXPECT_EQ(records[size_t(index)]->text(), text) << anchor;
  }
}

// SVG pictures are drawn: at their own size (from width and height, else the
// viewBox), in their own colours.
TEST_F(StandardBooks, SvgPicturesDecode) {
  struct Case {
    std::string svg;
    int width, height;
  };
  // The first picture states its size. The second has just a viewBox, and a declaration and a
  // comment stand before its root element, so the type cannot be told from the first bytes being
  // "<svg".
  const std::vector<Case> cases = {
      {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
       "<rect width=\"40\" height=\"30\" fill=\"#ff0000\"/></svg>",
       40, 30},
      {"<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
       "viewBox=\"0 0 64 16\"><rect width=\"64\" height=\"16\" fill=\"#ff0000\"/></svg>",
       64, 16},
  };
  for (const Case& c : cases) {
    // A view of the string's bytes without a copy; the string has to outlive the calls that use
    // it.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(c.svg.data()), c.svg.size());
    EXPECT_EQ(CReadImageFile::GetImageType(bytes), CReadImageFile::kSvg);
    CReadImageFile decoder;
    std::unique_ptr<SZImageBase> picture;
    ASSERT_EQ(decoder.ReadImage(bytes, picture, false), 0) << c.svg;
    ASSERT_TRUE(picture);
    EXPECT_EQ(decoder.GetWidth(), c.width);
    EXPECT_EQ(decoder.GetHeight(), c.height);
    // The mask drops the top byte, which a 32-bit picture may fill with something other than
    // colour.
    EXPECT_EQ(picture->GetOriPixel(c.width / 2, c.height / 2) & 0xFFFFFF, 0xFF0000u);  // red, green, blue
  }
  // The tag is cut off before its end, so the picture cannot be parsed and the decoder answers -1.
  const std::string broken = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\"";
  CReadImageFile decoder;
  std::unique_ptr<SZImageBase> picture;
  EXPECT_EQ(decoder.ReadImage({reinterpret_cast<const uint8_t*>(broken.data()), broken.size()}, picture, false), -1);
}

// A book with SVG logos in its text and a cover wrapped in an svg element: the logos
// are drawn, and the cover fills the page's free area (in proportion, or whole with
// preserveAspectRatio="none") however small the picture itself is.
TEST_F(StandardBooks, SvgLogosAreDrawnAndAWrappedCoverFillsThePage) {
  const std::string logo =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"><circle cx=\"12\" cy=\"12\" r=\"10\" "
      "fill=\"blue\"/></svg>";
  // The extra attribute is pasted straight after the viewBox, so the text passed in has to begin
  // with a space.
  const auto cover = [](const std::string& aspect) {
    return books::xhtml(
        "<div><svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 60 80\"" +
        aspect + "><image width=\"60\" height=\"80\" xlink:href=\"../Images/cover.png\"/></svg></div>");
  };
  const std::string book = write({
      {"META-INF/container.xml", books::container("OEBPS/content.opf")},
      {"OEBPS/content.opf",
       books::package("<dc:title>Pictures</dc:title>",
                      books::item("cover", "Text/cover.xhtml", "application/xhtml+xml") +
                          books::item("stretched", "Text/stretched.xhtml", "application/xhtml+xml") +
                          books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml") +
                          books::item("logo", "Images/py.svg", "image/svg+xml") +
                          books::item("img", "Images/cover.png", "image/png"),
                      {"cover", "stretched", "ch1"})},
      {"OEBPS/Text/cover.xhtml", cover("")},
      {"OEBPS/Text/stretched.xhtml", cover(" preserveAspectRatio=\"none\"")},
      {"OEBPS/Text/ch1.xhtml", books::xhtml("<p>Logo <img src=\"../Images/py.svg\"/> and again "
                                            "<img src=\"../Images/py.svg\"/></p>")},
      {"OEBPS/Images/py.svg", logo},
      {"OEBPS/Images/cover.png", SampleEbooks::png(60, 80)},
  });
  SZEbookReader engine;
  setUp(engine);
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(m_log.waitForEnd()) << m_log.textOf(-1);
  const std::vector<t_PageOutData> pages = drawEveryPage(engine);
  // One page per document: the two covers each fill their own, and both logos stand on the third.
  ASSERT_EQ(pages.size(), 3u);
  const int freeWidth = kPageWidth - 2 * kMargin;
  const int freeHeight = kPageHeight - 2 * kMargin;
  ASSERT_EQ(pages[0].images.size(), 1u);
  EXPECT_EQ(pages[0].images[0].width, freeWidth);  // 60 × 80 fitted into 280 × 440
  // The width decides: 280 × 80 / 60 gives 373 rows, which fit into 440, while filling the height
  // would need 330 columns.
  EXPECT_EQ(pages[0].images[0].height, freeWidth * 80 / 60);
  ASSERT_EQ(pages[1].images.size(), 1u);
  EXPECT_EQ(pages[1].images[0].width, freeWidth);
  // Without the aspect ratio both sides are stretched to the free area, 280 × 440.
  EXPECT_EQ(pages[1].images[0].height, freeHeight);
  // The same file used twice is reported as two pictures, each with a place of its own.
  ASSERT_EQ(pages[2].images.size(), 2u);
  EXPECT_EQ(pages[2].images[0].path, "OEBPS/Images/py.svg");
  // A logo in the text keeps its own width and is not enlarged as the wrapped cover is.
  EXPECT_EQ(pages[2].images[0].width, 24);
}

// A picture the book does not hold shows its alternative text where it belongs (a
// cover page naming a missing picture); a picture it holds stays a picture.
TEST_F(StandardBooks, AMissingPictureShowsItsAlternativeText) {
  const std::string logo =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"><rect width=\"24\" height=\"24\"/></svg>";
  // The cover picture is neither in the manifest nor in the archive, while the logo is in both and
  // has an alternative text too, so the two cases differ just in whether the picture exists.
  const std::string book = write({
      {"META-INF/container.xml", books::container("OEBPS/content.opf")},
      {"OEBPS/content.opf", books::package("<dc:title>Alt</dc:title>",
                                           books::item("cover", "Text/cover.xhtml", "application/xhtml+xml") +
                                               books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml") +
                                               books::item("logo", "Images/logo.svg", "image/svg+xml"),
                                           {"cover", "ch1"})},
      {"OEBPS/Text/cover.xhtml",
       books::xhtml("<div><img src=\"../Images/cover.jpg\" alt=\"The  Cover of\n the book\"/></div>")},
      {"OEBPS/Text/ch1.xhtml", books::xhtml("<p>Text <img src=\"../Images/logo.svg\" alt=\"Logo\"/> and more.</p>")},
      {"OEBPS/Images/logo.svg", logo},
  });
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(book), 0);
  ASSERT_EQ(reader.ReadFileByFilePath("OEBPS/Text/cover.xhtml"), 0);
  // The alternative text replaces the picture as the one record of the document, and no empty
  // picture record stays behind.
  ASSERT_EQ(reader.GetBook()->contents.size(), 1u);
  EXPECT_FALSE(reader.GetBook()->contents[0]->isImage());
  // The double space and the line break with its indent each shrink to one space, as in ordinary
  // text.
  EXPECT_EQ(reader.GetBook()->contents[0]->text(), U"The Cover of the book");
  ASSERT_EQ(reader.ReadFileByFilePath("OEBPS/Text/ch1.xhtml"), 0);
  int pictures = 0;
  // Counts the pictures among the records, because the words before and after the logo make
  // records of their own.
  for (const ContentPtr& record : reader.GetBook()->contents) pictures += record->isImage() ? 1 : 0;
  EXPECT_EQ(pictures, 1);

  SZEbookReader engine;
  setUp(engine);
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(m_log.waitForEnd()) << m_log.textOf(-1);
  const std::vector<t_PageOutData> pages = drawEveryPage(engine);
  ASSERT_EQ(pages.size(), 2u);
  // The same holds for the drawn page: it has lines of text and no picture.
  EXPECT_TRUE(pages[0].images.empty());
  EXPECT_FALSE(pages[0].words.lines.empty());
  ASSERT_EQ(pages[1].images.size(), 1u);
  EXPECT_EQ(pages[1].images[0].path, "OEBPS/Images/logo.svg");
}

// On a dark page an SVG picture's transparent parts show the page, not a white box;
// an svg drawing written into the document is drawn as a picture of its own (its
// text is part of the drawing, not of the page's text).
TEST_F(StandardBooks, SvgPicturesOnADarkPageAndDrawingsWrittenInline) {
  // The circle reaches 6 pixels from the centre at (12, 12), so the corners of the 24 pixel square
  // stay transparent and can show the page.
  const std::string logo =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"><circle cx=\"12\" cy=\"12\" r=\"6\" "
      "fill=\"#0000ff\"/></svg>";
  const std::string book = write({
      {"META-INF/container.xml", books::container("OEBPS/content.opf")},
      {"OEBPS/content.opf", books::package("<dc:title>Night</dc:title>",
                                           books::item("ch1", "Text/ch1.xhtml", "application/xhtml+xml") +
                                               books::item("logo", "Images/logo.svg", "image/svg+xml"),
                                           {"ch1"})},
      {"OEBPS/Text/ch1.xhtml",
       books::xhtml("<p>Before</p><div><svg width=\"40\" height=\"30\" viewBox=\"0 0 40 30\">"
                    "<g><rect x=\"10\" y=\"5\" width=\"20\" height=\"20\" fill=\"#ff0000\"/></g>"
                    "<text x=\"2\" y=\"28\">Hidden &amp; drawn</text></svg></div>"
                    "<p>After <img src=\"../Images/logo.svg\"/></p>")},
      {"OEBPS/Images/logo.svg", logo},
  });
  SZEbookReader engine;
  setUp(engine);
  // A black page makes a white box behind a transparent picture show up in the pixel checks below.
  engine.Background().SetClrBackG(SZImageBase::MakeRGBQuad(0, 0, 0));
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(m_log.waitForEnd()) << m_log.textOf(-1);
  ASSERT_EQ(engine.Pages().GetTotalPageNum(), 1);
  const myBookRecord start = engine.Pages().GetPageRecords().begin()->second.front();
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  ASSERT_NE(engine.DrawCurrentPage(page, size, out, &start), nullptr);
  ASSERT_EQ(out.images.size(), 2u);
  const imageInfo& drawing = out.images[0];
  const imageInfo& picture = out.images[1];
  // The inline drawing has no file of its own, so it is known by its document's path with a
  // numbered suffix.
  EXPECT_EQ(drawing.path, "OEBPS/Text/ch1.xhtml#svg-drawing-1");
  EXPECT_EQ(drawing.width, 40);
  EXPECT_EQ(drawing.height, 30);
  EXPECT_EQ(picture.path, "OEBPS/Images/logo.svg");
  // Picture positions count from the top of the page and stored rows from the bottom, so the row
  // is turned round here.
  const auto pixel = [&](int x, int y) { return page.GetOriPixel(x, page.GetHeight() - 1 - y); };
  // The drawing's square, and the page's colour around it.
  EXPECT_EQ(pixel(drawing.x + 20, drawing.y + 15), 0xFF0000u);
  // The square covers 10 to 30 across and 5 to 25 down. The point checked before, (20, 15), is its
  // middle; (1, 1) lies outside and must show the black page.
  EXPECT_EQ(pixel(drawing.x + 1, drawing.y + 1), 0u);
  // The picture's circle, and its transparent corner.
  EXPECT_EQ(pixel(picture.x + 12, picture.y + 12), 0x0000FFu);
  EXPECT_EQ(pixel(picture.x + 1, picture.y + 1), 0u);
  std::u32string text;
  for (const auto& line : out.words.lines) {
    // Joins the character codes of the word records in reading order, so that whole words can be
    // searched for.
    for (const auto& word : line.words) text += word.code;
  }
  EXPECT_EQ(text.find(U"Hidden"), std::u32string::npos);
  // Shows that text was gathered at all; without it the check above would also pass on an empty
  // page.
  EXPECT_NE(text.find(U"After"), std::u32string::npos);
}

}  // namespace standard_books_test
