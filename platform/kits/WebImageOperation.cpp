/*
 * Guards one download's completion so that it gets no call after a cancel or after the finished
 * result.
 */
#include "platform/kits/WebImageOperation.h"

#include <utility>

WebImageOperation::WebImageOperation(std::string url, WebImageCompletion completion)
    : url_(std::move(url)), completion_(std::move(completion)) {}

void WebImageOperation::cancel() {
  if (cancelled_ || finished_) return;
  cancelled_ = true;
  completion_ = nullptr;
  // Taken out before the call, so the handler runs at most once and outlives any change to
  // onCancel_ it causes.
  if (auto handler = std::exchange(onCancel_, nullptr)) handler(*this);
}

void WebImageOperation::deliver(const WebImageResult& result) {
  if (cancelled_ || finished_) return;
  if (!result.finished) {
    // A copy: the completion may cancel this operation while it runs.
    if (auto completion = completion_) completion(result);
    return;
  }
  finished_ = true;
  onCancel_ = nullptr;
  if (auto completion = std::exchange(completion_, nullptr)) completion(result);
}
