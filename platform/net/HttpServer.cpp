/*
 * Binds a listening socket and hands it to a front object that serves the connections, asking back
 * through a callback for a handler. That handler comes from the installed factory or, without one,
 * is a RouteHandler over the registered routes. The existence of the front is the running state:
 * start() creates it, stop() destroys it, and isRunning() tests for it. Routes, factory and limits
 * therefore have to be in place before start().
 */
#include "platform/net/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "platform/core/Regex.h"
#include "platform/net/HttpServerHandler.h"
#include "platform/net/detail/HttpServerConnection.h"
#include "platform/net/detail/HttpServerFront.h"

namespace http_server {

struct Route {
  std::string method;
  Regex pattern;
  HttpServer::Handler handler;
};

// The routes' handler: bodies in memory, the first route that matches answers.
class RouteHandler : public HttpServerHandler {
 public:
  // Holds the server's own route list by reference, so the list must outlive the handler and must
  // not grow while serving: push_back may move the elements being read.
  explicit RouteHandler(const std::vector<Route>& routes) : routes_(routes) {}

  int acceptHead(const HttpServer::Request&) override { return 0; }
  bool streamsBody(const HttpServer::Request&) override { return false; }
  int bodyData(std::string_view) override { return 0; }
  void bodyFailed(const HttpServer::Request&) override {}
  void respond(const HttpServer::Request& request, HttpServer::Response& response) override {
    // HEAD is looked up as GET, but the handler still sees the original method in the request.
    const std::string& method = request.method == "HEAD" ? "GET" : request.method;
    for (const auto& route : routes_) {
      // Registration order decides between overlapping patterns. A path that matches under another
      // method ends in the same 404 as an unknown one.
      if (route.method != method || !route.pattern.matchesEntirely(request.path)) continue;
      route.handler(request, response);
      return;
    }
    response.status = 404;
    response.setText("Not Found", "text/plain");
  }

 private:
  const std::vector<Route>& routes_;
};

}  // namespace http_server

struct HttpServer::Impl {
  std::vector<http_server::Route> routes;
  HandlerFactory factory;
  Limits limits;
  net_detail::SharedBodyBudget budget;
  std::atomic<int> port{0};
  // Declared last so that it is destroyed first, while the routes and factory its callback reads
  // still exist.
  std::unique_ptr<net_detail::HttpServerFront> front;

  std::unique_ptr<HttpServerHandler> makeHandler() {
    return factory ? factory() : std::make_unique<http_server::RouteHandler>(routes);
  }
};

std::string HttpServer::Request::param(const std::string& name) const {
  for (const auto& [key, value] : query)
    if (key == name) return value;
  return {};
}

// The pointer leads into parts, so it is valid as long as the request lives and parts is
// unchanged. With duplicate names the first part wins.
const HttpServer::Part* HttpServer::Request::part(const std::string& name) const {
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

void HttpServer::Response::setText(std::string text, std::string type) {
  body = std::move(text);
  contentType = std::move(type);
  // A file path left from setFile would take precedence over the text.
  filePath.clear();
}

void HttpServer::Response::setFile(std::string path, std::string type) {
  filePath = std::move(path);
  contentType = std::move(type);
}

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::setMaxBodyBytes(size_t bytes) { impl_->limits.maxBodyBytes = bytes; }

void HttpServer::setLimits(const Limits& limits) { impl_->limits = limits; }

const HttpServer::Limits& HttpServer::limits() const { return impl_->limits; }

void HttpServer::get(const std::string& pathPattern, Handler handler) {
  impl_->routes.push_back({"GET", Regex(pathPattern), std::move(handler)});
}

void HttpServer::post(const std::string& pathPattern, Handler handler) {
  impl_->routes.push_back({"POST", Regex(pathPattern), std::move(handler)});
}

void HttpServer::setHandlerFactory(HandlerFactory factory) { impl_->factory = std::move(factory); }

bool HttpServer::start(const std::string& address, int port) {
  // A second start fails and leaves the running server untouched.
  if (isRunning()) return false;
  sockaddr_in6 v6{};
  sockaddr_in v4{};
  const sockaddr* bound = nullptr;
  socklen_t length = 0;
  int family = AF_INET;
  if (::inet_pton(AF_INET, address.c_str(), &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    v4.sin_port = htons(static_cast<uint16_t>(port));
    bound = reinterpret_cast<sockaddr*>(&v4);
    length = sizeof v4;
  } else if (::inet_pton(AF_INET6, address.c_str(), &v6.sin6_addr) == 1) {
    family = AF_INET6;
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(static_cast<uint16_t>(port));
    bound = reinterpret_cast<sockaddr*>(&v6);
    length = sizeof v6;
  } else {
    return false;
  }
  Impl& impl = *impl_;
  const int listener = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return false;
  // A port of ours is ours alone (no SO_REUSEPORT), and may be bound again once we closed it.
  int yes = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (::bind(listener, bound, length) != 0 || ::listen(listener, SOMAXCONN) != 0) {
    ::close(listener);
    return false;
  }
  // With port 0 the system chooses the number at bind, so the socket is asked for the real one.
  sockaddr_storage actual{};
  socklen_t actualLength = sizeof actual;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&actual), &actualLength);
  // Taken over at each start, so limits changed between stop() and start() apply to the next run.
  impl.budget.limit = impl.limits.maxBodyBytesInFlight;
  impl.front = std::make_unique<net_detail::HttpServerFront>(listener, impl.limits, impl.budget,
                                                             [&impl] { return impl.makeHandler(); });
  if (!impl.front->start()) {
    // Without this, isRunning() would report true after a failed start and block another attempt.
    impl.front.reset();
    return false;
  }
  // Both address forms store the port in network byte order; the family tells which structure to
  // read.
  impl.port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&actual)->sin_port
                                      : reinterpret_cast<sockaddr_in6*>(&actual)->sin6_port);
  return true;
}

void HttpServer::stop() {
  // Makes repeated calls harmless, including the destructor's after an explicit stop().
  if (!impl_->front) return;
  impl_->front.reset();
  impl_->port = 0;
}

bool HttpServer::isRunning() const { return impl_->front != nullptr; }

int HttpServer::port() const { return impl_->port; }
