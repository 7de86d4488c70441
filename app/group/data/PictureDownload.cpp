/*
 * Sends one picture request through the shared HTTP client and passes the response on unread, so
 * status checks are left to the caller.
 */
#include "app/group/data/PictureDownload.h"

#include <utility>

#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "app/foundation/GlobalEncoder.h"

HttpCancelToken PictureDownload::start(const std::string& address, double timeoutSeconds,
                                       std::function<void(HttpResponse)> done) {
  HttpRequest request(GlobalEncoder::URLEscapedAddress(address));
  request.setTimeout(timeoutSeconds);
  return HttpClient::shared().sendAsync(std::move(request), [done = std::move(done)](HttpResponse response) {
    // An empty `done` is allowed: the answer is then dropped.
    if (done) done(std::move(response));
  });
}
