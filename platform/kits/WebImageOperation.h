#pragma once

#include <functional>
#include <string>

#include "platform/kits/WebImageTypes.h"

// A download handed out by WebImageManager. Its completion runs on the main
// queue; cancel (on the main thread) makes sure it is not called again, and ends
// the transfer when no other caller waits for the same address.
class WebImageOperation {
 public:
  using CancelHandler = std::function<void(WebImageOperation&)>;

  WebImageOperation(std::string url, WebImageCompletion completion);
  WebImageOperation(const WebImageOperation&) = delete;
  WebImageOperation& operator=(const WebImageOperation&) = delete;

  const std::string& url() const { return url_; }
  void cancel();
  bool isCancelled() const { return cancelled_; }
  // True once the finished delivery has been made.
  bool isFinished() const { return finished_; }

  // The manager's side (main thread): a delivery calls the completion unless the
  // operation was cancelled or finished; the finished one lets go of the completion
  // (and of what it holds).
  void deliver(const WebImageResult& result);
  void setCancelHandler(CancelHandler handler) { onCancel_ = std::move(handler); }

 private:
  std::string url_;
  WebImageCompletion completion_;
  CancelHandler onCancel_;
  bool cancelled_ = false;
  bool finished_ = false;
};
