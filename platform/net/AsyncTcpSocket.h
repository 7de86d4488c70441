#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DispatchQueue.h"

class AsyncTcpSocket;

// What an AsyncTcpSocket reports, on the queue its owner chose. Every method is optional.
class AsyncTcpSocketDelegate {
 public:
  virtual ~AsyncTcpSocketDelegate() = default;
  virtual void socketDidConnect(AsyncTcpSocket&, const std::string& /*host*/, int /*port*/) {}
  // One queued read is done: with `readExactly` all n bytes, with `read` what arrived first.
  virtual void socketDidRead(AsyncTcpSocket&, std::vector<uint8_t> /*data*/, long /*tag*/) {}
  virtual void socketDidWrite(AsyncTcpSocket&, long /*tag*/) {}
  // Sent once when the socket closes for any reason: `disconnect`, the peer, a failed
  // connect or a read or write time-out (`error` says which; empty for `disconnect`).
  virtual void socketDidDisconnect(AsyncTcpSocket&, const std::string& /*error*/) {}
};

// A TCP connection whose operations are queued and answered asynchronously. Writes
// queued before the connection is up go out once it is; reads and writes run in the
// order queued, each with its own time-out (a time-out closes the socket). Callbacks
// run on the chosen queue and only while the delegate lives. One worker thread per
// socket waits on the descriptor; it ends when the socket closes.
class AsyncTcpSocket : public std::enable_shared_from_this<AsyncTcpSocket> {
 public:
  static std::shared_ptr<AsyncTcpSocket> create(std::weak_ptr<AsyncTcpSocketDelegate> delegate,
                                                DispatchQueue queue);
  // Adopts a connected descriptor (an accepted connection); the socket owns it.
  static std::shared_ptr<AsyncTcpSocket> adopt(int fd, std::weak_ptr<AsyncTcpSocketDelegate> delegate,
                                               DispatchQueue queue);
  ~AsyncTcpSocket();
  AsyncTcpSocket(const AsyncTcpSocket&) = delete;
  AsyncTcpSocket& operator=(const AsyncTcpSocket&) = delete;

  // Starts connecting to a numeric IPv4 or IPv6 address; a time-out of 0 or less waits
  // as long as the system does. False at once (and no callback) for an address that is
  // not numeric, a port outside 1..65535, or a socket already used.
  bool connect(const std::string& host, int port, double timeoutSeconds);
  void write(std::vector<uint8_t> bytes, double timeoutSeconds, long tag);
  // Whatever arrives first (at least one byte).
  void read(double timeoutSeconds, long tag);
  void readExactly(size_t length, double timeoutSeconds, long tag);
  // Closes now; queued work is dropped and socketDidDisconnect follows once.
  void disconnect();

  void setDelegate(std::weak_ptr<AsyncTcpSocketDelegate> delegate, DispatchQueue queue);
  bool isConnected() const;
  // The peer's address and port once connected ("" and 0 before).
  std::string connectedHost() const;
  int connectedPort() const;

  class Impl;

 private:
  explicit AsyncTcpSocket(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
