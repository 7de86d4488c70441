#pragma once

#include <string>

// The reading user handed to the page reader: the id that keys the user's page lists
// and note file, and whether the user is logged in.
class UserModel {
 public:
  UserModel() = default;
  UserModel(std::string uuid, bool status) : uuid_(std::move(uuid)), status_(status) {}
  static UserModel initWithUUID(std::string uuid, bool status) { return UserModel(std::move(uuid), status); }

  const std::string& uuid() const { return uuid_; }
  void setUuid(std::string uuid) { uuid_ = std::move(uuid); }
  bool status() const { return status_; }
  void setStatus(bool status) { status_ = status; }

 private:
  std::string uuid_;
  bool status_ = false;
};
