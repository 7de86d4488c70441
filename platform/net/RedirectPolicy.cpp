/*
 * Decides from the status, the Location field and the two addresses whether a redirect is followed
 * and with which method.
 */
#include "platform/net/RedirectPolicy.h"

#include "platform/net/HttpResponse.h"
#include "platform/net/HttpUrl.h"

bool RedirectPolicy::isRedirect(const HttpResponse& head) {
  switch (head.statusCode) {
    case 301:
    case 302:
    case 303:
    case 307:
    case 308:
      return !head.headers.value("Location").empty();
    default:
      return false;
  }
}

// A PUT becomes GET after 303 but stays PUT after 302; HEAD is kept throughout.
std::string RedirectPolicy::methodAfter(int status, const std::string& method) {
  if (status == 303 && method != "HEAD") return "GET";
  if ((status == 301 || status == 302) && method == "POST") return "GET";
  return method;
}

int RedirectPolicy::check(const HttpUrl& from, const HttpUrl& to) {
  if (from.isSecure() && !to.isSecure()) return NetError::kSecureConnectionRequired;
  return NetError::kNone;
}
