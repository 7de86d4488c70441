/*
 * Declares a single RenRen API request with the two interfaces it reports to: a weakly held
 * delegate for responses, results and errors, and an owner for the end of the request. A request
 * is made with requestWithURL and started with connect; the answer then goes through
 * finishConnection and handleResponseData. The owner is a bare pointer, so it has to clear itself
 * from the request before it is destroyed.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/forwarding/data/share/ShareConnection.h"
#include "app/forwarding/data/share/ShareError.h"
#include "app/forwarding/screens/share/ShareRequestParams.h"
#include "platform/core/Json.h"

class RenRenWeiboRequest;
struct HttpResponse;

// Hears one request; every operation is optional. Called on the main queue.
class RenRenWeiboRequestDelegate {
 public:
  virtual ~RenRenWeiboRequestDelegate() = default;
  // Comes before the body is looked at, and only if the connection itself didn't fail.
  virtual void requestDidReceiveResponse(RenRenWeiboRequest& request, const HttpResponse& response) {
    (void)request;
    (void)response;
  }
  // Gets the bytes as received, before parsing, so it is called even when the reply then fails as
  // unreadable.
  virtual void requestDidReceiveRawData(RenRenWeiboRequest& request, const std::vector<uint8_t>& data) {
    (void)request;
    (void)data;
  }
  virtual void requestDidFinishLoadingWithResult(RenRenWeiboRequest& request, const Json& result) {
    (void)request;
    (void)result;
  }
  virtual void requestDidFailWithError(RenRenWeiboRequest& request, const ShareError& error) {
    (void)request;
    (void)error;
  }
};

// The client that started a request, told when it has ended.
class RenRenWeiboRequestOwner {
 public:
  virtual ~RenRenWeiboRequestOwner() = default;
  // Called after the delegate, on success and failure alike, so the owner can let go of the
  // request here.
  virtual void requestDidFinish(RenRenWeiboRequest& request) = 0;
};

// One request to the RenRen API: the address and body of the Sina Weibo request;
// a feed post answered with "error" fails with 203, another answer with a
// non-zero "error_code" with 204, an unreadable one with 200.
class RenRenWeiboRequest : public std::enable_shared_from_this<RenRenWeiboRequest> {
 public:
  // RenRenWeibo reuses this domain for its own errors, so the code is what tells them apart.
  static constexpr const char* kErrorDomain = "RenrenSDKErrorDomain";
  static constexpr int64_t kParseErrorCode = 200;
  static constexpr int64_t kFeedErrorCode = 203;
  static constexpr int64_t kReplyErrorCode = 204;
  // Serves both to build a post's address and to recognise it later by its ending; the two uses
  // have to stay in step.
  static constexpr const char* kFeedPath = "v2/feed/put";

  static std::shared_ptr<RenRenWeiboRequest> requestWithURL(std::string url, std::string httpMethod,
                                                            ShareRequestParams params,
                                                            std::weak_ptr<RenRenWeiboRequestDelegate> delegate);
  static std::string serializeURL(std::string_view base, const ShareRequestParams& params,
                                  std::string_view httpMethod) {
    return ShareRequestFormat::serializeURL(base, params, httpMethod);
  }
  static std::optional<std::string> getParamValueFromUrl(std::string_view url, std::string_view paramName) {
    return ShareRequestFormat::getParamValueFromUrl(url, paramName);
  }

  RenRenWeiboRequest(const RenRenWeiboRequest&) = delete;
  RenRenWeiboRequest& operator=(const RenRenWeiboRequest&) = delete;

  // The address as given, without the parameters serializeURL works in, so tests on its ending
  // hold for any method.
  const std::string& url() const { return url_; }
  RenRenWeiboRequestOwner* renrenweibo() const { return owner_; }
  // Null detaches the owner; the request then ends without telling anyone but its delegate.
  void setRenrenweibo(RenRenWeiboRequestOwner* owner) { owner_ = owner; }

  void connect();
  void disconnect() { connection_.cancel(); }
  bool isRunning() const { return connection_.isRunning(); }

  void handleResponseData(const std::vector<uint8_t>& data);

 private:
  RenRenWeiboRequest(std::string url, std::string httpMethod, ShareRequestParams params,
                     std::weak_ptr<RenRenWeiboRequestDelegate> delegate);
  void finishConnection(const HttpResponse& response);
  void failWithError(const ShareError& error);

  std::string url_;
  std::string httpMethod_;
  ShareRequestParams params_;
  // Weak, so a pending request doesn't keep a closed screen or a client alive.
  std::weak_ptr<RenRenWeiboRequestDelegate> delegate_;
  RenRenWeiboRequestOwner* owner_ = nullptr;
  ShareConnection connection_;
};
