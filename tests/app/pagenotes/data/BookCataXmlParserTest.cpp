#include "app/pagenotes/data/BookCataXmlParser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagenotes/data/EncodeFVID.h"
#include "app/pagenotes/data/records/bkCatCells.h"
#include "app/pagenotes/data/records/book_index_info.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/crypto/Md5.h"
#include "tests/app/pagenotes/data/CatalogueTestSupport.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

using catalogue_test::frontMatterBook;
using catalogue_test::gb2312Document;
using catalogue_test::twoLevelContents;

// The hexadecimal kid back as bytes.
std::vector<int> bookCataKidBytes(const std::string& kid) {
  std::vector<int> bytes;
  for (size_t i = 0; i + 1 < kid.size(); i += 2) bytes.push_back(std::stoi(kid.substr(i, 2), nullptr, 16));
  return bytes;
}

TEST(EncodeFVID, TheKidHidesTheSplitIdBehindTheKeyInItsLastByte) {
  EXPECT_EQ(EncodeFVID::encodeFVID("123456"), "") << "ids shorter than 7 characters give no kid";
  for (unsigned seed : {1u, 7u, 42u, 1767225600u, 2000000000u}) {
    const std::string kid = EncodeFVID::encodeFVID("12345678", seed);
    ASSERT_EQ(kid.size(), 36u) << seed;
    EXPECT_EQ(kid.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    const auto bytes = bookCataKidBytes(kid);
    const int key = bytes.back();
    EXPECT_TRUE(key == 4 || (key >= '1' && key <= '9')) << key;
    for (size_t i = 10; i + 1 < bytes.size(); ++i) EXPECT_TRUE(bytes[i] >= '0' && bytes[i] <= '9');
    std::string joined;
    for (size_t i = 0; i < 10; ++i) joined += static_cast<char>((bytes[i] - key) & 0xFF);
    EXPECT_EQ(joined, "123\\456\\78");
  }
}

TEST(EncodeFVID, AnIdTooLongForTheBufferGivesNoKid) {
  EXPECT_EQ(EncodeFVID::encodeFVID(std::string(53, '7'), 3).size(), 2u * (55 + 8));
  EXPECT_EQ(EncodeFVID::encodeFVID(std::string(54, '7'), 3), "");
}

class BookCataXmlParserTest : public TemporaryAppHome {
 protected:
  void SetUp() override {
    TemporaryAppHome::SetUp();
    settings = std::make_unique<SettingsOverride>(SettingsOverride::serviceHostsAt(service.baseUrl()));
  }
  void TearDown() override {
    settings.reset();
    TemporaryAppHome::TearDown();
  }

  int32_t load(const std::shared_ptr<book_info>& book) {
    parser = std::make_unique<BookCataXmlParser>();
    parser->setBookInfo(book);
    return parser->parseBookCatXml();
  }

  FakeService service;
  std::unique_ptr<SettingsOverride> settings;
  std::unique_ptr<BookCataXmlParser> parser;
};

TEST_F(BookCataXmlParserTest, TheRequestCarriesTheKidAndTheDigest) {
  service.onText(BookCataXmlParser::kRequestPath, "");
  EXPECT_EQ(load(frontMatterBook("123456")), BookCataXmlParser::kNoContents);
  const auto shortId = service.lastRequest(BookCataXmlParser::kRequestPath);
  EXPECT_EQ(shortId.queryValue("kid"), "") << "the request is still sent";
  EXPECT_EQ(shortId.queryValue("a"), Md5::hex(std::string("123456qmCat#2xml12"), true));

  load(frontMatterBook("12345678"));
  const auto request = service.lastRequest(BookCataXmlParser::kRequestPath);
  EXPECT_EQ(request.queryValue("kid").size(), 36u);
  EXPECT_EQ(request.queryValue("a"), EncodeFVID::encodeAuthCode("12345678"));
  EXPECT_EQ(request.queryValue("a").size(), 32u);
}

TEST_F(BookCataXmlParserTest, FailedAnswersEndTheLoadWithTheirCodes) {
  const auto book = frontMatterBook();
  service.onText(BookCataXmlParser::kRequestPath, "busy", 503);
  EXPECT_EQ(load(book), BookCataXmlParser::kDownloadFailed);
  EXPECT_EQ(service.requestCount(BookCataXmlParser::kRequestPath), 3u);
  EXPECT_FALSE(std::filesystem::exists(*BookCataXmlParser::contentsFile(*book))) << "the next load tries again";

  service.onText(BookCataXmlParser::kRequestPath, BookCataXmlParser::kGB2312Declaration);
  EXPECT_EQ(load(book), BookCataXmlParser::kConversionFailed);
  service.onText(BookCataXmlParser::kRequestPath, gb2312Document("<catalog><tree Caption=\"a\""));
  EXPECT_EQ(load(book), BookCataXmlParser::kParseFailed);
  std::filesystem::remove(*BookCataXmlParser::contentsFile(*book));
  service.onText(BookCataXmlParser::kRequestPath, gb2312Document("<catalog><item/></catalog>"));
  EXPECT_EQ(load(book), BookCataXmlParser::kNoContents) << "a document without entries";
  EXPECT_TRUE(parser->arrCataInBook().empty());
}

TEST_F(BookCataXmlParserTest, TheAnswerIsStoredAsUtf8AndNeverFetchedAgain) {
  const auto book = frontMatterBook();
  service.onText(BookCataXmlParser::kRequestPath, twoLevelContents());
  ASSERT_EQ(load(book), BookCataXmlParser::kLoaded);
  const auto path = BookCataXmlParser::contentsFile(*book);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, BookFolders::workingFolder(*book) + "/12345678/12345678.xml");
  const auto stored = PrivateFile::read(*path);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->rfind(BookCataXmlParser::kUTF8Declaration, 0), 0u);
  EXPECT_NE(stored->find("第一章 山川"), std::string::npos);
  EXPECT_TRUE(BackupExclusion::isExcluded(*path) || !BackupExclusion::setExcluded(*path));

  service.clearRequests();
  ASSERT_EQ(load(book), BookCataXmlParser::kLoaded);
  EXPECT_EQ(service.requestCount(BookCataXmlParser::kRequestPath), 0u);
  EXPECT_EQ(parser->topLevelEntries().front()->bk_Caption, " 第一章 山川 ");
}

TEST_F(BookCataXmlParserTest, TheEarlierLayoutsFileIsReadAndAnUnsafeIdNamesNoFile) {
  auto book = frontMatterBook();
  std::filesystem::create_directories(BookFolders::workingFolder(*book));
  ASSERT_TRUE(PrivateFile::writeAtomically(BookFolders::workingFolder(*book) + "/12345678.xml",
                                           BookCataXmlParser::convertGB2312ToUTF8(twoLevelContents()).value()));
  EXPECT_EQ(load(book), BookCataXmlParser::kLoaded);
  EXPECT_EQ(service.requestCount(BookCataXmlParser::kRequestPath), 0u);

  book->m_fvid = "../12345678";
  EXPECT_FALSE(BookCataXmlParser::contentsFile(*book));
  EXPECT_FALSE(BookCataXmlParser::earlierContentsFile(*book));
  service.onText(BookCataXmlParser::kRequestPath, twoLevelContents());
  EXPECT_EQ(load(book), BookCataXmlParser::kSaveFailed);
}

TEST(BookCataXmlParserConversion, TheDeclarationBecomesUtf8AndOthersStay) {
  const auto converted = BookCataXmlParser::convertGB2312ToUTF8(
      *TextEncoding::toGB18030("<?XML version=\"1.0\" encoding=\"gb2312\"?><c t=\"目次\"/>"));
  ASSERT_TRUE(converted);
  EXPECT_EQ(*converted, std::string(BookCataXmlParser::kUTF8Declaration) + "<c t=\"目次\"/>");
  const std::string other = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><c t=\"x\"/>";
  EXPECT_EQ(BookCataXmlParser::convertGB2312ToUTF8(other), other);
  EXPECT_FALSE(BookCataXmlParser::convertGB2312ToUTF8(BookCataXmlParser::kGB2312Declaration));
  const std::string invalid = "<?xml version=\"1.0\"?>\x81";
  EXPECT_EQ(BookCataXmlParser::convertGB2312ToUTF8(invalid), invalid) << "kept as sent";
}

TEST(BookCataXmlParserRows, NodesBelongToTheLatestTreeAndBeforeAnyTreeStandAlone) {
  BookCataXmlParser parser;
  parser.setBookInfo(frontMatterBook());
  parser.setBkXmlData(BookCataXmlParser::convertGB2312ToUTF8(gb2312Document(
                          "<c><node Caption=\"序\" PageNumber=\"1\" PageType=\"6\"/>"
                          "<x:tree xmlns:x=\"urn:x\" Caption=\"prefixed\"/>"
                          "<tree Caption=\"一\" PageNumber=\"2\" PageType=\"6\"><g><node Caption=\"深\"/></g></tree>"
                          "<node Caption=\"后\" PageNumber=\"3\" PageType=\"6\"/></c>"))
                          .value());
  ASSERT_TRUE(parser.ParseXMLData());
  const auto& entries = parser.topLevelEntries();
  ASSERT_EQ(entries.size(), 2u) << "a prefixed tree is no tree";
  EXPECT_EQ(entries[0]->bk_Caption, "序");
  EXPECT_EQ(entries[0]->catelogueLevel, 1);
  EXPECT_TRUE(entries[0]->bkSubCells.empty());
  ASSERT_EQ(entries[1]->bkSubCells.size(), 2u);
  EXPECT_EQ(entries[1]->bkSubCells[0]->m_catelogue_info->bk_Caption, "深");
  EXPECT_EQ(entries[1]->bkSubCells[1]->m_catelogue_info->bk_Caption, "后");
}

TEST(BookCataXmlParserRows, HeadEntriesAndTailFollowTheBooksPageTypes) {
  BookCataXmlParser parser;
  auto book = frontMatterBook();
  parser.setBookInfo(book);
  parser.setBkXmlData(BookCataXmlParser::convertGB2312ToUTF8(gb2312Document(
                          "<c><tree Caption=\"第一章\" PageNumber=\"1\" PageType=\"6\">"
                          "<node Caption=\"一节\" PageNumber=\"4\" PageType=\"6\"/>"
                          "<node Caption=\"越界\" PageNumber=\"22\" PageType=\"6\"/>"
                          "<node Caption=\"不再\" PageNumber=\"3\" PageType=\"6\"/></tree>"
                          "<tree Caption=\"附录\" PageNumber=\"40\" PageType=\"8\"/>"
                          "<tree Caption=\"尾\" PageNumber=\"22\" PageType=\"6\"/>"
                          "<tree Caption=\"不到\" PageNumber=\"2\" PageType=\"6\"/></c>"))
                          .value());
  ASSERT_TRUE(parser.ParseXMLData());
  parser.add_catalogue_list_head();
  parser.add_catalogue_content();
  parser.add_catalogue_list_tail();
  std::vector<std::string> shown;
  for (const auto& row : parser.arrCataInBook()) {
    shown.push_back(row->m_type == book_index_info::kContentsRow
                        ? row->m_catelogue_info->bk_Caption + "@" + std::to_string(row->firstPageInBook())
                        : row->m_category_info->m_page_type_title);
  }
  // The text starts at 000001 after six pages: "PageNumber" 1 is page 7; a child at
  // page 28 = start + the book's 27 pages ends its entry's children; the appendix
  // entry is taken without a range test; the text entry at page 28 ends the contents.
  EXPECT_EQ(shown, (std::vector<std::string>{"封面页", "书名页", "版权页", "目录页", "第一章@7", "一节@10", "附录@46",
                                             "附录页"}));
  EXPECT_EQ(parser.arrCataInBook()[5]->m_catelogue_info->catelogueLevel, 2);
}

}  // namespace
