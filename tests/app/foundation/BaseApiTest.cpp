/*
 * Checks how the service calls build, sign and encode their queries, send GET and POST requests
 * and turn replies into dictionaries. Parameters are encoded into a query, a token, the time and a
 * digest are added when it is signed, and the reply text is repaired and parsed before an object
 * comes back. A virtual clock makes signed queries repeatable, and a log sink collects console
 * lines. The fake service is started only by tests that send to it. The last test covers the step
 * from a parsed reply to an accepted or refused answer.
 */
#include "app/foundation/BaseApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/FakeService.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"

namespace {

// The virtual clock fixes `_time`: 2026-01-01 00:00:00 UTC in milliseconds.
constexpr const char* kTime = "1767225600000";

// Holds one value of each sort a query has to deal with. Only a and c reach the query: the empty
// text b and the list d are left out with their names.
Json exampleParams() {
  Json params = Json::object();
  params["a"] = "x y";
  params["b"] = "";
  params["c"] = 5;
  params["d"] = Json::array({1, 2});
  return params;
}

// Keeps the order in which the parameters were sent, because the digest depends on it.
std::vector<std::string> queryKeys(const FakeService::Request& request) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : request.query) keys.push_back(key);
  return keys;
}

class BaseApiTest : public ::testing::Test {
 protected:
  // The clock has to stand still before a query is signed, or _time would not match the expected
  // text. The sink locks because log lines may be written from other threads.
  void SetUp() override {
    Clock::useVirtual();
    Log::setSink([this](Log::Level, const std::string& line) {
      std::lock_guard lock(logMutex);
      logLines.push_back(line);
    });
  }
  // The sink holds a pointer to the fixture, so it is taken out before the fixture goes.
  void TearDown() override {
    Log::setSink({});
    Clock::useReal();
  }

  // Returns a copy made under the lock, so the caller can go through it while lines are still
  // being added.
  std::vector<std::string> log() {
    std::lock_guard lock(logMutex);
    return logLines;
  }

  // Made on first use: only tests that send a request start the service.
  FakeService& service() {
    if (!service_) service_ = std::make_unique<FakeService>();
    return *service_;
  }

  std::unique_ptr<FakeService> service_;
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

}  // namespace

TEST_F(BaseApiTest, TokenAndKeyHaveTheServiceForm) {
  const std::string token = BaseApi::requestToken();
  EXPECT_EQ(token.size(), 32u);
  // Accepts hexadecimal digits in lower case only.
  EXPECT_TRUE(std::all_of(token.begin(), token.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
  EXPECT_EQ(BaseApi::requestKey().size(), 8u);
}

TEST_F(BaseApiTest, SignedQueryOfTheExampleDictionary) {
  const std::string token = BaseApi::requestToken();
  // The order is fixed: token, time, then the parameters. The digest is taken over this text with
  // "&DESKey=" and the key behind it; what is sent has the digest as inf_enc in that place
  // instead.
  const std::string signedPart = "token=" + token + "&_time=" + kTime + "&a=x%20y&c=5";
  const std::string digest = Md5::hex(signedPart + "&DESKey=" + BaseApi::requestKey());
  EXPECT_EQ(BaseApi::getApiURLParamStringWithDictionary(exampleParams()), signedPart + "&inf_enc=" + digest);

  service().onJson("/api", {{"result", 1}});
  // The third argument asks for signing. The service must then see the very digest worked out
  // above, which holds because the clock has not moved.
  auto reply = BaseApi::httpGetWithUrl(service().url("/api"), exampleParams(), true);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["result"], 1);
  FakeService::Request request = service().lastRequest("/api");
  EXPECT_EQ(queryKeys(request), (std::vector<std::string>{"token", "_time", "a", "c", "inf_enc"}));
  EXPECT_EQ(request.queryValue("token"), token);
  EXPECT_EQ(request.queryValue("_time"), kTime);
  EXPECT_EQ(request.queryValue("a"), "x y");
  EXPECT_EQ(request.queryValue("c"), "5");
  EXPECT_EQ(request.queryValue("inf_enc"), digest);
}

TEST_F(BaseApiTest, DigestFollowsTheKeyAndNeverReachesTheLog) {
  // Token and time are the same in both calls, so the key alone can make the two queries differ.
  const std::string withKey = BaseApi::signedQueryString(exampleParams(), "t", "key-one!");
  const std::string withOtherKey = BaseApi::signedQueryString(exampleParams(), "t", "key-two!");
  EXPECT_NE(withKey, withOtherKey);
  EXPECT_EQ(withKey.find("key-one!"), std::string::npos) << "the key is signed, never sent";

  // A status of 500 makes the call write to the console, which gives the search for token and key
  // below a line to look at.
  service().onText("/fail", "{}", 500);
  BaseApi::httpGetWithUrl(service().url("/fail"), exampleParams(), true);
  for (const std::string& line : log()) {
    EXPECT_EQ(line.find(BaseApi::requestToken()), std::string::npos) << line;
    EXPECT_EQ(line.find(BaseApi::requestKey()), std::string::npos) << line;
  }
}

TEST_F(BaseApiTest, EmptyDictionaryIsSignedAndMissingOneIsNot) {
  const std::string token = BaseApi::requestToken();
  const std::string signedPart = "token=" + token + "&_time=" + kTime;
  // Even without parameters the token and the time are signed; no separator is left over where the
  // parameters would stand.
  EXPECT_EQ(BaseApi::getApiURLParamStringWithDictionary(Json::object()),
            signedPart + "&inf_enc=" + Md5::hex(signedPart + "&DESKey=" + BaseApi::requestKey()));

  service().onJson("/api", {{"result", 1}});
  ASSERT_TRUE(BaseApi::httpGetWithUrl(service().url("/api"), Json::object(), true));
  EXPECT_EQ(queryKeys(service().lastRequest("/api")), (std::vector<std::string>{"token", "_time", "inf_enc"}));

  // A null Json stands for a missing dictionary, which is something other than an empty one: the
  // request is not signed although signing was asked for.
  ASSERT_TRUE(BaseApi::httpGetWithUrl(service().url("/api"), Json(), true));
  EXPECT_TRUE(service().lastRequest("/api").query.empty()) << "no dictionary: the URL goes unchanged";
}

TEST_F(BaseApiTest, PlainQueryNeverStartsWithAnAmpersand) {
  EXPECT_EQ(BaseApi::getApiURLParamString(exampleParams()), "a=x%20y&c=5");
  // The skipped b must not leave its separator behind, so the result is "a=1" and not "&a=1".
  EXPECT_EQ(BaseApi::getApiURLParamString(Json::parse(R"({"b":"","a":"1"})")), "a=1");
  EXPECT_EQ(BaseApi::getApiURLParamString(Json()), "");

  service().onJson("/api", {{"result", 1}});
  ASSERT_TRUE(BaseApi::httpGetWithUrl(service().url("/api"), exampleParams(), false));
  EXPECT_EQ(queryKeys(service().lastRequest("/api")), (std::vector<std::string>{"a", "c"}));
}

TEST_F(BaseApiTest, ValuesAreEncodedAsOneComponent) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // The texts are encoded from their UTF-8 bytes: the Chinese character has three and becomes
  // %E4%B8%AD. A space turns into %20 and not +, and & and = are escaped because they would
  // otherwise split the value into further parameters.
  for (const Case& c : {Case{"中", "%E4%B8%AD"}, Case{"+", "%2B"}, Case{"%", "%25"}, Case{"a~_b", "a~_b"},
                        Case{"x y", "x%20y"}, Case{"a&b=c", "a%26b%3Dc"}, Case{"", ""}}) {
    EXPECT_EQ(BaseApi::paramsEncodedString(c.text), c.encoded) << c.text;
  }
  // The byte FF does not occur in UTF-8. The whole text is dropped, including the readable part
  // before it.
  EXPECT_EQ(BaseApi::paramsEncodedString("bad\xff"), "") << "a text that cannot be encoded is sent empty";

  service().onJson("/api", {{"result", 1}});
  // The same values over the wire: what the service decodes must equal what was passed in, so
  // nothing is encoded twice.
  Json params = {{"han", "中"}, {"plus", "+"}, {"percent", "%"}};
  ASSERT_TRUE(BaseApi::httpGetWithUrl(service().url("/api"), params, false));
  FakeService::Request request = service().lastRequest("/api");
  EXPECT_EQ(request.queryValue("han"), "中");
  EXPECT_EQ(request.queryValue("plus"), "+");
  EXPECT_EQ(request.queryValue("percent"), "%");
}

TEST_F(BaseApiTest, OnlyAStatus200ObjectWithMembersGivesADictionary) {
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  // Each row fails for a different reason, yet the caller sees the same: nothing, or with the
  // status asked for, a dictionary holding the status alone. The members of the 500 reply are
  // dropped as well, although its body is a valid object.
  for (const Case& c : {Case{"server error", 500, R"({"result":1})"}, Case{"empty body", 200, ""},
                        Case{"list", 200, "[1,2]"}, Case{"empty object", 200, "{}"},
                        Case{"no json", 200, "<html>"}}) {
    service().onText("/reply", c.body, c.status);
    EXPECT_FALSE(BaseApi::httpGetWithUrl(service().url("/reply"), Json(), false)) << c.name;
    auto withStatus = BaseApi::httpGetWithUrl(service().url("/reply"), Json(), false, true);
    ASSERT_TRUE(withStatus) << c.name;
    EXPECT_EQ(*withStatus, (Json{{"httpResponseStatusCode", c.status}})) << c.name;
  }
}

TEST_F(BaseApiTest, FailedStatusWritesOneConsoleLine) {
  service().onText("/reply", "{}", 500);
  BaseApi::httpGetWithUrl(service().url("/reply"), Json(), false);
  // Comparing the whole list also rules out a second line.
  EXPECT_EQ(log(), (std::vector<std::string>{"httpGet-responseCode[500]"}));
}

TEST_F(BaseApiTest, NoAnswerReportsStatusZero) {
  // Nothing listens on port 1 of the loopback address.
  auto reply = BaseApi::httpGetWithUrl("http://127.0.0.1:1/reply", Json(), false, true);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["httpResponseStatusCode"], 0);
  EXPECT_FALSE(BaseApi::httpGetWithUrl("http://127.0.0.1:1/reply", Json(), false));
}

TEST_F(BaseApiTest, LoginCookieTravelsWithLaterRequests) {
  FakeService::Answer login;
  login.body = R"({"result":1})";
  // The path / makes the cookie valid for /api too, although it was set by /login. It has to
  // outlast the call that received it.
  login.headers = {{"Set-Cookie", "sso_session=abc123; Path=/"}};
  service().on("/login", login);
  service().onJson("/api", {{"result", 1}});
  ASSERT_TRUE(BaseApi::httpGetWithUrl(service().url("/login"), Json(), false));
  ASSERT_TRUE(BaseApi::httpGetWithUrl(service().url("/api"), Json::object(), true));
  EXPECT_EQ(service().lastRequest("/api").cookie("sso_session"), "abc123");
}

TEST_F(BaseApiTest, StatusIsAddedToAParsedReply) {
  service().onJson("/api", {{"result", 1}, {"msg", "ok"}});
  auto reply = BaseApi::httpGetWithUrl(service().url("/api"), Json(), false, true);
  ASSERT_TRUE(reply);
  // The status is put next to the reply's own members, so a reply's own member named
  // httpResponseStatusCode could not be told from it.
  EXPECT_EQ(*reply, (Json{{"result", 1}, {"msg", "ok"}, {"httpResponseStatusCode", 200}}));
}

TEST_F(BaseApiTest, IndentedAndRawLineBreakRepliesBothParse) {
  // Line breaks and tabs between tokens are ordinary JSON white space and must pass through
  // untouched.
  service().onText("/indented", "{\n\t\"result\": 1,\r\n  \"msg\": \"ok\"\n}\n");
  auto indented = BaseApi::httpGetWithUrl(service().url("/indented"), Json(), false);
  ASSERT_TRUE(indented);
  EXPECT_EQ((*indented)["msg"], "ok");

  // Here the control characters stand raw inside a string, which JSON forbids. They are escaped
  // before parsing, and the parsed text must contain the original characters again.
  service().onText("/raw", "{\"result\":1,\"msg\":\"line one\nline two\ttab \a\v \\\"q\\\"\"}");
  auto raw = BaseApi::httpGetWithUrl(service().url("/raw"), Json(), false);
  ASSERT_TRUE(raw);
  EXPECT_EQ((*raw)["msg"], "line one\nline two\ttab \a\v \"q\"");

  // Outside a string the bell is left as it is, so the parser refuses the reply.
  service().onText("/stray", "{\"result\":1,\a\"msg\":\"x\"}");
  EXPECT_FALSE(BaseApi::httpGetWithUrl(service().url("/stray"), Json(), false))
      << "a bell between tokens is no JSON";
}

TEST_F(BaseApiTest, ControlCharactersAreEscapedOnlyInsideStrings) {
  // The first line break lies between tokens and stays; the second lies in a string and becomes a
  // backslash and an n.
  EXPECT_EQ(BaseApi::replaceTheImplicitCharacter("{\n\"a\":\"x\ny\"}"), "{\n\"a\":\"x\\ny\"}");
  EXPECT_EQ(BaseApi::replaceTheImplicitCharacter("[\"\\\"\t\"]"), "[\"\\\"\\t\"]")
      << "an escaped quote does not end the string";
  EXPECT_EQ(BaseApi::replaceTheImplicitCharacter("\"\a\b\f\r\v\""), "\"\\u0007\\b\\f\\r\\u000b\"");
  // This variant works on percent-encoded text and knows the upper-case form only: %0A and %09 are
  // replaced, %0a stays.
  EXPECT_EQ(BaseApi::replaceTheImplicitEncCharacter("a%0Ab%09c%0ad"), "a\\nb\\tc%0ad");
}

TEST_F(BaseApiTest, PostCarriesFilesFieldsAndTheReplyText) {
  const std::string body = R"({"result":1,"msg":"saved"})";
  service().onText("/upload", body);
  Json files = Json::object();
  // Three small files of two bytes each, the digit of their index followed by FF, so that mixed-up
  // files and bytes damaged as text can both be noticed.
  for (int i = 0; i < 3; ++i) files[std::to_string(i)] = Json::binary({uint8_t('0' + i), 0xFF});
  // The files travel under the NSData member; the other members become ordinary form fields.
  Json post = {{"title", "照片"}, {"count", 3}, {"NSData", files}};

  auto reply = BaseApi::httpPostWithUrl(service().url("/upload"), Json::object(), post, false);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["msg"], "saved");
  // Besides the parsed members, a POST reply carries its own text unchanged under jsonResult.
  EXPECT_EQ((*reply)["jsonResult"], body);
  FakeService::Request request = service().lastRequest("/upload");
  EXPECT_EQ(request.method, "POST");
  EXPECT_TRUE(request.query.empty()) << "an empty query dictionary is not signed";
  EXPECT_EQ(request.formValue("title"), "照片");
  EXPECT_EQ(request.formValue("count"), "3");
  std::vector<std::string> fileNames;
  for (const auto& part : request.parts) {
    // Form fields have no file name, which is how they are told from the files here.
    if (part.fileName.empty()) continue;
    EXPECT_EQ(part.name, "file");
    EXPECT_EQ(part.contentType, "file");
    fileNames.push_back(part.fileName);
  }
  // The names come from the files' keys: key 2 gives upfile2.jpg.
  EXPECT_EQ(fileNames, (std::vector<std::string>{"upfile0.jpg", "upfile1.jpg", "upfile2.jpg"}));
  for (const auto& part : request.parts) {
    if (part.fileName == "upfile2.jpg") {
      EXPECT_EQ(part.content, std::string("2\xFF"));
    }
  }

  // This call has a filled query dictionary and true as its last argument. The query is now
  // signed, and the file parts are called "files" instead of "file".
  ASSERT_TRUE(BaseApi::httpPostWithUrl(service().url("/upload"), Json{{"uid", "u1"}}, post, true));
  request = service().lastRequest("/upload");
  EXPECT_EQ(queryKeys(request), (std::vector<std::string>{"token", "_time", "uid", "inf_enc"}));
  for (const auto& part : request.parts) {
    if (!part.fileName.empty()) {
      EXPECT_EQ(part.name, "files");
    }
  }
}

TEST_F(BaseApiTest, PostReplyThatIsNoObjectGivesNothing) {
  service().onText("/upload", "[]");
  // A list is valid JSON but no dictionary, so the caller gets nothing, as with a GET.
  EXPECT_FALSE(BaseApi::httpPostWithUrl(service().url("/upload"), Json(), Json::object(), false));
  service().onText("/upload", "{}", 500);
  auto withStatus = BaseApi::httpPostWithUrl(service().url("/upload"), Json(), Json{{"a", "1"}}, false, true);
  ASSERT_TRUE(withStatus);
  // As with a GET, the failed status comes back alone; there is no jsonResult with it.
  EXPECT_EQ(*withStatus, (Json{{"httpResponseStatusCode", 500}}));
}

TEST_F(BaseApiTest, ParameterLookupInAUrl) {
  // Names are compared without regard to case, but as whole names: "id" finds ID=7 and does not
  // find uid=7.
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?ID=7&x=1"), "7");
  EXPECT_EQ(BaseApi::getKeyValueWithKey("x", "http://h/p?ID=7&x=1"), "1");
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?uid=7"), "");
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?x=1"), "");
  EXPECT_EQ(BaseApi::getKeyValueWithKey("a.b", "http://h/p?axb=1"), "") << "the key is matched literally";
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "id=3&x=1"), "3") << "at the start of the text";
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?id==5"), "5") << "several = signs";
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?id=1&x=2&id=3"), "3") << "the last one counts";
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?id=1&id=2"), "2");
  // A question mark inside a value starts no new parameter, so the rule that the last one counts
  // does not apply to the second id here.
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?id=a?id=b"), "a?id=b") << "the value runs to the next &";
  // An empty value, a name without an equals sign and a missing name all give an empty text, so a
  // caller cannot tell them apart.
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?id="), "");
  EXPECT_EQ(BaseApi::getKeyValueWithKey("id", "http://h/p?id"), "");
}

TEST_F(BaseApiTest, ParameterLookupOfAVeryLongValue) {
  // A lookup whose stack use grew with the length of the value could run out of stack on 200000
  // characters.
  const std::string value(200000, 'v');
  const std::string url = "http://h/p?x=1&data=" + value + "&y=2";
  EXPECT_EQ(BaseApi::getKeyValueWithKey("data", url), value);

  std::string onWorker;
  // Repeated on a worker thread, whose stack can be smaller than the main thread's. The join comes
  // before the result is read.
  std::thread worker([&] { onWorker = BaseApi::getKeyValueWithKey("DATA", url); });
  worker.join();
  EXPECT_EQ(onWorker, value);
}

TEST_F(BaseApiTest, JsonTextOfADictionary) {
  // A null value gives nothing at all rather than the text "null".
  EXPECT_FALSE(BaseApi::getJsonStringWithDictionary(Json()));
  auto text = BaseApi::getJsonStringWithDictionary(Json{{"a", Json::array({1})}});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find('\n'), std::string::npos) << "pretty-printed";
  EXPECT_EQ(Json::parse(*text), (Json{{"a", Json::array({1})}}));
}

TEST_F(BaseApiTest, TimeStampIsWholeMilliseconds) {
  // In milliseconds this is 1767225600999.9. The fraction is cut off; rounding would give
  // 1767225601000, a moment that has not come yet.
  Clock::setVirtual(1767225600.9999);
  EXPECT_EQ(BaseApi::getSystemTimeStamp(), "1767225600999");
}

TEST(BaseApiAnswer, ReplyBecomesNothingARefusalOrTheReadData) {
  // The members that answerOf fills in: the outcome and the refused reply. The read list belongs
  // to this test and records the calls of the reader function.
  struct Answer {
    bool result = false;
    Json refusal;
    std::vector<Json> read;
  };
  // The reader only notes what it is given, so an empty list means that it was not called.
  const auto answerOf = [](const std::optional<Json>& reply) {
    return BaseApi::answerOf<Answer>(reply, [](const Json& data, Answer& answer) { answer.read.push_back(data); });
  };
  EXPECT_FALSE(answerOf(std::nullopt)) << "no reply";

  // The reply carries data on purpose of the check below: with result 0 the reader must not see
  // it, while the refusal keeps it along with the message.
  const Json refused{{"result", 0}, {"errorMsg", "no"}, {"data", {{"n", 1}}}};
  const auto refusal = answerOf(refused);
  ASSERT_TRUE(refusal);
  EXPECT_FALSE(refusal->result);
  EXPECT_EQ(refusal->refusal, refused) << "kept whole";
  EXPECT_TRUE(refusal->read.empty()) << "a refusal's data is not read";

  // Replies that count as accepted, with result as the number 1 or as the text "1". The reader is
  // called only when data is an object; a missing data, a list or a text leaves the answer
  // accepted but unread.
  const struct {
    Json reply;
    bool read;
  } accepted[] = {
      {Json{{"result", 1}, {"data", {{"n", 1}}}}, true},
      {Json{{"result", "1"}, {"data", Json::object()}}, true},
      {Json{{"result", 1}}, false},
      {Json{{"result", 1}, {"data", Json::array({1})}}, false},
      {Json{{"result", 1}, {"data", "text"}}, false},
  };
  for (const auto& c : accepted) {
    const auto answer = answerOf(c.reply);
    ASSERT_TRUE(answer) << jsonCompact(c.reply);
    EXPECT_TRUE(answer->result) << jsonCompact(c.reply);
    EXPECT_TRUE(answer->refusal.is_null()) << jsonCompact(c.reply);
    // Stops the test on a wrong count, since the next line takes the first element.
    ASSERT_EQ(answer->read.size(), c.read ? 1u : 0u) << jsonCompact(c.reply);
    if (c.read) { EXPECT_EQ(answer->read[0], c.reply.at("data")); }
  }
}
