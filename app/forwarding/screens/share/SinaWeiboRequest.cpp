/*
 * Sends one HTTP request and turns its reply into calls to a weakly held delegate and a raw owner
 * pointer. connect builds the address and body and starts the connection, finishConnection splits
 * transport failures from replies, and handleResponseData sorts a reply into parse error, service
 * error or result. The owner's requestDidFinish comes last in finishConnection, whichever way the
 * request ended.
 */
#include "app/forwarding/screens/share/SinaWeiboRequest.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

std::shared_ptr<SinaWeiboRequest> SinaWeiboRequest::requestWithURL(std::string url, std::string httpMethod,
                                                                   ShareRequestParams params,
                                                                   std::weak_ptr<SinaWeiboRequestDelegate> delegate) {
  // The constructor is private, so make_shared could not reach it. A shared_ptr is required
  // because finishConnection calls shared_from_this.
  return std::shared_ptr<SinaWeiboRequest>(
      new SinaWeiboRequest(std::move(url), std::move(httpMethod), std::move(params), std::move(delegate)));
}

std::shared_ptr<SinaWeiboRequest> SinaWeiboRequest::requestWithAccessToken(
    const std::string& accessToken, std::string url, std::string httpMethod, ShareRequestParams params,
    std::weak_ptr<SinaWeiboRequestDelegate> delegate) {
  params.set("access_token", accessToken);
  return requestWithURL(std::move(url), std::move(httpMethod), std::move(params), std::move(delegate));
}

// Decides who hears a service error: 21315 gives true and goes to the owner, 21330 gives false and
// goes to the delegate.
bool SinaWeiboRequest::isTokenErrorCode(int64_t code) {
  return code == 21314 || code == 21315 || code == 21316 || code == 21317 || code == 21327 || code == 21332;
}

SinaWeiboRequest::SinaWeiboRequest(std::string url, std::string httpMethod, ShareRequestParams params,
                                   std::weak_ptr<SinaWeiboRequestDelegate> delegate)
    : url_(std::move(url)), httpMethod_(std::move(httpMethod)), params_(std::move(params)),
      delegate_(std::move(delegate)) {}

void SinaWeiboRequest::connect() {
  // A second connect drops the running attempt first, so one request does not have two replies
  // pending.
  disconnect();
  HttpRequest request(serializeURL(url_, params_, httpMethod_), httpMethod_);
  if (httpMethod_ == "POST") {
    auto body = ShareRequestFormat::postBody(params_);
    if (body.hasFileParts) {
      // The header must name the same boundary that postBody puts between the parts, or the
      // receiver cannot split the body.
      request.setBody(std::move(body.bytes), "multipart/form-data; boundary=" + std::string(ShareRequestFormat::kBoundary));
    } else {
      request.setBody(std::move(body.bytes));
    }
  }
  // The callback holds a plain pointer, so a running connection does not keep its request alive.
  // Someone else has to hold the request until the reply comes.
  connection_.start(std::move(request), [this](const HttpResponse& response) { finishConnection(response); });
}

void SinaWeiboRequest::disconnect() { connection_.cancel(); }

void SinaWeiboRequest::finishConnection(const HttpResponse& response) {
  // Keeps the request alive through its delegate's and owner's calls.
  auto keepAlive = shared_from_this();
  if (response.failed()) {
    ShareError error{kErrorDomain, response.errorCode, response.errorMessage, Json::object()};
    if (auto delegate = delegate_.lock()) delegate->requestDidFailWithError(*this, error);
  } else {
    if (auto delegate = delegate_.lock()) delegate->requestDidReceiveResponse(*this, response);
    handleResponseData(response.body);
  }
  // Must stay last: the owner may drop its pointer to the request here, and from then on only
  // keepAlive holds it.
  if (owner_) owner_->requestDidFinish(*this);
}

void SinaWeiboRequest::failWithError(const ShareError& error) {
  if (auto delegate = delegate_.lock()) delegate->requestDidFailWithError(*this, error);
}

void SinaWeiboRequest::handleResponseData(const std::vector<uint8_t>& data) {
  if (auto delegate = delegate_.lock()) delegate->requestDidReceiveRawData(*this, data);
  const std::string text(data.begin(), data.end());
  // The last argument turns exceptions off, so malformed or empty input yields a discarded value,
  // handled just below.
  const Json result = Json::parse(text, nullptr, false);
  if (result.is_discarded()) {
    failWithError({kErrorDomain, kParseErrorCode, kParseErrorText, Json{{"error", "unreadable JSON reply"}}});
    return;
  }
  if (result.is_object()) {
    const Json* code = DictionaryValues::member(result, "error_code");
    // A missing "error_code" counts as 0, which means success. Arrays and plain values skip this
    // check and are delivered as results.
    const int64_t errorCode = code ? JsonValues::integer(*code) : 0;
    if (errorCode != 0) {
      const Json* message = DictionaryValues::member(result, "error");
      ShareError error{kErrorDomain, errorCode, message ? JsonValues::text(*message).value_or("") : "",
                       Json{{"error", result}}};
      if (isTokenErrorCode(errorCode)) {
        if (owner_) owner_->requestDidFailWithInvalidToken(error);
      } else {
        failWithError(error);
      }
      return;
    }
  }
  // A body holding just the JSON word null is delivered as the text "null".
  if (auto delegate = delegate_.lock()) delegate->requestDidFinishLoadingWithResult(*this, result.is_null() ? Json(text) : result);
}
