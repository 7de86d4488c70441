/*
 * Checks the course client piece by piece: how it picks a host, what it makes of a reply, when a
 * reply is a captcha demand, and how it formats times and texts. Settings and user defaults come
 * from a CourseTestHome, requests go to a FakeService on the loopback address, and the time tests
 * stop the clock at a fixed moment. Host names, system type, routing and clock are shared state,
 * so tests set what they need first, and routing and clock are put back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/course/data/records/User.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseAccountApi.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "app/course/data/service/CourseStrings.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "platform/core/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LoopbackPort.h"

namespace {

class CourseHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    home.setCourseSettings(CourseTestHome::hostsAt("http://config"));
  }
  static void setSystemType(int32_t type) { VeldoUserConfigInfo::setFacilitySystemType(type); }
  CourseTestHome home;
};

TEST_F(CourseHostTest, TheMirrorServesOnlyAMirrorCourse) {
  // A mirror course with a non-empty mirror value gets the mirror, whatever the system type.
  // Otherwise type 1 falls back to the settings and types 0 and 2 get no host. For example, {true,
  // "", 0} finds the mirror value empty and the type without hosts, so the result is "".
  const struct {
    bool mirrorCourse;
    const char* mirrorValue;  // nullptr: the mirror has no such key
    int32_t systemType;
    const char* host;
  } cases[] = {{false, "http://mirror", 1, "http://config/MoocDomain"},
               {true, "http://mirror", 1, "http://mirror"},
               {true, "http://mirror", 2, "http://mirror"},
               {true, "", 1, "http://config/MoocDomain"},
               {true, nullptr, 1, "http://config/MoocDomain"},
               {false, "http://mirror", 2, ""},
               {true, "", 0, ""},
               {false, nullptr, 2, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mirrorCourse) + " " + (c.mirrorValue ? c.mirrorValue : "(none)") + " " +
                 std::to_string(c.systemType));
    CourseTestHome::defaults().setBool(c.mirrorCourse, CourseApi::kMirrorSettingKey);
    // The extra "other" entry keeps the mirror configuration non-empty, so a missing key is tested
    // apart from a missing configuration.
    CourseTestHome::setMirror(c.mirrorValue ? Json{{"MoocDomain", c.mirrorValue}, {"other", "x"}}
                                            : Json{{"other", "x"}});
    setSystemType(c.systemType);
    EXPECT_EQ(CourseApi::getMoocDomain(), c.host);
  }
}

TEST_F(CourseHostTest, EachServiceHasItsKeyAndThePassportIsAlwaysTheFilesOwn) {
  CourseTestHome::defaults().setBool(true, CourseApi::kMirrorSettingKey);
  // The mirror names two services. The course host follows it, the passport ignores it, and the
  // services it does not name fall back to the settings.
  CourseTestHome::setMirror({{"Passport2Domain", "http://mirror-passport"}, {"CourseDomain", "http://mirror-course"}});
  EXPECT_EQ(CourseApi::getPassport2Domain(), "http://config/Passport2Domain");
  EXPECT_EQ(CourseApi::getCourseDomain(), "http://mirror-course");
  EXPECT_EQ(CourseApi::getStudyStatisticalDomain(), "http://config/StudyStatisticalDomain");
  EXPECT_EQ(CourseApi::getStatisticalWebDomain(), "http://config/StatisticalWebDomain");
  EXPECT_EQ(CourseApi::getVeldoAppDomain(), "http://config/VeldoAppDomain");
  // With type 3 the settings give no host to a service missing from the mirror, but the passport
  // address does not depend on the type.
  setSystemType(3);
  EXPECT_EQ(CourseApi::getPassport2Domain(), "http://config/Passport2Domain");
  EXPECT_EQ(CourseApi::getVeldoAppDomain(), "");
}

TEST_F(CourseHostTest, AUnitWithoutHostsSendsNothing) {
  FakeService service;
  // Routing everything to the fake service makes the final check meaningful: a request sent by
  // mistake to any host would be recorded there.
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
  setSystemType(2);
  // The host is empty, so the address is just "/gas/clazz?userid=1". That is rejected before
  // anything is sent, with status code 0 and error -1000.
  const Json reply = CourseApi::httpGetWithUrl(CourseApi::getMoocDomain() + "/gas/clazz?userid=1");
  HttpConnectTo::setEveryHost("");
  EXPECT_EQ(reply[CourseApi::kStatusCodeKey], 0);
  EXPECT_EQ(reply[CourseApi::kErrorMsgKey], "-1000：bad URL");
  EXPECT_TRUE(service.requests().empty());

  // A missing passport setting likewise: the cookie refresh asks nobody.
  CourseTestHome noCookieHost(Json{{"courseService", {{"cookiePassportHost", ""}}}});
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
  const Json cookie = CourseApi::getUserLoginCookie("u");
  HttpConnectTo::setEveryHost("");
  EXPECT_EQ(cookie[CourseApi::kCookieStatusKey], "");
  // The cookie request puts "1-" in front of the error code, so -1000 appears as "1--1000".
  EXPECT_EQ(cookie[CourseApi::kErrorMsgKey], "1--1000：bad URL");
  EXPECT_TRUE(service.requests().empty());
}

// Each test gets a fresh fake service, so the requests it inspects are its own.
class CourseRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home.ok()); }
  CourseTestHome home;
  FakeService service;
};

TEST_F(CourseRequestTest, TheReplyDictionaryFollowsStatusAndBody) {
  service.onText("/ok", "ok");
  service.onJson("/json", Json{{"result", 1}, {"name", "课程"}});
  service.onText("/empty", "");
  service.onText("/broken", "{\"a\": ");
  // The body holds the single byte 0xFF, which is never valid in UTF-8. The parser replaces it
  // with U+FFFD, the bytes EF BF BD, and the rest of the JSON is still read.
  service.onText("/bad-utf8", "{\"t\": \"\xff\"}");
  service.onText("/gone", "gone", 500);
  struct Case {
    const char* path;
    Json expected;
  };
  // Whole dictionaries are compared, so a surplus key fails as well as a missing one. Error
  // statuses carry a message but not the body, text that is not JSON appears as responseStr alone,
  // and an empty body adds no key. "/missing" is deliberately not registered.
  const Case cases[] = {
      {"/missing", {{"requestStatusCode", 404}, {"requestErrorCodeMsg", "404：Not Found"}}},
      {"/gone", {{"requestStatusCode", 500}, {"requestErrorCodeMsg", "500：Internal Server Error"}}},
      {"/ok", {{"requestStatusCode", 200}, {"responseStr", "ok"}}},
      {"/json",
       {{"requestStatusCode", 200},
        {"dataJson", {{"result", 1}, {"name", "课程"}}},
        {"responseStr", "{\"result\":1,\"name\":\"课程\"}"}}},
      {"/empty", {{"requestStatusCode", 200}}},
      {"/broken", {{"requestStatusCode", 200}, {"responseStr", "{\"a\": "}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CourseApi::httpGetWithUrl(service.url(c.path)), c.expected) << c.path;
  EXPECT_EQ(CourseApi::httpGetWithUrl(service.url("/bad-utf8"))["dataJson"]["t"], "\xEF\xBF\xBD")
      << "invalid UTF-8 is tolerated";

  // Nothing listens on a port that was just found free, so the connection fails.
  const Json failed =
      CourseApi::httpGetWithUrl("http://127.0.0.1:" + std::to_string(loopback_port::freePort()) + "/x");
  EXPECT_EQ(failed[CourseApi::kStatusCodeKey], 0);
  // rfind with position 0 tests for a prefix. Just the code is fixed; the text after it is left
  // open.
  EXPECT_EQ(failed[CourseApi::kErrorMsgKey].get<std::string>().rfind("-1004：", 0), 0u) << failed.dump();
  EXPECT_FALSE(failed.contains(CourseApi::kDataJsonKey));
}

TEST_F(CourseRequestTest, TheWholeUrlIsEscapedOnce) {
  service.onText("/课程 A", "ok");
  // Mixes raw characters with existing escapes. "%41" must reach the service as "A"; if its
  // percent sign were escaped again, the path would arrive as "%41" and not match the registered
  // one.
  const Json reply = CourseApi::httpGetWithUrl(service.url("/课程 %41?q=中 文&r=%2F"));
  EXPECT_EQ(reply[CourseApi::kStatusCodeKey], 200);
  const auto request = service.lastRequest("/课程 A");
  EXPECT_EQ(request.queryValue("q"), "中 文");
  EXPECT_EQ(request.queryValue("r"), "/") << "an escape already there stays one";
}

TEST_F(CourseRequestTest, FormPostsSendEachFieldWhole) {
  FakeService::Answer refused;
  refused.status = 404;
  refused.body = "{\"result\":0}";
  service.on("/post", refused);
  // Covers three kinds of value: text with characters that have a meaning in forms, a number that
  // is sent as "3", and a null field that is left out of the body.
  const auto body = CourseApi::httpPostWithUrl(service.url("/post"), {{"name", "A&B=C+D"}, {"n", 3}, {"gone", nullptr}});
  ASSERT_TRUE(body);
  EXPECT_EQ(std::string(body->begin(), body->end()), "{\"result\":0}") << "the body whatever the status";
  const auto request = service.lastRequest("/post");
  EXPECT_EQ(request.method, "POST");
  // Unescaped, the value would be split at "&" into name "A" and a second field B, and the plus
  // sign would be read as a space.
  EXPECT_EQ(request.formValue("name"), "A&B=C+D");
  EXPECT_EQ(request.formValue("n"), "3");
  EXPECT_FALSE(request.body.find("gone") != std::string::npos);

  // No body comes back when the service cannot be reached, unlike the 404 above, whose body is
  // returned.
  EXPECT_FALSE(
      CourseApi::httpPostWithUrl("http://127.0.0.1:" + std::to_string(loopback_port::freePort()) + "/post", {}));
}

TEST(CourseCaptcha, OnlyANamedUnlockPathIsADemand) {
  // A demand needs an object with a non-empty unlock_form_path. The list tries null, an array, a
  // bare string equal to the key name, an empty path, a null path and an object without the key.
  for (const Json& reply : {Json(), Json::array({1}), Json("unlock_form_path"), Json{{"unlock_form_path", ""}},
                            Json{{"unlock_form_path", nullptr}}, Json{{"result", 1}}}) {
    EXPECT_EQ(CourseApi::parseVerificationCode(reply), nullptr) << reply.dump();
  }
  // Every value is different, so a mix-up between two fields would show. The "error_description"
  // of the reply ends up in error_desc.
  const auto demand = CourseApi::parseVerificationCode({{"error", "locked"},
                                                        {"error_description", "请输入验证码"},
                                                        {"locked_ip", "10.0.0.1"},
                                                        {"unlock_form_path", "http://h/unlock"},
                                                        {"unlock_form_ucodename", "ucode"},
                                                        {"verify_png_path", "http://h/code.png"}});
  ASSERT_NE(demand, nullptr);
  EXPECT_EQ(demand->error, "locked");
  EXPECT_EQ(demand->error_desc, "请输入验证码");
  EXPECT_EQ(demand->locked_ip, "10.0.0.1");
  EXPECT_EQ(demand->unlock_form_path, "http://h/unlock");
  EXPECT_EQ(demand->unlock_form_ucodename, "ucode");
  EXPECT_EQ(demand->verify_png_path, "http://h/code.png");
}

class CourseTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    // Stops the clock, so ages exactly on a limit such as 59 and 60 seconds do not shift while the
    // test runs.
    Clock::useVirtual(kNow);
  }
  // The real clock must come back, or tests run later in the same process would stay at kNow.
  void TearDown() override { Clock::useReal(); }
  // A moment the given number of seconds before kNow, as a JSON number in milliseconds: msAgo(60)
  // is 1735559940000. Negative arguments lie in the future.
  static Json msAgo(double seconds) { return Json((kNow - seconds) * 1000); }

  // 2024-12-30 12:00:00 UTC: the last days of a year whose week-year is the next.
  static constexpr double kNow = 1735560000.0;
  CourseTestHome home;
};

TEST_F(CourseTimeTest, RelativeTimesCountWholeUnits) {
  // Future times and the present moment give "未知", while values that are no usable time give an
  // empty text. The last entry passes its milliseconds as a string, which is read like a number.
  const struct {
    Json time;
    const char* text;
  } cases[] = {{msAgo(59), "刚刚"},           {msAgo(60), "1分钟前"},      {msAgo(3599), "59分钟前"},
               {msAgo(3600), "1小时前"},       {msAgo(86400), "1天前"},     {msAgo(30 * 86400.0), "1月前"},
               {msAgo(365 * 86400.0), "1年前"}, {msAgo(-600), "未知"},       {msAgo(-400 * 86400.0), "未知"},
               {msAgo(0), "未知"},              {Json(0), ""},               {Json("999"), ""},
               {Json("abc"), ""},               {Json((kNow - 120) * 1000).dump(), "2分钟前"}};
  for (const auto& c : cases) EXPECT_EQ(CourseApi::dateInterval(c.time), c.text) << c.time.dump();
  EXPECT_EQ(CourseApi::getTimeByTimeForm(0), "");
  EXPECT_EQ(CourseApi::getTimeByTimeForm("0"), "");
  // Just the length, 16 characters, is compared, so the check does not depend on the time zone the
  // text is written in.
  EXPECT_EQ(CourseApi::getTimeByTimeForm(msAgo(0)).size(), std::string("2024-12-30 12:00").size());
}

// Despite its name, hoursInTime returns whole minutes: 1799 seconds are 29.98 minutes and give 29,
// and a stamp two minutes ahead gives -2.
TEST_F(CourseTimeTest, TheCookieAgeIsInMinutes) {
  const auto stamp = [](double secondsAgo) { return std::to_string(static_cast<long long>((kNow - secondsAgo) * 1000)); };
  EXPECT_EQ(CourseApi::hoursInTime(stamp(29 * 60)), 29);
  EXPECT_EQ(CourseApi::hoursInTime(stamp(30 * 60 - 1)), 29);
  EXPECT_EQ(CourseApi::hoursInTime(stamp(30 * 60)), 30);
  EXPECT_EQ(CourseApi::hoursInTime(stamp(-120)), -2);
  EXPECT_EQ(CourseApi::getSystemTimeStamp(), "1735560000000");
}

TEST_F(CourseTimeTest, TheDailyTokenHashesTheCalendarDate) {
  const std::string word = CourseServiceSettings::accessWord();
  ASSERT_EQ(word.size(), 14u);
  // Word and date are joined without a separator before hashing. Noon UTC falls on the same
  // calendar date in zones from UTC-12 up to just below UTC+12.
  EXPECT_EQ(CourseApi::currentTimeMd5(), md5Hash(word + "2024-12-30"));
  // The word is replaced while the process runs, so the token has to follow the current setting
  // and must not be kept from the first call.
  CourseTestHome changed(Json{{"courseService", {{"accessWord", "another-word14"}}}});
  EXPECT_EQ(CourseApi::currentTimeMd5(), md5Hash("another-word142024-12-30")) << "the word is a setting";
  // The string is built with an explicit length of 7 so that it really contains the NUL; the hash
  // must cover just "abc".
  EXPECT_EQ(CourseApi::md5(std::string("abc\0def", 7)), md5Hash("abc")) << "up to the first NUL";
}

TEST(CourseTexts, TagsAreFilteredOut) {
  // A "<" with no closing ">" is ordinary text and stays. Tags vanish without leaving a space or
  // line break, so "y<br/>z" becomes "yz", and entities such as "&amp;" are not decoded.
  const struct {
    const char* html;
    const char* text;
  } cases[] = {{"<p>a</p><b>b</b>", "ab"},
               {"x <br/>y<br/>z", "x yz"},
               {"1 < 2", "1 < 2"},
               {"a<b", "a<b"},
               {"<p class=\"q\">&amp;</p>", "&amp;"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CourseApi::filterHTML(c.html), c.text) << c.html;
}

TEST(CourseTexts, TheCourseUserOfALoginReply) {
  CourseTestHome home;
  // The picture address is built on the course host, so the host settings must be in place before
  // the reply is parsed.
  home.setCourseSettings(CourseTestHome::hostsAt("http://config"));
  EXPECT_EQ(CourseAccountApi::parseUser(nullptr), nullptr);
  const Json reply = {{"uid", 7}, {"email", "a@b"}, {"realname", "王"}, {"roleid", "1"}, {"schoolid", "145"},
                      {"uname", "wang"}};
  const auto user = CourseAccountApi::parseUser(&reply);
  ASSERT_TRUE(user);
  // The numeric uid is turned into text, and that text is also the last part of the picture
  // address checked below.
  EXPECT_EQ(user->userid, "7");
  EXPECT_EQ(user->userName, "wang");
  EXPECT_EQ(user->school, "145");
  EXPECT_EQ(user->imageUrl, "http://config/MoocDomain/u/140/7");
  // The whole reply is kept beside the parsed fields, including values such as the email that are
  // not checked one by one here.
  EXPECT_EQ(user->jsonDic, reply);
  EXPECT_EQ(CourseApi::getSchoolSystemType("any"), 1);
}

}  // namespace
