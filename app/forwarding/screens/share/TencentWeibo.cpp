/*
 * Logs in to Tencent Weibo through the authorisation page and sends posts with the token it
 * yields. The page's address fragment already carries the token, so no exchange request follows:
 * didReceiveAuthorizationCode parses the fragment, fills the fields and reports the login. The
 * postStatus overloads all go through post, which signs the request with the current fields, keeps
 * it in running_ and connects it. Its answer comes back to this client, which takes the request
 * out of running_ and tells the delegate how the post went.
 */
#include "app/forwarding/screens/share/TencentWeibo.h"

#include <algorithm>

#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/net/NetworkInterfaces.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// The fragment's "name=value" pieces; a value ends at its next "=" (anything
// after is dropped) and is percent-decoded where it decodes.
std::map<std::string, std::string> tencentFragmentValues(std::string_view fragment) {
  // For "a=1&b=2=3&=x&c" the map holds a=1 and b=2; "=x" has no name and "c" no equals sign, so
  // both are skipped. When a name is repeated, its last value wins.
  std::map<std::string, std::string> values;
  size_t start = 0;
  while (start <= fragment.size()) {
    // With no further "&", find gives npos and min turns it into the fragment's end. The next
    // start then lies past the size, which ends the loop. A trailing "&" yields one empty piece,
    // skipped like any piece without "=".
    const size_t end = std::min(fragment.find('&', start), fragment.size());
    const std::string_view piece = fragment.substr(start, end - start);
    const size_t equals = piece.find('=');
    if (equals != std::string_view::npos && equals > 0) {
      const std::string_view rest = piece.substr(equals + 1);
      const std::string raw(rest.substr(0, rest.find('=')));
      values[std::string(piece.substr(0, equals))] = GlobalEncoder::URLDecodedString(raw).value_or(raw);
    }
    start = end + 1;
  }
  return values;
}

}  // namespace

TencentWeibo::TencentWeibo(std::string appKey, std::string appSecret, std::string appRedirectURI,
                           std::weak_ptr<TencentWeiboDelegate> delegate)
    : WeiboShareClient(std::move(appKey), std::move(appSecret), std::move(appRedirectURI)), delegate_(std::move(delegate)) {}

// An expirationDate of 0 stands for no login, the value logOut sets.
bool TencentWeibo::isLoggedIn() const { return !userID.empty() && !accessToken.empty() && expirationDate != 0; }
// The comparison is strict, so a token still counts at the exact second of its expiry.
bool TencentWeibo::isAuthorizeExpired() const { return Clock::nowSeconds() > expirationDate; }

std::map<std::string, std::string> TencentWeibo::authorizeParams() const {
  // Asking for "token" instead of a code is what makes the page answer with the token itself.
  return {{"client_id", appKey_}, {"response_type", "token"}, {"redirect_uri", appRedirectURI_},
          {"appfrom", "ios"},     {"htmlVersion", "1"}};
}

void TencentWeibo::logIn() {
  auto delegate = delegate_.lock();
  if (isAuthValid()) {
    if (delegate) delegate->tencentweiboDidLogIn(*this);
    return;
  }
  // The stored login is left in place while the page is open, so a cancelled or failed attempt
  // does not clear it.
  auto page = WeiboAuthorizeViewController::initWithAuthParams(authorizeParams(), WeiboAuthorizeViewController::kTencent);
  page->setDelegate(weak_from_this());
  if (delegate) delegate->pushViewController(page);
}

void TencentWeibo::logOut() {
  // The fields are emptied before the delegate is called, so isLoggedIn is already false there.
  // refreshToken, openId and openKey keep their values.
  accessToken.clear();
  userID.clear();
  expirationDate = 0;
  if (auto delegate = delegate_.lock()) delegate->tencentweiboDidLogOut(*this);
}

void TencentWeibo::didReceiveAuthorizationCode(const std::string& fragment) {
  auto values = tencentFragmentValues(fragment);
  auto delegate = delegate_.lock();
  // An error answer returns before any field is written, so an earlier login survives it.
  if (auto code = values.find("errorCode"); code != values.end()) {
    if (delegate) {
      delegate->tencentweiboLogInDidFailWithError(*this, {kErrorDomain, Strings::integerValue(code->second), "", Json::object()});
    }
    return;
  }
  // Indexing the map gives an empty text for a missing name, so an old token or user name is not
  // carried over into the new login.
  accessToken = values["access_token"];
  // The lifetime is relative: "604800" puts the expiry seven days from now.
  expirationDate = Clock::nowSeconds() + static_cast<double>(Strings::integerValue(values["expires_in"]));
  userID = values["name"];
  refreshToken = values["refresh_token"];
  // Unlike the fields above, openId and openKey are replaced only when the fragment names them.
  if (auto value = values.find("openid"); value != values.end()) openId = value->second;
  if (auto value = values.find("openkey"); value != values.end()) openKey = value->second;
  if (delegate) delegate->tencentweiboDidLogIn(*this);
}

void TencentWeibo::didFailWithErrorInfo(const std::map<std::string, std::string>& info) {
  Json userInfo = Json::object();
  for (const auto& [name, value] : info) userInfo[name] = value;
  if (auto delegate = delegate_.lock()) {
    delegate->tencentweiboLogInDidFailWithError(*this, {kErrorDomain, kPageErrorCode, "", userInfo});
  }
}

// The page reports a cancel by its own call here, so no error code has to be examined as in the
// Sina client.
void TencentWeibo::didCancelAuthorizeView() {
  if (auto delegate = delegate_.lock()) delegate->tencentweiboLogInDidCancel(*this);
}

std::string TencentWeibo::deviceIPAdress() { return NetworkInterfaces::secondUpIPv4Address(); }

void TencentWeibo::postStatus(const std::string& text) {
  post("t/add", {{"format", "json"}, {"content", text}, {"clientip", deviceIPAdress()}}, TencentWeiboRequest::kFormBody);
}

void TencentWeibo::postStatus(const std::string& text, std::shared_ptr<const UIImage> picture) {
  ShareRequestParams params{{"format", "json"}, {"compatibleflag", "0"}, {"content", text}, {"clientip", deviceIPAdress()}};
  // A null picture is left out of the parameters, but the post still goes to "t/add_pic" as
  // multipart.
  if (picture) params.set("pic", std::move(picture));
  post("t/add_pic", std::move(params), TencentWeiboRequest::kMultipartBody);
}

void TencentWeibo::postStatus(const std::string& text, std::vector<uint8_t> pictureData) {
  ShareRequestParams params{{"format", "json"}, {"compatibleflag", "0"}, {"content", text}, {"clientip", deviceIPAdress()}};
  // The bytes are wrapped as they are; this method does not decode them into an image.
  params.set("pic", ShareRequestData{std::move(pictureData)});
  post("t/add_pic", std::move(params), TencentWeiboRequest::kMultipartBody);
}

void TencentWeibo::post(const std::string& method, ShareRequestParams params, int postDataType) {
  // A caller's own "appfrom" text is kept, and the default only fills the gap.
  if (!params.text("appfrom")) params.set("appfrom", std::string("ios-sdk-2.0"));
  const TencentWeiboRequest::OAuthValues oauth{accessToken, appKey_, openId, deviceIPAdress()};
  auto request = TencentWeiboRequest::requestWithOAuth(ShareAccountKeys::tencentApiURL() + "/api/" + method + "?", oauth,
                                                       "POST", std::move(params), postDataType, {}, weak_from_this());
  // The request goes into running_ before it connects, since the local pointer ends with this
  // method and nothing else here would hold it.
  running_.insert(request);
  request->connect();
}

bool TencentWeibo::isPostRequest(const TencentWeiboRequest& request) {
  // "t/add" also matches "t/add_pic", so one test covers both kinds of post. It searches the whole
  // address because post ends it with "?", which rules out a plain suffix test.
  return Strings::lowercase(request.url()).find("t/add") != std::string::npos;
}

void TencentWeibo::endRequest(TencentWeiboRequest& request) {
  for (auto it = running_.begin(); it != running_.end(); ++it) {
    if (it->get() == &request) {
      running_.erase(it);
      return;
    }
  }
}

void TencentWeibo::requestDidFailWithError(TencentWeiboRequest& request, const ShareError& error) {
  // running_ may hold the last pointer to the request, and endRequest erases it. This copy keeps
  // the reference valid for the lines after.
  auto keepAlive = request.shared_from_this();
  endRequest(request);
  if (!isPostRequest(request)) return;
  if (auto delegate = delegate_.lock()) delegate->tencentweiboDidFinishedPostStatus(*this, error);
}

void TencentWeibo::requestDidFinishLoadingWithResult(TencentWeiboRequest& request, const Json& result) {
  auto keepAlive = request.shared_from_this();
  endRequest(request);
  if (!isPostRequest(request)) return;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (!result.is_object()) {
    // A reply that is no object (an HTML error page, a cut reply) is no success.
    delegate->tencentweiboDidFinishedPostStatus(*this, ShareError{kErrorDomain, 200, "Data parse error", Json::object()});
    return;
  }
  const Json* ret = DictionaryValues::member(result, "ret");
  // {"ret":0} is a success, as is an object without "ret". {"ret":1,"errcode":20,"msg":"x"}
  // becomes an error with code 20 and text "x", with the whole reply under "error". A missing
  // "errcode" gives 0 and a missing "msg" an empty text.
  if (ret && JsonValues::integer(*ret) != 0) {
    const Json* code = DictionaryValues::member(result, "errcode");
    const Json* message = DictionaryValues::member(result, "msg");
    delegate->tencentweiboDidFinishedPostStatus(
        *this, ShareError{kErrorDomain, code ? JsonValues::integer(*code) : 0,
                          message ? JsonValues::text(*message).value_or("") : "", Json{{"error", result}}});
    return;
  }
  delegate->tencentweiboDidFinishedPostStatus(*this, std::nullopt);
}
