#include "platform/net/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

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
  using Clock = std::chrono::steady_clock;

  // A connection between requests, which the front holds without a thread
  // until its next head has arrived whole.
  struct Waiting {
    int socket = -1;
    std::string remoteAddress;
    std::string buffered;
    std::unique_ptr<HttpServerHandler> handler;  // made for its first request
    int served = 0;
    Clock::time_point headDeadline;  // from the head's first byte
    Clock::time_point idleDeadline;  // from the last byte, or from the last answer

    Clock::time_point deadline() const { return buffered.empty() ? idleDeadline : std::min(headDeadline, idleDeadline); }
  };

  std::vector<http_server::Route> routes;
  HandlerFactory factory;
  Limits limits;
  net_detail::SharedBodyBudget budget;

  int listener = -1;
  int epoll = -1;
  int wake = -1;  // an eventfd: stop, or connections handed back
  std::atomic<int> port{0};
  std::atomic<bool> stopping{false};
  std::thread front;

  // The front's own.
  std::unordered_map<int, Waiting> waiting;  // by socket
  std::optional<Clock::time_point> acceptResumes;  // while the process is out of descriptors

  std::mutex mutex;
  std::condition_variable ended;
  std::map<int, std::thread> busy;    // connections served by a thread of their own, by socket
  std::vector<std::thread> finished;  // joined by the front, or at stop
  std::vector<Waiting> handedBack;    // served, waiting for their next request

  Clock::duration seconds(double value) const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
  }

  void signalWake() {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wake, &one, sizeof one);
  }

  void watch(int socket, uint32_t events, int operation) {
    epoll_event event{};
    event.events = events;
    event.data.fd = socket;
    ::epoll_ctl(epoll, operation, socket, &event);
  }

  // The front: accepts, waits for heads with their time limits, and hands each
  // connection whose head came whole to a thread that reads its body and answers.
  void frontLoop() {
    epoll_event events[64];
    while (!stopping) {
      const int count = ::epoll_wait(epoll, events, 64, expireWaiting());
      if (count < 0 && errno != EINTR) break;
      for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == wake) {
          uint64_t drained = 0;
          [[maybe_unused]] ssize_t read = ::read(wake, &drained, sizeof drained);
          takeHandedBack();
        } else if (fd == listener) {
          acceptAll();
        } else {
          readWaiting(fd);
        }
      }
    }
    for (auto& [socket, connection] : waiting) {
      connection.handler.reset();
      ::close(socket);
    }
    waiting.clear();
  }

  size_t openConnections() {
    std::lock_guard lock(mutex);
    return waiting.size() + busy.size() + handedBack.size();
  }

  static void answerAndClose(int socket, const char* answer, size_t length) {
    ::send(socket, answer, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
  }

  static void refuseBusy(int socket) {
    static const char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    answerAndClose(socket, kBusy, sizeof kBusy - 1);
  }

  void acceptAll() {
    for (;;) {
      const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (socket < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: the waiting queue keeps the client until some are free.
          watch(listener, 0, EPOLL_CTL_MOD);
          acceptResumes = Clock::now() + std::chrono::milliseconds(100);
        }
        return;
      }
      if (openConnections() >= limits.maxConnections) {
        refuseBusy(socket);
        continue;
      }
      Waiting connection;
      connection.socket = socket;
      connection.remoteAddress = http_server::peerAddress(socket);
      connection.idleDeadline = Clock::now() + seconds(limits.idleSeconds);
      watch(socket, EPOLLIN, EPOLL_CTL_ADD);
      waiting.emplace(socket, std::move(connection));
    }
  }

  void readWaiting(int socket) {
    auto it = waiting.find(socket);
    if (it == waiting.end()) return;
    Waiting& connection = it->second;
    char block[16 * 1024];
    for (;;) {
      const ssize_t n = ::recv(socket, block, sizeof block, 0);
      if (n > 0) {
        const auto now = Clock::now();
        if (connection.buffered.empty()) connection.headDeadline = now + seconds(limits.headSeconds);
        connection.idleDeadline = now + seconds(limits.idleSeconds);
        connection.buffered.append(block, static_cast<size_t>(n));
        if (net_detail::HttpServerConnection::holdsHead(connection.buffered)) return startServing(it, 0);
        if (connection.buffered.size() > net_detail::HttpServerConnection::kMaxHeadBytes)
          return startServing(it, 431);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      return drop(it);  // closed before a whole head
    }
  }

  // Closes a waiting connection and forgets it.
  void drop(std::unordered_map<int, Waiting>::iterator it) {
    ::epoll_ctl(epoll, EPOLL_CTL_DEL, it->first, nullptr);
    it->second.handler.reset();
    ::close(it->first);
    waiting.erase(it);
  }

  // Ends the waits that ran out; the time to the next one, in ms (-1: none).
  int expireWaiting() {
    const auto now = Clock::now();
    if (acceptResumes && now >= *acceptResumes) {
      acceptResumes.reset();
      watch(listener, EPOLLIN, EPOLL_CTL_MOD);
    }
    std::optional<Clock::time_point> next = acceptResumes;
    std::vector<int> expired;
    for (const auto& [socket, connection] : waiting) {
      const auto deadline = connection.deadline();
      if (deadline <= now) {
        expired.push_back(socket);
      } else if (!next || deadline < *next) {
        next = deadline;
      }
    }
    for (int socket : expired) {
      auto it = waiting.find(socket);
      // A head that did not come whole in time is answered; a silent connection just closed.
      if (!it->second.buffered.empty()) {
        static const char kTimeout[] =
            "HTTP/1.1 408 Request Timeout\r\nContent-Type: text/plain\r\nContent-Length: 15\r\n"
            "Connection: close\r\n\r\nRequest Timeout";
        ::send(socket, kTimeout, sizeof kTimeout - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(socket, SHUT_WR);
      }
      drop(it);
    }
    if (!next) return -1;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*next - now).count() + 1;
    return static_cast<int>(std::clamp<int64_t>(ms, 1, 60 * 1000));
  }

  // Hands a connection to a thread of its own: its request, or the refusal `status`.
  void startServing(std::unordered_map<int, Waiting>::iterator it, int status) {
    Waiting connection = std::move(it->second);
    ::epoll_ctl(epoll, EPOLL_CTL_DEL, it->first, nullptr);
    waiting.erase(it);
    std::lock_guard lock(mutex);
    for (auto& done : finished) done.join();
    finished.clear();
    if (status == 0 && busy.size() >= limits.maxBusyConnections) {
      connection.handler.reset();
      return refuseBusy(connection.socket);
    }
    const int socket = connection.socket;
    busy.emplace(socket, std::thread([this, connection = std::move(connection), status]() mutable {
                   serve(std::move(connection), status);
                 }));
  }

  void serve(Waiting connection, int status) {
    bool stays = false;
    {
      if (!connection.handler)
        connection.handler = factory ? factory() : std::make_unique<http_server::RouteHandler>(routes);
      net_detail::HttpServerConnection served(connection.socket, connection.remoteAddress, limits, budget,
                                              *connection.handler, std::move(connection.buffered),
                                              connection.served);
      if (status != 0) {
        served.refuse(status);
      } else {
        stays = served.serve();
      }
      connection.buffered = std::move(served.buffered());
      connection.served = served.served();
    }
    if (!stays) connection.handler.reset();
    std::lock_guard lock(mutex);
    auto it = busy.find(connection.socket);
    finished.push_back(std::move(it->second));
    busy.erase(it);
    if (stays && !stopping) {
      const auto now = Clock::now();
      connection.idleDeadline = now + seconds(limits.idleSeconds);
      connection.headDeadline = now + seconds(limits.headSeconds);
      handedBack.push_back(std::move(connection));
      signalWake();
    } else {
      connection.handler.reset();
      ::close(connection.socket);
    }
    ended.notify_all();
  }

  void takeHandedBack() {
    std::vector<Waiting> back;
    {
      std::lock_guard lock(mutex);
      back.swap(handedBack);
    }
    for (auto& connection : back) {
      const int socket = connection.socket;
      watch(socket, EPOLLIN, EPOLL_CTL_ADD);
      waiting.emplace(socket, std::move(connection));
    }
  }

  void closeSockets() {
    for (int* fd : {&listener, &epoll, &wake}) {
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
      ::listen(impl.listener, SOMAXCONN) != 0 || (impl.epoll = ::epoll_create1(EPOLL_CLOEXEC)) < 0 ||
      (impl.wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) < 0) {
    impl.closeSockets();
    return false;
  }
  ::fcntl(impl.listener, F_SETFL, ::fcntl(impl.listener, F_GETFL) | O_NONBLOCK);
  impl.watch(impl.listener, EPOLLIN, EPOLL_CTL_ADD);
  impl.watch(impl.wake, EPOLLIN, EPOLL_CTL_ADD);
  sockaddr_storage actual{};
  socklen_t actualLength = sizeof actual;
  ::getsockname(impl.listener, reinterpret_cast<sockaddr*>(&actual), &actualLength);
  impl.port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&actual)->sin_port
                                      : reinterpret_cast<sockaddr_in6*>(&actual)->sin6_port);
  impl.budget.limit = impl.limits.maxBodyBytesInFlight;
  impl.stopping = false;
  impl.front = std::thread([&impl] { impl.frontLoop(); });
  return true;
}

void HttpServer::stop() {
  Impl& impl = *impl_;
  if (!impl.front.joinable()) return;
  impl.stopping = true;
  impl.signalWake();
  impl.front.join();
  // Connections being served end at their next wait; handlers that run finish first.
  std::vector<std::thread> threads;
  {
    std::unique_lock lock(impl.mutex);
    for (auto& [socket, thread] : impl.busy) ::shutdown(socket, SHUT_RDWR);
    impl.ended.wait(lock, [&] { return impl.busy.empty(); });
    threads = std::move(impl.finished);
    impl.finished.clear();
    for (auto& connection : impl.handedBack) {
      connection.handler.reset();
      ::close(connection.socket);
    }
    impl.handedBack.clear();
  }
  for (auto& thread : threads) thread.join();
  impl.closeSockets();
  impl.port = 0;
}

bool HttpServer::isRunning() const { return impl_->front.joinable(); }

int HttpServer::port() const { return impl_->port; }
