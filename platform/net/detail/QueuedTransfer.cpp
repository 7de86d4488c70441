/*
 * Runs one queued request to its outcome, either into memory or into files, and repeats it after a
 * timeout. run picks sendOnce or downloadOnce by whether files were given, and each attempt builds
 * its own sink or download. Events go to the caller's callbacks during the attempt, and unset
 * callbacks are skipped. The helpers keep references to the events, so these must live until run
 * returns.
 */
#include "platform/net/detail/QueuedTransfer.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/net/HttpBodySink.h"
#include "platform/net/HttpDownload.h"
#include "platform/net/detail/FileClaim.h"
#include "platform/net/detail/MemoryBodySink.h"

namespace net_detail {

namespace queued_transfer {

// A file that cannot be examined counts as 0 bytes.
int64_t fileSize(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

// Passes on about one report per percent in each direction (per 64 KiB while
// the total is unknown), and always the one that completes a direction.
class ProgressThrottle {
 public:
  explicit ProgressThrottle(const TransferEvents& events) : events_(events) {}

  void operator()(const HttpProgress& p) {
    if (!events_.progress) return;
    const bool received = moved(p.bytesReceived, p.bytesExpectedToReceive, last_.bytesReceived);
    const bool sent = moved(p.bytesSent, p.bytesExpectedToSend, last_.bytesSent);
    if (!received && !sent) return;
    // Both directions are remembered together, so a report passed for one also restarts the step
    // of the other.
    last_ = p;
    events_.progress(p);
  }

 private:
  static bool moved(int64_t now, int64_t expected, int64_t before) {
    if (now == before) return false;
    if (expected > 0 && now >= expected) return true;
    // With 1000 bytes expected the step is 10: after a report at 100, 105 is held back and 110
    // passes. The minimum of 1 serves totals below 100.
    const int64_t step = expected > 0 ? std::max<int64_t>(expected / 100, 1) : 64 * 1024;
    // The counters start at -1, so a first report of 0 bytes passes too.
    return before < 0 || now - before >= step;
  }

  const TransferEvents& events_;
  HttpProgress last_{-1, -1, -1, -1};
};

// Keeps the body in memory like any request, and tells the head and the
// redirects as they pass.
class ObservedMemorySink final : public HttpBodySink {
 public:
  ObservedMemorySink(int64_t maxBytes, const TransferEvents& events)
      : inner_(maxBytes), events_(events) {}

  int begin(const HttpResponse& head) override {
    // Told before the cap is checked, so the listener hears of the head even when the body is then
    // refused as too large.
    if (events_.headersReceived) events_.headersReceived(head, 0);
    return inner_.begin(head);
  }
  int write(const char* data, size_t size) override {
    // Counted before the inner sink decides, so a piece refused by the cap is included.
    bytesRead_ += static_cast<int64_t>(size);
    return inner_.write(data, size);
  }
  void redirected(const std::string& location) override {
    if (events_.redirected) events_.redirected(location);
  }

  std::vector<uint8_t> take() { return inner_.take(); }
  int64_t bytesRead() const { return bytesRead_; }

 private:
  MemoryBodySink inner_;
  const TransferEvents& events_;
  int64_t bytesRead_ = 0;
};

}  // namespace queued_transfer

// A negative retry count is taken as 0, meaning a single attempt.
QueuedTransfer::QueuedTransfer(HttpClient client, HttpRequest request,
                               std::optional<DownloadFiles> files, int retriesOnTimeout)
    : client_(client),
      request_(std::move(request)),
      files_(std::move(files)),
      retriesOnTimeout_(std::max(retriesOnTimeout, 0)) {}

TransferOutcome QueuedTransfer::run(const HttpCancelToken& cancel,
                                    const TransferEvents& events) const {
  // Declared outside the loop, so one claim on the temporary file spans all the attempts and ends
  // when run returns.
  std::optional<FileClaim> claim;
  if (files_) claim.emplace(files_->temporary);
  if (events.started) events.started();
  for (int retry = 0;; ++retry) {
    TransferOutcome outcome = files_ ? downloadOnce(cancel, events) : sendOnce(cancel, events);
    outcome.retries = retry;
    // Only a timeout is repeated. With 2 retries allowed there are at most 3 attempts, and the
    // last outcome is returned with its retry number.
    if (outcome.response.errorCode != NetError::kTimedOut || retry >= retriesOnTimeout_ ||
        cancel.isCancelled())
      return outcome;
  }
}

TransferOutcome QueuedTransfer::sendOnce(const HttpCancelToken& cancel,
                                         const TransferEvents& events) const {
  queued_transfer::ObservedMemorySink sink(request_.maxBodyBytes(), events);
  queued_transfer::ProgressThrottle throttle(events);
  TransferOutcome outcome;
  // Passed by reference so that the last report is remembered in this one object, whatever copies
  // are made of the callable.
  outcome.response = client_.send(request_, sink, cancel, std::ref(throttle));
  if (!outcome.response.failed()) outcome.response.body = sink.take();
  outcome.bytesRead = sink.bytesRead();
  return outcome;
}

TransferOutcome QueuedTransfer::downloadOnce(const HttpCancelToken& cancel,
                                             const TransferEvents& events) const {
  TransferOutcome outcome;
  HttpDownload download(request_, files_->destination, files_->temporary);
  download.setAllowsResume(files_->allowsResume);
  if (events.progress) download.setProgressHandler(events.progress);  // already about per percent
  bool written = false;  // the answer went into the temporary file
  // Captures locals by reference, which works because the handler is used while start runs below.
  download.setHeadHandler([&](const HttpResponse& head, bool intoFile, int64_t resumed) {
    outcome.resumedBytes = resumed;
    written = intoFile;
    if (events.headersReceived) events.headersReceived(head, resumed);
  });
  if (events.redirected) download.setRedirectHandler(events.redirected);
  outcome.response = download.start(cancel, client_);
  if (written) {
    // The bytes on disk are the exact count; progress reports may lag a little.
    const int64_t onDisk = queued_transfer::fileSize(
        outcome.response.succeeded() ? files_->destination : files_->temporary);
    // Only new bytes count: 1000 on disk after resuming at 400 gives 600. The floor of 0 covers a
    // file that is missing or shorter than the resumed part.
    outcome.bytesRead = std::max<int64_t>(onDisk - outcome.resumedBytes, 0);
  }
  return outcome;
}

}  // namespace net_detail
