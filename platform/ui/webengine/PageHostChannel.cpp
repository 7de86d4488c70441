/*
 * Carries framed messages, with optional file descriptors, over a Unix stream socket. Sending
 * builds one contiguous frame and writes it out in full. Receiving is split in two: receive()
 * appends raw bytes and queues descriptors, and next() cuts whole messages from that buffer and
 * pairs them with the queue. One receive() may complete several messages or none, so next() is to
 * be called until it returns nothing before waiting again.
 */
#include "platform/ui/webengine/PageHostChannel.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

PageHostMessage::PageHostMessage(PageHostMessage&& other) noexcept
    : header(std::move(other.header)), bytes(std::move(other.bytes)), fd(other.takeFd()) {}

// The descriptor held so far is closed before the other's is taken. The self check keeps an object
// from closing the descriptor it is about to keep.
PageHostMessage& PageHostMessage::operator=(PageHostMessage&& other) noexcept {
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    header = std::move(other.header);
    bytes = std::move(other.bytes);
    fd = other.takeFd();
  }
  return *this;
}

PageHostMessage::~PageHostMessage() {
  if (fd >= 0) ::close(fd);
}

int PageHostMessage::takeFd() {
  const int taken = fd;
  fd = -1;
  return taken;
}

namespace page_host_channel_detail {

// Writes four bytes, lowest first, whatever the machine's byte order: 300 becomes 2c 01 00 00.
void putLength(std::string& out, size_t length) {
  const auto n = static_cast<uint32_t>(length);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((n >> shift) & 0xff));
}

size_t readLength(const char* in) {
  uint32_t n = 0;
  // Without the cast through unsigned char, a byte of 0x80 or above could be sign-extended and
  // spoil the higher bits.
  for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return n;
}

// The stream may accept only part of the data, so this loops over the rest. The caller's
// descriptor stays open.
bool writeAll(int socket, const char* data, size_t size, int fd) {
  while (size > 0) {
    iovec part{const_cast<char*>(data), size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
      message.msg_control = control;
      message.msg_controllen = sizeof(control);
      cmsghdr* entry = CMSG_FIRSTHDR(&message);
      entry->cmsg_level = SOL_SOCKET;
      entry->cmsg_type = SCM_RIGHTS;
      entry->cmsg_len = CMSG_LEN(sizeof(int));
      std::memcpy(CMSG_DATA(entry), &fd, sizeof(int));
    }
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would end
    // the process.
    const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    fd = -1;  // passed with the first bytes
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

}  // namespace page_host_channel_detail

PageHostChannel::~PageHostChannel() {
  // Descriptors that arrived but were never claimed by next() still belong to the channel.
  for (int fd : fds_) ::close(fd);
  if (socket_ >= 0) ::close(socket_);
}

bool PageHostChannel::send(const PageHostMessage& message) {
  using namespace page_host_channel_detail;
  // Works on a copy, so the "fd" mark that tells the peer's next() to claim a descriptor doesn't
  // show up in the caller's message.
  Json header = message.header;
  if (message.fd >= 0) header["fd"] = true;
  const std::string text = jsonCompact(header);
  // Refused before a byte is written, so the stream stays in step and later messages can still be
  // sent.
  if (text.size() > kMaxHeaderBytes || message.bytes.size() > kMaxMessageBytes) return false;
  std::string frame;
  frame.reserve(8 + text.size() + message.bytes.size());
  putLength(frame, text.size());
  putLength(frame, message.bytes.size());
  frame += text;
  frame += message.bytes;
  return writeAll(socket_, frame.data(), frame.size(), message.fd);
}

// Does one successful read of at most 64 KiB per call; the loop only repeats interrupted calls.
bool PageHostChannel::receive(bool wait) {
  char buffer[64 * 1024];
  for (;;) {
    iovec part{buffer, sizeof(buffer)};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 8)] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    const ssize_t got = ::recvmsg(socket_, &message, MSG_CMSG_CLOEXEC | (wait ? 0 : MSG_DONTWAIT));
    if (got < 0) {
      if (errno == EINTR) continue;
      // Without waiting, an empty socket is no failure: true then means only that the channel is
      // still usable.
      return !wait && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry; entry = CMSG_NXTHDR(&message, entry)) {
      if (entry->cmsg_level != SOL_SOCKET || entry->cmsg_type != SCM_RIGHTS) continue;
      // One control entry can carry several descriptors; its length without the header gives their
      // number.
      const size_t count = (entry->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (size_t i = 0; i < count; ++i) {
        int fd = -1;
        std::memcpy(&fd, CMSG_DATA(entry) + i * sizeof(int), sizeof(int));
        fds_.push_back(fd);
      }
    }
    if (got == 0) return false;
    if (inputStart_ > 0 && inputStart_ == input_.size()) {
      input_.clear();
      inputStart_ = 0;
    }
    input_.append(buffer, static_cast<size_t>(got));
    // Checks the lengths of the frontmost unread frame as soon as its 8-byte prefix is in, rather
    // than buffering an oversized body first.
    if (input_.size() - inputStart_ >= 8) {
      const size_t headerLength = page_host_channel_detail::readLength(input_.data() + inputStart_);
      const size_t bytesLength = page_host_channel_detail::readLength(input_.data() + inputStart_ + 4);
      if (headerLength > kMaxHeaderBytes || bytesLength > kMaxMessageBytes) return false;
    }
    return true;
  }
}

std::optional<PageHostMessage> PageHostChannel::next() {
  using namespace page_host_channel_detail;
  const size_t available = input_.size() - inputStart_;
  if (available < 8) return std::nullopt;
  const char* start = input_.data() + inputStart_;
  const size_t headerLength = readLength(start), bytesLength = readLength(start + 4);
  // A header of 20 bytes with 100 bytes of content needs 128 available; until then nothing is
  // consumed.
  if (available < 8 + headerLength + bytesLength) return std::nullopt;
  PageHostMessage message;
  auto header = parseJsonLenient(std::string_view(start + 8, headerLength));
  // A header that doesn't parse to an object becomes an empty one, yet its frame is consumed, so
  // the following message is still found.
  message.header = header && header->is_object() ? std::move(*header) : Json::object();
  message.bytes.assign(start + 8 + headerLength, bytesLength);
  inputStart_ += 8 + headerLength + bytesLength;
  if (message.header.value("fd", false) && !fds_.empty()) {
    message.fd = fds_.front();
    fds_.pop_front();
  }
  // Consumed bytes are dropped only past 1 MiB and when they outweigh the unread rest, which keeps
  // the cost of moving that rest low.
  if (inputStart_ > (1u << 20) && inputStart_ * 2 > input_.size()) {
    input_.erase(0, inputStart_);
    inputStart_ = 0;
  }
  return message;
}

// The descriptor itself stays open until the destructor, so its number can't be reused while a
// receive() is blocked on it.
void PageHostChannel::shutdown() {
  if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
}
