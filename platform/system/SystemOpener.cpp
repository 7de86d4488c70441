#include "platform/system/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

extern char** environ;

SystemOpener& SystemOpener::shared() {
  static SystemOpener opener;
  return opener;
}

bool SystemOpener::canOpen(std::string_view address) {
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
  if (failed != 0) {
    Log::error("opener: cannot start " + program + ": " + std::strerror(failed));
    return false;
  }
  // The handler may run for as long as the page or mail program it starts; reap
  // it on a thread of its own so it never stays a zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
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
  std::lock_guard lock(mutex_);
  recorded_.clear();
  recordOnly_ = false;
  program_ = kDefaultProgram;
}
