// Plays any bytes as the PC's side of a connection to the phone's slide port: the
// command, then the slide headers and pictures of a push, cut wherever the input ends.
// Nothing may crash, overflow or leak; every slide taken is listed with its whole
// picture, and a cut picture leaves no file behind.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/projector/data/ControlPPTDisplay.h"
#include "app/projector/data/SocketControl.h"
#include "platform/core/AppHome.h"
#include "platform/net/TcpStream.h"

namespace {

// A display of its own for each input (its list of slides starts empty), in a home made
// once for the run.
std::shared_ptr<ControlPPTDisplay> slideFuzzDisplay() {
  static const bool home = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "qm-fuzz-slides-XXXXXX").string();
    return ::mkdtemp(folder.data()) && AppHome::use(folder);
  }();
  if (!home) std::abort();
  auto display = ControlPPTDisplay::create(0, 0, "127.0.0.1");
  display->setPptFilePath("/anywhere/Deck.pptx");
  display->setIp("127.0.0.1");
  return display;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto display = slideFuzzDisplay();
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
  // The whole input fits the pair's buffer (inputs are at most 64 KiB), so it is written
  // before the phone's side reads.
  int sndbuf = 1 << 20;
  ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
  for (size_t at = 0; at < size;) {
    const ssize_t sent = ::send(ends[0], data + at, size - at, MSG_NOSIGNAL);
    if (sent <= 0) std::abort();
    at += static_cast<size_t>(sent);
  }
  ::shutdown(ends[0], SHUT_WR);

  auto connection = SocketControl::initWithIP("127.0.0.1", 0);
  connection->setSocket(std::make_unique<TcpStream>(ends[1]), true);
  display->acceptNewSocket(*connection);
  connection->closeSocket();
  ::close(ends[0]);

  const auto folder = display->slideFolder();
  for (size_t i = 0; i < display->receivedPageCount(); ++i) {
    const auto path = display->getPageImageFilePath(static_cast<int>(i));
    if (!path) std::abort();
    if (!path->empty() && !std::filesystem::is_regular_file(*path)) std::abort();
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
    if (entry.path().extension() == ".part") std::abort();
  std::filesystem::remove_all(*folder, error);
  return 0;
}
