/*
 * Finds one course and class to start with for the current user and hands the pair to a callback.
 * The lookup tries the taught courses first if asked, then the studied classes, and finally adds
 * the chapter tree to whichever was found. Both pointers in a pair are set or both are null.
 */
#include "app/course/CourseClassLookup.h"

#include <utility>

#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/Course.h"
#include "app/course/service/CourseApi.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace {

using CourseClassPair = std::pair<std::shared_ptr<Course>, std::shared_ptr<Clazz>>;

// The course of a class with its chapter tree, keeping what the list knew.
void courseLookupAddChapters(CourseClassPair& found) {
  // The profile is fetched by the class's ID. If that fails the pair is kept as it is, and only
  // the chapters are not updated.
  auto profile = CourseApi::courseProfileWithID(found.second->ID);
  auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&profile);
  if (!result || !result->payload || !*result->payload) return;
  found.first->chapterList = (*result->payload)->chapterList;
  found.first->chapterMap = (*result->payload)->chapterMap;
}

CourseClassPair courseLookupTaught(const std::string& userId) {
  auto taught = CourseApi::teacherCourse(userId);
  auto* courses = std::get_if<CourseList>(&taught);
  if (!courses) return {};
  for (const auto& course : *courses) {
    // Only the first class of a course counts. With A having no classes and B having b1 and b2,
    // the result is B with b1.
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
    // A class without its course is passed over, since callers rely on both halves being there.
    if (!clazz || !clazz->course) continue;
    clazz->course->courseType = Course::kStudied;
    return {clazz->course, clazz};
  }
  return {};
}

}  // namespace

void CourseClassLookup::firstClass(bool taughtFirst, Done done) {
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, taughtFirst] {
        if (userId.empty()) return CourseClassPair{};
        // An error or an empty list of taught courses falls through to the studied ones. With
        // taughtFirst false, the taught courses are not asked for at all.
        CourseClassPair found = taughtFirst ? courseLookupTaught(userId) : CourseClassPair{};
        if (!found.first) found = courseLookupStudied(userId);
        if (found.first) courseLookupAddChapters(found);
        return found;
      },
      [done = std::move(done)](CourseClassPair found) { done(std::move(found.first), std::move(found.second)); });
}
