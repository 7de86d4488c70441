/*
 * Checks how a failed or answered HTTP response is turned into a kind of error and a text for the
 * user. Each table row is one response, built from either a transport error code or an HTTP
 * status. The loop first compares its kind, then asks for the text and looks for the transport's
 * own message in the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/foundation/NetErrorTexts.h"
#include "platform/core/Log.h"
#include "platform/net/HttpResponse.h"

namespace {

// Models a request that got no usable answer; the status code keeps its default.
HttpResponse failure(int code, std::string transportText) {
  HttpResponse response;
  response.errorCode = code;
  response.errorMessage = std::move(transportText);
  return response;
}

// Models a request the server did answer. No error code or message is set, so the status alone
// decides the kind.
HttpResponse answered(int status) {
  HttpResponse response;
  response.statusCode = status;
  return response;
}

// The multi-byte characters of UTF-8 consist of bytes outside the ASCII range, so Chinese text
// can't match by accident and a hit means real Latin letters.
bool hasLatinLetters(const std::string& text) {
  for (const char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

}  // namespace

// A person reads one Chinese text per kind of failure; what the transport said (in
// English) goes to the log, never to the text.
TEST(NetErrorTexts, OneChineseTextPerKindAndTheTransportsTextOnlyInTheLog) {
  struct Case {
    const char* what;
    HttpResponse response;
    NetError::Kind kind;
    std::string text;
  };
  // Four connection errors share the no-network text and a time-out has its own. A bad reply, an
  // untrusted certificate, an unknown error and the statuses 404 and 500 all count as server
  // errors. A cancelled request has a kind of its own but an empty text, as success has.
  const std::vector<Case> cases = {
      {"offline", failure(NetError::kNotConnectedToInternet, "Could not resolve host: x.test"),
       NetError::Kind::NoNetwork, NetErrorTexts::kNoNetwork},
      {"refused", failure(NetError::kCannotConnectToHost, "Failed to connect to 127.0.0.1 port 9: Connection refused"),
       NetError::Kind::NoNetwork, NetErrorTexts::kNoNetwork},
      {"unknown host", failure(NetError::kCannotFindHost, "Could not resolve host"), NetError::Kind::NoNetwork,
       NetErrorTexts::kNoNetwork},
      {"lost", failure(NetError::kNetworkConnectionLost, "Recv failure: Connection reset by peer"),
       NetError::Kind::NoNetwork, NetErrorTexts::kNoNetwork},
      {"time-out", failure(NetError::kTimedOut, "Operation timed out after 15000 milliseconds"),
       NetError::Kind::TimedOut, NetErrorTexts::kTimedOut},
      {"bad answer", failure(NetError::kBadServerResponse, "Weird server reply"), NetError::Kind::Server,
       NetErrorTexts::kServer},
      {"certificate", failure(NetError::kServerCertificateUntrusted, "SSL certificate problem"),
       NetError::Kind::Server, NetErrorTexts::kServer},
      {"no transport text", failure(NetError::kUnknown, ""), NetError::Kind::Server, NetErrorTexts::kServer},
      {"status 404", answered(404), NetError::Kind::Server, NetErrorTexts::kServer},
      {"status 500", answered(500), NetError::Kind::Server, NetErrorTexts::kServer},
      {"cancelled", failure(NetError::kCancelled, "Callback aborted"), NetError::Kind::Cancelled, ""},
      {"success", answered(200), NetError::Kind::None, ""},
  };
  std::vector<std::string> log;
  Log::setSink([&log](Log::Level, const std::string& line) { log.push_back(line); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each row, so a message logged for an earlier row can't satisfy the check below.
    log.clear();
    EXPECT_EQ(c.response.errorKind(), c.kind);
    const std::string text = NetErrorTexts::forResponse(c.response);
    EXPECT_EQ(text, c.text);
    EXPECT_FALSE(hasLatinLetters(text));
    // Status rows and the row without transport text have nothing to look for, and a cancelled
    // request is not required to log its message.
    if (!c.response.errorMessage.empty() && c.kind != NetError::Kind::Cancelled) {
      ASSERT_FALSE(log.empty());
      EXPECT_NE(log.back().find(c.response.errorMessage), std::string::npos) << "the transport's text is logged";
    }
  }
  Log::setSink(nullptr);
}
