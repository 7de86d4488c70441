#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

class QueuedRequestDelegate;
struct HttpProgress;
namespace net_detail {
class QueuedRequestOwner;
class QueuedTransfer;
struct TransferOutcome;
}  // namespace net_detail

// One asynchronous request with the bookkeeping its owner needs: user
// information and a tag, a delegate told on the main queue, retries after a
// time-out, progress receivers that may change while it runs, and, for a
// download, the files and byte counts of a resumable transfer. It runs once:
// in a RequestQueue, or on its own with `start`. Used on the main thread; the
// transfer runs on a global queue. While it runs it keeps itself alive (not once
// silenced outside a queue: see clearDelegatesAndCancel).
//
// Its cookie switch is the request's own (`request().setShouldHandleCookies`):
// a request without cookies neither sends stored ones nor stores new ones.
class QueuedRequest : public std::enable_shared_from_this<QueuedRequest> {
 public:
  // A value from 0 to 1.
  using ProgressReceiver = std::function<void(double)>;

  // An ordinary request; the body of its answer is kept in memory.
  static std::shared_ptr<QueuedRequest> create(HttpRequest request);
  // A download through HttpDownload: the body goes into `temporaryPath`
  // (default: the destination with ".download" appended) and becomes
  // `destinationPath` only when complete; an unfinished file stays in the
  // temporary path, and the next run continues it with a Range request.
  static std::shared_ptr<QueuedRequest> createDownload(HttpRequest request,
                                                       std::string destinationPath,
                                                       std::string temporaryPath = {});

  QueuedRequest(const QueuedRequest&) = delete;
  QueuedRequest& operator=(const QueuedRequest&) = delete;
  ~QueuedRequest();

  // Settings, read when the request starts.
  HttpRequest& request() { return request_; }
  const HttpRequest& request() const { return request_; }
  const Json& userInfo() const { return userInfo_; }
  void setUserInfo(Json info) { userInfo_ = std::move(info); }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // New attempts after a time-out, each with the request's time-out; other
  // failures are never retried.
  int retriesOnTimeout() const { return retriesOnTimeout_; }
  void setRetriesOnTimeout(int count) { retriesOnTimeout_ = count; }

  std::shared_ptr<QueuedRequestDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QueuedRequestDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  // Replaced or cleared at any time; a receiver hears only the values that
  // arrive while it is set. Download progress covers the whole file, the
  // resumed bytes included.
  void setDownloadProgressReceiver(ProgressReceiver receiver) {
    downloadProgress_ = std::move(receiver);
  }
  void setUploadProgressReceiver(ProgressReceiver receiver) {
    uploadProgress_ = std::move(receiver);
  }

  bool isDownload() const { return files_ != nullptr; }
  // "" for an ordinary request.
  const std::string& destinationPath() const;
  const std::string& temporaryPath() const;
  void setAllowsResume(bool on);

  // Starts the transfer on a global queue; does nothing once started or cancelled.
  void start(const HttpClient& client = HttpClient::shared());
  // Runs the transfer on the calling thread instead (not on the main thread),
  // without delegate calls or progress values, and returns its response. The
  // request must not be in a queue, and is used by that thread only.
  const HttpResponse& startSynchronous(const HttpClient& client = HttpClient::shared());
  // Ends the request: its delegate hears failed with NetError::kCancelled
  // (also when it had not started yet).
  void cancel();
  // Ends the request without any further delegate call or progress value,
  // also for answers already on their way to the main queue. Outside a queue it
  // stops keeping itself alive at once: the last holder's release frees it.
  void clearDelegatesAndCancel();

  bool isExecuting() const { return state_ == State::Executing; }
  bool isFinished() const { return state_ == State::Ended; }
  bool isCancelled() const { return cancelled_; }

  // The answer so far: status, reason phrase, header fields and address once
  // the head arrived (the address follows redirects), the whole response with
  // its body (not for downloads) or its error once ended.
  const HttpResponse& response() const { return response_; }
  // The announced length of the answer (-1 while unknown); for a resumed
  // download the length of the rest.
  int64_t contentLength() const { return contentLength_; }
  // Bytes the temporary file held that the answer continues.
  int64_t resumedSize() const { return resumedSize_; }
  // Body bytes received by this run (the last attempt).
  int64_t bytesReadInRun() const { return bytesRead_; }
  // Attempts made after the first.
  int retryCount() const { return retries_; }

 private:
  friend class RequestQueue;
  struct Files;
  enum class State { Waiting, Executing, Ended };

  explicit QueuedRequest(HttpRequest request);
  void attachOwner(std::weak_ptr<net_detail::QueuedRequestOwner> owner) {
    owner_ = std::move(owner);
  }
  bool hasOwner() const { return !owner_.expired(); }
  std::shared_ptr<net_detail::QueuedTransfer> makeTransfer(const HttpClient& client) const;
  void record(net_detail::TransferOutcome outcome);

  // Main queue, from the transfer.
  void onStarted();
  void onHeaders(const HttpResponse& head, int64_t resumedBytes);
  void onRedirected(const std::string& location);
  void onProgress(const HttpProgress& progress);
  void onEnded(net_detail::TransferOutcome outcome);

  HttpRequest request_;
  Json userInfo_ = Json::object();
  int tag_ = 0;
  int retriesOnTimeout_ = 0;
  std::weak_ptr<QueuedRequestDelegate> delegate_;
  ProgressReceiver downloadProgress_;
  ProgressReceiver uploadProgress_;
  std::unique_ptr<Files> files_;
  std::weak_ptr<net_detail::QueuedRequestOwner> owner_;

  State state_ = State::Waiting;
  bool cancelled_ = false;
  bool silenced_ = false;
  HttpCancelToken cancelToken_;
  std::shared_ptr<QueuedRequest> keepAlive_;
  HttpResponse response_;
  int64_t contentLength_ = -1;
  int64_t resumedSize_ = 0;
  int64_t bytesRead_ = 0;
  int retries_ = 0;
};
