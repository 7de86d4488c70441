#pragma once

#include <optional>
#include <string>

#include "platform/core/Json.h"

// The group service's message detail: one signed GET that blocks its thread for
// up to 20 seconds. The service signs it in its older form: the token first, then
// the parameters in their order ("uid", "id", "_time"), each value one encoded
// query component, and "inf_enc", the MD5 of that text with the request key.
class PushAPI {
 public:
  static constexpr const char* kMessageDetailPath = "/apis/msg/messageDetail";
  static constexpr double kTimeoutSeconds = 20;

  // The reply dictionary of a status-200 JSON object reply, else nothing.
  static std::optional<Json> getMessageDetail(const std::string& userUuid, const std::string& messageId);
  // The signed address of the request at the given time (milliseconds as text).
  static std::string messageDetailURL(const std::string& userUuid, const std::string& messageId,
                                      const std::string& timeMs);
};
