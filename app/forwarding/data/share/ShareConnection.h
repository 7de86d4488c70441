#pragma once

#include <functional>
#include <memory>

class HttpRequest;
struct HttpResponse;

// The running HTTP connection of one share-platform request: sends on the shared
// client and hands the answer to the completion on the main queue, unless the
// connection was cancelled or destroyed first (then nothing is called, so the
// completion may hold its owner's `this`).
class ShareConnection {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  // Requests of the share platforms wait this long for data.
  static constexpr double kTimeoutSeconds = 180.0;

  ShareConnection() = default;
  ~ShareConnection();
  ShareConnection(const ShareConnection&) = delete;
  ShareConnection& operator=(const ShareConnection&) = delete;

  // Cancels a running request first; sets the time-out and the no-cache rule.
  void start(HttpRequest request, Completion completion);
  void cancel();
  bool isRunning() const { return static_cast<bool>(running_); }

 private:
  struct Running;
  std::shared_ptr<Running> running_;
};
