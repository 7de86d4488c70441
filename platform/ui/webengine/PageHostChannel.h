#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/core/Json.h"

// One message between the client and its page host: a header (a JSON object
// naming the operation and the page it is for), bytes that travel as they are (a
// document, a script, its answer) and at most one file descriptor passed along (a
// frame's shared memory).
struct PageHostMessage {
  Json header;
  std::string bytes;
  int fd = -1;  // belongs to whoever holds the message

  PageHostMessage() = default;
  explicit PageHostMessage(Json h, std::string b = {}) : header(std::move(h)), bytes(std::move(b)) {}
  PageHostMessage(PageHostMessage&& other) noexcept;
  PageHostMessage& operator=(PageHostMessage&& other) noexcept;
  PageHostMessage(const PageHostMessage&) = delete;
  PageHostMessage& operator=(const PageHostMessage&) = delete;
  ~PageHostMessage();
  // Hands the descriptor over to the caller (-1 when there is none).
  int takeFd();
};

// One end of the Unix stream socket between the client and its page host. Each
// message is framed as the lengths of its header and bytes, then both; a passed
// descriptor rides on the first byte of its message, so descriptors arrive in the
// order of their messages.
class PageHostChannel {
 public:
  static constexpr size_t kMaxHeaderBytes = 1u << 20;
  static constexpr size_t kMaxMessageBytes = 64u << 20;

  explicit PageHostChannel(int socket) : socket_(socket) {}
  ~PageHostChannel();
  PageHostChannel(const PageHostChannel&) = delete;
  PageHostChannel& operator=(const PageHostChannel&) = delete;

  int socket() const { return socket_; }
  // Writes the whole message (blocking); false once the peer is gone. Does not
  // take the message's descriptor: it is duplicated into the peer.
  bool send(const PageHostMessage& message);
  // Reads what arrives (blocking until something does when `wait`); false once the
  // peer is gone or broke the framing.
  bool receive(bool wait);
  // The next whole message read so far.
  std::optional<PageHostMessage> next();
  // Ends both directions: the reading side of either end then sees the end.
  void shutdown();

 private:
  int socket_;
  std::string input_;
  size_t inputStart_ = 0;
  std::deque<int> fds_;
};
