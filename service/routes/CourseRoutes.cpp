/*
 * Answers the course requests from the shared, read-only samples and from small in-memory boards
 * that hold what a run changes. A handler usually turns the session into a course user, finds the
 * class the request names, checks that the user studies or teaches in it, and then builds the JSON
 * answer. The routes are registered without a signature check, so handlers do their own session,
 * membership or digest checks. Each board is created once per registration, shared by its routes
 * through a shared pointer and guarded by its own mutex. Three captcha flags, for the member
 * check, publications and task lists, are cleared together by one right code.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateFormatter.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "service/PasswordHash.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/CourseSamples.h"

#include "service/routes/CoursePageSamples.h"
#include "service/routes/SamplePictures.h"

namespace {

// The course service's login cookie, on every host of the service's domain.
constexpr const char* kCourseCookieName = "qm_course";
// In seconds, because the value is added to context.now(), which counts seconds; places that need
// milliseconds multiply that clock by 1000.
constexpr double kCourseCookieSeconds = 86400.0;

// The course service locks its member check behind a captcha until someone sends
// the code its picture shows: the way a client learns captcha demands here.
constexpr const char* kCourseLockedPath = "/gas/clazzperson";
// This path and the picture's path are both registered as routes and sent inside the captcha
// demand, so one constant keeps the two uses equal.
constexpr const char* kCourseUnlockPath = "/verify/unlock";
constexpr const char* kCourseCaptchaPicturePath = "/verify/image";
// A request here turns a captcha demand on for publications or for the task lists; it does not
// lock the member check again.
constexpr const char* kCourseDemandPath = "/verify/demand";
// The demand tells the client this field name and the unlock route reads the code from it, so both
// must use the same constant.
constexpr const char* kCourseCaptchaField = "ucode";
// Compared exactly, including case, by the unlock route and by the self-service unlock of a
// knowledge point. A change here needs a picture that shows the new code.
constexpr const char* kCourseCaptchaCode = "k7p2";

// Whether the member check is locked; one per service, locked at its start.
struct CourseCaptchaLock {
  std::mutex mutex;
  // Starts true, so the first member check meets the demand. The unlock route sets it to false,
  // and no route here sets it back.
  bool locked = true;
};

// "/api/cookies" of the passport: a logged-in user gets the course cookie and
// "status" 0; anyone else "status" 1.
ServiceAnswer courseLoginCookie(const ServiceRequest& request, ServiceContext& context) {
  // Each call by a logged-in user opens a further session for the same uid and hands its token out
  // as the cookie, so the course hosts can recognise the user without the platform's own cookie.
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::json({{"status", 1}, {"msg", "未登录"}});
  const std::string token = context.database.createSession(uid, context.now() + kCourseCookieSeconds);
  ServiceAnswer answer = ServiceAnswer::json({{"status", 0}});
  std::string field = std::string(kCourseCookieName) + "=" + token + "; Path=/; HttpOnly";
  // With no domain configured the attribute is left out, and a browser then keeps the cookie for
  // the answering host alone.
  if (!context.settings.cookieDomain.empty()) field += "; Domain=" + context.settings.cookieDomain;
  answer.headers.emplace_back("Set-Cookie", field);
  return answer;
}

// The addresses in the demand are built from the host the request came to, so the client fetches
// the picture and sends the code to the same server and port it was using.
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

// Uid 80001 becomes "v-80001", the form the samples use. Without a session the result stays empty
// instead of becoming a bare "v-", so callers can test it with empty().
std::string courseUserOf(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  return uid.empty() ? "" : kCourseUserPrefix + uid;
}

// A word missing from the samples gives an empty string, not an error; the digests built from it
// would then simply be computed without it.
std::string courseWord(const char* name) { return courseSamples()["words"].value(name, ""); }


// Finds unlisted classes too, since hiding them is left to the list routes. The pointer leads into
// the shared samples, so the caller neither owns nor changes the class.
const Json* classById(const std::string& id) {
  for (const Json& clazz : courseSamples()["classes"]) {
    if (clazz.value("id", "") == id) return &clazz;
  }
  return nullptr;
}

// The teacher is stored with the course, not with the class, so teaching a course means teaching
// all its classes. The test for an empty user keeps a request without a session from matching a
// course that has no teacher entry.
bool teaches(const std::string& user, const Json& clazz) {
  const Json* course = courseById(clazz.value("course", ""));
  return course && !user.empty() && course->value("teacher", "") == user;
}

// A teacher counts as belonging without being in the member list. The class must have a "members"
// key, because reading a missing key of a const Json object is not allowed.
bool belongsTo(const std::string& user, const Json& clazz) {
  const Json& members = clazz["members"];
  return teaches(user, clazz) || std::find(members.begin(), members.end(), Json(user)) != members.end();
}

ServiceAnswer courseRefusal() { return ServiceAnswer::refusal(403, "不是该班级的成员"); }

// The class a request names under `key` when the session's user belongs to it
// (teaches it, when `teacherOnly`).
const Json* permittedClass(const ServiceRequest& request, ServiceContext& context, const char* key,
                           bool teacherOnly = false) {
  // An unknown class and a class the user has no part in both give nullptr, so callers answer the
  // two cases alike. A caller that gets a pointer may use it without checking membership again.
  const Json* clazz = classById(request.queryValue(key));
  const std::string user = courseUserOf(request, context);
  if (!clazz || !(teacherOnly ? teaches(user, *clazz) : belongsTo(user, *clazz))) return nullptr;
  return clazz;
}

// The daily token of the notices requests, in the device's time zone.
bool courseTokenHolds(const ServiceRequest& request, ServiceContext& context) {
  // The digest covers the access word directly followed by the day's text, with no separator. It
  // changes when the formatted day changes, so a token made just before midnight no longer holds
  // just after it.
  const std::string day = DateFormatter::format(context.now(), "yyyy-MM-dd");
  return request.queryValue("enc") == Md5::hex(courseWord("accessWord") + day);
}

// Works on copies of the points, as the samples must stay as they are. With `withJobs` each point
// also gets its number of finished students in the class `clazzId`; without it that argument is
// not read.
Json coursePoints(const Json& course, bool withJobs, const std::string& clazzId) {
  Json points = Json::array();
  for (const Json& point : course["knowledge"]) {
    Json item = point;
    // The full cards are replaced by a "card" list with id and title only. A point without cards
    // still gets an empty list, so the client finds the same shape for every point.
    item.erase("cards");
    Json cards = Json::array();
    for (const Json& card : point.value("cards", Json::array())) {
      cards.push_back({{"id", card["id"]}, {"title", card["title"]}});
    }
    item["card"] = {{"data", cards}};
    if (withJobs) {
      // Only the job "j-1" of a point is counted. For class k-101 and point n-5 the key is
      // "k-101/n-5/j-1"; a key missing from the samples counts as 0 finished students.
      const std::string key = clazzId + "/" + point.value("id", "") + "/j-1";
      const Json& jobs = courseSamples()["jobs"];
      item["jobfinishcount"] = jobs.contains(key) ? jobs[key]["jobfinishedList"].size() : 0;
    }
    points.push_back(std::move(item));
  }
  return {{"data", points}};
}

// Takes the chapter tree out of the copy, because callers that need it add it in their own form
// through coursePoints.
Json courseSummary(const Json& course) {
  Json summary = course;
  summary.erase("knowledge");
  summary.erase("teacher");
  // The teacher's id is replaced by the name from "users". Every course's teacher needs an entry
  // there, since the lookup is made on const data and cannot create one.
  summary["teacherfactor"] = courseSamples()["users"][course.value("teacher", "")].value("name", "");
  return summary;
}

// Whether the session's user belongs to the unit that provides the course.
bool sameUnit(const ServiceRequest& request, ServiceContext& context, const Json& course) {
  // The unit comes from the user's database record and not from the request; no session or no such
  // record means false.
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return false;
  const auto user = context.database.userById(uid);
  return user && user->unitId == course.value("belongschoolid", "");
}

// "/gas/clazz": the user's classes ("userid"), a class's members ("person" in the
// fields), its completion counts ("studentcount") or its chapter tree.
ServiceAnswer courseClasses(const ServiceRequest& request, ServiceContext& context) {
  // The presence of "userid" alone selects the list of studied classes. Classes the user teaches
  // are skipped here, as the course route lists them, and unlisted ones are skipped as well.
  if (request.hasQuery("userid")) {
    const std::string user = request.queryValue("userid");
    if (user != courseUserOf(request, context)) return courseRefusal();
    Json data = Json::array();
    for (const Json& clazz : courseSamples()["classes"]) {
      if (!belongsTo(user, clazz) || teaches(user, clazz) || clazz.value("unlisted", false)) continue;
      // The pointer is dereferenced without a test, so every class in the samples must name a
      // course that exists there. The same holds for the single class further down.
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
  // The wanted parts are found by plain text search in "fields", not by parsing it, so these exact
  // words have to occur in the request.
  const bool members = fields.find("person.fields") != std::string::npos;
  const bool counts = fields.find("studentcount") != std::string::npos;
  // Asking for completion counts demands the teacher of the class; the member page and the plain
  // chapter tree are open to students of the class too.
  const Json* clazz = permittedClass(request, context, "id", counts);
  if (!clazz) return courseRefusal();
  const Json& course = *courseById(clazz->value("course", ""));
  // "isstart" and "state" are carried only by classes in a special state, so the defaults describe
  // an ordinary running class.
  Json item = {{"id", (*clazz)["id"]},
               {"bbsid", (*clazz)["bbsid"]},
               {"isstart", clazz->value("isstart", true)},
               {"state", clazz->value("state", false)},
               {"begindate", (*clazz)["begindate"]}};
  if (members) {
    // Reads the number after "name(" in the fields text: for "offset(2)" it converts the text that
    // starts with "2)". A name that does not occur gives 0, so a request without a limit gets an
    // empty page.
    const auto number = [&](const std::string& name) {
      const size_t at = fields.find(name + "(");
      return at == std::string::npos ? 0 : Strings::integerValue(fields.substr(at + name.size() + 1));
    };
    const Json& all = (*clazz)["members"];
    Json page = Json::array();
    const int64_t offset = std::max<int64_t>(0, number("offset"));
    // The end is cut to the list's size. With 5 members, offset 2 and limit 10 it is min(5, 12) =
    // 5, and the page holds the members at 2, 3 and 4; an offset beyond the end gives no entries.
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
  // A "userid" has to be the session's own course user, so nobody can list what another teacher
  // teaches.
  if (request.hasQuery("userid") && request.queryValue("userid") != user) return courseRefusal();
  Json data = Json::array();
  for (const Json& course : courseSamples()["courses"]) {
    const bool own = course.value("teacher", "") == user;
    // Both filters may apply together: "id" narrows the list to one course and "userid" to the
    // courses the user teaches.
    if (request.hasQuery("id") && course.value("id", "") != request.queryValue("id")) continue;
    if (request.hasQuery("userid") && !own) continue;
    Json item = courseSummary(course);
    Json classes = Json::array();
    bool member = own;
    for (const Json& clazz : courseSamples()["classes"]) {
      // Unlisted classes are skipped before membership is tested. Being a student of k-104 alone
      // therefore does not make the user a member of c-901 here.
      if (clazz.value("course", "") != course.value("id", "") || clazz.value("unlisted", false)) continue;
      member = member || belongsTo(user, clazz);
      // Once the course is shown, its listed classes all appear, including those the user does not
      // belong to.
      classes.push_back({{"id", clazz["id"]},
                         {"name", clazz["name"]},
                         {"bbsid", clazz["bbsid"]},
                         {"chatid", clazz["chatid"]},
                         {"isretire", 0},
                         {"isthirdaq", "0"}});
    }
    // A visitor of the course's own unit may browse it by its id.
    if (!member && (request.hasQuery("userid") || !request.hasQuery("id") || !sameUnit(request, context, course)))
      continue;
    item["clazz"] = {{"data", classes}};
    // The chapter tree goes out only when no "userid" was sent; the lists of taught courses stay
    // short without it.
    if (!request.hasQuery("userid")) item["knowledge"] = coursePoints(course, false, "");
    data.push_back(std::move(item));
  }
  // An empty result is an error only when a certain course was asked for. Without "id" the user
  // simply has no courses and gets an empty list.
  if (request.hasQuery("id") && data.empty()) {
    // Another unit's course: an answer without it.
    if (!request.hasQuery("userid") && courseById(request.queryValue("id")))
      return ServiceAnswer::json({{"data", Json::array()}, {"msg", "不是本单位的课程"}});
    return courseRefusal();
  }
  return ServiceAnswer::json({{"data", data}});
}

// The knowledge points students unlocked by hand with the image code, for the run:
// "<class>/<user>/<point>".
struct CourseUnlocks {
  // Guards the list, which one route extends while another reads it; both take this mutex before
  // touching `opened`.
  std::mutex mutex;
  std::vector<std::string> opened;
};

// "/job/myjobsnodesmap": the user's state of the points asked for.
ServiceAnswer courseProgressMap(const ServiceRequest& request, ServiceContext& context, CourseUnlocks& unlocks) {
  // Merges three sources for each point asked for: the sample progress, a default for points
  // without a record, and the unlocks made during the run.
  const std::string user = request.queryValue("userid");
  const Json* clazz = permittedClass(request, context, "clazzid");
  if (!clazz || user != courseUserOf(request, context)) return courseRefusal();
  // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
  // of the function. A class or user without progress gives an empty object.
  const Json& progress = courseSamples()["progress"].value(clazz->value("id", ""), Json::object());
  const Json& mine = progress.value(user, Json::object());
  Json map = Json::object();
  size_t from = 0;
  const std::string nodes = request.queryValue("nodes");
  // The condition is <= so that the piece after the last comma is handled too. For "n-5,n-6" the
  // pieces start at 0 and 4, then `from` becomes 8, past the size of 7, and the loop ends. Empty
  // pieces are ignored.
  while (from <= nodes.size()) {
    const size_t comma = std::min(nodes.find(',', from), nodes.size());
    const std::string node = nodes.substr(from, comma - from);
    if (!node.empty()) map[node] = mine.value(node, Json{{"clickcount", 0}, {"unfinishcount", 1}});
    from = comma + 1;
  }
  std::lock_guard<std::mutex> guard(unlocks.mutex);
  // The closing slash is part of the prefix, so user "v-8000" does not match the unlocks of
  // "v-80001".
  const std::string prefix = clazz->value("id", "") + "/" + user + "/";
  for (const std::string& key : unlocks.opened) {
    if (key.rfind(prefix, 0) != 0) continue;
    const std::string node = key.substr(prefix.size());
    // Unlocked points the request did not name are left out of the answer.
    if (map.contains(node)) map[node]["openlock"] = 1;
  }
  return ServiceAnswer::json(map);
}

// Seconds as milliseconds, saturating as the client does.
int64_t courseReportMilliseconds(const std::string& seconds) {
  // The multiplication is done in double, so a very large number of seconds ends at the integer
  // limit instead of overflowing. An input of "95" gives 95000.
  return JsonValues::saturatingInteger(static_cast<double>(Strings::integerValue(seconds)) * 1000);
}

// The video progress report: its digest must hold (the duration standing for the
// original duration, which the report does not send).
ServiceAnswer courseVideoReport(const ServiceRequest& request, ServiceContext& context) {
  // Rebuilds the digest from the request's own fields and compares it with "enc". The report is
  // judged but not stored, so a later progress request is not changed by it.
  if (!permittedClass(request, context, "clazzId")) return courseRefusal();
  const std::string playing = request.queryValue("playingTime");
  const bool seek = request.queryValue("isdrag") == "1";
  const size_t dash = playing.find('-');
  // After a drag "playingTime" holds two times joined by a dash, and the part after the dash is
  // the new position: "30-95" gives 95000 ms. Without the drag flag, or without a dash, the whole
  // text is converted.
  const int64_t position =
      courseReportMilliseconds(seek && dash != std::string::npos ? playing.substr(dash + 1) : playing);
  // The duration is limited to the 32-bit range before it enters the digest, so the client must
  // limit it in the same way for the texts to agree.
  const int64_t duration =
      std::clamp<int64_t>(courseReportMilliseconds(request.queryValue("duration")), INT32_MIN, INT32_MAX);
  // Order, brackets and units are all part of the digest. Position and duration go in as
  // milliseconds, while the other fields go in exactly as they were sent.
  const std::string expected = Md5::hex("[" + request.queryValue("clazzId") + "][" + request.queryValue("userid") +
                                        "][" + request.queryValue("jobid") + "][" + request.queryValue("objectId") +
                                        "][" + std::to_string(position) + "][" + courseWord("progressSalt") + "][" +
                                        std::to_string(duration) + "][" + request.queryValue("clipTime") + "]");
  if (request.queryValue("enc") != expected) return ServiceAnswer::refusal(403, "enc error");
  // A position of 95000 in a video of 120000 is not passed; reaching the duration exactly is.
  return ServiceAnswer::json({{"isPassed", position >= duration}});
}

// "/noticeApi/phonelist" and "/noticeApi/phoneadd" with the daily token.
ServiceAnswer courseNotices(const ServiceRequest& request, ServiceContext& context) {
  // The token is checked before membership, so a wrong token gets the digest error even when the
  // class is unknown.
  if (!courseTokenHolds(request, context)) return ServiceAnswer::json({{"status", false}, {"msg", "enc error"}}, 403);
  if (!permittedClass(request, context, "classId")) return courseRefusal();
  Json data = Json::array();
  for (const Json& notice : courseSamples()["notices"]) {
    if (notice.value("classId", "") == request.queryValue("classId")) data.push_back(notice);
  }
  return ServiceAnswer::json({{"data", data}});
}

// One request may name several classes joined by commas, and the user must teach them all: a
// single class that fails refuses the whole publication.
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
  // Success depends on a title being present. The samples are not changed, so the notice list
  // stays the same afterwards.
  return ServiceAnswer::json({{"status", !request.queryValue("title").empty()}});
}

// What the run adds to the sample discussions: new discussions per class, replies
// per discussion (second-level ones under their first-level reply), praisers per
// discussion, and the captcha demand a publication can be made to meet.
struct CourseDiscussBoard {
  // Guards all the fields below. courseDiscussion and courseDiscussionReplies do not lock by
  // themselves, so their callers must hold this mutex.
  std::mutex mutex;
  // Newest first, because a publication inserts at the front.
  Json added = Json::array();          // whole discussions, as in the samples
  std::map<std::string, Json> replies;  // discussion id -> first-level replies added
  std::map<std::string, std::vector<std::string>> praisers;
  // One counter serves discussions and replies: a first discussion may get "d-run-1" and the reply
  // to it "r-run-2".
  int64_t nextId = 1;
  bool publishDemand = false;  // the next publication answers a captcha demand
};

// The discussion of an id, from the samples or the run; nullptr for none.
const Json* courseDiscussion(const CourseDiscussBoard& board, const std::string& id) {
  // The result may point into `board.added`, where an insertion would invalidate it, so it may be
  // used only while the board's mutex is held.
  for (const Json& discussion : courseSamples()["discussions"]) {
    if (discussion.value("id", "") == id) return &discussion;
  }
  for (const Json& discussion : board.added) {
    if (discussion.value("id", "") == id) return &discussion;
  }
  return nullptr;
}

// Every first-level reply of a discussion, with the run's second-level ones.
Json courseDiscussionReplies(const CourseDiscussBoard& board, const Json& discussion) {
  // Starts from a copy of the sample replies and applies the run's replies in the order they came.
  // A reply with "rootid" goes under the first-level reply of that id, which is present already
  // because it had to exist when the answer was accepted.
  Json replies = discussion.value("replies", Json::array());
  const auto added = board.replies.find(discussion.value("id", ""));
  if (added != board.replies.end()) {
    for (const Json& reply : added->second) {
      if (reply.contains("rootid")) {
        for (Json& first : replies) {
          if (first.value("id", "") == reply.value("rootid", "")) first["secondresults"].push_back(reply);
        }
      } else {
        replies.push_back(reply);
      }
    }
  }
  return replies;
}

ServiceAnswer courseDiscussions(const ServiceRequest& request, ServiceContext& context, CourseDiscussBoard& board) {
  // The membership check reads no board data, so it is done before the lock is taken.
  if (!permittedClass(request, context, "clazzid")) return courseRefusal();
  const bool onePoint = request.hasQuery("knowledgeid");
  const bool best = request.queryValue("onlydelicate") == "true";
  std::lock_guard<std::mutex> guard(board.mutex);
  // The run's discussions come before the samples, which puts a fresh publication at the top of
  // the list.
  Json all = board.added;
  for (const Json& discussion : courseSamples()["discussions"]) all.push_back(discussion);
  Json data = Json::array();
  for (const Json& discussion : all) {
    if (discussion.value("clazzid", "") != request.queryValue("clazzid")) continue;
    if (onePoint && discussion.value("knowledgeid", "") != request.queryValue("knowledgeid")) continue;
    if (best && discussion.value("isdelicate", 0) != 1) continue;
    Json item = discussion;
    item.erase("replies");
    const Json replies = courseDiscussionReplies(board, discussion);
    // Counts first-level replies; answers below them are not included.
    item["replycount"] = replies.size();
    // Indexing the map creates an empty entry for a discussion nobody praised, which is why this
    // route needs a board it may change.
    item["praisecount"] = board.praisers[discussion.value("id", "")].size();
    // The samples' replies come first and the run's follow, so the last element is the latest one
    // added. A discussion without replies gets no such field here.
    if (!replies.empty()) item["lastreplytime"] = replies.back().value("createtime", item.value("createtime", ""));
    data.push_back(std::move(item));
  }
  return ServiceAnswer::json({{"data", data}});
}

// "/gas/reply": the replies of a discussion the user's class holds.
ServiceAnswer courseDiscussDetail(const ServiceRequest& request, ServiceContext& context, CourseDiscussBoard& board) {
  // Held until the answer is built, since `discussion` may point into the board. The class is
  // taken from the discussion itself, not from the request, so membership is tested against its
  // real class.
  std::lock_guard<std::mutex> guard(board.mutex);
  const Json* discussion = courseDiscussion(board, request.queryValue("discussid"));
  const Json* clazz = discussion ? classById(discussion->value("clazzid", "")) : nullptr;
  if (!clazz || !belongsTo(courseUserOf(request, context), *clazz)) return courseRefusal();
  return ServiceAnswer::json({{"data", courseDiscussionReplies(board, *discussion)}});
}

ServiceAnswer courseDiscussReply(const ServiceRequest& request, ServiceContext& context, CourseDiscussBoard& board) {
  const Json* clazz = classById(request.formValue("clazzId"));
  const std::string user = courseUserOf(request, context);
  // The user named in the form must be the session's user, so nobody can reply in another's name.
  if (!clazz || !belongsTo(user, *clazz) || request.formValue("userId") != user)
    return ServiceAnswer::json({{"status", false}});
  const std::string content = request.formValue("content");
  if (content.empty()) return ServiceAnswer::json({{"status", false}});
  std::lock_guard<std::mutex> guard(board.mutex);
  const std::string discussionId = request.formValue("discussId");
  const Json* discussion = courseDiscussion(board, discussionId);
  // The discussion has to belong to the class just checked; otherwise membership of one class
  // would allow replies in another.
  if (!discussion || discussion->value("clazzid", "") != clazz->value("id", ""))
    return ServiceAnswer::json({{"status", false}});
  const std::string name = courseSamples()["users"][user].value("name", "");
  const std::string now = std::to_string(static_cast<int64_t>(context.now() * 1000));
  const std::string id = "r-run-" + std::to_string(board.nextId++);
  const std::string rootId = request.formValue("rootid");
  Json reply;
  // The two levels use different key names, "createtime" and "creatorname" against "create_time"
  // and "creater_name". The key "rootid" must stay out of first-level replies, because
  // courseDiscussionReplies tells the levels apart by it.
  if (rootId.empty()) {
    reply = {{"id", id}, {"content", content}, {"quillmarid", user}, {"creatorname", name},
             {"role", teaches(user, *clazz) ? "1" : "3"}, {"createtime", now}, {"secondresults", Json::array()}};
  } else {
    // Searches first-level replies only, those of the run included. The id of a second-level reply
    // is refused, so the nesting never gets deeper than two.
    const Json first = courseDiscussionReplies(board, *discussion);
    const bool known = std::any_of(first.begin(), first.end(),
                                   [&](const Json& each) { return each.value("id", "") == rootId; });
    if (!known) return ServiceAnswer::json({{"status", false}});
    reply = {{"id", id}, {"content", content}, {"creater_name", name}, {"role", teaches(user, *clazz) ? "1" : "3"},
             {"create_time", now}, {"rootid", rootId}};
  }
  board.replies[discussionId].push_back(std::move(reply));
  return ServiceAnswer::json({{"status", true}});
}

// "/bbsapi/addDiscuss": a new discussion of a class the user belongs to; a
// captcha demand instead while one is switched on.
ServiceAnswer coursePublishDiscussion(const ServiceRequest& request, ServiceContext& context,
                                      CourseDiscussBoard& board) {
  std::lock_guard<std::mutex> guard(board.mutex);
  // Tested before the form is looked at, so while the demand is on even an invalid publication
  // meets it. It is not used up by one answer but lasts until the right code is sent.
  if (board.publishDemand) return courseCaptchaDemand(request);
  const Json* clazz = classById(request.formValue("clazzId"));
  const std::string user = courseUserOf(request, context);
  const std::string title = request.formValue("title");
  // The course id must be the one the class names; a class paired with another course is refused
  // like a missing title or content.
  if (!clazz || !belongsTo(user, *clazz) || request.formValue("userId") != user || title.empty() ||
      request.formValue("content").empty() || request.formValue("moocId") != clazz->value("course", ""))
    return ServiceAnswer::json({{"status", false}});
  // The client states its role as "t" or "s", and that must agree with whether the user teaches
  // the class.
  if (request.formValue("ut") != (teaches(user, *clazz) ? "t" : "s"))
    return ServiceAnswer::json({{"status", false}, {"msg", "身份不符"}});
  // Only the first chapter is kept: "n-5,n-6" files the discussion under n-5. Without a comma the
  // whole text is taken.
  const std::string chapters = request.formValue("chapterIds");
  board.added.insert(board.added.begin(),
                     Json{{"id", "d-run-" + std::to_string(board.nextId++)},
                          {"clazzid", clazz->value("id", "")},
                          {"knowledgeid", chapters.substr(0, chapters.find(','))},
                          {"title", title},
                          {"content", request.formValue("content")},
                          {"quillmarid", user},
                          {"creatorname", courseSamples()["users"][user].value("name", "")},
                          {"createtime", std::to_string(static_cast<int64_t>(context.now() * 1000))},
                          {"isdelicate", 0},
                          {"ask", request.formValue("ask")},
                          {"replies", Json::array()}});
  return ServiceAnswer::json({{"status", true}});
}

// "/bbsapi/addBBSPraise": one praise per user and discussion; the texts come
// escaped as the service sends them ("/u" and four hex digits).
ServiceAnswer courseDiscussPraise(const ServiceRequest& request, ServiceContext& context, CourseDiscussBoard& board) {
  const std::string user = courseUserOf(request, context);
  std::lock_guard<std::mutex> guard(board.mutex);
  const Json* discussion = courseDiscussion(board, request.queryValue("discussid"));
  const Json* clazz = discussion ? classById(discussion->value("clazzid", "")) : nullptr;
  // An unknown discussion, a class the user is not in and a foreign "userid" get the same refusal.
  if (!clazz || !belongsTo(user, *clazz) || request.queryValue("userid") != user)
    return ServiceAnswer::json({{"status", false}, {"msg", "/u4e0d/u662f/u8be5/u73ed/u7ea7/u7684/u6210/u5458"}});
  auto& praisers = board.praisers[discussion->value("id", "")];
  // A second praise is refused and adds nothing, so the praise count in the list equals the number
  // of different users.
  if (std::find(praisers.begin(), praisers.end(), user) != praisers.end())
    return ServiceAnswer::json({{"status", false}, {"msg", "/u5df2/u8d5e/u8fc7"}});
  praisers.push_back(user);
  return ServiceAnswer::json({{"status", true}, {"msg", "/u70b9/u8d5e/u6210/u529f"}});
}

// Who signed in with which code, and when, for the run.
struct CourseSignIns {
  std::mutex mutex;
  // The key is the sign-in's id, a slash and the course user; the value is the time of the first
  // sign-in in milliseconds.
  std::map<std::string, int64_t> signedIn;
};

// "/courseapi/selfservice": a knowledge point of the user's class unlocked with the
// code of "/img/code". The client encodes the code twice, so it is decoded once more
// here.
ServiceAnswer courseSelfServiceUnlock(const ServiceRequest& request, ServiceContext& context, CourseUnlocks& unlocks) {
  const Json* clazz = permittedClass(request, context, "clazzid");
  const std::string user = request.queryValue("userid");
  // Failures here answer a "fail" status with a message, unlike the plain refusal most class
  // routes give.
  if (!clazz || user != courseUserOf(request, context)) return ServiceAnswer::json({{"status", "fail"}, {"msg", "不是该班级的成员"}});
  const Json* course = courseById(clazz->value("course", ""));
  const std::string node = request.queryValue("nodeid");
  bool known = false;
  // The point must be in the tree of the class's own course, so no unlock is stored for an id the
  // course does not have.
  for (const Json& point : (*course)["knowledge"]) known = known || point.value("id", "") == node;
  if (!known) return ServiceAnswer::json({{"status", "fail"}, {"msg", "没有该章节"}});
  const std::optional<std::string> code = Strings::percentDecode(request.queryValue("code"));
  // A code that cannot be decoded is treated as a wrong one.
  if (!code || *code != kCourseCaptchaCode) return ServiceAnswer::json({{"status", "fail"}, {"msg", "验证码错误"}});
  std::lock_guard<std::mutex> guard(unlocks.mutex);
  const std::string key = clazz->value("id", "") + "/" + user + "/" + node;
  // Unlocking the same point again succeeds but stores nothing new, so the list holds each key
  // once.
  if (std::find(unlocks.opened.begin(), unlocks.opened.end(), key) == unlocks.opened.end()) unlocks.opened.push_back(key);
  return ServiceAnswer::json({{"status", "success"}});
}

// "/api/task-status": whether the class has work and exams for the user.
ServiceAnswer courseTaskStatus(const ServiceRequest& request, ServiceContext& context) {
  const Json* clazz = permittedClass(request, context, "classId");
  if (!clazz) return ServiceAnswer::json({{"status", false}});
  bool work = false;
  bool exam = false;
  // Reads the samples and not the task board, so messages deleted during the run do not change
  // this answer.
  for (const Json& task : courseSamples()["tasks"]) {
    if (task.value("classid", "") != clazz->value("id", "")) continue;
    work = work || task.value("type", "") == "work";
    exam = exam || task.value("type", "") == "exam";
  }
  return ServiceAnswer::json({{"status", true}, {"work", work}, {"exam", exam}});
}

// "/usersign/addsign": the sign-in digest must hold and the user belong to the class.
ServiceAnswer courseSignIn(const ServiceRequest& request, ServiceContext& context, CourseSignIns& signIns) {
  const std::string user = request.queryValue("userId");
  // The digest joins sign-in id, user, time and phone with dashes and has no secret word in it;
  // for s-12 and v-80001 it begins with "s-12-v-80001-".
  const std::string expected = Md5::hex(request.queryValue("signId") + "-" + user + "-" + request.queryValue("time") +
                                        "-" + request.queryValue("phoneId"));
  if (request.queryValue("enc") != expected)
    return ServiceAnswer::json({{"status", 0}, {"statusCode", 2}, {"msg", "签到码无效"}});
  // An unknown sign-in gives an empty object. Its class id is then empty, no class is found, and
  // the answer is the one for people outside the class.
  const Json& sign = courseSamples()["signs"].value(request.queryValue("signId"), Json::object());
  const Json* clazz = classById(sign.value("clazzid", ""));
  if (!clazz || user != courseUserOf(request, context) || !belongsTo(user, *clazz)) {
    return ServiceAnswer::json({{"status", 0}, {"statusCode", 3}, {"msg", "不是该班级的学生"}});
  }
  const Json* course = courseById(clazz->value("course", ""));
  std::lock_guard<std::mutex> guard(signIns.mutex);
  const std::string key = request.queryValue("signId") + "/" + user;
  // Looked up before the insertion, so that a repeat can be told from a first sign-in. The first
  // time is kept and sent again.
  const bool again = signIns.signedIn.count(key) > 0;
  if (!again) signIns.signedIn[key] = static_cast<int64_t>(context.now() * 1000);
  // A repeat also has "status" 1; only "msg" tells the two apart.
  return ServiceAnswer::json({{"status", 1},
                              {"statusCode", 300},
                              {"msg", again ? "todaySigned" : "success"},
                              {"stuName", courseSamples()["users"][user].value("name", "")},
                              {"data",
                               {{"userName", sign.value("teacher", "")},
                                {"courseName", course ? course->value("name", "") : ""},
                                {"addTime", {{"time", signIns.signedIn[key]}}}}}});
}

// The work and exam messages as the run changes them (cleared reminders, deleted
// messages), and the captcha demand the message list can be made to meet.
struct CourseTaskBoard {
  std::mutex mutex;
  // A copy of the samples' tasks, so clearing and deleting change this board and leave the shared
  // samples as they were.
  Json tasks = courseSamples()["tasks"];
  bool listDemand = false;  // the next list answers a captcha demand
};

// The platform user a request's "userid" names when it is the session's own: the
// platform uid or the course user id ("v-" and the uid); "" otherwise.
std::string courseTaskOwner(const ServiceRequest& request, ServiceContext& context) {
  // Accepts both "80001" and "v-80001" but returns the platform uid without the prefix, since the
  // tasks' "userId" is compared with that form.
  const std::string uid = context.sessionUser(request);
  const std::string asked = request.queryValue("userid");
  if (uid.empty() || (asked != uid && asked != kCourseUserPrefix + uid)) return "";
  return uid;
}

// "/gas/taskmsg": the user's work or exam messages, a page or one by id.
ServiceAnswer courseTasks(const ServiceRequest& request, ServiceContext& context, CourseTaskBoard& board) {
  const std::string owner = courseTaskOwner(request, context);
  if (owner.empty()) return courseRefusal();
  std::lock_guard<std::mutex> guard(board.mutex);
  // The owner is checked first, so a request for another user is refused even while the demand is
  // on.
  if (board.listDemand) return courseCaptchaDemand(request);
  const int64_t id = Strings::integerValue(request.queryValue("id"));
  Json data = Json::array();
  for (const Json& task : board.tasks) {
    if (task.value("userId", "") != owner || task.value("type", "") != request.queryValue("type")) continue;
    // An id of 0 means that no single message is asked for.
    if (id != 0 && task.value("id", 0) != id) continue;
    data.push_back(task);
  }
  // Negative values are raised to 0 before the conversion, which would otherwise turn them into
  // huge unsigned numbers. A limit of 0 gives an empty page.
  const size_t offset = static_cast<size_t>(std::max<int64_t>(0, Strings::integerValue(request.queryValue("offset"))));
  const size_t limit = static_cast<size_t>(std::max<int64_t>(0, Strings::integerValue(request.queryValue("limit"))));
  Json page = Json::array();
  // Paging applies to the filtered list, so with 5 matching messages, offset 4 and limit 3 only
  // the last one is sent.
  for (size_t at = offset; at < data.size() && at < offset + limit; ++at) page.push_back(data[at]);
  return ServiceAnswer::json({{"data", page}});
}

// The session user's message with the id, or nullptr (another user's too).
Json* courseOwnTask(CourseTaskBoard& board, const std::string& owner, const std::string& id) {
  // The ids are compared as text, so "012" does not find message 12. The pointer is valid only
  // under the board's mutex and until `tasks` is replaced.
  for (Json& task : board.tasks) {
    if (task.value("userId", "") == owner && std::to_string(task.value("id", 0)) == id) return &task;
  }
  return nullptr;
}

// "/api/phone/updateOneMsgStatus": the reminder of one's own message cleared.
ServiceAnswer courseClearTaskReminder(const ServiceRequest& request, ServiceContext& context,
                                      CourseTaskBoard& board) {
  const std::string owner = courseTaskOwner(request, context);
  std::lock_guard<std::mutex> guard(board.mutex);
  Json* task = owner.empty() ? nullptr : courseOwnTask(board, owner, request.queryValue("id"));
  if (!task) return ServiceAnswer::json({{"status", false}});
  (*task)["status"] = "2";
  return ServiceAnswer::json({{"status", true}});
}

// "/api/phone/deleteOneMsg": one's own message deleted; another's stays.
ServiceAnswer courseDeleteTask(const ServiceRequest& request, ServiceContext& context, CourseTaskBoard& board) {
  const std::string owner = courseTaskOwner(request, context);
  std::lock_guard<std::mutex> guard(board.mutex);
  Json* task = owner.empty() ? nullptr : courseOwnTask(board, owner, request.queryValue("id"));
  if (!task) return ServiceAnswer::json({{"status", false}});
  Json kept = Json::array();
  // The message is recognised by its address, not by its id, so exactly one element is dropped.
  // The others are moved out, which leaves the old array unusable until the next assignment
  // replaces it; `task` must not be used after that.
  for (Json& each : board.tasks) {
    if (&each != task) kept.push_back(std::move(each));
  }
  board.tasks = std::move(kept);
  return ServiceAnswer::json({{"status", true}});
}

// "/exam/test/isPassFinishStandard": the student has finished 60 % of the task
// points, so an exam asking for more is refused.
constexpr double kCourseFinishedShare = 60;

ServiceAnswer courseExamCheck(const ServiceRequest& request, ServiceContext& context, CourseTaskBoard& board) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return courseRefusal();
  std::lock_guard<std::mutex> guard(board.mutex);
  for (const Json& task : board.tasks) {
    // The exam is matched by "taskrefid" and not by the message's own id. As the board is
    // searched, a message deleted during the run makes its exam unknown here.
    if (task.value("userId", "") != uid || std::to_string(task.value("taskrefid", 0)) != request.queryValue("examid"))
      continue;
    // An exam without a standard counts as asking for 0 and passes. A standard of exactly 60
    // passes too, while 80 is answered with "0".
    const double standard = task.contains("finishstandard") ? task["finishstandard"].get<double>() : 0;
    return ServiceAnswer::json({{"pass", standard <= kCourseFinishedShare ? "1" : "0"}});
  }
  return ServiceAnswer::json({{"pass", "0"}, {"msg", "没有这场考试"}});
}

// "/api/phone/<list>": who finished a task point, for the class's teacher.
ServiceAnswer courseJobList(const ServiceRequest& request, ServiceContext& context) {
  // The last part of the path is the name of the list and also the key it has in the samples;
  // other names are answered with 404.
  const std::string list = request.path.substr(request.path.rfind('/') + 1);
  if (list != "jobfinishedList" && list != "jobunfinishedList") return ServiceAnswer::refusal(404, "no such list");
  const Json* clazz = permittedClass(request, context, "clazzid", true);
  if (!clazz) return courseRefusal();
  const std::string key =
      clazz->value("id", "") + "/" + request.queryValue("knowledgeid") + "/" + request.queryValue("jobid");
  // A missing job or list ends as an empty array, so the teacher sees zero students and not an
  // error.
  const Json& all = courseSamples()["jobs"].value(key, Json::object()).value(list, Json::array());
  // At least 1, because the size is a divisor in the page count below.
  const int64_t size = std::max<int64_t>(1, Strings::integerValue(request.queryValue("pageSize")));
  const int64_t page = std::max<int64_t>(1, Strings::integerValue(request.queryValue("page")));
  const int64_t count = static_cast<int64_t>(all.size());
  Json students = Json::array();
  // Pages count from 1. With 45 students and a size of 20, page 2 covers positions 20 to 39 and
  // page 3 covers 40 to 44; a later page is empty.
  for (int64_t at = (page - 1) * size; at < std::min(count, page * size); ++at) {
    const std::string user = all[static_cast<size_t>(at)];
    students.push_back({{"uid", user},
                        {"name", courseSamples()["users"][user].value("name", "")},
                        {"pic", sampleAvatarAddress(context, user)},
                        {"schoolname", "青川大学"}});
  }
  // The page count rounds up: (45 + 19) / 20 = 3. An empty list still reports one page.
  return ServiceAnswer::json({{"result", 1},
                              {"data",
                               {{"list", students},
                                {"pageCount", std::max<int64_t>(1, (count + size - 1) / size)},
                                {"allCount", count},
                                {"totalstu", (*clazz)["members"].size()}}}});
}

// The passport's course login: the platform's user name and password.
ServiceAnswer courseLogin(const ServiceRequest& request, ServiceContext& context) {
  const auto user = context.database.userByName(request.queryValue("name"));
  // An unknown name and a wrong password get the same message. The handler opens no session; the
  // course cookie comes from its own route.
  if (!user || !PasswordHash::verify(request.queryValue("pwd"), user->passwordHash)) {
    return ServiceAnswer::json({{"errorMsg", "用户名或密码错误"}});
  }
  const std::string courseUser = kCourseUserPrefix + user->uid;
  // A user known to the samples gets the name and role from there. Others fall back to the name in
  // their profile and to the role id "3".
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
  // Class id to the passport ids added. They are kept apart from the samples' "members", so the
  // member lists and student counts do not show them.
  std::map<std::string, std::vector<std::string>> students;
};

std::string coursePartText(const ServiceRequest& request, const char* name) {
  // A multipart field wins, and the query value is used only when the part is absent; a part that
  // is present but empty stays empty.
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
  // With exceptions switched off, broken JSON gives a discarded value. That is not an object, so
  // it ends in the answer about wrong student information.
  const Json info = Json::parse(coursePartText(request, "stusInfo"), nullptr, false);
  const Json* list = info.is_object() ? DictionaryValues::member(info, "stusInfo") : nullptr;
  if (!list || !list->is_array()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "学生信息有误"}});
  std::lock_guard<std::mutex> guard(additions.mutex);
  auto& added = additions.students[clazz->value("id", "")];
  int64_t count = 0;
  for (const Json& student : *list) {
    const std::string puid = student.is_object() ? student.value("uid", "") : "";
    // Each accepted id joins `added` at once, so a repeat within the same request is skipped as
    // well. For the ids A, A and an empty one the count is 1.
    if (puid.empty() || std::find(added.begin(), added.end(), puid) != added.end()) continue;
    added.push_back(puid);
    ++count;
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", "添加成功"}, {"count", count}});
}

}  // namespace

// Gives code outside the unnamed namespace the same course user as the routes here, empty without
// a session.
std::string courseSessionUser(const ServiceRequest& request, ServiceContext& context) {
  return courseUserOf(request, context);
}

// Returns a pointer into the shared samples, or nullptr for an unknown id; it must not be used to
// change the course.
const Json* courseById(const std::string& id) {
  for (const Json& course : courseSamples()["courses"]) {
    if (course.value("id", "") == id) return &course;
  }
  return nullptr;
}

// Teachers pass this check as well as students, and nullptr stands for an unknown class and for a
// foreign one.
const Json* courseMemberClass(const ServiceRequest& request, ServiceContext& context, const char* key) {
  return permittedClass(request, context, key);
}

// The course service: the passport's cookie refresh and course login, the course
// host's member check with its captcha lock, and the course operations on the
// sample data (CourseSamples), each for the session's user only.
void addCourseRoutes(ServiceRoutes& routes) {
  // The handlers capture shared pointers, so the state lives as long as any of them does. A new
  // call of this function starts again with fresh state.
  auto lock = std::make_shared<CourseCaptchaLock>();
  routes.add("coursecookie", "/api/cookies", ServiceRoutes::Signing::None, courseLoginCookie);
  routes.add("mooc", kCourseLockedPath, ServiceRoutes::Signing::None,
             [lock](const ServiceRequest& request, ServiceContext& context) {
               {
                 // The inner block releases the mutex before the samples and the session are read.
                 std::lock_guard<std::mutex> guard(lock->mutex);
                 if (lock->locked) return courseCaptchaDemand(request);
               }
               // The user's entry when the user is a member of the class of that course.
               Json data = Json::array();
               const Json* clazz = classById(request.queryValue("clazzid"));
               const std::string user = courseUserOf(request, context);
               // A user who is not a member gets an empty list here and not a refusal.
               if (clazz && clazz->value("course", "") == request.queryValue("courseid") &&
                   request.queryValue("userid") == user && belongsTo(user, *clazz))
                 data.push_back({{"clazzid", clazz->value("id", "")}});
               return ServiceAnswer::json({{"data", data}});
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
               // The page gets the host of this request, so its buttons call back to the server
               // that delivered it.
               return ServiceAnswer::html(courseWorkPageHtml("http://" + request.host));
             });
  routes.add("mooc", "/work/phone/submit", ServiceRoutes::Signing::None,
             [](const ServiceRequest&, ServiceContext&) { return ServiceAnswer::json({{"result", 1}}); });
  routes.add("mooc", "/gas/clazz", ServiceRoutes::Signing::None, courseClasses);
  routes.add("mooc", "/gas/course", ServiceRoutes::Signing::None, courseCourses);
  // Shared by two routes: the self-service unlock writes the points and the progress map shows
  // them as "openlock".
  auto unlocks = std::make_shared<CourseUnlocks>();
  routes.add("mooc", "/job/myjobsnodesmap", ServiceRoutes::Signing::None,
             [unlocks](const ServiceRequest& request, ServiceContext& context) {
               return courseProgressMap(request, context, *unlocks);
             });
  routes.add("mooc", "/courseapi/selfservice", ServiceRoutes::Signing::None,
             [unlocks](const ServiceRequest& request, ServiceContext& context) {
               return courseSelfServiceUnlock(request, context, *unlocks);
             });
  // The unlock code's picture (the code is the captcha's, "k7p2").
  routes.add("mooc", "/img/code", ServiceRoutes::Signing::None, [](const ServiceRequest&, ServiceContext&) {
    ServiceAnswer answer;
    answer.contentType = "image/png";
    answer.body = courseCaptchaPng();
    return answer;
  });
  routes.add("mooc", "/api/task-status", ServiceRoutes::Signing::None, courseTaskStatus);
  routes.add("mooc", "/multimedia/log", ServiceRoutes::Signing::None, courseVideoReport);
  auto board = std::make_shared<CourseDiscussBoard>();
  auto taskBoard = std::make_shared<CourseTaskBoard>();
  // Turns a function with a board parameter into the two-argument handler that registration takes.
  // The shared pointer is copied into each handler, so they all work on the same board after this
  // function has returned.
  const auto onBoard = [board](ServiceAnswer (*route)(const ServiceRequest&, ServiceContext&, CourseDiscussBoard&)) {
    return [board, route](const ServiceRequest& request, ServiceContext& context) {
      return route(request, context, *board);
    };
  };
  routes.add("mooc", "/gas/discuss", ServiceRoutes::Signing::None, onBoard(courseDiscussions));
  routes.add("mooc", "/gas/reply", ServiceRoutes::Signing::None, onBoard(courseDiscussDetail));
  routes.add("mooc", "/bbsapi/addClassDiscussReply", ServiceRoutes::Signing::None, onBoard(courseDiscussReply));
  routes.add("mooc", "/bbsapi/addDiscuss", ServiceRoutes::Signing::None, onBoard(coursePublishDiscussion));
  routes.add("mooc", "/bbsapi/addBBSPraise", ServiceRoutes::Signing::None, onBoard(courseDiscussPraise));
  // Switches the captcha demand of the next publications on, until a right code.
  routes.add("mooc", kCourseUnlockPath, ServiceRoutes::Signing::None,
             [lock, board, taskBoard](const ServiceRequest& request, ServiceContext&) {
               // A request without the field is a bad request, while an empty or wrong code is
               // answered with "success" false and leaves all the flags as they are.
               if (!request.hasQuery(kCourseCaptchaField)) return ServiceAnswer::refusal(400, "ucode is missing");
               const bool right = request.queryValue(kCourseCaptchaField) == kCourseCaptchaCode;
               if (right) {
                 // The three mutexes are held together until the block ends. The other handlers
                 // take only one of them at a time, so they cannot form a deadlock with this
                 // order; new code that needs several should keep it.
                 std::lock_guard<std::mutex> guard(lock->mutex);
                 lock->locked = false;
                 std::lock_guard<std::mutex> boardGuard(board->mutex);
                 board->publishDemand = false;
                 std::lock_guard<std::mutex> taskGuard(taskBoard->mutex);
                 taskBoard->listDemand = false;
               }
               return ServiceAnswer::json({{"success", right}});
             });
  // "for=tasks" switches the demand of the work and exam lists on instead.
  routes.add("mooc", kCourseDemandPath, ServiceRoutes::Signing::None,
             [board, taskBoard](const ServiceRequest& request, ServiceContext&) {
               // Anything other than "tasks", a missing value included, switches on the demand for
               // publications.
               if (request.queryValue("for") == "tasks") {
                 std::lock_guard<std::mutex> guard(taskBoard->mutex);
                 taskBoard->listDemand = true;
               } else {
                 std::lock_guard<std::mutex> guard(board->mutex);
                 board->publishDemand = true;
               }
               return ServiceAnswer::json({{"demand", true}});
             });
  // The same adapter for the task board; the four routes below share one list, so a deletion shows
  // at once in the message list and the exam check.
  const auto onTasks = [tasks = taskBoard](ServiceAnswer (*route)(const ServiceRequest&, ServiceContext&, CourseTaskBoard&)) {
    return [tasks, route](const ServiceRequest& request, ServiceContext& context) {
      return route(request, context, *tasks);
    };
  };
  routes.add("mooc", "/gas/taskmsg", ServiceRoutes::Signing::None, onTasks(courseTasks));
  routes.add("mooc", "/api/phone/updateOneMsgStatus", ServiceRoutes::Signing::None, onTasks(courseClearTaskReminder));
  routes.add("mooc", "/api/phone/deleteOneMsg", ServiceRoutes::Signing::None, onTasks(courseDeleteTask));
  routes.add("mooc", "/exam/test/isPassFinishStandard", ServiceRoutes::Signing::None, onTasks(courseExamCheck));
  // Registered with the bare directory path, as the handler reads the list's name from the rest of
  // the path.
  routes.add("mooc", "/api/phone/", ServiceRoutes::Signing::None, courseJobList);
  routes.add("course", "/noticeApi/phonelist", ServiceRoutes::Signing::None, courseNotices);
  routes.add("course", "/noticeApi/phoneadd", ServiceRoutes::Signing::None, coursePublishNotice);
  auto additions = std::make_shared<CourseClassAdditions>();
  routes.add("class", "/teachingClassPhoneManage/phone/addClsMultiStus", ServiceRoutes::Signing::None,
             [additions](const ServiceRequest& request, ServiceContext& context) {
               return courseAddClassStudents(request, context, *additions);
             });
  auto signIns = std::make_shared<CourseSignIns>();
  routes.add("sign", "/usersign/addsign", ServiceRoutes::Signing::None,
             [signIns](const ServiceRequest& request, ServiceContext& context) {
               return courseSignIn(request, context, *signIns);
             });
  routes.add("passport2", "/api/login", ServiceRoutes::Signing::None, courseLogin);
}
