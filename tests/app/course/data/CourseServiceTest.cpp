/*
 * Drives the course client over HTTP against a local service and checks what its calls return,
 * what they write to the user defaults and what reaches the logs. Most tests share one fixture,
 * which starts the service, routes the client to it and collects the log lines of both sides. A
 * test logs in as student or teacher first, because the service decides by that login what to give
 * and what to refuse. Many answers are variants, opened with courseForm. The last two tests stand
 * apart: one compares configuration files without any service, the other replaces the passport
 * with a fake that answers badly.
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

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/Teacher.h"
#include "app/course/data/records/User.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseAccountApi.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseDiscussions.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "app/course/data/service/LessonPlanApi.h"
#include "app/course/data/TongClazzInfo.h"
#include "app/foundation/LoginSecrets.h"
#include "app/foundation/QMDESEncrypt.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "service/LocalService.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The course client against the local service, every host connected to it, the
// unit with a mirror configuration (so the cookie step runs) and the course
// settings of the bundle.
class CourseServiceTest : public ::testing::Test {
 protected:
  // Defaults, cookies, the host override and the log sink are shared by the whole process, so they
  // are set afresh here. The process id in the state folder's name keeps parallel runs apart, and
  // removing the folder first drops what an earlier run with the same id may have left.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    Log::setSink([this](Log::Level, const std::string& line) { remember(clientLog_, line); });
    state_ = fs::temp_directory_path() / ("qm-course-service-" + std::to_string(::getpid()));
    fs::remove_all(state_);
    LocalService::Options options;
    // Without QM_SOURCE_DIR the data folder is looked up from the working directory, so the
    // program must then be started in the source root.
    const char* source = std::getenv("QM_SOURCE_DIR");
    options.dataFolder = std::string(source ? source : ".") + "/service/data";
    options.stateFolder = state_.string();
    options.log = [this](const std::string& line) { remember(serviceLog_, line); };
    std::string error;
    service_ = LocalService::start(options, error);
    ASSERT_TRUE(service_) << error;
    // The port is known only once the service has started, so the override has to follow the
    // start. From here a name such as mooc.client.test needs no DNS entry.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service_->port())));
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    CourseTestHome::setMirror({{"MoocDomain", "http://mooc.client.test"}});
  }
  // Undoes SetUp in an order that matters: the override and the idle connections go before the
  // service they lead to. The sink is cleared last, so that lines logged during the shutdown still
  // have a place to go, but it must be cleared here because it captures this fixture.
  void TearDown() override {
    HttpConnectTo::setEveryHost("");
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    HttpClient::closeIdleConnections();
    service_.reset();
    fs::remove_all(state_);
    Log::setSink({});
  }

  void logInDemo() { logIn("demo", "read2026"); }
  // The sample newcomer teaches the sample course.
  void logInTeacher() {
    logIn("newcomer", "join2026");
    // CourseTestHome has signed in a student, uid v-80001 with roleid 3. The login above changes
    // only the session at the service, so the account the client holds is replaced to match it.
    AppState::shared().updateUserInfor(
        [](User_Infor& user) { user.dictAccountInfo = {{"qm_veldo", {{"uid", "v-80003"}, {"roleid", "1"}}}}; });
  }
  // The password travels encrypted as hex digits, which need no escaping in a query. Success is
  // recognized by the literal text "result":1 in the body. A failed ASSERT leaves only this
  // helper, not the calling test, which then goes on without a session.
  void logIn(const std::string& name, const std::string& plain) {
    const auto password = QMDESEncrypt::encryptUseDesByHex(plain, LoginSecrets::loginKey());
    ASSERT_TRUE(password);
    const HttpResponse login = HttpClient::shared().send(
        HttpRequest("http://sso.client.test/apis/login/userLogin.do?username=" + name + "&password=" + *password));
    ASSERT_NE(login.bodyText().find("\"result\":1"), std::string::npos) << login.bodyText();
  }
  // Counts service log lines that name the cookie path. The log grows through the whole test, so
  // later checks compare with a count taken just before the call.
  size_t cookieRequests() {
    std::lock_guard<std::mutex> guard(mutex_);
    return std::count_if(serviceLog_.begin(), serviceLog_.end(),
                         [](const std::string& line) { return line.find("/api/cookies") != std::string::npos; });
  }
  // Copies both logs under the lock, so the caller can walk them while new lines arrive. The
  // service's lines come first and the client's after them, so the order is not chronological
  // across the two.
  std::vector<std::string> allLines() {
    std::lock_guard<std::mutex> guard(mutex_);
    std::vector<std::string> lines = serviceLog_;
    lines.insert(lines.end(), clientLog_.begin(), clientLog_.end());
    return lines;
  }
  // The client's clock counts milliseconds, 60000 to the minute: 29 minutes ago is the current
  // stamp minus 1740000.
  static std::string stampMinutesAgo(double minutes) {
    return std::to_string(std::stoll(CourseApi::getSystemTimeStamp()) - static_cast<long long>(minutes * 60000));
  }
  static NSUserDefaults& defaults() { return CourseTestHome::defaults(); }

  // Declared first, so the app home exists before the other members and is destroyed after them.
  CourseTestHome home;

 private:
  // Both log callbacks end here, and one mutex guards both lists because the callbacks may run on
  // different threads. The mutex is not recursive: code that holds it must not log through the
  // client or the service.
  void remember(std::vector<std::string>& log, const std::string& line) {
    std::lock_guard<std::mutex> guard(mutex_);
    log.push_back(line);
  }
  fs::path state_;
  // Members are destroyed in reverse order, so the mutex and the logs would go before the service
  // that still writes to them. TearDown therefore resets this pointer itself.
  std::unique_ptr<LocalService> service_;
  std::mutex mutex_;
  std::vector<std::string> serviceLog_;
  std::vector<std::string> clientLog_;
};

// A refresh that returns nullopt lets the calling operation go on; a value would be the answer
// that ends it. The first call finds no cookie flag in the fresh home and fetches. After that the
// flag stays set, so the age of the stamp alone decides.
TEST_F(CourseServiceTest, TheCookieIsFetchedOnceAndAgainAfterThirtyMinutes) {
  logInDemo();
  EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
  EXPECT_EQ(cookieRequests(), 1u);
  EXPECT_TRUE(defaults().boolForKey(CourseApi::kHaveCourseCookieKey));
  const auto course = HttpCookieStorage::sharedHTTPCookieStorage().cookieNamed("qm_course", "http://mooc.client.test/");
  ASSERT_TRUE(course) << "the course hosts get the course cookie";

  // The limit is inclusive: a stamp of exactly 30 minutes is at least that old when the client
  // reads the clock, so it refreshes. 29 minutes leaves a slow run one minute of room. An empty
  // stamp does not count as expired while the flag is set.
  const struct {
    const char* stamp;  // nullptr: minutes ago below
    double minutesAgo;
    bool refreshed;
  } cases[] = {{nullptr, 29, false}, {nullptr, 30, true}, {"", 0, false}, {nullptr, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp ? "empty stamp" : std::to_string(c.minutesAgo) + " minutes");
    const std::string stamp = c.stamp ? c.stamp : stampMinutesAgo(c.minutesAgo);
    defaults().setString(stamp, CourseApi::kCookieTimeStampKey);
    // Taken anew for each case, because the 30 minute case adds a request that the later cases
    // must not count as theirs.
    const size_t before = cookieRequests();
    EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
    EXPECT_EQ(cookieRequests(), before + (c.refreshed ? 1 : 0));
    if (c.refreshed) {
      // A refresh writes a new stamp, which starts the next 30 minutes. Without one the old stamp
      // stays untouched, even an empty one.
      EXPECT_NE(defaults().stringForKey(CourseApi::kCookieTimeStampKey), stamp);
    } else {
      EXPECT_EQ(defaults().stringForKey(CourseApi::kCookieTimeStampKey), stamp);
    }
  }

  // Without a mirror configuration there is no cookie step at all.
  CourseTestHome::setMirror(Json::object());
  // With the flag cleared a mirrored unit would fetch at once, so an unchanged count can only come
  // from the missing mirror.
  defaults().setBool(false, CourseApi::kHaveCourseCookieKey);
  const size_t before = cookieRequests();
  EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
  EXPECT_EQ(cookieRequests(), before);
}

TEST_F(CourseServiceTest, ARefusedRefreshEndsTheOperationAndKeepsTheState) {
  // Nobody logged in: the passport answers "status" 1.
  defaults().setBool(false, CourseApi::kHaveCourseCookieKey);
  // A recognizable old stamp: if the refused refresh wrote the current time, the comparison at the
  // end would show it.
  defaults().setString("1700000000000", CourseApi::kCookieTimeStampKey);
  const auto answer = CourseApi::refreshLoginCookieIfNeeded();
  ASSERT_TRUE(answer);
  // The refusal comes back as a JSON object with the status as text, "1" rather than the number,
  // and the caller hands it on as its own answer.
  EXPECT_EQ(*answer, (Json{{CourseApi::kCookieStatusKey, "1"}}));
  EXPECT_FALSE(defaults().boolForKey(CourseApi::kHaveCourseCookieKey));
  EXPECT_EQ(defaults().stringForKey(CourseApi::kCookieTimeStampKey), "1700000000000");
}

// Walks one address through the lock: demanded, still demanded after a wrong code, open after the
// right one. The address stays the same throughout, so the changed answer can only come from the
// code.
TEST_F(CourseServiceTest, ACaptchaDemandHoldsUntilTheRightCode) {
  const std::string url = CourseApi::getMoocDomain() + "/gas/clazzperson?courseid=1&clazzid=2&userid=v&view=json";
  const Json locked = CourseApi::httpGetWithUrl(url);
  // A demand arrives with HTTP status 200 like an ordinary answer. It is told apart by its body
  // alone, for which parseVerificationCode returns null when there is no demand.
  ASSERT_EQ(locked[CourseApi::kStatusCodeKey], 200);
  const auto demand = CourseApi::parseVerificationCode(locked[CourseApi::kDataJsonKey]);
  ASSERT_NE(demand, nullptr) << locked.dump();
  EXPECT_EQ(demand->unlock_form_path, "http://mooc.client.test/verify/unlock");
  EXPECT_EQ(demand->unlock_form_ucodename, "ucode");
  EXPECT_FALSE(demand->verify_png_path.empty());

  const std::string answer = demand->unlock_form_path + "?" + demand->unlock_form_ucodename + "=";
  EXPECT_FALSE(CourseApi::parseVerCode(answer + "0000"));
  EXPECT_NE(CourseApi::parseVerificationCode(CourseApi::httpGetWithUrl(url)[CourseApi::kDataJsonKey]), nullptr);
  EXPECT_TRUE(CourseApi::parseVerCode(answer + "k7p2"));
  const Json open = CourseApi::httpGetWithUrl(url);
  EXPECT_EQ(CourseApi::parseVerificationCode(open[CourseApi::kDataJsonKey]), nullptr);
  EXPECT_EQ(open[CourseApi::kDataJsonKey]["data"], Json::array());
}

TEST_F(CourseServiceTest, NeitherLogHoldsAConstantOrTheCookie) {
  logInDemo();
  // The refresh has to succeed first, since the cookie whose value is searched for below exists
  // only afterwards. The next request then carries a digest in its query, where a logged address
  // would reveal it.
  ASSERT_EQ(CourseApi::refreshLoginCookieIfNeeded(), std::nullopt);
  CourseApi::httpGetWithUrl(CourseApi::getCourseDomain() + "/noticeApi/phonelist?enc=" + CourseApi::currentTimeMd5());
  const auto course = HttpCookieStorage::sharedHTTPCookieStorage().cookieNamed("qm_course", "http://mooc.client.test/");
  ASSERT_TRUE(course);
  const std::vector<std::string> secrets = {course->value, CourseServiceSettings::accessWord(),
                                            CourseServiceSettings::progressSalt(),
                                            CourseServiceSettings::statisticsWord(), CourseApi::currentTimeMd5()};
  const auto lines = allLines();
  // With no lines collected the loop below would pass without checking anything.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}


// The course operations against the sample data: the demo student of class
// "k-101", taught by the sample newcomer; class "k-201" is someone else's.
template <typename T, typename Answer>
std::optional<T> courseForm(const Answer& answer) {
  // Looks for exactly the type T, which must occur once among the variant's alternatives or the
  // call does not compile. The value is copied out, so callers may pass a temporary answer. Any
  // other alternative gives nullopt.
  if (const T* form = std::get_if<T>(&answer)) return *form;
  return std::nullopt;
}

TEST_F(CourseServiceTest, TheStudentReachesHisClassAndNoOther) {
  logInDemo();
  const auto classes = courseForm<ClazzList>(CourseApi::studentClazz(CourseTestHome::kCourseUserID));
  ASSERT_TRUE(classes);
  ASSERT_EQ(classes->size(), 3u);
  const Clazz& clazz = *classes->front();
  EXPECT_EQ(clazz.ID, "k-101");
  EXPECT_EQ(clazz.studyMode, Clazz::kSequentialStudy);
  EXPECT_EQ(clazz.course->ID, "c-901");
  EXPECT_EQ(clazz.teacher->title, "周以宁");
  // This refusal is the variant's first alternative. Calls that answer with a CourseResult report
  // theirs as a text inside it instead.
  EXPECT_EQ(CourseApi::studentClazz("v-80002").index(), 0u) << "another user's classes are refused";

  using Profile = CourseResult<std::shared_ptr<Course>>;
  const auto profile = courseForm<Profile>(CourseApi::courseProfileWithID("k-101"));
  ASSERT_TRUE(profile && profile->payload) << (profile ? profile->requestErrorCodeMsg : "captcha");
  // The payload is an optional that holds a shared pointer, hence the two dereferences. The
  // reference stays valid only as long as profile does.
  const Course& course = **profile->payload;
  std::vector<std::string> order;
  for (const auto& point : course.chapterList) order.push_back(point->ID);
  // The points come in the course's own order. Sorting the ids as text would put n-10 directly
  // after n-1.
  EXPECT_EQ(order, (std::vector<std::string>{"n-1", "n-2", "n-3", "n-4", "n-5", "n-6", "n-7", "n-8", "n-9", "n-10"}));
  EXPECT_EQ(course.chapterList[2]->beginTime, "1767225600000");
  ASSERT_EQ(course.chapterList[1]->cardList.size(), 2u);
  const auto other = courseForm<Profile>(CourseApi::courseProfileWithID("k-201"));
  ASSERT_TRUE(other);
  // The message joins a number for the operation, the HTTP status and its reason with a full-width
  // colon. These tests see 1 for the cookie, 2 for the profile, 3 for the progress, 4 for the
  // teacher's classes and 5 for the ratios.
  EXPECT_EQ(other->requestErrorCodeMsg, "2-403：Forbidden");
  EXPECT_FALSE(other->payload);
  EXPECT_TRUE(courseForm<Profile>(CourseApi::courseProfileWithCourseID("c-901"))->payload);
  EXPECT_TRUE(courseForm<Profile>(CourseApi::courseProfileWithCourseID("c-905"))->payload)
      << "a visitor of the course's unit browses it";
  // Here the payload is missing although the message is empty, so a caller has to test the payload
  // and cannot rely on the text.
  const auto otherUnit = courseForm<Profile>(CourseApi::courseProfileWithCourseID("c-906"));
  ASSERT_TRUE(otherUnit);
  EXPECT_FALSE(otherUnit->payload) << "another unit's course is not given";
  EXPECT_EQ(otherUnit->requestErrorCodeMsg, "");

  // Progress, with the tree's points; the video report with its digest.
  const auto progress = courseForm<std::shared_ptr<ClazzProgress>>(
      CourseApi::myClassProgressWithUserId(CourseTestHome::kCourseUserID, "k-101", "c-901", course.chapterList));
  ASSERT_TRUE(progress);
  EXPECT_TRUE((*progress)->isFinished("n-2"));
  EXPECT_FALSE((*progress)->isFinished("n-1"));
  // The same call answers with a different alternative when it is refused: a CourseResult with a
  // message instead of the bare progress pointer.
  const auto refused = courseForm<CourseResult<std::shared_ptr<ClazzProgress>>>(
      CourseApi::myClassProgressWithUserId(CourseTestHome::kCourseUserID, "k-201", "c-902", course.chapterList));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->requestErrorCodeMsg, "3-403：Forbidden");

  CourseApi::VideoProgress report;
  report.clazzId = "k-101";
  report.userId = CourseTestHome::kCourseUserID;
  report.jobId = "j-1";
  report.objectId = "o-1";
  // A seek is reported as two positions joined by a dash, here from 30 to 95, where 95 is also the
  // video's full duration. The service answers such a report with isPassed true.
  report.playingTime = "30-95";
  report.duration = report.originalDuration = "95";
  report.clipTime = "0_95";
  report.isDrag = 1;
  report.type = "Video";
  report.baseUrl = CourseApi::getMoocDomain() + "/multimedia/log";
  const auto reported = courseForm<Json>(CourseApi::commitVideoProgressWithClazzID(report));
  ASSERT_TRUE(reported);
  EXPECT_EQ((*reported)["isPassed"], true);
  report.playingTime = "95";  // a seek without its pair: no digest, refused
  EXPECT_EQ(CourseApi::commitVideoProgressWithClazzID(report).index(), 0u);
  EXPECT_EQ(courseForm<CourseResult<Json>>(CourseApi::getClazzChapterProgress("k-101"))->requestErrorCodeMsg,
            "5-403：Forbidden")
      << "the completion ratios are the teacher's";
}

TEST_F(CourseServiceTest, NoticesDiscussionsSignInAndWorkOfTheStudent) {
  logInDemo();
  const std::string school = "20001";
  const auto notices =
      courseForm<NoticeList>(CourseApi::getClazzNotice(school, "c-901", "k-101", CourseTestHome::kCourseUserID, "s"));
  ASSERT_TRUE(notices);
  ASSERT_EQ(notices->size(), 3u);
  EXPECT_EQ(notices->front()->content, "期中&期末各占一半");
  EXPECT_EQ(CourseApi::getClazzNotice(school, "c-902", "k-201", CourseTestHome::kCourseUserID, "s").index(), 0u);
  const auto publish = CourseApi::publishNotice(school, CourseTestHome::kCourseUserID, "c-901", {"k-101"}, "内容", "标题");
  // This checks that the answer holds a bool at all, since an optional is true even when the value
  // in it is false. The value itself is checked in the next line.
  ASSERT_TRUE(courseForm<bool>(publish));
  EXPECT_FALSE(*courseForm<bool>(publish)) << "a student publishes no notice";

  Course course;
  course.ID = "c-901";
  // Without a chapter id the call gives the discussions of the whole class, two here; with n-2 it
  // gives the one attached to that point.
  const auto all = courseForm<DiscussList>(CourseDiscussions::discussWithClazzId("k-101", std::nullopt, course));
  const auto ofPoint = courseForm<DiscussList>(CourseDiscussions::discussWithClazzId("k-101", "n-2", course));
  ASSERT_TRUE(all && ofPoint);
  EXPECT_EQ(all->size(), 2u);
  ASSERT_EQ(ofPoint->size(), 1u);
  EXPECT_EQ(ofPoint->front()->title, "行列式的几何意义");
  EXPECT_EQ(ofPoint->front()->content, "面积？");
  EXPECT_EQ(*courseForm<bool>(CourseDiscussions::discussReply("d-1", "同问", CourseTestHome::kCourseUserID, "k-101", "")), true);
  EXPECT_EQ(*courseForm<bool>(CourseDiscussions::discussReply("d-9", "同问", CourseTestHome::kCourseUserID, "k-201", "")), false);

  defaults().setString("78", CourseApi::kCodeSignPhoneIDKey);
  // The order of the two calls matters: the service remembers the first sign-in in its state, so
  // repeating it answers todaySigned. This relies on the state folder being new for each test.
  const auto signedIn = CourseApi::getStudentSignData("s-12", "1767398400000");
  ASSERT_TRUE(signedIn);
  EXPECT_EQ((*signedIn)["msg"], "success");
  EXPECT_EQ((*signedIn)["data"]["courseName"], "线性代数");
  EXPECT_EQ((*CourseApi::getStudentSignData("s-12", "1767398400000"))["msg"], "todaySigned");
  defaults().setString("79", CourseApi::kCodeSignPhoneIDKey);
  EXPECT_EQ((*CourseApi::getStudentSignData("s-99", "1"))["status"], 0);

  const auto work = courseForm<Json>(CourseApi::getStudentHomeWork("80001", 20, 0, 0, "work"));
  ASSERT_TRUE(work);
  ASSERT_EQ(work->size(), 20u) << "a page of the demo student's 21 messages";
  EXPECT_EQ((*work)[0]["title"], "行列式练习");
  EXPECT_EQ(CourseApi::getStudentHomeWork("80002", 20, 0, 0, "work").index(), 0u) << "another user's messages";
}

TEST_F(CourseServiceTest, TheTeacherSeesHisCourseClassesMembersAndJobs) {
  logInTeacher();
  const auto courses = courseForm<CourseList>(CourseApi::teacherCourse("v-80003"));
  ASSERT_TRUE(courses);
  ASSERT_EQ(courses->size(), 1u);
  ASSERT_EQ(courses->front()->clazzList.size(), 1u);
  EXPECT_EQ(courses->front()->clazzList.front()->ID, "k-101");
  const auto classes = courseForm<CourseResult<ClazzList>>(CourseApi::teacherCourseGetClazzList("c-901"));
  ASSERT_TRUE(classes && classes->payload);
  EXPECT_EQ(classes->payload->size(), 1u);
  EXPECT_EQ(courseForm<CourseResult<ClazzList>>(CourseApi::teacherCourseGetClazzList("c-902"))->requestErrorCodeMsg,
            "4-403：Forbidden");

  const auto ratios = courseForm<CourseResult<Json>>(CourseApi::getClazzChapterProgress("k-101"));
  ASSERT_TRUE(ratios && ratios->payload);
  // Ratios arrive as text with six decimals, so they are compared as strings: 1 of 2 students is
  // "0.500000".
  EXPECT_EQ((*ratios->payload)["n-2"], "0.500000") << "one of two students finished the point's one job";
  EXPECT_EQ((*ratios->payload)["n-1"], "0.000000");

  // This fits the ratio above: the demo student has finished n-2, so the other student, v-80002,
  // is the one on the unfinished list.
  const auto unfinished =
      CourseApi::getTeacherStaticsProcessJobInfo("jobunfinishedList", "c-901", "k-101", "n-2", "j-1", 1, 20);
  ASSERT_TRUE(unfinished);
  EXPECT_EQ((*unfinished)["data"]["list"][0]["uid"], "v-80002");
  EXPECT_FALSE(CourseApi::getTeacherStaticsProcessJobInfo("jobfinishedList", "c-902", "k-201", "n-1", "j-1", 1, 20));

  EXPECT_EQ(*courseForm<bool>(CourseApi::publishNotice("20001", "v-80003", "c-901", {"k-101"}, "内容 & 说明", "通知")),
            true);
  // One foreign class in the list is enough to make the whole answer false, even though k-101 is
  // his own.
  EXPECT_EQ(*courseForm<bool>(CourseApi::publishNotice("20001", "v-80003", "c-901", {"k-101", "k-201"}, "内容", "通知")),
            false)
      << "a class he does not teach";
  const auto plans = LessonPlanApi::getTeacherLessonPlanList("v-80003", "c-901");
  ASSERT_TRUE(plans);
  EXPECT_EQ((*plans)["data"][0]["name"], "第一周教案");

  // The member list arrives through callbacks that write to these two locals by reference, so the
  // test must not leave before one of them has run. A null page is recorded as size 0, which tells
  // it from no callback at all.
  std::vector<size_t> pages;
  bool failed = false;
  TongClazzInfo::getTongClazzMemberList(
      "k-101", 0, 40,
      [&](const std::shared_ptr<TongClazzInfo::Members>& members) { pages.push_back(members ? members->size() : 0); },
      [&] { failed = true; });
  // Callbacks are served while the main run loop turns. The wait ends with the first page or the
  // first failure; the assertion fails only if neither comes in time.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return failed || !pages.empty(); }, 30));
  EXPECT_EQ(pages, std::vector<size_t>{2});
}

// Makes one refused and one accepted login, so that the search at the end covers both paths in the
// service's and the client's logs. The answer is a message text on refusal and a user on success.
TEST_F(CourseServiceTest, TheCourseLoginKeepsThePasswordOutOfEveryLog) {
  const auto refused = CourseAccountApi::loginWithEmail("demo", "wrong-pass", "20001");
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused), "用户名或密码错误");
  const auto login = CourseAccountApi::loginWithEmail("demo", "read2026", "20001");
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<User>>(login));
  const User& user = *std::get<std::shared_ptr<User>>(login);
  EXPECT_EQ(user.userid, CourseTestHome::kCourseUserID);
  EXPECT_EQ(user.realName, "林晓");
  EXPECT_EQ(user.imageUrl, CourseApi::getMoocDomain() + "/u/140/" + CourseTestHome::kCourseUserID);
  const auto lines = allLines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("read2026"), std::string::npos) << line;
    EXPECT_EQ(line.find("wrong-pass"), std::string::npos) << line;
  }
}

TEST(CourseServiceHosts, EveryCourseHostIsOneTheLocalServiceAnswers)
 {
  const char* source = std::getenv("QM_SOURCE_DIR");
  const std::string root = source ? source : ".";
  const auto service = parseJsonLenient(test_files::readFile(root + "/service/data/service.json"));
  const auto course = PropertyList::readFile(root + "/resources/CourseConfig.plist");
  const auto product = PropertyList::readFile(root + "/resources/CustomizedConfig.plist");
  ASSERT_TRUE(service && course && product);
  // Turns the service's table round, from names listed under a role to the role of a name. A name
  // listed under two roles would keep the one read last.
  std::map<std::string, std::string> roleOfName;
  for (const auto& [role, names] : (*service)["hosts"].items()) {
    for (const Json& name : names) roleOfName[name.get<std::string>()] = role;
  }
  std::vector<std::pair<std::string, std::string>> hosts;  // address, role
  // Pairs each key of the course configuration with the role the service must give its host, so
  // two swapped addresses fail even though both are known.
  const std::map<std::string, std::string> courseRoles = {
      {"MoocDomain", "mooc"},       {"CourseDomain", "course"}, {"StudyStatisticalDomain", "studylog"},
      {"StatisticalWebDomain", "stat"}, {"VeldoAppDomain", "sign"}, {"Passport2Domain", "passport2"}};
  for (const auto& [key, role] : courseRoles) {
    hosts.emplace_back((*course)["DomainInfo"]["DomainSystemA"][key].get<std::string>(), role);
  }
  hosts.emplace_back((*product)["courseService"]["cookiePassportHost"].get<std::string>(), "coursecookie");
  hosts.emplace_back((*product)["courseService"]["lessonPlanHost"].get<std::string>(), "lessonplan");
  for (const auto& [address, role] : hosts) {
    EXPECT_EQ(roleOfName[address.substr(address.find("//") + 2)], role) << address;
  }
}

// The cookie reply of a passport that answers badly.
TEST(CourseCookieReply, ABadAnswerGivesAnEmptyStatusAndNoState) {
  FakeService passport;
  passport.onJson("/api/cookies", Json{{"msg", "no status"}});
  // The fake must already be running, because its base address goes into the product settings as
  // the cookie passport. The mirror set next is what makes the client ask it.
  CourseTestHome home(Json{{"courseService", {{"cookiePassportHost", passport.baseUrl()}}}});
  CourseTestHome::setMirror({{"MoocDomain", "http://mooc.client.test"}});
  // Starting with neither flag nor stamp forces a request, and whatever a bad answer stored would
  // be visible afterwards.
  CourseTestHome::defaults().setBool(false, CourseApi::kHaveCourseCookieKey);
  CourseTestHome::defaults().removeObjectForKey(CourseApi::kCookieTimeStampKey);

  // A reply without a status and a reply that is no JSON both give an empty status. With HTTP 502
  // the body's status 0 is ignored and the error text is added.
  const struct {
    const char* body;
    int status;
    Json expected;
  } cases[] = {{"{\"msg\":\"no status\"}", 200, {{"cookieStatus", ""}}},
               {"not json", 200, {{"cookieStatus", ""}}},
               {"{\"status\":0}", 502, {{"cookieStatus", ""}, {"requestErrorCodeMsg", "1-502：Bad Gateway"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    FakeService::Answer reply;
    reply.status = c.status;
    reply.body = c.body;
    passport.on("/api/cookies", reply);
    EXPECT_EQ(CourseApi::refreshLoginCookieIfNeeded(), c.expected);
    // As the flag stays false, the next case asks the passport again instead of reusing a cookie.
    EXPECT_FALSE(CourseTestHome::defaults().boolForKey(CourseApi::kHaveCourseCookieKey));
    EXPECT_FALSE(CourseTestHome::defaults().stringForKey(CourseApi::kCookieTimeStampKey));
  }
}

}  // namespace
