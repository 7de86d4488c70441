/*
 * Drives the shared entry controller from an open request to the reader screen it hands over, or
 * to the message it fails with. A recorder set as the delegate keeps the calls in order, and the
 * tests compare that list exactly. Remote opens go either through a book-path lookup or through a
 * download into a cache folder, local ones through a file copy or a ready record. The arguments
 * handed to the reader are read back from stub screens. The controller is shared by all tests, so
 * each one sets its delegate at the start and cancels at the end.
 */
#include "app/pagebook/screens/entry/CommonReaderController.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/screens/entry/UIPreviewViewController.h"
#include "app/widgets/MessageView.h"
#include "platform/crypto/Md5.h"
#include "tests/app/pagebook/screens/entry/ReaderEntryFixture.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SamplePdf.h"

namespace reader_entry_test {

// Every call the entry makes, in order.
class Recorder : public CommonReaderControllerDelegate {
 public:
  void commonReaderControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override {
    // Holding the reader keeps it alive after the callback, so tests can inspect it or pass it
    // back to the controller later.
    readers.push_back(reader);
    const std::string name = ScreenMakers::nameOf(*reader);
    // Screens that ScreenMakers has no name for are told apart by type: the preview controller
    // gets its class name and others become "screen".
    events.push_back("prepared " + (name.empty() ? (dynamic_cast<UIPreviewViewController*>(reader.get()) ? std::string("UIPreviewViewController") : std::string("screen")) : name));
  }
  void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override {
    events.push_back("failed " + message);
  }
  void commonReaderControllerWillStartDownloadResource() override { events.push_back("will start"); }
  // Progress is kept out of the event list, because the number of these calls depends on how the
  // data arrives and would upset the exact comparisons. The initial -1 shows that none was
  // reported.
  void commonReaderControllerResourceDownloadingProgress(float fraction) override { lastProgress = fraction; }
  void commonReaderControllerDidFinishedDownloadResource() override { events.push_back("finished download"); }
  void commonReaderControllerDidFailedDownLoadResource() override { events.push_back("failed download"); }

  std::vector<std::string> events;
  std::vector<std::shared_ptr<UIViewController>> readers;
  float lastProgress = -1;
};

std::shared_ptr<book_info> bookOfType(int32_t type, const std::string& name = {}) {
  auto book = std::make_shared<book_info>();
  book->m_n_bookType = type;
  book->m_book_name = name;
  book->m_fvid = "b1";
  book->m_file_dir = "b1";
  return book;
}

}  // namespace reader_entry_test

class CommonReaderControllerTest : public ReaderEntryFixture {
 protected:
  // The base class must build the window and the app home first. The recorder is new for each
  // test, while the controller it is attached to is not.
  void SetUp() override {
    ReaderEntryFixture::SetUp();
    entry().setDelegate(recorder);
  }
  void TearDown() override {
    // Cancelling comes before the base class takes down the root screen and window, so that no
    // running open can still reach them or the recorder.
    entry().clearDelegatesAndCancel();
    ReaderEntryFixture::TearDown();
  }
  static CommonReaderController& entry() { return CommonReaderController::sharedController(); }
  // Waits until the entry has made its last call of an open.
  bool awaitEnd(double seconds = 15) {
    // An open ends with "prepared ..." or "failed <message>". "failed download" has the same
    // beginning but is only a step before the final message, so it is excluded by name. Events
    // left from an earlier open would satisfy the wait at once; clear the list before opening
    // again.
    return await(
        [&] {
          for (const auto& e : recorder->events) {
            if (e.rfind("prepared", 0) == 0 || (e.rfind("failed ", 0) == 0 && e != "failed download")) return true;
          }
          return false;
        },
        seconds);
  }
  void open(const std::string& url, int64_t type, const std::string& uid = {}, bool rangeLimited = false) {
    entry().openRemoteResource("书", type, uid, url, rangeLimited, "user-1", true);
  }
  std::vector<std::string> events() const { return recorder->events; }

  std::shared_ptr<reader_entry_test::Recorder> recorder = std::make_shared<reader_entry_test::Recorder>();
};

TEST_F(CommonReaderControllerTest, AddressesThatFailBeforeAnythingIsFetched) {
  // Counts lookups, so the test can show at its end that neither the book-path request nor the
  // loopback service was touched.
  int requests = 0;
  BookPathResolution::setRequest([&](const BookPathResolution::Query&) {
    ++requests;
    return BookPathResolution::Answer{};
  });
  // Book links are refused unless usestyle is 1 and the scheme is in lower case. Other addresses
  // must begin with a web scheme, so even a leading space fails. The type is checked next, and
  // then the uid, which may not lead out of its folder because it becomes part of a path.
  const struct {
    std::string url;
    int64_t type;
    std::string uid;
    std::string message;
  } cases[] = {
      {"book://127.0.0.1:1/path?fvid=1", 2, "", "错误的资源地址!"},
      {"book://127.0.0.1:1/path?fvid=1&usestyle=2", 2, "", "错误的资源地址!"},
      {"BOOK://127.0.0.1:1/path?fvid=1&usestyle=1", 2, "", "错误的资源地址!"},
      {"ftp://127.0.0.1:1/a.pdf", 10, "", "错误的资源地址!"},
      {"", 10, "", "错误的资源地址!"},
      {" http://127.0.0.1:1/a.pdf", 10, "", "错误的资源地址!"},
      {"http://127.0.0.1:1/a", 0, "", "暂不支持的资源类型!"},
      {"http://127.0.0.1:1/a", 1, "", "暂不支持的资源类型!"},
      {"https://127.0.0.1:1/a", 12, "", "暂不支持的资源类型!"},
      {"http://127.0.0.1:1/a", 7, "", "暂不支持的资源类型!"},
      {"http://127.0.0.1:1/a.pdf", 10, "../up", "错误的资源地址!"},
      {"http://127.0.0.1:1/a.pdf", 10, "a/b", "错误的资源地址!"},
  };
  for (const auto& c : cases) {
    recorder->events.clear();
    open(c.url, c.type, c.uid);
    ASSERT_TRUE(awaitEnd()) << c.url;
    EXPECT_EQ(events(), std::vector<std::string>{"failed " + c.message}) << c.url << " type " << c.type;
    // No settling is needed here: a refused open has stopped working by the time its failure is
    // seen.
    EXPECT_FALSE(entry().isWorking());
  }
  EXPECT_EQ(requests, 0);
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(CommonReaderControllerTest, ARangeLimitedBookLinkOpensThePageReaderAtItsPage) {
  std::vector<BookPathResolution::Query> queries;
  // Standing in for the lookup, this keeps the query for the checks below and returns a record
  // whose type and page count the link does not contain.
  BookPathResolution::setRequest([&](const BookPathResolution::Query& query) {
    queries.push_back(query);
    BookPathResolution::Answer answer;
    answer.responseErrorCode = 0;
    answer.book = std::make_shared<book_info>();
    answer.book->m_fvid = "12345";
    answer.book->m_n_bookType = 12;
    answer.book->m_n_pages = 250;
    return answer;
  });
  // The link mixes "&amp;" and "&" as separators, writes one key in capitals and ends with a key
  // that has no value; all of this must parse. It also has both fvid=9 and fvnum=12345, and the
  // book number is taken from fvnum.
  open("book://books.test/fv/path?fvid=9&amp;fvnum=12345&amp;pagenum=12&pagetype=6&ua=agent&dun=reader&USESTYLE=1&flag",
       12, "", true);
  ASSERT_TRUE(awaitEnd());
  EXPECT_EQ(events(), std::vector<std::string>{"prepared ReaderViewController"});
  ASSERT_EQ(queries.size(), 1u);
  // The service address is the link with its scheme changed to http and its query removed.
  EXPECT_EQ(queries[0].serviceUrl, "http://books.test/fv/path");
  EXPECT_EQ(queries[0].bookNumber, "12345");
  EXPECT_EQ(queries[0].ua, "agent");
  EXPECT_EQ(queries[0].dun, "reader");
  EXPECT_EQ(queries[0].userUUID, "user-1");

  const Json arguments = lastStubArguments(ReaderScreens::kReaderViewController);
  ASSERT_TRUE(arguments.is_object());
  // The window is centred on the link's pagenum, 12, with five pages on either side. The same
  // number goes into the record twice, as the current page and, in text form, as the start page.
  EXPECT_EQ(arguments["sectionRange"], (Json{{"startPage", 12}, {"range", 5}}));
  EXPECT_EQ(arguments["bookInfo"]["currentPage"], 12);
  EXPECT_EQ(arguments["bookInfo"]["currentPageType"], 6);
  EXPECT_EQ(arguments["bookInfo"]["startPage"], "12");
  // The folder is named after the number in the answer, not after anything in the link.
  EXPECT_EQ(arguments["bookInfo"]["fileDir"], "12345");
  EXPECT_EQ(arguments["bookInfo"]["bookSource"], 1);
  EXPECT_EQ(arguments["user"], (Json{{"uuid", "user-1"}, {"status", true}}));

  // Not range-limited: no section range, the record's own page.
  recorder->events.clear();
  open("book://books.test/fv/path?fvnum=12345&pagenum=12&pagetype=6&usestyle=1", 12);
  ASSERT_TRUE(awaitEnd());
  const Json plain = lastStubArguments(ReaderScreens::kReaderViewController);
  EXPECT_FALSE(plain.contains("sectionRange"));
  EXPECT_EQ(plain["bookInfo"]["currentPage"], 0);
}

TEST_F(CommonReaderControllerTest, ABookPathAnswerWithoutABookReportsItsTextOrTheStockOne) {
  // The server's own text is used when there is one, otherwise the stock message. A response code
  // of 0 is not enough for success: a book with no pages fails, and so does one whose number
  // contains a path step, since that number names a folder.
  const struct {
    int code;
    int pages;
    std::string fvid;
    std::string errorMsg;
    std::string message;
  } cases[] = {
      {1, 250, "7", "书籍不存在", "书籍不存在"},
      {1, 250, "7", "", "获取资源信息失败!"},
      {0, 0, "7", "", "获取资源信息失败!"},
      {0, 250, "../7", "", "获取资源信息失败!"},
  };
  for (const auto& c : cases) {
    BookPathResolution::setRequest([&](const BookPathResolution::Query&) {
      BookPathResolution::Answer answer;
      answer.responseErrorCode = c.code;
      answer.errorMsg = c.errorMsg;
      answer.book = std::make_shared<book_info>();
      answer.book->m_fvid = c.fvid;
      answer.book->m_n_pages = c.pages;
      return answer;
    });
    recorder->events.clear();
    open("book://books.test/p?fvid=7&usestyle=1", 12);
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(events(), std::vector<std::string>{"failed " + c.message}) << c.fvid << " " << c.code;
  }
}

TEST_F(CommonReaderControllerTest, ARuleNamedBookFetchesItsRuleFileOnce) {
  // Each fetch is noted with its address, book and user, so one comparison after both opens covers
  // the arguments as well as the count.
  std::vector<std::string> fetched;
  BookPathResolution::setRequest([](const BookPathResolution::Query&) {
    BookPathResolution::Answer answer;
    answer.responseErrorCode = 0;
    answer.book = std::make_shared<book_info>();
    answer.book->m_fvid = "8001";
    answer.book->m_n_bookType = 3;
    answer.book->m_n_pages = 10;
    // The rule file's address is derived from this page address by replacing its last part:
    // .../8001/000001.pdg gives .../8001/InfoRule.dat.
    answer.book->m_remote_pdg_url = "http://pages.test/book/8001/000001.pdg";
    return answer;
  });
  BookPathResolution::setRuleFileFetch([&](const book_info& book, const std::string& url, const std::string& user) {
    fetched.push_back(url + " " + book.m_fvid + " " + user);
    return std::optional<std::vector<uint8_t>>(std::vector<uint8_t>{'r', 'u', 'l', 'e'});
  });
  // The first open stores the rule file in the book's folder; the second finds it there and does
  // not fetch again. The lookup itself is answered both times.
  for (int i = 0; i < 2; ++i) {
    recorder->events.clear();
    open("book://books.test/p?fvid=8001&usestyle=1", 3);
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(events(), std::vector<std::string>{"prepared ReaderViewController"});
  }
  EXPECT_EQ(fetched, std::vector<std::string>{"http://pages.test/book/8001/InfoRule.dat 8001 user-1"});
  std::ifstream file(privateFolder() + "/8001/InfoRule.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "rule");
}

TEST_F(CommonReaderControllerTest, ADownloadedPdfOpensAndItsCachedCopyOpensWithoutADownload) {
  const auto pdf = SamplePdf::textPages(300, 400, 3, 1);
  FakeService::Answer file;
  file.body = std::string(pdf.begin(), pdf.end());
  file.contentType = "application/pdf";
  service.on("/files/sample.pdf", file);
  const std::string url = service.url("/files/sample.pdf");
  // With no uid given, the controller uses the MD5 of the address. The same address therefore
  // leads to the same cache folder, which is how the second open finds its copy.
  const std::string uid = Md5::hex(std::string_view(url));

  open(url, 10);
  // The working state is set before the open call returns, not when the download begins to
  // deliver.
  EXPECT_TRUE(entry().isWorking());
  ASSERT_TRUE(awaitEnd());
  EXPECT_EQ(events(), (std::vector<std::string>{"will start", "finished download", "prepared ReaderViewController"}));
  EXPECT_FLOAT_EQ(recorder->lastProgress, 1.0f);
  const Json arguments = lastStubArguments(ReaderScreens::kReaderViewController);
  EXPECT_EQ(arguments["bookInfo"]["bookType"], 10);
  // The page count is read from the downloaded file, which was made with three pages.
  EXPECT_EQ(arguments["bookInfo"]["pages"], 3);
  EXPECT_EQ(arguments["bookInfo"]["bookName"], "书");
  EXPECT_EQ(arguments["bookInfo"]["fvid"], uid);
  EXPECT_EQ(arguments["bookInfo"]["fileDir"], "onlinecache_" + uid);
  EXPECT_EQ(arguments["bookInfo"]["bookSource"], 0);
  EXPECT_TRUE(exists(privateFolder() + "/onlinecache_" + uid + "/" + uid + ".pdf"));
  // Posted work and the fading hint are left to finish before the working state is read.
  settle();
  EXPECT_FALSE(entry().isWorking());

  recorder->events.clear();
  open(url, 10);
  ASSERT_TRUE(awaitEnd());
  // A cached copy skips the whole download sequence, so neither "will start" nor "finished
  // download" is reported. The service's request count stays at 1.
  EXPECT_EQ(events(), std::vector<std::string>{"prepared ReaderViewController"});
  EXPECT_EQ(service.requestCount("/files/sample.pdf"), 1u);

  // Clearing the cache removes the book's folder as well as the file in it.
  entry().clearDataCache();
  EXPECT_FALSE(exists(privateFolder() + "/onlinecache_" + uid));
}

TEST_F(CommonReaderControllerTest, AFailedDownloadLeavesNoCacheFolder) {
  service.onText("/files/missing.pdf", "<html>not here</html>", 404);
  open(service.url("/files/missing.pdf"), 10, "missing");
  ASSERT_TRUE(awaitEnd());
  // A failed download makes two calls: the download step first, then the message that ends the
  // open. The page sent with the 404 is not kept as a file.
  EXPECT_EQ(events(), (std::vector<std::string>{"will start", "failed download", "failed 亲，您的网络出错了哦"}));
  EXPECT_FALSE(exists(privateFolder() + "/onlinecache_missing"));

  // A file that is no PDF downloads, but gives no record.
  service.onText("/files/broken.pdf", "no pdf at all");
  recorder->events.clear();
  open(service.url("/files/broken.pdf"), 10, "broken");
  ASSERT_TRUE(awaitEnd());
  EXPECT_EQ(events(), (std::vector<std::string>{"will start", "finished download", "failed 资源文件打开失败!"}));

  // A container of type 2 has no record builder.
  recorder->events.clear();
  open(service.url("/files/broken.pdf"), 2, "container");
  ASSERT_TRUE(awaitEnd());
  EXPECT_EQ(events(), (std::vector<std::string>{"will start", "finished download", "failed 资源文件打开失败!"}));
}

TEST_F(CommonReaderControllerTest, ADownloadThatStallsTimesOut) {
  FakeService::Answer stall;
  stall.stall = true;
  service.on("/files/slow.pdf", stall);
  open(service.url("/files/slow.pdf"), 10, "slow");
  // Waits longer than the default 15 seconds, to leave room for the download's own time limit to
  // run out.
  ASSERT_TRUE(awaitEnd(40));
  EXPECT_EQ(events(), (std::vector<std::string>{"will start", "failed download", "failed 网络超时，请稍后重试"}));
  EXPECT_FALSE(exists(privateFolder() + "/onlinecache_slow"));
}

TEST_F(CommonReaderControllerTest, ACancelDuringADownloadSilencesTheOpen) {
  FakeService::Answer slow;
  // The one-second delay leaves time to cancel after the request has arrived but before its answer
  // does.
  slow.delaySeconds = 1.0;
  slow.body = "late";
  service.on("/files/late.pdf", slow);
  open(service.url("/files/late.pdf"), 10, "late");
  // Cancelling only once the service has seen the request makes sure a running download is
  // stopped, not one that has yet to begin.
  ASSERT_TRUE(await([&] { return service.requestCount("/files/late.pdf") == 1; }));
  entry().clearDelegatesAndCancel();
  EXPECT_FALSE(entry().isWorking());
  // Outlasts the one-second delay, so the late answer has had its chance to cause a call. None may
  // follow "will start", not even a failure.
  settle(2.5);
  EXPECT_EQ(events(), std::vector<std::string>{"will start"});
  EXPECT_EQ(entry().delegate(), nullptr);
}

TEST_F(CommonReaderControllerTest, TheReaderFollowsTheBookType) {
  using reader_entry_test::bookOfType;
  // Types 4, 5 and 6 open the ePub reader, and 21 and 25 the preview. The other supported types
  // listed share the page reader, and 7 is refused.
  const std::pair<int32_t, std::string> cases[] = {
      {5, "prepared ePubController"},           {4, "prepared ePubController"},
      {6, "prepared ePubController"},           {25, "prepared UIPreviewViewController"},
      {21, "prepared UIPreviewViewController"}, {12, "prepared ReaderViewController"},
      {0, "prepared ReaderViewController"},     {10, "prepared ReaderViewController"},
      {31, "prepared ReaderViewController"},    {7, "failed 暂不支持的资源类型!"},
  };
  for (const auto& [type, expected] : cases) {
    recorder->events.clear();
    entry().openLocalResourceWithBookInfo(bookOfType(type), "user-1", false);
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(events(), std::vector<std::string>{expected}) << type;
  }
  // Only the events are cleared between cases, so the readers add up. Index 4 is the fifth case,
  // type 21.
  auto preview = std::dynamic_pointer_cast<UIPreviewViewController>(recorder->readers.at(4));
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->bookinfor()->m_n_bookType, 21);
  EXPECT_EQ(preview->bookinfor()->m_book_name, "");
  EXPECT_EQ(preview->bookinfor()->m_n_book_source, 0);
  EXPECT_EQ(lastStubArguments(ReaderScreens::kEpubController)["delegate"], "CommonReaderController");
  EXPECT_EQ(lastStubArguments(ReaderScreens::kReaderViewController)["user"]["status"], false);
}

TEST_F(CommonReaderControllerTest, TheEpubReaderIsKeptWhileItIsShown) {
  // Presents the reader from inside the callback, as a real host would, so the same open can be
  // tried with the reader shown and not shown.
  class Pusher : public reader_entry_test::Recorder {
   public:
    void commonReaderControllerDidPrepparedReaderViewController(
        const std::shared_ptr<UIViewController>& reader) override {
      Recorder::commonReaderControllerDidPrepparedReaderViewController(reader);
      if (present) host->presentViewController(reader, false);
    }
    UIViewController* host = nullptr;
    bool present = false;
  };
  auto pusher = std::make_shared<Pusher>();
  // A plain pointer is enough, because the fixture owns the root screen until its own teardown.
  pusher->host = root.get();
  entry().setDelegate(pusher);
  entry().openLocalResourceWithBookInfo(reader_entry_test::bookOfType(4), "user-1", false);
  ASSERT_TRUE(await([&] { return !pusher->events.empty(); }));
  // The reader was handed over but not presented, so the controller keeps no hold on it, even
  // though the recorder still does.
  EXPECT_EQ(entry().core().keptReader(), nullptr);

  pusher->present = true;
  // Emptied so that index 0 is the reader of the second open.
  pusher->readers.clear();
  entry().openLocalResourceWithBookInfo(reader_entry_test::bookOfType(5), "user-1", false);
  ASSERT_TRUE(await([&] { return !pusher->readers.empty(); }));
  EXPECT_EQ(entry().core().keptReader(), pusher->readers[0]);
  // The controller lets go of a shown reader when told that this very one can be released; until
  // then it holds the same object the delegate received.
  entry().viewCanRelease(*pusher->readers[0]);
  EXPECT_EQ(entry().core().keptReader(), nullptr);
}

TEST_F(CommonReaderControllerTest, ALocalFileIsCopiedIntoTheCacheAndOpened) {
  PdzMetadata meta;
  meta.creator = "作者";
  meta.pages = "42";
  meta.publisher = "出版社";
  meta.date = "2020";
  // Both containers hold the same page and metadata and differ only in the first argument. It
  // decides the record's type although both are opened as type 31: 1 becomes book type 2, and 2
  // becomes book type 3.
  const auto standard = PdzWriter::write(1, meta.xml(), {{"000001.pdg", {1, 2, 3}}});
  const auto ruleNamed = PdzWriter::write(2, meta.xml(), {{"000001.pdg", {1, 2, 3}}});
  const std::string first = writeFile("standard.pdz", standard);
  const std::string second = writeFile("rules.pdz", ruleNamed);

  entry().openLocalResource("标准", 31, "pdz-1", first, "user-1", true);
  ASSERT_TRUE(awaitEnd());
  EXPECT_EQ(events(), std::vector<std::string>{"prepared ReaderViewController"});
  Json book = lastStubArguments(ReaderScreens::kReaderViewController)["bookInfo"];
  EXPECT_EQ(book["bookType"], 2);
  // The page count is taken from the metadata text "42", not from the single page packed in the
  // container.
  EXPECT_EQ(book["pages"], 42);
  EXPECT_EQ(book["author"], "作者");
  EXPECT_EQ(book["fileDir"], "onlinecache_pdz-1");
  // The source is copied under the uid: folder onlinecache_pdz-1, file pdz-1.pdz. The source's own
  // name is dropped.
  EXPECT_TRUE(exists(privateFolder() + "/onlinecache_pdz-1/pdz-1.pdz"));

  recorder->events.clear();
  entry().openLocalResource("规则", 31, "pdz-2", second, "user-1", true);
  ASSERT_TRUE(awaitEnd());
  EXPECT_EQ(lastStubArguments(ReaderScreens::kReaderViewController)["bookInfo"]["bookType"], 3);

  // A missing file and a good file opened as type 2 fail with the same message. A uid of ".." is
  // refused as a bad address, because it would name the folder above, and an unknown type has its
  // own message.
  const struct {
    std::string path;
    int64_t type;
    std::string uid;
    std::string message;
  } failures[] = {
      {home.path() + "/none.pdz", 31, "x", "资源文件打开失败!"},
      {first, 2, "as-two", "资源文件打开失败!"},
      {first, 31, "..", "错误的资源地址!"},
      {first, 40, "x", "暂不支持的资源类型!"},
  };
  for (const auto& f : failures) {
    recorder->events.clear();
    entry().openLocalResource("x", f.type, f.uid, f.path, "user-1", true);
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(events(), std::vector<std::string>{"failed " + f.message}) << f.uid;
  }
}

TEST_F(CommonReaderControllerTest, TheHintCoversTheScreenAndATapOutsideItsBoxCancels) {
  // An answer that never comes keeps the hint on screen for as long as the test needs it.
  FakeService::Answer stall;
  stall.stall = true;
  service.on("/files/stalled.pdf", stall);
  open(service.url("/files/stalled.pdf"), 10, "stalled");
  ui->advance(0.1);
  MessageView* hint = entry().core().messageView();
  ASSERT_NE(hint, nullptr);
  // The hint is added to the root screen's view at its full width, so it also catches taps beside
  // its visible box.
  EXPECT_EQ(hint->superview(), root->view());
  EXPECT_EQ(hint->frame().size.width, root->view()->bounds().size.width);
  ASSERT_NE(ui->findView("正在载入数据，请稍候..."), nullptr);
  EXPECT_TRUE(entry().isWorking());

  // This point lies outside the box. The tap cancels the open at once, before the hint has faded.
  ui->tap(CGPointMake(20, 80));
  EXPECT_FALSE(entry().isWorking());
  settle(1.5);
  // Cancelling by tap is as silent as cancelling in code: no failed download and no message
  // follow.
  EXPECT_EQ(events(), std::vector<std::string>{"will start"});
  EXPECT_EQ(hint->superview(), nullptr);
}

TEST_F(CommonReaderControllerTest, ABookLinkGoesThroughTheBookPathServerAndFetchesTheRuleFile) {
  // No lookup or rule fetch is set in this test, so the built-in ones run against the loopback
  // service. The reply names this page address, and the rule file is expected beside it.
  const std::string pages = service.url("/pages/b77/000001.pdg");
  service.onText("/fv/path", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Title>青川图志</Title>"
                             "<FVID>b77</FVID><Pages>12</Pages><MediaType>book/pdg</MediaType>"
                             "<Url herf=\"" + pages + "\"/><Guide>"
                             "<Reference Title=\"正文页\" href=\"000001\" pages=\"12\"/></Guide></Response>");
  service.onText("/pages/b77/InfoRule.dat", "rules of b77");
  // The service's port is chosen at run time, so the link has to be put together here.
  const std::string link = "book://127.0.0.1:" + std::to_string(service.port()) +
                           "/fv/path?fvid=b77&ua=pad&dun=reader-1&usestyle=1&pagenum=3&pagetype=6";
  open(link, 3, "", true);
  ASSERT_TRUE(awaitEnd(20));
  ASSERT_EQ(events(), std::vector<std::string>{"prepared ReaderViewController"});
  const Json book = lastStubArguments(ReaderScreens::kReaderViewController)["bookInfo"];
  EXPECT_EQ(book["bookType"], 3);
  EXPECT_EQ(book["fvid"], "b77");
  // Title, number and type come from the server's reply, while the current page, 3, comes from the
  // link.
  EXPECT_EQ(book["bookName"], "青川图志");
  EXPECT_EQ(book["currentPage"], 3);
  EXPECT_EQ(service.requestCount("/fv/path"), 1u);
  std::ifstream file(privateFolder() + "/b77/InfoRule.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "rules of b77");

  // A rule file that is not there leaves none behind, and the book still opens.
  service.onText("/pages/b78/InfoRule.dat", "missing", 404);
  // Replaces the earlier reply on the same path. The link still says b77, but the book is now b78
  // and uses that folder, so the rule file stored before cannot be mistaken for this one's.
  service.onText("/fv/path", "<Response><FVID>b78</FVID><Pages>5</Pages><MediaType>book/pdg</MediaType>"
                             "<Url herf=\"" + service.url("/pages/b78/000001.pdg") + "\"/></Response>");
  recorder->events.clear();
  open(link, 3, "", false);
  ASSERT_TRUE(awaitEnd(20));
  EXPECT_EQ(events(), std::vector<std::string>{"prepared ReaderViewController"});
  // The body of the 404 must not be stored: a later open would take it for the book's rules.
  EXPECT_FALSE(exists(privateFolder() + "/b78/InfoRule.dat"));
}

namespace {

TEST(ReaderScreens, TheBookArgumentsComeBackAsTheRecord) {
  book_info book;
  book.m_book_name = "青川图志";
  book.m_fvid = "qingchuan-tuzhi";
  book.m_file_dir = "qingchuan-tuzhi";
  book.m_start_page = "40";
  book.m_n_bookType = book_info::kTypePdzStandard;
  book.m_n_book_source = 1;
  book.m_n_pages = 11;
  book.m_n_current_page = 4;
  book.m_n_current_page_type = 6;
  book.m_f_progress = 0.5f;
  const auto back = ReaderScreens::bookFromArguments(ReaderScreens::bookArguments(book));
  // Comparing the two argument sets covers every field they carry, with no need for an equality on
  // the record itself.
  EXPECT_EQ(ReaderScreens::bookArguments(*back), ReaderScreens::bookArguments(book));
  EXPECT_EQ(back->m_file_dir, "qingchuan-tuzhi");
  EXPECT_EQ(back->m_n_current_page_type, 6);
  // Values of the wrong JSON type are treated as absent: a number as the name gives an empty name,
  // and the text "11" as the page count gives 0.
  const auto odd = ReaderScreens::bookFromArguments(Json{{"bookName", 3}, {"pages", "11"}});
  EXPECT_EQ(odd->m_book_name, "");
  EXPECT_EQ(odd->m_n_pages, 0);

  // The reader's record keeps the book-path reply's page types, which name the pages
  // of an online book.
  auto body = std::make_shared<category_info>();
  body->m_page_type_title = "正文页";
  body->m_page_name = "000001";
  body->m_n_page_type_pages = 6;
  book.m_page_type = {body};
  book.m_page_list = {"000001.pdg"};
  // The record is made straight from the book rather than through the arguments, and must carry
  // over both the page types and the page list.
  const auto record = ReaderScreens::readerRecord(book);
  ASSERT_EQ(record->m_page_type.size(), 1u);
  EXPECT_EQ(record->m_page_type[0]->m_page_name, "000001");
  EXPECT_EQ(record->m_page_list, book.m_page_list);
}

}  // namespace
