#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"

#include <mutex>

#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpBodySink.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/Reachability.h"
#include "platform/net/RedirectPolicy.h"
#include "platform/net/detail/CurlHandlePool.h"
#include "platform/net/detail/CurlTransfer.h"
#include "platform/net/detail/MemoryBodySink.h"
#include "platform/net/detail/TransfersAtShutdown.h"

namespace {

std::mutex agentMutex;
std::string& agentStorage() {
  static std::string* agent = new std::string();
  return *agent;
}

// The one address every host is connected to ("" for none); under agentMutex.
std::string& connectAddressStorage() {
  static std::string* address = new std::string();
  return *address;
}

// Passes the final answer to the real sink and swallows the bodies of
// redirects the client is about to follow.
class RedirectAwareSink final : public HttpBodySink {
 public:
  RedirectAwareSink(HttpBodySink& inner, bool follow) : inner_(inner), follow_(follow) {}

  int begin(const HttpResponse& head) override {
    redirected_ = follow_ && RedirectPolicy::isRedirect(head);
    return redirected_ ? kDiscardBody : inner_.begin(head);
  }
  int write(const char* data, size_t size) override { return inner_.write(data, size); }
  bool wasRedirect() const { return redirected_; }

 private:
  HttpBodySink& inner_;
  bool follow_;
  bool redirected_ = false;
};

HttpResponse failure(const std::string& url, int code, int hops) {
  HttpResponse r;
  r.url = url;
  r.errorCode = code;
  r.errorMessage = NetError::description(code);
  r.redirectCount = hops;
  return r;
}

// Nothing on the machine reaches a network: say so rather than "cannot connect".
int refineConnectError(int code) {
  if ((code == NetError::kCannotConnectToHost || code == NetError::kCannotFindHost) &&
      !Reachability::shared().isReachable())
    return NetError::kNotConnectedToInternet;
  return code;
}

}  // namespace

HttpClient& HttpClient::shared() {
  static HttpClient client(HttpCookieStorage::sharedHTTPCookieStorage());
  return client;
}

HttpClient::HttpClient(HttpCookieStorage& cookies) : cookies_(&cookies) {}

void HttpClient::closeIdleConnections() { net_detail::CurlHandlePool::shared().closeIdle(); }

void HttpClient::setDefaultUserAgent(std::string agent) {
  std::lock_guard lock(agentMutex);
  agentStorage() = std::move(agent);
}

std::string HttpClient::defaultUserAgent() {
  std::lock_guard lock(agentMutex);
  return agentStorage();
}

bool HttpConnectTo::setEveryHost(const std::string& address) {
  const size_t colon = address.rfind(':');
  const std::string host = colon == std::string::npos ? address : address.substr(0, colon);
  const std::string port = colon == std::string::npos ? std::string() : address.substr(colon + 1);
  const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
  const bool portOk = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos &&
                      std::stoi(port) > 0 && std::stoi(port) < 65536;
  if (!address.empty() && (!loopback || !portOk)) return false;
  std::lock_guard lock(agentMutex);
  connectAddressStorage() = address;
  return true;
}

std::string HttpConnectTo::everyHost() {
  std::lock_guard lock(agentMutex);
  return connectAddressStorage();
}

std::string HttpConnectTo::proxyFor(const std::string& url) {
  const std::string address = everyHost();
  const std::optional<HttpUrl> parsed = HttpUrl::parse(url);
  if (address.empty() || !parsed) return "";
  return isThisMachine(parsed->host) ? "" : "http://" + address;
}

HttpResponse HttpClient::send(const HttpRequest& request, const HttpCancelToken& cancel,
                              const HttpProgressHandler& progress) const {
  net_detail::MemoryBodySink sink(request.maxBodyBytes());
  HttpResponse response = send(request, sink, cancel, progress);
  if (!response.failed()) response.body = sink.take();
  return response;
}

HttpResponse HttpClient::send(const HttpRequest& request, HttpBodySink& sink,
                              const HttpCancelToken& cancel,
                              const HttpProgressHandler& progress) const {
  const auto original = HttpUrl::parse(request.url());
  if (!original) return failure(request.url(), NetError::kBadURL, 0);
  const net_detail::TransfersAtShutdown::Running running(cancel);
  // Cancelled before it began (by its owner, or by the shutdown under way): no byte is sent.
  if (cancel.isCancelled()) return failure(request.url(), NetError::kCancelled, 0);

  HttpUrl current = *original;
  std::string method = request.method();
  bool keepBody = true;
  const std::string agent = defaultUserAgent();

  for (int hop = 0;; ++hop) {
    const bool ownOrigin = current.sameOrigin(*original);
    net_detail::Hop h;
    h.url = current.text;
    h.host = current.host;
    h.method = method;
    h.timeout = request.timeout();
    h.trustAnchorFile = request.trustAnchorFile();
    h.headers = request.headers();
    if (h.headers.value("User-Agent").empty()) {
      h.headers.remove("User-Agent");
      if (!agent.empty()) h.headers.set("User-Agent", agent);
    }
    if (keepBody) {
      h.body = &request.body();
      h.form = request.multipartForm() ? &*request.multipartForm() : nullptr;
    } else {
      h.headers.remove("Content-Type");
    }
    if (ownOrigin) {
      if (request.hasCredential()) {
        h.user = request.credentialUser();
        h.password = request.credentialPassword();
        h.preemptive = request.preemptiveAuthentication();
      }
      if (request.shouldHandleCookies()) {
        std::string stored = cookies_->cookieHeaderForURL(current);
        if (!stored.empty()) {
          std::string given = h.headers.value("Cookie");
          h.headers.set("Cookie", given.empty() ? stored : given + "; " + stored);
        }
      }
    } else {
      h.headers.remove("Authorization");
      h.headers.remove("Proxy-Authorization");
      h.headers.remove("Cookie");
    }

    RedirectAwareSink hopSink(sink, request.maxRedirects() > 0);
    HttpResponse response = net_detail::performHop(h, hopSink, cancel, progress);
    response.redirectCount = hop;
    if (request.shouldHandleCookies() && response.statusCode > 0)
      cookies_->setCookiesFromHeaders(response.headers, current.text);
    if (response.failed()) {
      response.errorCode = refineConnectError(response.errorCode);
      return response;
    }
    if (!hopSink.wasRedirect()) return response;

    if (hop >= request.maxRedirects())
      return failure(current.text, NetError::kHTTPTooManyRedirects, hop);
    auto next = current.resolve(response.headers.value("Location"));
    if (!next) return failure(current.text, NetError::kUnsupportedURL, hop);
    if (int refused = RedirectPolicy::check(current, *next); refused != NetError::kNone)
      return failure(next->text, refused, hop);
    sink.redirected(next->text);
    std::string nextMethod = RedirectPolicy::methodAfter(response.statusCode, method);
    if (nextMethod != method) keepBody = false;
    method = nextMethod;
    current = *next;
  }
}

HttpCancelToken HttpClient::sendAsync(HttpRequest request, Completion completion) const {
  HttpCancelToken cancel;
  HttpClient client = *this;
  MainQueueReply::run(
      DispatchQueue::global(), [client, request = std::move(request), cancel] { return client.send(request, cancel); },
      [completion = std::move(completion)](HttpResponse response) {
        if (completion) completion(std::move(response));
      });
  return cancel;
}
