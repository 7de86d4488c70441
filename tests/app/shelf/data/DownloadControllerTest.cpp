#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/Download.h"
#include "app/shelf/data/download/DownloadDelegate.h"
#include "app/shelf/data/download/downloadController.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/core/TextEncoding.h"
#include "tests/app/shelf/data/DownloadTestSupport.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/FakeService.h"
#include "tools/pagefile/SamplePdf.h"

namespace {

// The view delegate: notices come from the worker thread and the main thread.
class RecordingShelfCell : public DownloadDelegate {
 public:
  void didDownloadedForBookinfo(const Book&) override { add("done"); }
  void didPauseDownloadForBookinfo(const Book&) override { add("paused"); }
  // The message and the extra text share one string with a bar between them, so a single
  // comparison checks both.
  void didErrorDownloadWithErrorMsg(const std::string& error, const std::string& extra, const Book&) override {
    add("error:" + error + "|" + extra);
  }
  void triggerLoginEventForBookinfo(const Book&) override { add("login"); }
  void didStartDownloadBookForBookinfo(const Book&) override { add("started"); }

  void add(const std::string& event) {
    // Notices arrive on two threads, so the vector is changed under the lock.
    std::lock_guard lock(mutex);
    events.push_back(event);
  }
  // Events other than "started".
  std::vector<std::string> outcomes() {
    // Returns a copy made under the lock, so the caller can examine it while further notices
    // arrive. Start notices are left out so that a wait for one outcome isn't satisfied by the
    // start.
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const auto& event : events) {
      if (event != "started") out.push_back(event);
    }
    return out;
  }
  std::mutex mutex;
  std::vector<std::string> events;
};

// Builds the path server's success answer, code 0. The media type settles the final book type and
// the ZipUrl address is fetched next. Both are pasted in without escaping, so they must be valid
// XML text as they stand.
std::string controllerReply(const std::string& mediaType, const std::string& zipUrl) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Code>0</Code><Title>书</Title><MediaType>" +
         mediaType + "</MediaType><ZipUrl href=\"" + zipUrl + "\"/></Response>";
}

// The members live for one whole test, not for one case. A test that loops over cases therefore
// has to empty the folder, the table and the event list itself before each round.
class DownloadControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = freshPrivateFolder();
    // Points the controller's search at the fake service. The setting belongs to the shared
    // defaults object, so TearDown removes it or it would reach later tests.
    NSUserDefaults::standardUserDefaults().setString(service.baseUrl(), downloadController::kBookDomainDefaultsKey);
  }
  void TearDown() override {
    NSUserDefaults::standardUserDefaults().removeObjectForKey(downloadController::kBookDomainDefaultsKey);
  }
  // The path is the one the fake service answers at, and the query values are expected to turn up
  // again in the body of the request made to it.
  std::string bookAddress(const std::string& query = "fvid=b9&dun=reader&ua=pad") const {
    return "book://127.0.0.1:" + std::to_string(service.port()) + "/path?" + query;
  }
  // Inserts the row and keeps the same object in book, so a test can check both the table and the
  // object that the controller was given. The user id, book and delegate are set before
  // initDownloader. Each call inserts a row for "b9", which is why loops delete the old one first.
  std::shared_ptr<downloadController> controllerFor(int32_t type, const std::string& url,
                                                    const std::string& rzid = "") {
    book = std::make_shared<book_info>();
    book->m_fvid = "b9";
    book->m_rzid = rzid;
    book->m_n_bookType = type;
    book->m_remote_book_url = url;
    // The row begins at status 2; a finished download is expected to leave it at 1.
    book->m_n_status = 2;
    fvBookSQLite().addBookWithInfor(*book);
    auto controller = downloadController::create();
    controller->setUserUUID("u-1");
    controller->setM_bookList(book);
    controller->setM_viewDelegate(cell);
    controller->initDownloader();
    return controller;
  }
  bool waitForOutcomes(size_t count, double seconds = 10) {
    // Keeps the main loop running while it waits, since some notices come on the main thread and a
    // plain sleep would hold them back. More outcomes than asked for also satisfy it, so tests
    // that need an exact number check that separately.
    return RunLoop::main().runUntil([&] { return cell->outcomes().size() >= count; }, seconds);
  }
  // Reads the table afresh, so it shows what was stored and not what the object in memory holds.
  std::shared_ptr<book_info> row() { return fvBookSQLite().getLocolBookInfoByFVID("b9"); }
  void serveFile(const std::string& path, const std::string& body) {
    FakeService::Answer answer;
    answer.body = body;
    answer.contentType = "application/octet-stream";
    service.on(path, answer);
  }

  ShelfTestHome home;
  FakeService service;
  std::string folder;
  std::shared_ptr<book_info> book;
  std::shared_ptr<RecordingShelfCell> cell = std::make_shared<RecordingShelfCell>();
};

TEST(DownloadControllerTable, WhichBooksAreResolvedFirstAndTheirFileNames) {
  const struct {
    const char* url;
    int32_t type;
    bool resolved;
  } rows[] = {{"book://h/p?fvid=1", 4, false},  {"book://h/p?fvid=1", 10, false}, {"book://h/p?fvid=1", 23, false},
              {"book://h/p?fvid=1", 6, true},   {"book://h/p?fvid=1", 31, true},  {"book://h/p?fvid=1", 2, true},
              {"http://h/b.pdzx", 6, false},    {"http://h/b.pdz", 31, false},    {"http://h/b.txt", 5, false},
              {"http://h/b.pdz", 2, true},      {"http://h/b.pdz", 12, true}};
  for (const auto& row : rows) {
    EXPECT_EQ(downloadController::needsBookPath(row.url, row.type), row.resolved) << row.url << " " << row.type;
  }
  const std::pair<int32_t, const char*> extensions[] = {{6, ".pdzx"}, {4, ".epub"}, {10, ".pdf"}, {5, ".txt"},
                                                        {21, ".doc"}, {22, ".docx"}, {23, ".ppt"}, {24, ".pptx"},
                                                        {25, ".xls"}, {26, ".xlsx"}, {2, ".pdz"}, {31, ".pdz"}};
  for (const auto& [type, extension] : extensions) {
    EXPECT_EQ(downloadController::extensionForType(type), extension) << type;
  }
  // The id serves as both folder and file name, so "b9" gives b9/b9.pdz. With "../b9" the path
  // would climb out of the books' folder, and the answer is an empty string instead.
  book_info unsafe;
  unsafe.m_fvid = "../b9";
  EXPECT_EQ(downloadController::relativeBookFile(unsafe), "") << "an id from a reply is no path";
  unsafe.m_fvid = "b9";
  EXPECT_EQ(downloadController::relativeBookFile(unsafe), "b9/b9.pdz");
}

TEST(DownloadControllerTable, TheSearchAddressEncodesEachValueAndTheReplyItsEntities) {
  book_info book;
  book.m_rzid = "rz-10.4_x~";
  book.m_unitid = 7;
  // Contains the characters that would split a query: "a&b=c d" must become a%26b%3Dc%20d. The
  // rzNumber value shows the opposite case, as its hyphen, dot, underscore and tilde pass
  // unchanged.
  book.m_key_d = "a&b=c d";
  NSUserDefaults::standardUserDefaults().setString("books.example", downloadController::kBookDomainDefaultsKey);
  EXPECT_EQ(downloadController::searchUrl(book),
            "http://books.example/views/specific/mobilejson/searchbookforiphone.jsp?json=mjson&rzNumber=rz-10.4_x~"
            "&unitid=7&d=a%26b%3Dc%20d&showdown=1");
  NSUserDefaults::standardUserDefaults().removeObjectForKey(downloadController::kBookDomainDefaultsKey);
  EXPECT_EQ(downloadController::addressOfSearchReply("", "book://h/p?fvid=1&amp;dun=x&amp;ua=y"),
            "book://h/p?fvid=1&dun=x&ua=y");
  // With two addresses given, the first wins; the second counts when the first is empty, as above.
  EXPECT_EQ(downloadController::addressOfSearchReply("book://h/e", "book://h/d"), "book://h/e");
}

TEST_F(DownloadControllerTest, AResolvedPageBookTakesTheTypeOfTheReply) {
  const struct {
    const char* media;
    int32_t type;
    const char* file;
  } cases[] = {{"book/graphpdg", 2, "b9/b9.pdz"}, {"book/epubpdg", 6, "b9/b9.pdzx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.media);
    // The result isn't kept, and the file is later read under the folder from SetUp, so each call
    // has to yield the same path.
    freshPrivateFolder();
    fvBookSQLite().exec_sql("DELETE FROM local_book");
    cell->events.clear();
    service.onText("/path", controllerReply(c.media, service.url("/b9.file")));
    serveFile("/b9.file", downloadBody(20000));
    // The book starts out as the listed type, and the reply's media type replaces it. That also
    // settles the extension: type 2 is saved as .pdz and type 6 as .pdzx.
    auto controller = controllerFor(book_info::kTypeListedPdz, bookAddress());
    controller->startDownload();
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_EQ(cell->outcomes(), std::vector<std::string>{"done"});
    EXPECT_EQ(readDownloadedFile(folder + "/" + c.file), downloadBody(20000));
    const auto stored = row();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->m_n_bookType, c.type);
    EXPECT_EQ(stored->m_n_status, 1);
    EXPECT_FLOAT_EQ(stored->m_f_progress, 1.0f);
    // The new type has to reach the shared object as well as the row, or the two would disagree
    // about the file's extension.
    EXPECT_EQ(book->m_n_bookType, c.type);
    // The request body is GB18030 text and is decoded before the search. If decoding fails the
    // body becomes empty and the expectations below fail. The dun and ua values come from the
    // query of the book's address, the name from setUserUUID.
    const std::string body = TextEncoding::fromGB18030(service.lastRequest("/path").body).value_or("");
    EXPECT_NE(body.find("<p name=\"dun\" value=\"reader\"/>"), std::string::npos);
    EXPECT_NE(body.find("<p name=\"ua\" value=\"pad\"/>"), std::string::npos);
    EXPECT_NE(body.find("<UserInfo Account=\"2\" name=\"u-1\"/>"), std::string::npos);
    EXPECT_NE(body.find("<Operation>DownLoad</Operation>"), std::string::npos);
  }
}

TEST_F(DownloadControllerTest, Code300WithoutASearchNumberFailsAtOnce) {
  service.onText("/path", "<Response><Code>300</Code><Message>已迁移</Message></Response>");
  auto controller = controllerFor(book_info::kTypePdzStandard, bookAddress());
  controller->startDownload();
  ASSERT_TRUE(waitForOutcomes(1));
  // The error text carries the server's code and message, and the book's address follows the bar
  // as the extra text.
  EXPECT_EQ(cell->outcomes(),
            std::vector<std::string>{"error:can't reach path server exception:code:300,error:已迁移|" + bookAddress()});
  EXPECT_EQ(service.requestCount(downloadController::kSearchPath), 0u);
}

TEST_F(DownloadControllerTest, Code300SearchesAtMostThreeTimesAndAResumeCountsAgain) {
  service.onText("/path", "<Response><Code>300</Code><Message>已迁移</Message></Response>");
  // The search hands back an address on the same path server, which answers 300 again. Without a
  // limit this would go round for ever.
  service.onJson(downloadController::kSearchPath,
                 {{"epuburl", ""}, {"downurl", "go to " + bookAddress("fvid=b9&amp;dun=again")}, {"flag", 1}});
  auto controller = controllerFor(book_info::kTypePdzStandard, bookAddress(), "rz77");
  controller->startDownload();
  ASSERT_TRUE(waitForOutcomes(1));
  // The condition never holds, so this simply runs the loop for 0.2 seconds. A fourth search or a
  // second error notice would have time to show before the counts are taken.
  RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_EQ(service.requestCount(downloadController::kSearchPath), 3u);
  // The first request plus one after each of the three searches makes four.
  EXPECT_EQ(service.requestCount("/path"), 4u);
  EXPECT_EQ(cell->outcomes().size(), 1u);
  EXPECT_EQ(controller->retryTimesForProtocol(), 3);
  EXPECT_EQ(service.lastRequest(downloadController::kSearchPath).queryValue("rzNumber"), "rz77");
  const std::string body = TextEncoding::fromGB18030(service.lastRequest("/path").body).value_or("");
  EXPECT_NE(body.find("<p name=\"dun\" value=\"again\"/>"), std::string::npos) << "\"&amp;\" became \"&\"";
  EXPECT_EQ(row()->m_remote_book_url, bookAddress("fvid=b9&dun=again")) << "the text before book:// is cut";

  // Puts the status back to 2 and starts the retry count afresh, so three more searches bring the
  // total from 3 to 6.
  controller->resumeDownload();
  EXPECT_EQ(row()->m_n_status, 2);
  ASSERT_TRUE(waitForOutcomes(2));
  RunLoop::main().runUntil([] { return false; }, 0.2);
  EXPECT_EQ(service.requestCount(downloadController::kSearchPath), 6u);
}

TEST_F(DownloadControllerTest, ASearchAnswerWithoutAnAddress) {
  service.onText("/path", "<Response><Code>300</Code></Response>");
  const struct {
    Json reply;
    const char* outcome;
  } cases[] = {{{{"downurl", ""}, {"flag", 1}, {"error", "验证错误"}}, "can't parse interface"},
               {{{"downurl", "http://h/not-a-book-address"}, {"flag", 1}}, "can't parse interface"}};
  for (const auto& c : cases) {
    cell->events.clear();
    service.onJson(downloadController::kSearchPath, c.reply);
    fvBookSQLite().exec_sql("DELETE FROM local_book");
    auto controller = controllerFor(book_info::kTypePdzStandard, bookAddress(), "rz77");
    controller->startDownload();
    ASSERT_TRUE(waitForOutcomes(1));
    RunLoop::main().runUntil([] { return false; }, 0.2);
    const auto outcomes = cell->outcomes();
    ASSERT_EQ(outcomes.size(), 1u) << "no login notice with flag 1";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It fixes the message and the server address after the bar, and leaves the rest of the
    // address open.
    EXPECT_EQ(outcomes[0].rfind(std::string("error:") + c.outcome + "|" + service.baseUrl(), 0), 0u) << outcomes[0];
  }
}

TEST_F(DownloadControllerTest, AFinishedPdfStoresItsPageCount) {
  const struct {
    std::string body;
    int32_t pages;
  } cases[] = {{[] {
                  const auto pdf = SamplePdf::textPages(300, 400, 3, 5);
                  return std::string(pdf.begin(), pdf.end());
                }(),
                3},
               {"not a PDF at all", 0}};
  for (const auto& c : cases) {
    freshPrivateFolder();
    cell->events.clear();
    fvBookSQLite().exec_sql("DELETE FROM local_book");
    serveFile("/b9.pdf", c.body);
    auto controller = controllerFor(book_info::kTypePdf, service.url("/b9.pdf"));
    // Plants a count that neither case expects, so the 0 for an unreadable file proves that the
    // count was written and not just left alone. It has to follow controllerFor, which inserts the
    // row.
    fvBookSQLite().exec_sql("UPDATE local_book SET page_num = 99 WHERE fvid = 'b9'");
    controller->startDownload();
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_EQ(cell->outcomes(), std::vector<std::string>{"done"});
    EXPECT_EQ(row()->m_n_pages, c.pages);
    EXPECT_EQ(service.requestCount("/path"), 0u) << "a PDF goes straight to the transfer";
  }
}

TEST_F(DownloadControllerTest, AnEpubGoesStraightToItsFile) {
  serveFile("/b9.epub", "PK epub bytes");
  auto controller = controllerFor(book_info::kTypeEpub, service.url("/b9.epub"));
  controller->startDownload();
  ASSERT_TRUE(waitForOutcomes(1));
  EXPECT_EQ(readDownloadedFile(folder + "/b9/b9.epub"), "PK epub bytes");
  EXPECT_EQ(service.lastRequest("/b9.epub").header("User-Agent"), "FOLIVANT/IOS");
  EXPECT_EQ(row()->m_n_pages, 0) << "not a PDF: the page count stays";
}

}  // namespace

// A download that a stalled server holds at any of its steps ends with the shutdown, within its
// wait for the workers, and the book is not reported done.
TEST_F(DownloadControllerTest, TheShutdownEndsADownloadAStalledServerHoldsAtEachStep) {
  FakeService::Answer stalled;
  stalled.stall = true;
  const struct {
    const char* step;
    std::string stalledPath;
    int32_t type;
    bool throughThePathServer;
    const char* rzid;
  } cases[] = {
      {"the path server", "/path", book_info::kTypeListedPdz, true, ""},
      {"the search after a move", downloadController::kSearchPath, book_info::kTypePdzStandard, true, "rz77"},
      {"the book's file", "/b9.epub", book_info::kTypeEpub, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    freshPrivateFolder();
    fvBookSQLite().exec_sql("DELETE FROM local_book");
    cell->events.clear();
    service.onText("/path", "<Response><Code>300</Code><Message>已迁移</Message></Response>");
    // Registered after the 300 answer on purpose: in the first case both use "/path", and the
    // stalled answer has to be the one in force. In the second case the 300 stays and moves the
    // download on to the stalled search.
    service.on(c.stalledPath, stalled);
    // The service lives through all the cases, so the count is compared with its value before this
    // download and not with zero.
    const size_t before = service.requestCount(c.stalledPath);
    auto controller =
        controllerFor(c.type, c.throughThePathServer ? bookAddress() : service.url(c.stalledPath), c.rzid);
    controller->startDownload();
    // The shutdown begins only when the request has reached the service, so the download really is
    // held at the step under test.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(c.stalledPath) > before; }));

    // Runs once per case, so a download in the next round has to be able to start after an earlier
    // shutdown.
    EXPECT_TRUE(Shutdown::run()) << "the download's workers ended within the shutdown";
    const auto outcomes = cell->outcomes();
    // Only "done" is ruled out; an error or pause notice would be accepted here.
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), "done"), 0);
    EXPECT_EQ(service.requestCount(c.stalledPath), before + 1) << "nothing asked again once the shutdown ran";
  }
}
