/*
 * Checks the way from an address to a book record. ResourceAddress cleans the text, picks a road
 * for it by scheme and type, derives a default id and splits book links into their items;
 * ResourceRecords says which types are supported, which extension they get and what record a file
 * yields. The file tests write their samples into a scratch home first, since records are built
 * from files on disk.
 */
#include "app/pagebook/data/ResourceAddress.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/ResourceRecords.h"
#include "platform/crypto/Md5.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SamplePdf.h"
#include "tests/support/ScratchAppHome.h"

#include <fstream>

TEST(ResourceAddressTest, TheRoadOfAnAddress) {
  using Road = ResourceAddress::Road;
  const struct {
    std::string url;
    // The scheme is judged before the type: an ftp address is bad even with type 10, while type 12
    // is fine for a book link but unsupported over http. The scheme is case-sensitive, the
    // usestyle key is not.
    int64_t type;
    Road road;
  } cases[] = {
      {"book://h/p?fvid=1&usestyle=1", 2, Road::kBookPath},
      {"book://h/p?fvid=1&UseStyle=1", 12, Road::kBookPath},
      {"book://h/p?fvid=1", 2, Road::kBadAddress},
      {"book://h/p?fvid=1&usestyle=0", 2, Road::kBadAddress},
      {"BOOK://h/p?fvid=1&usestyle=1", 2, Road::kBadAddress},
      {"http://h/a.pdf", 10, Road::kDownload},
      {"https://h/a.pdf", 10, Road::kDownload},
      {"http://h/a.doc", 21, Road::kDownload},
      {"http://h/a", 0, Road::kUnsupportedType},
      {"http://h/a", 1, Road::kUnsupportedType},
      {"http://h/a", 12, Road::kUnsupportedType},
      {"HTTP://h/a.pdf", 10, Road::kBadAddress},
      {"ftp://h/a.pdf", 10, Road::kBadAddress},
      {"", 10, Road::kBadAddress},
  };
  for (const auto& c : cases) EXPECT_EQ(ResourceAddress::road(c.url, c.type), c.road) << c.url;
}

TEST(ResourceAddressTest, CleanUpAndTheDefaultId) {
  // The ends are trimmed and "&amp;" is undone only once, so "&amp;amp;" becomes "&amp;" and not
  // "&".
  EXPECT_EQ(ResourceAddress::cleaned("  http://h/a?x=1&amp;y=2&amp;amp;z \n"), "http://h/a?x=1&y=2&amp;z");
  EXPECT_EQ(ResourceAddress::cleaned(" \t "), "");
  const std::string raw = "http://h/a?x=1&amp;y=2";
  // The id is the MD5 of the address as given, so an escaped address and its cleaned form have
  // different ids.
  EXPECT_EQ(ResourceAddress::defaultResourceUID(raw), Md5::hex(std::string_view(raw)));
  EXPECT_EQ(ResourceAddress::defaultResourceUID("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ResourceAddress::defaultResourceUID(""), "");
}

TEST(ResourceAddressTest, TheItemsOfABookLink) {
  // The service address takes http, keeps the port and drops the query. An item splits at its
  // first "=", so ua is "a=b"; "solo" has no value and disturbs nothing.
  auto link = ResourceAddress::parseBookLink("book://h:8080/fv/path?fvid=1&x=book:&fvnum=2&pagenum=12&pagetype=6&ua=a=b&dun=d&solo");
  EXPECT_EQ(link.serviceUrl, "http://h:8080/fv/path");
  EXPECT_EQ(link.bookNumber, "2");
  EXPECT_EQ(link.pageNum, "12");
  EXPECT_EQ(link.pageType, "6");
  EXPECT_EQ(link.ua, "a=b");
  EXPECT_EQ(link.dun, "d");
  // Without a query even the service address stays empty.
  link = ResourceAddress::parseBookLink("book://h/fv/path");
  EXPECT_EQ(link.serviceUrl, "");
  EXPECT_EQ(link.bookNumber, "");
}

TEST(ResourceRecordsTest, TypesAndExtensions) {
  for (int64_t type = -2; type < 40; ++type) {
    // The loop runs past both ends and through the gaps, such as 7 to 9 and 13 to 20.
    const bool supported = (type >= 0 && type <= 6) || type == 10 || type == 12 || (type >= 21 && type <= 26) || type == 31;
    EXPECT_EQ(ResourceRecords::isKindOfSupportedType(type), supported) << type;
  }
  // Supported does not mean that there is an extension: 0, 1 and 12 have none.
  const std::pair<int64_t, std::string> extensions[] = {
      {0, ""},      {1, ""},       {2, ".pdz"},  {3, ".pdz"},  {4, ".epub"},  {5, ".txt"},
      {6, ".pdzx"}, {10, ".pdf"},  {12, ""},     {21, ".doc"}, {22, ".docx"}, {23, ".ppt"},
      {24, ".pptx"}, {25, ".xls"}, {26, ".xlsx"}, {31, ".pdz"}, {7, ""},
  };
  for (const auto& [type, extension] : extensions) EXPECT_EQ(ResourceRecords::fileExtension(type), extension) << type;
}

TEST(ResourceRecordsTest, RecordsBuiltFromFiles) {
  ScratchAppHome home;
  const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = home.path() + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  };
  const std::string pdf = write("a.pdf", SamplePdf::textPages(200, 300, 4, 2));
  auto book = ResourceRecords::recordForFile(10, pdf);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->m_n_bookType, 10);
  EXPECT_EQ(book->m_n_pages, 4);
  EXPECT_EQ(book->m_n_status, 1);
  EXPECT_FLOAT_EQ(book->m_f_progress, 1.0f);
  // A file that does not open as a PDF gives no record at all.
  EXPECT_EQ(ResourceRecords::recordForFile(10, write("b.pdf", {'x'})), nullptr);

  // These types get a record without a page count, even though the file passed here is a PDF of 4
  // pages.
  for (int64_t type : {4, 5, 21, 26}) {
    auto simple = ResourceRecords::recordForFile(type, pdf);
    ASSERT_TRUE(simple) << type;
    EXPECT_EQ(simple->m_n_bookType, type);
    EXPECT_EQ(simple->m_n_pages, 0);
  }
  for (int64_t type : {0, 1, 2, 3, 12, 7}) EXPECT_EQ(ResourceRecords::recordForFile(type, pdf), nullptr) << type;

  PdzMetadata meta;
  meta.pages = "9";
  const std::string standard = write("s.pdz", PdzWriter::write(1, meta.xml(), {{"000001.pdg", {1}}}));
  const std::string other = write("o.pdz", PdzWriter::write(5, meta.xml(), {{"000001.pdg", {1}}}));
  // Type 31 is replaced by what the container holds: written with 1 it becomes 2, with 5 it
  // becomes 3. Type 6 below stays as given.
  EXPECT_EQ(ResourceRecords::recordForFile(31, standard)->m_n_bookType, 2);
  EXPECT_EQ(ResourceRecords::recordForFile(31, other)->m_n_bookType, 3);
  // The 9 comes from the metadata; the container has a single entry.
  EXPECT_EQ(ResourceRecords::recordForFile(31, other)->m_n_pages, 9);
  EXPECT_EQ(ResourceRecords::recordForFile(6, standard)->m_n_bookType, 6);
  // An unreadable container: a record with nothing in it.
  auto unreadable = ResourceRecords::recordForFile(31, pdf);
  // Unlike a bad PDF this is not null, so a null check alone does not detect the failure.
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->m_n_bookType, 0);
  EXPECT_EQ(unreadable->m_n_status, 0);
}
