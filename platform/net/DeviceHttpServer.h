#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/DeviceHttpConnection.h"
#include "platform/net/HttpServer.h"

class DispatchQueue;

class DeviceHttpServerDelegate {
 public:
  virtual ~DeviceHttpServerDelegate() = default;
  // A connection made its first request while no other was open (on the server queue).
  virtual void didReceiveConnections() = 0;
};

// The HTTP server the device runs for browsers on its network (the Wi-Fi
// transfer): a document root, a connection class chosen by the owner (one
// DeviceHttpConnection per accepted connection), one serial queue for the
// server and one for all connection work. Connections are served independently:
// each call into a connection runs on the connection queue by itself, never
// while bytes are awaited, so a slow upload holds up no other browser. Bodies
// are never held: they reach the connection piece by piece. Before a connection sees a request, the Host must
// name the server and a POST must not come from another site's page
// (DeviceRequestGuard); paths leaving their folder are not found.
class DeviceHttpServer {
 public:
  using ConnectionFactory =
      std::function<std::unique_ptr<DeviceHttpConnection>(const DeviceHttpConnection::Config&)>;

  // The server's limits: uploads over Wi-Fi may take long, so a body has half
  // an hour; pauses and heads keep the general server's time-outs, so a stalled
  // upload ends after the idle time.
  static HttpServer::Limits defaultLimits();

  DeviceHttpServer();
  ~DeviceHttpServer();
  DeviceHttpServer(const DeviceHttpServer&) = delete;
  DeviceHttpServer& operator=(const DeviceHttpServer&) = delete;

  void setDelegate(std::weak_ptr<DeviceHttpServerDelegate> delegate);
  // Before start().
  void setDocumentRoot(std::string folder);
  const std::string& documentRoot() const;
  // The connection class; DeviceHttpConnection itself by default. Before start().
  void setConnectionFactory(ConnectionFactory factory);
  void setLimits(const HttpServer::Limits& limits);

  // Listens on `address` ("0.0.0.0" on a device, "127.0.0.1" in tests) and
  // `port`, 0 picking a free one. False when it cannot listen.
  bool start(const std::string& address, int port);
  // Stops listening, ends the open connections and waits for them, which runs
  // their last work on the connection queue: never call it from that queue.
  void stop();
  bool isRunning() const;
  int port() const;

  DispatchQueue& serverQueue();
  DispatchQueue& connectionQueue();

 private:
  struct Impl;
  class ConnectionHandler;
  std::shared_ptr<Impl> impl_;
  HttpServer server_;
};
