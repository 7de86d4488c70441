/*
 * Exercises the page calls end to end over HTTP against a FakeService, whose routes are registered
 * first and whose last request per path is read back afterwards. The study and statistics calls
 * return their answer directly as JSON, and the cover calls return plain bytes. fetchPicture
 * instead returns a cancel token and hands its Picture to a callback, so those tests must turn the
 * main run loop before they can check anything.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/course/data/service/CoursePageCalls.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/support/FakeService.h"

namespace {

// Turns a body into a string so that it compares with a literal; an empty body gives an empty
// string.
std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(ChapterStudyRules, ALinkCallIsAFormPostWithPostDataAndAnyOtherStatusIsAnError) {
  FakeService service;
  service.onText("/missing", "no", 404);
  // The address carries a leading space and a trailing newline, yet the request has to reach
  // /missing, so the builder must strip whitespace around webUrl.
  const auto post = CoursePageCalls::studyCallRequest(
      {{"webUrl", " " + service.url("/missing") + "\n"}, {"postData", {{"a", "1"}}}});
  EXPECT_EQ(post.method(), "POST");
  // The type of postData picks the method: an object makes a form POST, while the string "a=1"
  // leaves the request a GET.
  EXPECT_EQ(CoursePageCalls::studyCallRequest({{"webUrl", service.url("/x")}, {"postData", "a=1"}}).method(), "GET");
  const Json answer = CoursePageCalls::studyCallAnswer(HttpClient::shared().send(post));
  EXPECT_EQ(answer, (Json{{"result", "0"}, {"errMsg", "未知网络错误!"}}));
  EXPECT_EQ(service.lastRequest("/missing").formValue("a"), "1");
}

// The page's call sent whole: the study pages' form and the statistics pages'
// multipart form reach the service, and each answers the page's dictionary.
TEST(CoursePageCalls, TheCallsSendTheirFormsAndAnswerThePage) {
  FakeService service;
  service.onText("/ok", "fine");
  service.onText("/broken", "no", 500);
  const Json postData{{"classId", "k-301"}};
  EXPECT_EQ(CoursePageCalls::studyCall({{"webUrl", service.url("/ok")}, {"postData", postData}}),
            (Json{{"result", "1"}}));
  // Read this before the statistics call below, which hits /ok again and replaces the last
  // request.
  EXPECT_EQ(service.lastRequest("/ok").formValue("classId"), "k-301");
  EXPECT_EQ(CoursePageCalls::statisticsCall({{"webUrl", service.url("/ok")}, {"postData", postData}}, 5),
            (Json{{"result", "1"}}));
  EXPECT_EQ(service.lastRequest("/ok").method, "POST");
  // Without postData the statistics call falls back to GET, and the 500 becomes result "0" with
  // the same message as a failed study call.
  EXPECT_EQ(CoursePageCalls::statisticsCall({{"webUrl", service.url("/broken")}}, 5),
            (Json{{"result", "0"}, {"errMsg", "未知网络错误!"}}));
  EXPECT_EQ(service.lastRequest("/broken").method, "GET");
}

// A captcha picture's answer on the main queue: the bytes of a 200 answer, a
// refusal for any other status, no answer when the transport gave none; the
// no-cache request says so.
TEST(CoursePageCalls, APictureAnswersItsKindOnTheMainQueue) {
  FakeService service;
  service.onText("/picture", "PNG-BYTES");
  service.onText("/gone", "no", 404);
  FakeService::Answer stalled;
  // A stalled route gives no answer, so the 0.5 second timeout of its case is what ends the
  // request.
  stalled.stall = true;
  service.on("/stall", stalled);
  using Kind = CoursePageCalls::Picture::Kind;
  // The expected data for /gone is empty although the service sends "no": a refusal does not pass
  // the error body on.
  struct Case {
    const char* path;
    double timeout;
    bool noCache;
    Kind kind;
    std::string data;
  };
  const Case cases[] = {
      {"/picture", 10, true, Kind::kPicture, "PNG-BYTES"},
      {"/gone", 10, false, Kind::kRefused, ""},
      {"/stall", 0.5, false, Kind::kNoAnswer, ""},
  };
  for (const Case& c : cases) {
    std::optional<CoursePageCalls::Picture> answer;
    bool onMain = false;
    const HttpCancelToken token =
        CoursePageCalls::fetchPicture(service.url(c.path), c.timeout, c.noCache, [&](CoursePageCalls::Picture picture) {
          onMain = RunLoop::isMainThread();
          answer = std::move(picture);
        });
    // This must be an ASSERT because the lines below dereference the answer. The 30 second limit
    // exceeds the longest request timeout, 10 seconds, so a timed-out request can still report its
    // kind.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answer.has_value(); }, 30)) << c.path;
    EXPECT_TRUE(onMain) << c.path;
    EXPECT_EQ(answer->kind, c.kind) << c.path;
    EXPECT_EQ(text(answer->data), c.data) << c.path;
  }
  EXPECT_EQ(service.lastRequest("/picture").header("Cache-Control"), "no-cache");
  EXPECT_FALSE(service.lastRequest("/gone").hasHeader("Cache-Control"));
}

// A cancelled picture is never answered.
TEST(CoursePageCalls, ACancelledPictureIsNotAnswered) {
  FakeService service;
  FakeService::Answer late = FakeService::Answer{};
  late.body = "late";
  // The delay keeps the answer back for half a second, leaving time for the cancel to come first.
  late.delaySeconds = 0.5;
  service.on("/late", late);
  service.onText("/next", "next");
  bool cancelledAnswered = false;
  const HttpCancelToken token = CoursePageCalls::fetchPicture(
      service.url("/late"), 10, false, [&](CoursePageCalls::Picture) { cancelledAnswered = true; });
  token.cancel();
  // A later request's answer comes after the cancelled one's completion would have.
  bool nextAnswered = false;
  const HttpCancelToken next = CoursePageCalls::fetchPicture(
      service.url("/next"), 10, false, [&](CoursePageCalls::Picture) { nextAnswered = true; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nextAnswered; }, 30));
  // Drains whatever is still queued on the main loop, so that a callback already posted for the
  // cancelled request would set the flag before it is checked.
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(cancelledAnswered);
}

// The covers: the course home's takes a 200 answer's body only, the teacher home's
// any body.
TEST(CoursePageCalls, CoversTakeTheirBodies) {
  FakeService service;
  service.onText("/cover", "COVER");
  service.onText("/refused", "ERROR-PAGE", 403);
  EXPECT_EQ(text(CoursePageCalls::coverData(service.url("/cover"))), "COVER");
  EXPECT_TRUE(CoursePageCalls::coverData(service.url("/refused")).empty());
  EXPECT_EQ(text(CoursePageCalls::pictureBody(service.url("/cover"))), "COVER");
  // pictureBody keeps the 403 page, so its caller cannot tell an error body from a picture by the
  // result being non-empty.
  EXPECT_EQ(text(CoursePageCalls::pictureBody(service.url("/refused"))), "ERROR-PAGE");
}
