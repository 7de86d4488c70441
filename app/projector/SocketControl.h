#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/AsyncTcpSocket.h"

// One TCP connection used as a blocking one: every operation is queued on the
// asynchronous socket and the calling thread waits (on a condition variable) until its
// callback has run. Never call it on the queue its callbacks use.
class SocketControl : public AsyncTcpSocketDelegate, public std::enable_shared_from_this<SocketControl> {
 public:
  static std::shared_ptr<SocketControl> initWithIP(std::string ip, int port);
  ~SocketControl() override;

  bool connect() { return connectWithTimeOut(10); }
  bool connectWithTimeOut(double seconds);
  // Fills the buffer completely (its current size).
  bool readData(std::vector<uint8_t>& buffer);
  bool readData(uint8_t* memory, size_t length);
  bool writeData(const std::vector<uint8_t>& bytes);
  bool writeData(const uint8_t* memory, size_t length);
  bool closeSocket();
  // Adopts a connected socket (an accepted one).
  void setSocket(std::shared_ptr<AsyncTcpSocket> socket, bool connectSuccess);
  // The time-out of a read or write of n bytes: 60 s plus one per 1024 bytes.
  static double getNeedTimeByLength(size_t length) { return 60.0 + static_cast<double>(length / 1024); }

  const std::string& ip() const { return ip_; }
  int port() const { return port_; }

  void socketDidConnect(AsyncTcpSocket& socket, const std::string&, int) override;
  void socketDidRead(AsyncTcpSocket& socket, std::vector<uint8_t> data, long tag) override;
  void socketDidWrite(AsyncTcpSocket& socket, long tag) override;
  void socketDidDisconnect(AsyncTcpSocket& socket, const std::string& error) override;

 private:
  SocketControl(std::string ip, int port) : ip_(std::move(ip)), port_(port) {}
  // The one queue every SocketControl's callbacks run on.
  static DispatchQueue callbackQueue();
  bool waitFor(const bool& done);

  std::string ip_;
  int port_ = 0;
  std::shared_ptr<AsyncTcpSocket> socket_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool connected_ = false;
  bool writeDone_ = false;
  bool readDone_ = false;
  bool error_ = false;
  std::vector<uint8_t> readBytes_;
};
