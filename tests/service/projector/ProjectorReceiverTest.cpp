#include "service/projector/ProjectorReceiver.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "tests/support/LoopbackPort.h"

namespace {

std::vector<uint8_t> receiverTestWords(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes;
  for (int32_t w : words)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i)));
  return bytes;
}

// A connection to the receiver that writes the bytes; the caller closes it.
int receiverTestSend(int port, const std::vector<uint8_t>& bytes) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to = loopback_port::address(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ||
      ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
    ::close(fd);
    return -1;
  }
  return fd;
}

ProjectorReceiver::Options receiverTestOptions() {
  ProjectorReceiver::Options options;
  options.port = 0;
  options.announcePort = 0;
  return options;
}

TEST(ProjectorReceiver, FinishedConnectionsKeepNoThread) {
  ProjectorReceiver receiver(receiverTestOptions());
  ASSERT_TRUE(receiver.start());
  constexpr int kConnections = 40;
  for (int i = 0; i < kConnections; ++i) {
    const int fd = receiverTestSend(receiver.port(), receiverTestWords({23, 0}));
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  ASSERT_TRUE(receiver.waitFor([](const auto& c) { return c.closes == kConnections; }, 60));
  EXPECT_TRUE(receiver.waitForIdle(60));
  EXPECT_EQ(receiver.connectionThreads(), 0u);

  // Open ones hold theirs until they end, from either side.
  std::vector<int> open;
  for (const auto& bytes : {receiverTestWords({6, 0}), receiverTestWords({18, 0}), std::vector<uint8_t>{6}}) {
    open.push_back(receiverTestSend(receiver.port(), bytes));
    ASSERT_GE(open.back(), 0);
  }
  ASSERT_TRUE(receiver.waitFor([](const auto& c) { return c.links == 1; }, 60));
  EXPECT_GE(receiver.connectionThreads(), 1u);
  for (int fd : open) ::close(fd);
  EXPECT_TRUE(receiver.waitForIdle(60));
  receiver.stop();
}

}  // namespace
