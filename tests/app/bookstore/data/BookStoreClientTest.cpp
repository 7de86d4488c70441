/*
 * Runs the store client against a fake HTTP service on the loopback interface and checks both
 * directions: what the client sends, read back from the service's last request, and what it makes
 * of the reply. The fixture points the service hosts in the settings at that service, so calls
 * that take no address land there too. A test registers replies by path, runs the helper on a
 * worker thread, waits, and then reads the results, status and totals.
 */
#include <gtest/gtest.h>

#include <mutex>

#include <future>
#include <string>
#include <vector>

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

namespace {

// The store client against a loopback service, each request off the main thread
// as the store screens run it; console lines are caught.
class BookStoreClientTest : public ::testing::Test {
 protected:
  // The sink captures this, so it is set once the members exist and removed in the destructor
  // body, before the mutex and the lines are destroyed. Lines can arrive from a worker thread,
  // hence the lock.
  BookStoreClientTest() {
    Log::setSink([this](Log::Level, const std::string& line) {
      std::lock_guard<std::mutex> lock(linesMutex);
      lines.push_back(line);
    });
  }
  ~BookStoreClientTest() override { Log::setSink({}); }

  template <class Work>
  static auto offMain(Work work) {
    // get() blocks until the work is done, so the lambdas may capture locals by reference, and it
    // rethrows a worker's exception in the test's own thread.
    return std::async(std::launch::async, work).get();
  }
  bool logged(const std::string& text) {
    std::lock_guard<std::mutex> lock(linesMutex);
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void clearLines() {
    std::lock_guard<std::mutex> lock(linesMutex);
    lines.clear();
  }

  static constexpr const char* kSearchPath = "/apis/bookrack/epubBookSearch.jspx";
  ScratchAppHome home;
  FakeService service;
  // Built from service.baseUrl(), so service has to be declared above it. Destruction runs in
  // reverse, and the override ends while the service still exists.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
  std::mutex linesMutex;
  std::vector<std::string> lines;
};

Json bookItem(const std::string& title, const std::string& rzid, const std::string& fileType) {
  return Json{{"title", title},        {"author", "林青"},  {"bookCover", "http://img.test/c.jpg"},
              {"downloadUrl", "http://books.test/" + title + ".epub"}, {"rzid", rzid},
              {"summary", "简介"},      {"issued", "2015"}, {"bookType", "1"},
              {"fileType", fileType},   {"source", 1},      {"owner", "上传者"}};
}

}  // namespace

// requestResult tells that the reply parsed as JSON, not that the server reported success. It
// stays true for result 0 and is false for HTML or cut-off JSON, although the HTTP status is 200
// in every case.
TEST_F(BookStoreClientTest, BookListRepliesTable) {
  struct Case {
    const char* name;
    std::string body;
    size_t books;
    bool requestResult;
    int32_t total;
    const char* line;  // the console line it writes, or nullptr
  };
  // Of the four list elements the number 7 and the empty object are skipped, which leaves two
  // books. The total of 42 comes from allCount, not from the list's length.
  const Json twoBooks = Json{{"result", 1},
                             {"msg", {{"allCount", 42}, {"pageCount", 3}, {"list", Json::array({bookItem("甲", "r1", "epub"), 7, Json::object(), bookItem("乙", "r2", "pdf")})}}}};
  // A result of 0 discards both the list and the count that msg holds. A list of the wrong type
  // yields no books but keeps the total of 9, while a msg of the wrong type leaves the total at 0
  // and logs a line.
  const std::vector<Case> cases = {
      {"number one", jsonCompact(twoBooks), 2, true, 42, nullptr},
      {"text one", jsonCompact(Json{{"result", "1"}, {"msg", {{"allCount", 5}, {"list", Json::array({bookItem("丙", "r3", "txt")})}}}}), 1, true, 5, nullptr},
      {"zero with msg", jsonCompact(Json{{"result", 0}, {"msg", {{"allCount", 5}, {"list", Json::array({bookItem("丁", "r4", "txt")})}}}}), 0, true, 0, BookStoreDataHelper::kFailedLine},
      {"empty list", jsonCompact(Json{{"result", 1}, {"msg", {{"allCount", 0}, {"list", Json::array()}}}}), 0, true, 0, nullptr},
      {"list not a list", jsonCompact(Json{{"result", 1}, {"msg", {{"allCount", 9}, {"list", "甲乙"}}}}), 0, true, 9, nullptr},
      {"msg not an object", jsonCompact(Json{{"result", 1}, {"msg", "文字"}}), 0, true, 0, BookStoreDataHelper::kListFormatLine},
      {"not JSON", "<html>错误</html>", 0, false, 0, nullptr},
      {"truncated JSON", R"({"result":1,"msg":{"allCount":3,"list":[{"title":"x"})", 0, false, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearLines();
    service.onText(kSearchPath, c.body);
    BookStoreDataHelper helper;
    const auto books = offMain([&] { return helper.getBookListWithSearchWord("书", 1, 1, 20); });
    EXPECT_EQ(books.size(), c.books);
    EXPECT_EQ(helper.requestResult(), c.requestResult);
    EXPECT_EQ(helper.totalBookCount(), c.total);
    EXPECT_EQ(helper.statusCode(), 200);
    // A null line leaves the console unchecked; it does not assert silence.
    if (c.line) { EXPECT_TRUE(logged(c.line)); }
  }
}

// With an empty rzid the identifier is the MD5 of the download address; otherwise it is the rzid
// itself. The file type is read without regard to case, EPUB giving 4, and an empty one gives -1.
// The owner becomes the uploader for the item with source 1 but not for the one with source 2.
TEST_F(BookStoreClientTest, BookItemsBecomeStoreRecords) {
  Json noRzid = bookItem("无号", "", "EPUB");
  Json noType = bookItem("无类", "r9", "");
  noType["source"] = 2;
  service.onJson(kSearchPath, Json{{"result", 1}, {"msg", {{"allCount", 2}, {"pageCount", 1}, {"list", {noRzid, noType}}}}});
  BookStoreDataHelper helper;
  const auto books = offMain([&] { return helper.getBookListWithSearchWord("", 1, 1, 20); });
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(books[0]->m_fvid, Md5::hex(std::string("http://books.test/无号.epub")));
  EXPECT_EQ(books[0]->m_n_bookType, 4);
  EXPECT_EQ(books[0]->m_n_bookSource, 7);
  EXPECT_EQ(books[0]->m_uploader, "上传者");
  EXPECT_EQ(books[1]->m_fvid, "r9");
  EXPECT_EQ(books[1]->m_n_bookType, -1);
  EXPECT_EQ(books[1]->m_uploader, "");
  EXPECT_EQ(helper.totalPageCount(), 1);
  EXPECT_EQ(service.lastRequest(kSearchPath).queryValue("kw"), "") << "a missing word is sent empty";
}

// The word holds characters with a meaning in a query: a raw ampersand would start a new
// parameter, and a raw plus is commonly read as a space. Getting the exact word back, with four
// parameters in total, rules out both.
TEST_F(BookStoreClientTest, WordsAndCategoriesTravelAsOneEncodedValue) {
  service.onJson(kSearchPath, Json{{"result", 1}, {"msg", {{"list", Json::array()}}}});
  service.onJson("/apis/bookrack/epubBookCateSearch.jspx", Json{{"result", 1}, {"msg", {{"list", Json::array()}}}});
  BookStoreDataHelper helper;
  offMain([&] { return helper.getBookListWithSearchWord("C++ & co=1 书", 2, 3, 20); });
  const auto search = service.lastRequest(kSearchPath);
  EXPECT_EQ(search.queryValue("kw"), "C++ & co=1 书");
  EXPECT_EQ(search.queryValue("bookType"), "2");
  EXPECT_EQ(search.queryValue("page"), "3");
  EXPECT_EQ(search.query.size(), 4u) << "nothing of the word leaks into other parameters";
  offMain([&] { return helper.getBookListWithCategory("文学/小说?", 1, 1, 20); });
  EXPECT_EQ(service.lastRequest("/apis/bookrack/epubBookCateSearch.jspx").queryValue("category"), "文学/小说?");
}

TEST_F(BookStoreClientTest, RecommendationsAndHotCategories) {
  // One reply mixes several shapes: a book of type 1, a series of type 2 with a numeric id, a
  // series with no type and a text id, and a plain string, which is dropped.
  service.onJson("/apis/bookrack/recommendBooks.jspx",
                 Json{{"result", 1},
                      {"msg", {{"name", "推荐"}, {"image", "http://img.test/set.jpg"},
                               {"list", Json::array({Json{{"type", 1}, {"title", "书甲"}, {"bookPath", "http://b/1.epub"}, {"rzid", "z1"}},
                                                     Json{{"type", 2}, {"series", {{"id", 123}, {"name", "丛书"}, {"image2", "http://img.test/s.jpg"}}}},
                                                     Json{{"series", {{"id", "s-7"}}}}, "skipped"})}}}});
  service.onJson("/apis/bookrack/hotBooks.jspx",
                 Json{{"result", 1},
                      {"msg", {{"list", Json::array({Json{{"name", "热门"}, {"cataId", 5}, {"image", "http://img.test/h.png"}, {"list", Json::array({bookItem("热", "h1", "pdf")})}},
                                                     Json{{"description", "无编号"}}})}}}});
  BookStoreDataHelper helper;
  const auto items = offMain([&] { return helper.recommendBookList(); });
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].itemType, 1);
  EXPECT_EQ(items[0].itemDownloadAddress, "http://b/1.epub");
  // The set's name goes to the series item checked below, while a book item is left without it.
  EXPECT_EQ(items[0].cateTitle, "");
  EXPECT_EQ(items[1].itemType, 0);
  EXPECT_EQ(items[1].itemSeriesID, "123");
  EXPECT_EQ(items[1].cateTitle, "推荐");
  EXPECT_EQ(items[1].cateImage, "http://img.test/set.jpg");
  EXPECT_EQ(items[2].itemSeriesID, "s-7");

  const auto hot = offMain([&] { return helper.hotBookList(); });
  ASSERT_EQ(hot.size(), 2u);
  EXPECT_EQ(hot[0].cataID, 5);
  EXPECT_EQ(hot[0].logoUrl, "http://img.test/h.png");
  ASSERT_TRUE(hot[0].list);
  EXPECT_EQ(hot[0].list->size(), 1u);
  // This category has only a description. Its missing number reads as 0, while its list and name
  // stay unset, which is not the same as an empty list or an empty name.
  EXPECT_EQ(hot[1].cataID, 0);
  EXPECT_FALSE(hot[1].list);
  EXPECT_FALSE(hot[1].name);
  EXPECT_EQ(hot[1].description, "无编号");

  clearLines();
  service.onJson("/apis/bookrack/hotBooks.jspx", Json{{"result", 1}, {"msg", Json::array()}});
  EXPECT_TRUE(offMain([&] { return helper.hotBookList(); }).empty());
  EXPECT_TRUE(logged(BookStoreDataHelper::kSetFormatLine));
}

TEST_F(BookStoreClientTest, DetailsAndCategories) {
  // A detail reply holds the book directly in msg, with no list around it. The space in the
  // identifier has to reach the service intact.
  service.onJson("/apis/bookrack/epubBookDetail.jspx", Json{{"result", 1}, {"msg", bookItem("详", "d 1", "pdzx")}});
  service.onJson("/apis/bookrack/epubBookCategory.jspx", Json{{"result", 1}, {"msg", {{"list", {"文学", 3, "历史"}}}}});
  BookStoreDataHelper helper;
  const auto book = offMain([&] { return helper.getBookDetailInfoByRzid("d 1"); });
  ASSERT_TRUE(book);
  EXPECT_EQ(book->m_n_bookType, 6);
  EXPECT_EQ(service.lastRequest("/apis/bookrack/epubBookDetail.jspx").queryValue("rzid"), "d 1");
  // The number 3 inside the list is skipped because categories are strings. The caller passes just
  // the content type; the page size of 20 checked below is the helper's own.
  EXPECT_EQ(offMain([&] { return helper.getCategoryWithContentType(3); }), (std::vector<std::string>{"文学", "历史"}));
  const auto request = service.lastRequest("/apis/bookrack/epubBookCategory.jspx");
  EXPECT_EQ(request.queryValue("bookType"), "3");
  EXPECT_EQ(request.queryValue("pageSize"), "20");
  EXPECT_FALSE(offMain([&] { return helper.getBookDetailInfoByInterfdetailurl(""); }));
}

// One helper goes through the whole test, so its credentials and status carry over from step to
// step and the order of the steps matters.
TEST_F(BookStoreClientTest, DataRequestsUserAgentAndCredentials) {
  service.onText("/FOLIVANT/root.xml", "feed");
  service.onText("/opds/root.xml", "open");
  service.on("/login/root.xml", [](const FakeService::Request& request) {
    FakeService::Answer answer;
    if (request.header("Authorization").empty()) {
      answer.status = 401;
      answer.headers = {{"WWW-Authenticate", "Basic realm=\"opds\""}};
    } else {
      answer.body = "secret feed";
    }
    return answer;
  });
  BookStoreDataHelper helper;
  auto bytes = offMain([&] { return helper.dataWithContentAddress(service.url("/FOLIVANT/root.xml")); });
  ASSERT_TRUE(bytes);
  // Both feeds come from the same service, so the path is what selects the catalogue user agent,
  // and the second feed must not get it.
  EXPECT_EQ(service.lastRequest("/FOLIVANT/root.xml").header("User-Agent"), BookStoreDataHelper::kCatalogueUserAgent);
  offMain([&] { return helper.dataWithContentAddress(service.url("/opds/root.xml")); });
  EXPECT_NE(service.lastRequest("/opds/root.xml").header("User-Agent"), BookStoreDataHelper::kCatalogueUserAgent);

  helper.setCatalogueLink(service.url("/login/root.xml"));
  helper.setUsername("reader");
  bytes = offMain([&] { return helper.dataWithContentAddress(service.url("/login/root.xml")); });
  EXPECT_FALSE(bytes) << "a user name alone sends no credentials";
  EXPECT_EQ(helper.statusCode(), 401);
  EXPECT_FALSE(service.lastRequest("/login/root.xml").hasHeader("Authorization"));

  // With both name and password set, the 401 is answered within the same call, so the caller sees
  // the body and the final status of 200.
  helper.setPassword("pw");
  bytes = offMain([&] { return helper.dataWithContentAddress(service.url("/login/root.xml")); });
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "secret feed");
  EXPECT_EQ(helper.statusCode(), 200);

  // A second service on the same host, asked for the same path: the port is the sole difference
  // from the catalogue link.
  FakeService elsewhere;
  elsewhere.onText("/login/root.xml", "other");
  bytes = offMain([&] { return helper.dataWithContentAddress(elsewhere.url("/login/root.xml")); });
  ASSERT_TRUE(bytes);
  EXPECT_FALSE(elsewhere.lastRequest("/login/root.xml").hasHeader("Authorization"))
      << "a link to another port gets no credentials";

  EXPECT_FALSE(offMain([&] { return helper.dataWithContentAddress(""); }));
  EXPECT_EQ(helper.statusCode(), 200) << "an empty address makes no request";
}

TEST_F(BookStoreClientTest, CredentialsAnswerTheChallengeBasicUpFrontOnlyWhereAsked) {
  // A Digest server: Basic credentials sent up front would be refused (calibre answers 400).
  std::vector<std::string> authorizations;
  std::mutex seen;
  // Refuses every request, whatever it carries, which shows where the client stops: one bare
  // request, one with a Digest answer, then it gives up. The lock is needed because the handler
  // writes the list while serving and the test reads it.
  service.on("/digest.xml", [&](const FakeService::Request& request) {
    std::lock_guard lock(seen);
    authorizations.push_back(request.header("Authorization"));
    FakeService::Answer answer;
    answer.status = 401;
    answer.headers = {{"WWW-Authenticate", "Digest realm=\"opds\", nonce=\"abc\", algorithm=\"MD5\", qop=\"auth\""}};
    return answer;
  });
  service.on("/basic.xml", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.status = 401;
    answer.headers = {{"WWW-Authenticate", "Basic realm=\"opds\""}};
    return answer;
  });
  BookStoreDataHelper helper;
  helper.setCatalogueLink(service.url("/"));
  helper.setUsername("reader");
  helper.setPassword("pw");
  EXPECT_FALSE(offMain([&] { return helper.dataWithContentAddress(service.url("/digest.xml")); }));
  EXPECT_EQ(helper.statusCode(), 401);
  EXPECT_FALSE(helper.challengedBasic());
  {
    std::lock_guard lock(seen);
    ASSERT_EQ(authorizations.size(), 2u) << "asked, then answered";
    EXPECT_EQ(authorizations[0], "") << "nothing before the challenge";
    EXPECT_EQ(authorizations[1].rfind("Digest username=\"reader\"", 0), 0u) << authorizations[1];
  }
  EXPECT_FALSE(offMain([&] { return helper.dataWithContentAddress(service.url("/basic.xml")); }));
  EXPECT_TRUE(helper.challengedBasic()) << "a server that asks for Basic";
  helper.setPreemptiveBasic(true);
  // The first call already left requests on this path, so the increase is what counts. One more
  // request shows that no bare attempt came first, and that the 401 it met was not followed by a
  // retry.
  const size_t before = service.requestCount("/basic.xml");
  offMain([&] { return helper.dataWithContentAddress(service.url("/basic.xml")); });
  EXPECT_EQ(service.requestCount("/basic.xml"), before + 1);
  EXPECT_EQ(service.lastRequest("/basic.xml").header("Authorization").rfind("Basic ", 0), 0u) << "with the first request";
}
