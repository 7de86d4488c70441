#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateFormatter.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "service/PasswordHash.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/CourseSamples.h"

#include "service/routes/CoursePageSamples.h"

namespace {

// The course service's login cookie, on every host of the service's domain.
constexpr const char* kCourseCookieName = "qm_course";
constexpr double kCourseCookieSeconds = 86400.0;

// The course service locks its member check behind a captcha until someone sends
// the code its picture shows: the way a client learns captcha demands here.
constexpr const char* kCourseLockedPath = "/gas/clazzperson";
constexpr const char* kCourseUnlockPath = "/verify/unlock";
constexpr const char* kCourseCaptchaPicturePath = "/verify/image";
constexpr const char* kCourseCaptchaField = "ucode";
constexpr const char* kCourseCaptchaCode = "k7p2";

// Whether the member check is locked; one per service, locked at its start.
struct CourseCaptchaLock {
  std::mutex mutex;
  bool locked = true;
};

// "/api/cookies" of the passport: a logged-in user gets the course cookie and
// "status" 0; anyone else "status" 1.
ServiceAnswer courseLoginCookie(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::json({{"status", 1}, {"msg", "未登录"}});
  const std::string token = context.database.createSession(uid, context.now() + kCourseCookieSeconds);
  ServiceAnswer answer = ServiceAnswer::json({{"status", 0}});
  std::string field = std::string(kCourseCookieName) + "=" + token + "; Path=/; HttpOnly";
  if (!context.settings.cookieDomain.empty()) field += "; Domain=" + context.settings.cookieDomain;
  answer.headers.emplace_back("Set-Cookie", field);
  return answer;
}

ServiceAnswer courseCaptchaDemand(const ServiceRequest& request) {
  const std::string base = "http://" + request.host;
  return ServiceAnswer::json({{"error", "locked"},
                              {"error_description", "访问过于频繁，请输入验证码"},
                              {"locked_ip", "127.0.0.1"},
                              {"unlock_form_path", base + kCourseUnlockPath},
                              {"unlock_form_ucodename", kCourseCaptchaField},
                              {"verify_png_path", base + kCourseCaptchaPicturePath}});
}

// The course users: "v-" and the uid of the platform session.
constexpr const char* kCourseUserPrefix = "v-";

std::string courseUserOf(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  return uid.empty() ? "" : kCourseUserPrefix + uid;
}

std::string courseWord(const char* name) { return courseSamples()["words"].value(name, ""); }

const Json* courseById(const std::string& id) {
  for (const Json& course : courseSamples()["courses"]) {
    if (course.value("id", "") == id) return &course;
  }
  return nullptr;
}

const Json* classById(const std::string& id) {
  for (const Json& clazz : courseSamples()["classes"]) {
    if (clazz.value("id", "") == id) return &clazz;
  }
  return nullptr;
}

bool teaches(const std::string& user, const Json& clazz) {
  const Json* course = courseById(clazz.value("course", ""));
  return course && !user.empty() && course->value("teacher", "") == user;
}

bool belongsTo(const std::string& user, const Json& clazz) {
  const Json& members = clazz["members"];
  return teaches(user, clazz) || std::find(members.begin(), members.end(), Json(user)) != members.end();
}

ServiceAnswer courseRefusal() { return ServiceAnswer::refusal(403, "不是该班级的成员"); }

// The class a request names under `key` when the session's user belongs to it
// (teaches it, when `teacherOnly`).
const Json* permittedClass(const ServiceRequest& request, ServiceContext& context, const char* key,
                           bool teacherOnly = false) {
  const Json* clazz = classById(request.queryValue(key));
  const std::string user = courseUserOf(request, context);
  if (!clazz || !(teacherOnly ? teaches(user, *clazz) : belongsTo(user, *clazz))) return nullptr;
  return clazz;
}

// The daily token of the notices requests, in the device's time zone.
bool courseTokenHolds(const ServiceRequest& request, ServiceContext& context) {
  const std::string day = DateFormatter::format(context.now(), "yyyy-MM-dd");
  return request.queryValue("enc") == Md5::hex(courseWord("accessWord") + day);
}

Json coursePoints(const Json& course, bool withJobs, const std::string& clazzId) {
  Json points = Json::array();
  for (const Json& point : course["knowledge"]) {
    Json item = point;
    item.erase("cards");
    Json cards = Json::array();
    for (const Json& card : point.value("cards", Json::array())) {
      cards.push_back({{"id", card["id"]}, {"title", card["title"]}});
    }
    item["card"] = {{"data", cards}};
    if (withJobs) {
      const std::string key = clazzId + "/" + point.value("id", "") + "/j-1";
      const Json& jobs = courseSamples()["jobs"];
      item["jobfinishcount"] = jobs.contains(key) ? jobs[key]["jobfinishedList"].size() : 0;
    }
    points.push_back(std::move(item));
  }
  return {{"data", points}};
}

Json courseSummary(const Json& course) {
  Json summary = course;
  summary.erase("knowledge");
  summary.erase("teacher");
  summary["teacherfactor"] = courseSamples()["users"][course.value("teacher", "")].value("name", "");
  return summary;
}

// "/gas/clazz": the user's classes ("userid"), a class's members ("person" in the
// fields), its completion counts ("studentcount") or its chapter tree.
ServiceAnswer courseClasses(const ServiceRequest& request, ServiceContext& context) {
  if (request.hasQuery("userid")) {
    const std::string user = request.queryValue("userid");
    if (user != courseUserOf(request, context)) return courseRefusal();
    Json data = Json::array();
    for (const Json& clazz : courseSamples()["classes"]) {
      if (!belongsTo(user, clazz) || teaches(user, clazz)) continue;
      const Json& course = *courseById(clazz.value("course", ""));
      const Json& teacher = courseSamples()["users"][course.value("teacher", "")];
      data.push_back({{"id", clazz["id"]},
                      {"name", clazz["name"]},
                      {"bbsid", clazz["bbsid"]},
                      {"enddate", clazz["enddate"]},
                      {"studyMode", clazz["studymode"]},
                      {"speakerid", course["teacher"]},
                      {"speakername", teacher.value("name", "")},
                      {"jobfinishcount", 0},
                      {"course", {{"data", {courseSummary(course)}}}}});
    }
    return ServiceAnswer::json({{"data", data}});
  }
  const std::string fields = request.queryValue("fields");
  const bool members = fields.find("person.fields") != std::string::npos;
  const bool counts = fields.find("studentcount") != std::string::npos;
  const Json* clazz = permittedClass(request, context, "id", counts);
  if (!clazz) return courseRefusal();
  const Json& course = *courseById(clazz->value("course", ""));
  Json item = {{"id", (*clazz)["id"]},
               {"bbsid", (*clazz)["bbsid"]},
               {"isstart", true},
               {"state", true},
               {"begindate", (*clazz)["begindate"]}};
  if (members) {
    const auto number = [&](const std::string& name) {
      const size_t at = fields.find(name + "(");
      return at == std::string::npos ? 0 : Strings::integerValue(fields.substr(at + name.size() + 1));
    };
    const Json& all = (*clazz)["members"];
    Json page = Json::array();
    const int64_t offset = std::max<int64_t>(0, number("offset"));
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(all.size()), offset + number("limit"));
    for (int64_t at = offset; at < end; ++at) {
      const std::string user = all[static_cast<size_t>(at)];
      page.push_back({{"userid", user},
                      {"username", courseSamples()["users"][user].value("name", "")},
                      {"avatarurl", "http://mooc.client.test/u/140/" + user}});
    }
    item["person"] = {{"data", page}};
  } else {
    Json courseItem = {{"id", course["id"]},
                       {"name", course["name"]},
                       {"knowledge", coursePoints(course, counts, clazz->value("id", ""))}};
    item["course"] = {{"data", {courseItem}}};
    if (counts) item["studentcount"] = (*clazz)["members"].size();
  }
  return ServiceAnswer::json({{"data", {item}}});
}

// "/gas/course": the taught courses ("userid" alone), the classes of one ("id"
// and "userid"), or a course's chapter tree.
ServiceAnswer courseCourses(const ServiceRequest& request, ServiceContext& context) {
  const std::string user = courseUserOf(request, context);
  if (request.hasQuery("userid") && request.queryValue("userid") != user) return courseRefusal();
  Json data = Json::array();
  for (const Json& course : courseSamples()["courses"]) {
    const bool own = course.value("teacher", "") == user;
    if (request.hasQuery("id") && course.value("id", "") != request.queryValue("id")) continue;
    if (request.hasQuery("userid") && !own) continue;
    Json item = courseSummary(course);
    Json classes = Json::array();
    bool member = own;
    for (const Json& clazz : courseSamples()["classes"]) {
      if (clazz.value("course", "") != course.value("id", "")) continue;
      member = member || belongsTo(user, clazz);
      classes.push_back({{"id", clazz["id"]},
                         {"name", clazz["name"]},
                         {"bbsid", clazz["bbsid"]},
                         {"chatid", clazz["chatid"]},
                         {"isretire", 0},
                         {"isthirdaq", "0"}});
    }
    if (!member) continue;
    item["clazz"] = {{"data", classes}};
    if (!request.hasQuery("userid")) item["knowledge"] = coursePoints(course, false, "");
    data.push_back(std::move(item));
  }
  if (request.hasQuery("id") && data.empty()) return courseRefusal();
  return ServiceAnswer::json({{"data", data}});
}

// "/job/myjobsnodesmap": the user's state of the points asked for.
ServiceAnswer courseProgressMap(const ServiceRequest& request, ServiceContext& context) {
  const std::string user = request.queryValue("userid");
  const Json* clazz = permittedClass(request, context, "clazzid");
  if (!clazz || user != courseUserOf(request, context)) return courseRefusal();
  const Json& progress = courseSamples()["progress"].value(clazz->value("id", ""), Json::object());
  const Json& mine = progress.value(user, Json::object());
  Json map = Json::object();
  size_t from = 0;
  const std::string nodes = request.queryValue("nodes");
  while (from <= nodes.size()) {
    const size_t comma = std::min(nodes.find(',', from), nodes.size());
    const std::string node = nodes.substr(from, comma - from);
    if (!node.empty()) map[node] = mine.value(node, Json{{"clickcount", 0}, {"unfinishcount", 1}});
    from = comma + 1;
  }
  return ServiceAnswer::json(map);
}

// Seconds as milliseconds, saturating as the client does.
int64_t courseReportMilliseconds(const std::string& seconds) {
  return JsonValues::saturatingInteger(static_cast<double>(Strings::integerValue(seconds)) * 1000);
}

// The video progress report: its digest must hold (the duration standing for the
// original duration, which the report does not send).
ServiceAnswer courseVideoReport(const ServiceRequest& request, ServiceContext& context) {
  if (!permittedClass(request, context, "clazzId")) return courseRefusal();
  const std::string playing = request.queryValue("playingTime");
  const bool seek = request.queryValue("isdrag") == "1";
  const size_t dash = playing.find('-');
  const int64_t position =
      courseReportMilliseconds(seek && dash != std::string::npos ? playing.substr(dash + 1) : playing);
  const int64_t duration =
      std::clamp<int64_t>(courseReportMilliseconds(request.queryValue("duration")), INT32_MIN, INT32_MAX);
  const std::string expected = Md5::hex("[" + request.queryValue("clazzId") + "][" + request.queryValue("userid") +
                                        "][" + request.queryValue("jobid") + "][" + request.queryValue("objectId") +
                                        "][" + std::to_string(position) + "][" + courseWord("progressSalt") + "][" +
                                        std::to_string(duration) + "][" + request.queryValue("clipTime") + "]");
  if (request.queryValue("enc") != expected) return ServiceAnswer::refusal(403, "enc error");
  return ServiceAnswer::json({{"isPassed", position >= duration}});
}

// "/noticeApi/phonelist" and "/noticeApi/phoneadd" with the daily token.
ServiceAnswer courseNotices(const ServiceRequest& request, ServiceContext& context) {
  if (!courseTokenHolds(request, context)) return ServiceAnswer::json({{"status", false}, {"msg", "enc error"}}, 403);
  if (!permittedClass(request, context, "classId")) return courseRefusal();
  Json data = Json::array();
  for (const Json& notice : courseSamples()["notices"]) {
    if (notice.value("classId", "") == request.queryValue("classId")) data.push_back(notice);
  }
  return ServiceAnswer::json({{"data", data}});
}

ServiceAnswer coursePublishNotice(const ServiceRequest& request, ServiceContext& context) {
  if (!courseTokenHolds(request, context)) return ServiceAnswer::json({{"status", false}, {"msg", "enc error"}}, 403);
  const std::string user = courseUserOf(request, context);
  const std::string ids = request.queryValue("classId");
  size_t from = 0;
  while (from <= ids.size()) {
    const size_t comma = std::min(ids.find(',', from), ids.size());
    const Json* clazz = classById(ids.substr(from, comma - from));
    if (!clazz || !teaches(user, *clazz)) return ServiceAnswer::json({{"status", false}, {"msg", "无权发布"}});
    from = comma + 1;
  }
  return ServiceAnswer::json({{"status", !request.queryValue("title").empty()}});
}

ServiceAnswer courseDiscussions(const ServiceRequest& request, ServiceContext& context) {
  if (!permittedClass(request, context, "clazzid")) return courseRefusal();
  const bool onePoint = request.hasQuery("knowledgeid");
  const bool best = request.queryValue("onlydelicate") == "true";
  Json data = Json::array();
  for (const Json& discussion : courseSamples()["discussions"]) {
    if (discussion.value("clazzid", "") != request.queryValue("clazzid")) continue;
    if (onePoint && discussion.value("knowledgeid", "") != request.queryValue("knowledgeid")) continue;
    if (best && discussion.value("isdelicate", 0) != 1) continue;
    Json item = discussion;
    item.erase("replies");
    item["replycount"] = discussion["replies"].size();
    data.push_back(std::move(item));
  }
  return ServiceAnswer::json({{"data", data}});
}

ServiceAnswer courseDiscussReply(const ServiceRequest& request, ServiceContext& context) {
  const auto field = [&](const std::string& name) -> std::string {
    for (const auto& [key, value] : request.form) {
      if (key == name) return value;
    }
    return "";
  };
  const Json* clazz = classById(field("clazzId"));
  const std::string user = courseUserOf(request, context);
  if (!clazz || !belongsTo(user, *clazz) || field("userId") != user) return ServiceAnswer::json({{"status", false}});
  return ServiceAnswer::json({{"status", !field("content").empty()}});
}

ServiceAnswer courseLessonPlans(const ServiceRequest& request, ServiceContext& context) {
  const Json* course = courseById(request.queryValue("courseId"));
  if (!course || kCourseUserPrefix + request.queryValue("uid") != course->value("teacher", "") ||
      request.queryValue("uid") != context.sessionUser(request)) {
    return ServiceAnswer::json({{"status", false}, {"messages", "没有权限"}});
  }
  return ServiceAnswer::json({{"status", true},
                              {"mastSort", 1},
                              {"data", courseSamples()["lessonplans"].value(course->value("id", ""), Json::array())}});
}

// "/usersign/addsign": the sign-in digest must hold and the user belong to the class.
ServiceAnswer courseSignIn(const ServiceRequest& request, ServiceContext& context) {
  const std::string user = request.queryValue("userId");
  const std::string expected = Md5::hex(request.queryValue("signId") + "-" + user + "-" + request.queryValue("time") +
                                        "-" + request.queryValue("phoneId"));
  if (request.queryValue("enc") != expected)
    return ServiceAnswer::json({{"status", false}, {"statusCode", 2}, {"msg", "签到码无效"}});
  const Json& sign = courseSamples()["signs"].value(request.queryValue("signId"), Json::object());
  const Json* clazz = classById(sign.value("clazzid", ""));
  if (!clazz || user != courseUserOf(request, context) || !belongsTo(user, *clazz)) {
    return ServiceAnswer::json({{"status", false}, {"statusCode", 3}, {"msg", "不是该班级的学生"}});
  }
  return ServiceAnswer::json({{"status", true}, {"statusCode", 1}, {"msg", "签到成功"}});
}

// "/gas/taskmsg": the user's work or exam messages, a page or one by id.
ServiceAnswer courseTasks(const ServiceRequest& request, ServiceContext& context) {
  if (request.queryValue("userid") != context.sessionUser(request)) return courseRefusal();
  const int64_t id = Strings::integerValue(request.queryValue("id"));
  Json data = Json::array();
  for (const Json& task : courseSamples()["tasks"]) {
    if (task.value("userId", "") != request.queryValue("userid") ||
        task.value("type", "") != request.queryValue("type"))
      continue;
    if (id != 0 && task.value("id", 0) != id) continue;
    data.push_back(task);
  }
  const size_t offset = static_cast<size_t>(std::max<int64_t>(0, Strings::integerValue(request.queryValue("offset"))));
  const size_t limit = static_cast<size_t>(std::max<int64_t>(0, Strings::integerValue(request.queryValue("limit"))));
  Json page = Json::array();
  for (size_t at = offset; at < data.size() && at < offset + limit; ++at) page.push_back(data[at]);
  return ServiceAnswer::json({{"data", page}});
}

// "/api/phone/<list>": who finished a task point, for the class's teacher.
ServiceAnswer courseJobList(const ServiceRequest& request, ServiceContext& context) {
  const std::string list = request.path.substr(request.path.rfind('/') + 1);
  if (list != "jobfinishedList" && list != "jobunfinishedList") return ServiceAnswer::refusal(404, "no such list");
  const Json* clazz = permittedClass(request, context, "clazzid", true);
  if (!clazz) return courseRefusal();
  const std::string key =
      clazz->value("id", "") + "/" + request.queryValue("knowledgeid") + "/" + request.queryValue("jobid");
  Json students = Json::array();
  for (const Json& user : courseSamples()["jobs"].value(key, Json::object()).value(list, Json::array())) {
    students.push_back({{"uid", user},
                        {"name", courseSamples()["users"][user.get<std::string>()].value("name", "")},
                        {"pic", ""},
                        {"schoolname", "青川大学"}});
  }
  return ServiceAnswer::json({{"data",
                               {{"list", students},
                                {"pageCount", 1},
                                {"allCount", students.size()},
                                {"totalstu", (*clazz)["members"].size()}}}});
}

// The passport's course login: the platform's user name and password.
ServiceAnswer courseLogin(const ServiceRequest& request, ServiceContext& context) {
  const auto user = context.database.userByName(request.queryValue("name"));
  if (!user || !PasswordHash::verify(request.queryValue("pwd"), user->passwordHash)) {
    return ServiceAnswer::json({{"errorMsg", "用户名或密码错误"}});
  }
  const std::string courseUser = kCourseUserPrefix + user->uid;
  const Json& known = courseSamples()["users"].value(courseUser, Json::object());
  return ServiceAnswer::json({{"uid", courseUser},
                              {"uname", user->username},
                              {"realname", known.value("name", user->profile.value("name", ""))},
                              {"roleid", known.value("role", "") == "teacher" ? "1" : "3"},
                              {"schoolid", user->unitId},
                              {"email", user->profile.value("email", "")}});
}
// The students a class's teacher added from the phone, per class, for the run.
struct CourseClassAdditions {
  std::mutex mutex;
  std::map<std::string, std::vector<std::string>> students;
};

std::string coursePartText(const ServiceRequest& request, const char* name) {
  const ServiceFormPart* part = request.part(name);
  return part ? part->content : request.queryValue(name);
}

// "/teachingClassPhoneManage/phone/addClsMultiStus" on the class host: a multipart
// form of "classId", "courseId" and "stusInfo" ({"stusInfo": [{"uid": the passport
// id, "name", ...}]}). Only the class's teacher, logged in, adds; a student without a
// passport id is skipped.
ServiceAnswer courseAddClassStudents(const ServiceRequest& request, ServiceContext& context,
                                     CourseClassAdditions& additions) {
  const std::string user = courseUserOf(request, context);
  if (user.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "请先登录"}});
  const Json* clazz = classById(coursePartText(request, "classId"));
  if (!clazz || clazz->value("course", "") != coursePartText(request, "courseId") || !teaches(user, *clazz))
    return ServiceAnswer::json({{"result", 0}, {"errorMsg", "你不是该班级的教师"}});
  const Json info = Json::parse(coursePartText(request, "stusInfo"), nullptr, false);
  const Json* list = info.is_object() ? JsonValues::member(info, "stusInfo") : nullptr;
  if (!list || !list->is_array()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "学生信息有误"}});
  std::lock_guard<std::mutex> guard(additions.mutex);
  auto& added = additions.students[clazz->value("id", "")];
  int64_t count = 0;
  for (const Json& student : *list) {
    const std::string puid = student.is_object() ? student.value("uid", "") : "";
    if (puid.empty() || std::find(added.begin(), added.end(), puid) != added.end()) continue;
    added.push_back(puid);
    ++count;
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", "添加成功"}, {"count", count}});
}

}  // namespace

// The course service: the passport's cookie refresh and course login, the course
// host's member check with its captcha lock, and the course operations on the
// sample data (CourseSamples), each for the session's user only.
void addCourseRoutes(ServiceRoutes& routes) {
  auto lock = std::make_shared<CourseCaptchaLock>();
  routes.add("coursecookie", "/api/cookies", ServiceRoutes::Signing::None, courseLoginCookie);
  routes.add("mooc", kCourseLockedPath, ServiceRoutes::Signing::None,
             [lock](const ServiceRequest& request, ServiceContext&) {
               std::lock_guard<std::mutex> guard(lock->mutex);
               if (lock->locked) return courseCaptchaDemand(request);
               return ServiceAnswer::json({{"data", Json::array()}});
             });
  routes.add("mooc", kCourseUnlockPath, ServiceRoutes::Signing::None,
             [lock](const ServiceRequest& request, ServiceContext&) {
               if (!request.hasQuery(kCourseCaptchaField)) return ServiceAnswer::refusal(400, "ucode is missing");
               std::lock_guard<std::mutex> guard(lock->mutex);
               const bool right = request.queryValue(kCourseCaptchaField) == kCourseCaptchaCode;
               if (right) lock->locked = false;
               return ServiceAnswer::json({{"success", right}});
             });
  routes.add("mooc", kCourseCaptchaPicturePath, ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext&) {
               ServiceAnswer answer;
               answer.contentType = "image/png";
               answer.body = courseCaptchaPng();
               return answer;
             });
  // The chapter pages: a card page, the homework page and what its buttons call.
  routes.add("mooc", "/knowledge/cards", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext&) { return ServiceAnswer::html(courseCardPageHtml()); });
  routes.add("mooc", "/work/phone/doHomeWork", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext&) {
               return ServiceAnswer::html(courseWorkPageHtml("http://" + request.host));
             });
  routes.add("mooc", "/work/phone/submit", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext&) { return ServiceAnswer::json({{"result", 1}}); });
  routes.add("mooc", "/gas/clazz", ServiceRoutes::Signing::None, courseClasses);
  routes.add("mooc", "/gas/course", ServiceRoutes::Signing::None, courseCourses);
  routes.add("mooc", "/job/myjobsnodesmap", ServiceRoutes::Signing::None, courseProgressMap);
  routes.add("mooc", "/multimedia/log", ServiceRoutes::Signing::None, courseVideoReport);
  routes.add("mooc", "/gas/discuss", ServiceRoutes::Signing::None, courseDiscussions);
  routes.add("mooc", "/bbsapi/addClassDiscussReply", ServiceRoutes::Signing::None, courseDiscussReply);
  routes.add("mooc", "/gas/taskmsg", ServiceRoutes::Signing::None, courseTasks);
  routes.add("mooc", "/api/phone/", ServiceRoutes::Signing::None, courseJobList);
  routes.add("course", "/noticeApi/phonelist", ServiceRoutes::Signing::None, courseNotices);
  routes.add("course", "/noticeApi/phoneadd", ServiceRoutes::Signing::None, coursePublishNotice);
  auto additions = std::make_shared<CourseClassAdditions>();
  routes.add("class", "/teachingClassPhoneManage/phone/addClsMultiStus", ServiceRoutes::Signing::None,
             [additions](const ServiceRequest& request, ServiceContext& context) {
               return courseAddClassStudents(request, context, *additions);
             });
  routes.add("sign", "/usersign/addsign", ServiceRoutes::Signing::None, courseSignIn);
  routes.add("lessonplan", "/teachingPlanAPI/list", ServiceRoutes::Signing::None, courseLessonPlans);
  routes.add("passport2", "/api/login", ServiceRoutes::Signing::None, courseLogin);
}
