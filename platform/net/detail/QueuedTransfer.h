#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpProgress.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace net_detail {

// Where a download writes: the temporary file first, the destination once complete.
struct DownloadFiles {
  std::string destination;
  std::string temporary;
  bool allowsResume = true;
};

// What a running transfer tells, on the thread that runs it.
struct TransferEvents {
  std::function<void()> started;
  // The head of the final answer and the bytes on disk it continues (0 for plain requests).
  std::function<void(const HttpResponse& head, int64_t resumedBytes)> headersReceived;
  std::function<void(const std::string& location)> redirected;
  // At most about a hundred reports per attempt and direction, plus the last.
  std::function<void(const HttpProgress&)> progress;
};

struct TransferOutcome {
  HttpResponse response;
  int64_t resumedBytes = 0;  // bytes on disk the last attempt's answer continued
  int64_t bytesRead = 0;     // body bytes the last attempt received
  int retries = 0;           // attempts after the first
};

// One queued request's work: an ordinary request into memory or a download
// into a file. An attempt that times out is followed by a new one with the
// same time-out, at most `retriesOnTimeout` times; every other end is final.
// A download continues its temporary file on each attempt (when resume is on)
// and holds that file for the whole run.
class QueuedTransfer {
 public:
  QueuedTransfer(HttpClient client, HttpRequest request, std::optional<DownloadFiles> files,
                 int retriesOnTimeout);

  // Runs on the calling thread until the transfer has ended.
  TransferOutcome run(const HttpCancelToken& cancel, const TransferEvents& events) const;

 private:
  TransferOutcome sendOnce(const HttpCancelToken& cancel, const TransferEvents& events) const;
  TransferOutcome downloadOnce(const HttpCancelToken& cancel, const TransferEvents& events) const;

  HttpClient client_;
  HttpRequest request_;
  std::optional<DownloadFiles> files_;
  int retriesOnTimeout_;
};

}  // namespace net_detail
