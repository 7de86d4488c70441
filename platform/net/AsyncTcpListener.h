#pragma once

#include <memory>
#include <string>

#include "platform/core/DispatchQueue.h"

class AsyncTcpListener;
class AsyncTcpSocket;
class TcpStream;

class AsyncTcpListenerDelegate {
 public:
  virtual ~AsyncTcpListenerDelegate() = default;
  // A new connection, already adopted by a socket without a delegate (set one with
  // `AsyncTcpSocket::setDelegate`), with the peer's address. Dropping it closes it.
  virtual void listenerDidAccept(AsyncTcpListener&, std::shared_ptr<AsyncTcpSocket> /*socket*/,
                                 const std::string& /*peerHost*/) {}
  // The same connection as a blocking stream, for a delegate that serves each connection
  // on a thread of its own. By default the stream's descriptor goes to an asynchronous
  // socket (callbacks on the main queue) and on to `listenerDidAccept`.
  virtual void listenerDidAcceptStream(AsyncTcpListener& listener, std::unique_ptr<TcpStream> stream,
                                       const std::string& peerHost);
};

// Listens on a TCP port and hands every accepted connection to its delegate on the
// chosen queue. One worker thread waits for connections until `close` or destruction.
class AsyncTcpListener {
 public:
  AsyncTcpListener(std::weak_ptr<AsyncTcpListenerDelegate> delegate, DispatchQueue queue);
  ~AsyncTcpListener();
  AsyncTcpListener(const AsyncTcpListener&) = delete;
  AsyncTcpListener& operator=(const AsyncTcpListener&) = delete;

  // Binds the numeric address (all interfaces by default) and port (0: a free one) and
  // starts accepting. False when binding fails or the listener already listens.
  bool listen(int port, const std::string& bindAddress = "0.0.0.0");
  void close();
  // The bound port (0 when not listening).
  int port() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
