#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ThreadGroup.h"
#include "platform/net/AsyncTcpListener.h"

class ControlPPTDisplay;
class SocketControl;

class ControlPPTDelegate {
 public:
  virtual ~ControlPPTDelegate() = default;
  // A slide was stored (on the worker that reads the push).
  virtual void didReceivePage(ControlPPTDisplay&, int /*slide*/) {}
  // An exchange failed with this text (on its worker).
  virtual void ControlPPTDisplayWithSocketError(ControlPPTDisplay&, const std::string& /*errMsg*/,
                                                bool /*ifNeedRetryConnect*/) {}
};

// The phone's side of the presentation remote: uploads a presentation to the PC, sends
// the next, previous and close commands (each a new connection to the PC's port 7003),
// and takes the slide pictures the PC pushes to the phone's port 7003. Every exchange
// blocks its caller: call them on a worker queue, never on the main thread. Pushes are
// taken only from the PC at `ip`, each read on a thread of its own with its own
// time-outs; a slide's bytes go to its file as they arrive, and a slide above
// kMaxSlideBytes ends the push.
class ControlPPTDisplay : public AsyncTcpListenerDelegate, public std::enable_shared_from_this<ControlPPTDisplay> {
 public:
  static constexpr int kPort = 7003;
  static constexpr int32_t kMaxSlideBytes = 64 << 20;
  // Commands and answers of the protocol.
  static constexpr int32_t kUpload = 18, kNext = 19, kPrevious = 20, kPush = 22, kClose = 23;
  static constexpr int32_t kAccepted = 257, kTurned = 259;

  // Listens on `listenPort` (all interfaces unless said; a failure to listen is ignored)
  // and talks to the PC's `pcPort`.
  static std::shared_ptr<ControlPPTDisplay> create(int listenPort = kPort, int pcPort = kPort,
                                                   const std::string& listenAddress = "0.0.0.0");
  ~ControlPPTDisplay() override;

  void setExitSymbolAddress(std::shared_ptr<const std::atomic<bool>> closing) { closing_ = std::move(closing); }
  std::string ip() const;
  void setIp(std::string ip);
  void setDelegate(std::weak_ptr<ControlPPTDelegate> delegate) { delegate_ = std::move(delegate); }
  std::string pptFilePath() const;
  void setPptFilePath(std::string path);
  // The folder the pushed pictures go to: the temporary folder joined with the file name.
  std::optional<std::string> slideFolder() const;
  int listeningPort() const;

  bool isIpCanConnect();
  bool nextPPTAnimationAndIsNeedTurnPage(bool& turned) { return executeAnimationCmd(kNext, turned); }
  bool prevPPTAnimationAndIsNeedTurnPage(bool& turned) { return executeAnimationCmd(kPrevious, turned); }
  bool executeAnimationCmd(int32_t command, bool& turned);
  void closePPT();
  bool sendPPTFile(const std::string& path, int& pageNum);
  std::optional<std::string> getPageImageFilePath(int index) const;
  size_t receivedPageCount() const;

  // The 40-byte file-information block of an upload.
  static std::vector<uint8_t> fileInfoBlock(const std::string& name, int32_t length);

  void listenerDidAcceptStream(AsyncTcpListener&, std::unique_ptr<TcpStream> stream, const std::string& peer) override;
  // Serves one connection that the PC opened, on the calling thread: the command, then
  // the push when the command is one.
  void acceptNewSocket(SocketControl& connection);
  // Push connections open now (each holds a thread until it ends).
  size_t openPushCount() const { return pushThreads_.running(); }

 private:
  ControlPPTDisplay(int pcPort) : pcPort_(pcPort) {}
  bool ifNeedExit() const { return closing_ && closing_->load(); }
  bool fail(const std::string& message, bool retry);
  void receivePages(SocketControl& connection);
  // Reads `size` bytes of a slide into the file at `path`, a piece at a time.
  bool receivePicture(SocketControl& connection, size_t size, const std::string& path);
  std::shared_ptr<ControlPPTDelegate> liveDelegate() const;

  int pcPort_;
  std::unique_ptr<AsyncTcpListener> listener_;
  std::shared_ptr<const std::atomic<bool>> closing_;
  std::weak_ptr<ControlPPTDelegate> delegate_;
  mutable std::mutex mutex_;  // ip, file path and the received pictures
  std::string ip_;
  std::string pptFilePath_;
  int pageCount_ = 0;
  std::vector<std::string> pages_;
  bool ending_ = false;  // set by the destructor: no callback after it
  std::vector<std::weak_ptr<SocketControl>> pushes_;  // open push connections, under mutex_
  ThreadGroup pushThreads_;
};
