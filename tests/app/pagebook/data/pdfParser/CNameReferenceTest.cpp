/*
 * Loads rule files, which map the pages of a book to the PDF files that hold them, and checks the
 * lookups built on them. Most tests write the small book kBook to bytes, load it, and then ask for
 * pages by position, by type and number, or by file name. Others patch single header or body
 * fields and expect the load to fail as a whole. The zlib inflating underneath and the parser that
 * lists a rule file's names and page count are tested at the end.
 */
#include "app/pagebook/data/pdfParser/CNameReference.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "app/pagebook/data/pdfParser/DataUncompress.h"
#include "app/pagebook/data/pdfParser/inforule_parser.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tools/pagefile/InfoRuleWriter.h"

namespace name_reference_test {

using page_attribute::make;

// 3 cover pages in one file, 5 body pages in two files.
const std::vector<RuleFileRecord> kBook = {{1, 1, 3, "cov1_3.pdf"}, {6, 1, 3, "1_3.pdf"}, {6, 4, 2, "4_2.pdf"}};

int load(CNameReference& rule, const std::vector<uint8_t>& bytes) {
  return rule.Initialization(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Writes the value little-endian over four existing bytes, so at + 4 may not pass the end.
void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A rule file of this header and inflated body, as a writer that made a mistake would.
std::vector<uint8_t> handMade(std::vector<uint8_t> header, const std::vector<uint8_t>& body) {
  // compressBound gives the worst-case length; compress then overwrites size with the real one,
  // and only that many bytes are appended.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::vector<uint8_t> packed(size);
  compress(packed.data(), &size, body.data(), static_cast<uLong>(body.size()));
  header.insert(header.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(size));
  return header;
}

TEST(CNameReference, PositionsAcrossTypes) {
  CNameReference rule;
  ASSERT_EQ(load(rule, InfoRuleWriter::write(kBook)), 1);
  EXPECT_EQ(rule.GetPageCount(), 8);
  EXPECT_EQ(rule.GetFileCount(), 3);
  EXPECT_EQ(rule.GetCertainTypeNumber(1), 3);
  EXPECT_EQ(rule.GetCertainTypeNumber(6), 5);
  EXPECT_EQ(rule.GetCertainTypeNumber(11), 0);
  // Positions run through the types in order, so body page 2 comes after the 3 cover pages, at 5.
  // A page the book lacks gives -1.
  EXPECT_EQ(rule.GetPageNum(make(6, 2)), 5);
  EXPECT_EQ(rule.GetPageNum(make(0, 2)), -1);
  EXPECT_EQ(rule.GetPageNum(make(6, 9)), -1);
  tagPageInfo info;
  ASSERT_EQ(rule.GetPage(4, info), 1);
  EXPECT_EQ(info.file.name(), "1_3.pdf");
  EXPECT_EQ(info.nPageInFile, 1);
  // Position 8 is body page 5, and 4_2.pdf starts at body page 4, so it is the second page of that
  // file.
  ASSERT_EQ(rule.GetPage(8, info), 1);
  EXPECT_EQ(info.file.name(), "4_2.pdf");
  EXPECT_EQ(info.nPageInFile, 2);
  EXPECT_EQ(rule.GetPage(9, info), 0);
  EXPECT_EQ(rule.GetPage(0, info), 0);
  // GetPage only looks pages up: after asking for 8 the current file is still the first.
  EXPECT_EQ(rule.GetCurrentFileNum(), 1);
}

TEST(CNameReference, WalksForwardOverEmptyTypesAndStopsAtTheEnds) {
  CNameReference rule;
  ASSERT_EQ(load(rule, InfoRuleWriter::write(kBook)), 1);
  tagPageInfo info;
  // A refused step leaves the position as it was, here and at the last page below.
  EXPECT_EQ(rule.PrevPage(info), 0);  // page 1
  EXPECT_EQ(rule.GetCurrentPosition(), 1);
  ASSERT_EQ(rule.GotoPage(make(1, 3), info), 1);  // the last cover page
  ASSERT_EQ(rule.NextPage(info), 1);               // types 2 to 5 hold no page
  EXPECT_EQ(info.file.name(), "1_3.pdf");
  EXPECT_EQ(rule.GetCurrentPosition(), 4);
  EXPECT_EQ(rule.GetCurrentNumberInType(), 1);
  ASSERT_EQ(rule.PrevPage(info), 1);
  EXPECT_EQ(info.file.name(), "cov1_3.pdf");
  EXPECT_EQ(info.nPageInFile, 3);
  ASSERT_EQ(rule.GotoPage(make(6, 5), info), 1);
  EXPECT_EQ(rule.GetCurrentFileNum(), 3);
  EXPECT_EQ(rule.NextPage(info), 0);
  EXPECT_EQ(rule.GetCurrentPosition(), 8);
}

TEST(CNameReference, GotoPageRefusesPagesThatAreNotThere) {
  CNameReference rule;
  ASSERT_EQ(load(rule, InfoRuleWriter::write(kBook)), 1);
  tagPageInfo info;
  ASSERT_EQ(rule.GotoPage(make(6, 2), info), 1);
  // These are a type without pages, page 0, one past the fifth body page, and an empty type. The
  // position stays at 3 + 2 = 5 after a refusal.
  for (PageAttribute bad : {make(11, 1), make(6, 0), make(6, 6), make(2, 1)}) {
    EXPECT_EQ(rule.GotoPage(bad, info), 0) << std::hex << bad;
    EXPECT_EQ(rule.GetCurrentPosition(), 5);
  }
}

TEST(CNameReference, NamesMatchWithoutRegardToCase) {
  CNameReference rule;
  InfoRuleWriter::Options lower;
  lower.magic = "bkrt";
  ASSERT_EQ(load(rule, InfoRuleWriter::write(kBook, lower)), 1);
  tagPageInfo info;
  ASSERT_EQ(rule.NameToAttr("COV1_3.PDF", info), 1);
  EXPECT_EQ(info.file.name(), "cov1_3.pdf");
  EXPECT_EQ(info.nPageInFile, 1);
  EXPECT_EQ(rule.NameToAttr("7_1.pdf", info), 0);
  tagInfoRuleFile file;
  // Files count from 1, and the third starts at body page 4; there is no fourth.
  EXPECT_EQ(rule.GetFile(3, file), 1);
  EXPECT_EQ(file.nFirstPage, 4);
  EXPECT_EQ(rule.GetFile(4, file), 0);
}

TEST(CNameReference, WiderEntriesAndLongBodiesRead) {
  InfoRuleWriter::Options wide;
  wide.entrySize = 12;
  CNameReference rule;
  EXPECT_EQ(load(rule, InfoRuleWriter::write(kBook, wide)), 1);
  // 4,000 entries compress to far less than they inflate to: the buffer is doubled.
  const std::vector<uint8_t> longBody = InfoRuleWriter::write({{6, 1, 4000, "1_4000.pdf"}});
  // The inflated body is 40 bytes of type counts, 4,000 entries of 8 bytes and one 32-byte file
  // record, 32,072 in all. Unless the packed file is smaller than that, the growing of the buffer
  // would not be exercised.
  ASSERT_LT(longBody.size(), 40u + 4000 * 8 + 32);
  ASSERT_EQ(load(rule, longBody), 1);
  tagPageInfo info;
  ASSERT_EQ(rule.GetPage(3999, info), 1);
  EXPECT_EQ(info.nPageInFile, 3999);
}

TEST(CNameReference, OneFileBook) {
  CNameReference rule;
  ASSERT_EQ(rule.Initialization(tagInfoRuleFile::make(6, 1, 120, "book.pdf")), 1);
  EXPECT_EQ(rule.GetPageCount(), 120);
  EXPECT_EQ(rule.GetFileCount(), 1);
  tagPageInfo info;
  ASSERT_EQ(rule.GotoPage(make(6, 37), info), 1);
  EXPECT_EQ(info.nPageInFile, 37);
  EXPECT_EQ(info.file.name(), "book.pdf");
  EXPECT_EQ(rule.Initialization(tagInfoRuleFile::make(11, 1, 5, "x.pdf")), 0);
  EXPECT_EQ(rule.Initialization(tagInfoRuleFile::make(6, 1, 0, "x.pdf")), 0);
  // The refused calls also drop the 120-page book that was loaded before.
  EXPECT_EQ(rule.GetPageCount(), 0);
}

TEST(CNameReference, DamagedFilesAreRejectedWhole) {
  const std::vector<uint8_t> good = InfoRuleWriter::write(kBook);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged;
  std::vector<uint8_t> magic = good;
  magic[0] = 'X';
  damaged.push_back({"magic", magic});
  // Six bytes take away the zlib stream's 4-byte checksum and the end of its data.
  damaged.push_back({"cut body", {good.begin(), good.end() - 6}});
  std::vector<uint8_t> count = good;
  put32(count, 20, 9);  // the page count disagrees with the entries
  damaged.push_back({"page count", count});
  std::vector<uint8_t> typeBlock = good;
  put32(typeBlock, 32, 44);
  damaged.push_back({"type-count block", typeBlock});
  std::vector<uint8_t> offset = good;
  put32(offset, 28, 1u << 30);
  damaged.push_back({"body offset", offset});
  damaged.push_back({"header only", {good.begin(), good.begin() + 68}});
  // Type counts that do not add up to the page count, and an entry that points
  // between two records of the file table.
  std::vector<uint8_t> header(good.begin(), good.begin() + 68);
  // The body has ten type counts of 4 bytes, type 1 first, then one 8-byte entry and one 32-byte
  // file record. Offsets count as if the body followed the 68-byte header uncompressed, so the
  // record lies at 68 + 40 + 8 = 116.
  std::vector<uint8_t> body(40 + 8 + 32, 0);
  put32(body, 0, 1);  // one cover page
  put32(body, 40, 1);
  put32(body, 44, 68 + 40 + 8);  // the first record
  put32(body, 48, 1);
  put32(header, 20, 1);
  put32(header, 24, 1);
  put32(header, 40, 8);
  put32(header, 44, 68 + 40 + 8);
  put32(header, 48, 32);
  CNameReference rule;
  ASSERT_EQ(load(rule, handMade(header, body)), 1);  // the hand-made file itself is sound
  std::vector<uint8_t> sums = body;
  put32(sums, 0, 2);
  damaged.push_back({"type counts", handMade(header, sums)});
  std::vector<uint8_t> between = body;
  // Offset 120 falls inside the only record, which spans 116 to 147; the next case uses 148, the
  // first byte after it.
  put32(between, 44, 68 + 40 + 8 + 4);
  damaged.push_back({"entry between records", handMade(header, between)});
  std::vector<uint8_t> outside = body;
  put32(outside, 44, 68 + 40 + 8 + 32);
  damaged.push_back({"entry past the table", handMade(header, outside)});
  // The loop starts with the sound one-page book loaded, so the zero counts show that a failed
  // load also clears what was there.
  for (const auto& [what, bytes] : damaged) {
    EXPECT_EQ(load(rule, bytes), 0) << what;
    EXPECT_EQ(rule.GetPageCount(), 0) << what;
    EXPECT_EQ(rule.GetFileCount(), 0) << what;
  }
}

TEST(DataUncompress, DoublesUpToItsLimitAndNoFurther) {
  const std::vector<uint8_t> plain(1u << 20, 'a');
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::vector<uint8_t> packed(size);
  ASSERT_EQ(compress(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size())), Z_OK);
  packed.resize(size);
  std::vector<uint8_t> out;
  // length goes in holding the packed size and comes back as the inflated one, 1 MiB here.
  uint64_t length = packed.size();
  ASSERT_EQ(DataUncompress(out, length, packed.data(), packed.size()), 1);
  EXPECT_EQ(length, plain.size());
  EXPECT_EQ(out, plain);
  // 65 MiB of zeros inflate past the limit: rejected, however small the input.
  std::vector<uint8_t> zeros((65u << 20), 0);
  size = compressBound(static_cast<uLong>(zeros.size()));
  std::vector<uint8_t> bomb(size);
  ASSERT_EQ(compress(bomb.data(), &size, zeros.data(), static_cast<uLong>(zeros.size())), Z_OK);
  zeros = {};
  length = size;
  EXPECT_EQ(DataUncompress(out, length, bomb.data(), size), 0);
  // out still held the 1 MiB from the first call, so the failure has to empty it.
  EXPECT_TRUE(out.empty());
}

class InfoRuleParserTest : public PageBookTest {};

TEST_F(InfoRuleParserTest, FileNamesAndPageCount) {
  const auto book = page_book_fixtures::bookIn("rules", book_info::kTypeRuleNamedFolder);
  const auto path = page_book_fixtures::folderOf(*book) / "InfoRule.dat";
  page_book_fixtures::writeBytes(path, InfoRuleWriter::write(kBook));
  inforule_parser parser;
  parser.m_info_rule_path = path.string();
  parser.parse();
  EXPECT_EQ(parser.m_page_count, 8);
  EXPECT_EQ(parser.m_page_list, (std::vector<std::string>{"cov1_3.pdf", "1_3.pdf", "4_2.pdf"}));
  // Only the four magic bytes remain, so the same parser must drop the 8 pages and three names of
  // its first run.
  page_book_fixtures::writeBytes(path, {'B', 'K', 'R', 'T'});
  parser.parse();
  EXPECT_EQ(parser.m_page_count, 0);
  EXPECT_TRUE(parser.m_page_list.empty());
}

}  // namespace name_reference_test
