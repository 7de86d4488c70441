#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Json.h"
#include "platform/core/TextEncoding.h"
#include "platform/crypto/Md5.h"
#include "service/LocalService.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The page-image library's routes on a fresh copy of the shipped fixtures, with one
// book's page folder.
class PageBookRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("QM_SOURCE_DIR");
    root_ = fs::temp_directory_path() / ("page-book-routes-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "books" / "pages" / "qingchuan-tuzhi");
    fs::copy(std::string(source ? source : ".") + "/service/data", root_ / "data", fs::copy_options::recursive);
    test_files::writeFile((root_ / "books" / "pages" / "qingchuan-tuzhi" / "000002.pdg").string(),
                          test_files::pattern(300));
    LocalService::Options options;
    options.dataFolder = (root_ / "data").string();
    options.stateFolder = (root_ / "state").string();
    options.booksFolder = (root_ / "books").string();
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
  }
  void TearDown() override {
    service_.reset();
    fs::remove_all(root_);
  }
  httplib::Result post(const std::string& fvid, const std::string& path = "/pagebook/path") {
    httplib::Client client("127.0.0.1", service_->port());
    const std::string body = *TextEncoding::toGB18030(
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><Request><FVID>" + fvid + "</FVID><Operation>DownLoad</Operation>"
        "<url-params><p name=\"dun\" value=\"读者\"/></url-params></Request>");
    return client.Post(path, {{"Host", "books.client.test"}}, body, "text/xml");
  }
  httplib::Result get(const std::string& target) {
    httplib::Client client("127.0.0.1", service_->port());
    return client.Get(target, {{"Host", "books.client.test"}});
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
};

TEST_F(PageBookRoutesTest, TheBookPathNamesTheContainerThePagesAndTheGuide) {
  auto reply = post("qingchuan-tuzhi");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  const std::string& xml = reply->body;
  EXPECT_NE(xml.find("<Code>0</Code><Title>青川图志</Title>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<MediaType>book/graphpdg</MediaType>"), std::string::npos);
  EXPECT_NE(xml.find("<ZipUrl href=\"http://books.client.test/books/qingchuan-tuzhi.pdz\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<Url herf=\"http://books.client.test/pagebook/pages/qingchuan-tuzhi/000001.pdg\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<Reference Title=\"正文页\" href=\"000001\" pages=\"6\"/>"), std::string::npos);

  EXPECT_NE(post("nobody")->body.find("<Code>1</Code>"), std::string::npos);
  EXPECT_NE(post("qingchuan-tuzhi-old")->body.find("<Code>300</Code>"), std::string::npos);
  httplib::Client client("127.0.0.1", service_->port());
  EXPECT_EQ(client.Get("/pagebook/path", {{"Host", "books.client.test"}})->status, 405);
}

TEST_F(PageBookRoutesTest, TheDownloadSearchAnswersAMovedBookWithItsAddress) {
  auto found = parseJsonLenient(
      get("/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=rz10040&unitid=1&d=&showdown=1")->body);
  ASSERT_TRUE(found);
  EXPECT_EQ((*found)["downurl"], "book://books.client.test/pagebook/resolved?fvid=qingchuan-tuzhi-old&amp;dun=");
  const std::string resolved = post("qingchuan-tuzhi-old", "/pagebook/resolved")->body;
  EXPECT_NE(resolved.find("<ZipUrl href=\"http://books.client.test/books/qingchuan-tuzhi.pdz\"/>"), std::string::npos)
      << "the moved book's own server answers with the book it moved to";
  auto missing = parseJsonLenient(
      get("/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=&unitid=1&d=&showdown=1")->body);
  ASSERT_TRUE(missing);
  EXPECT_EQ((*missing)["downurl"], "");
}

// A contents request's kid as the client makes it: the id split A\B\C, each byte
// shifted by the key, the eight digits after it, the key in the last.
std::string pageBookRoutesKid(const std::string& fvid) {
  const std::string joined = fvid.substr(0, 3) + "\\" + fvid.substr(3, 3) + "\\" + fvid.substr(6);
  std::string kid;
  char pair[3];
  for (const char ch : joined) {
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>((static_cast<unsigned char>(ch) + '5') & 0xFF));
    kid += pair;
  }
  for (const char ch : std::string("12345675")) {
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(ch));
    kid += pair;
  }
  return kid;
}

TEST_F(PageBookRoutesTest, TheContentsServerAnswersTheBooksContentsInGB2312) {
  const std::string kid = pageBookRoutesKid("qingchuan-tuzhi");
  const std::string digest = Md5::hex(std::string("qingchuan-tuzhiqmCat#2xml12"), true);
  auto contents = get("/cat/cat2xml.dll?kid=" + kid + "&a=" + digest);
  ASSERT_TRUE(contents);
  ASSERT_EQ(contents->status, 200);
  const auto text = TextEncoding::fromGB18030(contents->body);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?><catalog><tree id=\"1\" Caption=\"第一章 山川形胜\"", 0),
            0u);
  EXPECT_NE(text->find("<node id=\"3\" Caption=\"二、北岭与南峡\" PageNumber=\"2\""), std::string::npos);

  EXPECT_EQ(get("/cat/cat2xml.dll?kid=" + kid + "&a=" + std::string(32, '0'))->status, 403);
  EXPECT_EQ(get("/cat/cat2xml.dll?kid=&a=" + digest)->status, 404) << "a short id sends an empty kid";
  const std::string other = pageBookRoutesKid("nobody-here");
  EXPECT_EQ(get("/cat/cat2xml.dll?kid=" + other + "&a=" + Md5::hex(std::string("nobody-hereqmCat#2xml12"), true))->status,
            404);
}

TEST_F(PageBookRoutesTest, OnlinePagesComeFromTheBooksPageFolder) {
  auto page = get("/pagebook/pages/qingchuan-tuzhi/000002.pdg");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body.size(), 300u);
  for (const char* target : {"/pagebook/pages/qingchuan-tuzhi/000099.pdg", "/pagebook/pages/nobody/000002.pdg",
                             "/pagebook/pages/qingchuan-tuzhi/..%2F..%2Fdata%2Fservice.json",
                             "/pagebook/pages/qingchuan-tuzhi"}) {
    EXPECT_EQ(get(target)->status, 404) << target;
  }
}

}  // namespace
