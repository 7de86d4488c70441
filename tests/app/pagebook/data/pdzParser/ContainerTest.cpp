/*
 * Checks the page book's data layer, from raw container bytes up to whole book files. PdzWriter
 * builds containers that CPdzParser must open, or refuse as a whole when they are damaged. Above
 * that, pdzParser sorts page names into categories and xml_parser turns metadata text into a
 * record, both fed by setting their fields directly. The fixture tests join these steps through
 * files on disk: a path is set first, then metadata or the page index is read, then pages or an
 * epub are taken out.
 */
#include <gtest/gtest.h>

#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/data/englib/CCrc32.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "app/pagebook/data/pdzParser/pdzParser.h"
#include "app/pagebook/data/records/pdz_meta.h"
#include "app/pagebook/data/xml_parser/xml_parser.h"
#include "platform/core/AppHome.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SampleEpub.h"

namespace container_test {

using page_book_fixtures::readBytes;
using page_book_fixtures::writeBytes;

// Plain copy of a category record's compared fields; the defaulted == lets a whole vector be
// checked against a literal list at once.
struct Category {
  int32_t type, pages, first;
  std::string name;
  bool operator==(const Category&) const = default;
};

std::vector<Category> categoriesOf(const pdzParser& parser) {
  std::vector<Category> out;
  for (const auto& c : parser.m_page_type_array) {
    out.push_back({c->m_n_page_type, c->m_n_page_type_pages, c->m_n_page_num_in_book, c->m_page_name});
  }
  return out;
}

// Each entry's content is the bytes of its own name, so page data read back shows which entry it
// came from.
std::vector<PdzEntry> entriesNamed(const std::vector<std::string>& names) {
  std::vector<PdzEntry> entries;
  for (const std::string& name : names) entries.push_back({name, std::vector<uint8_t>(name.begin(), name.end())});
  return entries;
}

std::shared_ptr<const std::vector<uint8_t>> shared(std::vector<uint8_t> bytes) {
  return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// The container with `bytes` put at `at` and its check value made right again.
std::vector<uint8_t> patched(std::vector<uint8_t> container, size_t at, const std::string& bytes) {
  // The container is taken by value, so the caller's bytes stay intact for the next case. `at`
  // plus the number of new bytes must stay within it, as std::copy does not check.
  std::copy(bytes.begin(), bytes.end(), container.begin() + static_cast<ptrdiff_t>(at));
  // With a stale check value the container would be refused for that alone, and the rule a case
  // aims at would not be reached. The lowest byte is stored first: 0x11223344 goes in as 44 33 22
  // 11.
  const uint32_t check = CCrc32().Get_CRC_Back(container, static_cast<int64_t>(container.size()));
  for (int i = 0; i < 4; ++i) container[CPdzParser::kCheckValueOffset + i] = static_cast<uint8_t>(check >> (8 * i));
  return container;
}

TEST(CPdzParser, ReadsWhatTheWriterWrites) {
  const std::vector<uint8_t> page(5000, 0x42);
  const auto bytes = shared(PdzWriter::write(CPdzParser::kContentPageImages, "<meta/>",
                                             {{"cov001.pdg", page}, {"000001.pdg", {1, 2, 3}}, {"notes.txt", {}}}));
  CPdzParser container;
  ASSERT_EQ(container.OpenBytes(bytes), 1);
  EXPECT_EQ(container.get_content_type(), 1);
  EXPECT_EQ(container.get_metadata(), "<meta/>");
  EXPECT_EQ(container.entries().size(), 3u);
  EXPECT_EQ(container.get_index_page_num(), 2);  // notes.txt is no page
  std::string name;
  uint32_t value = 0;
  ASSERT_EQ(container.get_index_page_name(0, name, value), 1);
  EXPECT_EQ(name, "cov001.pdg");
  EXPECT_EQ(value, 5000u);
  EXPECT_EQ(container.get_index_page_name(3, name, value), 0);
  std::vector<uint8_t> out;
  ASSERT_EQ(container.GetEntryData("COV001.PDG", out), 1);  // exact first, then ignoring case
  EXPECT_EQ(out, page);
  EXPECT_EQ(container.GetEntryData("missing.pdg", out), 0);
}

TEST(CPdzParser, RefusesDamagedContainers) {
  const std::string metadata = "<meta><title>t</title></meta>";
  const std::vector<uint8_t> good =
      PdzWriter::write(CPdzParser::kContentPageImages, metadata, entriesNamed({"000001.pdg", "000002.pdg"}));
  // The index follows the metadata and begins with the first entry's name; most offsets below
  // count from here.
  const size_t firstName = CPdzParser::kHeaderSize + metadata.size();
  std::vector<uint8_t> wrongCheck = good;
  wrongCheck[CPdzParser::kCheckValueOffset] ^= 1;
  std::vector<uint8_t> grown = good;
  grown.push_back(0);
  // The path case writes 7 characters over the 10 of 000001.pdg, so the name becomes a/b.pdgpdg,
  // refused for its slash. The repeated name differs from the first entry's in case alone and
  // still counts as the same.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"check value", wrongCheck},
      {"cut", {good.begin(), good.end() - 1}},
      {"grown", grown},
      {"magic", patched(good, 0, "PDZX")},
      {"version", patched(good, 4, std::string("\x02\x00", 2))},
      {"parent name", patched(good, firstName, std::string("..\0\0\0\0\0\0\0\0", 10))},
      {"path name", patched(good, firstName, "a/b.pdg")},
      {"bytes after the name", patched(good, firstName + 14, "x")},
      {"same name twice", patched(good, firstName + CPdzParser::kIndexEntrySize, "000001.PDG")},
      {"entry past the end", patched(good, firstName + 16, "\xff\xff\x00\x00")},
      {"entry in the header", patched(good, firstName + 24, std::string("\x08\0\0\0\0\0\0\0", 8))},
      {"index length", patched(good, 40, "\x21")},
      {"metadata past the end", patched(good, 24, "\xff\xff\xff")},
  };
  // A refused open must leave nothing behind, neither an open state nor entries from a partly read
  // index.
  for (const auto& [what, bytes] : cases) {
    CPdzParser container;
    EXPECT_EQ(container.OpenBytes(shared(bytes)), 0) << what;
    EXPECT_FALSE(container.isOpen()) << what;
    EXPECT_TRUE(container.entries().empty()) << what;
  }
  CPdzParser container;
  EXPECT_EQ(container.OpenBytes(shared(good)), 1);
}

TEST(CPdzParser, AnEntryWhoseBytesChangedIsNotHandedOut) {
  const std::vector<uint8_t> page(4000, 7);
  std::vector<uint8_t> bytes = PdzWriter::write(CPdzParser::kContentPageImages, "", {{"000001.pdg", page}});
  // The container must be longer than 1500 bytes: size() is unsigned, so a shorter one would wrap
  // the index round.
  bytes[bytes.size() - 1500] ^= 0xFF;  // outside the parts the check value covers
  CPdzParser container;
  // Opening succeeds because the damage lies in page data; it comes to light when the entry is
  // read, and the output then stays empty.
  ASSERT_EQ(container.OpenBytes(shared(bytes)), 1);
  std::vector<uint8_t> out;
  EXPECT_EQ(container.GetEntryData("000001.pdg", out), 0);
  EXPECT_TRUE(out.empty());
}

TEST(CPdzParser, WriterRefusesNamesTheReaderWouldRefuse) {
  // The writer signals refusal with an empty vector. `sixteen-bytes.pd` is exactly 16 characters
  // long and already too long.
  for (const char* name : {"", "..", "a/b", "sixteen-bytes.pd", "x\\y"}) {
    EXPECT_TRUE(PdzWriter::write(1, "", entriesNamed({name})).empty()) << name;
  }
  EXPECT_TRUE(PdzWriter::write(1, "", entriesNamed({"a.pdg", "A.PDG"})).empty());
}

// The name list is filled by hand, so no container is needed. First pages count from 1: two pages
// stand before the body, which starts at 3, and 3 + 120 = 123 is the back cover.
TEST(PageCategories, StandardNamesInBookOrder) {
  pdzParser parser;
  parser.m_book_type = 2;
  parser.m_pdz_page_name_list = {"cov001.pdg", "!00001.pdg"};
  for (int n = 1; n <= 120; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%06d.pdg", n);
    parser.m_pdz_page_name_list.push_back(name);
  }
  parser.m_pdz_page_name_list.push_back("bac001.pdg");
  parser.get_category_info();
  // The back cover is the 123rd of the 123 names.
  EXPECT_EQ(categoriesOf(parser), (std::vector<Category>{{1, 1, 1, "cov001.pdg"},
                                                         {5, 1, 2, "!00001.pdg"},
                                                         {6, 120, 3, "000001.pdg"},
                                                         {9, 1, 123, "bac001.pdg"}}));
  EXPECT_EQ(parser.m_page_type_array[2]->m_page_type_title, "正文页");
}

// The number after the underscore is a page count: COV1_2.pdf stands for two pages, so the body
// starts at 3. The body adds 100 from 1_100.pdf and 50 from 101_50.pdf; 151.pdf, which has no
// count, and xyz001.pdf add nothing.
TEST(PageCategories, RuleNamedFilesCountTheirPages) {
  pdzParser parser;
  parser.m_book_type = 3;
  parser.m_pdz_page_name_list = {"COV1_2.pdf", "xyz001.pdf", "1_100.pdf", "101_50.pdf", "151.pdf"};
  parser.get_category_info();
  EXPECT_EQ(categoriesOf(parser),
            (std::vector<Category>{{1, 2, 1, "COV1_2.pdf"}, {6, 150, 3, "1_100.pdf"}}));
  pdzParser empty;
  empty.get_category_info();
  EXPECT_TRUE(empty.m_page_type_array.empty());
}

TEST(XmlMetadata, ReadsTheMetaElement) {
  xml_parser reader;
  reader.m_xml_data = "<?xml version=\"1.0\"?><book><meta><title>A &amp; B <![CDATA[<c>]]></title>"
                      "<pages>356</pages><other><title>not this</title></other></meta></book>";
  EXPECT_TRUE(reader.ParseXML());
  ASSERT_NE(reader.m_pdz_meta, nullptr);
  EXPECT_EQ(reader.m_pdz_meta->m_strTitle, "A & B <c>");  // every piece of the text, joined
  EXPECT_EQ(reader.m_pdz_meta->m_strPages, "356");
  // An absent element reads as an empty string, while a document without `meta` gives no record at
  // all, so callers have to test the pointer.
  EXPECT_EQ(reader.m_pdz_meta->m_strCreator, "");
  EXPECT_EQ(reader.m_pdz_meta->m_strFVID, "");
  xml_parser none;
  none.m_xml_data = "<book><title>x</title></book>";
  none.ParseXML();
  EXPECT_EQ(none.m_pdz_meta, nullptr);
}

TEST(XmlMetadata, EntitiesAreNeitherLoadedNorExpanded) {
  xml_parser reader;
  // Expanded, `&b;` would give ten times ten letters, so even four in a row would show that
  // expansion took place.
  reader.m_xml_data =
      "<?xml version=\"1.0\"?><!DOCTYPE meta [<!ENTITY outside SYSTEM \"file:///etc/hostname\">"
      "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
      "<meta><title>&outside;</title><creator>&b;</creator><date>2024</date></meta>";
  reader.ParseXML();
  ASSERT_NE(reader.m_pdz_meta, nullptr);
  EXPECT_EQ(reader.m_pdz_meta->m_strTitle, "");
  EXPECT_EQ(reader.m_pdz_meta->m_strCreator.find("aaaa"), std::string::npos);
}

class PdzBookTest : public PageBookTest {
 protected:
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = AppHome::documentsPath() + "/" + name;
    writeBytes(path, bytes);
    return path;
  }
};

TEST_F(PdzBookTest, MetadataAndContentType) {
  const std::string path =
      write("a.pdz", PdzWriter::write(2, PdzMetadata{"7", "书", "", "", "", "356"}.xml(), entriesNamed({"1_5.pdf"})));
  pdzParser parser;
  EXPECT_EQ(parser.parseMetaData(), 0);  // no path yet
  parser.setM_pdz_file_path(path);
  ASSERT_EQ(parser.parseMetaData(), 1);
  EXPECT_EQ(parser.getBookType(), 2);
  ASSERT_NE(parser.m_pdz_meta, nullptr);
  EXPECT_EQ(parser.m_pdz_meta->m_strTitle, "书");
  EXPECT_EQ(parser.m_pdz_meta->m_strPages, "356");
  pdzParser noText;
  noText.setM_pdz_file_path(write("b.pdz", PdzWriter::write(1, "", entriesNamed({"000001.pdg"}))));
  EXPECT_EQ(noText.parseMetaData(), 0);
}

TEST_F(PdzBookTest, PageIndexAndPages) {
  const std::string path = write(
      "c.pdz", PdzWriter::write(1, "", entriesNamed({"cov001.pdg", "000001.pdg", "000002.pdg", "InfoRule.dat"})));
  pdzParser parser;
  parser.setM_pdz_file_path(path);
  // The type is set by hand, as parseMetaData, which would take it from the container, is not
  // called here.
  parser.setM_book_type(2);
  ASSERT_EQ(parser.readPageIndex(), 1);
  EXPECT_EQ(parser.m_pdz_page_name_list, (std::vector<std::string>{"cov001.pdg", "000001.pdg", "000002.pdg"}));
  // Pages count from 1, so page 3 is the name at index 2. Page 4 is refused although the container
  // holds four entries, because InfoRule.dat is not in the page list.
  ASSERT_EQ(parser.readPageData(3), 1);
  EXPECT_EQ(parser.m_pdz_page_num, 3);
  EXPECT_EQ(std::string(parser.m_pdz_page_data.begin(), parser.m_pdz_page_data.end()), "000002.pdg");
  EXPECT_EQ(parser.readPageData(4), 0);
}

TEST_F(PdzBookTest, SaveEpubWritesOnlyTheEpubOfAPdzx) {
  const std::string epubPath = AppHome::tmpPath() + "/book.epub";
  pdzParser pages;
  pages.setM_pdz_file_path(write("d.pdz", PdzWriter::write(1, "<meta/>", entriesNamed({"000001.pdg"}))));
  pages.setM_epub_file_path(epubPath);
  // The metadata is read before saveEpub so that the content type is known. Both halves share
  // epubPath, so the check that no file exists has to come before the second save.
  ASSERT_EQ(pages.parseMetaData(), 1);
  EXPECT_EQ(pages.saveEpub(), 0);
  EXPECT_FALSE(std::filesystem::exists(epubPath));
  const std::vector<uint8_t> epub = SampleEpub::book("样书", 2);
  pdzParser book;
  book.setM_pdz_file_path(write("e.pdzx", PdzWriter::packEpub(epub, {"9", "样书", "", "", "", ""})));
  book.setM_epub_file_path(epubPath);
  ASSERT_EQ(book.parseMetaData(), 1);
  EXPECT_EQ(book.getBookType(), 6);
  ASSERT_EQ(book.saveEpub(), 1);
  EXPECT_EQ(readBytes(epubPath), epub);
}

}  // namespace container_test
