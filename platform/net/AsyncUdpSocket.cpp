/*
 * Sends and receives IPv4 datagrams over one descriptor, created by the first method that needs
 * it. Sending happens directly on the caller's thread, while receiving needs `bind` and then
 * `beginReceiving`, which starts a worker that posts each datagram to the delegate's queue.
 * `alive` ties those posted blocks to the socket: once `stop` has reset it, blocks that have not
 * yet run deliver nothing.
 */
#include "platform/net/AsyncUdpSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "platform/net/detail/SocketDescriptors.h"

namespace {
// More than the 65507 bytes a UDP datagram over IPv4 can carry, so `recvfrom` cuts nothing off.
constexpr size_t kUdpDatagramMax = 65536;
}

class AsyncUdpSocket::Impl {
 public:
  std::weak_ptr<AsyncUdpSocketDelegate> delegate;
  DispatchQueue queue;
  mutable std::mutex mutex;
  int fd = -1;
  bool bound = false;
  bool stopping = false;
  std::shared_ptr<AsyncUdpSocket*> alive;
  socket_detail::Waker waker;
  std::thread worker;

  Impl(std::weak_ptr<AsyncUdpSocketDelegate> d, DispatchQueue q) : delegate(std::move(d)), queue(std::move(q)) {}

  int ensureFdLocked() {
    if (fd < 0) fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return fd;
  }

  void run(int socketFd) {
    std::vector<uint8_t> buffer(kUdpDatagramMax);
    for (;;) {
      pollfd fds[2] = {{socketFd, POLLIN, 0}, {waker.fd(), POLLIN, 0}};
      const int ready = ::poll(fds, 2, -1);
      std::weak_ptr<AsyncUdpSocket*> weakAlive;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        weakAlive = alive;
      }
      if (fds[1].revents) waker.drain();
      if (ready <= 0 || !(fds[0].revents & POLLIN)) continue;
      sockaddr_storage from{};
      socklen_t length = sizeof from;
      // MSG_DONTWAIT matters because the descriptor is blocking and Linux can drop a datagram with
      // a bad checksum after `poll` has announced it; the worker would then hang where the waker
      // cannot reach it. A result of 0 is an empty datagram and is delivered as such.
      const ssize_t got =
          ::recvfrom(socketFd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
      if (got < 0) continue;
      std::vector<uint8_t> data(buffer.begin(), buffer.begin() + got);
      const std::string host = socket_detail::hostOf(reinterpret_cast<sockaddr*>(&from));
      const int port = socket_detail::portOf(reinterpret_cast<sockaddr*>(&from));
      queue.async([weakAlive, target = delegate, data = std::move(data), host, port]() mutable {
        const auto socket = weakAlive.lock();
        const auto d = target.lock();
        if (socket && d) d->udpSocketDidReceive(**socket, std::move(data), host, port);
      });
    }
  }

  // Waits for the worker before closing the descriptor it polls. Afterwards the socket can be used
  // again, but with a new descriptor: `bind` and `enableBroadcast` have to be repeated.
  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      alive.reset();
    }
    waker.signal();
    if (worker.joinable()) worker.join();
    std::lock_guard lock(mutex);
    if (fd >= 0) ::close(fd);
    fd = -1;
    bound = false;
    stopping = false;
  }
};

AsyncUdpSocket::AsyncUdpSocket(std::weak_ptr<AsyncUdpSocketDelegate> delegate, DispatchQueue queue)
    : impl_(std::make_unique<Impl>(std::move(delegate), std::move(queue))) {}

AsyncUdpSocket::~AsyncUdpSocket() { impl_->stop(); }

// Works before or after `bind`. Without this option Linux refuses to send to a broadcast address.
bool AsyncUdpSocket::enableBroadcast(bool enable) {
  std::lock_guard lock(impl_->mutex);
  const int fd = impl_->ensureFdLocked();
  const int value = enable ? 1 : 0;
  return fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) == 0;
}

// Has to come before the first `sendTo`: sending from an unbound socket makes the system assign a
// port, and binding then fails.
bool AsyncUdpSocket::bind(int port, const std::string& address) {
  const auto where = socket_detail::numericAddress(address, port);
  if (!where || where->family() != AF_INET) return false;
  std::lock_guard lock(impl_->mutex);
  const int fd = impl_->ensureFdLocked();
  if (fd < 0 || impl_->bound) return false;
  if (::bind(fd, where->get(), where->length) != 0) return false;
  impl_->bound = true;
  return true;
}

bool AsyncUdpSocket::beginReceiving() {
  std::lock_guard lock(impl_->mutex);
  // A second call starts no second worker and returns true; an unbound socket gives false.
  if (!impl_->bound || impl_->worker.joinable()) return impl_->bound;
  impl_->alive = std::make_shared<AsyncUdpSocket*>(this);
  impl_->worker = std::thread([impl = impl_.get(), fd = impl_->fd] { impl->run(fd); });
  return true;
}

bool AsyncUdpSocket::sendTo(const std::vector<uint8_t>& data, const std::string& host, int port) {
  const auto where = socket_detail::numericAddress(host, port);
  if (!where || where->family() != AF_INET || port == 0) return false;
  std::lock_guard lock(impl_->mutex);
  const int fd = impl_->ensureFdLocked();
  // True means the kernel took the whole datagram, not that it arrived.
  return fd >= 0 && ::sendto(fd, data.data(), data.size(), 0, where->get(), where->length) ==
                        static_cast<ssize_t>(data.size());
}

void AsyncUdpSocket::close() { impl_->stop(); }

int AsyncUdpSocket::localPort() const {
  std::lock_guard lock(impl_->mutex);
  // 0 without a descriptor, and also while an open one has no port yet. After `bind` to port 0 or
  // a first `sendTo`, this is the port the system chose.
  if (impl_->fd < 0) return 0;
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(impl_->fd, reinterpret_cast<sockaddr*>(&bound), &length);
  return socket_detail::portOf(reinterpret_cast<sockaddr*>(&bound));
}
