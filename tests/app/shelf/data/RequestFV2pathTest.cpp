/*
 * Checks the book path request against a fake service: the XML that is sent, how the reply fills
 * the book record, and what each failure returns. The ordinary tests call the request through a
 * shelf worker and inspect both the fake service's log and the request object afterwards. Some
 * cases call the body builder or the reply parser directly, which needs the fields they use to be
 * set by hand. The stall test uses a virtual clock and its own thread, so that the main loop can
 * move time while the request is blocked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/shelf/data/download/RequestFV2path.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TextEncoding.h"
#include "tests/app/shelf/data/ShelfWorker.h"
#include "tests/support/FakeService.h"
#include "tests/support/VirtualClockTest.h"

namespace {

// The bytes are copied as they stand, so the parser gets the UTF-8 of the source text.
std::vector<uint8_t> fv2pathBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Five references sit inside the guide and one sits before it with a count of 9, which would upset
// the page numbers if it were taken. The page address is in an attribute spelled herf and the
// archive address in href, and the test expects both to be read.
const char* const kBookReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Title>青川图志</Title><Creator>青川大学图书馆</Creator>"
    "<FVID>b77</FVID><Publisher>青川大学出版社</Publisher><Date>2026</Date><Pages>251 页</Pages>"
    "<MediaType>book/graphpdg</MediaType><Url herf=\"http://pages.test/b77/000001.pdg\"/>"
    "<ZipUrl href=\"http://files.test/b77.pdz\"/>"
    "<Reference Title=\"封面页\" href=\"cov001\" pages=\"9\"/>"
    "<Guide><Reference Title=\"封面页\" href=\"cov001\" pages=\"1\"/>"
    "<Reference Title=\"版权页\" href=\"leg001\" pages=\"0\"/>"
    "<Reference Title=\"目录页\" href=\"!00001\" pages=\"2\"/>"
    "<Reference Title=\"正文页\" href=\"000003\" pages=\"250\"/>"
    "<Reference Title=\"附页\" href=\"att001\" pages=\"3\"/></Guide></Response>";

class RequestFV2pathTest : public ::testing::Test {
 protected:
  // The lambda writes to a local by reference, so the worker has to finish before this returns.
  // The check on the worker matters because 0 is both the starting value and the result of a good
  // reply.
  int32_t ask(RequestFV2path& request, const std::string& fvid = "b77", int32_t type = 2) {
    int32_t result = 0;
    EXPECT_TRUE(runOnShelfWorker([&] { result = request.request(service.url("/path"), fvid, type); }));
    return result;
  }
  FakeService service;
};

TEST_F(RequestFV2pathTest, TheRequestIsOneGb18030DocumentWithTheParametersInOrder) {
  service.onText("/path", kBookReply);
  RequestFV2path request;
  request.setUserUUID("u-1");
  request.setStrUA("pad<1>");
  request.setStrDownloadUserName("");
  EXPECT_EQ(ask(request, "b77", RequestFV2path::kOperationDownload), 0);

  const auto sent = service.lastRequest("/path");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.header("Content-Type"), "text/xml");
  // The length counts the encoded bytes, not the characters or the UTF-8 size.
  EXPECT_EQ(sent.header("Content-Length"), std::to_string(sent.body.size()));
  EXPECT_EQ(sent.header("User-Agent"), "FOLIVANT/3.9.4.2010.IOS_3.0");
  // The body is decoded so that it can be compared as UTF-8. Bytes that don't decode become an
  // empty string and fail the comparison.
  const std::string body = TextEncoding::fromGB18030(sent.body).value_or("");
  // The whole text is compared, so the order of the parameters counts too. The angle brackets in
  // the user agent must be escaped, and the empty download user name becomes unRegister in both
  // dun and username.
  EXPECT_EQ(body,
            "<?xml version=\"1.0\" encoding=\"GB2312\"?><Request><FVID>b77</FVID>"
            "<UserInfo Account=\"2\" name=\"u-1\"/><Operation>DownLoad</Operation><ResVer>0</ResVer>"
            "<ServerKey></ServerKey><AppVer>FOLIVANT/4.0.0.0001</AppVer><UrlAuth></UrlAuth><url-params>"
            "<p name=\"fvid\" value=\"b77\"/><p name=\"bed\" value=\"2010-12-18\"/>"
            "<p name=\"ua\" value=\"pad&lt;1&gt;\"/><p name=\"dun\" value=\"unRegister\"/>"
            "<p name=\"username\" value=\"unRegister\"/><p name=\"ipad_req_type\" value=\"2\"/></url-params>"
            "<ulib-info membertype=\"\" expdate=\"\" authcode=\"\"/></Request>");

  // Nothing is sent here. The body is built directly, so the book id that request() takes as an
  // argument is set on the object first.
  RequestFV2path epub;
  epub.setEpubFlag(1);
  epub.setStrDownloadUserName("读者");
  epub.strFVNum = "b77";
  const std::string epubBody = epub.requestBody(RequestFV2path::kOperationOpen);
  EXPECT_NE(epubBody.find("<Operation>Open</Operation>"), std::string::npos);
  EXPECT_NE(epubBody.find("<url-params><p name=\"req_book_type\" value=\"1\"/><p name=\"fvid\""), std::string::npos)
      << "the EPUB form is asked for first";
  EXPECT_NE(epubBody.find("<p name=\"dun\" value=\"读者\"/><p name=\"username\" value=\"读者\"/>"), std::string::npos);
  const auto encoded = TextEncoding::toGB18030(epubBody);
  ASSERT_TRUE(encoded);
  EXPECT_NE(encoded->find(*TextEncoding::toGB18030("读者")), std::string::npos);
  // Flag 1 adds req_book_type in front of the other parameters, while flag 2 leaves it out.
  epub.setEpubFlag(2);
  EXPECT_EQ(epub.requestBody(1).find("req_book_type"), std::string::npos);
}

TEST_F(RequestFV2pathTest, TheReplyFillsTheRecordAndTheGuideNumbersThePages) {
  service.onText("/path", kBookReply);
  RequestFV2path request;
  EXPECT_EQ(ask(request), 0);
  const book_info& book = *request.bookInfo;
  EXPECT_EQ(book.m_book_name, "青川图志");
  EXPECT_EQ(book.m_author, "青川大学图书馆");
  EXPECT_EQ(book.m_fvid, "b77");
  EXPECT_EQ(book.m_publisher, "青川大学出版社");
  EXPECT_EQ(book.m_publish_date, "2026");
  EXPECT_EQ(book.m_n_pages, 251);
  EXPECT_EQ(book.m_n_bookType, 2);
  EXPECT_EQ(book.m_remote_pdg_url, "http://pages.test/b77/000001.pdg");
  EXPECT_EQ(book.m_remote_book_url, "http://files.test/b77.pdz");
  EXPECT_EQ(request.responseErrorCode, 0);

  // The size is asserted, not just expected, because the loop below indexes five entries.
  ASSERT_EQ(book.m_page_type.size(), 5u) << "the Reference outside the guide is not counted";
  struct Expected {
    int32_t code, pages, first;
    const char* name;
  };
  // The first pages follow from the counts before them: 1, then 1 + 1 = 2, 2 + 2 = 4 and 4 + 248 =
  // 252. A part with no pages gets 0 and takes no number. The body gives 250 pages but is named
  // 000003, and 3 through 250 makes 248.
  const Expected expected[] = {{1, 1, 1, "cov001"}, {3, 0, 0, "leg001"}, {5, 2, 2, "!00001"},
                               {6, 248, 4, "000003"}, {0, 3, 252, "att001"}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(book.m_page_type[i]->m_n_page_type, expected[i].code);
    EXPECT_EQ(book.m_page_type[i]->m_n_page_type_pages, expected[i].pages);
    EXPECT_EQ(book.m_page_type[i]->m_n_page_num_in_book, expected[i].first);
    EXPECT_EQ(book.m_page_type[i]->m_page_name, expected[i].name);
  }
  // The sum of the parts: 1 + 0 + 2 + 248 + 3 = 254.
  EXPECT_EQ(request.m_page_num, 254);
}

TEST_F(RequestFV2pathTest, MediaTypesAndBodyNamesWithoutZeros) {
  // An unknown media type and an empty one both end up as type 3.
  const std::pair<const char*, int32_t> media[] = {
      {"book/epubpdg", 6}, {"book/graphpdg", 2}, {"book/other", 3}, {"", 3}};
  for (const auto& [text, type] : media) {
    RequestFV2path request;
    // The parser is called without a request, so the record it fills is made here.
    request.bookInfo = std::make_shared<book_info>();
    request.parseReply(fv2pathBytes(std::string("<Response><MediaType>") + text + "</MediaType></Response>"));
    EXPECT_EQ(request.bookInfo->m_n_bookType, type) << text;
  }
  RequestFV2path request;
  request.bookInfo = std::make_shared<book_info>();
  // The text breaks off inside a tag, after the code and the guide are complete. Both must still
  // be there once the parser has failed.
  request.parseReply(fv2pathBytes(
      "<Response><Code>7</Code><Guide><Reference Title=\"正文页\" href=\"a12\" pages=\"40\"/></Guide>"
      "<Title>cut off<"));
  ASSERT_EQ(request.bookInfo->m_page_type.size(), 1u);
  EXPECT_EQ(request.bookInfo->m_page_type[0]->m_n_page_type_pages, 40) << "no \"00\": the count as given";
  EXPECT_EQ(request.responseErrorCode, 7) << "what came before the fault is kept";
}

TEST_F(RequestFV2pathTest, StatusesAndRefusals) {
  // This body is not XML and holds no message, so the error text is the client's own. In the next
  // case the reply carries a message, and that one is used.
  service.onText("/path", "gone", 404);
  RequestFV2path missing;
  EXPECT_EQ(ask(missing), 404);
  EXPECT_EQ(missing.strErrorMsg, "连接服务器出错，请稍后重试") << "the client's text, not the status line's";
  EXPECT_EQ(missing.nStatusCode, 404);

  service.onText("/path", "<Response><Code>500</Code><Message>服务器忙</Message></Response>", 500);
  RequestFV2path busy;
  EXPECT_EQ(ask(busy), 500);
  EXPECT_EQ(busy.responseErrorCode, 500);
  EXPECT_EQ(busy.strErrorMsg, "服务器忙");

  // A reply that parses gives 0, whereas a body with nothing to parse gives the HTTP status even
  // when that is 200.
  service.onText("/path", "");
  RequestFV2path empty;
  EXPECT_EQ(ask(empty), 200) << "an empty 200 body";

  // Three requests have already gone to this path, so the log is cleared before checking that the
  // next call sends none.
  service.clearRequests();
  RequestFV2path noId;
  EXPECT_EQ(ask(noId, ""), -1);
  EXPECT_EQ(service.requestCount("/path"), 0u) << "nothing is sent without a book id";
}

class RequestFV2pathWaitTest : public VirtualClockTest {
 protected:
  FakeService service;
};

TEST_F(RequestFV2pathWaitTest, AnAnswerThatStallsGivesUpAfterTenSeconds) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/path", stalled);
  RequestFV2path request;
  // The main thread polls this flag while the worker runs. The plain result is read only after the
  // join, which makes the worker's write visible.
  std::atomic<bool> done{false};
  int32_t result = 0;
  std::thread worker([&] {
    result = request.request(service.url("/path"), "b77", 2);
    done.store(true);
  });
  // Time may move only once the request has reached the service. Otherwise the wait could start
  // after part of the time had already been spent.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/path") == 1; }, 10));
  // The clock stops just short of the limit, at no more than 9.5 + 0.2 = 9.7 seconds. The 0.6
  // added further down carries it to about 10.3, past the limit.
  RunLoop::main().runFor(9.5);
  RunLoop::main().runUntil([&] { return done.load(); }, 0.2);
  EXPECT_FALSE(done.load()) << "still waiting before ten seconds";
  RunLoop::main().runFor(0.6);
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 5));
  worker.join();
  EXPECT_EQ(result, -1);
  EXPECT_EQ(request.nError, -1);
}

}  // namespace
