/*
 * Runs the asynchronous TCP socket, TCP listener and UDP socket against each other on the loopback
 * address. Calls only queue work; the results arrive as delegate calls on the main queue, where a
 * recorder object stores them. Each test therefore turns the main run loop until the recorder
 * holds what it waits for, and only then compares.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/AsyncTcpListener.h"
#include "platform/net/AsyncTcpSocket.h"
#include "platform/net/AsyncUdpSocket.h"
#include "tests/support/LoopbackPort.h"

namespace {

// One recorder serves all three delegate roles. Tests make a separate one for each side whose
// events must not mix.
struct AsyncSocketEvents : AsyncTcpSocketDelegate, AsyncTcpListenerDelegate, AsyncUdpSocketDelegate {
  bool connected = false;
  std::vector<std::vector<uint8_t>> reads;
  std::vector<long> writes;
  // The optional tells a socket that has not closed from one that closed with an empty error text.
  std::optional<std::string> closed;
  std::vector<std::shared_ptr<AsyncTcpSocket>> accepted;
  std::vector<std::string> acceptedFrom;
  std::vector<std::pair<std::string, std::string>> datagrams;  // text, source

  void socketDidConnect(AsyncTcpSocket&, const std::string&, int) override { connected = true; }
  void socketDidRead(AsyncTcpSocket&, std::vector<uint8_t> data, long) override { reads.push_back(std::move(data)); }
  void socketDidWrite(AsyncTcpSocket&, long tag) override { writes.push_back(tag); }
  void socketDidDisconnect(AsyncTcpSocket&, const std::string& error) override { closed = error; }
  void listenerDidAccept(AsyncTcpListener&, std::shared_ptr<AsyncTcpSocket> socket, const std::string& host) override {
    // Holding the shared pointer keeps the accepted connection alive after this callback returns.
    accepted.push_back(std::move(socket));
    acceptedFrom.push_back(host);
  }
  void udpSocketDidReceive(AsyncUdpSocket&, std::vector<uint8_t> data, const std::string& host, int) override {
    datagrams.emplace_back(std::string(data.begin(), data.end()), host);
  }
};

std::vector<uint8_t> asyncSocketBytes(const std::string& text) { return {text.begin(), text.end()}; }

class AsyncSocketTest : public ::testing::Test {
 protected:
  // The main loop is shared by all tests in the process, so it is reset before the next one uses
  // it.
  void TearDown() override { RunLoop::main().reset(); }
  std::shared_ptr<AsyncSocketEvents> events = std::make_shared<AsyncSocketEvents>();
};

TEST_F(AsyncSocketTest, QueuedWritesGoOutOnceConnectedAndExactReadsCollectSplitBytes) {
  auto serverEvents = std::make_shared<AsyncSocketEvents>();
  AsyncTcpListener listener(serverEvents, DispatchQueue::main());
  // Port 0 lets the system pick a free port, which the listener reports afterwards; no fixed
  // number can collide with another program.
  ASSERT_TRUE(listener.listen(0, "127.0.0.1"));

  auto socket = AsyncTcpSocket::create(events, DispatchQueue::main());
  ASSERT_TRUE(socket->connect("127.0.0.1", listener.port(), 5));
  socket->write(asyncSocketBytes("hello"), 5, 1);  // before the connection is up
  // Asks for six bytes, more than either of the peer's writes brings, so the read can complete
  // only by joining "wor" and "ld!".
  socket->readExactly(6, 5, 2);
  // The two ends learn of the connection in separate callbacks of no fixed order, so both are
  // awaited.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !serverEvents->accepted.empty() && events->connected; }));
  EXPECT_EQ(serverEvents->acceptedFrom[0], "127.0.0.1");
  EXPECT_EQ(socket->connectedHost(), "127.0.0.1");

  // A reference into the vector, valid as long as no further accept makes it grow; only one client
  // connects here.
  auto& peer = serverEvents->accepted[0];
  // The accepted socket needs its delegate before the read below is queued, as that is where its
  // data is reported.
  peer->setDelegate(serverEvents, DispatchQueue::main());
  peer->readExactly(5, 5, 7);
  peer->write(asyncSocketBytes("wor"), 5, 8);
  peer->write(asyncSocketBytes("ld!"), 5, 9);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !events->reads.empty() && !serverEvents->reads.empty(); }));
  EXPECT_EQ(serverEvents->reads[0], asyncSocketBytes("hello"));
  EXPECT_EQ(events->reads[0], asyncSocketBytes("world!"));
  // Only the client's own write, tag 1, may be listed. The peer's tags 8 and 9 go to the other
  // recorder.
  EXPECT_EQ(events->writes, std::vector<long>{1});

  peer->disconnect();  // the peer's close reaches the other side without a read queued
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->closed.has_value(); }));
  // Even an orderly close by the other end is reported with a text, not with an empty string.
  EXPECT_FALSE(events->closed->empty());
  EXPECT_FALSE(socket->isConnected());
}

TEST_F(AsyncSocketTest, FailuresCloseWithAnError) {
  // Nobody listens: the connect fails later and is reported as a close.
  auto refused = AsyncTcpSocket::create(events, DispatchQueue::main());
  // True means only that the attempt has started; the refusal arrives later through the delegate.
  ASSERT_TRUE(refused->connect("127.0.0.1", loopback_port::freePort(), 5));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->closed.has_value(); }));
  EXPECT_FALSE(events->connected);

  // Names and bad ports are refused at once, with no callback.
  auto other = AsyncTcpSocket::create(events, DispatchQueue::main());
  EXPECT_FALSE(other->connect("localhost", 80, 1));
  // 70000 lies above 65535, the highest port number, so it has to be rejected and not cut down to
  // 16 bits.
  EXPECT_FALSE(other->connect("127.0.0.1", 70000, 1));

  // A read that sees nothing within its time-out closes the socket.
  auto serverEvents = std::make_shared<AsyncSocketEvents>();
  AsyncTcpListener listener(serverEvents, DispatchQueue::main());
  ASSERT_TRUE(listener.listen(0, "127.0.0.1"));
  // A fresh recorder is needed because the first one already holds a close, which would end the
  // wait below at once.
  auto quiet = std::make_shared<AsyncSocketEvents>();
  auto socket = AsyncTcpSocket::create(quiet, DispatchQueue::main());
  ASSERT_TRUE(socket->connect("127.0.0.1", listener.port(), 5));
  // The listener accepts but nobody writes, so the 0.05 s for the four bytes run out while the
  // connection itself is fine.
  socket->readExactly(4, 0.05, 1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return quiet->closed.has_value(); }));
  EXPECT_EQ(*quiet->closed, "read timed out");
  EXPECT_TRUE(quiet->reads.empty());
}

TEST_F(AsyncSocketTest, UdpDatagramsArriveWithTheirSource) {
  AsyncUdpSocket receiver(events, DispatchQueue::main());
  ASSERT_TRUE(receiver.enableBroadcast(true));
  ASSERT_TRUE(receiver.bind(0, "127.0.0.1"));
  ASSERT_TRUE(receiver.beginReceiving());
  // The socket is bound already, so a second bind is refused even though port 0 would find a free
  // one.
  EXPECT_FALSE(receiver.bind(0, "127.0.0.1"));

  // The sender has no delegate and is not bound explicitly; sending needs neither.
  AsyncUdpSocket sender({}, DispatchQueue::main());
  ASSERT_TRUE(sender.sendTo(asyncSocketBytes("one"), "127.0.0.1", receiver.localPort()));
  ASSERT_TRUE(sender.sendTo(asyncSocketBytes("two"), "127.0.0.1", receiver.localPort()));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return events->datagrams.size() == 2; }));
  EXPECT_EQ(events->datagrams[0].first, "one");
  EXPECT_EQ(events->datagrams[1].first, "two");
  EXPECT_EQ(events->datagrams[0].second, "127.0.0.1");
}

}  // namespace
