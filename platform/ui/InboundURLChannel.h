#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// The way a later start of the client ("client --open-url URL", which the
// desktop's URL handler runs) hands a URL to the client that is already running:
// a Unix socket in the app home's tmp folder. The socket file is 0600 inside the
// 0700 home, and the listener hears only peers of its own user (SO_PEERCRED).
// A message is the URL, a NUL byte and the source application's name, ended by
// the sender closing its side; the answer is "accepted" or "refused".
class InboundURLChannel {
 public:
  enum class SendResult { Accepted, Refused, NoListener, Failed };
  // Called on the channel's own thread; answers whether the URL is taken.
  using Acceptor = std::function<bool(const std::string& url, const std::string& sourceApplication)>;

  InboundURLChannel() = default;
  ~InboundURLChannel();
  InboundURLChannel(const InboundURLChannel&) = delete;
  InboundURLChannel& operator=(const InboundURLChannel&) = delete;

  // Starts listening at socketPath(). False when another client listens there or
  // the socket cannot be made.
  bool listen(Acceptor acceptor);
  void stop();
  bool isListening() const { return listenFd_ >= 0; }

  // Hands a URL to the listener of this app home.
  static SendResult send(const std::string& url, const std::string& sourceApplication,
                         double timeoutSeconds = 5.0);
  static std::string socketPath();

  static constexpr const char* kSocketName = "inbound-url.sock";
  static constexpr size_t kMaxMessageBytes = 64 * 1024;

 private:
  void serve();
  void answer(int connection);

  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::string path_;
  Acceptor acceptor_;
  std::thread thread_;
};
