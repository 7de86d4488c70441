#include "platform/ui/webengine/PageHostChannel.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

PageHostMessage::PageHostMessage(PageHostMessage&& other) noexcept
    : header(std::move(other.header)), bytes(std::move(other.bytes)), fd(other.takeFd()) {}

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

void putLength(std::string& out, size_t length) {
  const auto n = static_cast<uint32_t>(length);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((n >> shift) & 0xff));
}

size_t readLength(const char* in) {
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return n;
}

// Writes the parts in order as one stream (the message's bytes are not copied into
// a frame of their own); the descriptor rides on the first byte.
bool writeAll(int socket, iovec* parts, size_t count, int fd) {
  while (count > 0) {
    if (parts[0].iov_len == 0) {
      ++parts;
      --count;
      continue;
    }
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = count;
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
    const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    fd = -1;  // passed with the first bytes
    size_t left = static_cast<size_t>(sent);
    while (count > 0 && left >= parts[0].iov_len) {
      left -= parts[0].iov_len;
      ++parts;
      --count;
    }
    if (count > 0) {
      parts[0].iov_base = static_cast<char*>(parts[0].iov_base) + left;
      parts[0].iov_len -= left;
    }
  }
  return true;
}

}  // namespace page_host_channel_detail

PageHostChannel::~PageHostChannel() {
  for (int fd : fds_) ::close(fd);
  if (socket_ >= 0) ::close(socket_);
}

bool PageHostChannel::send(const PageHostMessage& message) {
  using namespace page_host_channel_detail;
  std::string text;
  if (message.fd >= 0) {
    Json header = message.header;
    header["fd"] = true;
    text = jsonCompact(header);
  } else {
    text = jsonCompact(message.header);
  }
  if (text.size() > kMaxHeaderBytes || message.bytes.size() > kMaxMessageBytes) return false;
  std::string front;
  front.reserve(8 + text.size());
  putLength(front, text.size());
  putLength(front, message.bytes.size());
  front += text;
  iovec parts[2] = {{front.data(), front.size()},
                    {const_cast<char*>(message.bytes.data()), message.bytes.size()}};
  return writeAll(socket_, parts, 2, message.fd);
}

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
      return !wait && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry; entry = CMSG_NXTHDR(&message, entry)) {
      if (entry->cmsg_level != SOL_SOCKET || entry->cmsg_type != SCM_RIGHTS) continue;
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
    if (input_.size() - inputStart_ >= 8) {
      const size_t headerLength = page_host_channel_detail::readLength(input_.data() + inputStart_);
      const size_t bytesLength = page_host_channel_detail::readLength(input_.data() + inputStart_ + 4);
      if (headerLength > kMaxHeaderBytes || bytesLength > kMaxMessageBytes) return false;
      // A long message is read into room made for it once.
      input_.reserve(inputStart_ + 8 + headerLength + bytesLength);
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
  if (available < 8 + headerLength + bytesLength) return std::nullopt;
  PageHostMessage message;
  auto header = parseJsonLenient(std::string_view(start + 8, headerLength));
  message.header = header && header->is_object() ? std::move(*header) : Json::object();
  message.bytes.assign(start + 8 + headerLength, bytesLength);
  inputStart_ += 8 + headerLength + bytesLength;
  if (message.header.value("fd", false) && !fds_.empty()) {
    message.fd = fds_.front();
    fds_.pop_front();
  }
  if (inputStart_ > (1u << 20) && inputStart_ * 2 > input_.size()) {
    input_.erase(0, inputStart_);
    inputStart_ = 0;
  }
  return message;
}

void PageHostChannel::shutdown() {
  if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
}
