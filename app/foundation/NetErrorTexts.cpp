#include "app/foundation/NetErrorTexts.h"

#include "platform/core/Log.h"
#include "platform/net/HttpResponse.h"

namespace NetErrorTexts {

std::string forKind(NetError::Kind kind) {
  switch (kind) {
    case NetError::Kind::NoNetwork: return kNoNetwork;
    case NetError::Kind::TimedOut: return kTimedOut;
    case NetError::Kind::Server: return kServer;
    case NetError::Kind::None:
    case NetError::Kind::Cancelled: return "";
  }
  return "";
}

std::string forResponse(const HttpResponse& response) {
  const NetError::Kind kind = response.errorKind();
  if (kind == NetError::Kind::None) return "";
  if (response.failed()) {
    Log::info("transport failure " + std::to_string(response.errorCode) + ": " +
              (response.errorMessage.empty() ? NetError::description(response.errorCode) : response.errorMessage));
  } else {
    Log::info("server answered " + std::to_string(response.statusCode));
  }
  return forKind(kind);
}

}  // namespace NetErrorTexts
