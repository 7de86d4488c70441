#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/projector/data/records/UDPBroadCastInfo.h"
#include "app/projector/data/records/diffInfo.h"
#include "platform/net/AsyncTcpSocket.h"
#include "platform/net/AsyncUdpSocket.h"

class SocketConnector;

class SocketConnectorDelegate {
 public:
  virtual ~SocketConnectorDelegate() = default;
  virtual void willConnectToHost(SocketConnector&, const std::string& /*host*/) {}
  // Sent with true as soon as the TCP connection is up, before the PC has replied.
  virtual void didHandShake(SocketConnector&, bool /*success*/) {}
  virtual void socketConnectorDidDisconnect(SocketConnector&) {}
};

// Finds projection PCs by their UDP announcements (listening role) and mirrors the
// screen to one of them (link role): the 8-byte handshake, the screen size after the
// PC's reply 6, then one frame after another. Socket callbacks run on the main queue;
// `sendData` may be called from any thread.
class SocketConnector : public AsyncTcpSocketDelegate,
                        public AsyncUdpSocketDelegate,
                        public std::enable_shared_from_this<SocketConnector> {
 public:
  static constexpr int kAnnouncePort = 7001;
  static constexpr int kLinkPort = 7003;
  static constexpr double kWriteTimeout = 15;

  static std::shared_ptr<SocketConnector> create();
  ~SocketConnector() override;

  // Ports and the listening address, injectable (tests use free ports on 127.0.0.1).
  void setPorts(int announcePort, int linkPort, std::string listenAddress = "0.0.0.0");
  // The screen size sent after the handshake, in pixels; the device profile's by default.
  void setScreenSize(uint32_t width, uint32_t height);

  void scan();
  void stopScan();
  // The port the PC announcements are heard on (0 when not listening).
  int listeningPort() const { return listener_ ? listener_->localPort() : 0; }
  void connectToHost(const std::string& host);
  // Sends one frame (its fields taken now) once the link is available. Frames sent
  // while the link is connecting wait and go out, in order, after the screen size;
  // they are dropped when the link closes or another one is opened. Tile frames are
  // dropped until the link's first full frame (every link starts from a whole screen),
  // and a new full frame replaces the waiting ones.
  void sendData(const diffInfo& record);
  // Frames waiting for the link to become available.
  size_t waitingFrameCount() const;
  bool isConnected() const;
  void disconnect();

  std::weak_ptr<SocketConnectorDelegate> deleage() const { return deleage_; }
  void setDeleage(std::weak_ptr<SocketConnectorDelegate> delegate) { deleage_ = std::move(delegate); }
  const std::vector<std::shared_ptr<UDPBroadCastInfo>>& UDPConnectionArray() const { return pcs_; }
  std::shared_ptr<UDPBroadCastInfo> TCPConnectionInfo() const { return link_; }
  bool connectionAvailable() const { return available_; }

  // Called back when the link becomes available, so the frame builder makes its next
  // frame full (the application sets it to `ImageDiff::requestFullFrame`).
  void setFullFrameRequest(std::function<void()> request) { fullFrameRequest_ = std::move(request); }

  // Socket callbacks.
  void udpSocketDidReceive(AsyncUdpSocket&, std::vector<uint8_t> data, const std::string&, int) override;
  void socketDidConnect(AsyncTcpSocket& socket, const std::string& host, int port) override;
  void socketDidRead(AsyncTcpSocket& socket, std::vector<uint8_t> data, long tag) override;
  void socketDidDisconnect(AsyncTcpSocket& socket, const std::string& error) override;

 private:
  SocketConnector() = default;

  int announcePort_ = kAnnouncePort;
  int linkPort_ = kLinkPort;
  std::string listenAddress_ = "0.0.0.0";
  uint32_t screenWidth_ = 0, screenHeight_ = 0;
  bool screenSizeSet_ = false;

  std::unique_ptr<AsyncUdpSocket> listener_;
  std::vector<std::shared_ptr<UDPBroadCastInfo>> pcs_;

  std::shared_ptr<AsyncTcpSocket> socket_;
  std::shared_ptr<UDPBroadCastInfo> link_;
  std::atomic<bool> available_{false};
  std::function<void()> fullFrameRequest_;
  // Held while one frame's writes are queued and while the link changes, so frames never
  // interleave and none goes to a socket being replaced.
  mutable std::mutex sendMutex_;
  std::shared_ptr<AsyncTcpSocket> sendSocket_;
  bool sentFullFrame_ = false;
  // Under sendMutex_: frames waiting for the link, a full frame and the tiles after it,
  // and their bytes (capped: past the cap they are dropped, the link's first frame is
  // full anyway).
  bool linkOpen_ = false;  // a link is being made or is up
  std::vector<diffInfo> waiting_;
  size_t waitingBytes_ = 0;
  static constexpr size_t kMaxWaitingBytes = 32u << 20;
  void writeFrameLocked(const diffInfo& record);
  void dropWaitingLocked();
  std::weak_ptr<SocketConnectorDelegate> deleage_;
};
