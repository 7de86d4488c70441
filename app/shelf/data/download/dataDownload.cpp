/*
 * Runs one HTTP fetch on a worker thread while the calling thread turns its run loop until an
 * answer or a cancel arrives. The worker gathers the body in memory through a sink, moves the
 * outcome into a shared Transfer, sets its done flag and then wakes the waiter. The caller lets a
 * cancel win over an answer and otherwise moves status and body into its public results. Nothing
 * here resets the stop flag, so an object once cancelled refuses later downloads.
 */
#include "app/shelf/data/download/dataDownload.h"

#include "app/pagebook/data/records/book_info.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpBodySink.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"

namespace {

// The body into memory; in status-only mode a 200 head ends the exchange.
class DataDownloadSink : public HttpBodySink {
 public:
  DataDownloadSink(bool statusOnly, int64_t cap) : statusOnly_(statusOnly), cap_(cap) {}
  int begin(const HttpResponse& head) override {
    status = head.statusCode;
    if (statusOnly_ && status == 200) {
      statusOnlyStop = true;
      return kDiscardBody;
    }
    return NetError::kNone;
  }
  // The cap is tested before appending, so a refused chunk leaves no part behind: with a cap of 10
  // and 8 bytes held, 3 more would make 11 and are turned away.
  int write(const char* data, size_t size) override {
    if (static_cast<int64_t>(body.size() + size) > cap_) return NetError::kDataLengthExceedsMaximum;
    body.insert(body.end(), data, data + size);
    return NetError::kNone;
  }
  int status = 0;
  bool statusOnlyStop = false;
  std::vector<uint8_t> body;

 private:
  bool statusOnly_;
  int64_t cap_;
};

// Works byte by byte, so a UTF-8 é (C3 A9) becomes %C3%A9. The percent sign is itself reserved, so
// text that is already escaped is escaped again: %20 turns into %2520.
std::string dataDownloadEscaped(const std::string& text) {
  static const std::string kReserved = "!*'();:@&=+$,/?%#[] ";
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7f || kReserved.find(static_cast<char>(c)) != std::string::npos) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

// Held by shared_ptr on both sides, because a cancelled download returns while the worker may
// still be sending and will write its outcome here later.
struct dataDownload::Transfer {
  std::mutex mutex;
  std::atomic<bool> done{false};
  HttpResponse response;
  int status = 0;
  bool statusOnlyStop = false;
  std::vector<uint8_t> body;
};

dataDownload::dataDownload() = default;
dataDownload::~dataDownload() = default;

std::string dataDownload::userAgent() const { return kUserAgentPrefix + dataDownloadEscaped(userUUID); }

int32_t dataDownload::download(const std::string& url) {
  // A cancel that came before the start holds: the fetch is not made.
  nError = 0;
  nStatusCode = 0;
  revData.clear();

  HttpRequest request(url);
  if (bookInfo) request.setUserAgent(userAgent());
  request.setHeader("Cache-Control", "no-cache");
  if (bStop_.load()) return nError = kCancelled;
  auto transfer = std::make_shared<Transfer>();
  HttpCancelToken cancel;
  std::shared_ptr<RunLoop> waiter = RunLoop::isMainThread() ? nullptr : RunLoop::currentShared();
  {
    std::lock_guard lock(mutex_);
    waiter_ = waiter;
  }
  // The answer wakes the waiting run loop, not the main queue's replies.
  MainQueueReply::runUnanswered(DispatchQueue::global(), [transfer, request, cancel, waiter,
                                                          statusOnly = requestResponseCode] {
    DataDownloadSink sink(statusOnly, request.maxBodyBytes());
    HttpResponse response = HttpClient::shared().send(request, sink, cancel);
    {
      std::lock_guard lock(transfer->mutex);
      transfer->response = std::move(response);
      transfer->status = sink.status;
      transfer->statusOnlyStop = sink.statusOnlyStop;
      transfer->body = std::move(sink.body);
    }
    transfer->done.store(true);
    if (waiter) waiter->stop();
    else RunLoop::main().post([] {});
  });

  // Each turn looks at the stop flag.
  while (!transfer->done.load() && !bStop_.load()) {
    if (waiter) {
      RunLoop::current().runMode(NSDefaultRunLoopMode, 1e300);
    } else {
      RunLoop::main().runUntil([&] { return transfer->done.load() || bStop_.load(); }, 3600.0);
    }
  }
  {
    std::lock_guard lock(mutex_);
    waiter_.reset();
  }
  if (bStop_.load()) {
    cancel.cancel();
    nError = kCancelled;
    return nError;
  }
  std::lock_guard lock(transfer->mutex);
  const HttpResponse& response = transfer->response;
  // Tested before failed(), so a deliberate stop after the head counts as status 200 whatever the
  // response object reports.
  if (transfer->statusOnlyStop) {
    nStatusCode = 200;
    nError = kCancelled;
    return nError;
  }
  if (response.failed()) {
    nError = -1;
    return nError;
  }
  nStatusCode = response.statusCode;
  revData = std::move(transfer->body);
  // An empty 200 body is not a success: it gives nError 200, just as a 404 gives 404.
  nError = (nStatusCode == 200 && !revData.empty()) ? 0 : nStatusCode;
  return nError;
}

// The flag is raised before the wake-up, so the woken loop finds it set when it tests again.
// Without a waiter the main loop may be the one waiting, and an empty task rouses it.
void dataDownload::cancelDownload() {
  bStop_.store(true);
  std::lock_guard lock(mutex_);
  if (waiter_) waiter_->stop();
  else RunLoop::main().post([] {});
}
