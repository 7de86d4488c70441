// Chapter study and progress: cards and their scripts, the student's task-point
// map and its reports, the video progress report, the other-login watch, point
// unlocking, subtitles, in-video quizzes and a class's completion ratios.

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/card.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseReplies.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

namespace {

// The whole seconds a progress report hashes: a seek ("start-end") counts its end.
std::optional<int64_t> reportedPosition(const CourseApi::VideoProgress& report) {
  // Normal playback reports one number, so "95" gives 95. With isDrag 1 the text is a range, and
  // "30-95" also gives 95.
  if (report.isDrag != 1) return Strings::integerValue(report.playingTime);
  const size_t dash = report.playingTime.find('-');
  // A seek without a dash has no end to hash, and the report then goes out with an empty "enc".
  if (dash == std::string::npos) return std::nullopt;
  return Strings::integerValue(std::string_view(report.playingTime).substr(dash + 1));
}

// Seconds as milliseconds, saturating instead of overflowing.
int64_t courseMilliseconds(int64_t seconds) {
  // The product is formed as a double, since an integer product could overflow before it is
  // limited.
  return JsonValues::saturatingInteger(static_cast<double>(seconds) * 1000);
}

// The digest covers the fields in this fixed order, with times in milliseconds: position 95 enters
// as 95000 and an originalDuration of "600" as 600000. Order, brackets and units are all part of
// the hashed text, so changing any of them changes the result.
std::string videoProgressValue(const CourseApi::VideoProgress& report, int64_t position) {
  // The duration is held to the 32-bit range of the %d that prints it, which caps it at 2147483647
  // ms.
  const int64_t duration =
      std::clamp<int64_t>(courseMilliseconds(Strings::integerValue(report.originalDuration)), INT32_MIN, INT32_MAX);
  return CourseApi::md5(stringWithFormat("[%@][%@][%@][%@][%ld][%@][%d][%@]", report.clazzId, report.userId,
                                         report.jobId, report.objectId, courseMilliseconds(position),
                                         CourseServiceSettings::progressSalt(), duration, report.clipTime));
}

std::string ratioText(float ratio) {
  // The longest float in this format has 39 digits, a point, six decimals and a sign, which fits
  // in 64 characters.
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(ratio));
  return text;
}

}  // namespace

// A reply without an entry still answers a card, but with ID, title and description left unset. A
// default answer means there was no object at all.
CourseAnswer<std::shared_ptr<card>> CourseApi::chapterProfileWithID(const std::string& cardId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() + CourseReplies::fill("/gas/card?id=%@&fields=id,title,description&view=json", {cardId}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  auto page = std::make_shared<card>();
  if (const Json* first = CourseReplies::first(*object, "data")) {
    page->ID = cardId;
    page->title = CourseReplies::text(*first, "title");
    page->desc = CourseReplies::text(*first, "description");
  }
  return page;
}

// The script is the raw response text under kResponseStrKey, not the parsed "dataJson". The object
// is looked at only to find a captcha demand, which would otherwise be handed on as a script.
CourseAnswer<std::string> CourseApi::workScript(const std::string& cardId, const std::string& clazzId,
                                                const std::string& courseId, const std::string& chapterId,
                                                const std::string& userId, const std::string& control) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill(
          "/knowledge/marg?clazzid=%@&courseid=%@&knowledgeid=%@&cardid=%@&userid=%@&control=%@&view=json",
          {clazzId, courseId, chapterId, cardId, userId, control}));
  if (!CourseReplies::ok(reply)) return {};
  if (const Json* object = CourseReplies::object(reply)) {
    if (auto demand = parseVerificationCode(*object)) return demand;
  }
  const Json* script = DictionaryValues::member(reply, kResponseStrKey);
  if (!script || !script->is_string()) return {};
  return script->get<std::string>();
}

// The outcome takes several forms: a filled progress, a result holding a payload or an error text,
// a plain string from the service, or a captcha demand. Callers have to tell them apart. The
// entries of nodes must not be null, as each is dereferenced.
CourseAnswer<std::shared_ptr<ClazzProgress>, CourseResult<std::shared_ptr<ClazzProgress>>, std::string>
CourseApi::myClassProgressWithUserId(const std::string& userId, const std::string& clazzId, const std::string& courseId,
                                     const std::vector<std::shared_ptr<Chapter>>& nodes) {
  CourseResult<std::shared_ptr<ClazzProgress>> result;
  auto progress = std::make_shared<ClazzProgress>();
  std::vector<std::string> taskPoints;
  for (const auto& point : nodes) {
    // Every point's status is recorded, but only open and task points are asked about. With A open
    // and B in some other status, the request names A alone while statusDictionary holds both.
    progress->statusDictionary[point->ID] = point->status;
    if (point->status == Chapter::kStatusOpen || point->status == Chapter::kStatusTask) {
      taskPoints.push_back(point->ID);
    }
  }
  // With nothing to ask, the request is spared and the statuses alone are the payload.
  if (taskPoints.empty()) {
    result.payload = std::move(progress);
    return result;
  }
  const Json reply = httpGetWithUrl(
      getMoocDomain() + CourseReplies::fill("/job/myjobsnodesmap?nodes=%@&userid=%@&clazzid=%@&courseid=%@&view=json",
                                            {CourseReplies::joined(taskPoints), userId, clazzId, courseId}));
  if (!CourseReplies::ok(reply)) {
    // The origin number in front of the text shows which operation failed.
    result.requestErrorCodeMsg = CourseReplies::failure(kClassProgressOrigin, reply);
    return result;
  }
  const Json* object = CourseReplies::object(reply);
  // Status 200 without an object gives a result with neither payload nor error text.
  if (!object) return result;
  if (auto demand = parseVerificationCode(*object)) return demand;
  for (const auto& [pointId, state] : object->items()) {
    // A string in place of a point's state becomes the whole answer at once, and the counts
    // gathered so far are dropped. Any other type that is no object ends in a default answer.
    if (state.is_string()) return state.get<std::string>();
    if (!state.is_object()) return {};
    // Both counts get an entry for each point in the reply, null when the service left them out.
    // An "openlock" entry exists only when it was sent, so look it up before reading it.
    progress->clickcountDictionary[pointId] = state.value("clickcount", Json());
    progress->unfinishcountDictionary[pointId] = state.value("unfinishcount", Json());
    if (const Json* openlock = DictionaryValues::member(state, "openlock")) progress->openlockDictonary[pointId] = *openlock;
  }
  return progress;
}

// Success means only that an object came back without a captcha demand; its content is not
// examined.
CourseAnswer<bool> CourseApi::commitClassProgressWithUserId(const std::string& userId, const std::string& clazzId,
                                                            const std::string& courseId, const std::string& nodeId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() + CourseReplies::fill("/job/submitstudy?node=%@&userid=%@&clazzid=%@&courseid=%@&view=json",
                                            {nodeId, userId, clazzId, courseId}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return false;
  if (auto demand = parseVerificationCode(*object)) return demand;
  return true;
}

CourseAnswer<Json> CourseApi::commitVideoProgressWithClazzID(const VideoProgress& report) {
  // The address comes from the report, and without one there is nowhere to send it.
  if (report.baseUrl.empty()) return {};
  const auto position = reportedPosition(report);
  // The digest and the query differ on purpose of their fields: a seek is sent whole as "30-95"
  // but hashed as 95000, and the query carries duration where the digest uses originalDuration.
  // Both duration fields must therefore be filled.
  const std::string enc = position ? videoProgressValue(report, *position) : "";
  const Json reply = httpGetWithUrl(
      report.baseUrl +
      CourseReplies::fill(
          "?clazzId=%@&playingTime=%@&duration=%@&clipTime=%@&objectId=%@&otherInfo=%@&jobid=%@&userid=%@"
          "&isdrag=%@&view=json&enc=%@&dtype=%@&view=json",
          {report.clazzId, report.playingTime, report.duration, report.clipTime, report.objectId, report.otherInfo,
           report.jobId, report.userId, std::to_string(report.isDrag), enc, report.type}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  return *object;
}

// Without a user id the request still goes out, with an empty "uid". The object is passed on
// unread.
CourseAnswer<Json> CourseApi::getRefreshVersion() {
  const Json reply = httpGetWithUrl(
      getPassport2Domain() +
      CourseReplies::fill("/api/mobile-version?uid=%@", {CourseUserAndFacilityConfig::getUserId().value_or("")}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  return *object;
}

// False needs an object whose "status" is not set; a lost connection answers true.
CourseAnswer<bool> CourseApi::getStudyRefreshState(const std::string& version) {
  const Json reply = httpGetWithUrl(
      getPassport2Domain() + CourseReplies::fill("/api/monitor-version?uid=%@&version=%@",
                                                 {CourseUserAndFacilityConfig::getUserId().value_or(""), version}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return true;  // no answer never reports a login elsewhere
  if (auto demand = parseVerificationCode(*object)) return demand;
  return CourseReplies::flag(*object, "status");
}

std::optional<Json> CourseApi::refreshChapterStatus(const std::string& clazzId, const std::string& chapterId,
                                                    const std::string& code, const std::string& userId) {
  const Json reply = httpGetWithUrl(getMoocDomain() +
                                    CourseReplies::fill("/courseapi/selfservice?clazzid=%@&nodeid=%@&code=%@&userid=%@",
                                                        {clazzId, chapterId, code, userId}));
  const Json* object = CourseReplies::object(reply);
  // Both conditions count: an object delivered with another status than 200 is discarded.
  if (!CourseReplies::ok(reply) || !object) return std::nullopt;
  return *object;
}

CourseAnswer<std::string> CourseApi::getMovieSubTitleInfo(const std::string& mediaId) {
  const Json reply =
      httpGetWithUrl(getMoocDomain() + CourseReplies::fill("/richvideo/subtitle?mid=%@&view=json", {mediaId}));
  if (!CourseReplies::ok(reply)) return {};
  // Subtitles come as a list, so an object here is either a captcha demand or nothing usable.
  if (const Json* object = CourseReplies::object(reply)) {
    if (auto demand = parseVerificationCode(*object)) return demand;
    return {};
  }
  const Json* list = DictionaryValues::member(reply, kDataJsonKey);
  if (!list || !list->is_array() || list->empty()) return {};
  // Only the first entry is used, and its address is "" when it has none.
  return CourseReplies::text(list->front(), "url");
}

// The address is complete and is sent without filling or escaping. As with subtitles, the wanted
// payload is a list, and an object is checked for a captcha demand only.
CourseAnswer<Json> CourseApi::getTestPageInfo(const std::string& url) {
  const Json reply = httpGetWithUrl(url);
  if (const Json* object = CourseReplies::object(reply)) {
    if (auto demand = parseVerificationCode(*object)) return demand;
    return {};
  }
  const Json* entries = DictionaryValues::member(reply, kDataJsonKey);
  if (!entries || !entries->is_array()) return {};
  Json questions = Json::array();
  for (const Json& entry : *entries) {
    // Entries of another style are passed over, and a quiz contributes just its first question: a
    // QUIZ with "datas" [q1, q2] adds q1.
    if (CourseReplies::text(entry, "style") != "QUIZ") continue;
    if (const Json* question = CourseReplies::first(entry, "datas")) questions.push_back(*question);
  }
  // A page without questions gives a default answer instead of an empty array.
  if (questions.empty()) return {};
  return questions;
}

// Gives a map from point id to the completed share of its jobs, as text. An error text marks a
// failed request. A result without payload or error text means that the object or the class entry
// was missing.
CourseAnswer<CourseResult<Json>> CourseApi::getClazzChapterProgress(const std::string& clazzId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill(
          "/gas/clazz?id=%@&fields=id,studentcount,course.fields(knowledge.fields(id,name,jobfinishcount,status,"
          "jobcount))",
          {clazzId}));
  CourseResult<Json> result;
  if (!CourseReplies::ok(reply)) {
    result.requestErrorCodeMsg = CourseReplies::failure(kChapterProgressOrigin, reply);
    return result;
  }
  const Json* object = CourseReplies::object(reply);
  if (!object) return result;
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* clazzItem = CourseReplies::first(*object, "data");
  if (!clazzItem) return result;
  const int64_t students = CourseReplies::integer(*clazzItem, "studentcount");
  const Json* courseItem = CourseReplies::firstData(*clazzItem, "course");
  // Stands in for a missing course, so the loop finds no points and the payload becomes an empty
  // map.
  static const Json noCourse = Json::object();
  Json ratios = Json::object();
  for (const Json& point : CourseReplies::dataList(courseItem ? *courseItem : noCourse, "knowledge")) {
    // The whole is every student doing every job: 40 students and 5 jobs make 200, so 50 finished
    // jobs give 0.25, stored as "0.250000".
    const float whole = static_cast<float>(students * CourseReplies::integer(point, "jobcount"));
    // A class without students or a point without jobs has a whole of 0; the check gives 0 where
    // the division would yield no number.
    const float ratio = whole == 0 ? 0.0f : static_cast<float>(CourseReplies::integer(point, "jobfinishcount")) / whole;
    // Points are keyed by id, so a repeated id keeps its last ratio.
    ratios[CourseReplies::text(point, "id")] = ratioText(ratio);
  }
  result.payload = std::move(ratios);
  return result;
}
