/*
 * Checks two static helpers without a network: one sorts the reply to an invitation into what the
 * scanner does next, the other builds the address of an ISBN search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bookstore/data/BookScanRequests.h"

// A failed transfer, a status other than 200 or an empty body gives NoServer, even if the body
// would name a person. After that, result 0 is Refused and result 6 with bizType 1 is Person. Both
// numbers may arrive as text, and a missing uid does not change the kind.
TEST(BookScanRequestsTest, AnInvitationAnswerIsReadAsTheScannerActsOnIt) {
  using Kind = BookScanRequests::InviteAnswer::Kind;
  struct Case {
    const char* name;
    bool failed;
    int status;
    std::string body;
    Kind kind;
    std::string message;
    std::string uid;
  };
  const std::vector<Case> cases = {
      {"transfer failed", true, 200, R"({"result":6})", Kind::NoServer, "", ""},
      {"not a 200", false, 500, R"({"result":6})", Kind::NoServer, "", ""},
      {"no body", false, 200, "", Kind::NoServer, "", ""},
      {"no JSON", false, 200, "<html>", Kind::Unreadable, "", ""},
      {"an empty object", false, 200, "{}", Kind::Unreadable, "", ""},
      {"refused with a text", false, 200, R"({"result":0,"errorMsg":"邀请码已失效"})", Kind::Refused, "邀请码已失效", ""},
      {"refused without one", false, 200, R"({"result":"0"})", Kind::Refused, "", ""},
      {"a person", false, 200, R"({"result":6,"data":{"bizType":1,"params":{"uid":"25376"}}})", Kind::Person, "",
       "25376"},
      {"a person without params", false, 200, R"({"result":6,"data":{"bizType":"1"}})", Kind::Person, "", ""},
      {"another business", false, 200, R"({"result":6,"data":{"bizType":2}})", Kind::DeadEnd, "", ""},
      {"no result", false, 200, R"({"data":{"bizType":1}})", Kind::DeadEnd, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = BookScanRequests::inviteAnswerOf(c.failed, c.status, c.body);
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.message, c.message);
    EXPECT_EQ(answer.uid, c.uid);
  }
}

TEST(BookScanRequestsTest, TheIsbnSearchKeepsTheCodeInsideItsQueryValue) {
  // Left raw, the ampersand would end sw at 978 and make x a parameter of its own.
  const std::string address = BookScanRequests::isbnSearchAddress("978&x=1");
  EXPECT_NE(address.find("/search?Field=4&channel=search&sw=978%26x%3D1&json=mjson&Sort=3&gcdomain=&terminal=ipad"),
            std::string::npos)
      << address;
}
