// The outside share platforms as the client meets them, over plain HTTP on the
// loopback: Sina Weibo (its open host: the authorise page, the token exchange and
// posts; its API host: the account's name), Tencent Weibo (the authorise page,
// which hands the token over in the redirect's fragment, and posts) and RenRen
// (the authorise page and token exchange on its graph host, feed posts on its API
// host). Each platform knows one account (the settings' "accountName" and
// "accountPassword"). An authorise page only redirects to the app's own redirect
// address for the app's own key; a code works once; the token exchange checks key,
// secret and redirect address; a wrong or expired token is refused with the
// platform's code, and Sina Weibo refuses a text the account has just posted.
// Codes, tokens and posts live as long as the service runs.
// The share sheet's short links live on the mobile-site host: an item named by one
// of its id keys gets a number, and "/url.ht" sends the number back to the item.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

namespace {

enum class SharePlatform { Sina, Tencent, RenRen };

constexpr double kShareTokenSeconds = 7 * 24 * 3600;
constexpr const char* kShareAccountUid = "5000001";

struct ShareToken {
  SharePlatform platform;
  double expires = 0;
};

struct SharePost {
  std::string text;
  std::string pictureType;  // the picture part's type, "" without one
  size_t pictureBytes = 0;
};

class ShareAccountState {
 public:
  std::mutex mutex;

  std::string issueCode(SharePlatform platform) {
    const std::string code = "code-" + std::to_string(++serial_);
    codes_[code] = platform;
    return code;
  }
  // A code once: the second use, or a code of another platform, is refused.
  bool takeCode(const std::string& code, SharePlatform platform) {
    const auto it = codes_.find(code);
    if (it == codes_.end() || it->second != platform) return false;
    codes_.erase(it);
    return true;
  }
  std::string issueToken(SharePlatform platform, double now) {
    const std::string token = "token-" + std::to_string(++serial_);
    tokens_[token] = {platform, now + kShareTokenSeconds};
    return token;
  }
  enum class TokenCheck { Valid, Unknown, Expired };
  TokenCheck check(const std::string& token, SharePlatform platform, double now) const {
    const auto it = tokens_.find(token);
    if (it == tokens_.end() || it->second.platform != platform) return TokenCheck::Unknown;
    return now > it->second.expires ? TokenCheck::Expired : TokenCheck::Valid;
  }
  void keep(SharePlatform platform, SharePost post) { posts_[platform].push_back(std::move(post)); }
  const std::vector<SharePost>& posts(SharePlatform platform) { return posts_[platform]; }

 private:
  long serial_ = 0;
  std::map<std::string, SharePlatform> codes_;
  std::map<std::string, ShareToken> tokens_;
  std::map<SharePlatform, std::vector<SharePost>> posts_;
};

const char* platformKey(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::Sina: return "sina";
    case SharePlatform::Tencent: return "tencent";
    case SharePlatform::RenRen: return "renren";
  }
  return "";
}

std::string shareSetting(const ServiceContext& context, const std::string& name) {
  const auto it = context.settings.shareAccounts.find(name);
  return it == context.settings.shareAccounts.end() ? "" : it->second;
}

// A value from the address, an urlencoded body or a multipart text part.
std::string shareValue(const ServiceRequest& request, const std::string& name) {
  if (request.hasQuery(name)) return request.queryValue(name);
  for (const auto& [key, value] : request.form) {
    if (key == name) return value;
  }
  if (const ServiceFormPart* part = request.part(name); part && part->fileName.empty()) return part->content;
  return "";
}

std::string htmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string component(const std::string& text) { return Strings::percentEncode(text); }

ServiceAnswer redirectTo(const std::string& location) {
  ServiceAnswer answer = ServiceAnswer::html("");
  answer.status = 302;
  answer.headers.emplace_back("Location", location);
  return answer;
}

const char* platformTitle(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::Sina: return "新浪微博";
    case SharePlatform::Tencent: return "腾讯微博";
    case SharePlatform::RenRen: return "人人网";
  }
  return "";
}

// The login form: it sends itself with GET to the page's own address plus "/submit".
std::string authorizePage(SharePlatform platform, const std::string& path, const ServiceRequest& request,
                          const std::string& notice) {
  std::string hidden;
  for (const char* name : {"client_id", "redirect_uri", "response_type", "display", "scope", "appfrom"}) {
    const std::string value = request.queryValue(name);
    if (!value.empty()) hidden += "<input type=\"hidden\" name=\"" + std::string(name) + "\" value=\"" + htmlText(value) + "\">";
  }
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
         "<title>" + std::string(platformTitle(platform)) + "</title>"
         "<style>body{font-family:sans-serif;margin:16px}input{display:block;width:100%;margin:8px 0;"
         "font-size:16px;padding:6px;box-sizing:border-box}button{width:100%;font-size:17px;padding:8px}</style>"
         "</head><body><h2>" + std::string(platformTitle(platform)) + "</h2>"
         "<p>授权读书客户端使用你的帐号发布内容</p>" +
         (notice.empty() ? "" : "<p id=\"notice\">" + htmlText(notice) + "</p>") +
         "<form id=\"login\" method=\"get\" action=\"" + path + "/submit\">" + hidden +
         "<input name=\"userId\" placeholder=\"帐号\"><input name=\"passwd\" type=\"password\" placeholder=\"密码\">"
         "<button type=\"submit\">登录并授权</button>"
         "<button type=\"submit\" name=\"cancel\" value=\"1\">取消</button></form></body></html>";
}

// The app's key and redirect address, as the platform was told them.
std::string appCheck(SharePlatform platform, const ServiceRequest& request, const ServiceContext& context) {
  if (request.queryValue("client_id") != shareSetting(context, std::string(platformKey(platform)) + "AppKey"))
    return "client_id 无效";
  if (request.queryValue("redirect_uri").empty() ||
      request.queryValue("redirect_uri") != shareSetting(context, "redirectURI"))
    return "redirect_uri_mismatch";
  return "";
}

void addAuthorizePages(ServiceRoutes& routes, const std::shared_ptr<ShareAccountState>& state, SharePlatform platform,
                       const std::string& role, const std::string& path) {
  routes.add(role, path, ServiceRoutes::Signing::None,
             [platform, path](const ServiceRequest& request, ServiceContext& context) {
               if (const std::string refused = appCheck(platform, request, context); !refused.empty()) {
                 ServiceAnswer answer = ServiceAnswer::html("<html><body><p>" + htmlText(refused) + "</p></body></html>");
                 answer.status = 400;
                 return answer;
               }
               return ServiceAnswer::html(authorizePage(platform, path, request, ""));
             });
  routes.add(role, path + "/submit", ServiceRoutes::Signing::None,
             [state, platform, path](const ServiceRequest& request, ServiceContext& context) {
               if (const std::string refused = appCheck(platform, request, context); !refused.empty()) {
                 ServiceAnswer answer = ServiceAnswer::html("<html><body><p>" + htmlText(refused) + "</p></body></html>");
                 answer.status = 400;
                 return answer;
               }
               const std::string redirect = request.queryValue("redirect_uri");
               if (!request.queryValue("cancel").empty()) {
                 if (platform == SharePlatform::Tencent) return redirectTo(redirect + "#errorCode=1&errorMsg=cancel");
                 return redirectTo(redirect + "?error_uri=" + component(path) +
                                   "&error=access_denied&error_description=user%20denied&error_code=21330");
               }
               if (request.queryValue("userId") != shareSetting(context, "accountName") ||
                   request.queryValue("passwd") != shareSetting(context, "accountPassword")) {
                 return ServiceAnswer::html(authorizePage(platform, path, request, "帐号或密码错误"));
               }
               std::lock_guard lock(state->mutex);
               if (platform == SharePlatform::Tencent) {
                 const std::string token = state->issueToken(platform, context.now());
                 return redirectTo(redirect + "#access_token=" + token + "&expires_in=" +
                                   std::to_string(static_cast<long>(kShareTokenSeconds)) + "&openid=open-" +
                                   kShareAccountUid + "&openkey=key-" + kShareAccountUid +
                                   "&refresh_token=refresh-" + token + "&name=" + component(shareSetting(context, "accountName")));
               }
               return redirectTo(redirect + "?code=" + state->issueCode(platform));
             });
}

// The code's exchange for a token: key, secret, grant and redirect address checked.
ServiceAnswer exchangeCode(ShareAccountState& state, SharePlatform platform, const ServiceRequest& request,
                           const ServiceContext& context) {
  const std::string prefix = platformKey(platform);
  const auto refuse = [platform](const char* error, int code) {
    Json body{{"error", error}, {"error_description", error}};
    if (platform == SharePlatform::Sina) body["error_code"] = code;
    return ServiceAnswer::json(body, 400);
  };
  if (request.method != "POST") return refuse("invalid_request", 21323);
  if (shareValue(request, "client_id") != shareSetting(context, prefix + "AppKey") ||
      shareValue(request, "client_secret") != shareSetting(context, prefix + "AppSecret")) {
    return refuse("invalid_client", 21324);
  }
  if (shareValue(request, "grant_type") != "authorization_code") return refuse("unsupported_grant_type", 21328);
  if (shareValue(request, "redirect_uri") != shareSetting(context, "redirectURI")) return refuse("redirect_uri_mismatch", 21322);
  std::lock_guard lock(state.mutex);
  if (!state.takeCode(shareValue(request, "code"), platform)) return refuse("invalid_grant", 21325);
  const std::string token = state.issueToken(platform, context.now());
  if (platform == SharePlatform::Sina) {
    return ServiceAnswer::json({{"access_token", token},
                                {"remind_in", std::to_string(static_cast<long>(kShareTokenSeconds))},
                                {"expires_in", static_cast<long>(kShareTokenSeconds)},
                                {"uid", kShareAccountUid}});
  }
  return ServiceAnswer::json({{"access_token", token},
                              {"expires_in", static_cast<long>(kShareTokenSeconds)},
                              {"refresh_token", "refresh-" + token},
                              {"user", {{"id", kShareAccountUid}, {"name", shareSetting(context, "accountName")}}}});
}

// The platform's answer to a refused token, or nothing when the token is good.
std::optional<ServiceAnswer> tokenRefusal(ShareAccountState& state, SharePlatform platform, const std::string& token,
                                          double now) {
  const auto verdict = state.check(token, platform, now);
  if (verdict == ShareAccountState::TokenCheck::Valid) return std::nullopt;
  const bool expired = verdict == ShareAccountState::TokenCheck::Expired;
  switch (platform) {
    case SharePlatform::Sina:
      return ServiceAnswer::json({{"error", expired ? "expired_token" : "invalid_access_token"},
                                  {"error_code", expired ? 21327 : 21332}},
                                 400);
    case SharePlatform::Tencent:
      return ServiceAnswer::json({{"ret", 3}, {"errcode", expired ? 37 : 36}, {"msg", expired ? "token expired" : "invalid token"}});
    case SharePlatform::RenRen:
      return ServiceAnswer::json({{"error", {{"code", expired ? "invalid_authorization.EXPIRED-TOKEN" : "invalid_authorization.INVALID-TOKEN"},
                                             {"message", expired ? "token expired" : "invalid token"}}}});
  }
  return std::nullopt;
}

SharePost postOf(const ServiceRequest& request, const std::string& textName) {
  SharePost post{shareValue(request, textName), "", 0};
  for (const ServiceFormPart& part : request.parts) {
    if (!part.fileName.empty()) {
      post.pictureType = part.contentType;
      post.pictureBytes = part.content.size();
    }
  }
  return post;
}

}  // namespace

namespace {

struct ShareLinkState {
  std::mutex mutex;
  std::map<std::string, int64_t> numbers;  // by the item's query
  std::map<int64_t, std::string> items;
};

// The item's query without the app's own fields; empty when it names no item.
std::string shareLinkItem(const ServiceRequest& request) {
  bool named = false;
  std::string item;
  for (const auto& [key, value] : request.query) {
    if (key == "productId" || key == "shareId") continue;
    if ((key == "rzNumber" || key == "bookId" || key == "id" || key == "newsId") && !value.empty()) named = true;
    item += (item.empty() ? "" : "&") + Strings::percentEncode(key) + "=" + Strings::percentEncode(value);
  }
  return named ? item : std::string();
}

void addShareLinkRoutes(ServiceRoutes& routes) {
  const auto links = std::make_shared<ShareLinkState>();
  routes.add("mobile", "/apis/other/getUrlHandle.jspx", ServiceRoutes::Signing::None,
             [links](const ServiceRequest& request, ServiceContext&) {
               const std::string item = shareLinkItem(request);
               if (item.empty()) return ServiceAnswer::json({{"result", 0}, {"msg", "分享的内容不存在"}});
               std::lock_guard lock(links->mutex);
               auto [found, added] = links->numbers.emplace(item, 1000 + static_cast<int64_t>(links->numbers.size()));
               if (added) links->items[found->second] = item;
               return ServiceAnswer::json({{"result", 1}, {"msg", {{"id", found->second}}}});
             });
  routes.add("mobile", "/url.ht", ServiceRoutes::Signing::None,
             [links](const ServiceRequest& request, ServiceContext&) {
               std::lock_guard lock(links->mutex);
               const auto found = links->items.find(Strings::integerValue(request.queryValue("id")));
               if (found == links->items.end()) return ServiceAnswer::refusal(404, "链接不存在");
               return redirectTo("quillmarshare://info?" + found->second);
             });
}

}  // namespace

void addShareAccountRoutes(ServiceRoutes& routes) {
  addShareLinkRoutes(routes);
  const auto state = std::make_shared<ShareAccountState>();
  constexpr size_t kPictureCap = 8u * 1024 * 1024;
  addAuthorizePages(routes, state, SharePlatform::Sina, "sinaopen", "/2/oauth2/authorize");
  addAuthorizePages(routes, state, SharePlatform::Tencent, "tencentopen", "/cgi-bin/oauth2/authorize/ios");
  addAuthorizePages(routes, state, SharePlatform::RenRen, "renrengraph", "/oauth/authorize");

  routes.add("sinaopen", "/2/oauth2/access_token", ServiceRoutes::Signing::None,
             [state](const ServiceRequest& request, ServiceContext& context) {
               return exchangeCode(*state, SharePlatform::Sina, request, context);
             });
  routes.add("renrengraph", "/oauth/token", ServiceRoutes::Signing::None,
             [state](const ServiceRequest& request, ServiceContext& context) {
               return exchangeCode(*state, SharePlatform::RenRen, request, context);
             });
  routes.add("sinaapi", "/2/users/show.json", ServiceRoutes::Signing::None,
             [state](const ServiceRequest& request, ServiceContext& context) {
               std::lock_guard lock(state->mutex);
               if (auto refused = tokenRefusal(*state, SharePlatform::Sina, request.queryValue("access_token"), context.now()))
                 return *refused;
               if (request.queryValue("uid") != kShareAccountUid)
                 return ServiceAnswer::json({{"error", "User does not exists!"}, {"error_code", 20003}}, 400);
               return ServiceAnswer::json({{"id", kShareAccountUid}, {"screen_name", shareSetting(context, "accountName")}});
             });
  for (const char* path : {"/2/statuses/update.json", "/2/statuses/upload.json", "/2/statuses/upload_url_text.json"}) {
    routes.add("sinaopen", path, ServiceRoutes::Signing::None,
               [state](const ServiceRequest& request, ServiceContext& context) {
                 std::lock_guard lock(state->mutex);
                 if (auto refused = tokenRefusal(*state, SharePlatform::Sina, shareValue(request, "access_token"), context.now()))
                   return *refused;
                 SharePost post = postOf(request, "status");
                 // The platform refuses the same text twice in a row.
                 const auto& earlier = state->posts(SharePlatform::Sina);
                 if (!earlier.empty() && earlier.back().text == post.text)
                   return ServiceAnswer::json({{"error", "repeated weibo text!"}, {"error_code", 20019}}, 400);
                 state->keep(SharePlatform::Sina, post);
                 return ServiceAnswer::json({{"id", state->posts(SharePlatform::Sina).size()}, {"text", post.text}});
               },
               kPictureCap);
  }
  // The account's posts, newest first (what a person sees on the platform).
  routes.add("sinaopen", "/2/statuses/user_timeline.json", ServiceRoutes::Signing::None,
             [state](const ServiceRequest& request, ServiceContext& context) {
               std::lock_guard lock(state->mutex);
               if (auto refused = tokenRefusal(*state, SharePlatform::Sina, request.queryValue("access_token"), context.now()))
                 return *refused;
               Json statuses = Json::array();
               const auto& posts = state->posts(SharePlatform::Sina);
               for (auto it = posts.rbegin(); it != posts.rend(); ++it) {
                 Json status{{"text", it->text}, {"user", {{"id", kShareAccountUid}}}};
                 if (!it->pictureType.empty())
                   status["picture"] = {{"type", it->pictureType}, {"bytes", it->pictureBytes}};
                 statuses.push_back(std::move(status));
               }
               return ServiceAnswer::json({{"statuses", statuses}});
             });
  for (const char* path : {"/api/t/add", "/api/t/add_pic"}) {
    routes.add("tencentopen", path, ServiceRoutes::Signing::None,
               [state](const ServiceRequest& request, ServiceContext& context) {
                 std::lock_guard lock(state->mutex);
                 if (shareValue(request, "oauth_consumer_key") != shareSetting(context, "tencentAppKey"))
                   return ServiceAnswer::json({{"ret", 3}, {"errcode", 41}, {"msg", "invalid app key"}});
                 if (auto refused = tokenRefusal(*state, SharePlatform::Tencent, shareValue(request, "access_token"), context.now()))
                   return *refused;
                 state->keep(SharePlatform::Tencent, postOf(request, "content"));
                 return ServiceAnswer::json({{"ret", 0}, {"errcode", 0}, {"msg", "ok"},
                                             {"data", {{"id", std::to_string(state->posts(SharePlatform::Tencent).size())}}}});
               },
               kPictureCap);
  }
  routes.add("renrenapi", "/v2/feed/put", ServiceRoutes::Signing::None,
             [state](const ServiceRequest& request, ServiceContext& context) {
               std::lock_guard lock(state->mutex);
               if (auto refused = tokenRefusal(*state, SharePlatform::RenRen, shareValue(request, "access_token"), context.now()))
                 return *refused;
               state->keep(SharePlatform::RenRen, postOf(request, "message"));
               return ServiceAnswer::json({{"response", {{"id", state->posts(SharePlatform::RenRen).size()}}}});
             });
}
