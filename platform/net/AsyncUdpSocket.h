#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DispatchQueue.h"

class AsyncUdpSocket;

class AsyncUdpSocketDelegate {
 public:
  virtual ~AsyncUdpSocketDelegate() = default;
  virtual void udpSocketDidReceive(AsyncUdpSocket&, std::vector<uint8_t> /*data*/, const std::string& /*fromHost*/,
                                   int /*fromPort*/) {}
};

// An IPv4 UDP socket: bound to a port it receives datagrams continuously (broadcast
// ones too once enabled) and reports each on the chosen queue; it also sends.
class AsyncUdpSocket {
 public:
  AsyncUdpSocket(std::weak_ptr<AsyncUdpSocketDelegate> delegate, DispatchQueue queue);
  ~AsyncUdpSocket();
  AsyncUdpSocket(const AsyncUdpSocket&) = delete;
  AsyncUdpSocket& operator=(const AsyncUdpSocket&) = delete;

  bool enableBroadcast(bool enable);
  // Binds the numeric address (all interfaces by default) and port (0: a free one).
  // False when it fails or the socket is bound already.
  bool bind(int port, const std::string& address = "0.0.0.0");
  // Starts the receiving worker; false when not bound.
  bool beginReceiving();
  bool sendTo(const std::vector<uint8_t>& data, const std::string& host, int port);
  void close();
  int localPort() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
