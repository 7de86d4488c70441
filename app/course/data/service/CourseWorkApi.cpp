// Work, exams, sign-in and job statistics.

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseReplies.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSUserDefaults.h"

namespace {

// This family's replies: the object of a 200 answer, else nothing.
std::optional<Json> workReply(const std::string& url) {
  // The object is copied out of this local reply, so nothing returned depends on the reply after
  // the call.
  const Json reply = CourseApi::httpGetWithUrl(url);
  const Json* object = CourseReplies::object(reply);
  // A status other than 200 and a body that is no object both end as nothing, so callers cannot
  // tell the two apart.
  if (!CourseReplies::ok(reply) || !object) return std::nullopt;
  return *object;
}

// The same, a captcha demand answered as its model.
CourseAnswer<Json> checkedWorkReply(const std::string& url) {
  auto object = workReply(url);
  if (!object) return {};
  // Tested before the object is handed on, because a demand also arrives as the object of a 200
  // answer and would otherwise pass for data.
  if (auto demand = CourseApi::parseVerificationCode(*object)) return demand;
  return std::move(*object);
}

}  // namespace

std::optional<Json> CourseApi::getStudentSignData(const std::string& signId, const std::string& signTime) {
  const std::string phoneId = NSUserDefaults::standardUserDefaults().stringForKey(kCodeSignPhoneIDKey).value_or("");
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  // The digest joins the same four values the query sends, in this order: sign id 7, user 42, time
  // 1000 and phone p1 give the md5 of "7-42-1000-p1". A user or phone id that is not stored joins
  // as an empty text, and the request still goes out.
  const std::string enc = md5(signId + "-" + userId + "-" + signTime + "-" + phoneId);
  return workReply(getVeldoAppDomain() +
                   CourseReplies::fill("/usersign/addsign?signId=%@&userId=%@&time=%@&phoneId=%@&enc=%@&ctype=stusign",
                                       {signId, userId, signTime, phoneId, enc}));
}

CourseAnswer<Json> CourseApi::studentCourseListGetWorkAndExamInfo(const std::string& clazzId) {
  auto answer = checkedWorkReply(
      getMoocDomain() + CourseReplies::fill("/api/task-status?classId=%@&qtype=work,exam&view=json", {clazzId}));
  // Only the object alternative is tested, so a captcha demand passes through unchanged. An object
  // whose status flag is not set becomes the same empty answer as a failed request.
  if (const Json* object = std::get_if<Json>(&answer); object && !CourseReplies::flag(*object, "status")) return {};
  return answer;
}

CourseAnswer<Json, CourseCookieFailure> CourseApi::getStudentHomeWork(const std::string& userId, int64_t limited,
                                                                      int64_t offset, int64_t loadId,
                                                                      const std::string& type) {
  // A failed cookie refresh ends the call before the tasks are requested, and it has its own
  // alternative so that the caller can tell it from a failed request.
  if (auto cookie = refreshLoginCookieIfNeeded()) return CourseCookieFailure{std::move(*cookie)};
  auto object = workReply(
      getMoocDomain() +
      CourseReplies::fill(
          "/gas/taskmsg?userid=%@&type=%@&limit=%@&offset=%@&order=time&orderway=1&id=%@&fields=id,userId,"
          "taskrefid,classid,courseId,taskcreatetime,taskopentime,taskendtime,status,type,coursename,coursecover,"
          "title,dotaskurl,clientExam,finishstandard&view=json",
          {userId, type, std::to_string(limited), std::to_string(offset), std::to_string(loadId)}));
  if (!object) return {};
  // This must come before the look at "data": a demand without that member would otherwise come
  // out as an empty task list.
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* data = DictionaryValues::member(*object, "data");
  // A reply without "data" counts as no tasks, so {} gives [], while {"data": 5} gives the empty
  // answer of a failure.
  if (!data) return Json::array();
  if (!data->is_array()) return {};
  return *data;
}

std::optional<Json> CourseApi::getStudentHomeWorkUnfinishedCount(const std::string& userId, const std::string& type) {
  auto object =
      workReply(getMoocDomain() +
                CourseReplies::fill("/gas/taskmsg?userid=%@&type=%@&unfinish=true&fields=id,taskcreatetime&view=json",
                                    {userId, type}));
  // The result type has no room for a demand, so one is turned into nothing. Otherwise the caller
  // gets the whole reply object, not a number.
  if (object && parseVerificationCode(*object)) return std::nullopt;
  return object;
}

CourseAnswer<Json> CourseApi::studentCanStartTestWork(int64_t examId, const std::string& courseId,
                                                      const std::string& clazzId) {
  return checkedWorkReply(
      getMoocDomain() +
      CourseReplies::fill("/exam/test/isPassFinishStandard?examid=%@&courseid=%@&classid=%@&view=json",
                          {std::to_string(examId), courseId, clazzId}));
}

CourseAnswer<Json> CourseApi::studentCancelUnfinishedCount(const std::string& userId, const std::string& taskId) {
  return checkedWorkReply(getMoocDomain() +
                          CourseReplies::fill("/api/phone/updateOneMsgStatus?userid=%@&id=%@", {userId, taskId}));
}

std::optional<Json> CourseApi::studentDeleteWorkAndExam(const std::string& userId, const std::string& taskId) {
  return workReply(getMoocDomain() + CourseReplies::fill("/api/phone/deleteOneMsg?userid=%@&id=%@", {userId, taskId}));
}

std::optional<Json> CourseApi::getTeacherStaticsProcessJobInfo(const std::string& listName, const std::string& courseId,
                                                               const std::string& clazzId,
                                                               const std::string& knowledgeId, const std::string& jobId,
                                                               int64_t page, int64_t pageSize) {
  // listName becomes the last path segment and so selects which list is asked for; page and
  // pageSize go out as given.
  return workReply(
      getMoocDomain() +
      CourseReplies::fill(
          "/api/phone/%@?courseid=%@&clazzid=%@&knowledgeid=%@&jobid=%@&page=%@&pageSize=%@",
          {listName, courseId, clazzId, knowledgeId, jobId, std::to_string(page), std::to_string(pageSize)}));
}
