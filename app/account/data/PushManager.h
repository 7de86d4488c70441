#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// The binding record a caller fills for the message server.
class QMUser {
 public:
  std::string token;     // the device token, sent as "m_token"
  std::string facility;  // the unit id, sent as "schoolId"
  std::string area;      // the area id (not sent)
  std::string user;      // the user's name (not sent)
};

// Tells the message server which device token belongs to which user and unit
// (bind), and withdraws it (unbind). Each is one signed GET that blocks its
// thread for up to 20 seconds (callers run it on a thread of their own); the
// server's answer is not acted upon and a failure leaves nothing behind. The
// instance keeps no state, so concurrent calls do not interfere.
class PushManager {
 public:
  static constexpr const char* kRegisterPath = "/apis/pmsg/register";
  static constexpr const char* kLogoffPath = "/apis/pmsg/logoff";
  static constexpr const char* kProductId = "3";
  static constexpr int kClientType = 5;

  static PushManager& sharedPushManager();

  // A guest (or a record without a user name) gets the empty name first.
  void bind(QMUser& user) const;
  void unbind(QMUser& user) const;

  // The parameters of either request (no "clientType" for unbind).
  static Json bindParameters(const QMUser& user, bool withClientType);
  // The signed GET to the message server; the reply dictionary of a status-200
  // JSON reply (raw control characters inside its strings are kept), else nothing.
  static std::optional<Json> request(const std::string& path, const Json& parameters);

 private:
  PushManager() = default;
};
