/*
 * Runs the Sina login and sends posts, reporting the outcomes to a weakly held delegate. A login
 * goes from the authorisation page to a code, from the code to a token request, and then through a
 * screen name lookup before the delegate hears of it. API requests are held in requests_ until
 * they end and point back to this client as owner, while the token exchange lives apart in
 * tokenRequest_ and has no owner. The client hands out weak_from_this for its callbacks, so it
 * must itself be held by a shared_ptr.
 */
#include "app/forwarding/screens/share/SinaWeibo.h"

#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "app/forwarding/data/share/ShareAccountLookups.h"
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIImage.h"

namespace {

// The postStatus overloads pick their path by index, so the order matters: plain text, picture
// bytes, picture address. isPostRequest compares against the same list.
const char* const kSinaPostPaths[] = {"statuses/update.json", "statuses/upload.json", "statuses/upload_url_text.json"};

// The base ends in a slash, so paths are given without a leading one.
std::string sinaApiBase() { return ShareAccountKeys::sinaOpenURL() + "/2/"; }

}  // namespace

SinaWeibo::SinaWeibo(std::string appKey, std::string appSecret, std::string appRedirectURI,
                     std::weak_ptr<SinaWeiboDelegate> delegate)
    : DatedWeiboShareClient(std::move(appKey), std::move(appSecret), std::move(appRedirectURI)), delegate_(std::move(delegate)) {}

SinaWeibo::~SinaWeibo() {
  // A request handed out by requestWithURL can outlive the client through its caller's pointer.
  // Clearing the raw back pointer keeps it from calling a destroyed owner.
  for (const auto& request : requests_) request->setSinaweibo(nullptr);
  if (tokenRequest_) tokenRequest_->disconnect();
}

std::map<std::string, std::string> SinaWeibo::authorizeParams() const {
  return {{"client_id", appKey_}, {"response_type", "code"}, {"redirect_uri", appRedirectURI_}, {"display", "mobile"}};
}

void SinaWeibo::logIn() {
  auto delegate = delegate_.lock();
  if (isAuthValid()) {
    if (delegate) delegate->sinaweiboDidLogIn(*this);
    return;
  }
  removeAuthData();
  auto page = WeiboAuthorizeViewController::initWithAuthParams(authorizeParams(), WeiboAuthorizeViewController::kSina);
  page->setDelegate(weak_from_this());
  if (delegate) delegate->pushViewController(page);
}

void SinaWeibo::logOut() {
  // The data goes first, so the delegate already sees an empty token and user when it is called.
  removeAuthData();
  if (auto delegate = delegate_.lock()) delegate->sinaweiboDidLogOut(*this);
}

// Leaves refreshToken alone; the next accepted token answer overwrites it.
void SinaWeibo::removeAuthData() {
  accessToken.clear();
  userID.clear();
  expirationDate.reset();
  ShareAccountLookups::forgetCookiesOf(ShareAccountKeys::sinaOpenURL());
}

std::shared_ptr<SinaWeiboRequest> SinaWeibo::requestWithURL(const std::string& path, ShareRequestParams params,
                                                            const std::string& httpMethod,
                                                            std::weak_ptr<SinaWeiboRequestDelegate> delegate) {
  if (!isAuthValid()) {
    std::weak_ptr<SinaWeibo> weakSelf = weak_from_this();
    // The failure is queued rather than reported on the spot, so the caller has its null result
    // before either delegate is called. The client is captured weakly, and if it is gone by then
    // nobody is told.
    DispatchQueue::main().async([weakSelf, delegate] {
      auto self = weakSelf.lock();
      if (!self) return;
      const ShareError error{kErrorDomain, kTokenExpiredCode, kTokenExpiredText, Json::object()};
      if (auto clientDelegate = self->delegate_.lock()) clientDelegate->sinaweiboAccessTokenInvalidOrExpired(*self, error);
      // The request delegate hears the failure of a request that never was; the
      // client itself takes it as nothing (it is no token exchange).
      if (auto requestDelegate = delegate.lock(); requestDelegate && requestDelegate.get() != self.get()) {
        // The callback takes a request by reference, so an empty one that is never connected
        // stands in.
        auto none = SinaWeiboRequest::requestWithURL("", "GET", {}, {});
        requestDelegate->requestDidFailWithError(*none, error);
      }
    });
    return nullptr;
  }
  auto request = SinaWeiboRequest::requestWithAccessToken(accessToken, sinaApiBase() + path, httpMethod,
                                                          std::move(params), std::move(delegate));
  // Owner and set entry are in place before connect, because requestDidFinish relies on both. The
  // set keeps the request alive when the caller drops the returned pointer, as post does; a
  // dropped request would be cancelled.
  request->setSinaweibo(this);
  requests_.insert(request);
  request->connect();
  return request;
}

void SinaWeibo::post(const std::string& path, ShareRequestParams params) {
  requestWithURL(path, std::move(params), "POST", weak_from_this());
}

void SinaWeibo::postStatus(const std::string& text) { post(kSinaPostPaths[0], {{"status", text}}); }

void SinaWeibo::postStatus(const std::string& text, const std::vector<uint8_t>& pictureBytes) {
  ShareRequestParams params{{"status", text}};
  params.set("pic", std::shared_ptr<const UIImage>(UIImage::imageWithData(pictureBytes)));
  post(kSinaPostPaths[1], std::move(params));
}

void SinaWeibo::postStatus(const std::string& text, const std::string& imageURL) {
  post(kSinaPostPaths[2], {{"status", text}, {"url", imageURL}});
}

void SinaWeibo::didReceiveAuthorizationCode(const std::string& code) {
  // A newer code replaces an exchange still in flight, so at most one token answer can arrive.
  if (tokenRequest_) tokenRequest_->disconnect();
  tokenRequest_ = SinaWeiboRequest::requestWithURL(
      ShareAccountKeys::sinaOpenURL() + "/2/oauth2/access_token", "POST",
      {{"client_id", appKey_}, {"client_secret", appSecret_}, {"grant_type", "authorization_code"},
       {"redirect_uri", appRedirectURI_}, {"code", code}},
      weak_from_this());
  tokenRequest_->connect();
}

void SinaWeibo::didFailWithErrorInfo(const std::map<std::string, std::string>& info) {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  const auto code = info.find("error_code");
  // The code is compared as text: "21330" is reported as a cancelled login, while any other code,
  // or none, becomes an error. A missing code turns into 0 and a missing description into an empty
  // text, and all the page's values travel under "error" in the details.
  if (code != info.end() && code->second == kCancelCode) {
    delegate->sinaweiboLogInDidCancel(*this);
    return;
  }
  Json details = Json::object();
  for (const auto& [name, value] : info) details[name] = value;
  const auto description = info.find("error_description");
  delegate->sinaweiboLogInDidFailWithError(
      *this, {kErrorDomain, code == info.end() ? 0 : Strings::integerValue(code->second),
              description == info.end() ? "" : description->second, Json{{"error", details}}});
}

void SinaWeibo::readTokenAnswer(const Json& answer) {
  const auto textOf = [&answer](const char* key) -> std::optional<std::string> {
    const Json* value = DictionaryValues::member(answer, key);
    return value ? JsonValues::text(*value) : std::nullopt;
  };
  const auto token = textOf("access_token");
  const auto uid = textOf("uid");
  // Nothing is stored until both token and user id are known to be present and not empty, so a
  // partial answer leaves the fields as they were.
  if (!token || !uid || token->empty() || uid->empty()) return;
  if (const Json* remindIn = DictionaryValues::member(answer, "remind_in")) {
    const int64_t seconds = JsonValues::integer(*remindIn);
    // A "remind_in" of 3600 sets the expiry one hour from now, and 0 sets kFarFuture.
    expirationDate = seconds == 0 ? kFarFuture : Clock::nowSeconds() + static_cast<double>(seconds);
  }
  accessToken = *token;
  userID = *uid;
  refreshToken = textOf("refresh_token").value_or("");
  // The lookup runs on a background queue with its own copies of token and uid, so it does not
  // read the client's fields from there. Login is reported only once it returns. Without a name
  // the login still counts and the earlier screenName stays.
  MainQueueReply::run(
      DispatchQueue::global(), weak_from_this(),
      [token = *token, uid = *uid] { return ShareAccountLookups::sinaScreenName(token, uid); },
      [this](std::optional<std::string> name) {
        if (name) screenName = *name;
        if (auto delegate = delegate_.lock()) {
          delegate->sinaweiboDidLogIn(*this);
          delegate->popViewController();
        }
      });
}

bool SinaWeibo::isPostRequest(const SinaWeiboRequest& request) {
  for (const char* path : kSinaPostPaths) {
    if (Strings::hasSuffix(request.url(), path)) return true;
  }
  return false;
}

void SinaWeibo::requestDidFinishLoadingWithResult(SinaWeiboRequest& request, const Json& result) {
  if (&request == tokenRequest_.get()) {
    // Moving the pointer out ends the exchange before the answer is handled, so isExchangingToken
    // is already false in the delegate's calls. The local keeps the request alive until this
    // method returns.
    auto keepAlive = std::move(tokenRequest_);
    if (result.is_object()) readTokenAnswer(result);
    return;
  }
  // Results of calls to other API paths are not passed to the client's delegate as post results.
  if (!isPostRequest(request)) return;
  if (auto delegate = delegate_.lock()) delegate->sinaweiboDidFinishedPostStatus(*this, std::nullopt);
}

void SinaWeibo::requestDidFailWithError(SinaWeiboRequest& request, const ShareError& error) {
  if (&request == tokenRequest_.get()) {
    auto keepAlive = std::move(tokenRequest_);
    if (auto delegate = delegate_.lock()) delegate->sinaweiboLogInDidFailWithError(*this, error);
    return;
  }
  if (!isPostRequest(request)) return;
  if (auto delegate = delegate_.lock()) delegate->sinaweiboDidFinishedPostStatus(*this, error);
}

// The set is keyed by shared pointer and only a reference is at hand, hence the search by address.
// Erasing invalidates the iterator, so the loop is left at once.
void SinaWeibo::requestDidFinish(SinaWeiboRequest& request) {
  request.setSinaweibo(nullptr);
  for (auto it = requests_.begin(); it != requests_.end(); ++it) {
    if (it->get() == &request) {
      requests_.erase(it);
      return;
    }
  }
}

// Arrives in place of the request's own failure, so a post refused for its token ends here and not
// in sinaweiboDidFinishedPostStatus.
void SinaWeibo::requestDidFailWithInvalidToken(const ShareError& error) {
  if (auto delegate = delegate_.lock()) delegate->sinaweiboAccessTokenInvalidOrExpired(*this, error);
}
