/*
 * Blocking reads and writes over one replaceable TCP stream. An operation takes its own shared
 * reference to the stream under the mutex and then waits without the lock, so `closeSocket` can
 * get the mutex and shut the stream down while a read is still waiting. With no stream held,
 * operations fail at once.
 */
#include "app/projector/data/SocketControl.h"

std::shared_ptr<SocketControl> SocketControl::initWithIP(std::string ip, int port) {
  return std::shared_ptr<SocketControl>(new SocketControl(std::move(ip), port));
}

std::shared_ptr<TcpStream> SocketControl::stream() const {
  std::lock_guard lock(mutex_);
  return stream_;
}

bool SocketControl::connectWithTimeOut(double seconds) {
  // The old stream goes first, so a failed attempt leaves none behind and later reads and writes
  // return false.
  closeSocket();
  if (ip_.empty()) return false;
  std::shared_ptr<TcpStream> connected = TcpStream::connect(ip_, port_, seconds);
  if (!connected) return false;
  std::lock_guard lock(mutex_);
  stream_ = std::move(connected);
  return true;
}

bool SocketControl::readData(std::vector<uint8_t>& buffer) { return readData(buffer.data(), buffer.size()); }

bool SocketControl::readData(uint8_t* memory, size_t length) {
  const auto connection = stream();
  if (!connection) return false;
  // Zero bytes succeed without a read, though only while a stream is held. 4096 bytes get 60 + 4 =
  // 64 s.
  return length == 0 || connection->readExactly(memory, length, deadlineForLength(length));
}

size_t SocketControl::readSome(uint8_t* memory, size_t length, Deadline deadline) {
  const auto connection = stream();
  return connection ? connection->readSome(memory, length, deadline) : 0;
}

bool SocketControl::writeData(const std::vector<uint8_t>& bytes) { return writeData(bytes.data(), bytes.size()); }

bool SocketControl::writeData(const uint8_t* memory, size_t length) {
  const auto connection = stream();
  if (!connection) return false;
  return length == 0 || connection->writeAll(memory, length, deadlineForLength(length));
}

bool SocketControl::closeSocket() {
  std::shared_ptr<TcpStream> closing;
  {
    std::lock_guard lock(mutex_);
    closing = std::move(stream_);
  }
  // Outside the lock; an operation still waiting holds its own reference, so the stream object
  // outlives this call.
  if (closing) closing->shutdown();
  return true;
}

void SocketControl::setSocket(std::unique_ptr<TcpStream> stream, bool connectSuccess) {
  std::lock_guard lock(mutex_);
  stream_ = connectSuccess ? std::shared_ptr<TcpStream>(std::move(stream)) : nullptr;
}
