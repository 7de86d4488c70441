/*
 * Follows reading records from a posted notification through the local table to the fake service,
 * and the user's book list back from the service to download notifications. A posted list is
 * stored, sent in batches of at most ten, and a batch leaves the table once the service accepts
 * it. The tests therefore compare two things after each run: the batches the service received and
 * the rows still stored. Runs go on in the background, so a test has to wait for the working flag
 * to drop before it looks.
 */
#include <gtest/gtest.h>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/root/ReadingRecordSync.h"
#include "platform/crypto/Md5.h"
#include "tests/app/shell/root/RootTabbarFixture.h"

// The reading records' uploads and the user's book list against the fake apps service.
class ReadingRecordSyncTest : public RootTabbarFixture {
 protected:
  void SetUp() override {
    RootTabbarFixture::SetUp();
    start();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the root
    // without checking it again.
    ASSERT_TRUE(root);
    downloadsToken_ = center().addObserverForName(ReadingRecordSync::kDownloadBook, nullptr,
                                                  [this](const NSNotification& n) {
                                                    const auto* book = static_cast<const book_info*>(n.object);
                                                    // The notification carries a bare pointer and
                                                    // nothing here keeps its book alive, so the book is
                                                    // copied before the callback returns.
                                                    downloaded.push_back(*book);
                                                  });
  }
  void TearDown() override {
    center().removeObserver(downloadsToken_);
    RootTabbarFixture::TearDown();
  }

  static Json record(int n, const char* op = "1") {
    return Json{{"uid", "u1"}, {"key", "k" + std::to_string(n)}, {"src", "7"}, {"op", op}, {"content", "{}"}};
  }
  // The start index gives a later list fresh keys: records(1, 2) holds only "k2" and does not
  // repeat "k0" or "k1".
  static Json records(int count, int first = 0) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) list.push_back(record(i));
    return list;
  }
  void post(const Json& list) { center().postNotificationName(RootTabbarViewController::kRecBookInfoToServer, nullptr, list); }
  bool drained() {
    return RunLoop::main().runUntil([this] { return !root->readingRecords().isSynBookWorking(); }, 20);
  }
  // The batch sizes the uploads carried, in order.
  std::vector<size_t> uploadedBatches() const {
    std::vector<size_t> sizes;
    for (const auto& request : service->requestsTo(ReadingRecordSync::kRecordUploadPath)) {
      const auto batch = parseJsonLenient(request.formValue("data"));
      // Unreadable data counts as a batch of size 0, so the request still shows up in the
      // comparison.
      sizes.push_back(batch && batch->is_array() ? batch->size() : 0);
    }
    return sizes;
  }
  static size_t storedCount() { return fvBookSQLite().allAsyBookInfors().value_or(Json::array()).size(); }

  std::vector<book_info> downloaded;

 private:
  NSNotificationCenter::ObserverToken downloadsToken_;
};

TEST_F(ReadingRecordSyncTest, RecordsGoInBatchesOfTenOneAtATime) {
  service->onJson(ReadingRecordSync::kRecordUploadPath, Json{{"result", 1}});
  // The counts sit around the limit: 10 must give one full batch and no empty one after it, 11
  // leaves a batch of 1, and 23 gives 10, 10 and 3.
  for (const auto& [count, batches] : std::vector<std::pair<int, std::vector<size_t>>>{
           {10, {10}}, {11, {10, 1}}, {23, {10, 10, 3}}}) {
    service->clearRequests();
    post(records(count));
    ASSERT_TRUE(drained());
    EXPECT_EQ(uploadedBatches(), batches) << count;
    EXPECT_EQ(storedCount(), 0u) << "taken batches leave the table";
  }
  const auto upload = service->requestsTo(ReadingRecordSync::kRecordUploadPath).front();
  EXPECT_EQ(upload.method, "POST");
  EXPECT_FALSE(upload.queryValue("inf_enc").empty()) << "the upload is signed";
  EXPECT_EQ(parseJsonLenient(upload.formValue("data"))->at(0)["key"], "k0");
}

TEST_F(ReadingRecordSyncTest, ARefusedOrUnreadableBatchStaysForTheNextRun) {
  // The second answer names "k0" in its "msg", yet all three records must stay: with result 0 the
  // batch is kept as a whole.
  for (const Json& answer : {Json{{"result", 0}}, Json{{"result", 0}, {"msg", Json::array({"k0"})}}}) {
    service->onJson(ReadingRecordSync::kRecordUploadPath, answer);
    post(records(3));
    ASSERT_TRUE(drained());
    EXPECT_EQ(storedCount(), 3u) << answer.dump();
    service->onJson(ReadingRecordSync::kRecordUploadPath, Json{{"result", 1}});
    // Starts a run with nothing new posted, which shows that the kept records are picked up from
    // the table. It also empties the table for the next answer.
    root->readingRecords().asyRecBookToServer();
    ASSERT_TRUE(drained());
    EXPECT_EQ(storedCount(), 0u);
  }
  service->onText(ReadingRecordSync::kRecordUploadPath, "<html>busy</html>", 503);
  post(records(2));
  ASSERT_TRUE(drained());
  EXPECT_EQ(storedCount(), 2u);
}

TEST_F(ReadingRecordSyncTest, ARecordPostedDuringARunGoesInASecondRun) {
  FakeService::Answer slow;
  slow.body = Json{{"result", 1}}.dump();
  slow.contentType = "application/json";
  slow.delaySeconds = 0.5;
  service->on(ReadingRecordSync::kRecordUploadPath, slow);
  post(records(2));
  EXPECT_TRUE(root->readingRecords().isSynBookWorking());
  post(records(1, 2));
  // Waiting for the flag alone could stop between the two runs. The second upload is awaited
  // first, and drained() then waits until its record has left the table.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return uploadedBatches().size() == 2; }, 20));
  ASSERT_TRUE(drained());
  EXPECT_EQ(uploadedBatches(), (std::vector<size_t>{2, 1}));
  EXPECT_EQ(storedCount(), 0u);
}

TEST_F(ReadingRecordSyncTest, ListedBooksOnTheShelfOrAwaitingRemovalAreNotDownloaded) {
  signIn();
  auto shelved = [](const std::string& fvid) {
    book_info book;
    book.m_fvid = fvid;
    fvBookSQLite().addBookWithInfor(book);
  };
  shelved("r-shelved");
  // A book opened from a plain address is on the shelf under the MD5 of that address, so the
  // listed item "own" can only be recognised through its "downloadUrl".
  shelved(Md5::hex("http://books/own.pdf"));
  // Removals not yet sent: one under the book's search id, one under its shelf id.
  fvBookSQLite().saveToBookAsyTableWithInfors(Json::array(
      {{{"uid", "u1"}, {"key", "r-removed"}, {"src", "7"}, {"op", "0"}},
       {{"uid", "u1"}, {"key", "f-by-id"}, {"src", "11"}, {"op", "0"}}}));
  // A refusal keeps the two removals in the table while the list is compared with them.
  service->onJson(ReadingRecordSync::kRecordUploadPath, Json{{"result", 0}});
  service->onJson(ReadingRecordSync::kBookListPath,
                  Json{{"result", 1},
                       {"msg", Json::array({
                                   {{"key", "7_a"}, {"content", {{"rzid", "r-new"}, {"title", "新书"}}}},
                                   {{"key", "7_b"}, {"content", {{"rzid", "r-shelved"}}}},
                                   {{"key", "11_c"}, {"content", {{"fvid", "own"}, {"downloadUrl", "http://books/own.pdf"}}}},
                                   {{"key", "7_d"}, {"content", {{"rzid", "r-removed"}}}},
                                   {{"key", "nounderscore"}, {"content", {{"rzid", "r-bad"}}}},
                                   {{"key", "11_e"}, {"content", {{"fvid", "f-by-id"}, {"rzid", ""}}}},
                                   {{"key", "7_f"}, {"content", "not an object"}},
                               })}});
  root->asyGetBookListInfo();
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !root->readingRecords().isGettingBookInfors(); }, 20));
  ASSERT_TRUE(drained());
  std::vector<std::string> ids;
  for (const auto& book : downloaded) ids.push_back(book.m_fvid);
  // A key without its origin code skips that item only.
  EXPECT_EQ(ids, (std::vector<std::string>{"r-new", "f-by-id"}));
  const auto list = service->requestsTo(ReadingRecordSync::kBookListPath);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].queryValue("uid"), BaseUserConfigInfo::getUserUID());
  EXPECT_EQ(list[0].queryValue("pageSize"), "32767");
  EXPECT_EQ(list[0].queryValue("cpage"), "1");
  EXPECT_EQ(uploadedBatches().size(), 1u) << "a run over the stored records follows";
}

TEST(ReadingRecordSyncAddresses, ASearchBookNeedsABookLinkWithStyleTwo) {
  struct Case {
    const char* epub;
    const char* down;
    std::optional<std::string> address;
  } cases[] = {
      {"http://x/r?u=book://h/1?a=1&amp;usestyle=2", "", "book://h/1?a=1&usestyle=2"},
      {"", "http://x/BOOK://h/2?UseStyle=2", "BOOK://h/2?UseStyle=2"},
      {"http://x/book://h/1?a=1", "http://x/book://h/2?usestyle=2", std::nullopt},  // the EPUB address comes first
      {"book://h/3usestyle=2", "", std::nullopt},                                  // no query after the link
  };
  for (const auto& c : cases) {
    book_info book;
    book.m_epuburl = c.epub;
    book.m_downurl = c.down;
    EXPECT_EQ(ReadingRecordSync::getRemoteDownloadURLStrWithInfo(book), c.address) << c.epub << c.down;
  }
  book_info book;
  book.m_datail_url = "http://book.test/p.jsp?json=mjson&rzNumber=1&d=key7";
  EXPECT_EQ(ReadingRecordSync::getDownloadKeyDStrWithInfo(book), "key7");
}
