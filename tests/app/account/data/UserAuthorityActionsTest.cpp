/*
 * Checks that loginWithUrl takes a 200 reply with text as a login, keeps the HTTP status of other
 * replies and gives status code 0 when no reply comes.
 */
#include "app/account/data/UserAuthorityActions.h"

#include <gtest/gtest.h>

#include "tests/support/FakeService.h"
#include "tests/support/TemporaryAppHome.h"

namespace {

class UserAuthorityActionsTest : public TemporaryAppHome {};

TEST_F(UserAuthorityActionsTest, OnlyAFilledSuccessCountsAndTheStatusIsKept) {
  FakeService service;
  service.onText("/ok", "{\"result\":1}");
  service.onText("/empty", "");
  service.onText("/error", "{\"result\":1}", 500);
  // An empty 200 reply is no login, and neither is a 500 whose body says success. "/missing" has
  // no scripted reply and is answered with 404. The page text is expected exactly where status is
  // true, so the body of the failed reply is not handed on.
  const struct {
    const char* path;
    bool status;
    int code;
  } cases[] = {{"/ok", true, 200}, {"/empty", false, 200}, {"/error", false, 500}, {"/missing", false, 404}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    UserAuthorityActions actions;
    const loginResult result = actions.loginWithUrl(service.url(c.path) + "?unchanged=1");
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.statusCode, c.code);
    EXPECT_EQ(result.htmlValue.has_value(), c.status);
    EXPECT_FALSE(actions.userInterrupt());
  }
  EXPECT_EQ(*UserAuthorityActions().loginWithUrl(service.url("/ok")).htmlValue, "{\"result\":1}");
  EXPECT_EQ(service.lastRequest("/error").queryValue("unchanged"), "1") << "the address goes as it is";
}

TEST_F(UserAuthorityActionsTest, NoReplyHasNoStatus) {
  int port = 0;
  {
    // The service ends with this block, but its port number is kept, so the request below goes to
    // a port that had a listener a moment ago and now has none.
    FakeService gone;
    port = gone.port();
  }
  const loginResult result =
      UserAuthorityActions().loginWithUrl("http://127.0.0.1:" + std::to_string(port) + "/apis/login/userLogin.do");
  EXPECT_FALSE(result.status);
  EXPECT_EQ(result.statusCode, 0);
}

}  // namespace
