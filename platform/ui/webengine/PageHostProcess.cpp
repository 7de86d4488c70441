#include "platform/ui/webengine/PageHostProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/webengine/PageHostCookies.h"

extern char** environ;

namespace page_host_process_detail {

// The descriptor the host reads its socket from.
constexpr int kHostSocket = 3;
// How long a starting host may take to say whether it runs (it starts GTK).
constexpr int kStartMilliseconds = 60000;

// The host program: QM_PAGE_HOST, else beside this program, else in the build's
// bin/ (test programs live in a sibling folder).
std::string hostProgram() {
  if (const char* named = std::getenv("QM_PAGE_HOST"); named && *named) return named;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (const std::filesystem::path& candidate :
       {self.parent_path() / "page-host", self.parent_path().parent_path() / "bin" / "page-host"}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

std::mutex gSharedMutex;
// Kept to the client's end (never destroyed: its reader thread may still post then).
std::shared_ptr<PageHostProcess>& gShared = *new std::shared_ptr<PageHostProcess>();
bool gTried = false;
bool gAvailable = false;

}  // namespace page_host_process_detail

std::shared_ptr<PageHostProcess> PageHostProcess::start() {
  using namespace page_host_process_detail;
  const std::string program = hostProgram();
  if (program.empty()) {
    Log::warning("web engine: the page-host program is not there");
    return nullptr;
  }
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
  // A number that is not the host's own, so that the spawn's dup2 clears close-on-exec.
  const int hostEnd = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kHostSocket + 1);
  ::close(ends[1]);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, hostEnd, kHostSocket);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  ::close(hostEnd);
  if (spawned != 0) {
    ::close(ends[0]);
    Log::warning("web engine: the page host did not start");
    return nullptr;
  }
  std::shared_ptr<PageHostProcess> process(new PageHostProcess(pid, ends[0]));
  // Its first message says whether it runs (it needs a display).
  std::optional<PageHostMessage> first;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
  while (!first) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd ready{process->channel_.socket(), POLLIN, 0};
    if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) break;
    if (!process->channel_.receive(false)) break;
    first = process->channel_.next();
  }
  if (!first || first->header.value("op", "") != "ready") {
    process->gone_ = true;
    process->channel_.shutdown();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return nullptr;
  }
  // The process outlives its reader: its destructor joins it.
  process->reader_ = std::thread([raw = process.get()] { raw->readMessages(); });
  process->cookies_ =
      std::make_unique<PageHostCookies>([raw = process.get()](Json header) { raw->send(PageHostMessage(std::move(header))); });
  return process;
}

std::shared_ptr<PageHostProcess> PageHostProcess::shared() {
  using namespace page_host_process_detail;
  std::lock_guard<std::mutex> lock(gSharedMutex);
  if (gShared && gShared->alive()) return gShared;
  if (gTried && !gAvailable) return nullptr;
  gShared = start();
  gTried = true;
  if (gShared) gAvailable = true;
  return gShared;
}

bool PageHostProcess::available() { return shared() != nullptr; }

PageHostProcess::PageHostProcess(pid_t pid, int socket) : pid_(pid), channel_(socket) {}

PageHostProcess::~PageHostProcess() {
  cookies_.reset();
  channel_.shutdown();
  ::kill(pid_, SIGTERM);
  if (reader_.joinable()) {
    if (reader_.get_id() == std::this_thread::get_id()) reader_.detach();
    else reader_.join();
  }
}

bool PageHostProcess::alive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !gone_;
}

long PageHostProcess::addPage(Handler handler) {
  const long page = ++nextPage_;
  pages_[page] = std::move(handler);
  return page;
}

void PageHostProcess::removePage(long page) { pages_.erase(page); }

bool PageHostProcess::send(const PageHostMessage& message) {
  if (!alive()) return false;
  return channel_.send(message);
}

std::optional<PageHostMessage> PageHostProcess::call(PageHostMessage request, double seconds) {
  long number = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (gone_) return std::nullopt;
    number = ++nextCall_;
    awaitedCall_ = number;
    answer_.reset();
  }
  request.header["call"] = number;
  if (!channel_.send(request)) return std::nullopt;
  std::unique_lock<std::mutex> lock(mutex_);
  answered_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)),
                     [&] { return answer_.has_value() || gone_; });
  awaitedCall_ = 0;
  std::optional<PageHostMessage> answer = std::move(answer_);
  answer_.reset();
  return answer;
}

void PageHostProcess::readMessages() {
  // The thread holds the process only while it hands a message on.
  std::weak_ptr<PageHostProcess> weak = weak_from_this();
  while (channel_.receive(true)) {
    while (auto message = channel_.next()) {
      const long call = message->header.value("call", 0L);
      if (call != 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (call == awaitedCall_) {
          answer_ = std::move(*message);
          answered_.notify_all();
        }
        continue;  // an answer nobody waits for any more
      }
      auto held = std::make_shared<PageHostMessage>(std::move(*message));
      RunLoop::main().post([weak, held] {
        if (auto self = weak.lock()) self->dispatch(*held);
      });
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    gone_ = true;
    answered_.notify_all();
  }
  ::waitpid(pid_, nullptr, 0);
  RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    Log::warning("web engine: the page host ended");
    PageHostMessage gone(Json{{"op", "gone"}});
    // A handler may remove pages (or add them to a new host).
    std::map<long, Handler> pages = self->pages_;
    for (auto& [page, handler] : pages) {
      if (self->pages_.count(page) && handler) handler(gone);
    }
  });
}

void PageHostProcess::prepareLoad() {
  if (cookies_) cookies_->sendIfChanged();
  if (const std::string address = HttpConnectTo::everyHost(); address != connectTo_) {
    connectTo_ = address;
    send(PageHostMessage(Json{{"op", "network"}, {"connectTo", address}}));
  }
}

void PageHostProcess::dispatch(PageHostMessage& message) {
  if (message.header.value("page", 0L) == 0) {
    // The host's own messages: the engine's cookie changes.
    if (cookies_ && message.header.value("op", "") == "cookies") cookies_->engineChanged(message.header);
    return;
  }
  auto found = pages_.find(message.header.value("page", 0L));
  if (found == pages_.end() || !found->second) return;
  Handler handler = found->second;  // the handler may remove its page
  handler(message);
}
