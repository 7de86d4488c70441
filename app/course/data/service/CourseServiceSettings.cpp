/*
 * Reads the course service's values from the product configuration under one parent key. Words and
 * salts are returned exactly as configured, while hosts lose their trailing slashes. Nothing is
 * cached here, so each call asks the configuration again.
 */
#include "app/course/data/service/CourseServiceSettings.h"

#include "app/foundation/ConfigUtil.h"

namespace {

std::string courseServiceSetting(const char* key) {
  return ConfigUtil::StringWithKey(key, CourseServiceSettings::kSettingsParentKey);
}

// A base address without its trailing "/".
std::string courseServiceHost(const char* key) {
  // "host//" becomes "host", so that a path starting with "/" can be appended without doubling the
  // slash. A missing setting stays empty.
  std::string host = courseServiceSetting(key);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

}  // namespace

std::string CourseServiceSettings::accessWord() { return courseServiceSetting("accessWord"); }

std::string CourseServiceSettings::progressSalt() { return courseServiceSetting("progressSalt"); }

std::string CourseServiceSettings::statisticsWord() { return courseServiceSetting("statisticsWord"); }

std::string CourseServiceSettings::cookiePassportHost() { return courseServiceHost("cookiePassportHost"); }

std::string CourseServiceSettings::lessonPlanHost() { return courseServiceHost("lessonPlanHost"); }

std::string CourseServiceSettings::teacherHomeworkHost() { return courseServiceHost("teacherHomeworkHost"); }

std::string CourseServiceSettings::mobileLearningHost() { return courseServiceHost("mobileLearningHost"); }
