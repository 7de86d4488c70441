/*
 * Pins the engine's small helpers to tables of inputs and exact results: joining of archive paths,
 * number and string handling, character classes, detection of text and image types by first bytes,
 * and conversion between encodings. Most tests loop over a local table of cases, so a new case is
 * one more row. The numeric codes are written out as plain numbers, so renumbering a helper's
 * results fails here. Only the text encoding test touches the disk, in a scratch folder.
 */
#include "app/epub/data/engine/CReadImageFile.h"
#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/MAlgorithm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScratchAppHome.h"

namespace {

TEST(MAlgorithm, MergerDirResolvesReferences) {
  struct Case {
    const char *directory, *reference, *path;
  };
  // The reference is resolved segment by segment from the directory, and a ".." too many stops at
  // the root: "OEBPS" with "../../../z.css" gives "z.css". A fragment stays out of this, so in
  // "../a/..#x" the ".." cancels a and leaves "OEBPS/" before "#x". A reference with a scheme
  // comes back unchanged, its ".." included.
  const Case cases[] = {
      {"OEBPS/Text", "../Images/a.png", "OEBPS/Images/a.png"},
      {"Text", "../a.css", "a.css"},
      {"OEBPS/Text", "b.xhtml", "OEBPS/Text/b.xhtml"},
      {"OEBPS/Text", "../../a.png", "a.png"},
      {"OEBPS/Text/", "c.xhtml", "OEBPS/Text/c.xhtml"},
      {"", "../x/y.png", "x/y.png"},
      {"OEBPS", "../../../z.css", "z.css"},
      // As URLs are resolved: a ".." removes the segment before it, wherever it stands.
      {"a/b/c", "d/../e.html", "a/b/c/e.html"},
      {"OEBPS", "../text/titlepage.xhtml", "text/titlepage.xhtml"},
      {"OEBPS/Text", "./a.png", "OEBPS/Text/a.png"},
      {"OEBPS/Text", "a/./b/../c.png", "OEBPS/Text/a/c.png"},
      {"OEBPS/Text", "/Images/a.png", "Images/a.png"},  // from the archive's root
      {"OEBPS/Text", "../ch2.xhtml#n5", "OEBPS/ch2.xhtml#n5"},
      {"OEBPS/Text", "../a/..#x", "OEBPS/#x"},
      {"OEBPS/Text", "http://example.org/a/../b", "http://example.org/a/../b"},
  };
  for (const Case& c : cases) EXPECT_EQ(MAlgorithm::MergerDir(c.directory, c.reference), c.path) << c.reference;

  // GetParentDirNumber edits its argument: it counts each "..", wherever it stands, and removes
  // them all. So "../../a/../b" gives 3 and leaves "a/b", with the a still there, unlike the
  // resolving above.
  std::string reference = "../../a/../b";
  EXPECT_EQ(MAlgorithm::GetParentDirNumber(reference), 3);
  EXPECT_EQ(reference, "a/b");
  // The closing slash is no level of its own: one step up from "A/B/C/" gives "A/B". More steps
  // than levels leave an empty string.
  std::string directory = "A/B/C/";
  MAlgorithm::ProcessDirByParentDirNumber(directory, 1);
  EXPECT_EQ(directory, "A/B");
  MAlgorithm::ProcessDirByParentDirNumber(directory, 5);
  EXPECT_EQ(directory, "");
}

TEST(MAlgorithm, AtoiTrimAndCase) {
  struct AtoiCase {
    const char* text;
    int base, value;
  };
  // One character that is no digit of the base makes the whole result -1, so a minus sign or a
  // trailing space fails too. An empty text is 0.
  const AtoiCase atoiCases[] = {{"ff", 16, 255}, {"1g", 16, -1}, {"FF", 16, 255}, {"0A", 16, 10},
                                {"123", 10, 123}, {"", 10, 0},   {"-5", 10, -1},  {"12 ", 10, -1}};
  for (const AtoiCase& c : atoiCases) EXPECT_EQ(MAlgorithm::m_atoi(c.text, c.base), c.value) << c.text;
  // A long text wraps instead of overflowing.
  EXPECT_EQ(MAlgorithm::m_atoi("ffffffffff", 16), -1);

  struct TrimCase {
    const char *text, *trimmed;
  };
  // Each kind of character is stripped once, in the order space, line feed, carriage return. In
  // "\n p " the line feed shields the leading space, so only the trailing one goes first; then the
  // line feed goes and " p" is left.
  const TrimCase trimCases[] = {
      {"\n p ", " p"},  // spaces go before line feeds
      {"  h1  ", "h1"},
      {"\r\n x \n\r", "\n x \n"},  // the carriage returns go last
      {"   ", ""},
      {"\t a", "\t a"},  // tabs stay
  };
  for (const TrimCase& c : trimCases) {
    std::string text = c.text;
    MAlgorithm::m_TrimString(text);
    EXPECT_EQ(text, c.trimmed);
  }

  char text[] = "P.Note{COLOR:Red}";
  EXPECT_STREQ(MAlgorithm::m_ToLower(text), "p.note{color:red}");
  EXPECT_EQ(MAlgorithm::myStrCaseCmp("Text/CH1.xhtml", "text/ch1.XHTML"), 0);
  // A comparison of plain bytes would put B (66) before a (97).
  EXPECT_LT(MAlgorithm::myStrCaseCmp("a", "B"), 0);
  EXPECT_GT(MAlgorithm::myStrCaseCmp("ab", "A"), 0);
  EXPECT_EQ(MAlgorithm::CalcFloat(30, 2.0f / 3), 20);
  // 3.5 becomes 4 and is not cut to 3.
  EXPECT_EQ(MAlgorithm::CalcFloat(7, 0.5f), 4);
  EXPECT_EQ(MAlgorithm::myWcslen(U"中文 a"), 4);
  EXPECT_EQ(MAlgorithm::myWcslen(nullptr), 0);
  // One space and then two make 3; the ideographic space at the end is not counted.
  EXPECT_EQ(MAlgorithm::SpcaceNumber(U" a  b\u3000"), 3);
}

TEST(MAlgorithm, CharacterClasses) {
  struct Case {
    char32_t c;
    int english, type, placement;
  };
  // The last row, 0x10041, keeps only 0x0041 and is classed like the letter A.
  const Case cases[] = {
      {U'A', 1, 3, 3},      {U'z', 1, 3, 3},      {U'-', 1, 3, 3},      {U'%', 1, 3, 3},
      {U'5', 0, 4, 3},      {U'\u00FC', 1, 3, 3}, {U'\u01DC', 1, 3, 3}, {U'\u00E2', 0, 4, 3},
      {0, 0, 0, 3},         {U'!', 0, 1, 3},      {U'.', 0, 1, 3},      {U'}', 0, 1, 3},
      {U'(', 0, 2, 3},      {U'<', 0, 2, 3},      {U'\u2019', 0, 1, 1}, {U'\u201D', 0, 1, 1},
      {U'\u2018', 0, 2, 2}, {U'\u201C', 0, 2, 2}, {U'\u3001', 0, 1, 1}, {U'\u3002', 0, 1, 1},
      {U'\u3011', 0, 1, 1}, {U'\u3010', 0, 2, 2}, {U'\u3015', 0, 4, 1}, {U'\u3014', 0, 4, 2},
      {U'\uFF0C', 0, 1, 1}, {U'\uFF1F', 0, 1, 1}, {U'\uFF08', 0, 2, 2}, {U'\uFF5B', 0, 2, 2},
      {U'\u2026', 0, 4, 4}, {U'\u4E2D', 0, 4, 3}, {U' ', 0, 4, 3},
      {0x10041, 1, 3, 3},  // only the low 16 bits count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MAlgorithm::isEngChar(c.c), c.english) << std::hex << uint32_t(c.c);
    EXPECT_EQ(MAlgorithm::returnCharType(c.c), c.type) << std::hex << uint32_t(c.c);
    EXPECT_EQ(MAlgorithm::returnCharLeftRight(c.c), c.placement) << std::hex << uint32_t(c.c);
  }
}

TEST(MAlgorithm, TextFileEncodingByFirstBytes) {
  ScratchAppHome home("qm-epub-encoding");
  ASSERT_TRUE(home.ok());
  struct Case {
    std::string bytes;
    int type;
  };
  // Fewer than two bytes give 0. The mark FF FE 00 00 begins with the two-byte mark FF FE, so the
  // longer one has to be recognised first to give 4 and not 2. Plain "ab" counts as GBK, not
  // UTF-8. Rows with zero bytes pass a length, since a literal would end at the first zero.
  const Case cases[] = {
      {"", 0},
      {"a", 0},
      {std::string("\xFF\xFE\x00\x00" "a", 5), 4},
      {std::string("\x00\x00\xFE\xFF", 4), 5},
      {"\xEF\xBB\xBF" "abc", 6},
      {std::string("\xFF\xFE" "a\x00", 4), 2},
      {std::string("\xFE\xFF\x00" "a", 4), 3},
      {"\xE4\xB8\xAD\xE6\x96\x87", 6},  // UTF-8 without a mark
      {"\xD6\xD0\xCE\xC4", 1},          // GBK
      {"ab", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = home.path() + "/book" + std::to_string(n++) + ".txt";
    // The stream is a temporary and closes at the end of the statement, so the bytes are on file
    // before the check reads them.
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(MAlgorithm::CheckFileEncodingType(path), c.type) << n;
  }
  EXPECT_EQ(MAlgorithm::CheckFileEncodingType(home.path() + "/missing.txt"), -1);
}

TEST(CReadImageFile, ImageTypesByFirstBytes) {
  struct Case {
    std::vector<uint8_t> bytes;
    int type;
  };
  // Type 5 stands for anything not recognised, input too short to decide included. FF alone is not
  // enough for type 2, as FF E0 shows, and type 3 needs all eight bytes of its signature.
  const Case cases[] = {
      {{'B', 'M', 0, 0}, 1},
      {{0xFF, 0xD8, 0xFF, 0xE0}, 2},
      {{0xFF, 0xC4}, 2},
      {{0xFF, 0xFE}, 2},
      {{0xFF, 0xE0}, 5},
      {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, 3},
      {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A}, 5},  // a cut signature
      {{'G', 'I', 'F', '8', '9', 'a'}, 4},
      {{'G', 'I'}, 5},
      {{'B'}, 5},
      {{}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(CReadImageFile::GetImageType(c.bytes), c.type);
}

// The wide text of a conversion into a zeroed buffer of 4 bytes per input byte plus
// one terminating character, as the engine allocates it.
template <typename Convert>
std::u32string wide(const std::string& bytes, Convert convert) {
  // One character per input byte is enough, since none of these encodings uses less than a byte
  // for a character. The zero fill also ends the text, which the return below relies on.
  std::vector<char32_t> out(bytes.size() + 1, 0);
  // The output size is in bytes, not characters. The conversion has to return 0 even when it stops
  // early at a bad sequence.
  EXPECT_EQ(convert(bytes.data(), bytes.size(), out.data(), out.size() * 4), 0);
  return std::u32string(out.data());
}

TEST(CStringConver, BookEncodingsToWideTextAndBackToGbk) {
  const CStringConver conver;
  // These lambdas give the member functions one common shape that wide can call.
  const auto utf8 = [&](const char* in, size_t n, char32_t* out, size_t size) {
    return conver.Utf8ToUnicodeBig(in, n, out, size);
  };
  const auto gbk = [&](const char* in, size_t n, char32_t* out, size_t size) {
    return conver.GbkToUnicodeBig(in, n, out, size);
  };
  const auto gb18030 = [&](const char* in, size_t n, char32_t* out, size_t size) {
    return conver.Gb18030ToUnicodeBig(in, n, out, size);
  };
  const auto ucs2 = [&](const char* in, size_t n, char32_t* out, size_t size) {
    return conver.UnicodeSmallToUnicodeBig(in, n, out, size);
  };
  EXPECT_EQ(wide("\xE4\xB8\xAD\xE6\x96\x87 A", utf8), U"中文 A");
  EXPECT_EQ(wide("\xD6\xD0\xCE\xC4" "A", gbk), U"中文A");
  EXPECT_EQ(wide("\x95\x32\x82\x36", gb18030), U"\U00020000");  // a four-byte sequence
  // The input has the high byte first: 4E 2D is U+4E2D.
  EXPECT_EQ(wide(std::string("\x4E\x2D\x00\x41", 4), ucs2), U"中A");
  // A conversion stops quietly at a bad sequence and keeps what came before.
  EXPECT_EQ(wide("\xD6\xD0\xFF\xCE\xC4", gbk), U"中");
  // The last character lacks its third byte and is dropped whole.
  EXPECT_EQ(wide("ab\xE4\xB8", utf8), U"ab");

  const std::u32string text = U"中文A";
  char out[16] = {};
  EXPECT_EQ(conver.UnicodeBigToGbk(text.data(), text.size() * 4, out, sizeof out), 0);
  EXPECT_STREQ(out, "\xD6\xD0\xCE\xC4" "A");
  // A full output keeps whole characters only.
  char small[3] = {};
  // After 中 one byte is left, too little for 文, so it stays zero. The return is still 0, so it
  // does not tell that the text was cut.
  EXPECT_EQ(conver.UnicodeBigToGbk(text.data(), text.size() * 4, small, sizeof small), 0);
  EXPECT_EQ(std::string(small, 3), std::string("\xD6\xD0\0", 3));
}

}  // namespace
