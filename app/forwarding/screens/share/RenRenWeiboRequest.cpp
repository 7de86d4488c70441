/*
 * Sends one API request and turns the reply into a result or an error for its delegate. connect
 * starts the connection, finishConnection receives the response, and handleResponseData parses the
 * body and sorts it into success or failure. The delegate hears the outcome first and the owner
 * hears last that the request has ended.
 */
#include "app/forwarding/screens/share/RenRenWeiboRequest.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

std::shared_ptr<RenRenWeiboRequest> RenRenWeiboRequest::requestWithURL(
    std::string url, std::string httpMethod, ShareRequestParams params,
    std::weak_ptr<RenRenWeiboRequestDelegate> delegate) {
  // The constructor is private, which rules out make_shared; shared ownership is needed because
  // finishConnection calls shared_from_this().
  return std::shared_ptr<RenRenWeiboRequest>(
      new RenRenWeiboRequest(std::move(url), std::move(httpMethod), std::move(params), std::move(delegate)));
}

RenRenWeiboRequest::RenRenWeiboRequest(std::string url, std::string httpMethod, ShareRequestParams params,
                                       std::weak_ptr<RenRenWeiboRequestDelegate> delegate)
    : url_(std::move(url)), httpMethod_(std::move(httpMethod)), params_(std::move(params)),
      delegate_(std::move(delegate)) {}

void RenRenWeiboRequest::connect() {
  HttpRequest request(serializeURL(url_, params_, httpMethod_), httpMethod_);
  if (httpMethod_ == "POST") {
    auto body = ShareRequestFormat::postBody(params_);
    // Only a body with file parts names a content type here, as the receiver needs the boundary to
    // split it. Otherwise an empty type is passed.
    request.setBody(std::move(body.bytes), body.hasFileParts ? "multipart/form-data; boundary=" +
                                                                   std::string(ShareRequestFormat::kBoundary)
                                                             : std::string());
  }
  // The callback holds a bare this, so whoever calls connect() has to keep the request.
  connection_.start(std::move(request), [this](const HttpResponse& response) { finishConnection(response); });
}

void RenRenWeiboRequest::finishConnection(const HttpResponse& response) {
  // The callbacks below may drop the last outside pointer, as RenRenWeibo does when it empties
  // tokenRequest_ or erases from requests_; this one lasts until the method returns.
  auto keepAlive = shared_from_this();
  if (response.failed()) {
    failWithError({kErrorDomain, response.errorCode, response.errorMessage, Json::object()});
  } else {
    if (auto delegate = delegate_.lock()) delegate->requestDidReceiveResponse(*this, response);
    handleResponseData(response.body);
  }
  // owner_ is read only after the delegate calls: if one of them destroys the client, its
  // destructor has set this to null.
  if (owner_) owner_->requestDidFinish(*this);
}

void RenRenWeiboRequest::failWithError(const ShareError& error) {
  if (auto delegate = delegate_.lock()) delegate->requestDidFailWithError(*this, error);
}

void RenRenWeiboRequest::handleResponseData(const std::vector<uint8_t>& data) {
  if (auto delegate = delegate_.lock()) delegate->requestDidReceiveRawData(*this, data);
  // Parsing with exceptions off gives a discarded value for bad text, an empty body included, and
  // that ends as kParseErrorCode.
  const Json result = Json::parse(std::string(data.begin(), data.end()), nullptr, false);
  if (result.is_discarded()) {
    failWithError({kErrorDomain, kParseErrorCode, "Data parse error", Json{{"error", "unreadable JSON reply"}}});
    return;
  }
  if (Strings::hasSuffix(url_, kFeedPath)) {
    if (const Json* error = DictionaryValues::member(result, "error")) {
      // The server's error object becomes the user info, so {"error":{"message":"x"}} lets a
      // delegate read "message" directly. An error that isn't an object leaves the user info
      // empty.
      failWithError({kErrorDomain, kFeedErrorCode, "", error->is_object() ? *error : Json::object()});
      return;
    }
  } else if (const Json* code = DictionaryValues::member(result, "error_code"); code && JsonValues::integer(*code) != 0) {
    failWithError({kErrorDomain, kReplyErrorCode, "", Json::object()});
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->requestDidFinishLoadingWithResult(*this, result);
}
