#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/ui/webengine/PageHostChannel.h"

class PageHostCookies;

// The page host: a program of ours (`page-host`, beside the client) that runs the
// web engine's interface side for every web view of this client, so that the
// engine's libraries and heap stay out of the client's process. One runs per
// client, started on first use, over a Unix socket pair; it ends when the client
// closes its end.
//
// A thread reads what the host sends: the answer a call awaits goes straight to
// the caller; every other message is handed to its page's handler on the main
// run loop, in the order sent. Should the host end, every page's handler hears
// {"op": "gone"} and the next shared() starts a new one.
class PageHostProcess : public std::enable_shared_from_this<PageHostProcess> {
 public:
  using Handler = std::function<void(PageHostMessage&)>;

  // The running host, started when none runs; nullptr when it cannot start (no
  // program, no display).
  static std::shared_ptr<PageHostProcess> shared();
  // Whether a host could start here (started once to find out).
  static bool available();

  ~PageHostProcess();
  PageHostProcess(const PageHostProcess&) = delete;
  PageHostProcess& operator=(const PageHostProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool alive() const;
  // A new page number, whose messages go to `handler` (main thread).
  long addPage(Handler handler);
  void removePage(long page);
  // False once the host is gone.
  bool send(const PageHostMessage& message);
  // Sends a request and waits for at most `seconds` for its answer; nothing when
  // none came in time or the host is gone.
  std::optional<PageHostMessage> call(PageHostMessage request, double seconds);
  // Before a document is handed over (main thread): the engine gets the client's
  // cookie jar when it changed (PageHostCookies) and the address every host is
  // connected to (HttpConnectTo), so that what the page loads itself goes where the
  // client's own requests go, with the same cookies.
  void prepareLoad();

 private:
  PageHostProcess(pid_t pid, int socket);
  static std::shared_ptr<PageHostProcess> start();
  void readMessages();
  void dispatch(PageHostMessage& message);

  pid_t pid_;
  PageHostChannel channel_;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable answered_;
  bool gone_ = false;
  long awaitedCall_ = 0;
  std::optional<PageHostMessage> answer_;
  long nextCall_ = 0;
  long nextPage_ = 0;
  std::map<long, Handler> pages_;  // main thread only
  std::unique_ptr<PageHostCookies> cookies_;
  std::string connectTo_;  // as the host was told last
};
