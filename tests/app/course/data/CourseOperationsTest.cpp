/*
 * Runs the course operations against one fake HTTP service and checks both directions: what a call
 * puts in its query or form, and what it makes of the reply. SetUp writes the host settings and
 * sends every connection to the service's port; a test then scripts a path, calls the operation
 * and looks at the answer and the last recorded request. Many answers are variants, opened with
 * as<T>(), where std::monostate stands for no answer. Scripting a path again replaces its reply,
 * so the order of scripting and calling matters. The closing tests add callbacks that must arrive
 * on the main queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/City.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/School.h"
#include "app/course/data/records/Student.h"
#include "app/course/data/records/User.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseAccountApi.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseDiscussions.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "app/course/data/service/LessonPlanApi.h"
#include "app/course/data/TongClazzInfo.h"
#include "app/foundation/state/AppState.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/FakeService.h"

namespace {

// A value that breaks any query or form that is not encoded per component.
constexpr const char* kAwkward = "a&b=c#d e课程";

// The course operations against a fake service that every host reaches; the
// hosts tell themselves apart by their first path part ("/MoocDomain/...").
class CourseOperationsTest : public ::testing::Test {
 protected:
  // Both steps are needed: the settings turn service keys into addresses, and the redirect makes
  // those hosts reach the local service instead of the network.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    home.setCourseSettings(CourseTestHome::hostsAt("http://course.test"));
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
  }
  // The redirect is a static setting that outlives the fixture. Idle connections are closed too,
  // since one kept open would still lead to this test's service, which is gone by the next test.
  void TearDown() override {
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  // A path on the host of a service key.
  static std::string on(const char* key, const std::string& path) {
    // With the key MoocDomain and /gas/clazz this gives /MoocDomain/gas/clazz, the path under
    // which the service sees the request.
    std::string whole = "/";
    whole += key;
    whole += path;
    return whole;
  }
  static std::string mooc(const std::string& path) { return on(CourseApi::kMoocDomainKey, path); }
  static std::string notices(const std::string& path) { return on(CourseApi::kCourseDomainKey, path); }
  static std::string passport(const std::string& path) { return on(CourseApi::kPassport2DomainKey, path); }
  static void setCourseUser(const std::string& uid) {
    AppState::shared().updateUserInfor([&](User_Infor& user) {
      user.dictAccountInfo = {{"qm_veldo", {{"uid", uid}, {"roleid", "3"}}}};
    });
  }
  // Keeps the order of the request, so tests can check positions and duplicates that a lookup by
  // name would hide.
  static std::vector<std::string> keysOf(const FakeService::Request& request) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : request.query) keys.push_back(key);
    return keys;
  }
  // Opens an answer that must hold a T. The result refers into the answer, so a temporary answer
  // has to be used or copied within the same statement; code that keeps a reference needs a named
  // answer, as quiet in ProgressMapsAndReports.
  template <typename T, typename Answer>
  static const T& as(const Answer& answer) {
    const T* value = std::get_if<T>(&answer);
    // Throwing fails the test with a message instead of dereferencing null; unlike ASSERT it also
    // works in a function that returns a value.
    if (!value) throw std::runtime_error("the answer has another form");
    return *value;
  }

  CourseTestHome home{Json{{"courseService", {{"lessonPlanHost", "http://course.test/LessonPlan"}}}}};
  FakeService service;
};

// The awkward text holds &, =, #, a space and multi-byte characters: unencoded, & would start a
// new parameter and # would cut the query off. Comparing the decoded value proves that it arrived
// whole.
TEST_F(CourseOperationsTest, QueryValuesArriveWholeInTheirPlaces) {
  service.onJson(mooc("/gas/clazz"), Json{{"data", Json::array()}});
  service.onJson(notices("/noticeApi/phonelist"), Json{{"data", Json::array()}});
  service.onJson(notices("/noticeApi/phoneadd"), Json{{"status", true}});
  service.onJson(mooc("/api/phone/jobunfinishedList"), Json{{"data", {{"list", Json::array()}}}});
  service.onJson(passport("/api/login"), Json{{"errorMsg", "密码错误"}});

  CourseApi::studentClazz(kAwkward);
  EXPECT_EQ(service.lastRequest(mooc("/gas/clazz")).queryValue("userid"), kAwkward);
  CourseApi::courseProfileWithID(kAwkward);
  EXPECT_EQ(service.lastRequest(mooc("/gas/clazz")).queryValue("id"), kAwkward);

  CourseApi::getClazzNotice("20001", kAwkward, "c1", "v-1", "s");
  const auto list = service.lastRequest(notices("/noticeApi/phonelist"));
  EXPECT_EQ(list.queryValue("courseId"), kAwkward);
  EXPECT_EQ(list.queryValue("enc"), CourseApi::currentTimeMd5());
  EXPECT_EQ(list.queryValue("ut"), "s");

  EXPECT_EQ(as<bool>(CourseApi::publishNotice("20001", "v-1", "77", {"c1", "c2"}, kAwkward, "标题 #1")), true);
  // The exact key list fixes the parameter order as well as the set, so adding or moving a
  // parameter fails here.
  const auto added = service.lastRequest(notices("/noticeApi/phoneadd"));
  EXPECT_EQ(keysOf(added), (std::vector<std::string>{"content", "schoolid", "title", "classId", "moocUserId", "ut",
                                                     "courseId", "enc", "view"}));
  EXPECT_EQ(added.queryValue("content"), kAwkward);
  EXPECT_EQ(added.queryValue("title"), "标题 #1");
  EXPECT_EQ(added.queryValue("classId"), "c1,c2");
  EXPECT_EQ(added.queryValue("view"), "json");

  ASSERT_TRUE(CourseApi::getTeacherStaticsProcessJobInfo("jobunfinishedList", "77", "c1", "k1", "j1", 3, 20));
  const auto jobs = service.lastRequest(mooc("/api/phone/jobunfinishedList"));
  EXPECT_EQ(jobs.queryValue("page"), "3");
  EXPECT_EQ(jobs.queryValue("pageSize"), "20");

  const auto refused = CourseAccountApi::loginWithEmail("demo@client.test", kAwkward, "20001");
  EXPECT_EQ(as<std::string>(refused), "密码错误") << "the service's error text is the answer";
  EXPECT_EQ(service.lastRequest(passport("/api/login")).queryValue("pwd"), kAwkward);
  // The path still answers with an error text, so getting no answer at all shows that an empty
  // password is refused without using that reply.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(CourseAccountApi::loginWithEmail("demo", "", "20001")));
}

TEST_F(CourseOperationsTest, FormsSendOnlyTheFieldsThatHaveValues) {
  service.onJson(mooc("/bbsapi/addClassDiscussReply"), Json{{"status", true}});
  service.onJson(mooc("/bbsapi/addDiscuss"), Json{{"status", 1}});
  service.onJson(mooc("/MobileOperation/UpdatepersonInfo"), Json{{"msg", "1"}});
  const auto fieldOf = [&](const std::string& path, const std::string& name) {
    return service.lastRequest(path).formValue(name);
  };
  // Looks in the raw body because a field sent empty and a field not sent must be told apart.
  const auto hasField = [&](const std::string& path, const std::string& name) {
    return service.lastRequest(path).body.find(name + "=") != std::string::npos;
  };

  for (const char* root : {"", "r9"}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(as<bool>(CourseDiscussions::discussReply("d1", kAwkward, "v-1", "c1", root)), true);
    const std::string path = mooc("/bbsapi/addClassDiscussReply");
    EXPECT_EQ(fieldOf(path, "content"), kAwkward);
    EXPECT_EQ(fieldOf(path, "ut"), "s");
    EXPECT_EQ(hasField(path, "rootid"), *root != '\0');
    if (*root) {
      EXPECT_EQ(fieldOf(path, "rootid"), root);
    }
  }

  // chapterIds is null where the field must be missing, so an empty list of points is not sent as
  // an empty value. The two points of the second row travel as k1,k2.
  const struct {
    std::vector<std::string> points;
    bool ask;
    const char* chapterIds;  // nullptr: no field
    const char* askText;
  } publishes[] = {{{}, false, nullptr, "0"}, {{"k1", "k2"}, true, "k1,k2", "1"}};
  for (const auto& c : publishes) {
    SCOPED_TRACE(c.askText);
    EXPECT_EQ(as<bool>(CourseDiscussions::discussPublish("v-1", "77", "c1", kAwkward, "正文", c.points, c.ask, "t")), true);
    const std::string path = mooc("/bbsapi/addDiscuss");
    EXPECT_EQ(fieldOf(path, "title"), kAwkward);
    EXPECT_EQ(fieldOf(path, "ask"), c.askText);
    EXPECT_EQ(hasField(path, "chapterIds"), c.chapterIds != nullptr);
    if (c.chapterIds) {
      EXPECT_EQ(fieldOf(path, "chapterIds"), c.chapterIds);
    }
  }

  // Role 1 becomes TEACHER; role 2 and an empty role both become STUDENT, so a user without a role
  // is still sent as one.
  const struct {
    const char* role;
    const char* personRole;
  } roles[] = {{"2", "STUDENT"}, {"1", "TEACHER"}, {"", "STUDENT"}};
  for (const auto& c : roles) {
    User user;
    user.userid = "v-1";
    user.roleID = c.role;
    user.duty = "讲师";
    EXPECT_EQ(as<bool>(CourseAccountApi::userUpdate(user)), true);
    const std::string path = mooc("/MobileOperation/UpdatepersonInfo");
    EXPECT_EQ(fieldOf(path, "personRole"), c.personRole) << c.role;
    EXPECT_EQ(fieldOf(path, "duty"), "讲师");
    EXPECT_FALSE(hasField(path, "avatarURL")) << "no avatar address, no field";
  }
}

TEST_F(CourseOperationsTest, ClassesAndCoursesReadTheirReplies) {
  // jobcount comes as the text 4 and must read as the number 4.
  const Json course = {{"data", {{{"id", 9}, {"name", "线性代数"}, {"jobcount", "4"}}}}};
  // The middle class has a course list with nothing in it, which drops the class; the third has a
  // studyMode that is not recognised, which must fall to 0 instead of dropping the class.
  service.onJson(mooc("/gas/clazz"),
                 Json{{"data",
                       {{{"id", "c1"}, {"name", "一班"}, {"studyMode", "顺序学习"}, {"course", course}},
                        {{"id", "c2"}, {"name", "空班"}, {"course", {{"data", Json::array()}}}},
                        {{"id", "c3"}, {"name", "三班"}, {"studyMode", "其他"}, {"course", course}}}}});
  const ClazzList classes = as<ClazzList>(CourseApi::studentClazz("v-1"));
  ASSERT_EQ(classes.size(), 2u) << "a class without a course is left out";
  EXPECT_EQ(classes[0]->ID, "c1");
  EXPECT_EQ(classes[0]->studyMode, Clazz::kSequentialStudy);
  EXPECT_EQ(classes[0]->course->title, "线性代数");
  EXPECT_EQ(classes[0]->course->jobcount, 4);
  EXPECT_EQ(classes[1]->ID, "c3");
  EXPECT_EQ(classes[1]->studyMode, 0);

  // Three stages of an incomplete reply: no course gives no payload at all, a course whose clazz
  // holds no data gives an empty list, and a list with a stray text x keeps just its one object.
  const struct {
    Json reply;
    std::optional<size_t> classes;  // nothing: no "clazzList"
  } lists[] = {{{{"data", Json::array()}}, std::nullopt},
               {{{"data", {{{"clazz", Json::object()}}}}}, 0},
               {{{"data", {{{"clazz", {{"data", {{{"id", "c1"}, {"isretire", "1"}}, "x"}}}}}}}}, 1}};
  for (const auto& c : lists) {
    SCOPED_TRACE(c.reply.dump());
    service.onJson(mooc("/gas/course"), c.reply);
    const auto result = as<CourseResult<ClazzList>>(CourseApi::teacherCourseGetClazzList("77"));
    EXPECT_EQ(result.requestErrorCodeMsg, "");
    ASSERT_EQ(result.payload.has_value(), c.classes.has_value());
    if (c.classes) {
      EXPECT_EQ(result.payload->size(), *c.classes);
    }
  }

  // Both points carry a begintime, but it is kept for status time and not for status open.
  // indexorder and card are given on the second point alone, so the first shows that they may be
  // missing.
  const Json points = {{"data",
                        {{{"id", "1"}, {"parentnodeid", "0"}, {"status", "open"}, {"begintime", "1700"}},
                         {{"id", "2"},
                          {"parentnodeid", "0"},
                          {"status", "time"},
                          {"begintime", "1800"},
                          {"indexorder", 1},
                          {"card", {{"data", {{{"id", "k"}, {"title", "卡片"}}}}}}}}}};
  service.onJson(
      mooc("/gas/clazz"),
      Json{{"data",
            {{{"bbsid", "b1"}, {"isstart", true}, {"course", {{"data", {{{"id", "9"}, {"knowledge", points}}}}}}}}}});
  const auto profile = as<CourseResult<std::shared_ptr<Course>>>(CourseApi::courseProfileWithID("c1"));
  ASSERT_TRUE(profile.payload);
  const Course& tree = **profile.payload;
  EXPECT_EQ(tree.bbsid, "b1");
  EXPECT_TRUE(tree.isstart);
  ASSERT_EQ(tree.chapterList.size(), 2u);
  EXPECT_EQ(tree.chapterList[0]->beginTime, "") << "an open point keeps no begin time";
  EXPECT_EQ(tree.chapterList[1]->beginTime, "1800");
  ASSERT_EQ(tree.chapterList[1]->cardList.size(), 1u);

  // A course without points has no course; a class without points has one.
  service.onJson(mooc("/gas/course"), Json{{"data", {{{"name", "空课"}}}}});
  EXPECT_FALSE(as<CourseResult<std::shared_ptr<Course>>>(CourseApi::courseProfileWithCourseID("9")).payload);
  service.onJson(mooc("/gas/clazz"), Json{{"data", {{{"course", {{"data", {{{"id", "9"}}}}}}}}}});
  const auto empty = as<CourseResult<std::shared_ptr<Course>>>(CourseApi::courseProfileWithID("c1"));
  ASSERT_TRUE(empty.payload);
  EXPECT_TRUE((*empty.payload)->chapterList.empty());

  // The body does not appear in the error text, which is made of a prefix, the status and its
  // standard phrase; the progress call uses 3 as its prefix where this one uses 2.
  service.onText(mooc("/gas/clazz"), "busy", 500);
  const auto failed = as<CourseResult<std::shared_ptr<Course>>>(CourseApi::courseProfileWithID("c1"));
  EXPECT_EQ(failed.requestErrorCodeMsg, "2-500：Internal Server Error");
  EXPECT_FALSE(failed.payload);
}

TEST_F(CourseOperationsTest, NoticesDirectoryAndAccountReadTheirReplies) {
  // The first notice has markup and an entity, which must come out as plain a&b, and an empty
  // qmid, which must give no picture address instead of one with nothing at its end.
  service.onJson(notices("/noticeApi/phonelist"), Json{{"data",
                                                        {{{"id", 1}, {"content", "<p>a&amp;b</p>"}, {"qmid", ""}},
                                                         {{"id", 2}, {"content", "x"}, {"qmid", "q7"}}}}});
  const NoticeList list = as<NoticeList>(CourseApi::getClazzNotice("20001", "77", "c1", "v-1", "t"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->content, "a&b");
  EXPECT_EQ(list[0]->imageUrl, "");
  EXPECT_EQ(list[1]->imageUrl, "http://course.test/MoocDomain/u/140/q7");
  EXPECT_EQ(list[1]->senderRoleID, "1");

  // One city is listed, yet the count of 0 wins. The next reply gives result as true and the count
  // as text, and both forms must be accepted.
  service.onJson(passport("/org/allcity"),
                 Json{{"result", 1}, {"cityNums", 0}, {"citys", {{{"id", 1}, {"name", "青川"}}}}});
  EXPECT_FALSE(CourseAccountApi::cities()) << "no count, no cities";
  service.onJson(passport("/org/allcity"),
                 Json{{"result", true}, {"cityNums", "1"}, {"citys", {{{"id", 1}, {"name", "青川"}}}}});
  ASSERT_TRUE(CourseAccountApi::cities());
  EXPECT_EQ(CourseAccountApi::cities()->front()->cityName, "青川");

  // A union needs an id equal to its pid and an alliance name. Row 7 has both and takes the
  // trimmed alliance name as its own; row 8 fails on the ids and row 9 on the missing name.
  service.onJson(passport("/org/froms"),
                 Json{{"result", 1},
                      {"fromNums", 3},
                      {"froms",
                       {{{"id", 7}, {"pid", 7}, {"name", "联盟成员"}, {"allianceName", "  青川联盟 \n"}},
                        {{"id", 8}, {"pid", 7}, {"name", "八中"}, {"allianceName", "青川联盟"}},
                        {{"id", "9"}, {"pid", "9"}, {"name", "九中"}}}}});
  const auto unions = CourseAccountApi::parseSchools(service.url(passport("/org/froms")), "");
  ASSERT_TRUE(unions);
  ASSERT_EQ(unions->size(), 3u);
  EXPECT_TRUE((*unions)[0]->isUnion);
  EXPECT_EQ((*unions)[0]->name, "青川联盟");
  EXPECT_EQ((*unions)[0]->ID, "7");
  EXPECT_FALSE((*unions)[1]->isUnion) << "id and pid differ";
  EXPECT_FALSE((*unions)[2]->isUnion) << "no alliance name";
  // Same reply, now asked for union 7: its own row must turn into an ordinary school with its
  // plain name, or the union would appear inside itself.
  const auto members = CourseAccountApi::schoolsInSchoolUnion("7", "1");
  ASSERT_TRUE(members);
  EXPECT_FALSE(members->front()->isUnion) << "the union asked for is a unit in its own list";
  EXPECT_EQ(members->front()->name, "联盟成员");
  EXPECT_EQ(service.lastRequest(passport("/org/froms")).queryValue("pid"), "7");

  // Without a uid the reply is no user, so its name and role must not reach the fields; the raw
  // reply is still kept in jsonDic.
  const Json nobody = {{"uid", ""}, {"realname", "无名"}, {"roleid", "1"}};
  const auto user = CourseAccountApi::parseUser(&nobody);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->realName, "");
  EXPECT_EQ(user->roleID, "");
  EXPECT_EQ(user->imageUrl, "");
  EXPECT_EQ(user->jsonDic, nobody);
}

TEST_F(CourseOperationsTest, DiscussionsChooseTheirPathAndKeepTheServiceOrder) {
  // The title must lose its tags before its entity is decoded, or the decoded sign could be taken
  // for the start of another tag.
  service.onJson(mooc("/gas/discuss"), Json{{"data",
                                             {{{"id", "d1"},
                                               {"title", "<b>x &lt; y</b>"},
                                               {"quillmarid", "q1"},
                                               {"top", "1"},
                                               {"data", {{{"realname", "甲"}, {"qmid", "p1"}}}}}}}});
  Course course;
  course.ID = "77";
  // Runs once without a chapter and once with k1: knowledgeid must be absent in the first, not
  // sent empty, and present exactly once in the second.
  for (const auto& chapterId : {std::optional<std::string>(), std::optional<std::string>("k1")}) {
    const DiscussList list = as<DiscussList>(CourseDiscussions::discussWithClazzId("c1", chapterId, course));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->title, "x < y");
    EXPECT_TRUE(list[0]->isTop);
    ASSERT_EQ(list[0]->praiseList.size(), 1u);
    const auto request = service.lastRequest(mooc("/gas/discuss"));
    const auto keys = keysOf(request);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "knowledgeid"), chapterId ? 1 : 0);
    EXPECT_EQ(request.queryValue("courseid"), "77");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "onlydelicate"), 0);
  }
  CourseDiscussions::delicateDiscussWithClazzId("c1", std::nullopt, course);
  // onlydelicate is put in before view, which must close the query.
  EXPECT_EQ(keysOf(service.lastRequest(mooc("/gas/discuss"))).back(), "view");
  EXPECT_EQ(service.lastRequest(mooc("/gas/discuss")).queryValue("onlydelicate"), "true");

  service.onJson(mooc("/gas/reply"),
                 Json{{"data",
                       {{{"id", "r1"}, {"content", "一"}, {"secondresults", {{{"id", "s1"}}, {{"id", "s2"}}}}},
                        {{"id", "r2"}, {"content", "二"}, {"role", "1"}, {"quillmarid", "t1"}}}}});
  const auto detail = as<std::shared_ptr<Discuss>>(CourseDiscussions::discussDetail("d1"));
  ASSERT_EQ(detail->replyList.size(), 2u);
  EXPECT_EQ(detail->replyList[0]->ID, "r1");
  ASSERT_EQ(detail->replyList[0]->replyList.size(), 2u);
  EXPECT_EQ(detail->replyList[0]->replyList[1]->ID, "s2");
  EXPECT_EQ(detail->replyList[1]->user->roleID, "1");
  EXPECT_EQ(detail->replyList[1]->user->imageUrl, "http://course.test/MoocDomain/u/140/t1");
}

TEST_F(CourseOperationsTest, ProgressMapsAndReports) {
  const auto point = [](const char* id, const char* status) {
    auto chapter = std::make_shared<Chapter>();
    chapter->ID = id;
    chapter->status = status;
    return chapter;
  };
  using Progress = std::shared_ptr<ClazzProgress>;
  // Points of status time and close need no progress from the service, so the map is filled from
  // the points themselves and comes wrapped in a result. Below, with a request made, the progress
  // comes bare, so callers must take both forms.
  const auto quiet = CourseApi::myClassProgressWithUserId("v-1", "c1", "77", {point("1", "time"), point("2", "close")});
  const auto& whole = as<CourseResult<Progress>>(quiet);
  ASSERT_TRUE(whole.payload);
  EXPECT_EQ((*whole.payload)->statusDictionary, (Json{{"1", "time"}, {"2", "close"}}));
  EXPECT_EQ(service.requestCount(mooc("/job/myjobsnodesmap")), 0u) << "no open or task point, no request";

  service.onJson(mooc("/job/myjobsnodesmap"), Json{{"12", {{"clickcount", 1}, {"unfinishcount", 0}}}});
  // Task and open points are asked for and closed ones are not, so 14 stays out of nodes. Point 12
  // has nothing unfinished and counts as finished.
  const Progress progress = as<Progress>(CourseApi::myClassProgressWithUserId(
      "v-1", "c1", "77", {point("12", "task"), point("13", "open"), point("14", "close")}));
  EXPECT_TRUE(progress->isFinished("12"));
  EXPECT_FALSE(progress->isLockOpen("12"));
  EXPECT_EQ(service.lastRequest(mooc("/job/myjobsnodesmap")).queryValue("nodes"), "12,13");
  // A text in place of a point's counts is a message for the student and becomes the whole answer;
  // a number there, as in the next reply, is neither and gives no answer.
  service.onJson(mooc("/job/myjobsnodesmap"), Json{{"12", "请先完成前面的任务点"}});
  EXPECT_EQ(as<std::string>(CourseApi::myClassProgressWithUserId("v-1", "c1", "77", {point("12", "task")})),
            "请先完成前面的任务点");
  service.onJson(mooc("/job/myjobsnodesmap"), Json{{"12", 5}});
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      CourseApi::myClassProgressWithUserId("v-1", "c1", "77", {point("12", "task")})));

  // The video report of a seek hashes the end position and sends the pair.
  service.onJson("/report", Json{{"isPassed", false}});
  CourseApi::VideoProgress report;
  report.clazzId = "c1";
  report.userId = "v-1";
  report.jobId = "j1";
  report.objectId = "o1";
  // A seek from 30 to 95 seconds. The digest takes the end, 95 times 1000, and the duration, 120
  // times 1000, as milliseconds, while the query keeps 30-95 as written.
  report.playingTime = "30-95";
  report.originalDuration = "120";
  report.clipTime = "0_120";
  report.isDrag = 1;
  report.type = "Video";
  report.baseUrl = service.url("/report");
  EXPECT_EQ(as<Json>(CourseApi::commitVideoProgressWithClazzID(report)), (Json{{"isPassed", false}}));
  const auto sent = service.lastRequest("/report");
  EXPECT_EQ(sent.queryValue("playingTime"), "30-95");
  EXPECT_EQ(sent.queryValue("isdrag"), "1");
  EXPECT_EQ(sent.queryValue("enc"),
            CourseApi::md5("[c1][v-1][j1][o1][95000][" + CourseServiceSettings::progressSalt() + "][120000][0_120]"));
  report.baseUrl = "";
  EXPECT_TRUE(std::holds_alternative<std::monostate>(CourseApi::commitVideoProgressWithClazzID(report)));
  EXPECT_EQ(service.requestCount("/report"), 1u) << "no base address, nothing sent";

  // Only QUIZ pages count: the slide's datas are passed over and the last page, a QUIZ with no
  // datas, adds nothing, which leaves the one question.
  service.onJson("/quiz", Json{{{"style", "QUIZ"}, {"datas", {{{"description", "1+1?"}}}}},
                               {{"style", "PPT"}, {"datas", {{{"description", "slide"}}}}},
                               {{"style", "QUIZ"}, {"datas", Json::array()}}});
  EXPECT_EQ(as<Json>(CourseApi::getTestPageInfo(service.url("/quiz"))), (Json{{{"description", "1+1?"}}}));

  service.onText(passport("/api/monitor-version"), "down", 503);
  EXPECT_EQ(as<bool>(CourseApi::getStudyRefreshState("3")), true) << "a failure never reports a login elsewhere";
  service.onJson(passport("/api/monitor-version"), Json{{"status", false}});
  EXPECT_EQ(as<bool>(CourseApi::getStudyRefreshState("3")), false);

  // With no students there is nothing to divide by, so both ratios are 0, written with six
  // decimals; k2 has no job count at all and still gets an entry.
  service.onJson(
      mooc("/gas/clazz"),
      Json{{"data",
            {{{"studentcount", 0},
              {"course",
               {{"data", {{{"knowledge", {{"data", {{{"id", "k1"}, {"jobcount", 2}}, {{"id", "k2"}}}}}}}}}}}}}}});
  const auto ratios = as<CourseResult<Json>>(CourseApi::getClazzChapterProgress("c1"));
  ASSERT_TRUE(ratios.payload);
  EXPECT_EQ(*ratios.payload, (Json{{"k1", "0.000000"}, {"k2", "0.000000"}}));
  // Finished jobs are divided by jobs times students: 3 / (2 * 4) = 0.375.
  service.onJson(
      mooc("/gas/clazz"),
      Json{
          {"data",
           {{{"studentcount", 4},
             {"course",
              {{"data", {{{"knowledge", {{"data", {{{"id", "k1"}, {"jobcount", 2}, {"jobfinishcount", 3}}}}}}}}}}}}}}});
  EXPECT_EQ((*as<CourseResult<Json>>(CourseApi::getClazzChapterProgress("c1")).payload)["k1"], "0.375000");
}

TEST_F(CourseOperationsTest, SignInAndWorkReadTheirReplies) {
  // The four parts of the digest come from different places: 12 and 56 are arguments, 34 is the
  // course user set here and 78 the phone id from the stored defaults. Their order in the joined
  // text is fixed as 12-34-56-78.
  setCourseUser("34");
  CourseTestHome::defaults().setString("78", CourseApi::kCodeSignPhoneIDKey);
  service.onJson("/VeldoAppDomain/usersign/addsign", Json{{"status", true}, {"msg", "签到成功"}});
  EXPECT_EQ(CourseApi::getStudentSignData("12", "56"), (Json{{"status", true}, {"msg", "签到成功"}}));
  const auto sign = service.lastRequest("/VeldoAppDomain/usersign/addsign");
  EXPECT_EQ(sign.queryValue("enc"), CourseApi::md5("12-34-56-78"));
  EXPECT_EQ(sign.queryValue("userId"), "34");
  EXPECT_EQ(sign.queryValue("phoneId"), "78");

  // A false status hides the rest of the reply, even though work is true.
  service.onJson(mooc("/api/task-status"), Json{{"status", false}, {"work", true}});
  EXPECT_TRUE(std::holds_alternative<std::monostate>(CourseApi::studentCourseListGetWorkAndExamInfo("c1")));
  service.onJson(mooc("/api/task-status"), Json{{"status", true}, {"work", true}});
  EXPECT_EQ(as<Json>(CourseApi::studentCourseListGetWorkAndExamInfo("c1"))["work"], true);

  // messages holds no value where no answer is expected. Missing data and an empty list both read
  // as no messages; data that is a text is a broken reply and gives nothing at all.
  const struct {
    Json reply;
    std::optional<Json> messages;
  } pages[] = {{{{"msg", "ok"}}, Json::array()},
               {{{"data", Json::array()}}, Json::array()},
               {{{"data", {{{"id", 5}}}}}, Json{{{"id", 5}}}},
               {{{"data", "none"}}, std::nullopt}};
  for (const auto& c : pages) {
    SCOPED_TRACE(c.reply.dump());
    service.onJson(mooc("/gas/taskmsg"), c.reply);
    const auto answer = CourseApi::getStudentHomeWork("80001", 20, 40, 0, "work");
    if (c.messages) {
      EXPECT_EQ(as<Json>(answer), *c.messages);
    } else {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(answer));
    }
  }
  EXPECT_EQ(service.lastRequest(mooc("/gas/taskmsg")).queryValue("offset"), "40");

  // A reply with an unlock path is a captcha demand in place of the list. The list call hands the
  // demand on with its path, while the count call comes back without a count.
  service.onJson(mooc("/gas/taskmsg"), Json{{"unlock_form_path", "http://x/verify/unlock"}});
  EXPECT_FALSE(CourseApi::getStudentHomeWorkUnfinishedCount("80001", "exam")) << "a demand counts nothing";
  const auto demand = CourseApi::getStudentHomeWork("80001", 20, 0, 0, "exam");
  ASSERT_TRUE(std::holds_alternative<CaptchaDemand>(demand));
  EXPECT_EQ(std::get<CaptchaDemand>(demand)->unlock_form_path, "http://x/verify/unlock");
}

// The smaller operations: each reaches its host and path and answers the reply's
// object, its own reading of it, or nothing.
TEST_F(CourseOperationsTest, TheSmallerOperationsReachTheirPathsAndReadTheirReplies) {
  // One reply serves both kinds of reader: those that hand the object back compare it with ok, and
  // those that answer a bool find their sign of success in it.
  const Json ok = {{"status", true}, {"msg", "1"}};
  // A count of exactly 1 means that a path may stand only once in the table.
  const auto reached = [&](const std::string& path) { return service.requestCount(path) == 1; };
  // The calls sit in functions so that each runs only after the loop has scripted its path.
  const struct {
    std::string path;
    std::function<bool()> answersTheObject;
  } cases[] = {
      {mooc("/gas/clazzperson"),  // no "data": nothing
       [&] { return CourseApi::studentISMemberOfClazz("c1", "77", "v-1").index() == 0; }},
      {mooc("/job/submitstudy"),
       [&] { return as<bool>(CourseApi::commitClassProgressWithUserId("v", "c", "7", "n")); }},
      {passport("/api/mobile-version"), [&] { return as<Json>(CourseApi::getRefreshVersion()) == ok; }},
      {mooc("/courseapi/selfservice"), [&] { return CourseApi::refreshChapterStatus("c", "n", "k7p2", "v") == ok; }},
      {mooc("/bbsapi/addBBSPraise"), [&] { return as<Json>(CourseDiscussions::discussPraise("d", "1", "v")) == ok; }},
      {"/LessonPlan/teachingPlanAPI/savetp", [&] { return LessonPlanApi::getNewLessonPlan("1", "77", "2", "3") == ok; }},
      {"/LessonPlan/teachingPlanAPI/deletetp", [&] { return LessonPlanApi::deleteLessonPlan("lp") == ok; }},
      {"/LessonPlan/teachingPlanAPI/updatetp", [&] { return LessonPlanApi::updateLessonPlanName("新名", "lp") == ok; }},
      {mooc("/exam/test/isPassFinishStandard"),
       [&] { return as<Json>(CourseApi::studentCanStartTestWork(12, "77", "c1")) == ok; }},
      {mooc("/api/phone/updateOneMsgStatus"),
       [&] { return as<Json>(CourseApi::studentCancelUnfinishedCount("1", "5")) == ok; }},
      {mooc("/api/phone/deleteOneMsg"), [&] { return CourseApi::studentDeleteWorkAndExam("1", "5") == ok; }},
      {mooc("/ulko/savephone"), [&] { return as<bool>(CourseApi::submitComplainPhoneNumber("138", "http://v")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    service.onJson(c.path, ok);
    EXPECT_TRUE(c.answersTheObject());
    EXPECT_TRUE(reached(c.path));
  }
  service.onJson(mooc("/gas/clazzperson"), Json{{"data", {{{"clazzid", "c1"}}}}});
  EXPECT_EQ(as<Json>(CourseApi::studentISMemberOfClazz("c1", "77", "v-1")), (Json{{{"clazzid", "c1"}}}));
  EXPECT_EQ(service.lastRequest(mooc("/gas/clazzperson")).queryValue("courseid"), "77");

  service.onText(mooc("/knowledge/marg"), "var card = 1;");
  EXPECT_EQ(as<std::string>(CourseApi::workScript("k", "c", "77", "n", "v", "true")), "var card = 1;");
  service.onJson(mooc("/richvideo/subtitle"), Json{{{"url", "http://sub/1.srt"}}});
  EXPECT_EQ(as<std::string>(CourseApi::getMovieSubTitleInfo("m1")), "http://sub/1.srt");
  service.onJson(passport("/org/froms"), Json{{"froms", {{{"name", "青川大学"}}}}});
  EXPECT_EQ(CourseAccountApi::getSchoolsName("20001"), "青川大学");

  // The pings drop their replies; the study log signs the day with the statistics word.
  CourseApi::courseStatistical("v-1", "20001", "77");
  CourseApi::onlineStatistical("v-1", "20001", "77");
  CourseApi::studyStatistical("v-1", "77", "c1");
  EXPECT_EQ(service.lastRequest(notices("/schoolCourseInfo/courseAccessM")).queryValue("courseId"), "77");
  EXPECT_EQ(service.lastRequest(notices("/schoolCourseInfo/updateonlinetime")).queryValue("userId"), "v-1");
  const std::string word = CourseServiceSettings::statisticsWord();
  // An empty word would leave just the date to be hashed, and the comparison could pass without
  // testing the word.
  ASSERT_FALSE(word.empty());
  const std::string encode = service.lastRequest("/StudyStatisticalDomain/log/setlog").queryValue("encode");
  EXPECT_EQ(encode, CourseApi::md5(word + DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd") + word));
}

// Replies of the wrong kind end in the failure form or nothing, never a hang.
TEST_F(CourseOperationsTest, BadRepliesGiveTheFailureFormOrNothing) {
  // json and object are stated by hand for each body: a list parses but is no object, and an empty
  // body does not parse even with status 200.
  const struct {
    const char* body;
    int status;
    bool json;    // the body parses
    bool object;  // as an object
  } replies[] = {{"not json", 200, false, false},
                 {"[1, 2]", 200, true, false},
                 {"", 200, false, false},
                 {"{\"data\": {}}", 200, true, true},
                 {"gone", 404, false, false}};
  // Takes the list type from the variant's second alternative, so one check fits classes, courses
  // and notices; get<1> stands inside decltype and is never run.
  const auto noneOrEmpty = [](const auto& answer) {
    using List = std::decay_t<decltype(std::get<1>(answer))>;
    const List* list = std::get_if<List>(&answer);
    return std::holds_alternative<std::monostate>(answer) || (list && list->empty());
  };
  // A task point makes the progress call send a request; with no open or task point it would
  // answer without seeing the bad reply.
  auto task = std::make_shared<Chapter>();
  task->ID = "12";
  task->status = Chapter::kStatusTask;
  for (const auto& c : replies) {
    SCOPED_TRACE(c.body);
    for (const char* path : {"/gas/clazz", "/gas/course", "/gas/card", "/job/myjobsnodesmap", "/gas/discuss",
                             "/gas/taskmsg", "/bbsapi/addDiscuss", "/MobileOperation/UpdatepersonInfo"}) {
      service.onText(mooc(path), c.body, c.status);
    }
    service.onText(passport("/org/allcity"), c.body, c.status);
    service.onText(notices("/noticeApi/phonelist"), c.body, c.status);
    EXPECT_TRUE(noneOrEmpty(CourseApi::studentClazz("v-1")));
    EXPECT_TRUE(noneOrEmpty(CourseApi::teacherCourse("v-1")));
    EXPECT_TRUE(noneOrEmpty(CourseApi::getClazzNotice("1", "2", "3", "4", "s")));
    const auto profile = as<CourseResult<std::shared_ptr<Course>>>(CourseApi::courseProfileWithID("c1"));
    // A 200 with an unusable body is not a service failure: the payload is missing but the error
    // text stays empty. A 404 fills it.
    EXPECT_EQ(profile.requestErrorCodeMsg, c.status == 200 ? "" : "2-404：Not Found");
    EXPECT_FALSE(profile.payload);
    // Progress replies are objects keyed by point id, so the object body is not a bad form for
    // this call and is left out.
    if (!c.object) {
      const auto progress =
          as<CourseResult<std::shared_ptr<ClazzProgress>>>(CourseApi::myClassProgressWithUserId("v", "c", "7", {task}));
      EXPECT_FALSE(progress.payload);
      EXPECT_EQ(progress.requestErrorCodeMsg, c.status == 200 ? "" : "3-404：Not Found");
    }
    EXPECT_FALSE(CourseApi::getClazzPersonList("c1", "0", "40"));
    EXPECT_FALSE(CourseAccountApi::cities());
    EXPECT_EQ(as<bool>(CourseDiscussions::discussPublish("v-1", "77", "c1", "t", "c", {}, false, "s")), false);
    const auto update = CourseAccountApi::userUpdate(User());
    // The update tells a readable reply without success, which is false, from one that cannot be
    // parsed, which is no answer; publishing above gives false for both.
    if (c.json) {
      EXPECT_EQ(as<bool>(update), false);
    } else {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(update));
    }
  }
}

// TongClazzInfo: pages of a class's members handed to the main queue.
class TongClazzInfoTest : public CourseOperationsTest {
 protected:
  // Counts instead of flags, so a callback that runs twice, or both callbacks running, is noticed.
  struct Outcome {
    int successes = 0;
    int failures = 0;
    bool onMain = true;
    std::shared_ptr<TongClazzInfo::Members> members;
  };
  Outcome page(const std::string& clazzId, int64_t offset, int64_t limit) {
    // Shared with both callbacks, because a callback may still run after this function has given
    // up waiting and returned.
    auto outcome = std::make_shared<Outcome>();
    TongClazzInfo::getTongClazzMemberList(
        clazzId, offset, limit,
        [outcome](const std::shared_ptr<TongClazzInfo::Members>& members) {
          outcome->onMain = outcome->onMain && RunLoop::isMainThread();
          outcome->members = members;
          ++outcome->successes;
        },
        [outcome] {
          outcome->onMain = outcome->onMain && RunLoop::isMainThread();
          ++outcome->failures;
        });
    // For an empty class id no callback is expected, so waiting for one would just use up the 30
    // seconds.
    if (!clazzId.empty()) {
      EXPECT_TRUE(RunLoop::main().runUntil([&] { return outcome->successes + outcome->failures > 0; }, 30));
    }
    // The order matters: workers may still post to the main queue, so they finish first and the
    // main loop is then drained. A late extra callback is counted before the outcome is copied.
    EXPECT_TRUE(DispatchQueue::waitForWorkers(30));
    RunLoop::main().runUntilIdle();
    return *outcome;
  }
};

TEST_F(TongClazzInfoTest, MembersComeInPagesOnTheMainQueue) {
  // 85 members; the page is named in the "fields" value: "...offset(N).limit(M)".
  service.on(mooc("/gas/clazz"), [](const FakeService::Request& request) {
    const std::string fields = request.queryValue("fields");
    // For offset(40).limit(40) the text after the bracket starts with 40, and the number ends at
    // the closing bracket.
    const auto number = [&](const std::string& name) {
      return Strings::integerValue(fields.substr(fields.find(name + "(") + name.size() + 1));
    };
    Json members = Json::array();
    // The upper bound is cut at 85: offset 80 with limit 40 yields u80 to u84, and offset 120
    // yields none.
    for (int64_t at = number("offset"); at < std::min<int64_t>(85, number("offset") + number("limit")); ++at) {
      members.push_back({{"userid", "u" + std::to_string(at)},
                         {"username", "学生" + std::to_string(at)},
                         {"avatarurl", "http://pic/" + std::to_string(at)}});
    }
    FakeService::Answer answer;
    answer.contentType = "application/json";
    answer.body = Json{{"data", {{{"person", {{"data", members}}}}}}}.dump();
    return answer;
  });
  std::vector<size_t> sizes;
  for (int64_t pageNumber = 1;; ++pageNumber) {
    const Outcome outcome = page("c1", (pageNumber - 1) * 40, 40);
    // ASSERT also ends the loop, which has no bound of its own, when a page fails.
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_TRUE(outcome.onMain);
    if (!outcome.members) break;
    sizes.push_back(outcome.members->size());
    // A page shorter than the limit is the last one. It is 5 long here, so the loop ends without
    // asking for an empty page.
    if (outcome.members->size() < 40) {
      const Student& last = *outcome.members->back();
      EXPECT_EQ(last.userid, "u84");
      EXPECT_EQ(last.username, "学生84");
      EXPECT_EQ(last.avatarurl, "http://pic/84");
      break;
    }
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{40, 40, 5}));

  // Offset 120 lies past the last member. Success with null is how the end looks when the member
  // count is a multiple of the page size.
  const Outcome beyond = page("c1", 120, 40);
  EXPECT_EQ(beyond.successes, 1);
  EXPECT_EQ(beyond.members, nullptr) << "an empty page succeeds with nothing";
}

TEST_F(TongClazzInfoTest, NoClassAsksNothingAndAFailureOnlyFails) {
  const Outcome none = page("", 0, 40);
  EXPECT_EQ(none.successes + none.failures, 0);
  EXPECT_TRUE(service.requests().empty());

  service.onText(mooc("/gas/clazz"), "down", 500);
  const Outcome failed = page("c1", 0, 40);
  EXPECT_EQ(failed.successes, 0);
  EXPECT_EQ(failed.failures, 1);
  EXPECT_TRUE(failed.onMain);
}

}  // namespace
