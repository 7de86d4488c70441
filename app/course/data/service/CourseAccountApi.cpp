#include "app/course/data/service/CourseAccountApi.h"

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/City.h"
#include "app/course/data/records/School.h"
#include "app/course/data/records/User.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseReplies.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

namespace {

// The directory's answer object when its "result" holds and its count is above 0.
const Json* directoryObject(const Json& reply, const char* countKey) {
  const Json* object = CourseReplies::object(reply);
  if (!object || !CourseReplies::flag(*object, "result") || CourseReplies::integer(*object, countKey) <= 0)
    return nullptr;
  return object;
}

void addFormText(Json& form, const char* key, const std::string& value) {
  if (!value.empty()) form[key] = value;
}

}  // namespace

std::optional<CityList> CourseAccountApi::cities() {
  const Json reply = CourseApi::httpGetWithUrl(CourseApi::getPassport2Domain() + "/org/allcity");
  const Json* object = directoryObject(reply, "cityNums");
  if (!object) return std::nullopt;
  CityList list;
  for (const Json& entry : CourseReplies::list(*object, "citys")) {
    auto city = std::make_shared<City>();
    city->cityName = CourseReplies::text(entry, "name");
    city->ID = CourseReplies::text(entry, "id");
    list.push_back(std::move(city));
  }
  return list;
}

std::optional<SchoolList> CourseAccountApi::schoolsInCity(const std::string& cityId) {
  return parseSchools(
      CourseApi::getPassport2Domain() + CourseReplies::fill("/org/froms?cityid=%@&letter=&allowjoin=&pid=", {cityId}), "");
}

std::optional<SchoolList> CourseAccountApi::schoolsInSchoolUnion(const std::string& unionId, const std::string& cityId) {
  return parseSchools(
      CourseApi::getPassport2Domain() + CourseReplies::fill("/org/froms?cityid=%@&letter=&allowjoin=&pid=%@", {cityId, unionId}),
      unionId);
}

std::optional<std::string> CourseAccountApi::getSchoolsName(const std::string& schoolId) {
  const Json reply = CourseApi::httpGetWithUrl(CourseApi::getPassport2Domain() +
                                    CourseReplies::fill("/org/froms?cityid=&letter=&allowjoin=&pid=%@", {schoolId}));
  const Json* object = CourseReplies::object(reply);
  const Json* first = object ? CourseReplies::first(*object, "froms") : nullptr;
  if (!first) return std::nullopt;
  return CourseReplies::text(*first, "name");
}

std::optional<SchoolList> CourseAccountApi::parseSchools(const std::string& url, const std::string& unionId) {
  const Json reply = CourseApi::httpGetWithUrl(url);
  const Json* object = directoryObject(reply, "fromNums");
  if (!object) return std::nullopt;
  SchoolList list;
  for (const Json& entry : CourseReplies::list(*object, "froms")) {
    auto school = std::make_shared<School>();
    school->ID = CourseReplies::text(entry, "id");
    school->name = CourseReplies::text(entry, "name");
    const int64_t id = CourseReplies::integer(entry, "id");
    const bool askedUnion = !unionId.empty() && Strings::integerValue(unionId) == id;
    const Json* alliance = DictionaryValues::member(entry, "allianceName");
    school->isUnion = id == CourseReplies::integer(entry, "pid") && !askedUnion && alliance && !alliance->is_null();
    if (school->isUnion) school->name = Strings::trimWhitespaceAndNewlines(CourseReplies::text(entry, "allianceName"));
    list.push_back(std::move(school));
  }
  return list;
}

std::variant<std::monostate, std::shared_ptr<User>, std::string> CourseAccountApi::loginWithEmail(
    const std::string& email, const std::string& password, const std::string& schoolId) {
  if (email.empty() || password.empty()) return {};
  const Json reply = CourseApi::httpGetWithUrl(
      CourseApi::getPassport2Domain() + CourseReplies::fill("/api/login?schoolid=%@&name=%@&pwd=%@", {schoolId, email, password}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (const Json* error = DictionaryValues::member(*object, "errorMsg"); error && error->is_string()) {
    return error->get<std::string>();
  }
  if (CourseUserAndFacilityConfig::getSchoolSystemType() == 0) {
    School school = CourseUserAndFacilityConfig::getSchool();
    school.schoolSystemType = CourseApi::getSchoolSystemType(schoolId);
    CourseUserAndFacilityConfig::setSchool(&school);
  }
  return parseUser(object);
}

std::shared_ptr<User> CourseAccountApi::parseUser(const Json* dictionary) {
  if (!dictionary) return nullptr;
  auto user = std::make_shared<User>();
  user->jsonDic = *dictionary;
  user->userid = CourseReplies::text(*dictionary, "uid");
  if (user->userid.empty()) return user;
  user->email = CourseReplies::text(*dictionary, "email");
  user->realName = CourseReplies::text(*dictionary, "realname");
  user->roleID = CourseReplies::text(*dictionary, "roleid");
  user->school = CourseReplies::text(*dictionary, "schoolid");
  user->userName = CourseReplies::text(*dictionary, "uname");
  user->imageUrl = CourseReplies::avatarAddress(user->userid);
  return user;
}

CourseAnswer<bool> CourseAccountApi::userUpdate(const User& user) {
  Json form = {{"personId", user.userid},
               {"personRole", user.roleID == User::kTeacherRoleID ? "TEACHER" : "STUDENT"},
               {"view", "json"}};
  addFormText(form, "avatarURL", user.imageUrl);
  addFormText(form, "school", user.school);
  addFormText(form, "duty", user.duty);
  addFormText(form, "weibo", user.weibo);
  addFormText(form, "website", user.website);
  addFormText(form, "description", user.desc);
  addFormText(form, "schoolClass", user.clazz);
  addFormText(form, "studentID", user.studentID);
  addFormText(form, "award", user.award);
  addFormText(form, "department", user.department);
  const auto reply = CourseReplies::postJson(CourseApi::getMoocDomain() + "/MobileOperation/UpdatepersonInfo", form);
  if (!reply) return {};
  if (auto demand = CourseApi::parseVerificationCode(*reply)) return demand;
  return CourseReplies::text(*reply, "msg") == "1";
}
