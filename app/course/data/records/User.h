#pragma once

#include <string>

#include "platform/core/Json.h"

// The course platform's user: the account of a course login, and the author of
// discussions and replies.
class User {
 public:
  static constexpr const char* kTeacherRoleID = "1";

  User() = default;
  // The remembered course login.
  User(std::string email, std::string password) : email(std::move(email)), password(std::move(password)) {}

  std::string jsonString;
  std::string ID;
  std::string realName;
  std::string roleID;
  std::string userName;
  std::string imageUrl;
  std::string userid;
  std::string email;
  std::string school;
  std::string title;
  std::string duty;
  std::string department;
  std::string studentID;
  std::string clazz;  // the class name
  std::string award;
  std::string desc;
  std::string weibo;
  std::string website;
  Json jsonDic = Json::object();  // the login reply the record was made from
  std::string password;
};
