/*
 * Runs parse and parseFeedbackWithCookie against a FakeService and checks the return code together
 * with the list left in the parser. A fetch that fails, is cut off or is interrupted must give -1
 * and an empty list. Answers are registered before the call, and the test that interrupts a
 * running fetch needs a second thread, because parse blocks until it is done.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/foundation/replies/jsonParser.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpHeaders.h"
#include "tests/support/TemporaryAppHome.h"
#include "tests/support/FakeService.h"

namespace {

class jsonParserFetchTest : public TemporaryAppHome {
 protected:
  FakeService service;

  // Sets the kind on each call, so one from an earlier call cannot leak in. The default 0 leaves
  // the choice of reader to the address.
  int64_t parse(const std::string& path, int64_t kind = 0) {
    parser.setRequestUrl(service.url(path));
    parser.setJsonType(kind);
    return parser.parse();
  }

  jsonParser parser;
};

const char* kBookHits = R"({"hitcount":2,"results":[{"title":"One"},{"title":"Two"}]})";

TEST_F(jsonParserFetchTest, FetchesAndReadsAHitList) {
  service.onText("/search", kBookHits);
  EXPECT_EQ(parse("/search?channel=search&sw=x"), 0);
  EXPECT_EQ(recordsOf<book_info>(parser.infoArray()).size(), 2u);
  EXPECT_EQ(parser.totalResultPages(), 2);
  EXPECT_EQ(service.lastRequest("/search").queryValue("channel"), "search");
}

TEST_F(jsonParserFetchTest, FailedFetchesGiveMinusOneAndAnEmptyList) {
  service.onText("/error", kBookHits, 500);
  service.onText("/empty", "");
  service.onText("/html", "<html>not json</html>");
  for (const char* path : {"/error?channel=search&", "/empty?channel=search&",
                           "/html?channel=search&", "/absent?channel=search&"}) {
    // Old results are planted first, so the empty list and the zero total prove that parse cleared
    // them. The 500 answer carries a readable hit list, so its status alone must make it fail.
    parser.setInfoArray({Json("stale")});
    parser.setTotalResultPages(9);
    EXPECT_EQ(parse(path), -1) << path;
    EXPECT_TRUE(parser.infoArray().empty()) << path;
    EXPECT_EQ(parser.totalResultPages(), 0) << path;
  }
}

TEST_F(jsonParserFetchTest, AnAnswerCutOffAfterItsHeadIsAFailure) {
  FakeService::Answer cut;
  cut.body = std::string(R"({"hitcount":1,"results":[{"title":"One"}]})") + std::string(4000, ' ');
  // The object fills the first 42 of 4042 body bytes, so what arrives would parse as one hit.
  cut.cutAfterBytes = 44;  // the JSON object is whole, the announced body is not
  service.on("/cut", cut);
  EXPECT_EQ(parse("/cut?channel=search&"), -1);
  EXPECT_TRUE(parser.infoArray().empty());
}

// Without an address parse gives up before it clears anything, unlike a fetch that fails.
TEST_F(jsonParserFetchTest, NoAddressLeavesTheResultsAlone) {
  parser.setInfoArray({Json("kept")});
  parser.setRequestUrl("");
  EXPECT_EQ(parser.parse(), -1);
  EXPECT_EQ(parser.infoArray().size(), 1u);
}

TEST_F(jsonParserFetchTest, ZeroBytesAndLineBreaksInTheBody) {
  FakeService::Answer answer;
  // The zero byte is joined on as its own string, because a plain literal would be cut short at
  // it.
  answer.body = std::string(R"({"hitcount":1,"results":[{"title":"Al)") + std::string(1, '\0') +
                "pha\r\nBeta\"}]}";
  service.on("/zero", answer);
  EXPECT_EQ(parse("/zero?channel=search&"), 0);
  auto books = recordsOf<book_info>(parser.infoArray());
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0]->m_book_name, "AlphaBeta");
}

TEST_F(jsonParserFetchTest, InterruptDuringTheFetchGivesMinusOneAndAnEmptyList) {
  FakeService::Answer stalled;
  stalled.stall = true;
  service.on("/slow", stalled);
  parser.setRequestUrl(service.url("/slow?channel=searchJour&sw=x"));
  // 1 is neither of the results expected from parse, so the -1 checked at the end must have been
  // stored by the worker.
  std::atomic<int64_t> result{1};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = parser.parse();
    done = true;
  });
  // The interruption has to wait until the request has arrived: one that comes before parse is
  // forgotten, and the worker would then hang on the stalled answer.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/slow") > 0; }, 5.0));
  parser.InterruptPaser();
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 5.0));
  worker.join();
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(parser.infoArray().empty());
}

TEST_F(jsonParserFetchTest, InterruptBeforeParseIsForgotten) {
  service.onText("/search", kBookHits);
  parser.InterruptPaser();
  EXPECT_EQ(parse("/search?channel=search&"), 0);
  EXPECT_EQ(parser.infoArray().size(), 2u);
}

TEST_F(jsonParserFetchTest, FeedbackNeedsAnOkJsonAnswer) {
  const char* messages = R"({"result":1,"msg":[{"id":1,"type":2,"content":"hello"}]})";
  service.onText("/feedback", messages);
  service.onText("/feedback-error", messages, 500);
  service.onText("/feedback-html", "<html>");
  parser.setJsonType(jsonParser::kFeedbackMessages);

  parser.setRequestUrl(service.url("/feedback"));
  EXPECT_EQ(parser.parseFeedbackWithCookie(false), 0);
  auto received = recordsOf<FeedbackInfo>(parser.infoArray());
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]->message, "hello");

  // The list still holds the message read above, so finding it empty shows that a failed call
  // clears it.
  for (const char* path : {"/feedback-error", "/feedback-html", "/feedback-absent"}) {
    parser.setRequestUrl(service.url(path));
    EXPECT_EQ(parser.parseFeedbackWithCookie(false), -1) << path;
    EXPECT_TRUE(parser.infoArray().empty()) << path;
  }
}

TEST_F(jsonParserFetchTest, FeedbackCookieSwitch) {
  service.onText("/indicator", R"({"result":1,"msg":{"count":2}})");
  HttpHeaders headers;
  headers.add("Set-Cookie", "session=abc; Path=/");
  // This storage is shared by the whole process, so the test empties it at its end. Path=/ makes
  // the cookie apply to /indicator.
  HttpCookieStorage::sharedHTTPCookieStorage().setCookiesFromHeaders(headers, service.url("/"));
  parser.setJsonType(jsonParser::kFeedbackIndicator);
  parser.setRequestUrl(service.url("/indicator"));

  ASSERT_EQ(parser.parseFeedbackWithCookie(true), 0);
  EXPECT_EQ(service.lastRequest("/indicator").cookie("session"), "abc");
  ASSERT_EQ(valuesOf(parser.infoArray()).size(), 1u);
  EXPECT_EQ(valuesOf(parser.infoArray())[0]["count"], 2);

  // The cookie is still stored here, so only the false argument can account for the missing
  // header.
  ASSERT_EQ(parser.parseFeedbackWithCookie(false), 0);
  EXPECT_FALSE(service.lastRequest("/indicator").hasHeader("Cookie"));
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
}

}  // namespace
