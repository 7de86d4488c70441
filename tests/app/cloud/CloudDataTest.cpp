/*
 * Exercises the cloud disk code from reply to storage. Service replies are parsed into file and
 * disk records, pages of records are gathered into one list, and files are matched with or turned
 * into shelf books. The store tests then keep search words and upload tasks in a database under a
 * test home, and the request tests run the API against a local fake service. Ids above the 32-bit
 * range run through parsing, storage and requests, and a full page is 25 records throughout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/cloud/CloudPages.h"
#include "app/cloud/CloudShelf.h"
#include "app/cloud/CloudStorgeApi.h"
#include "app/cloud/CloudStorgeSQLite.h"
#include "app/cloud/records/CSResourceInfor.h"
#include "app/cloud/records/CloudReply.h"
#include "app/cloud/records/CloudStorgeInfor.h"
#include "app/pagebook/data/records/book_info.h"
#include "platform/crypto/Md5.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace {

// Builds a complete file item and lays the given changes over it. The update adds or replaces keys
// but cannot remove one, so a test that needs a key absent has to erase it afterwards.
Json cloudFileItem(const Json& changes = Json::object()) {
  Json item{{"directory", false},        {"file", true}, {"open", true},     {"root", false}, {"id", 7}, {"crc", "ab"},
            {"path", "http://x/f.epub"}, {"name", "书"}, {"suffix", "epub"}, {"size", "12KB"}};
  item.update(changes);
  return item;
}

}  // namespace

TEST(CloudReply, FileKindFromDirectoryAndFile) {
  // Type 1 comes out only when directory is truthy and file is present and false. Numbers count as
  // flags, so 1 and 0 give type 1, while the string "true" does not. With file missing, even a
  // true directory stays type 0.
  struct Case {
    Json directory, file;
    int32_t type;
  };
  // A null member here means the key is left out of the item.
  const std::vector<Case> cases = {{true, true, 0},   {nullptr, nullptr, 0}, {true, false, 1},
                                   {false, false, 0}, {"true", false, 0},    {1, 0, 1},
                                   {true, nullptr, 0}, {nullptr, false, 0}};
  for (const Case& c : cases) {
    Json item = cloudFileItem();
    // The base item carries both keys, so they are removed first; otherwise a null case would
    // silently test the defaults false and true.
    item.erase("directory");
    item.erase("file");
    if (!c.directory.is_null()) item["directory"] = c.directory;
    if (!c.file.is_null()) item["file"] = c.file;
    EXPECT_EQ(CloudReply::fileOf(item, false)->resType, c.type) << item.dump();
  }
}

TEST(CloudReply, FileFieldsSourceAndLargeIds) {
  // The id is 2^31 + 5, which a signed 32-bit field could not hold; cut to 32 bits it would read
  // back as -2147483643.
  const auto file = CloudReply::fileOf(cloudFileItem({{"id", 2147483653LL}, {"from", "公开盘"}}), true);
  EXPECT_EQ(file->resID, 2147483653LL);
  EXPECT_TRUE(file->openFlag);
  EXPECT_FALSE(file->rootFlag);
  EXPECT_EQ(file->resCRC, "ab");
  EXPECT_EQ(file->resRemoteURL, "http://x/f.epub");
  EXPECT_EQ(file->resFileSuffix, "epub");
  EXPECT_EQ(file->resFileSize, "12KB");
  EXPECT_EQ(file->resSource, "公开盘");
  // With false as the second argument the source stays empty although the item has a "from" value.
  EXPECT_EQ(CloudReply::fileOf(cloudFileItem({{"from", "x"}}), false)->resSource, "");
  // An id sent as a decimal string is read to the same number.
  EXPECT_EQ(CloudReply::fileOf(cloudFileItem({{"id", "2147483653"}}), false)->resID, 2147483653LL);

  // A null description and an absent cover both end as empty strings, so neither may make the
  // parse fail.
  const auto disk = CloudReply::diskOf(Json{{"id", 2147483653LL}, {"name", "盘"}, {"description", nullptr}});
  EXPECT_EQ(disk->csId, 2147483653LL);
  EXPECT_EQ(disk->csName, "盘");
  EXPECT_EQ(disk->csBrief, "");
  EXPECT_EQ(disk->csCoverURL, "");
}

TEST(CloudReply, ListMessageNeedsAnObjectWithMsg) {
  struct Case {
    std::string body;
    bool read;
    size_t items;
  };
  // The reply's result plays no part here: a missing result and a result of 0 are both read. What
  // decides is msg, which must be an object and not an empty one. In the last row the list holds
  // an object and the number 3, and only the object becomes a file.
  const std::vector<Case> cases = {
      {"", false, 0},
      {"not json", false, 0},
      {"{}", false, 0},
      {R"({"result":1})", false, 0},
      {R"({"result":1,"msg":{}})", false, 0},
      {R"({"result":1,"msg":[1]})", false, 0},
      {R"({"msg":{"pageCount":1,"list":[]}})", true, 0},
      {R"({"result":0,"msg":{"pageCount":1,"list":[{"name":"a"},3]}})", true, 1},
  };
  for (const Case& c : cases) {
    const auto message = CloudReply::listMessage(c.body);
    ASSERT_EQ(message.has_value(), c.read) << c.body;
    if (message) {
      EXPECT_EQ(CloudReply::filesOf(message->items, false).size(), c.items) << c.body;
    }
  }
  // Malformed UTF-8 is replaced, not refused.
  const auto message = CloudReply::listMessage("{\"msg\":{\"pageCount\":1,\"list\":[{\"name\":\"a\xff\"}]}}");
  ASSERT_TRUE(message);
  // The single bad byte turns into the three UTF-8 bytes of U+FFFD, so the name grows from two
  // bytes to four.
  EXPECT_EQ(CloudReply::filesOf(message->items, false)[0]->resName, "a\xEF\xBF\xBD");
}

// Success takes the number 1 itself. Unlike an id, the result is not accepted as a string, and a
// body that is empty or an array counts as failure.
TEST(CloudReply, SucceededOnlyForResultOne) {
  EXPECT_TRUE(CloudReply::succeeded(R"({"result":1})"));
  EXPECT_FALSE(CloudReply::succeeded(R"({"result":0})"));
  EXPECT_FALSE(CloudReply::succeeded(R"({"result":"1"})"));
  EXPECT_FALSE(CloudReply::succeeded(""));
  EXPECT_FALSE(CloudReply::succeeded("[1]"));
}

// Fingerprint and name must both match the same shelf entry, each without regard to case. The
// first file matches on both, the second on the fingerprint alone and the third on the name alone,
// so just the first is marked.
TEST(CloudReply, ShelfMarkByFingerprintAndNameInAnyCase) {
  CloudReply::Files files = {CloudReply::fileOf(cloudFileItem({{"crc", "ABCD"}, {"name", "Book"}}), false),
                             CloudReply::fileOf(cloudFileItem({{"crc", "abcd"}, {"name", "Other"}}), false),
                             CloudReply::fileOf(cloudFileItem({{"crc", "ffff"}, {"name", "book"}}), false)};
  CloudReply::markShelfState(files, {{"abcd", "BOOK"}});
  EXPECT_EQ(files[0]->resExistFlag, CSResourceInfor::kOnShelf);
  EXPECT_EQ(files[1]->resExistFlag, CSResourceInfor::kNotOnShelf);
  EXPECT_EQ(files[2]->resExistFlag, CSResourceInfor::kNotOnShelf);
}

namespace {

// The cloud paging holds plain numbers here: the model does not look into its items.
std::vector<int> records(int first, int count) {
  std::vector<int> list;
  for (int i = 0; i < count; ++i) list.push_back(first + i);
  return list;
}

}  // namespace

TEST(CloudPages, CompleteByHeldCountOrLastPage) {
  struct Case {
    int64_t page;    // the page answered, after full pages before it
    int count;       // records it brought
    int64_t pageCount;
    bool complete;
  };
  // A list is complete when it holds fewer than 25 records in total or when the page answered is
  // the last by pageCount. Page 1 with 24 records is complete even if 5 pages are announced, while
  // 25 records with a pageCount of 0 leave the list open.
  for (const Case& c : std::vector<Case>{{1, 25, 1, true},
                                         {1, 24, 5, true},
                                         {1, 24, 0, true},
                                         {1, 25, 2, false},
                                         {1, 25, 0, false},
                                         {2, 1, 5, false},  // 26 held: the count is of the whole list
                                         {2, 25, 2, true},
                                         {3, 25, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << ", " << c.count << " of " << c.pageCount);
    CloudPages<int> pages;
    // Brings the list to the state before the tested page. Full pages with a pageCount of 0 never
    // complete it, so for page 3 this loads pages 1 and 2 and leaves 50 records held.
    for (int64_t page = 1; page < c.page; ++page) {
      ASSERT_EQ(pages.beginLoadMore(), page);
      ASSERT_TRUE(pages.finishPage(page, records(0, 25), 0));
    }
    ASSERT_EQ(pages.beginLoadMore(), c.page);
    EXPECT_TRUE(pages.finishPage(c.page, records(0, c.count), c.pageCount));
    EXPECT_EQ(pages.complete(), c.complete);
    EXPECT_EQ(pages.nextPage(), c.page + 1);
    // This comes last because a successful call starts another load and so changes the state
    // checked above.
    EXPECT_EQ(pages.beginLoadMore().has_value(), !c.complete) << "a complete list asks for no more";
  }
}

TEST(CloudPages, APageWithoutRecordsKeepsTheListButPageOneEmptiesIt) {
  CloudPages<int> pages;
  ASSERT_EQ(pages.beginLoadMore(), 1);
  ASSERT_TRUE(pages.finishPage(1, records(1, 25), 3));
  ASSERT_EQ(pages.beginLoadMore(), 2);
  // A false result means the page number did not advance, which is why the next request is for
  // page 2 again.
  EXPECT_FALSE(pages.finishPage(2, {}, 3));  // failed or empty alike
  EXPECT_EQ(pages.items().size(), 25u);
  EXPECT_EQ(pages.beginLoadMore(), 2) << "the same page again";
  // Ends the repeated load; while it was still running, the reload below would be refused.
  EXPECT_FALSE(pages.finishPage(2, {}, 0));

  ASSERT_EQ(pages.beginReload(), 1);
  EXPECT_FALSE(pages.finishPage(1, {}, 3));
  // An empty first page clears the 25 old records, whereas the empty second page above left them
  // alone.
  EXPECT_TRUE(pages.items().empty());
  EXPECT_FALSE(pages.loading());
  EXPECT_EQ(pages.beginLoadMore(), 1);
}

// One load at a time holds for both kinds, loading more and reloading. A begin call returns no
// page while another load is open, and either finishPage or drop has to close that load before the
// next can start.
TEST(CloudPages, OneLoadAtATime) {
  CloudPages<int> pages;
  ASSERT_EQ(pages.beginLoadMore(), 1);
  EXPECT_EQ(pages.beginLoadMore(), std::nullopt) << "a second pull-up while page 1 loads";
  EXPECT_EQ(pages.beginReload(), std::nullopt);
  ASSERT_TRUE(pages.finishPage(1, records(1, 25), 2));
  ASSERT_EQ(pages.beginLoadMore(), 2);
  EXPECT_EQ(pages.beginLoadMore(), std::nullopt) << "a second pull-up while page 2 loads";
  // A load whose list is gone ends without its answer.
  pages.drop(2);
  // Dropping frees the loading state but keeps the 25 records and the page number, so page 2 is
  // asked for again.
  EXPECT_FALSE(pages.loading());
  EXPECT_EQ(pages.items().size(), 25u);
  EXPECT_EQ(pages.beginLoadMore(), 2);
}

// The id is the MD5 of the fingerprint followed directly by the name. With no separator, "ab" +
// "A" and "a" + "bA" both hash "abA" and give equal ids.
TEST(CloudShelf, BookIdJoinsFingerprintAndName) {
  CSResourceInfor a, b;
  a.resCRC = "ab";
  a.resName = "A";
  b.resCRC = "a";
  b.resName = "bA";
  EXPECT_EQ(CloudShelf::bookIdOf(a), CloudShelf::bookIdOf(b));
  EXPECT_EQ(CloudShelf::bookIdOf(a), Md5::hex(std::string("abA")));
  a.resFileSuffix = "EPUB";
  a.resRemoteURL = "http://x/a.epub";
  // The shelf book takes the joined hash as its m_fvid, while m_file_md5 keeps the plain
  // fingerprint "ab".
  const auto book = CloudShelf::bookOf(a);
  EXPECT_EQ(book->m_fvid, Md5::hex(std::string("abA")));
  EXPECT_EQ(book->m_n_bookType, 4);
  EXPECT_EQ(book->m_n_bookSource, 5);
  EXPECT_EQ(book->m_n_status, -1);
  EXPECT_EQ(book->m_file_md5, "ab");
  EXPECT_EQ(book->m_remote_book_url, "http://x/a.epub");
}

// The store.

namespace {

// The home is declared before the store, so it is constructed first and destroyed last. The tables
// are created in SetUp, and a failure there stops the test before its body runs.
struct CloudStoreFixture : ::testing::Test {
  StoreTestHome home;
  CloudStorgeSQLite store;
  void SetUp() override { ASSERT_TRUE(store.createSqliteAndTable()); }
  // An empty history is reported as no value, which this turns into an empty list so that tests
  // can compare contents directly.
  std::vector<std::string> words() { return store.getAllSearchHistory().value_or(std::vector<std::string>{}); }
  // The fingerprint follows from the name and the id is the same for all tasks, so two calls with
  // equal owner and name describe the same task, whatever the state.
  static std::shared_ptr<CSResourceInfor> task(const std::string& owner, const std::string& name, int64_t state) {
    auto record = std::make_shared<CSResourceInfor>();
    record->resOwner = owner;
    record->resName = name;
    record->resCRC = "crc-" + name;
    record->resID = 2147483653LL;
    record->resStatus = state;
    record->resFileSize = "3KB";
    return record;
  }
};

}  // namespace

TEST_F(CloudStoreFixture, SearchWordsMoveUpAndKeepTen) {
  EXPECT_FALSE(store.getAllSearchHistory());
  EXPECT_FALSE(store.saveSearchRecord(""));
  EXPECT_TRUE(store.saveSearchRecord("a"));
  EXPECT_TRUE(store.saveSearchRecord("b"));
  EXPECT_TRUE(store.saveSearchRecord("a"));
  // Newest first: saving "a" again moves it ahead of "b" instead of adding a second row.
  EXPECT_EQ(words(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(store.saveSearchRecord("A"));  // another word: letter case counts
  EXPECT_EQ(words().size(), 3u);
  // Three words are held before the loop, so ten more make thirteen and the three oldest must fall
  // out, leaving w9 down to w0.
  for (int i = 0; i < 10; ++i) store.saveSearchRecord("w" + std::to_string(i));
  const auto kept = words();
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(kept.front(), "w9");
  EXPECT_EQ(kept.back(), "w0");
  // The oldest of ten typed again only moves.
  EXPECT_TRUE(store.saveSearchRecord("w0"));
  // Moving w0 to the front adds no word, so nothing is pushed out and w1 becomes the oldest.
  EXPECT_EQ(words().size(), 10u);
  EXPECT_EQ(words().front(), "w0");
  EXPECT_EQ(words().back(), "w1");

  EXPECT_TRUE(store.deleteHistoryWithSearchWordUserIDTag("w5", "", 0));
  EXPECT_EQ(words().size(), 9u);
  EXPECT_FALSE(store.deleteHistoryWithSearchWordUserIDTag("", "", 0));
  EXPECT_TRUE(store.deleteAllSearchHistory());
  EXPECT_FALSE(store.getAllSearchHistory());
}

TEST_F(CloudStoreFixture, TasksKeepStateAndStayWithTheirOwner) {
  EXPECT_FALSE(store.getAllUploadList("A"));
  ASSERT_TRUE(store.saveInforsOfResource({task("A", "one", -1), task("A", "two", -1), task("B", "one", -1)}));
  // The same task as the first one stored, now with state 0 and a date; the update has to find its
  // row by identity, not by state.
  auto done = task("A", "one", 0);
  done->resUploadDate = "2026-12-18";
  ASSERT_TRUE(store.updateResStatusWithInfo(*done));
  // Storing the task again keeps its state and date.
  ASSERT_TRUE(store.saveInforsOfResource({task("A", "one", -1)}));
  const auto a = store.getAllUploadList("A");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->size(), 2u);
  EXPECT_EQ((*a)[0]->resName, "one");  // oldest first
  EXPECT_EQ((*a)[0]->resStatus, 0);
  EXPECT_EQ((*a)[0]->resUploadDate, "2026-12-18");
  EXPECT_EQ((*a)[0]->resID, 2147483653LL);
  EXPECT_EQ((*a)[0]->resFileSize, "3KB");
  EXPECT_EQ((*a)[1]->resName, "two");
  const auto b = store.getAllUploadList("B");
  ASSERT_TRUE(b);
  ASSERT_EQ(b->size(), 1u);
  EXPECT_EQ((*b)[0]->resStatus, -1);  // A's update did not reach B's row

  // The record passed in has state 0 while the stored row has -1, so deletion does not depend on
  // the state either.
  ASSERT_TRUE(store.deleteResWithInfo(*task("A", "two", 0)));
  EXPECT_EQ(store.getAllUploadList("A")->size(), 1u);
  // An update of a deleted task completes and changes nothing.
  EXPECT_TRUE(store.updateResStatusWithInfo(*task("A", "two", 3)));
  EXPECT_EQ(store.getAllUploadList("A")->size(), 1u);
}

// Uses no fixture because the fixture would create the tables. Before that step reads give no
// value and a save reports failure.
TEST(CloudStore, NothingBeforeTheFileExists) {
  StoreTestHome home;
  CloudStorgeSQLite store;
  EXPECT_FALSE(store.getAllUploadList("A"));
  EXPECT_FALSE(store.getAllSearchHistory());
  EXPECT_FALSE(store.saveSearchRecord("a"));
}

// The requests.

namespace {

// The service must be declared before the settings, whose initializer asks it for its port. The
// override then points the web domain at the fake service for the length of the test.
struct CloudApiFixture : ::testing::Test {
  FakeService service;
  SettingsOverride settings{
      Json{{"searchServiceDomains", {{"webDomain", "127.0.0.1:" + std::to_string(service.port())}}}}};
};

}  // namespace

TEST_F(CloudApiFixture, ListRepliesThatCount) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool read;
  };
  // The first case has a well-formed list, so its refusal comes from the HTTP status alone. The
  // others answer 200 and differ in the body.
  const std::vector<Case> cases = {
      {"500", 500, R"({"msg":{"list":[{"name":"a"}],"pageCount":1}})", false},
      {"empty body", 200, "", false},
      {"no JSON", 200, "<html>", false},
      {"no msg", 200, R"({"result":1})", false},
      {"a page", 200, R"({"msg":{"list":[{"name":"a"}],"pageCount":3}})", true},
  };
  for (const Case& c : cases) {
    service.onText("/apis/yunfile/iYunResourceList.jspx", c.body, c.status);
    const auto message = CloudStorgeApi::listMessage(CloudStorgeApi::myListPath(1));
    EXPECT_EQ(message.has_value(), c.read) << c.name;
    if (message) {
      EXPECT_EQ(message->pageCount, 3);
    }
  }
  // Every case asked for page 1, so the last request stands for them all. The page size sent has
  // to agree with the 25 by which the paging judges a full page.
  const auto request = service.lastRequest("/apis/yunfile/iYunResourceList.jspx");
  EXPECT_EQ(request.queryValue("page"), "1");
  EXPECT_EQ(request.queryValue("pageSize"), "25");
}

TEST_F(CloudApiFixture, SearchWordsEncodedAndDeleteNeedsResultOne) {
  // An empty list with a pageCount of 0 still counts as a reply that was read.
  service.onJson("/apis/yunfile/yunSearch.jspx", Json{{"msg", {{"list", Json::array()}, {"pageCount", 0}}}});
  EXPECT_TRUE(CloudStorgeApi::listMessage(CloudStorgeApi::searchPath("a b&c", 2, 3)));
  // A raw & would end the sw value and start another parameter, so it goes out as %26 and the
  // space as %20. The service decodes them back to the word as typed.
  EXPECT_NE(CloudStorgeApi::searchPath("a b&c", 2, 3).find("sw=a%20b%26c&type=2&page=3&pageSize=25"),
            std::string::npos);
  EXPECT_EQ(service.lastRequest("/apis/yunfile/yunSearch.jspx").queryValue("sw"), "a b&c");

  service.onJson("/apis/yunfile/iDeleteFiles.jspx", Json{{"result", 0}});
  // The HTTP exchange succeeds here, yet the deletion counts as failed because the result is 0.
  // The large id must still reach the query uncut.
  EXPECT_FALSE(CloudStorgeApi::deleteFile(2147483653LL));
  EXPECT_EQ(service.lastRequest("/apis/yunfile/iDeleteFiles.jspx").queryValue("id"), "2147483653");
  service.onJson("/apis/yunfile/iDeleteFiles.jspx", Json{{"result", 1}});
  EXPECT_TRUE(CloudStorgeApi::deleteFile(5));
}
