/*
 * Checks an address, starts the handler program for it and collects the child process once it has
 * ended. Control runs from open through spawn to reapLater, which lists the child and starts or
 * wakes one reaping thread; that thread sleeps in poll on an eventfd and the children's pidfds.
 * mutex_ guards the program, the record and the recording switch, while reapMutex_ guards the
 * children and the thread.
 */
#include "platform/system/SystemOpener.h"

#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

extern char** environ;

SystemOpener& SystemOpener::shared() {
  static SystemOpener opener;
  return opener;
}

SystemOpener::SystemOpener() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SystemOpener::~SystemOpener() {
  // The thread has to be gone before the descriptors it polls are closed.
  stopReaping();
  std::lock_guard lock(reapMutex_);
  for (const Handler& handler : handlers_)
    if (handler.ended >= 0) ::close(handler.ended);
  if (wake_ >= 0) ::close(wake_);
}

bool SystemOpener::canOpen(std::string_view address) {
  // Without the unsigned cast, UTF-8 bytes would be negative where char is signed (0xE4 becomes
  // -28) and count as control characters.
  if (std::any_of(address.begin(), address.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return false;
  }
  const std::string scheme = Strings::urlScheme(address);
  return std::find(std::begin(kSchemes), std::end(kSchemes), scheme) != std::end(kSchemes);
}

std::string SystemOpener::contactAddress(std::string_view scheme, std::string_view value) {
  // "@" and "+" (addresses and international numbers) stay readable; every other
  // reserved character is escaped.
  return std::string(scheme) + ":" + Strings::percentEncode(value, "!*'();:&=$,/?%#[]");
}

bool SystemOpener::open(const std::string& address) {
  std::string program;
  {
    std::lock_guard lock(mutex_);
    recorded_.push_back(address);
    if (!canOpen(address)) return false;
    if (recordOnly_) return true;
    // Copied so that the program can be started without holding the lock.
    program = program_;
  }
  return spawn(program, address);
}

bool SystemOpener::spawn(const std::string& program, const std::string& address) {
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  const int failed = program.find('/') == std::string::npos
                         ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                         : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failed != 0) {
    Log::error("opener: cannot start " + program + ": " + std::strerror(failed));
    return false;
  }
  // The handler may run for as long as the page or mail program it starts; the reaping
  // thread waits for it, so it never stays a zombie.
  reapLater(pid);
  return true;
}

void SystemOpener::reapLater(pid_t pid) {
  // Nothing here has reaped the child yet, so the pid still names it. On failure this is -1 and
  // the child is listed all the same.
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  std::lock_guard lock(reapMutex_);
  if (!shutdown_.isValid()) shutdown_ = Shutdown::add("system opener", [this] { stopReaping(); });
  handlers_.push_back({pid, ended});
  if (!reaper_.joinable() && !stopping_) {
    reaper_ = std::thread([this] { reapAll(); });
  } else {
    wakeReaper();
  }
}

void SystemOpener::wakeReaper() const {
  const uint64_t one = 1;
  // A write refused because the counter is full does no harm: the eventfd is readable already.
  if (wake_ >= 0) (void)!::write(wake_, &one, sizeof one);
}

void SystemOpener::reapAll() {
  for (;;) {
    // Rebuilt each round because the children change; the eventfd stays at index 0, so children
    // start at 1.
    std::vector<pollfd> waits{{wake_, POLLIN, 0}};
    {
      std::lock_guard lock(reapMutex_);
      if (stopping_) return;
      // A handler without a pidfd (none could be made) is looked at on each wake.
      for (auto handler = handlers_.begin(); handler != handlers_.end();) {
        // Zero means still running. A reaped child and a waitpid error both drop the entry.
        if (handler->ended < 0 && ::waitpid(handler->pid, nullptr, WNOHANG) != 0) {
          handler = handlers_.erase(handler);
          continue;
        }
        if (handler->ended >= 0) waits.push_back({handler->ended, POLLIN, 0});
        ++handler;
      }
    }
    // No lock is held while sleeping, so children can be added and a stop requested meanwhile.
    if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
    if (waits[0].revents != 0) {
      // Reading sets the counter back to zero; otherwise poll would return at once every round.
      uint64_t count = 0;
      (void)!::read(wake_, &count, sizeof count);
    }
    std::lock_guard lock(reapMutex_);
    for (size_t i = 1; i < waits.size(); ++i) {
      if (waits[i].revents == 0) continue;
      // Looked up afresh by descriptor, since the list may have grown while the lock was free.
      const auto handler = std::find_if(handlers_.begin(), handlers_.end(),
                                        [fd = waits[i].fd](const Handler& h) { return h.ended == fd; });
      if (handler == handlers_.end()) continue;
      int status = 0;
      pid_t reaped;
      while ((reaped = ::waitpid(handler->pid, &status, WNOHANG)) < 0 && errno == EINTR) {
      }
      if (reaped == 0) continue;  // not ended after all
      ::close(handler->ended);
      handlers_.erase(handler);
    }
  }
}

void SystemOpener::stopReaping() {
  std::thread reaper;
  {
    std::lock_guard lock(reapMutex_);
    if (!reaper_.joinable()) return;
    stopping_ = true;
    // Moved out so that the join happens without reapMutex_, which reapAll needs in order to see
    // stopping_; joining under the lock would deadlock.
    reaper = std::move(reaper_);
  }
  wakeReaper();
  // A thread cannot join itself, so a stop made from the reaping thread detaches it.
  if (reaper.get_id() != std::this_thread::get_id()) reaper.join();
  else reaper.detach();
  std::lock_guard lock(reapMutex_);
  stopping_ = false;
}

size_t SystemOpener::handlersRunning() const {
  std::lock_guard lock(reapMutex_);
  return handlers_.size();
}

bool SystemOpener::isReaping() const {
  std::lock_guard lock(reapMutex_);
  return reaper_.joinable();
}

void SystemOpener::setProgram(std::string program) {
  std::lock_guard lock(mutex_);
  program_ = std::move(program);
}

void SystemOpener::setRecordOnly(bool recordOnly) {
  std::lock_guard lock(mutex_);
  recordOnly_ = recordOnly;
}

std::vector<std::string> SystemOpener::recordedAddresses() const {
  std::lock_guard lock(mutex_);
  return recorded_;
}

void SystemOpener::reset() {
  // Children already started and the reaping thread are left as they are.
  std::lock_guard lock(mutex_);
  recorded_.clear();
  recordOnly_ = false;
  program_ = kDefaultProgram;
}
