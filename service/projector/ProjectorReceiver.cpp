#include "service/projector/ProjectorReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/ZipArchive.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageEncoder.h"

namespace {

constexpr int32_t kReceiverMaxData = 64 << 20;  // one frame's data part, inflated or not
constexpr int32_t kReceiverMaxUpload = 256 << 20;
// What one peer's unfinished frames and uploads may hold at once: one upload and a frame.
constexpr size_t kReceiverMaxPeerBytes = size_t{kReceiverMaxUpload} + kReceiverMaxData;
// Reads grow from a small first piece, doubling with what has arrived, so that a peer
// that declares much and sends little holds little.
constexpr size_t kReceiverFirstPiece = 4 * 1024;
constexpr size_t kReceiverLargestPiece = 1024 * 1024;
constexpr int kReceiverGrid = 10;

sockaddr_in receiverAddress(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
  return address;
}

bool receiverReadAll(int fd, void* to, size_t length) {
  auto* at = static_cast<uint8_t*>(to);
  while (length > 0) {
    const ssize_t got = ::recv(fd, at, length, 0);
    if (got <= 0) return false;
    at += got;
    length -= static_cast<size_t>(got);
  }
  return true;
}

bool receiverWriteAll(int fd, const void* from, size_t length) {
  const auto* at = static_cast<const uint8_t*>(from);
  while (length > 0) {
    const ssize_t sent = ::send(fd, at, length, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    at += sent;
    length -= static_cast<size_t>(sent);
  }
  return true;
}

int32_t receiverWord(const uint8_t* bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return static_cast<int32_t>(value);
}

void receiverPut(std::vector<uint8_t>& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

bool receiverWriteWords(int fd, std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes;
  for (int32_t w : words) receiverPut(bytes, w);
  return receiverWriteAll(fd, bytes.data(), bytes.size());
}

// Inflates a zlib stream into at most `cap` bytes; nothing when it is broken or larger.
std::optional<std::vector<uint8_t>> receiverInflate(const std::vector<uint8_t>& packed, size_t cap) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  std::vector<uint8_t> out;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    if (out.size() >= cap) break;
    const size_t had = out.size();
    out.resize(std::min(cap, had + 65536));
    stream.next_out = out.data() + had;
    stream.avail_out = static_cast<uInt>(out.size() - had);
    status = inflate(&stream, Z_NO_FLUSH);
    out.resize(out.size() - stream.avail_out);
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

ProjectorReceiver::ProjectorReceiver(Options options) : options_(std::move(options)) {}

ProjectorReceiver::~ProjectorReceiver() { stop(); }

bool ProjectorReceiver::start() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address = receiverAddress(options_.bindAddress, options_.port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    ::close(fd);
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  listenFd_ = fd;
  if (!acceptor_.start([this] { acceptLoop(); })) {
    ::close(fd);
    listenFd_ = -1;
    return false;
  }
  return true;
}

void ProjectorReceiver::stop() {
  {
    std::lock_guard lock(mutex_);
    if (listenFd_ < 0) return;
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  acceptor_.waitAll();
  threads_.waitAll();
  std::lock_guard lock(mutex_);
  ::close(listenFd_);
  listenFd_ = -1;
}

void ProjectorReceiver::setPhonePort(int port) {
  std::lock_guard lock(mutex_);
  options_.phonePort = port;
}

std::vector<uint8_t> ProjectorReceiver::announcement() const {
  Json object = Json::object();
  object["ip"] = options_.announcedIp.empty() ? options_.bindAddress : options_.announcedIp;
  object["pcname"] = options_.name;
  object["port"] = port_;
  const auto text = TextEncoding::toGB18030(jsonCompact(object)).value_or("");
  return {text.begin(), text.end()};
}

bool ProjectorReceiver::announce(int port) const {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const auto bytes = announcement();
  sockaddr_in to = receiverAddress(options_.announceHost, port);
  const bool sent = ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
                    static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return sent;
}

void ProjectorReceiver::acceptLoop() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    std::lock_guard lock(mutex_);
    if (stopping_) {
      if (fd >= 0) ::close(fd);
      return;
    }
    if (fd < 0) continue;
    char host[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, host, sizeof host);
    openFds_.push_back(fd);
    const bool started = threads_.start([this, fd, peerHost = std::string(host)] {
      serve(fd, peerHost);
      untrack(fd);
      ::close(fd);
    });
    if (!started) {
      std::erase(openFds_, fd);
      ::close(fd);
    }
  }
}

void ProjectorReceiver::untrack(int fd) {
  std::lock_guard lock(mutex_);
  std::erase(openFds_, fd);
  std::erase(linkFds_, fd);
}

void ProjectorReceiver::changed() { changed_.notify_all(); }

void ProjectorReceiver::serve(int fd, std::string peer) {
  uint8_t command[8];
  if (!receiverReadAll(fd, command, sizeof command)) return;
  switch (receiverWord(command)) {
    case 6: serveLink(fd, peer); break;
    case 18: serveUpload(fd, peer); break;
    case 19:
    case 20: serveStep(fd, receiverWord(command)); break;
    case 23: {
      std::lock_guard lock(mutex_);
      ++counts_.closes;
      currentSlide_ = 0;
      break;
    }
    default: Log::info(stringWithFormat("projector receiver: unknown command %d", receiverWord(command)));
  }
  changed();
}

bool ProjectorReceiver::readFromPeer(int fd, const std::string& peer, std::vector<uint8_t>& out, size_t length) {
  out.clear();
  while (out.size() < length) {
    const size_t piece =
        std::min({std::clamp(out.size(), kReceiverFirstPiece, kReceiverLargestPiece), length - out.size()});
    {
      std::lock_guard lock(mutex_);
      size_t& held = peerBytes_[peer];
      if (held + piece > kReceiverMaxPeerBytes) break;
      held += piece;
    }
    const size_t had = out.size();
    out.resize(had + piece);
    const bool got = receiverReadAll(fd, out.data() + had, piece);
    if (!got) break;
  }
  const bool whole = out.size() == length;
  if (!whole) {
    releasePeerBytes(peer, out.size());
    out.clear();
  }
  return whole;
}

void ProjectorReceiver::releasePeerBytes(const std::string& peer, size_t bytes) {
  std::lock_guard lock(mutex_);
  const auto it = peerBytes_.find(peer);
  if (it == peerBytes_.end()) return;
  it->second -= std::min(it->second, bytes);
  if (it->second == 0) peerBytes_.erase(it);
}

void ProjectorReceiver::serveLink(int fd, const std::string& peer) {
  if (!receiverWriteWords(fd, {options_.handshakeReply, 0})) return;
  {
    std::lock_guard lock(mutex_);
    ++counts_.links;
    linkFds_.push_back(fd);
  }
  changed();
  if (options_.handshakeReply == 6) {
    uint8_t size[8];
    if (receiverReadAll(fd, size, sizeof size)) {
      {
        std::lock_guard lock(mutex_);
        screenSize_ = std::make_pair(static_cast<uint32_t>(receiverWord(size)),
                                     static_cast<uint32_t>(receiverWord(size + 4)));
      }
      changed();
      for (;;) {
        uint8_t header[9];
        if (!receiverReadAll(fd, header, sizeof header)) break;
        const int32_t symbolLength = receiverWord(header);
        const int32_t indexLength = receiverWord(header + 4);
        if (symbolLength < 0 || symbolLength % 12 != 0 || symbolLength > 12 * kReceiverGrid * kReceiverGrid ||
            indexLength < 0 || indexLength > kReceiverMaxData)
          break;
        std::vector<uint8_t> table(static_cast<size_t>(symbolLength));
        std::vector<uint8_t> data;
        if (!receiverReadAll(fd, table.data(), table.size())) break;
        if (!readFromPeer(fd, peer, data, static_cast<size_t>(indexLength))) break;
        releasePeerBytes(peer, data.size());  // taken into the picture now
        if (header[8] == 1) {
          auto inflated = receiverInflate(data, kReceiverMaxData);
          if (!inflated) break;
          data = std::move(*inflated);
        }
        const bool applied = applyFrame(symbolLength, table, std::move(data));
        {
          std::lock_guard lock(mutex_);
          ++(applied ? counts_.frames : counts_.badFrames);
          if (applied && symbolLength == 0) ++counts_.fullFrames;
        }
        changed();
      }
    }
  } else {
    // A refused link stays open, unread, until the phone or `closeLinks` ends it.
    uint8_t ignored[4096];
    while (::recv(fd, ignored, sizeof ignored, 0) > 0) {
    }
  }
  std::lock_guard lock(mutex_);
  ++counts_.linksClosed;
}

bool ProjectorReceiver::applyFrame(int32_t symbolLength, const std::vector<uint8_t>& table,
                                   std::vector<uint8_t> data) {
  if (symbolLength == 0) {
    auto decoded = ImageDecoder::decode(data);
    if (!decoded) return false;
    std::lock_guard lock(mutex_);
    picture_ = std::move(decoded->pixels);
    return true;
  }
  std::lock_guard lock(mutex_);
  if (picture_.empty()) return false;  // tiles need a full frame under them
  const int width = picture_.width();
  const int height = picture_.height();
  const int tw = width / kReceiverGrid;
  const int th = height / kReceiverGrid;
  for (size_t at = 0; at + 12 <= table.size(); at += 12) {
    const int32_t n = receiverWord(&table[at]);
    const int32_t offset = receiverWord(&table[at + 4]);
    const int32_t length = receiverWord(&table[at + 8]);
    if (n < 0 || n >= kReceiverGrid * kReceiverGrid || offset < 0 || length <= 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(length) > data.size())
      return false;
    const int c = n % kReceiverGrid;
    const int r = n / kReceiverGrid;
    const int x0 = tw * c;
    const int x1 = c == kReceiverGrid - 1 ? width : x0 + tw;
    const int top = r == kReceiverGrid - 1 ? 0 : height - th * (r + 1);
    const int bottom = r == kReceiverGrid - 1 ? height - 9 * th : height - th * r;
    auto tile = ImageDecoder::decode(std::span<const uint8_t>(data.data() + offset, static_cast<size_t>(length)));
    if (!tile || tile->pixels.width() != x1 - x0 || tile->pixels.height() != bottom - top) return false;
    for (int y = top; y < bottom; ++y)
      std::memcpy(picture_.row(y) + x0, tile->pixels.row(y - top), static_cast<size_t>(x1 - x0) * 4);
  }
  return true;
}

void ProjectorReceiver::serveUpload(int fd, const std::string& peer) {
  uint8_t info[40];
  if (!receiverReadAll(fd, info, sizeof info)) return;
  const std::string name(reinterpret_cast<const char*>(info), strnlen(reinterpret_cast<const char*>(info), 32));
  const int32_t size = receiverWord(info + 32);
  if (size < 0 || size > kReceiverMaxUpload) return;
  if (!receiverWriteWords(fd, {18, 257})) return;
  std::vector<uint8_t> file;
  if (!readFromPeer(fd, peer, file, static_cast<size_t>(size))) return;
  releasePeerBytes(peer, file.size());
  if (!receiverWriteWords(fd, {18, 257})) return;
  const int count = countSlides(file);
  if (!options_.uploadFolder.empty()) {
    std::ofstream out(options_.uploadFolder + "/upload.pptx", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  {
    std::lock_guard lock(mutex_);
    ++counts_.uploads;
    uploadedName_ = name;
    slideCount_ = count;
    currentSlide_ = 0;
  }
  if (!receiverWriteWords(fd, {count})) return;
  if (count > 0) {
    std::lock_guard lock(mutex_);
    if (!stopping_) threads_.start([this, peer, count] { pushSlides(peer, count); });
  }
}

void ProjectorReceiver::pushSlides(std::string phone, int count) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      ::close(fd);
      return;
    }
    openFds_.push_back(fd);
  }
  sockaddr_in to{};
  {
    std::lock_guard lock(mutex_);
    to = receiverAddress(phone, options_.phonePort);
  }
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 && receiverWriteWords(fd, {22, 0});
  for (int slide = 1; ok && slide <= count; ++slide) {
    const auto jpeg = slideJpeg(slide, count);
    ok = receiverWriteWords(fd, {slide, static_cast<int32_t>(jpeg.size())}) &&
         receiverWriteAll(fd, jpeg.data(), jpeg.size());
    if (ok) {
      std::lock_guard lock(mutex_);
      ++counts_.slidesPushed;
    }
    changed();
  }
  if (ok && receiverWriteWords(fd, {0, -1})) {
    std::lock_guard lock(mutex_);
    ++counts_.pushes;
  }
  changed();
  untrack(fd);
  ::close(fd);
}

void ProjectorReceiver::serveStep(int fd, int command) {
  bool turned = false;
  {
    std::lock_guard lock(mutex_);
    if (command == 19 && currentSlide_ + 1 < slideCount_) {
      ++currentSlide_;
      turned = true;
    } else if (command == 20 && currentSlide_ > 0) {
      --currentSlide_;
      turned = true;
    }
    if (turned) ++counts_.turns;
  }
  receiverWriteWords(fd, {command, turned && options_.answerTurns ? 259 : 0});
}

PixelBuffer ProjectorReceiver::picture() const {
  std::lock_guard lock(mutex_);
  return picture_.empty() ? PixelBuffer() : picture_.clone();
}

std::optional<std::pair<uint32_t, uint32_t>> ProjectorReceiver::screenSize() const {
  std::lock_guard lock(mutex_);
  return screenSize_;
}

ProjectorReceiver::Counts ProjectorReceiver::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

int ProjectorReceiver::currentSlide() const {
  std::lock_guard lock(mutex_);
  return currentSlide_;
}

int ProjectorReceiver::slideCount() const {
  std::lock_guard lock(mutex_);
  return slideCount_;
}

std::string ProjectorReceiver::uploadedName() const {
  std::lock_guard lock(mutex_);
  return uploadedName_;
}

bool ProjectorReceiver::waitFor(const std::function<bool(const Counts&)>& done, double timeoutSeconds) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] { return done(counts_); });
}

void ProjectorReceiver::closeLinks() {
  std::lock_guard lock(mutex_);
  for (int fd : linkFds_) ::shutdown(fd, SHUT_RDWR);
}

bool ProjectorReceiver::writePicture(const std::string& path) const {
  const PixelBuffer shown = picture();
  if (shown.empty()) return false;
  const auto png = ImageEncoder::png(shown.view());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

int ProjectorReceiver::countSlides(const std::string& path) {
  const auto names = ZipArchive::entryNames(path);
  if (!names) return 0;
  int count = 0;
  for (const auto& name : *names) {
    if (name.rfind("ppt/slides/slide", 0) != 0 || name.size() <= 20 || name.substr(name.size() - 4) != ".xml")
      continue;
    const std::string number = name.substr(16, name.size() - 20);
    if (!number.empty() && std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      ++count;
  }
  return count;
}

int ProjectorReceiver::countSlides(const std::vector<uint8_t>& bytes) {
  char scratch[] = "/tmp/projector-upload-XXXXXX";
  const int fd = ::mkstemp(scratch);
  if (fd < 0) return 0;
  ::close(fd);
  std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  const bool written = static_cast<bool>(out);
  const int count = written ? countSlides(std::string(scratch)) : 0;
  ::unlink(scratch);
  return count;
}

std::vector<uint8_t> ProjectorReceiver::slideJpeg(int slide, int count) {
  // A slide of its own colour with a white bar as long as its number is far.
  constexpr int kWidth = 640, kHeight = 360;
  auto pixels = PixelBuffer::create(kWidth, kHeight);
  if (!pixels) return {};
  const uint32_t hue = static_cast<uint32_t>(slide * 47 % 200);
  const uint32_t background = 0xFF000000u | ((40 + hue) << 16) | ((180 - hue / 2) << 8) | (120 + hue / 3);
  const int barEnd = 40 + (kWidth - 80) * slide / std::max(count, 1);
  for (int y = 0; y < kHeight; ++y) {
    uint32_t* row = pixels->row(y);
    for (int x = 0; x < kWidth; ++x) row[x] = (y >= 280 && y < 310 && x >= 40 && x < barEnd) ? 0xFFFFFFFFu : background;
  }
  return ImageEncoder::jpeg(pixels->view(), 0.8);
}
