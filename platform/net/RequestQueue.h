#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/QueuedRequest.h"
#include "platform/net/detail/QueuedRequestOwner.h"

// Runs QueuedRequests at most `width` at a time, starting them in the order
// they were added, once the queue is started. Used on the main thread; every
// callback comes on the main queue. When it has run empty (every request
// finished, failed or was cancelled) its finished handler runs, after the
// last request's delegate; the owner may drop the queue from there. A queue
// that goes away silently cancels the requests it still holds.
class RequestQueue final : public std::enable_shared_from_this<RequestQueue>,
                           private net_detail::QueuedRequestOwner {
 public:
  // Whole-queue progress: the share of requests that have ended, or of the
  // announced bytes that have arrived.
  enum class ProgressMode { PerRequest, Bytes };
  using FinishedHandler = std::function<void()>;
  using ProgressReceiver = std::function<void(double)>;

  // Requests go through `client` (and its cookie store).
  static std::shared_ptr<RequestQueue> create(int width = 1,
                                              HttpClient client = HttpClient::shared());
  ~RequestQueue();
  RequestQueue(const RequestQueue&) = delete;
  RequestQueue& operator=(const RequestQueue&) = delete;

  int width() const { return width_; }
  // When on, a request that fails (other than by being cancelled) cancels
  // every other request of the queue; they fail with NetError::kCancelled.
  // Off by default.
  bool cancelsOthersOnFailure() const { return cancelsOthersOnFailure_; }
  void setCancelsOthersOnFailure(bool on) { cancelsOthersOnFailure_ = on; }
  void setFinishedHandler(FinishedHandler handler) { finished_ = std::move(handler); }
  void setProgressReceiver(ProgressReceiver receiver, ProgressMode mode = ProgressMode::Bytes);

  // Appends a request that has neither started nor joined a queue; false otherwise.
  bool addRequest(std::shared_ptr<QueuedRequest> request);
  // Requests run from now on, as places become free.
  void start();
  bool isStarted() const { return started_; }
  // Cancels every request; each delegate hears failed with NetError::kCancelled.
  void cancelAllRequests();

  // The waiting and running requests, in the order added (a copy: the caller
  // may add or cancel while going through it).
  std::vector<std::shared_ptr<QueuedRequest>> requests() const { return requests_; }
  size_t requestCount() const { return requests_.size(); }
  size_t runningCount() const;

 private:
  RequestQueue(int width, HttpClient client);

  void requestProgressed(QueuedRequest& request) override;
  void requestEnded(QueuedRequest& request) override;
  void startWaitingRequests();
  void reportProgress();

  int width_;
  HttpClient client_;
  bool cancelsOthersOnFailure_ = false;
  bool started_ = false;
  FinishedHandler finished_;
  ProgressReceiver progress_;
  ProgressMode progressMode_ = ProgressMode::Bytes;
  std::vector<std::shared_ptr<QueuedRequest>> requests_;
  // Since the queue last ran empty: requests that ended, and their bytes.
  size_t endedCount_ = 0;
  int64_t endedBytesRead_ = 0;
  int64_t endedBytesExpected_ = 0;
};
