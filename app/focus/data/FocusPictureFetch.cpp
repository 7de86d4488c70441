/*
 * Sends an asynchronous GET and filters its answer before the caller's callback runs.
 */
#include "app/focus/data/FocusPictureFetch.h"

#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetError.h"

HttpCancelToken FocusPictureFetch::fetch(const std::string& requested, double timeoutSeconds, Done done) {
  HttpRequest request(requested);
  request.setTimeout(timeoutSeconds);
  return HttpClient::shared().sendAsync(std::move(request), [requested, done = std::move(done)](HttpResponse response) {
    // A caller must not wait for done to learn of a failure.
    if (response.errorCode == NetError::kCancelled || response.statusCode != 200) return;
    // Exact text comparison: one differing character drops the answer.
    if (response.url != requested) return;
    done(std::move(response));
  });
}
