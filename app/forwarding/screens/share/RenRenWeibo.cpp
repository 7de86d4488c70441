/*
 * Runs the RenRen login by OAuth authorisation code and sends feed posts with the resulting token.
 * logIn hands the delegate a web page; the page returns a code to didReceiveAuthorizationCode,
 * which exchanges it through tokenRequest_, and readTokenAnswer stores the token and reports the
 * login. API calls go through requestWithURL, which needs a valid token and keeps each started
 * request in requests_ until requestDidFinish. Answers of both sorts arrive at the same two
 * delegate methods, which tell them apart by comparing with tokenRequest_.
 */
#include "app/forwarding/screens/share/RenRenWeibo.h"

#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "app/forwarding/data/share/ShareAccountLookups.h"
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

RenRenWeibo::RenRenWeibo(std::string appKey, std::string appSecret, std::string appRedirectURI,
                         std::weak_ptr<RenRenWeiboDelegate> delegate)
    : DatedWeiboShareClient(std::move(appKey), std::move(appSecret), std::move(appRedirectURI)), delegate_(std::move(delegate)) {}

RenRenWeibo::~RenRenWeibo() {
  // A caller may still hold a request it got from requestWithURL, and the request's link back is a
  // bare pointer, so it has to be cleared before this object goes.
  for (const auto& request : requests_) request->setRenrenweibo(nullptr);
  if (tokenRequest_) tokenRequest_->disconnect();
}

std::map<std::string, std::string> RenRenWeibo::authorizeParams() const {
  return {{"client_id", appKey_},
          {"response_type", "code"},
          {"scope", "publish_feed"},
          {"redirect_uri", appRedirectURI_},
          {"display", "touch"}};
}

void RenRenWeibo::logIn() {
  auto delegate = delegate_.lock();
  if (isAuthValid()) {
    if (delegate) delegate->renrenweiboDidLogIn(*this);
    return;
  }
  // The old token and the authorisation address's cookies go before the page is built, so that the
  // page doesn't pick up the former session.
  removeAuthData();
  auto page = WeiboAuthorizeViewController::initWithAuthParams(authorizeParams(), WeiboAuthorizeViewController::kRenRen);
  // Works only while a shared_ptr owns the client; otherwise weak_from_this() is empty and the
  // page has nobody to report to.
  page->setDelegate(weak_from_this());
  if (delegate) delegate->pushViewController(page);
}

void RenRenWeibo::logOut() {
  removeAuthData();
  if (auto delegate = delegate_.lock()) delegate->renrenweiboDidLogOut(*this);
}

void RenRenWeibo::removeAuthData() {
  accessToken.clear();
  userID.clear();
  expirationDate.reset();
  ShareAccountLookups::forgetCookiesOf(ShareAccountKeys::renrenAuthorizeURL());
}

std::shared_ptr<RenRenWeiboRequest> RenRenWeibo::requestWithURL(const std::string& path, ShareRequestParams params,
                                                                const std::string& httpMethod,
                                                                std::weak_ptr<RenRenWeiboRequestDelegate> delegate) {
  // Without a valid token nothing is sent: the caller gets null, and the error follows as a
  // separate task on the main queue. The task holds both parties weakly, so either may be gone by
  // then.
  if (!isAuthValid()) {
    std::weak_ptr<RenRenWeibo> weakSelf = weak_from_this();
    DispatchQueue::main().async([weakSelf, delegate] {
      auto self = weakSelf.lock();
      if (!self) return;
      const ShareError error{kErrorDomain, kTokenExpiredCode, "Token expired", Json::object()};
      if (auto clientDelegate = self->delegate_.lock()) clientDelegate->renrenweiboAccessTokenInvalidOrExpired(*self, error);
      // postStatusMessage names the client itself as request delegate. In that case the report to
      // the client's own delegate, one line up, is the only one made.
      if (auto requestDelegate = delegate.lock(); requestDelegate && requestDelegate.get() != self.get()) {
        // The callback takes a reference to a request, so an unconnected one is made just to fill
        // that place.
        auto none = RenRenWeiboRequest::requestWithURL("", "GET", {}, {});
        requestDelegate->requestDidFailWithError(*none, error);
      }
    });
    return nullptr;
  }
  params.set("access_token", accessToken);
  auto request = RenRenWeiboRequest::requestWithURL(ShareAccountKeys::renrenApiURL() + "/" + path, httpMethod,
                                                    std::move(params), std::move(delegate));
  // Owner and set entry come before connect(), so the request is held and can report its end
  // whenever the answer arrives. The set keeps it alive even if the caller drops the returned
  // pointer.
  request->setRenrenweibo(this);
  requests_.insert(request);
  request->connect();
  return request;
}

void RenRenWeibo::postStatusMessage(const std::string& message, const std::string& title, const std::string& description,
                                    const std::string& targetUrl, const std::optional<std::string>& imageUrl) {
  ShareRequestParams params{{"message", message}, {"title", title}, {"targetUrl", targetUrl}, {"description", description}};
  if (imageUrl) params.set("imageUrl", *imageUrl);
  requestWithURL(RenRenWeiboRequest::kFeedPath, std::move(params), "POST", weak_from_this());
}

void RenRenWeibo::didReceiveAuthorizationCode(const std::string& code) {
  // Only the newest code counts: an exchange still under way is cancelled before its request is
  // replaced.
  if (tokenRequest_) tokenRequest_->disconnect();
  // OAuth wants the same redirect_uri here as in authorizeParams. This request gets no owner and
  // isn't put in requests_; tokenRequest_ alone keeps it, and requestDidFinish isn't called for
  // it.
  tokenRequest_ = RenRenWeiboRequest::requestWithURL(
      ShareAccountKeys::renrenOAuthURL() + "/oauth/token", "POST",
      {{"client_id", appKey_}, {"client_secret", appSecret_}, {"grant_type", "authorization_code"},
       {"redirect_uri", appRedirectURI_}, {"code", code}},
      weak_from_this());
  tokenRequest_->connect();
}

void RenRenWeibo::didFailWithErrorInfo(const std::map<std::string, std::string>& info) {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  const auto code = info.find("error_code");
  // This one code is reported as a cancelled login, not as a failure. The comparison is on text,
  // as the page's values are strings.
  if (code != info.end() && code->second == "21330") {
    delegate->renrenweiboLogInDidCancel(*this);
    return;
  }
  Json details = Json::object();
  for (const auto& [name, value] : info) details[name] = value;
  const auto description = info.find("error_description");
  // An info map without "error_code" gives code 0, and one without "error_description" an empty
  // text. The whole map travels along under "error" in the user info.
  delegate->renrenweiboLogInDidFailWithError(
      *this, {kErrorDomain, code == info.end() ? 0 : Strings::integerValue(code->second),
              description == info.end() ? "" : description->second, Json{{"error", details}}});
}

void RenRenWeibo::readTokenAnswer(const Json& answer) {
  const Json* token = DictionaryValues::member(answer, "access_token");
  const Json* user = DictionaryValues::member(answer, "user");
  const Json* name = user ? DictionaryValues::member(*user, "name") : nullptr;
  const auto tokenText = token ? JsonValues::text(*token) : std::nullopt;
  const auto nameText = name ? JsonValues::text(*name) : std::nullopt;
  // Token and name are checked together before any field is written, so an incomplete answer can't
  // leave a new token beside an old name.
  if (!tokenText || !nameText || tokenText->empty() || nameText->empty()) return;
  if (const Json* expiresIn = DictionaryValues::member(answer, "expires_in")) {
    const int64_t seconds = JsonValues::integer(*expiresIn);
    // The answer gives a lifetime, not a date: 3600 becomes now plus one hour. Zero is taken as a
    // token that doesn't run out and gets kFarFuture.
    expirationDate = seconds == 0 ? kFarFuture : Clock::nowSeconds() + static_cast<double>(seconds);
  }
  accessToken = *tokenText;
  userID = *nameText;
  const Json* refresh = DictionaryValues::member(answer, "refresh_token");
  refreshToken = refresh ? JsonValues::text(*refresh).value_or("") : "";
  // Comes last, so that a delegate which stores the account reads the new token, name and date
  // from the client.
  if (auto delegate = delegate_.lock()) delegate->renrenweiboDidLogIn(*this);
}

void RenRenWeibo::requestDidFinishLoadingWithResult(RenRenWeiboRequest& request, const Json& result) {
  if (&request == tokenRequest_.get()) {
    // The member is emptied before the delegate hears anything, so isExchangingToken() is already
    // false in its callback, while the local pointer keeps the request alive.
    auto keepAlive = std::move(tokenRequest_);
    readTokenAnswer(result);
    return;
  }
  // Feed posts are recognised by address: the API address plus "/v2/feed/put" ends in kFeedPath.
  // Results of other paths aren't passed on from here.
  if (!Strings::hasSuffix(request.url(), RenRenWeiboRequest::kFeedPath)) return;
  if (auto delegate = delegate_.lock()) delegate->renrenweiboDidFinishedPostStatus(*this, std::nullopt);
}

void RenRenWeibo::requestDidFailWithError(RenRenWeiboRequest& request, const ShareError& error) {
  if (&request == tokenRequest_.get()) {
    auto keepAlive = std::move(tokenRequest_);
    if (auto delegate = delegate_.lock()) delegate->renrenweiboLogInDidFailWithError(*this, error);
    return;
  }
  if (!Strings::hasSuffix(request.url(), RenRenWeiboRequest::kFeedPath)) return;
  if (auto delegate = delegate_.lock()) delegate->renrenweiboDidFinishedPostStatus(*this, error);
}

void RenRenWeibo::requestDidFinish(RenRenWeiboRequest& request) {
  request.setRenrenweibo(nullptr);
  // The set is keyed by shared_ptr and only a reference is at hand, so the entry is found by
  // address. Erasing may drop the set's hold on a request that is still running finishConnection,
  // which holds its own.
  for (auto it = requests_.begin(); it != requests_.end(); ++it) {
    if (it->get() == &request) {
      requests_.erase(it);
      return;
    }
  }
}
