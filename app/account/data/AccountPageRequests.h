#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

// The requests of the account's pages that belong to no login flow: the passport
// service's region and unit lists, the user service's privacy settings, the
// password renewal and the delivery dialog's code and picture. The blocking ones
// run on a worker; the picture answers on the main queue.
namespace AccountPageRequests {

// The body of a 200 with one from the passport service at `path`.
std::optional<std::string> passportList(const std::string& hostKey, const std::string& path, double timeoutSeconds);

// An answer of the user service.
struct UserReply {
  bool reached = false;  // status 200 with a body
  Json object;           // the body as a JSON object, else null
};
// The signed address of a request of the user service.
std::string signedUserAddress(const std::string& path, const Json& params);
UserReply userGet(const std::string& address, double timeoutSeconds);

// The status and the body of the password renewal at `url` (0 and "" for "").
struct PlainAnswer {
  int statusCode = 0;
  std::string body;
};
PlainAnswer renewPassword(const std::string& url);

// Sends the text-message code request without waiting for its answer.
void sendCheckCode(const std::string& url);
// The verification picture's bytes of a 200 with a body at `url`, else none.
HttpCancelToken fetchCodeImage(const std::string& url, std::function<void(std::vector<uint8_t>)> done);

}  // namespace AccountPageRequests
