#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ThreadGroup.h"
#include "platform/media/PixelBuffer.h"

// The projection PC's side, on one machine with the client: it announces itself by UDP
// (GB18030 JSON with "ip" and "pcname"), takes the mirroring link on its TCP port
// (handshake 6, the screen size, then frames it rebuilds into one picture) and the
// presentation commands on the same port (18 upload, 19 next, 20 previous, 23 close),
// pushing a JPEG it draws for each slide of an uploaded .pptx to the phone's port.
// Every connection has a thread of its own, let go when the connection ends; waits end
// on `stop`. Buffers grow with the bytes that arrive, and the bytes held for one peer's
// unfinished frames and uploads are capped.
class ProjectorReceiver {
 public:
  struct Options {
    std::string bindAddress = "127.0.0.1";
    int port = 7003;              // 0: a free one
    std::string announcedIp;      // "" : the bind address
    std::string name = "投屏演示PC";
    int announcePort = 7001;
    std::string announceHost = "127.0.0.1";
    int handshakeReply = 6;       // 7 refuses the mirroring link
    int phonePort = 7003;         // where slides are pushed to
    std::string uploadFolder;     // "" : keep uploads in memory only
    bool answerTurns = true;      // 259 when a step changes the slide
  };

  // What the receiver has seen, for tests and the log.
  struct Counts {
    int links = 0;           // mirroring handshakes answered
    int frames = 0;          // frames applied to the picture
    int fullFrames = 0;
    int badFrames = 0;       // frames or tiles that did not fit the picture
    int uploads = 0;
    int slidesPushed = 0;    // pictures sent (a finished push of n slides adds n)
    int pushes = 0;          // finished pushes
    int turns = 0;           // steps that changed the slide
    int closes = 0;          // presentations closed (23)
    int linksClosed = 0;
  };

  explicit ProjectorReceiver(Options options);
  ~ProjectorReceiver();
  ProjectorReceiver(const ProjectorReceiver&) = delete;
  ProjectorReceiver& operator=(const ProjectorReceiver&) = delete;

  // Listens; false when the port cannot be bound.
  bool start();
  void stop();
  int port() const { return port_; }
  // Where slides are pushed to, when the phone's port is known only later.
  void setPhonePort(int port);
  // One announcement datagram to the announce host and port.
  bool announce() const { return announce(options_.announcePort); }
  bool announce(int port) const;
  std::vector<uint8_t> announcement() const;

  // The mirrored screen as rebuilt so far (empty before the first full frame), and the
  // screen size the phone sent.
  PixelBuffer picture() const;
  std::optional<std::pair<uint32_t, uint32_t>> screenSize() const;
  Counts counts() const;
  int currentSlide() const;
  int slideCount() const;
  std::string uploadedName() const;
  // Waits (real time, at most `timeoutSeconds`) until the counts satisfy `done`.
  bool waitFor(const std::function<bool(const Counts&)>& done, double timeoutSeconds) const;
  // Ends the mirroring links from the PC's side.
  void closeLinks();
  // Connection and push threads running now.
  size_t connectionThreads() const { return threads_.running(); }
  // Waits (real time, at most `timeoutSeconds`) until no connection or push runs.
  bool waitForIdle(double timeoutSeconds) { return threads_.waitAll(timeoutSeconds); }
  // Writes the picture as PNG.
  bool writePicture(const std::string& path) const;

  // The number of slides of a .pptx ("ppt/slides/slideN.xml" entries); 0 when the file is
  // no such archive.
  static int countSlides(const std::string& path);
  static int countSlides(const std::vector<uint8_t>& bytes);
  // The picture the receiver draws for slide n (from 1) of count.
  static std::vector<uint8_t> slideJpeg(int slide, int count);

 private:
  void acceptLoop();
  void serve(int fd, std::string peer);
  void serveLink(int fd, const std::string& peer);
  // Reads `length` bytes into `out`, growing it with what arrives, within the peer's cap.
  bool readFromPeer(int fd, const std::string& peer, std::vector<uint8_t>& out, size_t length);
  void releasePeerBytes(const std::string& peer, size_t bytes);
  void serveUpload(int fd, const std::string& peer);
  void serveStep(int fd, int command);
  void pushSlides(std::string phone, int count);
  bool applyFrame(int32_t symbolLength, const std::vector<uint8_t>& table, std::vector<uint8_t> data);
  void track(int fd);
  void untrack(int fd);
  void changed();

  Options options_;
  int port_ = 0;
  int listenFd_ = -1;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::vector<int> openFds_;
  std::vector<int> linkFds_;
  std::map<std::string, size_t> peerBytes_;  // bytes held for each peer's unfinished reads
  PixelBuffer picture_;
  std::optional<std::pair<uint32_t, uint32_t>> screenSize_;
  Counts counts_;
  int currentSlide_ = 0;
  int slideCount_ = 0;
  std::string uploadedName_;
  ThreadGroup threads_;   // its threads end before the members they use go
  ThreadGroup acceptor_;  // last: the accepting loop starts the connections' threads
};
