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

class SinaWeiboRequest;
struct HttpResponse;

// Hears one request; every operation is optional. Called on the main queue.
class SinaWeiboRequestDelegate {
 public:
  virtual ~SinaWeiboRequestDelegate() = default;
  virtual void requestDidReceiveResponse(SinaWeiboRequest& request, const HttpResponse& response) {
    (void)request;
    (void)response;
  }
  virtual void requestDidReceiveRawData(SinaWeiboRequest& request, const std::vector<uint8_t>& data) {
    (void)request;
    (void)data;
  }
  // The parsed reply (a JSON array counts too), or the raw body as a text when
  // the reply parsed to nothing.
  virtual void requestDidFinishLoadingWithResult(SinaWeiboRequest& request, const Json& result) {
    (void)request;
    (void)result;
  }
  virtual void requestDidFailWithError(SinaWeiboRequest& request, const ShareError& error) {
    (void)request;
    (void)error;
  }
};

// The client that owns its API requests: told when each has ended, and, in
// place of the delegate, when the service refused the access token.
class SinaWeiboRequestOwner {
 public:
  virtual ~SinaWeiboRequestOwner() = default;
  virtual void requestDidFinish(SinaWeiboRequest& request) = 0;
  virtual void requestDidFailWithInvalidToken(const ShareError& error) = 0;
};

// One asynchronous request to the Sina Weibo open API or its OAuth endpoints.
// Text parameters stand in the address (with POST too: the provider relies on
// it); a POST also sends every parameter as a multipart body. The reply is
// parsed as JSON: an object with a non-zero "error_code" is a failure with that
// code, token codes going to the owner only. Dropping the request (or
// `disconnect`) cancels it without any further call.
class SinaWeiboRequest : public std::enable_shared_from_this<SinaWeiboRequest> {
 public:
  static constexpr const char* kErrorDomain = "SinaWeiboSDKErrorDomain";
  static constexpr int64_t kParseErrorCode = 200;
  static constexpr const char* kParseErrorText = "Data parse error";

  static std::shared_ptr<SinaWeiboRequest> requestWithURL(std::string url, std::string httpMethod,
                                                          ShareRequestParams params,
                                                          std::weak_ptr<SinaWeiboRequestDelegate> delegate);
  // The same with "access_token" set to `accessToken`.
  static std::shared_ptr<SinaWeiboRequest> requestWithAccessToken(const std::string& accessToken, std::string url,
                                                                  std::string httpMethod, ShareRequestParams params,
                                                                  std::weak_ptr<SinaWeiboRequestDelegate> delegate);
  static std::string serializeURL(std::string_view base, const ShareRequestParams& params,
                                  std::string_view httpMethod) {
    return ShareRequestFormat::serializeURL(base, params, httpMethod);
  }
  static std::optional<std::string> getParamValueFromUrl(std::string_view url, std::string_view paramName) {
    return ShareRequestFormat::getParamValueFromUrl(url, paramName);
  }
  static bool isTokenErrorCode(int64_t code);

  ~SinaWeiboRequest() = default;
  SinaWeiboRequest(const SinaWeiboRequest&) = delete;
  SinaWeiboRequest& operator=(const SinaWeiboRequest&) = delete;

  const std::string& url() const { return url_; }
  const std::string& httpMethod() const { return httpMethod_; }
  const ShareRequestParams& params() const { return params_; }
  // The owning client (not owned; it outlives its running requests and clears
  // this on `requestDidFinish`). The token exchange runs without one.
  SinaWeiboRequestOwner* sinaweibo() const { return owner_; }
  void setSinaweibo(SinaWeiboRequestOwner* owner) { owner_ = owner; }
  void setDelegate(std::weak_ptr<SinaWeiboRequestDelegate> delegate) { delegate_ = std::move(delegate); }

  // Sends the request; its events come on the main queue.
  void connect();
  // Cancels without any further call.
  void disconnect();
  bool isRunning() const { return connection_.isRunning(); }

  // Reply handling of a finished answer's body.
  void handleResponseData(const std::vector<uint8_t>& data);

 private:
  SinaWeiboRequest(std::string url, std::string httpMethod, ShareRequestParams params,
                   std::weak_ptr<SinaWeiboRequestDelegate> delegate);
  void finishConnection(const HttpResponse& response);
  void failWithError(const ShareError& error);

  std::string url_;
  std::string httpMethod_;
  ShareRequestParams params_;
  std::weak_ptr<SinaWeiboRequestDelegate> delegate_;
  SinaWeiboRequestOwner* owner_ = nullptr;
  ShareConnection connection_;
};
