// The engine on books as documentation generators make them (Sphinx, pandoc,
// ebooklib) and on TXT books in GB18030, GBK, UTF-16 LE and BE and UTF-8 with
// byte-order marks, all made at test time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/SZEbookReader.h"
#include "platform/core/ZipArchive.h"
#include "tests/app/epub/data/engine/PaginationTestSupport.h"
#include "tools/pagefile/GeneratorBooks.h"

namespace generator_books_test {

using epub_pagination_test::ProgressLog;
using epub_pagination_test::setUpEngine;

// Made once per program and kept in the build folder.
const GeneratorBooks::Corpus& corpus() {
  static const GeneratorBooks::Corpus made = GeneratorBooks::make(QM_GENERATOR_BOOKS_DIR);
  return made;
}

// The contents entries in display order, as "level title".
std::vector<std::string> contentsOf(const CBook& book) {
  std::vector<std::string> entries;
  for (const auto& [order, entry] : book.chapters.GetMapOrderChapter()) {
    entries.push_back(std::to_string(entry.level) + " " + CStringConver::ToUtf8(entry.title));
  }
  return entries;
}

// Text without its tags, runs of white space as one space, none at either end.
std::string plainText(const std::string& markup) {
  std::string text;
  bool inTag = false;
  bool space = false;
  for (const char c : markup) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
      continue;
    }
    if (inTag) continue;
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      space = !text.empty();
      continue;
    }
    if (space) text += ' ';
    space = false;
    text += c;
  }
  return text;
}

std::string entryText(const std::string& path, const std::string& name) {
  const auto bytes = ZipArchive::readEntry(path, name);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The entries the book's contents document holds, read from its text as "level
// title": the NCX's navPoints (level by their nesting, the label's text), else the
// links and spans of the navigation document's toc nav (level by the nesting of its
// lists).
std::vector<std::string> entriesWritten(const std::string& path, const CZEpubReader& reader,
                                        const std::string& navPath) {
  std::vector<std::string> entries;
  if (!reader.GetNcxPath().empty()) {
    const std::string text = entryText(path, reader.GetNcxPath());
    const size_t map = text.find("<navMap");
    int depth = 0;
    for (size_t at = map; at != std::string::npos && at < text.size(); at = text.find('<', at + 1)) {
      if (text.compare(at, 9, "<navPoint") == 0) ++depth;
      if (text.compare(at, 11, "</navPoint>") == 0) --depth;
      if (text.compare(at, 6, "<text>") == 0 && depth > 0) {
        const size_t end = text.find("</text>", at);
        entries.push_back(std::to_string(depth) + " " + plainText(text.substr(at + 6, end - at - 6)));
        at = end;
      }
    }
    return entries;
  }
  const std::string text = entryText(path, navPath);
  const size_t nav = text.find("epub:type=\"toc\"");
  const size_t end = text.find("</nav>", nav);
  if (nav == std::string::npos || end == std::string::npos) return entries;
  int depth = 0;
  for (size_t at = text.find('<', nav); at != std::string::npos && at < end; at = text.find('<', at + 1)) {
    if (text.compare(at, 3, "<ol") == 0) ++depth;
    if (text.compare(at, 5, "</ol>") == 0) --depth;
    for (const std::string tag : {"a", "span"}) {
      const std::string open = "<" + tag;
      if (text.compare(at, open.size(), open) != 0 || (text[at + open.size()] != ' ' && text[at + open.size()] != '>')) {
        continue;
      }
      const size_t close = text.find("</" + tag + ">", at);
      entries.push_back(std::to_string(depth) + " " + plainText(text.substr(at, close - at)));
      at = close;
    }
  }
  return entries;
}

// The nav item's entry path, from the package document's text.
std::string navPathOf(const std::string& path, const CZEpubReader& reader) {
  const std::string package = entryText(path, reader.GetPackagePath());
  const size_t nav = package.find("properties=\"nav\"");
  const size_t item = package.rfind("<item", nav);
  const size_t href = package.find("href=\"", item);
  if (nav == std::string::npos || item == std::string::npos || href == std::string::npos) return "";
  const std::string reference = package.substr(href + 6, package.find('"', href + 6) - href - 6);
  const size_t slash = reader.GetPackagePath().rfind('/');
  return (slash == std::string::npos ? "" : reader.GetPackagePath().substr(0, slash + 1)) + reference;
}

// Sphinx gives a document with sections an entry of its own and, inside it, the
// same title again for the document's start: the inner repeat is dropped before the
// entries are compared with the source's headings.
std::vector<std::string> withoutRepeats(const std::vector<std::string>& entries) {
  std::vector<std::string> kept;
  for (size_t k = 0; k < entries.size(); ++k) {
    if (k > 0) {
      const std::string& previous = entries[k - 1];
      const size_t space = previous.find(' ');
      const int level = std::stoi(previous.substr(0, space));
      if (entries[k] == std::to_string(level + 1) + previous.substr(space)) continue;
    }
    kept.push_back(entries[k]);
  }
  return kept;
}

class GeneratorMadeBooks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(corpus().error.empty()) << corpus().error; }
};

// Every contents entry has the title the source gave, in the book's order and with
// its nesting: equal playOrders (Sphinx), navPoints without playOrder (pandoc,
// ebooklib), an NCX declaring no encoding (Sphinx) and a book with only a navigation
// document (ebooklib).
TEST_F(GeneratorMadeBooks, ContentsAreTheSourcesHeadings) {
  ASSERT_EQ(corpus().books.size(), 4u);
  for (const GeneratorBooks::Book& book : corpus().books) {
    SCOPED_TRACE(book.name);
    CZEpubReader reader;
    ASSERT_EQ(reader.OpenFile(book.path), 0);
    EXPECT_EQ(reader.GetNcxPath().empty(), !book.hasNcx);
    const std::vector<std::string> contents = contentsOf(*reader.GetBook());
    for (const std::string& entry : contents) EXPECT_GT(entry.size(), entry.find(' ') + 1) << "an empty title";
    EXPECT_EQ(contents, entriesWritten(book.path, reader, navPathOf(book.path, reader)));
    EXPECT_EQ(withoutRepeats(contents), book.outline);
    // Every entry leads into the book.
    const std::vector<std::string>& spine = reader.GetBook()->spine.GetVSpine();
    for (const std::string& reference : reader.GetBook()->chapters.GetReferences()) {
      const std::string file = reference.substr(0, reference.find('#'));
      EXPECT_NE(std::find(spine.begin(), spine.end(), file), spine.end()) << reference;
    }
  }
}

// Paginated, every contents entry has its pages (entries of one playOrder too).
TEST_F(GeneratorMadeBooks, EveryEntryHasItsPages) {
  for (const GeneratorBooks::Book& book : corpus().books) {
    SCOPED_TRACE(book.name);
    ProgressLog log;
    SZEbookReader engine;
    setUpEngine(engine, log, 320, 480);
    ASSERT_EQ(engine.OpenEbook(book.path), 1);
    ASSERT_TRUE(log.waitForEnd()) << log.textOf(-1);
    ASSERT_TRUE(log.waitFor(3));
    CZEpubReader reader;
    ASSERT_EQ(reader.OpenFile(book.path), 0);
    const auto ranges = engine.Pages().GetChapterPageNumberRange();
    EXPECT_EQ(ranges.size(), reader.GetBook()->chapters.size());
    for (const auto& [id, range] : ranges) {
      EXPECT_GE(range.first, 1) << id;
      EXPECT_LE(range.first, range.second) << id;
    }
  }
}

// Every line of every TXT book reads as written, and every chapter line is a
// contents entry.
TEST_F(GeneratorMadeBooks, TxtLinesAndChaptersInEveryEncoding) {
  ASSERT_EQ(corpus().txts.size(), 5u);
  for (const GeneratorBooks::Txt& txt : corpus().txts) {
    SCOPED_TRACE(txt.name);
    CZEpubReader reader;
    ASSERT_EQ(reader.OpenFile(txt.path), 0);
    const CBook& book = *reader.GetBook();
    ASSERT_EQ(book.contents.size(), txt.lines.size());
    for (size_t n = 0; n < txt.lines.size(); ++n) {
      const std::u32string read = book.contents[n]->leadText + std::u32string(book.contents[n]->text());
      EXPECT_EQ(CStringConver::ToUtf8(read), txt.lines[n]) << "line " << n + 1;
    }
    std::vector<std::string> chapters;
    for (const std::u32string& title : book.chapters.GetTitles()) chapters.push_back(CStringConver::ToUtf8(title));
    EXPECT_EQ(chapters, txt.chapters);
    // Every chapter leads to its own line.
    CBook& opened = *reader.GetBook();
    for (size_t k = 0; k < chapters.size(); ++k) {
      const int line = opened.GetChapterInforFromChapterOrder(int(k)).second;
      ASSERT_LT(size_t(line), opened.contents.size());
      EXPECT_EQ(CStringConver::ToUtf8(opened.contents[size_t(line)]->text()), chapters[k]) << "chapter " << k;
    }
  }
}

}  // namespace generator_books_test
