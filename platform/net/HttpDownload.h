#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpProgress.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

// Downloads one address to a file. The bytes go to a temporary file first;
// only a complete answer (status 200, or 206 whose Content-Range starts at the
// bytes already on disk, with the announced length reached) is renamed onto
// the destination. With resume on, an existing temporary file is continued by
// a Range request; a server that answers 200 instead starts the file over.
// An error page never reaches either file. A cancelled or broken download
// leaves its temporary file for the next attempt.
class HttpDownload {
 public:
  using Completion = std::function<void(HttpResponse)>;

  // The temporary file defaults to the destination with ".download" appended.
  HttpDownload(HttpRequest request, std::string destinationPath, std::string temporaryPath = {});

  void setAllowsResume(bool on) { allowsResume_ = on; }
  // Called as bytes arrive, with the bytes on disk and the whole length
  // (-1 while unknown), on the thread that runs the download.
  void setProgressHandler(HttpProgressHandler handler) { progress_ = std::move(handler); }
  // Told on the thread that runs the transfer (with startAsync too, a global
  // queue's): the head of the answer that decides the file, before its body,
  // whether that body goes into the file and the bytes on disk it continues
  // (0 when the file starts over or the answer is refused); a refused range
  // after which the file starts over is not told. And every redirect the
  // client follows, with the new address.
  using HeadHandler =
      std::function<void(const HttpResponse& head, bool written, int64_t resumedBytes)>;
  using RedirectHandler = std::function<void(const std::string& location)>;
  void setHeadHandler(HeadHandler handler) { head_ = std::move(handler); }
  void setRedirectHandler(RedirectHandler handler) { redirect_ = std::move(handler); }

  const std::string& destinationPath() const { return destination_; }
  const std::string& temporaryPath() const { return temporary_; }

  // Runs the download on the calling thread. `succeeded()` of the result is
  // true exactly when the destination file is in place.
  HttpResponse start(const HttpCancelToken& cancel = {},
                     const HttpClient& client = HttpClient::shared()) const;
  // Runs it on a global queue; progress and completion arrive on the main queue.
  HttpCancelToken startAsync(Completion completion,
                             const HttpClient& client = HttpClient::shared()) const;

 private:
  HttpRequest request_;
  std::string destination_;
  std::string temporary_;
  bool allowsResume_ = true;
  HttpProgressHandler progress_;
  HeadHandler head_;
  RedirectHandler redirect_;
};
