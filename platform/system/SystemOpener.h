#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Hands outside addresses (web pages, mail, messages, calls) to the desktop's own
// handler: the program (xdg-open unless set) is started with posix_spawn and the
// address as its one argument, so nothing in the address is ever read by a shell.
// Only the schemes below are handed on. Tests switch to recording only.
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

  static constexpr const char* kDefaultProgram = "xdg-open";
  static constexpr std::string_view kSchemes[] = {"http", "https", "mailto", "sms", "tel"};

 private:
  SystemOpener() = default;
  bool spawn(const std::string& program, const std::string& address);

  mutable std::mutex mutex_;
  std::string program_ = kDefaultProgram;
  bool recordOnly_ = false;
  std::vector<std::string> recorded_;
};
