#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/userinfo/data/UserInforProfileCheck.h"
#include "platform/core/Json.h"

class Asyhttp_request;
class User_Infor;

// The own profile's save, off the main thread: the signed update request (20 s
// at most) with the form and the SMS code, its reply read as saved, completion
// needed or failed, answered on the main thread. A save cancelled or followed by
// another answers nothing. Once saved, `store` writes the form into the page's
// record, the application's user and the stored user (one transaction).
class PersonalProfileSave : public std::enable_shared_from_this<PersonalProfileSave> {
 public:
  static constexpr const char* kUpdateUserPath = "/apis/user/updateUser";
  static constexpr double kSaveTimeoutSeconds = 20;

  using Answer = std::function<void(const UserInforProfileCheck::Reading&)>;

  // An address of the user service signed as its requests are.
  static std::string signedAddress(const std::string& path, const Json& params);

  void start(const UserInforProfileCheck::Form& form, const std::string& uid, const std::string& code, Answer answer);
  // Stops the request; nothing is answered.
  void cancel();
  // A running save answers nothing (its request runs on).
  void drop();
  bool saving() const { return saving_; }
  static void store(const UserInforProfileCheck::Form& form, User_Infor* page);

 private:
  std::shared_ptr<Asyhttp_request> request_;
  uint64_t generation_ = 0;
  bool saving_ = false;
};
