#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/state/AppState.h"
#include "platform/core/Json.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/PropertyList.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

// A fresh app home with its own keychain, a bundle whose course settings a test
// may replace, and a signed-in user with a course account in a unit of
// course-system type 1 (no mirror configuration unless a test gives one).
class CourseTestHome {
 public:
  static constexpr const char* kCourseUserID = "v-80001";

  // `alsoCopy`: further entries of the main bundle the test's bundle gets ("images").
  explicit CourseTestHome(const Json& productSettings = Json::object(), std::vector<std::string> alsoCopy = {})
      : settings_(productSettings, withCourseConfig(std::move(alsoCopy))) {
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->ppFidStr = "20001";
    user->dictAccountInfo = {{"qm_veldo", {{"uid", kCourseUserID}, {"roleid", "3"}}}};
    AppState::shared().setUserInfor(user);
    auto unit = std::make_shared<facility_Infor>();
    unit->facilitySystemType = 1;
    AppState::shared().setFacilityInfor(unit);
  }
  ~CourseTestHome() {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    AppState::shared().setFacilityInfor(std::make_shared<facility_Infor>());
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  }

  bool ok() const { return home_.ok(); }
  std::string bundlePath() const { return settings_.bundlePath(); }

  // Replaces the bundle's CourseConfig.plist with `settings`.
  void setCourseSettings(const Json& settings) const {
    PropertyList::writeFile(settings, bundlePath() + "/CourseConfig.plist");
  }
  // Course settings whose service hosts are `prefix` followed by "/" and the
  // service key, so a test tells the hosts apart by their last part.
  static Json hostsAt(const std::string& prefix) {
    Json hosts = Json::object();
    for (const char* key : {CourseApi::kMoocDomainKey, CourseApi::kCourseDomainKey,
                            CourseApi::kStudyStatisticalDomainKey, CourseApi::kStatisticalWebDomainKey,
                            CourseApi::kVeldoAppDomainKey, CourseApi::kPassport2DomainKey}) {
      hosts[key] = prefix + "/" + key;
    }
    return {{CourseApi::kDomainInfoKey, {{CourseApi::kDomainSystemKey, hosts}}}};
  }
  static void setMirror(const Json& mirror) {
    AppState::shared().updateUserInfor([&](User_Infor& user) { user.dictUnitConfig = {{"mirror", mirror}}; });
  }
  static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }

 private:
  static std::vector<std::string> withCourseConfig(std::vector<std::string> entries) {
    entries.push_back("CourseConfig.plist");
    entries.push_back("template.html");
    return entries;
  }
  ScratchAppHome home_{"qm-course-home"};
  SettingsOverride settings_;
};
