// The detail pages' requests against a loopback service: what each makes of the
// answers it may get.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "app/academic/data/AcademicDetailRequests.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FakeService.h"

namespace {

// Labels each answer as JSON, even the empty and HTML bodies used below, so cases differ only in
// status and body.
FakeService::Answer detailAnswer(int status, const std::string& body) {
  FakeService::Answer answer;
  answer.status = status;
  answer.body = body;
  answer.contentType = "application/json";
  return answer;
}

}  // namespace

TEST(AcademicDetailRequests, HoldingsAreReadFromA200ArrayOnly) {
  FakeService service;
  // The second element has a number for its province and no include. It is kept all the same: the
  // number reads back as the text "3" and the missing list as an empty one.
  service.on("/list", detailAnswer(200, R"([{"province":"江苏","include":["南京图书馆","苏州图书馆"]},{"province":3}])"));
  service.on("/object", detailAnswer(200, R"({"province":"江苏"})"));
  service.on("/empty", detailAnswer(200, ""));
  // The body would be a valid list, so the 500 status alone must make the result empty.
  service.on("/refused", detailAnswer(500, R"([{"province":"江苏"}])"));
  for (const char* path : {"/object", "/empty", "/refused"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(AcademicDetailRequests::holdings(service.url(path)));
  }
  const auto provinces = AcademicDetailRequests::holdings(service.url("/list"));
  // Stops the test here on failure, because the lines below dereference the result and index into
  // it.
  ASSERT_TRUE(provinces);
  ASSERT_EQ(provinces->size(), 2u);
  EXPECT_EQ((*provinces)[0].province, "江苏");
  EXPECT_EQ((*provinces)[0].include, (std::vector<std::string>{"南京图书馆", "苏州图书馆"}));
  EXPECT_EQ((*provinces)[1].province, "3");
  EXPECT_TRUE((*provinces)[1].include.empty());
}

TEST(AcademicDetailRequests, CommentPagesAskTheirNumberAndPostsTellTheService) {
  FakeService service;
  // The hitcount of 41 against a single listed comment shows that the total is read from the
  // answer, not counted from the array.
  service.on("/comments", detailAnswer(200, R"({"hitcount":41,"result":[{"rzd":"ac1","username":"李","detail":"好书"}]})"));
  // The address already carries a query, so the page size (20) and then the page number (3) have
  // to be added to it without disturbing rzid.
  const auto page = AcademicDetailRequests::commentPage(service.url("/comments?rzid=ac1"), 20, 3);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->hitcount, 41);
  ASSERT_EQ(page->comments.size(), 1u);
  EXPECT_EQ(page->comments[0].m_userName, "李");
  EXPECT_EQ(page->comments[0].m_detail, "好书");
  const FakeService::Request asked = service.lastRequest("/comments");
  EXPECT_EQ(asked.queryValue("rzid"), "ac1");
  EXPECT_EQ(asked.queryValue("pageSize"), "20");
  EXPECT_EQ(asked.queryValue("pageNum"), "3");
  EXPECT_FALSE(AcademicDetailRequests::commentPage("", 20, 1)) << "no address asks nothing";

  // All three answers arrive with status 200, so only the body decides: result 1 means stored,
  // result 0 passes the service's msg on, and a body that is not JSON gives not stored with an
  // empty msg.
  struct Case {
    const char* body;
    bool stored;
    const char* msg;
  } cases[] = {
      {R"({"result":1,"msg":""})", true, ""},
      {R"({"result":0,"msg":"请先登录"})", false, "请先登录"},
      {"<html>", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Registers the same path again each round; the newest answer has to replace the previous one.
    service.on("/post", detailAnswer(200, c.body));
    const auto outcome = AcademicDetailRequests::postComment(service.url("/post?detail=x"));
    EXPECT_EQ(outcome.stored, c.stored);
    EXPECT_EQ(outcome.msg, c.msg);
  }
}

TEST(AcademicDetailRequests, ABookLookupCountsOnlyWhenItListsBooks) {
  FakeService service;
  service.on("/found", detailAnswer(200, R"({"bookinfo":[{"m_book_name":"围城"}]})"));
  service.on("/none", detailAnswer(200, R"({"bookinfo":[]})"));
  service.on("/refused", detailAnswer(404, R"({"bookinfo":[{"m_book_name":"围城"}]})"));
  // The last argument is a cancel flag. Here it is already set before the call, and the same
  // /found address that succeeds with the other flag must then fail.
  const std::atomic<bool> running{false}, cancelled{true};
  const auto found = AcademicDetailRequests::lookUpBook(service.url("/found"), {}, running);
  EXPECT_TRUE(found.ok);
  EXPECT_EQ(found.reply.at("bookinfo").size(), 1u);
  // A well-formed 200 answer with an empty bookinfo still counts as not found.
  EXPECT_FALSE(AcademicDetailRequests::lookUpBook(service.url("/none"), {}, running).ok);
  EXPECT_FALSE(AcademicDetailRequests::lookUpBook(service.url("/refused"), {}, running).ok);
  EXPECT_FALSE(AcademicDetailRequests::lookUpBook(service.url("/found"), {}, cancelled).ok) << "a cancelled lookup drops its answer";
}

TEST(AcademicDetailRequests, TheDeliveryLinkIsTheDetailsFirstUrl) {
  FakeService service;
  service.on("/detail", detailAnswer(200, R"({"firsturl":"http://d.test/magsubmit?id=1"})"));
  service.on("/nolink", detailAnswer(200, R"({"other":1})"));
  service.on("/refused", detailAnswer(500, R"({"firsturl":"http://d.test/x"})"));
  struct Case {
    const char* path;
    const char* link;
  } cases[] = {{"/detail", "http://d.test/magsubmit?id=1"}, {"/nolink", ""}, {"/refused", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Stays empty until the callback runs. A plain string could not tell "not called yet" from the
    // empty link that /nolink and /refused deliver.
    std::optional<std::string> link;
    // The callback writes to link by reference. The token is declared after link, so it is
    // destroyed first, while link still exists.
    auto token = AcademicDetailRequests::fetchDeliveryLink(service.url(c.path), [&](std::string got) { link = got; });
    // The answer is delivered while the main loop runs, so the test turns the loop itself until
    // link is set. Asserting keeps the next line from dereferencing an empty optional.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return link.has_value(); }, 20));
    EXPECT_EQ(*link, c.link);
  }
}
