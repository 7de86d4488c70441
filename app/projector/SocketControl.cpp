/*
 * Makes an asynchronous socket usable from a blocking caller. Each read or write clears its flags
 * under the mutex, queues the request with the mutex released and waits; the callbacks set the
 * flags and wake the waiter. Callbacks from a socket other than socket_ are ignored, so a replaced
 * connection cannot disturb the present one. One read and one write flag are shared by all
 * callers, so operations of the same kind must not overlap.
 */
#include "app/projector/SocketControl.h"

#include <cstring>

std::shared_ptr<SocketControl> SocketControl::initWithIP(std::string ip, int port) {
  return std::shared_ptr<SocketControl>(new SocketControl(std::move(ip), port));
}

SocketControl::~SocketControl() {
  if (socket_) {
    // The delegate is taken away first, so that disconnecting does not report back to an object
    // being destroyed.
    socket_->setDelegate({}, callbackQueue());
    socket_->disconnect();
  }
}

DispatchQueue SocketControl::callbackQueue() {
  static const auto queue = DispatchQueue::serial("SocketControl");
  return *queue;
}

bool SocketControl::waitFor(const bool& done) {
  std::unique_lock lock(mutex_);
  // `done` refers to a member flag and is read again under the mutex at each wake-up. An operation
  // that finished counts as a success even if the connection dropped right after.
  changed_.wait(lock, [&] { return done || error_ || !connected_; });
  return done;
}

bool SocketControl::connectWithTimeOut(double seconds) {
  auto socket = AsyncTcpSocket::create(weak_from_this(), callbackQueue());
  {
    std::lock_guard lock(mutex_);
    if (socket_) socket_->setDelegate({}, callbackQueue());
    // Stored before connecting, or socketDidConnect would take the new socket for a stranger and
    // ignore it.
    socket_ = socket;
    connected_ = false;
    error_ = false;
  }
  if (ip_.empty() || !socket->connect(ip_, port_, seconds)) return false;
  std::unique_lock lock(mutex_);
  // waitFor would not do here: it gives up while connected_ is false, which is the state at the
  // start of a connect.
  changed_.wait(lock, [&] { return connected_ || error_; });
  return connected_ && !error_;
}

bool SocketControl::readData(std::vector<uint8_t>& buffer) { return readData(buffer.data(), buffer.size()); }

bool SocketControl::readData(uint8_t* memory, size_t length) {
  std::shared_ptr<AsyncTcpSocket> socket;
  {
    std::lock_guard lock(mutex_);
    readDone_ = false;
    error_ = false;
    readBytes_.clear();
    // The local copy keeps the socket alive and lets it be called without the mutex, which the
    // callbacks need.
    socket = socket_;
  }
  if (!socket || !socket->isConnected()) return false;
  if (length == 0) return true;
  // A read of 4096 bytes may take 60 + 4 = 64 seconds.
  socket->readExactly(length, getNeedTimeByLength(length), 0);
  if (!waitFor(readDone_)) return false;
  // waitFor has released the mutex, so it is taken again for the bytes. The caller's memory is
  // written only when the full length has arrived.
  std::lock_guard lock(mutex_);
  if (readBytes_.size() != length) return false;
  std::memcpy(memory, readBytes_.data(), length);
  return true;
}

bool SocketControl::writeData(const std::vector<uint8_t>& bytes) { return writeData(bytes.data(), bytes.size()); }

bool SocketControl::writeData(const uint8_t* memory, size_t length) {
  std::shared_ptr<AsyncTcpSocket> socket;
  {
    std::lock_guard lock(mutex_);
    writeDone_ = false;
    error_ = false;
    socket = socket_;
  }
  if (!socket || !socket->isConnected()) return false;
  socket->write(std::vector<uint8_t>(memory, memory + length), getNeedTimeByLength(length), 0);
  return waitFor(writeDone_);
}

bool SocketControl::closeSocket() {
  std::shared_ptr<AsyncTcpSocket> socket;
  {
    std::lock_guard lock(mutex_);
    // With socket_ emptied, late callbacks no longer match, and a waiting read or write gives up
    // because connected_ is false.
    socket = std::move(socket_);
    connected_ = false;
  }
  if (socket) {
    socket->setDelegate({}, callbackQueue());
    socket->disconnect();
  }
  changed_.notify_all();
  return true;
}

void SocketControl::setSocket(std::shared_ptr<AsyncTcpSocket> socket, bool connectSuccess) {
  {
    std::lock_guard lock(mutex_);
    socket_ = socket;
    connected_ = connectSuccess && socket && socket->isConnected();
    error_ = false;
  }
  if (socket) socket->setDelegate(weak_from_this(), callbackQueue());
}

void SocketControl::socketDidConnect(AsyncTcpSocket& socket, const std::string&, int) {
  std::lock_guard lock(mutex_);
  if (&socket != socket_.get()) return;
  connected_ = true;
  changed_.notify_all();
}

void SocketControl::socketDidRead(AsyncTcpSocket& socket, std::vector<uint8_t> data, long) {
  std::lock_guard lock(mutex_);
  if (&socket != socket_.get()) return;
  readBytes_ = std::move(data);
  readDone_ = true;
  changed_.notify_all();
}

void SocketControl::socketDidWrite(AsyncTcpSocket& socket, long) {
  std::lock_guard lock(mutex_);
  if (&socket != socket_.get()) return;
  writeDone_ = true;
  changed_.notify_all();
}

void SocketControl::socketDidDisconnect(AsyncTcpSocket& socket, const std::string&) {
  std::lock_guard lock(mutex_);
  if (&socket != socket_.get()) return;
  // A new operation resets error_ but not connected_, so a drop noticed just before the reset
  // still ends its wait.
  connected_ = false;
  error_ = true;
  changed_.notify_all();
}
