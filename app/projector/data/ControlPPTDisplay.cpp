/*
 * Carries two flows of traffic: exchanges that open a connection, send an 8-byte command and read
 * a little-endian answer, and pushes that come in through the listener and are read on threads of
 * their own. The two meet in the state under mutex_: sendPPTFile stores the path, slideFolder
 * turns it into a folder, and receivePages fills that folder and appends to pages_. The lock is
 * held only for short copies, not during network traffic or delegate calls. Errors inside an
 * exchange or push go through fail, which reaches the delegate until the destructor sets ending_.
 */
#include "app/projector/data/ControlPPTDisplay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/projector/data/SocketControl.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/SafePath.h"

namespace {

// Builds two little-endian words, the command and a zero: kNext (19) becomes 13 00 00 00 00 00 00
// 00 in hex. The shift is done on the unsigned value, so a negative command would keep its bit
// pattern.
std::vector<uint8_t> pptCommand(int32_t command) {
  std::vector<uint8_t> bytes(8, 0);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(command) >> (8 * i));
  return bytes;
}

// Reads four bytes as a signed little-endian word, highest byte first into the shift: 03 01 00 00
// gives 0x103, which is 259 (kTurned), and FF FF FF FF gives -1, the end mark of a push. The
// caller guarantees four readable bytes.
int32_t pptWord(const uint8_t* bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return static_cast<int32_t>(value);
}

// Only '/' separates; a path that ends in one gives an empty name.
std::string pptLastComponent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes the exchange's connection however the exchange ends.
struct PPTConnectionCloser {
  std::shared_ptr<SocketControl> connection;
  ~PPTConnectionCloser() { connection->closeSocket(); }
};

constexpr const char* kPPTExitText = "退出";

}  // namespace

// The listener is attached after construction because it needs a shared_ptr to the object, which
// does not exist yet inside the constructor. When listening fails the object is still returned and
// can send commands, but receives no pushes.
std::shared_ptr<ControlPPTDisplay> ControlPPTDisplay::create(int listenPort, int pcPort,
                                                             const std::string& listenAddress) {
  std::shared_ptr<ControlPPTDisplay> display(new ControlPPTDisplay(pcPort));
  display->listener_ = std::make_unique<AsyncTcpListener>(display, DispatchQueue::main());
  if (!display->listener_->listen(listenPort, listenAddress))
    Log::warning(stringWithFormat("projector: cannot listen for slides on port %d", listenPort));
  return display;
}

// The order matters. Dropping the listener comes first, then ending_ silences the delegate and the
// open pushes are taken out of the list. Closing them makes blocked reads return, so waitAll does
// not sit out their time-outs. The wait has to happen without mutex_, since the push threads take
// it themselves, and before the members go, since those threads use `this`.
ControlPPTDisplay::~ControlPPTDisplay() {
  listener_.reset();
  std::vector<std::weak_ptr<SocketControl>> open;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    open.swap(pushes_);
  }
  for (const auto& weak : open)
    if (auto connection = weak.lock()) connection->closeSocket();
  pushThreads_.waitAll();
}

// The returned shared_ptr keeps the delegate alive for the length of the call made on it. Null
// means the delegate is gone or the destructor has begun; callers then skip the callback.
std::shared_ptr<ControlPPTDelegate> ControlPPTDisplay::liveDelegate() const {
  std::lock_guard lock(mutex_);
  return ending_ ? nullptr : delegate_.lock();
}

std::string ControlPPTDisplay::ip() const {
  std::lock_guard lock(mutex_);
  return ip_;
}

void ControlPPTDisplay::setIp(std::string ip) {
  std::lock_guard lock(mutex_);
  ip_ = std::move(ip);
}

std::string ControlPPTDisplay::pptFilePath() const {
  std::lock_guard lock(mutex_);
  return pptFilePath_;
}

void ControlPPTDisplay::setPptFilePath(std::string path) {
  std::lock_guard lock(mutex_);
  pptFilePath_ = std::move(path);
}

int ControlPPTDisplay::listeningPort() const { return listener_ ? listener_->port() : 0; }

// Only the last component of the presentation's path is used, so /a/b/talk.ppt gives the folder
// talk.ppt under the temporary folder. Without a usable component there is no folder, and
// receivePages gives up.
std::optional<std::string> ControlPPTDisplay::slideFolder() const {
  const auto name = SafePath::component(pptLastComponent(pptFilePath()));
  if (!name) return std::nullopt;
  return AppHome::tmpPath() + "/" + *name;
}

// Always returns false, so an exchange can report and leave in one statement. `retry` is handed to
// the delegate as it is.
bool ControlPPTDisplay::fail(const std::string& message, bool retry) {
  if (auto d = liveDelegate()) d->ControlPPTDisplayWithSocketError(*this, message, retry);
  return false;
}

bool ControlPPTDisplay::isIpCanConnect() {
  auto connection = SocketControl::initWithIP(ip(), pcPort_);
  const bool connected = connection->connectWithTimeOut(10);
  connection->closeSocket();
  return connected;
}

// `turned` is true only when the second word of the answer is kTurned. Any other answer still
// counts as a successful exchange, so callers must look at both the result and `turned`. The exit
// flag is checked between the blocking steps, because a step under way does not look at it.
bool ControlPPTDisplay::executeAnimationCmd(int32_t command, bool& turned) {
  turned = false;
  auto connection = SocketControl::initWithIP(ip(), pcPort_);
  PPTConnectionCloser closer{connection};
  if (!connection->connectWithTimeOut(10)) return fail("网络异常，无法连接", true);
  if (ifNeedExit()) return false;
  if (!connection->writeData(pptCommand(command))) return fail("网络异常，无法发出命令", true);
  if (ifNeedExit()) return fail(kPPTExitText, true);
  std::vector<uint8_t> answer(8);
  if (!connection->readData(answer)) return fail("网络异常，无法接受命令", true);
  turned = pptWord(answer.data() + 4) == kTurned;
  return true;
}

// Best effort: a shorter connection time-out than the other exchanges, no answer read and no error
// reported.
void ControlPPTDisplay::closePPT() {
  auto connection = SocketControl::initWithIP(ip(), pcPort_);
  if (connection->connectWithTimeOut(2)) connection->writeData(pptCommand(kClose));
  connection->closeSocket();
}

// Layout: bytes 0 to 31 hold the name, zero-filled, bytes 32 to 35 the little-endian length, and
// the last four stay zero. A longer name is cut at 32 bytes, not characters, and then has no
// terminating zero. A length of 1000 is stored as E8 03 00 00.
std::vector<uint8_t> ControlPPTDisplay::fileInfoBlock(const std::string& name, int32_t length) {
  std::vector<uint8_t> block(40, 0);
  for (size_t i = 0; i < name.size() && i < 32; ++i) block[i] = static_cast<uint8_t>(name[i]);
  for (int i = 0; i < 4; ++i) block[32 + i] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i));
  return block;
}

// Sends the upload command, then the information block, and lets the PC's answer decide: kAccepted
// asks for the file's bytes, which a second kAccepted must confirm, while any other answer skips
// the transfer. Both ways end with a 4-byte page count. `pageNum` is written only on success.
bool ControlPPTDisplay::sendPPTFile(const std::string& path, int& pageNum) {
  {
    // Emptied before the PC can answer: its push may start before the page count is read.
    std::lock_guard lock(mutex_);
    pptFilePath_ = path;
    pages_.clear();
  }
  auto connection = SocketControl::initWithIP(ip(), pcPort_);
  PPTConnectionCloser closer{connection};
  if (!connection->connectWithTimeOut(10)) return fail("连接服务端失败", false);
  if (ifNeedExit()) return fail(kPPTExitText, false);
  if (!connection->writeData(pptCommand(kUpload))) return fail("网络异常,发送传输文件命令失败", false);
  if (ifNeedExit()) return fail(kPPTExitText, false);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return fail("网络异常，发送文件信息失败", false);
  // The length travels as a signed 32-bit word, so a larger file cannot be announced.
  if (!in.is_open() || file.size() > static_cast<size_t>(INT32_MAX)) return fail("网络异常，发送文件信息失败", false);
  if (!connection->writeData(fileInfoBlock(pptLastComponent(path), static_cast<int32_t>(file.size()))))
    return fail("网络异常，发送文件信息失败", false);
  if (ifNeedExit()) return fail(kPPTExitText, false);
  std::vector<uint8_t> reply(8);
  if (!connection->readData(reply)) return fail("网络异常，读取返回时失败", false);
  if (pptWord(reply.data() + 4) == kAccepted) {
    if (!connection->writeData(file)) return fail("网络异常，发送PPT文件失败", false);
    if (ifNeedExit()) return fail(kPPTExitText, false);
    if (!connection->readData(reply)) return fail("网络异常，网络收取命令失败", false);
    if (pptWord(reply.data() + 4) != kAccepted) return fail("服务端异常，服务保存PPT文件失败", false);
  }
  if (ifNeedExit()) return fail(kPPTExitText, false);
  std::vector<uint8_t> count(4);
  if (!connection->readData(count)) return fail("网络异常，读取PPT页码失败", false);
  std::lock_guard lock(mutex_);
  pageCount_ = pptWord(count.data());
  pageNum = pageCount_;
  return true;
}

// Indexes follow the order of arrival, from 0. No value means that the page has not arrived; an
// empty string means that it was pushed without a picture.
std::optional<std::string> ControlPPTDisplay::getPageImageFilePath(int index) const {
  std::lock_guard lock(mutex_);
  if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return std::nullopt;
  return pages_[static_cast<size_t>(index)];
}

size_t ControlPPTDisplay::receivedPageCount() const {
  std::lock_guard lock(mutex_);
  return pages_.size();
}

void ControlPPTDisplay::listenerDidAcceptStream(AsyncTcpListener&, std::unique_ptr<TcpStream> stream,
                                                const std::string& peer) {
  const std::string pc = ip();
  // Addresses are compared as text, so `ip` must be spelled the way the listener reports peers.
  // While no PC is set, every connection is refused.
  if (pc.empty() || peer != pc) {
    Log::warning(stringWithFormat("acceptNewSocket: refused a connection from %@", peer));
    stream->shutdown();
    return;
  }
  auto connection = SocketControl::initWithIP(peer, pcPort_);
  connection->setSocket(std::move(stream), true);
  Log::info("acceptNewSocket: 有新的连接");
  {
    std::lock_guard lock(mutex_);
    if (ending_) return;
    // The list holds weak pointers, so a finished push is freed by its own thread; its dead entry
    // is swept out at the next accept. Adding the new one under mutex_ lets the destructor find it
    // and close it.
    std::erase_if(pushes_, [](const std::weak_ptr<SocketControl>& open) { return open.expired(); });
    pushes_.push_back(connection);
  }
  // A push may wait a minute for each piece: it holds a thread of its own, never a
  // worker of the shared queues.
  pushThreads_.start([this, connection] {
    acceptNewSocket(*connection);
    connection->closeSocket();
  });
}

// Only the first word of the command is looked at. Anything but kPush is logged and left
// unanswered.
void ControlPPTDisplay::acceptNewSocket(SocketControl& connection) {
  std::vector<uint8_t> command(8);
  if (!connection.readData(command)) {
    Log::warning(stringWithFormat("acceptNewSocket Exception: %@", "没有接受到命令"));
    return;
  }
  const int32_t word = pptWord(command.data());
  Log::info(stringWithFormat("acceptNewSocket: 收到命令=[%x]", word));
  if (word == kPush) receivePages(connection);
}

bool ControlPPTDisplay::receivePicture(SocketControl& connection, size_t size, const std::string& path) {
  // Written under a temporary name and renamed when whole, so a cut push never leaves
  // half a picture in place of a slide.
  const std::string partial = path + ".part";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  // One deadline covers the whole picture, so bytes that trickle in do not extend it.
  const auto deadline = SocketControl::deadlineForLength(size);
  // The piece buffer grows with what arrives (to 64 KiB): a peer that declares much and
  // sends little holds little.
  std::vector<uint8_t> piece(std::min<size_t>(size, 4 * 1024));
  size_t left = size;
  while (left > 0 && out) {
    // Asking for no more than `left` keeps the next slide's header unread in the connection.
    const size_t got = connection.readSome(piece.data(), std::min(left, piece.size()), deadline);
    if (got == 0) break;
    out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(got));
    left -= got;
    // Doubles only after a read that filled the buffer. For 10,000 bytes the piece starts at
    // 4,096; once that is full, 5,904 are left, so it grows to 5,904 rather than 8,192.
    if (got == piece.size() && piece.size() < 64 * 1024) piece.resize(std::min(left, 2 * piece.size()));
  }
  // Closing flushes the last bytes, so a write error such as a full disk shows in `out` before the
  // rename is tried.
  out.close();
  std::error_code error;
  if (left > 0 || !out || (std::filesystem::rename(partial, path, error), error)) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

// Each round reads a header of slide number and size: -1 ends the push normally, 0 is a page
// without a picture, and a positive size is followed by that many bytes. Pages stored before a
// failure stay in pages_.
void ControlPPTDisplay::receivePages(SocketControl& connection) {
  const auto folder = slideFolder();
  if (!folder || !NSFileManager::defaultManager().createDirectoryAtPath(*folder, true)) {
    fail("网络异常，读取PPT页信息失败", false);
    return;
  }
  for (;;) {
    std::vector<uint8_t> header(8);
    if (!connection.readData(header)) {
      fail("网络异常，读取PPT页信息失败", false);
      return;
    }
    if (ifNeedExit()) {
      fail(kPPTExitText, false);
      return;
    }
    const int32_t slide = pptWord(header.data());
    const int32_t size = pptWord(header.data() + 4);
    Log::info(stringWithFormat("receivePages: receive new page=[%d] size=[%d]", slide, size));
    if (size == -1) return;
    if (size < -1) {
      fail("网络异常，读取PPT页信息失败", false);
      return;
    }
    std::string path;
    if (size > 0) {
      if (ifNeedExit()) {
        fail(kPPTExitText, false);
        return;
      }
      path = stringWithFormat("%@/%d.jpeg", *folder, slide);
      // The limit is tested first, so an oversized slide creates no file. Exactly 67,108,864 bytes
      // still pass.
      if (size > kMaxSlideBytes || !receivePicture(connection, static_cast<size_t>(size), path)) {
        fail("网络异常，读取PPT图片信息失败", false);
        return;
      }
    }
    if (ifNeedExit()) {
      fail(kPPTExitText, false);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      // A page without a picture is stored as an empty path, which keeps later indexes in step.
      pages_.push_back(path);
    }
    // Called after the page is stored and the lock released, so the delegate can fetch the path at
    // once; mutex_ is not recursive.
    if (auto d = liveDelegate()) d->didReceivePage(*this, slide);
  }
}
