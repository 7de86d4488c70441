#pragma once

#include <string>

// The course service's fixed values, shared with the service: product settings
// ("courseService" of CustomizedConfig.plist), read on every call and never
// logged. A missing setting reads as "", so the request it belongs to goes
// nowhere (an empty host) or is refused by the service (a wrong digest).
class CourseServiceSettings {
 public:
  static constexpr const char* kSettingsParentKey = "courseService";

  // The 14-character word of the daily token and the class-notice requests.
  static std::string accessWord();
  // The 12-character salt of the video progress report.
  static std::string progressSalt();
  // The 18-letter word of the study-log ping.
  static std::string statisticsWord();
  // The passport host that refreshes the course login cookie ("/api/cookies").
  static std::string cookiePassportHost();
  // The lesson-plan service host.
  static std::string lessonPlanHost();
  // The host of the teacher's homework pages.
  static std::string teacherHomeworkHost();
  // The mobile-learning site of the older teacher home's classroom page.
  static std::string mobileLearningHost();
};
