#include "platform/net/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/Regex.h"
#include "platform/net/HttpServerHandler.h"
#include "platform/net/detail/HttpServerConnection.h"

namespace http_server {

std::string peerAddress(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof text);
  else if (address.ss_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
  return text;
}

struct Route {
  std::string method;
  Regex pattern;
  HttpServer::Handler handler;
};

// The routes' handler: bodies in memory, the first route that matches answers.
class RouteHandler : public HttpServerHandler {
 public:
  explicit RouteHandler(const std::vector<Route>& routes) : routes_(routes) {}

  int acceptHead(const HttpServer::Request&) override { return 0; }
  bool streamsBody(const HttpServer::Request&) override { return false; }
  int bodyData(std::string_view) override { return 0; }
  void bodyFailed(const HttpServer::Request&) override {}
  void respond(const HttpServer::Request& request, HttpServer::Response& response) override {
    const std::string& method = request.method == "HEAD" ? "GET" : request.method;
    for (const auto& route : routes_) {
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

  int listener = -1;
  int wake[2] = {-1, -1};
  std::atomic<int> port{0};
  std::thread acceptor;

  std::mutex mutex;
  std::condition_variable ended;
  std::map<int, std::thread> connections;  // by socket
  std::vector<std::thread> finished;       // joined by the acceptor, or at stop

  void acceptLoop() {
    for (;;) {
      pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
      if (fds[1].revents != 0) return;
      if ((fds[0].revents & POLLIN) == 0) continue;
      const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (socket < 0) continue;
      std::lock_guard lock(mutex);
      for (auto& done : finished) done.join();
      finished.clear();
      if (connections.size() >= limits.maxConnections) {
        static const char kBusy[] =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(socket, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(socket);
        continue;
      }
      connections.emplace(socket, std::thread([this, socket] { serve(socket); }));
    }
  }

  void serve(int socket) {
    {
      std::unique_ptr<HttpServerHandler> handler =
          factory ? factory() : std::make_unique<http_server::RouteHandler>(routes);
      net_detail::HttpServerConnection(socket, http_server::peerAddress(socket), limits, budget, *handler)
          .serve();
    }
    std::lock_guard lock(mutex);
    auto it = connections.find(socket);
    finished.push_back(std::move(it->second));
    connections.erase(it);
    ::close(socket);
    ended.notify_all();
  }

  void closeSockets() {
    for (int* fd : {&listener, &wake[0], &wake[1]}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }
};

std::string HttpServer::Request::param(const std::string& name) const {
  for (const auto& [key, value] : query)
    if (key == name) return value;
  return {};
}

const HttpServer::Part* HttpServer::Request::part(const std::string& name) const {
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

void HttpServer::Response::setText(std::string text, std::string type) {
  body = std::move(text);
  contentType = std::move(type);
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
  impl.listener = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A port of ours is ours alone (no SO_REUSEPORT), and may be bound again once we closed it.
  int yes = 1;
  ::setsockopt(impl.listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (impl.listener < 0 || ::bind(impl.listener, bound, length) != 0 ||
      ::listen(impl.listener, 128) != 0 || ::pipe2(impl.wake, O_CLOEXEC) != 0) {
    impl.closeSockets();
    return false;
  }
  sockaddr_storage actual{};
  socklen_t actualLength = sizeof actual;
  ::getsockname(impl.listener, reinterpret_cast<sockaddr*>(&actual), &actualLength);
  impl.port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&actual)->sin_port
                                      : reinterpret_cast<sockaddr_in6*>(&actual)->sin6_port);
  impl.budget.limit = impl.limits.maxBodyBytesInFlight;
  impl.acceptor = std::thread([&impl] { impl.acceptLoop(); });
  return true;
}

void HttpServer::stop() {
  Impl& impl = *impl_;
  if (!impl.acceptor.joinable()) return;
  const char stop = 1;
  [[maybe_unused]] ssize_t written = ::write(impl.wake[1], &stop, 1);
  impl.acceptor.join();
  // Connections still open end at their next wait; handlers that run finish first.
  std::vector<std::thread> threads;
  {
    std::unique_lock lock(impl.mutex);
    for (auto& [socket, thread] : impl.connections) ::shutdown(socket, SHUT_RDWR);
    impl.ended.wait(lock, [&] { return impl.connections.empty(); });
    threads = std::move(impl.finished);
    impl.finished.clear();
  }
  for (auto& thread : threads) thread.join();
  impl.closeSockets();
  impl.port = 0;
}

bool HttpServer::isRunning() const { return impl_->acceptor.joinable(); }

int HttpServer::port() const { return impl_->port; }
