/*
 * Builds and sends one call to the Tencent Weibo open API and turns its answer into delegate
 * calls. The factories fix the address, method and parameters; connect() then chooses between
 * putting the parameters in the address (GET) and in a body (POST). The answer passes through
 * finishConnection() and handleResponseData(), which ends in either a failure or a result. The
 * delegate is held weakly, so an answer that finds it gone is dropped.
 */
#include "app/forwarding/screens/share/TencentWeiboRequest.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/ui/UIImage.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

void appendTencentText(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

std::shared_ptr<TencentWeiboRequest> TencentWeiboRequest::requestWithURL(
    std::string url, std::string httpMethod, ShareRequestParams params, int postDataType, HeaderFields httpHeaderFields,
    std::weak_ptr<TencentWeiboRequestDelegate> delegate) {
  // The constructor is private, which rules out make_shared. Shared ownership is required because
  // finishConnection() calls shared_from_this().
  return std::shared_ptr<TencentWeiboRequest>(new TencentWeiboRequest(std::move(url), std::move(httpMethod),
                                                                      std::move(params), postDataType,
                                                                      std::move(httpHeaderFields), std::move(delegate)));
}

std::shared_ptr<TencentWeiboRequest> TencentWeiboRequest::requestWithOAuth(
    const std::string& url, const OAuthValues& oauth, std::string httpMethod, ShareRequestParams params,
    int postDataType, HeaderFields httpHeaderFields, std::weak_ptr<TencentWeiboRequestDelegate> delegate) {
  const ShareRequestParams query{{"access_token", oauth.accessToken}, {"oauth_consumer_key", oauth.appKey},
                                 {"openid", oauth.openId},           {"clientip", oauth.clientIp},
                                 {"oauth_version", oauth.oauthVersion}, {"scope", oauth.scope}};
  // The pairs are joined on with no separator, so the url passed in must already end in "?" or
  // "&".
  return requestWithURL(url + stringFromDictionary(query), std::move(httpMethod), std::move(params), postDataType,
                        std::move(httpHeaderFields), std::move(delegate));
}

TencentWeiboRequest::TencentWeiboRequest(std::string url, std::string httpMethod, ShareRequestParams params,
                                         int postDataType, HeaderFields httpHeaderFields,
                                         std::weak_ptr<TencentWeiboRequestDelegate> delegate)
    : url_(std::move(url)), httpMethod_(std::move(httpMethod)), params_(std::move(params)),
      postDataType_(postDataType), httpHeaderFields_(std::move(httpHeaderFields)), delegate_(std::move(delegate)) {}

std::string TencentWeiboRequest::stringFromDictionary(const ShareRequestParams& params) {
  std::string pairs;
  for (const auto& [name, value] : params.entries()) {
    const auto* text = std::get_if<std::string>(&value);
    // Skipped before the "&" is added, so a picture between two texts leaves no empty pair: a=1,
    // picture, b=2 gives "a=1&b=2".
    if (!text) continue;
    if (!pairs.empty()) pairs += '&';
    pairs += name + "=" + GlobalEncoder::URLEncodedBytes(*text);
  }
  return pairs;
}

std::string TencentWeiboRequest::serializeURL(const std::string& url, const ShareRequestParams& params,
                                              std::string_view httpMethod) {
  // The comparison is case-sensitive: "get" returns the address without its parameters.
  if (httpMethod != "GET") return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + stringFromDictionary(params);
}

std::vector<uint8_t> TencentWeiboRequest::postBody(const ShareRequestParams& params, int postDataType) {
  std::vector<uint8_t> body;
  if (postDataType == kFormBody) {
    appendTencentText(body, stringFromDictionary(params));
  } else if (postDataType == kMultipartBody) {
    const std::string boundary(ShareRequestFormat::kBoundary);
    const std::string delimiter = "--" + boundary + "\r\n";
    // Each delimiter opens the part that follows it. With one text and one picture the body runs:
    // delimiter, text part, delimiter, picture part, closing boundary. Files therefore need their
    // own pass after the texts.
    appendTencentText(body, delimiter);
    for (const auto& [name, value] : params.entries()) {
      const auto* text = std::get_if<std::string>(&value);
      if (!text) continue;
      appendTencentText(body, "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + *text + "\r\n");
      appendTencentText(body, delimiter);
    }
    for (const auto& [name, value] : params.entries()) {
      if (std::holds_alternative<std::string>(value)) continue;
      appendTencentText(body, "Content-Disposition: form-data; name=\"" + name +
                                  "\";filename=\"file\"\r\nContent-Type:\"image/jpeg\"\r\n\r\n");
      if (const auto* picture = std::get_if<std::shared_ptr<const UIImage>>(&value)) {
        // A null picture still gets its part headers, with no bytes after them.
        if (*picture) {
          const auto png = UIImagePNGRepresentation(**picture);
          body.insert(body.end(), png.begin(), png.end());
        }
      } else {
        const auto& data = std::get<ShareRequestData>(value).bytes;
        body.insert(body.end(), data.begin(), data.end());
      }
      appendTencentText(body, "\r\n--" + boundary + "--\r\n");
    }
  }
  return body;
}

void TencentWeiboRequest::connect() {
  HttpRequest request(serializeURL(url_, params_, httpMethod_), httpMethod_);
  if (httpMethod_ == "POST") {
    // The boundary named here must be the one postBody() writes, so both take it from kBoundary.
    std::string contentType = postDataType_ == kMultipartBody
                                  ? "multipart/form-data; boundary=" + std::string(ShareRequestFormat::kBoundary)
                                  : postDataType_ == kFormBody ? "application/x-www-form-urlencoded" : "";
    request.setBody(postBody(params_, postDataType_), contentType);
  }
  for (const auto& [name, value] : httpHeaderFields_) request.setHeader(name, value);
  // Reset before start(), so that an answer arriving during that call is not overwritten.
  complete_ = false;
  // The callback holds a bare pointer, so a running request does not keep itself alive; its owner
  // has to hold it until the answer comes.
  connection_.start(std::move(request), [this](const HttpResponse& response) { finishConnection(response); });
}

void TencentWeiboRequest::finishConnection(const HttpResponse& response) {
  // A delegate may drop its last reference to this request inside a callback; this copy keeps the
  // members valid until the function returns.
  auto keepAlive = shared_from_this();
  complete_ = true;
  if (response.failed()) {
    if (auto delegate = delegate_.lock()) {
      delegate->requestDidFailWithError(*this, {kErrorDomain, response.errorCode, response.errorMessage, Json::object()});
    }
    return;
  }
  if (auto delegate = delegate_.lock()) delegate->requestDidReceiveResponse(*this, response);
  handleResponseData(response.body);
}

void TencentWeiboRequest::handleResponseData(const std::vector<uint8_t>& data) {
  auto delegate = delegate_.lock();
  if (delegate) delegate->requestDidReceiveRawData(*this, data);
  std::string text(data.begin(), data.end());
  // If the GB18030 conversion fails too, the bytes are kept as they came.
  if (!Strings::isValidUtf8(text)) text = TextEncoding::fromGB18030(text).value_or(text);
  // The false argument turns off exceptions: malformed text gives a discarded value, which is
  // tested below.
  const Json result = Json::parse(text, nullptr, false);
  if (result.is_object()) {
    const Json* code = DictionaryValues::member(result, "errorcode");
    // {"errorcode":5} fails with the whole reply under "error"; {"errorcode":0}, or an object
    // without the field, goes on as a result.
    if (code && JsonValues::integer(*code) != 0) {
      if (delegate) delegate->requestDidFailWithError(*this, {kErrorDomain, kReplyErrorCode, "", Json{{"error", result}}});
      return;
    }
  }
  if (!delegate) return;
  // A reply of plain null is also handed over as text, the string "null".
  const bool parsed = !result.is_discarded() && !result.is_null();
  delegate->requestDidFinishLoadingWithResult(*this, parsed ? result : Json(text));
}
