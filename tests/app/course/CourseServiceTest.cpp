/*
 * Runs the course client against a LocalService that the fixture starts and to which every host
 * name is routed, so requests keep their real addresses but stay on this machine. Lines logged by
 * client and service are gathered under one lock, and tests read them to count cookie requests or
 * to look for secrets. The cookie step depends on three pieces of shared state: the mirror
 * configuration, a "have cookie" flag and a time stamp, the last two in the user defaults. Two
 * tests do without the fixture: one compares the configured hosts with the service's host table,
 * the other uses a FakeService as a passport that answers badly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/course/records/VerificationModel.h"
#include "app/course/service/CourseApi.h"
#include "app/course/service/CourseServiceSettings.h"
#include "app/foundation/LoginSecrets.h"
#include "app/foundation/QMDESEncrypt.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "service/LocalService.h"
#include "tests/app/course/CourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The course client against the local service, every host connected to it, the
// unit with a mirror configuration (so the cookie step runs) and the course
// settings of the bundle.
class CourseServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    // The sink captures this, so it must be taken out again in TearDown before the fixture is
    // destroyed.
    Log::setSink([this](Log::Level, const std::string& line) { remember(clientLog_, line); });
    // The process id keeps test processes running side by side out of each other's state. The
    // removal below clears what an earlier process with the same id may have left.
    state_ = fs::temp_directory_path() / ("qm-course-service-" + std::to_string(::getpid()));
    fs::remove_all(state_);
    LocalService::Options options;
    // Without QM_SOURCE_DIR the service data is looked for relative to the working directory.
    const char* source = std::getenv("QM_SOURCE_DIR");
    options.dataFolder = std::string(source ? source : ".") + "/service/data";
    options.stateFolder = state_.string();
    options.log = [this](const std::string& line) { remember(serviceLog_, line); };
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    // Routing has to wait until the service has started, because the port is read from the running
    // service.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    // Without a mirror configuration the cookie step is skipped, and the cookie tests would have
    // nothing to observe.
    CourseTestHome::setMirror({{"MoocDomain", "http://mooc.client.test"}});
  }
  // The order matters. Routing and idle connections go before the service they lead to, the
  // service stops before its state folder is deleted, and the log sink goes last so that lines
  // written during the shutdown still have a place to go.
  void TearDown() override {
    HttpConnectTo::setEveryHost("");
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    HttpClient::closeIdleConnections();
    service_.reset();
    fs::remove_all(state_);
    Log::setSink({});
  }

  // Logs the demo account in over HTTP, with the password DES-encrypted as hex so that it fits in
  // the query unescaped. A failed ASSERT here leaves just this helper: the calling test carries on
  // and fails at its next check.
  void logInDemo() {
    const auto password = QMDESEncrypt::encryptUseDesByHex("read2026", LoginSecrets::loginKey());
    ASSERT_TRUE(password);
    const HttpResponse login = HttpClient::shared().send(
        HttpRequest("http://sso.client.test/apis/login/userLogin.do?username=demo&password=" + *password));
    ASSERT_NE(login.bodyText().find("\"result\":1"), std::string::npos) << login.bodyText();
  }
  // Counts the service's log lines that name the cookie path, starting from SetUp. Tests therefore
  // compare the count before and after a call.
  size_t cookieRequests() {
    std::lock_guard<std::mutex> guard(mutex_);
    return std::count_if(serviceLog_.begin(), serviceLog_.end(),
                         [](const std::string& line) { return line.find("/api/cookies") != std::string::npos; });
  }
  // Returns a copy made under the lock, so the caller can walk through the lines while new ones
  // are still being logged.
  std::vector<std::string> allLines() {
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<std::string> lines = serviceLog_;
    lines.insert(lines.end(), clientLog_.begin(), clientLog_.end());
    return lines;
  }
  // Takes the client's own time stamp, in milliseconds, and moves it back: 29 minutes subtract 29
  // * 60000 = 1740000.
  static std::string stampMinutesAgo(double minutes) {
    return std::to_string(std::stoll(CourseApi::getSystemTimeStamp()) - static_cast<long long>(minutes * 60000));
  }
  static NSUserDefaults& defaults() { return CourseTestHome::defaults(); }

  CourseTestHome home;

 private:
  // Both log callbacks end here. The lock allows them to be called from a thread other than the
  // test's.
  void remember(std::vector<std::string>& log, const std::string& line) {
    std::lock_guard<std::mutex> guard(mutex_);
    log.push_back(line);
  }
  fs::path state_;
  // The mutex and logs below are destroyed before this member, since destruction runs in reverse
  // order. TearDown resets the service explicitly so that its log callback never meets a destroyed
  // mutex or vector.
  std::unique_ptr<LocalService> service_;
  std::mutex mutex_;
  std::vector<std::string> serviceLog_;
  std::vector<std::string> clientLog_;
};

TEST_F(CourseServiceTest, TheCookieIsFetchedOnceAndAgainAfterThirtyMinutes) {
  logInDemo();
  // nullopt means that nothing stands in the way and the operation can go on. A refused refresh
  // returns a dictionary instead.
  EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
  EXPECT_EQ(cookieRequests(), 1u);
  EXPECT_TRUE(defaults().boolForKey(CourseApi::kHaveCourseCookieKey));
  const auto course = HttpCookieStorage::sharedHTTPCookieStorage().cookieNamed("qm_course", "http://mooc.client.test/");
  ASSERT_TRUE(course) << "the course hosts get the course cookie";

  // The limit is inclusive: an age of 29 minutes keeps the cookie and 30 fetches a new one. An
  // empty stamp causes no fetch while the flag is set.
  const struct {
    const char* stamp;  // nullptr: minutes ago below
    double minutesAgo;
    bool refreshed;
  } cases[] = {{nullptr, 29, false}, {nullptr, 30, true}, {"", 0, false}, {nullptr, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp ? "empty stamp" : std::to_string(c.minutesAgo) + " minutes");
    const std::string stamp = c.stamp ? c.stamp : stampMinutesAgo(c.minutesAgo);
    // Each case writes its own stamp over the one left by the case before. The flag stays set from
    // the first fetch, so the stamp alone decides.
    defaults().setString(stamp, CourseApi::kCookieTimeStampKey);
    const size_t before = cookieRequests();
    EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
    EXPECT_EQ(cookieRequests(), before + (c.refreshed ? 1 : 0));
    // A fetch must write a new stamp, or the next operation would fetch again. A skipped fetch
    // must leave the old one, or the thirty minutes would keep starting over.
    if (c.refreshed) EXPECT_NE(defaults().stringForKey(CourseApi::kCookieTimeStampKey), stamp);
    else EXPECT_EQ(defaults().stringForKey(CourseApi::kCookieTimeStampKey), stamp);
  }

  // Without a mirror configuration there is no cookie step at all.
  CourseTestHome::setMirror(Json::object());
  // The flag is cleared so that the cookie counts as missing. Otherwise the fresh stamp from the
  // last case could explain why no request was made.
  defaults().setBool(false, CourseApi::kHaveCourseCookieKey);
  const size_t before = cookieRequests();
  EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
  EXPECT_EQ(cookieRequests(), before);
}

TEST_F(CourseServiceTest, ARefusedRefreshEndsTheOperationAndKeepsTheState) {
  // Nobody logged in: the passport answers "status" 1.
  defaults().setBool(false, CourseApi::kHaveCourseCookieKey);
  // A recognisable old stamp, so that the check at the end can tell a kept value from a rewritten
  // one.
  defaults().setString("1700000000000", CourseApi::kCookieTimeStampKey);
  const auto answer = CourseApi::refreshLoginCookieIfNeeded();
  ASSERT_TRUE(answer);
  // The caller gets a dictionary holding nothing but the status, as the string "1". Flag and stamp
  // stay untouched, so a later operation will ask again.
  EXPECT_EQ(*answer, (Json{{CourseApi::kCookieStatusKey, "1"}}));
  EXPECT_FALSE(defaults().boolForKey(CourseApi::kHaveCourseCookieKey));
  EXPECT_EQ(defaults().stringForKey(CourseApi::kCookieTimeStampKey), "1700000000000");
}

TEST_F(CourseServiceTest, ACaptchaDemandHoldsUntilTheRightCode) {
  const std::string url = CourseApi::getMoocDomain() + "/gas/clazzperson?courseid=1&clazzid=2&userid=v&view=json";
  const Json locked = CourseApi::httpGetWithUrl(url);
  // The demand arrives with an ordinary 200, so the status code cannot reveal it; the JSON body
  // has to be inspected.
  ASSERT_EQ(locked[CourseApi::kStatusCodeKey], 200);
  const auto demand = CourseApi::parseVerificationCode(locked[CourseApi::kDataJsonKey]);
  ASSERT_NE(demand, nullptr) << locked.dump();
  EXPECT_EQ(demand->unlock_form_path, "http://mooc.client.test/verify/unlock");
  EXPECT_EQ(demand->unlock_form_ucodename, "ucode");
  EXPECT_FALSE(demand->verify_png_path.empty());

  const std::string answer = demand->unlock_form_path + "?" + demand->unlock_form_ucodename + "=";
  EXPECT_FALSE(CourseApi::parseVerCode(answer + "0000"));
  // A wrong code must not lift the lock, so the same address is asked again and still has to
  // answer with a demand.
  EXPECT_NE(CourseApi::parseVerificationCode(CourseApi::httpGetWithUrl(url)[CourseApi::kDataJsonKey]), nullptr);
  EXPECT_TRUE(CourseApi::parseVerCode(answer + "k7p2"));
  // After the right code the unchanged address delivers its data, here an empty list, and no
  // longer a demand.
  const Json open = CourseApi::httpGetWithUrl(url);
  EXPECT_EQ(CourseApi::parseVerificationCode(open[CourseApi::kDataJsonKey]), nullptr);
  EXPECT_EQ(open[CourseApi::kDataJsonKey]["data"], Json::array());
}

TEST_F(CourseServiceTest, NeitherLogHoldsAConstantOrTheCookie) {
  logInDemo();
  ASSERT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
  // This request carries the daily token in its query, so the token really passes through client
  // and service before the logs are searched for it.
  CourseApi::httpGetWithUrl(CourseApi::getCourseDomain() + "/noticeApi/phonelist?enc=" + CourseApi::currentTimeMd5());
  const auto course = HttpCookieStorage::sharedHTTPCookieStorage().cookieNamed("qm_course", "http://mooc.client.test/");
  ASSERT_TRUE(course);
  const std::vector<std::string> secrets = {course->value, CourseServiceSettings::accessWord(),
                                            CourseServiceSettings::progressSalt(),
                                            CourseServiceSettings::statisticsWord(), CourseApi::currentTimeMd5()};
  // The lines are taken after all requests have been made. An empty collection would pass the loop
  // without checking anything, hence the ASSERT.
  const auto lines = allLines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST(CourseServiceHosts, EveryCourseHostIsOneTheLocalServiceAnswers) {
  const char* source = std::getenv("QM_SOURCE_DIR");
  const std::string root = source ? source : ".";
  const auto service = parseJsonLenient(test_files::readFile(root + "/service/data/service.json"));
  const auto course = PropertyList::readFile(root + "/resources/CourseConfig.plist");
  const auto product = PropertyList::readFile(root + "/resources/CustomizedConfig.plist");
  ASSERT_TRUE(service && course && product);
  // The service data lists names under each role. Turning it round gives the role for a name,
  // which is the question asked below.
  std::map<std::string, std::string> roleOfName;
  for (const auto& [role, names] : (*service)["hosts"].items()) {
    for (const Json& name : names) roleOfName[name.get<std::string>()] = role;
  }
  std::vector<std::pair<std::string, std::string>> hosts;  // address, role
  // Pairs each key of the course settings with the role the service must give that host. The two
  // files do not refer to each other, so this table is what ties them together here.
  const std::map<std::string, std::string> courseRoles = {
      {"MoocDomain", "mooc"},       {"CourseDomain", "course"}, {"StudyStatisticalDomain", "studylog"},
      {"StatisticalWebDomain", "stat"}, {"VeldoAppDomain", "sign"}, {"Passport2Domain", "passport2"}};
  for (const auto& [key, role] : courseRoles) {
    hosts.emplace_back((*course)["DomainInfo"]["DomainSystemA"][key].get<std::string>(), role);
  }
  hosts.emplace_back((*product)["courseService"]["cookiePassportHost"].get<std::string>(), "coursecookie");
  hosts.emplace_back((*product)["courseService"]["lessonPlanHost"].get<std::string>(), "lessonplan");
  for (const auto& [address, role] : hosts) {
    // The key is whatever follows "//", so a port or path in the address would become part of it.
    // A name the service does not know yields an empty role from operator[], which shows up as a
    // failed comparison naming the address.
    EXPECT_EQ(roleOfName[address.substr(address.find("//") + 2)], role) << address;
  }
}

// The cookie reply of a passport that answers badly.
TEST(CourseCookieReply, ABadAnswerGivesAnEmptyStatusAndNoState) {
  FakeService passport;
  passport.onJson("/api/cookies", Json{{"msg", "no status"}});
  CourseTestHome home(Json{{"courseService", {{"cookiePassportHost", passport.baseUrl()}}}});
  CourseTestHome::setMirror({{"MoocDomain", "http://mooc.client.test"}});
  // With neither flag nor stamp the refresh has to ask the passport. Failed refreshes leave it
  // that way, so each case below starts from the same state.
  CourseTestHome::defaults().setBool(false, CourseApi::kHaveCourseCookieKey);
  CourseTestHome::defaults().removeObjectForKey(CourseApi::kCookieTimeStampKey);

  const struct {
    const char* body;
    int status;
    // A missing status and an unreadable body both give an empty status. With 502 the body is not
    // used even though it says "status" 0, and the error text puts "1-" in front of the HTTP code.
    Json expected;
  } cases[] = {{"{\"msg\":\"no status\"}", 200, {{"cookieStatus", ""}}},
               {"not json", 200, {{"cookieStatus", ""}}},
               {"{\"status\":0}", 502, {{"cookieStatus", ""}, {"requestErrorCodeMsg", "1-502：Bad Gateway"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    FakeService::Answer reply;
    reply.status = c.status;
    reply.body = c.body;
    // Replaces the answer registered for the path before, so one fake passport serves all the
    // cases.
    passport.on("/api/cookies", reply);
    EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), c.expected);
    EXPECT_FALSE(CourseTestHome::defaults().boolForKey(CourseApi::kHaveCourseCookieKey));
    // The stamp must be absent altogether, not merely empty.
    EXPECT_FALSE(CourseTestHome::defaults().stringForKey(CourseApi::kCookieTimeStampKey));
  }
}

}  // namespace
