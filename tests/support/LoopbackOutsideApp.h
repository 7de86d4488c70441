#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Plays the outside app (the browser or the platform's app) for the login and
// share kits' tests: it becomes the application's URL handler, loads every http
// address the client opens from loopback on a worker without following redirects,
// and, when the answer redirects to an address of another scheme (a hand-back),
// hands that address to UIApplication::handleOpenURL on the main loop, with
// `sourceApplication`, as the platform's app would. Any other answer is kept as a
// page the user sees. Addresses off loopback are refused.
class LoopbackOutsideApp {
 public:
  explicit LoopbackOutsideApp(std::string sourceApplication = "com.tencent.xin");
  ~LoopbackOutsideApp();
  LoopbackOutsideApp(const LoopbackOutsideApp&) = delete;
  LoopbackOutsideApp& operator=(const LoopbackOutsideApp&) = delete;

  // Refuses to open anything (a device without a browser).
  void setRefusing(bool refusing);
  // Opens addresses but loads nothing (a user who looks at the page and leaves it).
  void setIdle(bool idle);

  std::vector<std::string> opened() const;
  std::vector<std::string> handedBack() const;
  // Answers that were no hand-back: status and body.
  std::vector<std::pair<int, std::string>> pages() const;
  // Loads and hand-backs still on their way.
  int pending() const;

  // What the worker loads share with the object (they may outlive it).
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};
