/*
 * Runs the blocking HTTP request class against a fake service and checks its address test, status
 * and error codes, headers, body, credentials and interruption. A request object is set up through
 * its setters, GetDataWithUrl then blocks until the transfer ends, and the outcome is read from
 * the same object. A true result goes with status 200 here, while -1 stands for a status or error
 * code that was not obtained.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/foundation/Asyhttp_request.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/NetError.h"
#include "tests/support/TemporaryAppHome.h"
#include "tests/support/FakeService.h"

namespace {

class AsyhttpRequestTest : public TemporaryAppHome {
 protected:
  FakeService service;
};

// Builds the text from the whole byte range, so a zero byte would not cut it short.
std::string bodyOf(const Asyhttp_request& request) {
  return std::string(request.revData().begin(), request.revData().end());
}

TEST_F(AsyhttpRequestTest, AddressCheck) {
  // An address needs at least 10 characters and the scheme http or https in either case. The ftp
  // address has 20 characters, so it is refused for its scheme alone.
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"http://a.b", true},  // exactly 10 characters
      {"http://a.", false},  // 9
      {"HTTPS://HOST.TEST/x", true}, {"ftp://host.test/file", false}, {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Asyhttp_request::isFetchableUrl(c.url), c.accepted) << c.url;

  Asyhttp_request request;
  EXPECT_FALSE(request.GetDataWithUrl("http://a."));
  EXPECT_NE(request.extraMsg().find("Url为空或不合法！"), std::string::npos);
  // A refused address leaves both codes at -1; the reason is found only in extraMsg.
  EXPECT_EQ(request.netStatusCode(), -1);
  EXPECT_EQ(request.netErrorCode(), -1);
}

TEST_F(AsyhttpRequestTest, OkAnswerAndRedirectKeepOnlyTheFinalBody) {
  service.onText("/final", "final body");
  service.onRedirect("/start", service.url("/final"));
  Asyhttp_request request;
  EXPECT_TRUE(request.GetDataWithUrl(service.url("/start")));
  EXPECT_EQ(request.netStatusCode(), 200);
  EXPECT_EQ(bodyOf(request), "final body");
  EXPECT_EQ(service.lastRequest("/final").method, "GET");
}

TEST_F(AsyhttpRequestTest, ErrorStatusKeepsItsBody) {
  service.onText("/missing", "not here", 404);
  Asyhttp_request request;
  // False covers answers with an error status too, so a caller has to look at netStatusCode to
  // tell a 404 from a transfer that got no answer.
  EXPECT_FALSE(request.GetDataWithUrl(service.url("/missing")));
  EXPECT_EQ(request.netStatusCode(), 404);
  EXPECT_EQ(bodyOf(request), "not here");
}

TEST_F(AsyhttpRequestTest, TimeOutReportsMinus1001) {
  FakeService::Answer stalled;
  // The service takes the request but does not answer, so only the limit of 0.3 seconds set below
  // can end the call.
  stalled.stall = true;
  service.on("/stall", stalled);
  Asyhttp_request request;
  request.setFTimeOut(0.3);
  EXPECT_FALSE(request.GetDataWithUrl(service.url("/stall")));
  EXPECT_EQ(request.netErrorCode(), NetError::kTimedOut);
  EXPECT_EQ(request.netStatusCode(), -1);
}

TEST_F(AsyhttpRequestTest, UserAgentComesFromDefaultsUnlessSet) {
  service.onText("/ua", "ok");
  // The default has to be stored before the request runs; a User-Agent set on the request itself
  // takes precedence over it, as the second half shows.
  NSUserDefaults::standardUserDefaults().setString("LegacyClient/1.0",
                                                   Asyhttp_request::kDefaultNetAgentKey);
  Asyhttp_request plain;
  ASSERT_TRUE(plain.GetDataWithUrl(service.url("/ua")));
  EXPECT_EQ(service.lastRequest("/ua").header("User-Agent"), "LegacyClient/1.0");

  Asyhttp_request custom;
  // The value comes first and the header's name second. Setting the same name again replaces the
  // earlier value.
  custom.SetHttpHeaderValue("first", "User-Agent");
  custom.SetHttpHeaderValue("Mine/2", "User-Agent");
  custom.SetHttpHeaderValue("v", "X-Extra");
  ASSERT_TRUE(custom.GetDataWithUrl(service.url("/ua")));
  EXPECT_EQ(service.lastRequest("/ua").header("User-Agent"), "Mine/2");
  EXPECT_EQ(service.lastRequest("/ua").header("X-Extra"), "v");
}

TEST_F(AsyhttpRequestTest, PostBodyIsUtf8WithItsByteLength) {
  service.onText("/post", "ok");
  Asyhttp_request request;
  request.setRequestMethodType(Asyhttp_request::kMethodPost);
  request.setHttpRequestBody("中文");
  ASSERT_TRUE(request.GetDataWithUrl(service.url("/post")));
  const auto seen = service.lastRequest("/post");
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, "中文");
  // The length counts bytes, not characters: two characters of three UTF-8 bytes each make 6.
  EXPECT_EQ(seen.header("Content-Length"), "6");
}

TEST_F(AsyhttpRequestTest, CredentialsAnswerTheChallenge) {
  // Challenges a request without credentials with a 401 and otherwise sends the Authorization
  // header back as the body, which lets the test read what the client sent.
  service.on("/protected", [](const FakeService::Request& request) {
    FakeService::Answer answer;
    if (request.header("Authorization").empty()) {
      answer.status = 401;
      answer.headers = {{"WWW-Authenticate", "Basic realm=\"catalogue\""}};
    } else {
      answer.body = request.header("Authorization");
    }
    return answer;
  });
  Asyhttp_request without;
  EXPECT_FALSE(without.GetDataWithUrl(service.url("/protected")));
  EXPECT_EQ(without.netStatusCode(), 401);

  Asyhttp_request with;
  with.setCredentialUser("reader");
  with.setCredentialPswd("secret");
  ASSERT_TRUE(with.GetDataWithUrl(service.url("/protected")));
  EXPECT_EQ(bodyOf(with), "Basic cmVhZGVyOnNlY3JldA==");
}

TEST_F(AsyhttpRequestTest, QuitDuringSlowDownloadEndsTheWait) {
  FakeService::Answer slow;
  // 4096 bytes in pieces of 16 make 256 pieces, and at 0.05 seconds each the download would last
  // about 12.8 seconds. An end within the 5 seconds allowed below must therefore come from
  // QuitNetWork.
  slow.body = std::string(4096, 'x');
  slow.chunkSize = 16;
  slow.chunkDelaySeconds = 0.05;
  service.on("/slow", slow);
  Asyhttp_request request;
  std::atomic<bool> done{false};
  // Starts as true, so the false expected at the end has to come from the call.
  std::atomic<bool> result{true};
  // GetDataWithUrl blocks its thread, so it runs on a worker while the main thread interrupts it.
  std::thread worker([&] {
    result = request.GetDataWithUrl(service.url("/slow"));
    done = true;
  });
  // Waits until the service has seen the request, so that the interruption meets a running
  // transfer and not one still to begin.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/slow") > 0; }, 5.0));
  request.QuitNetWork();
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 5.0));
  worker.join();
  EXPECT_FALSE(result);
  EXPECT_TRUE(request.userInterrupt());
}

}  // namespace
