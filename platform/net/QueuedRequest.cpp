#include "platform/net/QueuedRequest.h"

#include "platform/core/DispatchQueue.h"
#include "platform/net/HttpProgress.h"
#include "platform/net/QueuedRequestDelegate.h"
#include "platform/net/detail/QueuedRequestOwner.h"
#include "platform/net/detail/QueuedTransfer.h"

struct QueuedRequest::Files {
  net_detail::DownloadFiles files;
};

std::shared_ptr<QueuedRequest> QueuedRequest::create(HttpRequest request) {
  return std::shared_ptr<QueuedRequest>(new QueuedRequest(std::move(request)));
}

std::shared_ptr<QueuedRequest> QueuedRequest::createDownload(HttpRequest request,
                                                             std::string destinationPath,
                                                             std::string temporaryPath) {
  auto queued = create(std::move(request));
  queued->files_ = std::make_unique<Files>();
  auto& files = queued->files_->files;
  files.temporary =
      temporaryPath.empty() ? destinationPath + ".download" : std::move(temporaryPath);
  files.destination = std::move(destinationPath);
  return queued;
}

QueuedRequest::QueuedRequest(HttpRequest request) : request_(std::move(request)) {}

QueuedRequest::~QueuedRequest() = default;

const std::string& QueuedRequest::destinationPath() const {
  static const std::string kNone;
  return files_ ? files_->files.destination : kNone;
}

const std::string& QueuedRequest::temporaryPath() const {
  static const std::string kNone;
  return files_ ? files_->files.temporary : kNone;
}

void QueuedRequest::setAllowsResume(bool on) {
  if (files_) files_->files.allowsResume = on;
}

void QueuedRequest::start(const HttpClient& client) {
  if (state_ != State::Waiting || cancelled_) return;
  state_ = State::Executing;
  keepAlive_ = shared_from_this();
  response_.url = request_.url();

  auto transfer = makeTransfer(client);
  // The transfer holds no strong reference: the request is released on the main queue only.
  std::weak_ptr<QueuedRequest> weak = keepAlive_;
  DispatchQueue::global().async([transfer, weak, cancel = cancelToken_] {
    auto onMain = [weak](auto deliver) {
      DispatchQueue::main().async([weak, deliver = std::move(deliver)]() mutable {
        if (auto self = weak.lock()) deliver(*self);
      });
    };
    net_detail::TransferEvents events;
    events.started = [&] { onMain([](QueuedRequest& r) { r.onStarted(); }); };
    events.headersReceived = [&](const HttpResponse& head, int64_t resumed) {
      onMain([head, resumed](QueuedRequest& r) { r.onHeaders(head, resumed); });
    };
    events.redirected = [&](const std::string& location) {
      onMain([location](QueuedRequest& r) { r.onRedirected(location); });
    };
    events.progress = [&](const HttpProgress& p) {
      onMain([p](QueuedRequest& r) { r.onProgress(p); });
    };
    auto outcome = std::make_shared<net_detail::TransferOutcome>(transfer->run(cancel, events));
    onMain([outcome](QueuedRequest& r) { r.onEnded(std::move(*outcome)); });
  });
}

const HttpResponse& QueuedRequest::startSynchronous(const HttpClient& client) {
  if (state_ != State::Waiting || cancelled_ || hasOwner()) return response_;
  state_ = State::Executing;
  record(makeTransfer(client)->run(cancelToken_, {}));
  return response_;
}

std::shared_ptr<net_detail::QueuedTransfer> QueuedRequest::makeTransfer(
    const HttpClient& client) const {
  std::optional<net_detail::DownloadFiles> files;
  if (files_) files = files_->files;
  return std::make_shared<net_detail::QueuedTransfer>(client, request_, std::move(files),
                                                      retriesOnTimeout_);
}

void QueuedRequest::cancel() {
  if (state_ == State::Ended || cancelled_) return;
  cancelled_ = true;
  cancelToken_.cancel();
  if (state_ == State::Executing) return;  // the transfer ends with kCancelled
  // Never started: end it the way a running one ends, on a later turn of the main queue.
  keepAlive_ = shared_from_this();
  std::weak_ptr<QueuedRequest> weak = keepAlive_;
  DispatchQueue::main().async([weak] {
    auto self = weak.lock();
    if (!self) return;
    net_detail::TransferOutcome outcome;
    outcome.response.url = self->request_.url();
    outcome.response.errorCode = NetError::kCancelled;
    outcome.response.errorMessage = NetError::description(NetError::kCancelled);
    self->onEnded(std::move(outcome));
  });
}

void QueuedRequest::clearDelegatesAndCancel() {
  silenced_ = true;
  delegate_.reset();
  downloadProgress_ = nullptr;
  uploadProgress_ = nullptr;
  cancel();
  // Silenced, its end is news only to a queue that runs it (and holds it). Without one
  // it keeps itself no longer: an end it waited for could come on a turn of the main
  // queue that never runs, and it would hold itself for good. The transfer ends on its
  // own and finds it gone. Last: this may free the request.
  if (!hasOwner()) keepAlive_.reset();
}

void QueuedRequest::onStarted() {
  if (auto d = delegate(); d && !silenced_) d->requestStarted(*this);
}

void QueuedRequest::onHeaders(const HttpResponse& head, int64_t resumedBytes) {
  response_.statusCode = head.statusCode;
  response_.statusMessage = head.statusMessage;
  response_.headers = head.headers;
  contentLength_ = head.expectedContentLength();
  resumedSize_ = resumedBytes;
  bytesRead_ = 0;
  if (auto d = delegate(); d && !silenced_) d->requestReceivedHeaders(*this, head);
}

void QueuedRequest::onRedirected(const std::string& location) {
  response_.url = location;
  if (auto d = delegate(); d && !silenced_) d->requestRedirected(*this, location);
}

void QueuedRequest::onProgress(const HttpProgress& progress) {
  if (silenced_) return;
  bytesRead_ = std::max<int64_t>(progress.bytesReceived - (files_ ? resumedSize_ : 0), 0);
  // Copies: a receiver may replace itself.
  if (auto receiver = downloadProgress_) receiver(progress.fractionReceived());
  if (auto receiver = uploadProgress_; receiver && progress.bytesExpectedToSend > 0)
    receiver(progress.fractionSent());
  if (auto owner = owner_.lock()) owner->requestProgressed(*this);
}

void QueuedRequest::onEnded(net_detail::TransferOutcome outcome) {
  if (state_ == State::Ended) return;
  auto self = std::move(keepAlive_);
  record(std::move(outcome));
  if (auto d = delegate(); d && !silenced_) {
    if (response_.failed())
      d->requestFailed(*this);
    else
      d->requestFinished(*this);
  }
  if (auto owner = owner_.lock()) owner->requestEnded(*this);
}

void QueuedRequest::record(net_detail::TransferOutcome outcome) {
  state_ = State::Ended;
  response_ = std::move(outcome.response);
  if (response_.statusCode > 0) contentLength_ = response_.expectedContentLength();
  resumedSize_ = outcome.resumedBytes;
  bytesRead_ = outcome.bytesRead;
  retries_ = outcome.retries;
}
