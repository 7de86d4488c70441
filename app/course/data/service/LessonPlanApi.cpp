/*
 * Builds the lesson-plan requests and reduces their replies to an object or nothing. Listing,
 * creating and deleting are GETs that share one helper, which puts the host in front of the path
 * and checks the answer; renaming posts JSON instead and adds the host itself. No state is kept
 * between calls.
 */
#include "app/course/data/service/LessonPlanApi.h"

#include "app/course/data/service/CourseReplies.h"
#include "app/course/data/service/CourseServiceSettings.h"

namespace {

// The lesson-plan GETs: the reply object of a 200 answer.
std::optional<Json> lessonPlanReply(const std::string& path) {
  const Json reply = CourseApi::httpGetWithUrl(CourseServiceSettings::lessonPlanHost() + path);
  const Json* object = CourseReplies::object(reply);
  // Both tests are needed: a 200 answer may carry something other than an object, and an error
  // answer may carry an object.
  if (!CourseReplies::ok(reply) || !object) return std::nullopt;
  return *object;
}

}  // namespace

std::optional<Json> LessonPlanApi::getTeacherLessonPlanList(const std::string& uid, const std::string& courseId) {
  return lessonPlanReply(CourseReplies::fill("/teachingPlanAPI/list?uid=%@&courseId=%@", {uid, courseId}));
}

std::optional<Json> LessonPlanApi::getNewLessonPlan(const std::string& uid, const std::string& courseId,
                                                const std::string& mastSort, const std::string& fid) {
  return lessonPlanReply(CourseReplies::fill("/teachingPlanAPI/savetp?uid=%@&courseId=%@&mastSort=%@&fid=%@",
                                             {uid, courseId, mastSort, fid}));
}

std::optional<Json> LessonPlanApi::deleteLessonPlan(const std::string& lessonPlanId) {
  return lessonPlanReply(CourseReplies::fill("/teachingPlanAPI/deletetp?id=%@", {lessonPlanId}));
}

// The new name travels in a JSON body, so it never becomes part of the address as the GET
// arguments do.
std::optional<Json> LessonPlanApi::updateLessonPlanName(const std::string& name, const std::string& lessonPlanId) {
  return CourseReplies::postJson(CourseServiceSettings::lessonPlanHost() + "/teachingPlanAPI/updatetp",
                                 Json{{"name", name}, {"id", lessonPlanId}});
}
