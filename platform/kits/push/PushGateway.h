#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

// The client of the push gateway (its address is the push kit's setting
// "gatewayURL"): one signed request per call, made synchronously on the calling
// thread. Every request carries the access id, the time and a signature: the MD5
// of the method, the path, the parameters sorted by name as "name=value", and the
// access key. The key itself never travels and nothing here is logged with the
// device token or the key.
//
//   POST /v1/device/register    access_id, device_token, bundle_id
//   POST /v1/device/unregister  access_id, device_token
//   GET  /v1/device/messages    access_id, device_token, wait   (long poll)
//   POST /v1/message/ack        access_id, device_token, msg_id
//   POST /v1/app/launch         access_id, device_token, msg_id
//
// Answers are JSON objects with "ret_code" 0 on success; the poll's answer holds
// "messages", a list of payloads.
class PushGateway {
 public:
  struct Credentials {
    uint32_t accessId = 0;
    std::string accessKey;
  };
  enum class Outcome { Success, Refused, UnknownDevice, Failed };
  struct PollResult {
    Outcome outcome = Outcome::Failed;
    std::vector<Json> messages;
  };

  PushGateway(std::string baseUrl, Credentials credentials);

  Outcome registerDevice(const std::string& deviceToken, const std::string& bundleId) const;
  Outcome unregisterDevice(const std::string& deviceToken) const;
  Outcome acknowledge(const std::string& deviceToken, const std::string& messageId) const;
  Outcome reportLaunch(const std::string& deviceToken, const std::string& messageId) const;
  // Holds up to `waitSeconds` on the gateway; the cancel token ends it at once.
  PollResult poll(const std::string& deviceToken, int waitSeconds, const HttpCancelToken& cancel) const;

  bool isConfigured() const { return !baseUrl_.empty(); }

  // The signature of a request (the gateway computes the same).
  static std::string signature(const std::string& method, const std::string& path,
                               std::vector<std::pair<std::string, std::string>> parameters,
                               const std::string& accessKey);
  // The "msg_id" of a payload: "xg"/"msgid", as text; "" when absent.
  static std::string messageIdOf(const Json& payload);

  static constexpr const char* kRegisterPath = "/v1/device/register";
  static constexpr const char* kUnregisterPath = "/v1/device/unregister";
  static constexpr const char* kMessagesPath = "/v1/device/messages";
  static constexpr const char* kAckPath = "/v1/message/ack";
  static constexpr const char* kLaunchPath = "/v1/app/launch";
  static constexpr int kUnknownDeviceCode = 10030;
  static constexpr double kRequestTimeout = 20;

 private:
  struct Reply {
    Outcome outcome = Outcome::Failed;
    Json body;
  };
  Reply send(const std::string& method, const std::string& path,
             std::vector<std::pair<std::string, std::string>> parameters, double timeout,
             const HttpCancelToken& cancel) const;

  std::string baseUrl_;
  Credentials credentials_;
};
