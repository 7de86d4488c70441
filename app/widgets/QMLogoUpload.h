#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/QueuedRequestDelegate.h"

struct HttpResponse;
class QueuedRequest;

// How an upload's answer is taken (the reply rule of the upload layer).
struct QMUploadLogoOutcome {
  enum class Kind { Succeeded, Refused, NoReply };
  Kind kind = Kind::NoReply;
  Json reply;                         // the server's, or the dictionary built for no reply
  std::string cacheKey;               // where the uploaded picture goes ("" nowhere)
  std::optional<std::string> toast;   // the 2-second message, if any
};

// One picture's multipart upload to the caller's address, and how its answer is
// taken. A new upload silences and cancels the running one; an answer of a request
// no longer current is dropped. A success with a picture address stores the uploaded
// picture in the image cache under it.
class QMLogoUpload : public std::enable_shared_from_this<QMLogoUpload>, public QueuedRequestDelegate {
 public:
  static constexpr double kUploadTimeout = 30;
  static constexpr const char* kFileField = "file";
  static constexpr const char* kFileName = "uh_post_image.jpg";
  static constexpr const char* kFileType = "image/jpg";

  struct Host {
    // Progress from 0 to 1, on the main queue.
    std::function<void(double)> progress;
    // The upload's outcome, on the main queue.
    std::function<void(const QMUploadLogoOutcome&)> answered;
  };

  static std::shared_ptr<QMLogoUpload> make(Host host);
  ~QMLogoUpload() override;

  // The reply rule: status 200 with a body counts, read as JSON; `result` 1 (number
  // or text) is a success, anything else a refusal; no usable answer gives the
  // error dictionary.
  static QMUploadLogoOutcome readUploadReply(const HttpResponse& response);

  // Sends JPEG bytes to `url` (nothing for none).
  void uploadHeadImage(const std::string& url, std::vector<uint8_t> jpeg);
  // Silences and cancels the running upload, if any.
  void dropRequest();

  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;

  // The running or last upload (nullptr before the first and after a drop).
  QueuedRequest* uploadRequest() const { return uploadRequest_.get(); }

 private:
  explicit QMLogoUpload(Host host) : host_(std::move(host)) {}
  void answerUpload(const HttpResponse& response);

  Host host_;
  std::shared_ptr<QueuedRequest> uploadRequest_;
  std::vector<uint8_t> uploadedJpeg_;
};
