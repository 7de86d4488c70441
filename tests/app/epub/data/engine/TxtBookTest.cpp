/*
 * Opens plain text books from bytes in memory and from a file, then checks the records and
 * chapters built from them. The helpers at the top encode test text as UTF-16, UTF-32 or GBK
 * bytes; lines and describe turn the resulting book back into a compact string for comparison. The
 * tests cover encoding detection and line splitting, then the rules for chapter titles, then
 * opening and closing through a path. A book is reached through its reader, so the reader has to
 * stay open while the book is examined.
 */
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/MAlgorithm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/epub/data/engine/EpubTestBooks.h"

namespace {

using epub_test_books::ScratchFolder;

// Works on code units, so a surrogate pair comes out as two units in their original order. ASCII
// text yields zero bytes, which is why the result is a std::string with its own length.
std::string u16le(const std::u16string& text) {
  std::string out;
  for (const char16_t c : text) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

std::string u16be(const std::u16string& text) {
  std::string out;
  for (const char16_t c : text) {
    out += char(c >> 8);
    out += char(c & 0xFF);
  }
  return out;
}

// Little endian shifts by 0, 8, 16, 24 and big endian by 24, 16, 8, 0. U+FEFF thus becomes FF FE
// 00 00 or 00 00 FE FF, the byte order mark of each form.
std::string u32(const std::u32string& text, bool littleEndian) {
  std::string out;
  for (const char32_t c : text) {
    for (int i = 0; i < 4; ++i) out += char(c >> (littleEndian ? 8 * i : 8 * (3 - i)));
  }
  return out;
}

struct Line {
  std::u32string lead;
  std::u32string text;
  int flags;  // paragraphStart and lineBreakAfter, which are always equal
};

// Checks what every record of a text book must satisfy while copying it, including that the owned
// text is the leading run followed by the visible text. The copies do not depend on the book
// afterwards.
std::vector<Line> lines(const CBook& book) {
  std::vector<Line> out;
  for (const ContentPtr& record : book.contents) {
    EXPECT_EQ(record->paragraphStart, record->lineBreakAfter);
    EXPECT_EQ(record->style.fontSize, 16);
    EXPECT_EQ(record->style.align, StyleSheet::kAlignLeft);
    EXPECT_EQ(record->contentType, Content::kTypeText);
    EXPECT_EQ(record->ownedText(), record->leadText + std::u32string(record->text()));
    out.push_back({record->leadText, std::u32string(record->text()), record->paragraphStart});
  }
  return out;
}

// Writes each line as [lead length|text|flags]. Characters outside printable ASCII appear as
// hexadecimal code points, so a lead of one space followed by U+4E2D and a break reads
// [1|<4E2D>|1].
std::string describe(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) {
    out += "[" + std::to_string(line.lead.size()) + "|";
    for (const char32_t c : line.text) {
      if (c >= 0x20 && c < 0x7F) {
        out += char(c);
      } else {
        char code[16];
        std::snprintf(code, sizeof code, "<%X>", unsigned(c));
        out += code;
      }
    }
    out += "|" + std::to_string(line.flags) + "]";
  }
  return out;
}

TEST(TxtBook, EncodingsByteOrderMarksAndBreaks) {
  struct Case {
    const char* name;
    std::string bytes;
    int code;          // CheckFileEncodingType
    int txtEncoding;   // the book's
    const char* lines;
  };
  // Byte strings are split where a letter such as a or b follows a hex escape, because the escape
  // would otherwise take it in as another digit. Expected flags are 1 for a line ended by a break
  // and 0 for a last line without one.
  const Case cases[] = {
      {"UTF-8 mark: the mark is no text", "\xEF\xBB\xBF" "a\nb", 6, 1, "[0|a|1][0|b|0]"},
      {"UTF-8: a bad byte becomes U+FFFD", "\xEF\xBB\xBF" "a\xFF" "b\xE4\xB8\nc", 6, 1, "[0|a<FFFD>b<FFFD><FFFD>|1][0|c|0]"},
      {"UTF-8 by its first character", "\xE4\xB8\xAD\r\nb", 6, 1, "[0|<4E2D>|1][0|b|0]"},
      {"E0 without two continuation bytes is GBK", "\xE0\x41\xD6\xD0\nb", 1, 2, "[0|<90C3><4E2D>|1][0|b|0]"},
      {"GBK", "\xD6\xD0\rb\r\n\r\nc", 1, 2, "[0|<4E2D>|1][0|b|1][0||1][0|c|0]"},
      {"no mark: GB18030, four-byte characters too", "a\x95\x32\x82\x36" "b\xD6\xD0\nc", 1, 2,
       "[0|a<20000>b<4E2D>|1][0|c|0]"},
      {"GB18030: a bad byte becomes U+FFFD", "a\x80" "b\xFF\xD6\xD0\x81\nc", 1, 2,
       "[0|a<FFFD>b<FFFD><4E2D><FFFD>|1][0|c|0]"},
      {"UTF-16LE with CRLF", "\xFF\xFE" + u16le(u"a\r\nb\rc\n\u4E2D"), 2, 0,
       "[0|a|1][0|b|1][0|c|1][0|<4E2D>|0]"},
      {"UTF-16LE surrogate pair", "\xFF\xFE" + u16le(u"\U0001F600\n"), 2, 0, "[0|<1F600><A>|0]"},
      {"UTF-16BE", "\xFE\xFF" + u16be(u"a\nb\r\nc"), 3, 0, "[0|a|1][0|b|1][0|c|0]"},
      {"UTF-16BE surrogate pair", "\xFE\xFF" + u16be(u"\U0001F600b\nc"), 3, 0, "[0|<1F600>b|1][0|c|0]"},
      {"UTF-32LE", u32(U"\uFEFFa\r\nb\nc", true), 4, 0, "[0|a|1][0|b|1][0|c|0]"},
      {"UTF-32BE", u32(U"\uFEFFa\nb", false), 5, 0, "[0|a|1][0|b|0]"},
      {"a final break stays in the last line", "a\nb\n", 1, 2, "[0|a|1][0|b<A>|0]"},
      {"a final CRLF is a break", "a\r\n", 1, 2, "[0|a|1]"},
      {"an empty line", "a\n\nb", 1, 2, "[0|a|1][0||1][0|b|0]"},
      {"leading spaces and ideographic spaces", "  \xA1\xA1x \nb", 1, 2, "[3|x |1][0|b|0]"},
      {"one byte: no pair of bytes", "x", 0, 0, "[0||0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected code, not the detected one, is passed on to OpenTxtBytes, so a detection
    // failure does not disturb the decoding checks.
    EXPECT_EQ(MAlgorithm::CheckBytesEncodingType(c.bytes), c.code);
    CZEpubReader reader;
    ASSERT_EQ(reader.OpenTxtBytes(c.bytes, c.code, "book.txt"), 0);
    const CBook& book = *reader.GetBook();
    EXPECT_TRUE(book.IsTxt());
    EXPECT_EQ(book.txtEncoding, c.txtEncoding);
    EXPECT_EQ(describe(lines(book)), c.lines);
    EXPECT_EQ(book.spine.GetVSpine(), std::vector<std::string>{"book.txt"});
  }
}

std::string gbk(const std::u32string& text) { return CStringConver().NarrowToGbk(text); }

TEST(TxtBook, ChapterTitles) {
  const std::u32string filler(38, U'字');
  // Gives seven records. Record 2 has 第, 38 characters and 章, which makes 40 and is too long;
  // record 3 has one fewer and counts. Record 5 has the two marks in the wrong order, and record 1
  // has 第 inside the line without 章.
  const std::string text = gbk(U"\u3000第一章\u3000开始\n正文第二段\n\u3000\u3000第" + filler + U"章\n第" +
                               filler.substr(1) + U"章\n第二 章 \n章第\n第三章");
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenTxtBytes(text, 1, "/books/novel.txt"), 0);
  CBook& book = *reader.GetBook();
  ASSERT_EQ(book.contents.size(), 7u);
  EXPECT_EQ(book.contents[0]->leadText, U"\u3000");
  EXPECT_EQ(book.contents[0]->text(), U"第一章\u3000开始");

  // The title starts at 第; 40 characters after the leading run are no title, 39
  // are; the last line is never a title.
  const CBookChapter& chapters = book.chapters;
  ASSERT_EQ(chapters.size(), 3u);
  // Orders number the chapters without gaps, although the titles sit in records 0, 3 and 4.
  EXPECT_EQ(chapters.GetOrders(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(chapters.GetTitles()[0], U"第一章\u3000开始");
  EXPECT_EQ(chapters.GetTitles()[1], U"第" + filler.substr(1) + U"章");
  EXPECT_EQ(chapters.GetTitles()[2], U"第二 章 ");
  EXPECT_EQ(chapters.GetMapOrderChapter().find(1)->second.level, 1);
  std::string reference;
  EXPECT_EQ(chapters.GetFileByOrder(2, reference), 1);
  EXPECT_EQ(reference, "/books/novel.txt");

  // Maps a chapter order to its file and the index of its record in contents. An order past the
  // last chapter yields an empty name and 0.
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(0), std::make_pair(std::string("/books/novel.txt"), 0));
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(1), std::make_pair(std::string("/books/novel.txt"), 3));
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(2), std::make_pair(std::string("/books/novel.txt"), 4));
  EXPECT_EQ(book.GetChapterInforFromChapterOrder(3), std::make_pair(std::string(), 0));
  // Anchors are looked up by file, then by the title as GBK bytes, and give the record index.
  EXPECT_EQ(book.anchorMaps.at("/books/novel.txt").at(gbk(U"第一章\u3000开始")), 0);
}

TEST(TxtBook, OpenedByItsExtension) {
  ScratchFolder folder;
  // The upper-case extension shows that letter case does not matter when the book type is chosen.
  const std::string path = folder.file("book.TXT");
  ASSERT_TRUE(epub_test_books::writeFile(path, gbk(U"第一章\n正文")));
  CZEpubReader reader;
  ASSERT_EQ(reader.OpenFile(path), 0);
  EXPECT_EQ(reader.IsTxt(), 1);
  EXPECT_EQ(reader.GetBook()->contents.size(), 2u);
  // Only the first line can be a title here, since the second is the last line of the book.
  EXPECT_EQ(reader.GetBook()->chapters.size(), 1u);
  EXPECT_EQ(reader.ReadFileByFilePath(path), -2);  // a TXT book has all its records
  EXPECT_EQ(reader.Close(), 0);
  // Close drops the book, so the checks on its contents have to come before it.
  EXPECT_EQ(reader.GetBook(), nullptr);

  EXPECT_EQ(reader.OpenFile(folder.file("missing.txt")), -1);
}

}  // namespace
