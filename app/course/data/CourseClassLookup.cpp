/*
 * Runs blocking course service calls inside work closures on a background queue and passes their
 * result through MainQueueReply to the caller's callback. The closures capture copies of the ids,
 * so the caller's strings need not outlive the call. firstClass chains the helpers above it:
 * taught, then studied, then the chapter tree. studyPoint narrows step by step from class to
 * course to point, and a step that finds nothing leaves the later ones null.
 */
#include "app/course/data/CourseClassLookup.h"

#include <utility>

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/service/CourseApi.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace {

using CourseClassPair = std::pair<std::shared_ptr<Course>, std::shared_ptr<Clazz>>;

// The course of a class with its chapter tree, keeping what the list knew.
void courseLookupAddChapters(CourseClassPair& found) {
  // Needs a pair with a class in it; the two lookup helpers return either both pointers set or
  // both null, so testing the course is enough for the caller.
  auto profile = CourseApi::courseProfileWithID(found.second->ID);
  auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&profile);
  if (!result || !result->payload || !*result->payload) return;
  // Only the two chapter members are taken over, so the courseType set by the lookup and the
  // list's other fields survive. When the profile gives no course, the function has already
  // returned and the pair stays usable without a new tree.
  found.first->chapterList = (*result->payload)->chapterList;
  found.first->chapterMap = (*result->payload)->chapterMap;
}

CourseClassPair courseLookupTaught(const std::string& userId) {
  auto taught = CourseApi::teacherCourse(userId);
  auto* courses = std::get_if<CourseList>(&taught);
  if (!courses) return {};
  for (const auto& course : *courses) {
    // A course without a usable first class is passed over: if the first course has an empty
    // clazzList and the second has two classes, the second course and its first class are
    // returned.
    if (!course || course->clazzList.empty() || !course->clazzList.front()) continue;
    course->courseType = Course::kTaught;
    return {course, course->clazzList.front()};
  }
  return {};
}

CourseClassPair courseLookupStudied(const std::string& userId) {
  auto studied = CourseApi::studentClazz(userId);
  auto* classes = std::get_if<ClazzList>(&studied);
  if (!classes) return {};
  for (const auto& clazz : *classes) {
    // A class that carries no course is skipped, because the pair must have both halves.
    if (!clazz || !clazz->course) continue;
    clazz->course->courseType = Course::kStudied;
    return {clazz->course, clazz};
  }
  return {};
}

}  // namespace

void CourseClassLookup::firstClass(bool taughtFirst, Done done) {
  // Read before the work is queued, so the lookup keeps the user of the moment of the call;
  // studyPoint reads the id inside its work closure instead.
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, taughtFirst] {
        if (userId.empty()) return CourseClassPair{};
        CourseClassPair found = taughtFirst ? courseLookupTaught(userId) : CourseClassPair{};
        // An empty pair here means either that taught courses were not wanted or that none
        // qualified; both lead to the studied classes.
        if (!found.first) found = courseLookupStudied(userId);
        if (found.first) courseLookupAddChapters(found);
        return found;
      },
      [done = std::move(done)](CourseClassPair found) { done(std::move(found.first), std::move(found.second)); });
}

void CourseClassLookup::studyPoint(const std::string& clazzId, const std::string& chapterId,
                                   std::function<void(StudyPoint)> done) {
  MainQueueReply::run(
      DispatchQueue::global(),
      [clazzId, chapterId] {
        StudyPoint found;
        const auto classes = CourseApi::studentClazz(CourseUserAndFacilityConfig::getUserId().value_or(""));
        if (const auto* list = std::get_if<ClazzList>(&classes)) {
          // The loop does not stop at a match; the test on found.clazz is what keeps the first
          // one.
          for (const auto& candidate : *list)
            if (!found.clazz && (clazzId.empty() || candidate->ID == clazzId)) found.clazz = candidate;
        }
        if (found.clazz) {
          const auto answer = CourseApi::courseProfileWithID(found.clazz->ID);
          // The inner pointer may itself be null even when payload is set, which is why
          // found.course is tested again before its chapters are walked.
          if (const auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&answer);
              result && result->payload)
            found.course = *result->payload;
        }
        if (found.course) {
          for (const auto& candidate : found.course->chapterList) {
            // With an empty id, chapters holding 0, 0 and 2 cards give the third one; with an id,
            // the card count plays no part.
            const bool wanted = chapterId.empty() ? !candidate->cardList.empty() : candidate->ID == chapterId;
            if (wanted) {
              found.point = candidate;
              break;
            }
          }
        }
        return found;
      },
      std::move(done));
}

void CourseClassLookup::taughtCourseClasses(const std::string& courseId, std::function<void(TaughtClasses)> done) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [courseId] { return CourseApi::teacherCourseGetClazzList(courseId); },
      [done = std::move(done)](TaughtClasses answer) { done(std::move(answer)); });
}
