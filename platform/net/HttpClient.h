#pragma once

#include <functional>
#include <string>

#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpProgress.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

class HttpBodySink;
class HttpCookieStorage;

// Sends HTTP requests over libcurl. Every request gets the process-wide
// User-Agent unless it sets its own, sends and stores cookies through the
// client's cookie store unless it switches cookies off, and follows redirects
// keeping only the final body. A hop that leaves the request's origin carries
// no cookies, no credentials and no Authorization or Cookie fields, and an
// https address never redirects to plain http. TLS certificates and host
// names are always verified.
class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;

  // The client on the shared cookie store.
  static HttpClient& shared();
  explicit HttpClient(HttpCookieStorage& cookies);

  // The User-Agent of every request that sets none ("" sends none).
  static void setDefaultUserAgent(std::string agent);
  static std::string defaultUserAgent();

  // Blocks the calling thread until the answer is complete, failed, timed
  // out or was cancelled through `cancel`.
  HttpResponse send(const HttpRequest& request, const HttpCancelToken& cancel = {},
                    const HttpProgressHandler& progress = {}) const;
  // The same, with the final body streamed into `sink` instead of memory.
  HttpResponse send(const HttpRequest& request, HttpBodySink& sink,
                    const HttpCancelToken& cancel = {},
                    const HttpProgressHandler& progress = {}) const;
  // Sends on a global queue; `completion` runs on the main queue, also after
  // a cancel (with NetError::kCancelled). The cookie store must outlive it.
  HttpCancelToken sendAsync(HttpRequest request, Completion completion) const;

  HttpCookieStorage& cookieStorage() const { return *cookies_; }

  // Connections stay open after a request and serve later ones to the same
  // scheme, host and port. This closes those that are idle now (requests still
  // running keep theirs).
  static void closeIdleConnections();

 private:
  HttpCookieStorage* cookies_;
};
