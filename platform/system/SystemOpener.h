#pragma once

#include <sys/types.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Shutdown.h"

// Hands outside addresses (web pages, mail, messages, calls) to the desktop's own
// handler: the program (xdg-open unless set) is started with posix_spawn and the
// address as its one argument, so nothing in the address is ever read by a shell.
// Only the schemes below are handed on. Tests switch to recording only.
// The handlers started are reaped by one thread of the opener's, which the shutdown stops: a
// handler that never ends keeps no thread of the program waiting for it (the next handler
// started reaps it once it has ended).
class SystemOpener {
 public:
  static SystemOpener& shared();

  // True when the address was handed on (or, recording only, would have been).
  // Every address asked for is recorded, handed on or not.
  bool open(const std::string& address);
  // The address has one of the schemes the opener hands on and no control
  // characters.
  static bool canOpen(std::string_view address);
  // "mailto:", "sms:" or "tel:" with the value percent-encoded, so a value cannot
  // add fields ("?cc=") or other parts to the address: "a@b.test" stays as it is.
  static std::string contactAddress(std::string_view scheme, std::string_view value);

  // The program started for an address; found on PATH when it has no "/".
  void setProgram(std::string program);
  void setRecordOnly(bool recordOnly);
  std::vector<std::string> recordedAddresses() const;
  // Tests: forget the record, record only no more, the default program again.
  void reset();
  // The handlers started and not yet reaped.
  size_t handlersRunning() const;
  // Whether the thread that reaps them runs.
  bool isReaping() const;

  static constexpr const char* kDefaultProgram = "xdg-open";
  static constexpr std::string_view kSchemes[] = {"http", "https", "mailto", "sms", "tel"};

 private:
  SystemOpener();
  ~SystemOpener();
  SystemOpener(const SystemOpener&) = delete;
  SystemOpener& operator=(const SystemOpener&) = delete;
  bool spawn(const std::string& program, const std::string& address);
  // Hands a started handler to the reaping thread (started when none runs).
  void reapLater(pid_t pid);
  void reapAll();
  void stopReaping();
  void wakeReaper() const;

  mutable std::mutex mutex_;
  std::string program_ = kDefaultProgram;
  bool recordOnly_ = false;
  std::vector<std::string> recorded_;

  struct Handler {
    pid_t pid;
    int ended;  // readable once the handler has ended (a pidfd)
  };
  mutable std::mutex reapMutex_;
  std::vector<Handler> handlers_;
  std::thread reaper_;
  bool stopping_ = false;
  int wake_ = -1;  // an eventfd that wakes the reaping thread
  Shutdown::Registration shutdown_;
};
