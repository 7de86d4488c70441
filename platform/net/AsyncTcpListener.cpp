/*
 * Accepts TCP connections on one worker thread and hands them to the delegate on its queue.
 * `listen` opens the descriptor and starts the worker, which waits in `poll` on that descriptor
 * and on a waker, and posts one block per accepted connection. The block reaches the listener
 * through `alive` and the delegate through a weak pointer. `close` drops `alive` before it stops
 * the worker, so a connection whose block runs later is closed instead of delivered.
 */
#include "platform/net/AsyncTcpListener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "platform/net/AsyncTcpSocket.h"
#include "platform/net/TcpStream.h"
#include "platform/net/detail/SocketDescriptors.h"

void AsyncTcpListenerDelegate::listenerDidAcceptStream(AsyncTcpListener& listener, std::unique_ptr<TcpStream> stream,
                                                       const std::string& peerHost) {
  // The socket starts without a delegate, and received bytes wait in the kernel until a read is
  // queued.
  listenerDidAccept(listener, AsyncTcpSocket::adopt(stream->release(), {}, DispatchQueue::main()), peerHost);
}

class AsyncTcpListener::Impl {
 public:
  std::weak_ptr<AsyncTcpListenerDelegate> delegate;
  DispatchQueue queue;
  mutable std::mutex mutex;
  int fd = -1;
  int port = 0;
  bool stopping = false;
  // Set while the listener lives; posted accepts check it so none reaches a dead listener.
  std::shared_ptr<AsyncTcpListener*> alive;
  socket_detail::Waker waker;
  std::thread worker;

  Impl(std::weak_ptr<AsyncTcpListenerDelegate> d, DispatchQueue q) : delegate(std::move(d)), queue(std::move(q)) {}

  // The join comes before the descriptor is closed: otherwise the worker could poll a number the
  // system has since given to something else. The mutex is free during the join because the worker
  // needs it to see `stopping`. Resetting the fields lets `listen` be called again.
  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    waker.signal();
    if (worker.joinable()) worker.join();
    std::lock_guard lock(mutex);
    if (fd >= 0) ::close(fd);
    fd = -1;
    port = 0;
    stopping = false;
  }

  void run(int listenFd) {
    for (;;) {
      pollfd fds[2] = {{listenFd, POLLIN, 0}, {waker.fd(), POLLIN, 0}};
      const int ready = ::poll(fds, 2, -1);
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
      }
      if (fds[1].revents) waker.drain();
      if (ready <= 0 || !(fds[0].revents & POLLIN)) continue;
      sockaddr_storage peer{};
      socklen_t length = sizeof peer;
      const int accepted = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
      if (accepted < 0) continue;
      const std::string host = socket_detail::hostOf(reinterpret_cast<sockaddr*>(&peer));
      std::weak_ptr<AsyncTcpListener*> weakAlive;
      {
        std::lock_guard lock(mutex);
        // Copied under the mutex because `close` resets it. If that has already happened, the weak
        // pointer is empty and the block closes the connection.
        weakAlive = alive;
      }
      queue.async([weakAlive, accepted, host, target = delegate]() {
        const auto listener = weakAlive.lock();
        const auto d = target.lock();
        if (!listener || !d) {
          ::close(accepted);
          return;
        }
        d->listenerDidAcceptStream(**listener, std::make_unique<TcpStream>(accepted), host);
      });
    }
  }
};

AsyncTcpListener::AsyncTcpListener(std::weak_ptr<AsyncTcpListenerDelegate> delegate, DispatchQueue queue)
    : impl_(std::make_unique<Impl>(std::move(delegate), std::move(queue))) {}

AsyncTcpListener::~AsyncTcpListener() { close(); }

bool AsyncTcpListener::listen(int port, const std::string& bindAddress) {
  const auto address = socket_detail::numericAddress(bindAddress, port);
  if (!address) return false;
  std::lock_guard lock(impl_->mutex);
  if (impl_->fd >= 0) return false;
  const int fd = ::socket(address->family(), SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // After a failure `impl_->fd` is still -1, so `listen` can be tried again.
  if (::bind(fd, address->get(), address->length) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    ::close(fd);
    return false;
  }
  // With port 0 the system picks the port, so the real number is read back from the socket.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  impl_->fd = fd;
  impl_->port = socket_detail::portOf(reinterpret_cast<sockaddr*>(&bound));
  impl_->alive = std::make_shared<AsyncTcpListener*>(this);
  impl_->worker = std::thread([impl = impl_.get(), fd] { impl->run(fd); });
  return true;
}

void AsyncTcpListener::close() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->alive.reset();
  }
  impl_->stop();
}

int AsyncTcpListener::port() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->port;
}
