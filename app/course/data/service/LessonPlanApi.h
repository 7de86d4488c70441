#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/course/data/service/CourseApi.h"

// The teacher's lesson plans on the lesson-plan host of the settings: the list, a
// new plan, deletion and renaming. Each answers the reply object, or nothing when
// the request failed; one request on the caller's thread.
class LessonPlanApi {
 public:
  static std::optional<Json> getTeacherLessonPlanList(const std::string& uid, const std::string& courseId);
  static std::optional<Json> getNewLessonPlan(const std::string& uid, const std::string& courseId,
                                              const std::string& mastSort, const std::string& fid);
  static std::optional<Json> deleteLessonPlan(const std::string& lessonPlanId);
  static std::optional<Json> updateLessonPlanName(const std::string& name, const std::string& lessonPlanId);
};
