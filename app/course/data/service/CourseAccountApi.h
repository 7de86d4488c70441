#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/course/data/service/CourseApi.h"

class User;

// The passport's unit directory (cities, units, a unit's name) and the course
// platform's account (login, the user of a login reply, the profile update). One
// request on the caller's thread per operation, through CourseApi's GET and POST.
class CourseAccountApi {
 public:
  static std::optional<CityList> cities();
  static std::optional<SchoolList> schoolsInCity(const std::string& cityId);
  static std::optional<SchoolList> schoolsInSchoolUnion(const std::string& unionId, const std::string& cityId);
  static std::optional<std::string> getSchoolsName(const std::string& schoolId);
  // The units of a directory address; an entry that is its own parent and has an
  // alliance name stands for a union unless it is the union asked for.
  static std::optional<SchoolList> parseSchools(const std::string& url, const std::string& unionId);
  // The course platform's login: the user, the service's error text, or nothing.
  // The password goes in the query, as the service requires; nothing logs it.
  static std::variant<std::monostate, std::shared_ptr<User>, std::string> loginWithEmail(
      const std::string& email, const std::string& password, const std::string& schoolId);
  // The course user of a login reply (nullptr for none): its id, and with an id
  // its e-mail, names, role, unit and avatar address.
  static std::shared_ptr<User> parseUser(const Json* user);
  static CourseAnswer<bool> userUpdate(const User& user);
};
