#include <gtest/gtest.h>

#include <cctype>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagebook/screens/reader/ImageParser.h"
#include "app/shelf/data/download/dataDownload.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIImage.h"
#include "tests/app/shelf/data/ShelfWorker.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace {

pageinfo onlinePage(const std::string& file) {
  pageinfo page;
  page.setCurrentFile(file);
  return page;
}

book_info onlineBook(int32_t type, const std::string& base) {
  book_info book;
  book.m_fvid = "b9";
  book.m_n_bookType = type;
  book.m_remote_pdg_url = base;
  book.m_n_book_source = 1;
  return book;
}

TEST(ImageParserTest, OnlinePageAddressesByBookType) {
  const struct {
    int32_t type;
    const char* base;
    std::optional<std::string> url;
  } cases[] = {
      {0, "http://p.test/abc/000001.pdg", "http://p.test/abc/000007.pdg"},
      {2, "http://p.test/abc/000001.pdg", "http://p.test/abc/000007.pdg"},
      {1, "http://p.test/abc/x.pdf", "http://p.test/abc/000007.pdg"},
      {3, "http://p.test/abc/x.pdf", "http://p.test/abc/000007.pdg"},
      {0, "0123456789", std::nullopt},
      {1, "0123456789", std::nullopt},
      {12, "0123456789", std::nullopt},
      {10, "http://p.test/abc/000001.pdg", std::nullopt},
      {2, "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageParser::urlForOnlinePage(onlineBook(c.type, c.base), onlinePage("000007.pdg")), c.url)
        << c.type << " " << c.base;
  }
}

TEST(ImageParserTest, SignedAddressesTakeTheSigningTextOfTheSettings) {
  const auto signedUrl = [] {
    return ImageParser::urlForOnlinePage(onlineBook(12, "http://p.test/p/"), onlinePage("000007.pdg")).value_or("");
  };
  const std::string url = signedUrl();
  const std::string prefix = "http://p.test/p/";
  ASSERT_EQ(url.size(), prefix.size() + 32 + std::string("/b9_000007.pdg").size());
  EXPECT_EQ(url.substr(0, prefix.size()), prefix);
  const std::string signature = url.substr(prefix.size(), 32);
  for (char c : signature) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << c;
  EXPECT_EQ(url.substr(prefix.size() + 32), "/b9_000007.pdg");
  EXPECT_EQ(signature, Md5::hex(std::string("b9_000007.pdg") + "qm7Pg#sign0Text018"));

  SettingsOverride settings(Json{{"pageBook", {{"pageSigningText", "another0signing018"}}}});
  EXPECT_NE(signedUrl(), url) << "the text is a setting";
  EXPECT_EQ(ImageParser::MD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(ImageParserTest, AFourthDownloadCancelsTheOldest) {
  ImageParser& parser = ImageParser::sharedParser();
  std::vector<std::shared_ptr<dataDownload>> made;
  for (int i = 0; i < 4; ++i) {
    made.push_back(std::make_shared<dataDownload>());
    parser.addDownload(made.back());
  }
  const auto listed = parser.downloaderList();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], made[1]);
  EXPECT_EQ(listed[2], made[3]);
  EXPECT_TRUE(made[0]->isCancelled());
  EXPECT_FALSE(made[1]->isCancelled());
  EXPECT_EQ(made[0]->download("http://127.0.0.1:9/never"), dataDownload::kCancelled) << "a cancelled fetch is not made";
}

TEST(ImageParserTest, PagesComeFromTheOnlineStoreAndOtherSourcesGiveNothing) {
  FakeService service;
  const auto page = PageFileWriter::version2(SamplePages::textPage(400, 560, 3));
  ASSERT_TRUE(page);
  FakeService::Answer answer;
  answer.body.assign(page->begin(), page->end());
  answer.contentType = "application/octet-stream";
  service.on("/pages/b9/000002.pdg", answer);

  auto book = std::make_shared<book_info>(onlineBook(2, service.url("/pages/b9/000001.pdg")));
  std::shared_ptr<UIImage> image;
  ASSERT_TRUE(runOnShelfWorker(
      [&] { image = ImageParser::sharedParser().imageForPage(book, onlinePage("000002.pdg"), "u-1", {320, 480}, 1); }));
  ASSERT_NE(image, nullptr);
  EXPECT_GT(image->pixelWidth(), 300) << "the decoded page";

  std::shared_ptr<UIImage> missing = image;
  ASSERT_TRUE(runOnShelfWorker(
      [&] { missing = ImageParser::sharedParser().imageForPage(book, onlinePage("000003.pdg"), "u-1", {320, 480}, 1); }));
  EXPECT_EQ(missing, nullptr) << "a 404 page";

  book->m_n_book_source = 2;
  EXPECT_EQ(ImageParser::sharedParser().imageForPage(book, onlinePage("000002.pdg"), "u-1", {320, 480}, 1), nullptr);
  EXPECT_EQ(service.requestCount("/pages/b9/000002.pdg"), 1u);
}

}  // namespace
