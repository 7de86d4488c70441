#include "platform/net/RequestQueue.h"

#include <algorithm>

namespace request_queue {

// A request's share of the queue's bytes: what it read of what it announced
// (a request that announced nothing counts what it read).
struct ByteShare {
  int64_t read = 0;
  int64_t expected = 0;

  static ByteShare of(const QueuedRequest& request) {
    ByteShare share;
    share.read = request.bytesReadInRun();
    share.expected = request.contentLength() > 0 ? request.contentLength() : share.read;
    return share;
  }
};

}  // namespace request_queue

std::shared_ptr<RequestQueue> RequestQueue::create(int width, HttpClient client) {
  return std::shared_ptr<RequestQueue>(new RequestQueue(width, client));
}

RequestQueue::RequestQueue(int width, HttpClient client)
    : width_(std::max(width, 1)), client_(client) {}

RequestQueue::~RequestQueue() {
  for (auto& request : std::exchange(requests_, {})) request->clearDelegatesAndCancel();
}

void RequestQueue::setProgressReceiver(ProgressReceiver receiver, ProgressMode mode) {
  progress_ = std::move(receiver);
  progressMode_ = mode;
}

bool RequestQueue::addRequest(std::shared_ptr<QueuedRequest> request) {
  if (!request || request->hasOwner() || request->isExecuting() || request->isFinished() ||
      request->isCancelled())
    return false;
  // The base is private: the conversion happens here, where it is visible.
  std::shared_ptr<net_detail::QueuedRequestOwner> owner(
      shared_from_this(), static_cast<net_detail::QueuedRequestOwner*>(this));
  request->attachOwner(owner);
  requests_.push_back(std::move(request));
  startWaitingRequests();
  return true;
}

void RequestQueue::start() {
  started_ = true;
  startWaitingRequests();
}

void RequestQueue::cancelAllRequests() {
  // A copy: cancelling never calls back at once, but the list is the queue's own.
  auto all = requests_;
  for (auto& request : all) request->cancel();
}

size_t RequestQueue::runningCount() const {
  return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                           [](const auto& r) { return r->isExecuting(); }));
}

void RequestQueue::startWaitingRequests() {
  if (!started_) return;
  size_t running = runningCount();
  for (auto& request : requests_) {
    if (running >= static_cast<size_t>(width_)) return;
    if (request->isExecuting() || request->isCancelled()) continue;
    request->start(client_);
    ++running;
  }
}

void RequestQueue::requestProgressed(QueuedRequest&) {
  // A request's bytes change only the byte share; the request share moves as requests end.
  if (progressMode_ == ProgressMode::Bytes) reportProgress();
}

void RequestQueue::requestEnded(QueuedRequest& request) {
  auto found = std::find_if(requests_.begin(), requests_.end(),
                            [&](const auto& r) { return r.get() == &request; });
  if (found == requests_.end()) return;
  auto ended = std::move(*found);
  requests_.erase(found);
  ++endedCount_;
  auto share = request_queue::ByteShare::of(request);
  endedBytesRead_ += share.read;
  endedBytesExpected_ += share.expected;
  reportProgress();

  const auto& response = request.response();
  if (cancelsOthersOnFailure_ && response.failed() && response.errorCode != NetError::kCancelled)
    cancelAllRequests();
  startWaitingRequests();

  if (!requests_.empty()) return;
  endedCount_ = 0;
  endedBytesRead_ = 0;
  endedBytesExpected_ = 0;
  if (started_ && finished_) {
    auto handler = finished_;  // the owner may drop the queue from here
    handler();
  }
}

void RequestQueue::reportProgress() {
  if (!progress_) return;
  double value = 0;
  if (progressMode_ == ProgressMode::PerRequest) {
    value = double(endedCount_) / double(endedCount_ + requests_.size());
  } else {
    request_queue::ByteShare total{endedBytesRead_, endedBytesExpected_};
    for (const auto& r : requests_) {
      auto share = request_queue::ByteShare::of(*r);
      total.read += share.read;
      total.expected += share.expected;
    }
    value = total.expected > 0 ? std::min(1.0, double(total.read) / double(total.expected)) : 0;
  }
  auto receiver = progress_;
  receiver(value);
}
