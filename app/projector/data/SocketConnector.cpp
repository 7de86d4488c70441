/*
 * Gathers PCs from their UDP announcements, holds one TCP link to a chosen PC and sends screen
 * frames over it. A link goes through fixed steps: connectToHost queues command 6, the PC's reply
 * is answered with the screen size, and only then do frames flow. Frames given to sendData before
 * that wait in waiting_ and are flushed by socketDidRead. sendMutex_ guards what sendData shares
 * with the socket callbacks, which are delivered on the main queue.
 */
#include "app/projector/data/SocketConnector.h"

#include "platform/core/DeviceProfile.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace {

enum SocketConnectorTags : long { kConnectorHandshake = 1, kConnectorReply = 2, kConnectorScreenSize = 3, kConnectorFrame = 4 };

// Both words are little-endian: (6, 0) gives 06 followed by seven zero bytes, and a width of 1080
// (0x438) starts with 38 04 00 00.
std::vector<uint8_t> connectorWords(uint32_t first, uint32_t second) {
  std::vector<uint8_t> bytes(8);
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<uint8_t>(first >> (8 * i));
    bytes[4 + i] = static_cast<uint8_t>(second >> (8 * i));
  }
  return bytes;
}

bool connectorSameHost(const std::string& a, const std::string& b) { return Strings::lowercase(a) == Strings::lowercase(b); }

}  // namespace

std::shared_ptr<SocketConnector> SocketConnector::create() {
  return std::shared_ptr<SocketConnector>(new SocketConnector());
}

SocketConnector::~SocketConnector() {
  if (socket_) socket_->setDelegate({}, DispatchQueue::main());
}

void SocketConnector::setPorts(int announcePort, int linkPort, std::string listenAddress) {
  announcePort_ = announcePort;
  linkPort_ = linkPort;
  listenAddress_ = std::move(listenAddress);
}

void SocketConnector::setScreenSize(uint32_t width, uint32_t height) {
  screenWidth_ = width;
  screenHeight_ = height;
  screenSizeSet_ = true;
}

// The new listener replaces the old one, and the list is emptied, only after bind and receive both
// succeed; a failure leaves both as they were.
void SocketConnector::scan() {
  auto listener = std::make_unique<AsyncUdpSocket>(weak_from_this(), DispatchQueue::main());
  listener->enableBroadcast(true);
  if (!listener->bind(announcePort_, listenAddress_) || !listener->beginReceiving()) {
    Log::warning(stringWithFormat("projector: cannot listen for PCs on port %d", announcePort_));
    return;
  }
  listener_ = std::move(listener);
  pcs_.clear();
}

void SocketConnector::stopScan() { listener_.reset(); }

void SocketConnector::udpSocketDidReceive(AsyncUdpSocket&, std::vector<uint8_t> data, const std::string&, int) {
  auto info = UDPBroadCastInfo::fromAnnouncement(data);
  if (!info) return;
  for (const auto& known : pcs_)
    if (connectorSameHost(known->ip, info->ip)) return;  // a PC keeps the first name it announced
  pcs_.push_back(std::make_shared<UDPBroadCastInfo>(std::move(*info)));
}

void SocketConnector::connectToHost(const std::string& host) {
  // An empty ip marks a link still being made, since socketDidConnect fills it in. Until then
  // every request is ignored, even for another host; afterwards only one for the same host is.
  if (link_ && (link_->ip.empty() || connectorSameHost(link_->ip, host))) return;
  available_ = false;
  link_ = std::make_shared<UDPBroadCastInfo>();
  // The replaced socket loses its delegate, so its late disconnect cannot tear down the new link.
  // The callbacks also compare the socket for the same reason.
  if (socket_) socket_->setDelegate({}, DispatchQueue::main());
  auto socket = AsyncTcpSocket::create(weak_from_this(), DispatchQueue::main());
  {
    std::lock_guard lock(sendMutex_);
    sendSocket_.reset();
    sentFullFrame_ = false;
    dropWaitingLocked();
    // From here sendData may queue frames, although nothing can be sent before the reply.
    linkOpen_ = true;
  }
  socket_ = socket;
  if (!socket->connect(host, linkPort_, 0)) {
    Log::error(stringWithFormat("Error connecting: %@", "the address is not a numeric host"));
    // Nothing follows a refused request: forget the record, so a later pick can try again.
    {
      std::lock_guard lock(sendMutex_);
      linkOpen_ = false;
    }
    link_.reset();
    socket_.reset();
    return;
  }
  socket->write(connectorWords(6, 0), kWriteTimeout, kConnectorHandshake);
  socket->read(0, kConnectorReply);
}

void SocketConnector::socketDidConnect(AsyncTcpSocket& socket, const std::string& host, int) {
  if (&socket != socket_.get() || !link_) return;
  link_->ip = host;
  link_->serverName.clear();
  if (auto d = deleage_.lock()) d->didHandShake(*this, true);
}

void SocketConnector::socketDidRead(AsyncTcpSocket& socket, std::vector<uint8_t> data, long tag) {
  if (&socket != socket_.get() || tag != kConnectorReply) return;
  // The reply must begin with the little-endian word 6, the command echoed back.
  const bool accepted = data.size() >= 4 && data[0] == 6 && data[1] == 0 && data[2] == 0 && data[3] == 0;
  if (!accepted) {
    available_ = false;
    return;
  }
  uint32_t width = screenWidth_, height = screenHeight_;
  if (!screenSizeSet_) {
    const DeviceProfile profile = DeviceProfile::current();
    width = static_cast<uint32_t>(profile.pixelWidth());
    height = static_cast<uint32_t>(profile.pixelHeight());
  }
  // Written before the waiting frames are flushed, so the PC gets the size ahead of the first
  // frame.
  socket.write(connectorWords(width, height), kWriteTimeout, kConnectorScreenSize);
  {
    std::lock_guard lock(sendMutex_);
    sendSocket_ = socket_;
    sentFullFrame_ = false;
    for (const diffInfo& frame : waiting_) writeFrameLocked(frame);
    dropWaitingLocked();
    available_ = true;  // under the lock: no frame can start waiting after the ones sent
  }
  // Called after the lock is released, because the handler may lead to sendData, which takes
  // sendMutex_.
  if (fullFrameRequest_) fullFrameRequest_();
}

void SocketConnector::socketDidDisconnect(AsyncTcpSocket& socket, const std::string&) {
  if (&socket != socket_.get()) return;
  available_ = false;
  {
    std::lock_guard lock(sendMutex_);
    sendSocket_.reset();
    dropWaitingLocked();
    linkOpen_ = false;
  }
  socket_.reset();
  link_.reset();
  // Told last, when the link is already cleared, so the delegate may call connectToHost right
  // away.
  if (auto d = deleage_.lock()) d->socketConnectorDidDisconnect(*this);
}

// A record whose indexLength is not positive or differs from its data size is dropped. A
// symbolLength of 0 marks a full frame; others hold only changes and need a full one before them.
void SocketConnector::sendData(const diffInfo& record) {
  if (record.indexLength <= 0 || static_cast<size_t>(record.indexLength) != record.diffData.size()) return;
  const bool full = record.symbolLength == 0;
  std::lock_guard lock(sendMutex_);
  if (available_ && sendSocket_) {
    writeFrameLocked(record);
    return;
  }
  // No link yet, or one still waiting for the PC's reply: the frame waits for it.
  if (!linkOpen_) return;
  // A full frame makes the queue obsolete: with one full frame and two changes waiting, a new full
  // frame leaves just itself. A change with nothing waiting has no base and is dropped.
  if (full) dropWaitingLocked();
  else if (waiting_.empty()) return;
  const size_t bytes = record.diffData.size() + record.symbolData.size();
  if (waitingBytes_ + bytes > kMaxWaitingBytes) {
    // The whole queue goes, since losing one change would break those after it. Later changes are
    // then dropped until a full frame comes.
    dropWaitingLocked();
    return;
  }
  waiting_.push_back(record);
  waitingBytes_ += bytes;
}

size_t SocketConnector::waitingFrameCount() const {
  std::lock_guard lock(sendMutex_);
  return waiting_.size();
}

// The caller holds sendMutex_, which keeps header, table and data of one frame together. Changes
// are skipped until this link has carried a full frame.
void SocketConnector::writeFrameLocked(const diffInfo& record) {
  const bool full = record.symbolLength == 0;
  if (!full && !sentFullFrame_) return;
  sendSocket_->write(record.header(), kWriteTimeout, kConnectorFrame);
  if (record.symbolLength >= 1) sendSocket_->write(record.symbolData, kWriteTimeout, kConnectorFrame);
  sendSocket_->write(record.diffData, kWriteTimeout, kConnectorFrame);
  if (full) sentFullFrame_ = true;
}

void SocketConnector::dropWaitingLocked() {
  waiting_.clear();
  waitingBytes_ = 0;
}

bool SocketConnector::isConnected() const { return socket_ && socket_->isConnected(); }

void SocketConnector::disconnect() {
  if (socket_) socket_->disconnect();
}
