#include "platform/net/DeviceHttpServer.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/net/DeviceRequestGuard.h"
#include "platform/net/HttpServerHandler.h"
#include "platform/net/NetworkInterfaces.h"

struct DeviceHttpServer::Impl {
  std::shared_ptr<DispatchQueue> serverQueue = DispatchQueue::serial("device-http-server");
  std::shared_ptr<DispatchQueue> connectionQueue = DispatchQueue::serial("device-http-connections");
  std::string documentRoot;
  ConnectionFactory factory;
  std::unique_ptr<DeviceRequestGuard> guard;  // set before the server listens
  const HttpServer* server = nullptr;          // outlives every connection

  std::mutex mutex;
  std::weak_ptr<DeviceHttpServerDelegate> delegate;
  size_t openConnections = 0;

  void connectionOpened() {
    std::lock_guard lock(mutex);
    if (openConnections++ > 0) return;
    serverQueue->async([delegate = delegate] {
      if (auto strong = delegate.lock()) strong->didReceiveConnections();
    });
  }

  void connectionClosed() {
    std::lock_guard lock(mutex);
    --openConnections;
  }
};

// Hands one connection's requests to the owner's DeviceHttpConnection, on the
// server's connection queue.
class DeviceHttpServer::ConnectionHandler : public HttpServerHandler {
 public:
  explicit ConnectionHandler(std::shared_ptr<DeviceHttpServer::Impl> server) : server_(std::move(server)) {
    server_->connectionOpened();
    DeviceHttpConnection::Config config{server_->documentRoot, server_->connectionQueue};
    server_->connectionQueue->sync([&] {
      connection_ = server_->factory ? server_->factory(config) : std::make_unique<DeviceHttpConnection>(config);
    });
  }

  ~ConnectionHandler() override {
    server_->connectionQueue->sync([&] { connection_.reset(); });
    server_->connectionClosed();
  }

  int acceptHead(const HttpServer::Request& head) override {
    if (const int refused = server_->guard->check(head, server_->server->port()); refused != 0) return refused;
    if (!connection_->supportsMethod(head.method, head.target)) return 405;
    return connection_->prepareForRequest(head);
  }
  bool streamsBody(const HttpServer::Request&) override { return true; }
  int bodyData(std::string_view bytes) override { return connection_->processBodyData(bytes); }
  void bodyFailed(const HttpServer::Request& request) override { connection_->connectionDidDie(request); }
  void respond(const HttpServer::Request& request, HttpServer::Response& response) override {
    response = connection_->responseForRequest(request);
  }
  void runRequest(const std::function<void()>& work) override { server_->connectionQueue->sync(work); }

 private:
  std::shared_ptr<DeviceHttpServer::Impl> server_;
  std::unique_ptr<DeviceHttpConnection> connection_;
};

HttpServer::Limits DeviceHttpServer::defaultLimits() {
  HttpServer::Limits limits;
  limits.bodySeconds = 30 * 60;
  return limits;
}

DeviceHttpServer::DeviceHttpServer() : impl_(std::make_shared<Impl>()) {
  impl_->server = &server_;
  server_.setLimits(defaultLimits());
  server_.setHandlerFactory([impl = impl_] { return std::make_unique<ConnectionHandler>(impl); });
}

DeviceHttpServer::~DeviceHttpServer() { stop(); }

void DeviceHttpServer::setDelegate(std::weak_ptr<DeviceHttpServerDelegate> delegate) {
  std::lock_guard lock(impl_->mutex);
  impl_->delegate = std::move(delegate);
}

void DeviceHttpServer::setDocumentRoot(std::string folder) { impl_->documentRoot = std::move(folder); }

const std::string& DeviceHttpServer::documentRoot() const { return impl_->documentRoot; }

void DeviceHttpServer::setConnectionFactory(ConnectionFactory factory) { impl_->factory = std::move(factory); }

void DeviceHttpServer::setLimits(const HttpServer::Limits& limits) { server_.setLimits(limits); }

bool DeviceHttpServer::start(const std::string& address, int port) {
  if (server_.isRunning()) return false;
  // The server's own names: the address it listens on, or every address of the device.
  std::vector<std::string> own;
  if (address == "0.0.0.0" || address == "::") {
    for (const auto& entry : NetworkInterfaces::ipv4Addresses()) own.push_back(entry.ipv4Address);
  } else {
    own.push_back(address);
  }
  impl_->guard = std::make_unique<DeviceRequestGuard>(std::move(own));
  return server_.start(address, port);
}

void DeviceHttpServer::stop() { server_.stop(); }

bool DeviceHttpServer::isRunning() const { return server_.isRunning(); }

int DeviceHttpServer::port() const { return server_.port(); }

DispatchQueue& DeviceHttpServer::serverQueue() { return *impl_->serverQueue; }

DispatchQueue& DeviceHttpServer::connectionQueue() { return *impl_->connectionQueue; }
