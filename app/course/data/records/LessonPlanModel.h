#pragma once

#include <string>

// A teacher's lesson plan.
class LessonPlanModel {
 public:
  std::string lessonPlanID;
  std::string lessonPlanName;
  std::string lessonPlanUrl;
};
