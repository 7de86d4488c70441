/*
 * Starts a LocalService on a temporary copy of the fixture data and checks its book store answers
 * and OPDS catalogues over real HTTP. SetUp builds the folder and the service before a test, and
 * TearDown stops the service before it deletes the folder, so tests share no state. Requests go to
 * the loopback port, where the Host header alone says which of the service's sites is meant. The
 * store's routes are read as JSON and the catalogues as feed text, in which exact pieces of markup
 * are looked for. Listed addresses are also followed, to show that the files behind them are
 * served.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "service/LocalService.h"

namespace {

namespace fs = std::filesystem;

// The book store's routes and OPDS catalogues on a fresh copy of the shipped fixtures.
class BookStoreRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("QM_SOURCE_DIR");
    // The process id keeps runs that go on at the same time apart. Tests within one process share
    // the path, so whatever an aborted run left there is deleted before the copy is made.
    root_ = fs::temp_directory_path() / ("book-store-routes-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "books");
    fs::copy(std::string(source ? source : ".") + "/service/data", root_ / "data", fs::copy_options::recursive);
    LocalService::Options options;
    options.dataFolder = (root_ / "data").string();
    options.stateFolder = (root_ / "state").string();
    options.booksFolder = (root_ / "books").string();
    std::string error;
    service_ = LocalService::start(options, error);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
    // service_ without checking it for null.
    ASSERT_TRUE(service_) << error;
  }
  void TearDown() override {
    // The service goes first: it works on files below root_, which the next line deletes.
    service_.reset();
    fs::remove_all(root_);
  }
  httplib::Result get(const std::string& target, const std::string& host = "books.client.test",
                      httplib::Headers more = {}) {
    // The connection always goes to loopback, so the host names need no name resolution. The
    // headers are taken by value because Host is added to them before sending.
    httplib::Client client("127.0.0.1", service_->port());
    more.emplace("Host", host);
    return client.Get(target, more);
  }
  Json json(const std::string& target) {
    auto reply = get(target);
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value. A failed
    // request or a text that does not parse gives an empty Json, and the caller's own checks then
    // fail.
    EXPECT_TRUE(reply);
    return reply ? parseJsonLenient(reply->body).value_or(Json()) : Json();
  }

  fs::path root_;
  std::unique_ptr<LocalService> service_;
};

}  // namespace

TEST_F(BookStoreRoutesTest, StoreListsAndDetails) {
  const Json recommend = json("/apis/bookrack/recommendBooks.jspx");
  ASSERT_EQ(recommend["result"], 1);
  ASSERT_EQ(recommend["msg"]["list"].size(), 3u);
  EXPECT_EQ(recommend["msg"]["list"][0]["type"], 1);
  EXPECT_EQ(recommend["msg"]["list"][0]["bookPath"], "http://books.client.test/books/liber-stellarum.pdf");
  EXPECT_EQ(recommend["msg"]["list"][1]["series"]["id"], 301);

  const Json hot = json("/apis/bookrack/hotBooks.jspx");
  ASSERT_EQ(hot["msg"]["list"].size(), 5u) << "two listed categories and three shelves";
  EXPECT_EQ(hot["msg"]["list"][0]["list"].size(), 3u);
  // Three books in pages of two make two pages, and the second holds the remaining 3 - 2 = 1.
  const Json page = json("/apis/bookrack/hotBooks.jspx?cataId=11&page=2&pageSize=2");
  EXPECT_EQ(page["msg"]["allCount"], 3);
  EXPECT_EQ(page["msg"]["pageCount"], 2);
  EXPECT_EQ(page["msg"]["list"].size(), 1u);

  const Json search = json("/apis/bookrack/epubBookSearch.jspx?bookType=3&kw=Via&page=1&pageSize=20");
  ASSERT_EQ(search["msg"]["list"].size(), 1u);
  EXPECT_EQ(search["msg"]["list"][0]["rzid"], "s2006");
  EXPECT_EQ(json("/apis/bookrack/epubBookSearch.jspx?kw=%E6%98%A5%E6%B1%9F")["msg"]["allCount"], 1);
  EXPECT_EQ(json("/apis/bookrack/seriesBooks.jspx?seriesId=301&page=1&pageSize=20")["msg"]["allCount"], 2);
  // With an empty category the answer lists the category names of that book type instead of books.
  EXPECT_EQ(json("/apis/bookrack/epubBookCategory.jspx?bookType=2&category=&page=1&pageSize=20")["msg"]["list"],
            (Json{"散文", "地方志"}));
  EXPECT_EQ(json("/apis/bookrack/epubBookDetail.jspx?rzid=s2003")["msg"]["owner"], "青川大学图书馆");
  // An unknown id is an ordinary answer with result 0, while a page that is no number is refused
  // with status 400 on the next line.
  EXPECT_EQ(json("/apis/bookrack/epubBookDetail.jspx?rzid=none")["result"], 0);
  EXPECT_EQ(get("/apis/bookrack/epubBookSearch.jspx?page=x")->status, 400);
}

TEST_F(BookStoreRoutesTest, OpdsFeedsPagesSearchAndLogin) {
  auto root = get("/opds/root.xml", "opds.client.test");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->status, 200);
  // The link is compared as literal text, so the order of its attributes in the feed matters here
  // as well as their values.
  EXPECT_NE(root->body.find("rel=\"next\" type=\"application/atom+xml;profile=opds-catalog\" href=\"/opds/root.xml?page=2\""),
            std::string::npos)
      << root->body;
  EXPECT_NE(root->body.find("href=\"/opds/section.xml?category=%E6%96%87%E5%AD%A6\""), std::string::npos);
  EXPECT_NE(root->body.find("opensearchdescription+xml"), std::string::npos);
  const auto second = get("/opds/root.xml?page=2", "opds.client.test");
  EXPECT_EQ(second->body.find("rel=\"next\""), std::string::npos) << "the last page has no next link";
  EXPECT_NE(second->body.find("Via Fluminis"), std::string::npos);
  // The braces must stay unescaped for the reader program to fill in, while the ampersand is
  // escaped because the description is XML.
  EXPECT_NE(get("/opds/opensearch.xml", "opds.client.test")->body.find("search.xml?query={searchTerms}&amp;page="),
            std::string::npos);
  EXPECT_NE(get("/opds/search.xml?query=Hortus", "opds.client.test")->body.find("Hortus Litterarum"), std::string::npos);

  // Three attempts at the protected catalogue: without a login, with a wrong password and with the
  // right one. The first refusal must also carry a Basic challenge, by which a client knows that
  // it can ask for a login.
  const auto refused = get("/private/root.xml", "opds.client.test");
  EXPECT_EQ(refused->status, 401);
  EXPECT_EQ(refused->get_header_value("WWW-Authenticate").rfind("Basic", 0), 0u);
  const auto wrong = get("/private/root.xml", "opds.client.test", {{"Authorization", "Basic " + Base64::encode(std::string_view("reader:nope"))}});
  EXPECT_EQ(wrong->status, 401);
  const auto opened =
      get("/private/root.xml", "opds.client.test", {{"Authorization", "Basic " + Base64::encode(std::string_view("reader:opds2026"))}});
  EXPECT_EQ(opened->status, 200);
  EXPECT_NE(opened->body.find("青川图志"), std::string::npos);
}

TEST_F(BookStoreRoutesTest, ShelvesOfGeneratedBooksWithCoversAndFiles) {
  // Stand-ins for the sample books the build makes.
  std::ofstream(root_ / "books" / "shanju-suibi.epub") << "EPUB";
  std::ofstream(root_ / "books" / "hortus-litterarum.pdf") << "PDF";
  struct Shelf {
    int cataId;
    int count;
    const char* bookType;
  };
  for (const Shelf& shelf : {Shelf{13, 24, "1"}, Shelf{14, 45, "3"}, Shelf{15, 20, "2"}}) {
    SCOPED_TRACE(shelf.cataId);
    const std::string list = "/apis/bookrack/hotBooks.jspx?cataId=" + std::to_string(shelf.cataId) + "&pageSize=20";
    const Json first = json(list + "&page=1");
    EXPECT_EQ(first["msg"]["allCount"], shelf.count);
    ASSERT_EQ(first["msg"]["list"].size(), 20u);
    const Json& epub = first["msg"]["list"][0];
    const Json& pdf = first["msg"]["list"][1];
    EXPECT_EQ(epub["fileType"], "epub");
    EXPECT_EQ(pdf["fileType"], "pdf");
    EXPECT_EQ(epub["bookType"], shelf.bookType);
    EXPECT_NE(epub["downloadUrl"], pdf["downloadUrl"]) << "each book has its own address";
    // Rounds up to the last page: 24 books give (24 + 19) / 20 = 2, 45 give 3 and 20 give 1. That
    // page holds the remainder, 4 or 5, or a full 20 where the remainder is zero.
    const Json last = json(list + "&page=" + std::to_string((shelf.count + 19) / 20));
    EXPECT_EQ(last["msg"]["list"].size(), static_cast<size_t>(shelf.count % 20 ? shelf.count % 20 : 20));

    // The covers and both files come from the books host.
    const auto fetch = [&](const Json& address) {
      // Cuts the host off an absolute address and requests the rest from the same host, which is
      // get's default. A failed request gives a text that equals no expected content.
      const std::string prefix = "http://books.client.test";
      const std::string text = address.get<std::string>();
      EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
      const auto reply = get(text.substr(prefix.size()));
      return reply && reply->status == 200 ? reply->body : std::string("(failed)");
    };
    EXPECT_EQ(fetch(epub["downloadUrl"]), "EPUB");
    EXPECT_EQ(fetch(pdf["downloadUrl"]), "PDF");
    EXPECT_EQ(fetch(epub["bookCover"]).rfind("\x89PNG", 0), 0u);
  }
  EXPECT_EQ(get("/apis/bookrack/covers/red.png")->body.rfind("\x89PNG", 0), 0u);
  EXPECT_EQ(get("/apis/bookrack/covers/../red.png")->status, 404);
  EXPECT_EQ(get("/apis/bookrack/files/g13-01.pdf")->status, 404) << "an odd book is an EPUB";
  EXPECT_EQ(get("/apis/bookrack/files/g13-99.epub")->status, 404);
}

TEST_F(BookStoreRoutesTest, ProtectedCatalogueLinksAndTheFeedElsewhere) {
  const auto entrance = get("/private/start.xml", "opds.client.test");
  ASSERT_EQ(entrance->status, 200) << "the entrance is open";
  EXPECT_NE(entrance->body.find("href=\"http://opds.client.test/private/root.xml\""), std::string::npos);
  EXPECT_EQ(get("/private/opensearch.xml", "opds.client.test")->status, 200) << "and so is its search description";
  const httplib::Headers login{{"Authorization", "Basic " + Base64::encode(std::string_view("reader:opds2026"))}};
  const auto root = get("/private/root.xml", "opds.client.test", login);
  ASSERT_EQ(root->status, 200);
  for (const char* piece : {"href=\"http://books.client.test/apis/bookrack/elsewhere.xml\"",
                            "type=\"text/html\" href=\"http://opds.client.test/private/notice.html\"",
                            "private/Logout.xml", "application/x-mobipocket-ebook", "rel=\"next\"",
                            "type=\"image/png\" href=\"http://books.client.test/apis/bookrack/covers/red.png\""}) {
    EXPECT_NE(root->body.find(piece), std::string::npos) << piece;
  }
  const auto third = get("/private/root.xml?page=3", "opds.client.test", login);
  EXPECT_EQ(third->body.find("rel=\"next\""), std::string::npos) << "ten books in three pages of four";
  EXPECT_NE(get("/private/section.xml?category=%E6%96%87%E5%AD%A6", "opds.client.test", login)->body.find("长廊文丛"),
            std::string::npos);

  // The feed says in its own text whether a login arrived, so the same address is read once
  // without the header and once with it.
  EXPECT_NE(get("/apis/bookrack/elsewhere.xml")->body.find("未收到登录信息"), std::string::npos);
  EXPECT_NE(get("/apis/bookrack/elsewhere.xml", "books.client.test", login)->body.find("收到了登录信息"),
            std::string::npos);
}
