#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/forwarding/data/share/ShareConnection.h"
#include "app/forwarding/data/share/ShareError.h"
#include "app/forwarding/screens/share/ShareRequestParams.h"
#include "platform/core/Json.h"

class TencentWeiboRequest;
struct HttpResponse;

// Hears one request; every operation is optional. Called on the main queue.
class TencentWeiboRequestDelegate {
 public:
  virtual ~TencentWeiboRequestDelegate() = default;
  virtual void requestDidReceiveResponse(TencentWeiboRequest& request, const HttpResponse& response) {
    (void)request;
    (void)response;
  }
  virtual void requestDidReceiveRawData(TencentWeiboRequest& request, const std::vector<uint8_t>& data) {
    (void)request;
    (void)data;
  }
  // The parsed reply, or the raw body as a text when it did not parse.
  virtual void requestDidFinishLoadingWithResult(TencentWeiboRequest& request, const Json& result) {
    (void)request;
    (void)result;
  }
  virtual void requestDidFailWithError(TencentWeiboRequest& request, const ShareError& error) {
    (void)request;
    (void)error;
  }
};

// One call of the Tencent Weibo open API. A form body (type 1) holds the
// encoded pairs, a multipart body (type 2) the parts; the OAuth values stand in
// the address. Replies are read as UTF-8, else GB18030; an object with a
// non-zero "errorcode" fails with code 100. Dropping the request cancels it.
class TencentWeiboRequest : public std::enable_shared_from_this<TencentWeiboRequest> {
 public:
  static constexpr const char* kErrorDomain = "TCSDKErrorDomain";
  static constexpr int64_t kReplyErrorCode = 100;
  static constexpr int kFormBody = 1;
  static constexpr int kMultipartBody = 2;

  using HeaderFields = std::map<std::string, std::string>;

  static std::shared_ptr<TencentWeiboRequest> requestWithURL(std::string url, std::string httpMethod,
                                                             ShareRequestParams params, int postDataType,
                                                             HeaderFields httpHeaderFields,
                                                             std::weak_ptr<TencentWeiboRequestDelegate> delegate);
  // The address followed by the OAuth pairs: access_token, oauth_consumer_key,
  // openid, clientip, oauth_version, scope.
  struct OAuthValues {
    std::string accessToken;
    std::string appKey;
    std::string openId;
    std::string clientIp;
    std::string oauthVersion = "2.a";
    std::string scope = "all";
  };
  static std::shared_ptr<TencentWeiboRequest> requestWithOAuth(const std::string& url, const OAuthValues& oauth,
                                                               std::string httpMethod, ShareRequestParams params,
                                                               int postDataType, HeaderFields httpHeaderFields,
                                                               std::weak_ptr<TencentWeiboRequestDelegate> delegate);

  // "name=value" pairs joined with "&" in the parameters' order; texts encoded as
  // query components; pictures and data are left out.
  static std::string stringFromDictionary(const ShareRequestParams& params);
  // GET: the address, "&" or "?", and the pairs; any other method: the address.
  static std::string serializeURL(const std::string& url, const ShareRequestParams& params,
                                  std::string_view httpMethod);
  // The body of a type: 1 the pairs, 2 the multipart parts, else empty.
  static std::vector<uint8_t> postBody(const ShareRequestParams& params, int postDataType);

  TencentWeiboRequest(const TencentWeiboRequest&) = delete;
  TencentWeiboRequest& operator=(const TencentWeiboRequest&) = delete;

  const std::string& url() const { return url_; }
  const std::string& httpMethod() const { return httpMethod_; }
  const ShareRequestParams& params() const { return params_; }
  int postDataType() const { return postDataType_; }
  // True once the connection finished or failed.
  bool complete() const { return complete_; }

  void connect();
  void disconnect() { connection_.cancel(); }

  // Reply handling of a finished answer's body.
  void handleResponseData(const std::vector<uint8_t>& data);

 private:
  TencentWeiboRequest(std::string url, std::string httpMethod, ShareRequestParams params, int postDataType,
                      HeaderFields httpHeaderFields, std::weak_ptr<TencentWeiboRequestDelegate> delegate);
  void finishConnection(const HttpResponse& response);

  std::string url_;
  std::string httpMethod_;
  ShareRequestParams params_;
  int postDataType_;
  HeaderFields httpHeaderFields_;
  std::weak_ptr<TencentWeiboRequestDelegate> delegate_;
  ShareConnection connection_;
  bool complete_ = false;
};
