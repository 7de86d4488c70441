#include "platform/net/DeviceHttpServer.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/net/DeviceRequestGuard.h"
#include "platform/net/HttpServerHandler.h"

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

// Hands one connection's requests to the owner's DeviceHttpConnection. Each call
// runs on the server's connection queue by itself: the queue is never held while
// a client's bytes are awaited, so one slow upload holds up no other connection.
class DeviceHttpServer::ConnectionHandler : public HttpServerHandler {
 public:
  explicit ConnectionHandler(std::shared_ptr<DeviceHttpServer::Impl> server) : server_(std::move(server)) {
    server_->connectionOpened();
    DeviceHttpConnection::Config config{server_->documentRoot, server_->connectionQueue};
    onQueue([&] {
      connection_ = server_->factory ? server_->factory(config) : std::make_unique<DeviceHttpConnection>(config);
    });
  }

  // Any of the server's threads may drop a handler; the connection goes on the queue
  // without waiting for it (DeviceHttpServer::stop waits).
  ~ConnectionHandler() override {
    server_->connectionQueue->async(
        [connection = std::shared_ptr<DeviceHttpConnection>(std::move(connection_))]() mutable { connection.reset(); });
    server_->connectionClosed();
  }

  int acceptHead(const HttpServer::Request& head) override {
    if (const int refused = server_->guard->check(head, server_->server->port()); refused != 0) return refused;
    int status = 0;
    onQueue([&] {
      status = connection_->supportsMethod(head.method, head.target) ? connection_->prepareForRequest(head) : 405;
    });
    return status;
  }
  bool streamsBody(const HttpServer::Request&) override { return true; }
  int bodyData(std::string_view bytes) override {
    int status = 0;
    onQueue([&] { status = connection_->processBodyData(bytes); });
    return status;
  }
  void bodyFailed(const HttpServer::Request& request) override {
    onQueue([&] { connection_->connectionDidDie(request); });
  }
  void respond(const HttpServer::Request& request, HttpServer::Response& response) override {
    onQueue([&] { response = connection_->responseForRequest(request); });
  }

 private:
  void onQueue(const std::function<void()>& work) { server_->connectionQueue->sync(work); }

  std::shared_ptr<DeviceHttpServer::Impl> server_;
  std::unique_ptr<DeviceHttpConnection> connection_;
};

HttpServer::Limits DeviceHttpServer::defaultLimits() {
  HttpServer::Limits limits;
  limits.bodySeconds = 30 * 60;
  // Uploads go to the handler as they come; a stalled one waits for its next bytes
  // at the front, without a thread.
  limits.frontTakesSmallBodies = false;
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
  // The server's own names: the address it listens on, or every address the device has.
  if (address == "0.0.0.0" || address == "::") {
    impl_->guard =
        std::make_unique<DeviceRequestGuard>(DeviceRequestGuard::AddressSource(DeviceRequestGuard::deviceAddresses));
  } else {
    impl_->guard = std::make_unique<DeviceRequestGuard>(std::vector<std::string>{address});
  }
  return server_.start(address, port);
}

void DeviceHttpServer::stop() {
  server_.stop();
  // The connections' last work, queued as they ended.
  impl_->connectionQueue->sync([] {});
}

bool DeviceHttpServer::isRunning() const { return server_.isRunning(); }

int DeviceHttpServer::port() const { return server_.port(); }

DispatchQueue& DeviceHttpServer::serverQueue() { return *impl_->serverQueue; }

DispatchQueue& DeviceHttpServer::connectionQueue() { return *impl_->connectionQueue; }
