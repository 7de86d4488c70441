/*
 * Fetches one address over HTTP on the calling thread and boils the outcome down to a single
 * result code. download() resets what the last run left, then hands the client a sink that fills
 * revData_ and writes status and error straight into the object's atomics, where another thread
 * can read them during the transfer. revData_ itself has no lock, so other threads must leave it
 * alone until download() returns.
 */
#include "app/pagebook/data/pdf_downloader.h"

#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpBodySink.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/NetError.h"

namespace {

// Keeps the body in the downloader's buffer and notes the status as the head
// arrives; in probe mode a 200 head ends the exchange at once.
class PdfDownloaderSink : public HttpBodySink {
 public:
  PdfDownloaderSink(std::vector<uint8_t>& body, bool probe, std::atomic<int32_t>& status, std::atomic<int32_t>& error,
                    std::atomic<bool>& stop)
      : body_(body), probe_(probe), status_(status), error_(error), stop_(stop) {}

  int begin(const HttpResponse& head) override {
    status_ = head.statusCode;
    if (head.statusCode != 200) {
      error_ = head.statusCode;
    } else if (probe_) {
      // The stop flag is what makes download() answer -1 for a probe that met a 200, while the
      // status stays 200.
      stop_ = true;
      return kDiscardBody;
    }
    return NetError::kNone;
  }
  int write(const char* data, size_t size) override {
    body_.insert(body_.end(), data, data + size);
    return NetError::kNone;
  }

 private:
  std::vector<uint8_t>& body_;
  bool probe_;
  std::atomic<int32_t>& status_;
  std::atomic<int32_t>& error_;
  std::atomic<bool>& stop_;
};

}  // namespace

int32_t pdf_downloader::download(const std::string& url) {
  nError_ = 0;
  bStop_ = false;
  done_ = false;
  nStatusCode_ = 0;
  revData_.clear();
  HttpCancelToken token;
  {
    // cancelDownload() may be using cancel_ on another thread, so the new token goes in under the
    // lock.
    std::lock_guard lock(cancelMutex_);
    cancel_ = token;
  }
  HttpRequest request(url);
  const auto agent = NSUserDefaults::standardUserDefaults().stringForKey("DefaultNetAgent");
  if (agent && !agent->empty()) request.setHeader("User-Agent", *agent);
  PdfDownloaderSink sink(revData_, requestResponseCode_, nStatusCode_, nError_, bStop_);
  const HttpResponse response = HttpClient::shared().send(request, sink, token);
  done_ = true;
  // Tested before the response, so a stop wins over whatever the exchange reported, even a
  // complete 200 answer.
  if (bStop_ || token.isCancelled()) {
    nError_ = -1;
    return -1;
  }
  if (response.failed()) {
    nError_ = -1;
  } else if (response.statusCode == 200) {
    nError_ = revData_.empty() ? 200 : 0;
  } else {
    nError_ = response.statusCode;
  }
  return nError_;
}

void pdf_downloader::cancelDownload() {
  bStop_ = true;
  nError_ = -1;
  std::lock_guard lock(cancelMutex_);
  cancel_.cancel();
}
