/*
 * Streams an HTTP body into a temporary file and renames it onto the destination once it is
 * complete. `start` measures the partial file, asks for the rest and hands the client a
 * `FileBodySink`, whose `begin` decides from status and headers whether to append, start over or
 * discard. After the transfer, `start` reads the sink's verdict to choose between a second round,
 * an error and the rename. `startAsync` runs the same code on a copy of the download.
 */
#include "platform/net/HttpDownload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpBodySink.h"

namespace {

// A missing file counts as 0 bytes, so `start` treats it like an empty one and sends no Range.
int64_t fileSize(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

// Both ends are inclusive: 100 to 199 is 100 bytes.
struct ContentRange {
  int64_t first = -1;
  int64_t last = -1;
  int64_t total = -1;  // -1 for "*"
};

// "bytes 100-199/200" or "bytes 100-199/*".
std::optional<ContentRange> parseContentRange(const std::string& text) {
  ContentRange r;
  long long first = 0, last = 0;
  char total[32] = {};
  if (std::sscanf(text.c_str(), "bytes %lld-%lld/%31s", &first, &last, total) != 3)
    return std::nullopt;
  r.first = first;
  r.last = last;
  if (std::string(total) != "*") {
    char* end = nullptr;
    r.total = std::strtoll(total, &end, 10);
    if (*end != '\0') return std::nullopt;
  }
  // The last position must lie below the total: 199 of 200 passes, 200 of 200 does not.
  if (r.first < 0 || r.last < r.first || (r.total >= 0 && r.last >= r.total)) return std::nullopt;
  return r;
}

// Writes the accepted answer into the temporary file, appending after a
// matching 206 and starting over after a 200.
class FileBodySink final : public HttpBodySink {
 public:
  // The handlers are held by reference and must outlive the sink; `start` passes its own members.
  FileBodySink(std::string path, int64_t offset, const HttpProgressHandler& progress,
               const HttpDownload::HeadHandler& head, const HttpDownload::RedirectHandler& redirect)
      : path_(std::move(path)),
        offset_(offset),
        progress_(progress),
        head_(head),
        redirect_(redirect) {}
  ~FileBodySink() override { closeFile(); }

  int begin(const HttpResponse& head) override {
    bool append = false;
    if (head.statusCode == 206 && offset_ > 0) {
      auto range = parseContentRange(head.headers.value("Content-Range"));
      // Appending is only right if the answer begins exactly where the file ends; any other start
      // would leave a gap or repeat bytes.
      if (!range || range->first != offset_) {
        restart_ = true;
        return kDiscardBody;
      }
      append = true;
      expected_ = range->total >= 0 ? range->total : offset_ + (range->last - range->first + 1);
    } else if (head.statusCode == 200) {
      int64_t length = head.expectedContentLength();
      expected_ = length;
    } else {
      // A 416 to a resumed request means the partial file does not fit the resource, so it is
      // dropped and fetched anew. A 206 without an offset also lands here and is refused.
      restart_ = head.statusCode == 416 && offset_ > 0;
      if (!restart_ && head_) head_(head, false, 0);
      return kDiscardBody;  // error pages are never written
    }
    if (head_) head_(head, true, append ? offset_ : 0);
    // Old partial bytes are truncated only here, after a 200 was accepted, so an error answer
    // leaves them for a later resume.
    fd_ =
        ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
    if (fd_ < 0) return NetError::kCannotCreateFile;
    accepted_ = true;
    written_ = append ? offset_ : 0;
    report(true);
    return NetError::kNone;
  }

  void redirected(const std::string& location) override {
    if (redirect_) redirect_(location);
  }

  int write(const char* data, size_t size) override {
    // `::write` may take fewer bytes than offered, so the rest is offered again.
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n <= 0) return NetError::kCannotWriteToFile;
      data += n;
      size -= static_cast<size_t>(n);
      written_ += n;
    }
    report(false);
    return NetError::kNone;
  }

  // Flushes and closes the file; false when that failed.
  bool finish() {
    // No open file means nothing was accepted, which is not a write failure.
    if (fd_ < 0) return true;
    bool ok = ::fsync(fd_) == 0;
    // `closeFile` stands first so that the descriptor is closed even when the flush failed.
    return closeFile() && ok;
  }

  bool accepted() const { return accepted_; }
  bool restartRequested() const { return restart_; }
  int64_t written() const { return written_; }
  int64_t expected() const { return expected_; }

 private:
  bool closeFile() {
    if (fd_ < 0) return true;
    bool ok = ::close(fd_) == 0;
    // Cleared so that the destructor does not close the descriptor a second time.
    fd_ = -1;
    return ok;
  }

  // At most about a hundred reports per download, plus the first and the last.
  void report(bool force) {
    if (!progress_) return;
    // For 50,000 expected bytes the step is 500; below 100 bytes it is 1, and with an unknown
    // length it is 64 KiB.
    const int64_t step = expected_ > 0 ? std::max<int64_t>(expected_ / 100, 1) : 64 * 1024;
    if (!force && written_ - lastReported_ < step && written_ != expected_) return;
    lastReported_ = written_;
    HttpProgress p;
    p.bytesReceived = written_;
    p.bytesExpectedToReceive = expected_;
    progress_(p);
  }

  std::string path_;
  int64_t offset_;
  const HttpProgressHandler& progress_;
  const HttpDownload::HeadHandler& head_;
  const HttpDownload::RedirectHandler& redirect_;
  int fd_ = -1;
  bool accepted_ = false;
  bool restart_ = false;
  int64_t written_ = 0;
  int64_t expected_ = -1;
  int64_t lastReported_ = -1;
};

}  // namespace

HttpDownload::HttpDownload(HttpRequest request, std::string destinationPath,
                           std::string temporaryPath)
    : request_(std::move(request)),
      destination_(std::move(destinationPath)),
      temporary_(temporaryPath.empty() ? destination_ + ".download" : std::move(temporaryPath)) {
  // The file streams to disk; the memory cap of ordinary answers does not apply.
  request_.setMaxBodyBytes(-1);
}

HttpResponse HttpDownload::start(const HttpCancelToken& cancel, const HttpClient& client) const {
  if (!allowsResume_) ::unlink(temporary_.c_str());
  // A second round only when the server refused to continue the partial file.
  for (int round = 0;; ++round) {
    // Measured again in each round: after the unlink below it is 0, so the second request carries
    // no Range.
    const int64_t offset = fileSize(temporary_);
    HttpRequest request = request_;
    // A Range set by the caller would yield a part that `begin` refuses or misplaces, so only the
    // offset on disk decides.
    request.headers().remove("Range");
    if (offset > 0) {
      request.setHeader("Range", "bytes=" + std::to_string(offset) + "-");
      // The bytes on disk are the body as decoded: the range must count the same bytes.
      request.setHeader("Accept-Encoding", "identity");
    }

    FileBodySink sink(temporary_, offset, progress_, head_, redirect_);
    HttpResponse response = client.send(request, sink, cancel);
    // Comes before the failure check, so bytes received before a break are flushed and can be
    // resumed.
    bool closed = sink.finish();
    if (response.failed()) return response;
    if (sink.restartRequested() && round == 0) {
      ::unlink(temporary_.c_str());
      continue;
    }
    if (!sink.accepted()) {
      // A 2xx answer that could not be taken (a range nobody asked for) is no success.
      if (response.succeeded()) response.errorCode = NetError::kBadServerResponse;
    } else if (!closed) {
      response.errorCode = NetError::kCannotWriteToFile;
    } else if (sink.expected() >= 0 && sink.written() != sink.expected()) {
      // With 200 bytes announced and 150 written, the temporary file stays and the next attempt
      // asks for "bytes=150-".
      response.errorCode = NetError::kNetworkConnectionLost;
    } else if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
      // The rename replaces an existing destination in one step, but works only within one file
      // system, so both paths must share it.
      response.errorCode = NetError::kCannotMoveFile;
    }
    if (response.failed()) response.errorMessage = NetError::description(response.errorCode);
    return response;
  }
}

HttpCancelToken HttpDownload::startAsync(Completion completion, const HttpClient& client) const {
  HttpCancelToken cancel;
  // The task works on a copy, so this object may be changed or destroyed while the download runs.
  HttpDownload download = *this;
  if (progress_) {
    download.progress_ = [handler = progress_](const HttpProgress& p) {
      DispatchQueue::main().async([handler, p] { handler(p); });
    };
  }
  MainQueueReply::run(
      DispatchQueue::global(), [download = std::move(download), client, cancel] { return download.start(cancel, client); },
      [completion = std::move(completion)](HttpResponse response) {
        if (completion) completion(std::move(response));
      });
  return cancel;
}
