/*
 * Tests two pure readers of service replies, one for the name check that comes before the password
 * screen and one for the list of borrowing links. Each takes a status and a body and is run over a
 * table of good and broken replies. They differ in strictness: the name check takes digits sent as
 * text, the links reader insists on a number.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/me/data/UserCenterLookups.h"

namespace {

using Kind = UserCenterLookups::NameCheck::Kind;

TEST(UserCenterLookupsTest, TheNameCheckReadsTheResultAsANumberOrDigitsOnly) {
  // The pswdType values follow from the result, not from the HTTP status: under status 200, result
  // 0 gives 200 and result 1 gives 300. Other outcomes leave it at 0.
  const struct {
    int64_t status;
    const char* body;
    Kind kind;
    int64_t pswdType;
    const char* text;
  } cases[] = {
      {200, R"({"result":0})", Kind::PasswordScreen, 200, ""},
      {200, R"({"result":1})", Kind::PasswordScreen, 300, ""},
      {200, R"({"result":"1"})", Kind::PasswordScreen, 300, ""},
      {200, R"({"result":2,"mes":"账号已修改过"})", Kind::ServiceText, 0, "账号已修改过"},
      {200, R"({"result":"2","mes":""})", Kind::Failed, 0, ""},  // no text of its own: the network text
      {200, R"({"result":2})", Kind::Failed, 0, ""},
      {200, R"({"result":"1a"})", Kind::Failed, 0, ""},
      {200, R"({"result":"1234567890123456789"})", Kind::Failed, 0, ""},  // more than 18 digits
      {200, R"({"result":3})", Kind::Failed, 0, ""},
      {200, R"({"result":true})", Kind::Failed, 0, ""},
      {200, "[0]", Kind::Failed, 0, ""},
      {200, "", Kind::Failed, 0, ""},
      {500, R"({"result":0})", Kind::Failed, 0, ""},
      {0, "", Kind::Failed, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    const auto check = UserCenterLookups::nameCheckOf(c.status, c.body);
    EXPECT_EQ(check.kind, c.kind);
    EXPECT_EQ(check.pswdType, c.pswdType);
    // The text is compared for ServiceText alone, because a failed check may carry a text of its
    // own that the table does not state.
    if (c.kind == Kind::ServiceText) { EXPECT_EQ(check.text, c.text); }
  }
}

TEST(UserCenterLookupsTest, TheBorrowLinksAreTheOpacListOfAResultOfOne) {
  const Json two = Json::array({Json{{"opaclendurl", "http://127.0.0.1/a"}, {"showName", "甲馆"}},
                                Json{{"opaclendurl", "http://127.0.0.1/b"}, {"showName", "乙馆"}}});
  // Whatever is wrong with the reply, the answer is an empty array and not null, so a caller can
  // go through it without a check.
  const struct {
    int64_t status;
    std::string body;
    Json links;
  } cases[] = {
      {200, Json{{"result", 1}, {"opacUrl", two}}.dump(), two},
      {200, Json{{"result", 0}, {"opacUrl", two}}.dump(), Json::array()},
      {200, Json{{"result", "1"}, {"opacUrl", two}}.dump(), Json::array()},  // a text is not the number 1
      {200, Json{{"result", 1}, {"opacUrl", "http://127.0.0.1/a"}}.dump(), Json::array()},
      {200, Json{{"result", 1}}.dump(), Json::array()},
      {404, Json{{"result", 1}, {"opacUrl", two}}.dump(), Json::array()},
      {200, "", Json::array()},
      {200, "not json", Json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    EXPECT_EQ(UserCenterLookups::borrowLinksOf(c.status, c.body), c.links);
  }
  // An empty domain returns the same empty array, and this test sets up no service to answer a
  // request.
  EXPECT_EQ(UserCenterLookups::borrowLinks(""), Json::array()) << "no web domain asks nothing";
}

}  // namespace
