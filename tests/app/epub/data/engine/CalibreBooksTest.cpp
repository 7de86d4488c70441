// The engine on books as most of the world's are made: by calibre's ebook-convert,
// EPUB 2 and EPUB 3, and the guide Debian's calibre package ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/EpubArchive.h"
#include "app/epub/data/engine/SZEbookReader.h"
#include "app/epub/data/engine/SZImage.h"
#include "platform/core/ZipArchive.h"
#include "tests/app/epub/data/engine/PaginationTestSupport.h"
#include "tools/pagefile/CalibreBooks.h"

namespace calibre_books_test {

using epub_pagination_test::ProgressLog;
using epub_pagination_test::setUpEngine;

// With the 16-pixel margin on each side, these leave 288 × 448 for content, the box the cover is
// measured against below.
constexpr int kPageWidth = 320;
constexpr int kPageHeight = 480;
constexpr int kMargin = 16;

// Made once per program (ebook-convert is slow) and kept in the build folder.
const CalibreBooks::Corpus& corpus() {
  // A function-local static: the first caller pays for the conversion and later tests share the
  // result. A failed run is kept as well, with its error text, which the fixture checks before
  // each test.
  static const CalibreBooks::Corpus made = CalibreBooks::make(QM_CALIBRE_BOOKS_DIR);
  return made;
}

std::string utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 + 6 bits: U+00E9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The contents entries in display order, as "level title".
std::vector<std::string> contentsOf(const CBook& book) {
  std::vector<std::string> entries;
  for (const auto& [order, entry] : book.chapters.GetMapOrderChapter()) {
    // A level 2 entry titled "Notes" becomes "2 Notes", so one string comparison checks nesting as
    // well as wording.
    entries.push_back(std::to_string(entry.level) + " " + utf8(entry.title));
  }
  return entries;
}

// How many entries the book's own contents document holds, counted in its text: the
// NCX's navPoints, or the list items of the navigation document's toc nav.
size_t entriesWritten(const std::string& path, const CZEpubReader& reader) {
  // An NCX, when the reader found one, decides the count alone; the navigation document is
  // searched only without it.
  if (!reader.GetNcxPath().empty()) {
    const auto ncx = ZipArchive::readEntry(path, reader.GetNcxPath());
    // An entry that cannot be read counts as empty text, so the result is 0 and the caller's
    // comparison fails instead of the helper crashing.
    const std::string text = ncx ? std::string(ncx->begin(), ncx->end()) : "";
    size_t count = 0;
    // Only start tags match, since a closing tag has a slash after its "<".
    for (size_t at = text.find("<navPoint"); at != std::string::npos; at = text.find("<navPoint", at + 1)) ++count;
    return count;
  }
  const auto names = ZipArchive::entryNames(path);
  for (const std::string& name : names.value_or(std::vector<std::string>{})) {
    const auto bytes = ZipArchive::readEntry(path, name);
    const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : "";
    const size_t nav = text.find("epub:type=\"toc\"");
    if (!name.ends_with("html") || nav == std::string::npos) continue;
    // Cuts the text at the end of this nav, so that list items of other navs in the same document
    // are not counted. Without a closing tag, substr clamps the length and takes the rest.
    const std::string list = text.substr(nav, text.find("</nav>", nav) - nav);
    size_t count = 0;
    for (size_t at = list.find("<li"); at != std::string::npos; at = list.find("<li", at + 1)) ++count;
    return count;
  }
  return 0;
}

// An empty failure means that every recorded page was drawn. Otherwise pages holds only those
// drawn before the error, and totalPages is still 0 if opening or pagination failed.
struct Drawn {
  std::vector<t_PageOutData> pages;
  int totalPages = 0;
  std::string failure;  // the engine's error report, if any
};

// Opens the book, waits for pagination to end, then draws each page from its recorded start. The
// first problem ends the run and is reported in failure, so callers must check that before they
// trust the pages.
Drawn paginateAndDraw(const std::string& path) {
  Drawn drawn;
  ProgressLog log;
  SZEbookReader engine;
  setUpEngine(engine, log, kPageWidth, kPageHeight);
  // Margins are set before the book is opened, so that the pagination that follows already works
  // with them.
  engine.Layout().SetMrginLeft(kMargin);
  engine.Layout().SetMrginRight(kMargin);
  engine.Layout().SetMrginTop(kMargin);
  engine.Layout().SetMrginBottom(kMargin);
  // Success is 1 here, whereas CZEpubReader::OpenFile in the tests below reports it as 0.
  if (engine.OpenEbook(path) != 1) {
    drawn.failure = "does not open";
    return drawn;
  }
  // The page records are read only after the pass has ended; before that the list could still be
  // growing.
  if (!log.waitForEnd()) {
    drawn.failure = "pagination: " + log.textOf(-1);
    return drawn;
  }
  drawn.totalPages = engine.Pages().GetTotalPageNum();
  // One bitmap serves all the draws, because the tests look only at the lines and images reported
  // in out, which is new for each page.
  SZImageBit24 page;
  for (const auto& [file, starts] : engine.Pages().GetPageRecords()) {
    for (const myBookRecord& start : starts) {
      t_PageOutData out;
      uint32_t size = 0;
      // Passing the recorded start selects the page to draw, so the loop does not depend on
      // turning pages.
      if (engine.DrawCurrentPage(page, size, out, &start) == nullptr) {
        drawn.failure = "page of file " + std::to_string(file) + " not drawn";
        return drawn;
      }
      drawn.pages.push_back(std::move(out));
    }
  }
  return drawn;
}

class CalibreMadeBooks : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the corpus
  // without checking its error again.
  void SetUp() override { ASSERT_TRUE(corpus().error.empty()) << corpus().error; }
};

TEST_F(CalibreMadeBooks, EveryBookOpensWithItsWholeSpine) {
  for (const CalibreBooks::Book& book : corpus().books) {
    SCOPED_TRACE(book.name);
    CZEpubReader reader;
    ASSERT_EQ(reader.OpenFile(book.path), 0);
    const std::vector<std::string>& spine = reader.GetBook()->spine.GetVSpine();
    EXPECT_GE(spine.size(), 2u);
    for (const std::string& entry : spine) {
      // Spine entries must be usable as archive paths just as they stand, so each one is read back
      // from the archive.
      EXPECT_EQ(reader.GetArchive()->ReadEntry(entry).status, ZipArchive::EntryStatus::Read) << entry;
    }
    if (book.name == "dotdot-epub3") {
      EXPECT_EQ(reader.GetPackagePath(), "OEBPS/content.opf");
      // The package lies in OEBPS but the text beside it, so "../text/x" must resolve to "text/x".
      // A path merely joined to the package folder would begin with "OEBPS/".
      EXPECT_TRUE(spine.front().starts_with("text/")) << spine.front();
    }
  }
}

// The contents are the book's: the entries of its NCX or, in EPUB 3, of its
// navigation document, with their nesting.
TEST_F(CalibreMadeBooks, ContentsAsTheBookHasThem) {
  for (const CalibreBooks::Book& book : corpus().books) {
    SCOPED_TRACE(book.name);
    CZEpubReader reader;
    ASSERT_EQ(reader.OpenFile(book.path), 0);
    // This also makes sure that entriesWritten below counts the navigation document, as it would
    // prefer an NCX.
    if (book.epubVersion == 3) { EXPECT_TRUE(reader.GetNcxPath().empty()) << "calibre writes no NCX in EPUB 3"; }
    const std::vector<std::string> contents = contentsOf(*reader.GetBook());
    EXPECT_FALSE(contents.empty());
    // The count comes from a plain text search, independent of the parser under test, so entries
    // lost or doubled in parsing show up.
    EXPECT_EQ(contents.size(), entriesWritten(book.path, reader));
    // The exact titles and levels are compared only for books that come with an expected list.
    if (!book.contents.empty()) { EXPECT_EQ(contents, book.contents); }
    // Every entry leads into the book.
    const std::vector<std::string>& spine = reader.GetBook()->spine.GetVSpine();
    for (const std::string& reference : reader.GetBook()->chapters.GetReferences()) {
      // "text/a.html#s2" is cut to "text/a.html"; a reference without "#" stays whole, because
      // substr accepts npos as the length.
      const std::string file = reference.substr(0, reference.find('#'));
      EXPECT_NE(std::find(spine.begin(), spine.end(), file), spine.end()) << reference;
    }
  }
}

// Paginated and drawn whole; the first page is calibre's cover, an SVG wrapper that
// fills the page.
TEST_F(CalibreMadeBooks, EveryBookPaginatesAndDrawsFromItsCover) {
  for (const CalibreBooks::Book& book : corpus().books) {
    SCOPED_TRACE(book.name);
    const Drawn drawn = paginateAndDraw(book.path);
    ASSERT_TRUE(drawn.failure.empty()) << drawn.failure;
    // Fatal, since front() below needs at least one page.
    ASSERT_GE(drawn.pages.size(), 3u);
    // Each recorded start gave one drawn page, so the number must agree with the total the engine
    // reports.
    EXPECT_EQ(int(drawn.pages.size()), drawn.totalPages);
    for (size_t n = 0; n < drawn.pages.size(); ++n) {
      EXPECT_FALSE(drawn.pages[n].words.lines.empty() && drawn.pages[n].images.empty()) << "page " << n + 1;
    }
    const t_PageOutData& cover = drawn.pages.front();
    ASSERT_EQ(cover.images.size(), 1u);
    // The box is 320 - 32 = 288 wide and 480 - 32 = 448 high. A picture that keeps its proportions
    // need touch only one pair of sides, hence either match is enough.
    const bool fillsWidth = cover.images[0].width == kPageWidth - 2 * kMargin;
    const bool fillsHeight = cover.images[0].height == kPageHeight - 2 * kMargin;
    EXPECT_TRUE(fillsWidth || fillsHeight) << cover.images[0].width << " × " << cover.images[0].height;
  }
}

TEST_F(CalibreMadeBooks, SvgPicturesAreDrawn) {
  const CalibreBooks::Book* book = CalibreBooks::find(corpus(), "svg-epub3");
  ASSERT_NE(book, nullptr);
  const Drawn drawn = paginateAndDraw(book->path);
  ASSERT_TRUE(drawn.failure.empty()) << drawn.failure;
  int logos = 0;
  for (const t_PageOutData& page : drawn.pages) {
    for (const imageInfo& picture : page.images) {
      // Other pictures, in other formats, have their own sizes and are left out of the count.
      if (!picture.path.ends_with(".svg")) continue;
      ++logos;
      EXPECT_EQ(picture.width, 48);
      EXPECT_EQ(picture.height, 48);
    }
  }
  // Without this count the size checks would pass even if no SVG picture were drawn at all.
  EXPECT_EQ(logos, book->svgPictures);
}

// Moved apart behind "../" references, the book is the same book.
TEST_F(CalibreMadeBooks, ParentReferencesKeepTheBook) {
  const CalibreBooks::Book* moved = CalibreBooks::find(corpus(), "dotdot-epub3");
  const CalibreBooks::Book* original = CalibreBooks::find(corpus(), "quickstart-epub3");
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(original, nullptr);
  const Drawn a = paginateAndDraw(original->path);
  const Drawn b = paginateAndDraw(moved->path);
  ASSERT_TRUE(b.failure.empty()) << b.failure;
  EXPECT_EQ(a.totalPages, b.totalPages);
  // Fatal, because the loop uses one index for both lists.
  ASSERT_EQ(a.pages.size(), b.pages.size());
  for (size_t n = 0; n < a.pages.size(); ++n) {
    // Compares the number of lines and images on each page, so a picture or style sheet lost
    // behind a moved reference can show as a shifted page.
    EXPECT_EQ(a.pages[n].words.lines.size(), b.pages[n].words.lines.size()) << "page " << n + 1;
    EXPECT_EQ(a.pages[n].images.size(), b.pages[n].images.size()) << "page " << n + 1;
  }
}

}  // namespace calibre_books_test
