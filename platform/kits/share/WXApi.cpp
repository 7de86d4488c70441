#include "platform/kits/share/WXApi.h"

#include "platform/core/Base64.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/kits/share/OAuthAuthorization.h"
#include "platform/kits/share/OutsidePlatform.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIApplication.h"

namespace wx_api_detail {

std::string& appId() {
  static std::string* id = new std::string();
  return *id;
}

std::string scheme() { return OutsidePlatform::wechat().schemeFor(appId()); }

Json objectJson(const WXMediaObject* object) {
  if (auto* page = dynamic_cast<const WXWebpageObject*>(object)) {
    return {{"type", "webpage"}, {"webpageUrl", page->webpageUrl}};
  }
  if (auto* image = dynamic_cast<const WXImageObject*>(object)) {
    return {{"type", "image"}, {"imageData", Base64::encode(image->imageData)}, {"imageUrl", image->imageUrl}};
  }
  if (auto* ext = dynamic_cast<const WXAppExtendObject*>(object)) {
    return {{"type", "appextend"}, {"url", ext->url}, {"extInfo", ext->extInfo},
            {"fileData", Base64::encode(ext->fileData)}};
  }
  return nullptr;
}

// Null when the request breaks the app's rules.
Json messageRequestJson(const SendMessageToWXReq& request) {
  Json json = {{"appid", appId()}, {"scene", request.scene}, {"bText", request.bText}};
  if (request.bText) {
    if (request.text.empty()) return nullptr;
    json["text"] = request.text;
    return json;
  }
  const WXMediaMessage* message = request.message.get();
  if (!message || !message->mediaObject) return nullptr;
  if (message->thumbData.size() > WXApi::kMaxThumbBytes || message->title.size() > WXApi::kMaxTitleBytes ||
      message->description.size() > WXApi::kMaxDescriptionBytes) {
    return nullptr;
  }
  Json object = objectJson(message->mediaObject.get());
  if (object.is_null()) return nullptr;
  json["message"] = {{"title", message->title},
                     {"description", message->description},
                     {"thumbData", Base64::encode(message->thumbData)},
                     {"mediaTagName", message->mediaTagName},
                     {"messageExt", message->messageExt},
                     {"messageAction", message->messageAction},
                     {"object", object}};
  return json;
}

void handBackAnswer(int errCode, const std::string& errStr) {
  QueryBuilder query;
  query.add("errcode", std::to_string(errCode)).add("errstr", errStr);
  OutsidePlatform::wechat().handBack(query.appendedTo(scheme() + "://sendresp"));
}

bool sendMessage(const SendMessageToWXReq& request) {
  const std::string endpoint = OutsidePlatform::wechat().setting("messageURL");
  Json body = messageRequestJson(request);
  if (endpoint.empty() || body.is_null()) return false;
  HttpRequest post(endpoint, "POST");
  post.setBody(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
  post.setShouldHandleCookies(false);
  post.setTimeout(OAuthAuthorization::kTimeout);
  HttpClient::shared().sendAsync(post, [](HttpResponse response) {
    std::optional<Json> answer = response.succeeded() ? parseJsonLenient(response.bodyText()) : std::nullopt;
    const Json* code = answer ? DictionaryValues::member(*answer, "errcode") : nullptr;
    if (!code) {
      handBackAnswer(WXErrCodeSentFail, WXApi::kSendFailedText);
      return;
    }
    const Json* text = DictionaryValues::member(*answer, "errstr");
    handBackAnswer(static_cast<int>(JsonValues::integer(*code)), text ? JsonValues::text(*text).value_or("") : "");
  });
  return true;
}

bool sendAuth(const SendAuthReq& request) {
  const OutsidePlatform wechat = OutsidePlatform::wechat();
  OAuthAuthorization::Request login;
  login.authorizeURL = wechat.setting("authorizeURL");
  if (login.authorizeURL.empty()) return false;
  login.clientId = appId();
  login.redirectURI = wechat.redirectURIFor(appId());
  login.scope = request.scope.empty() ? WXApi::kLoginScope : request.scope;
  login.state = request.state;
  return UIApplication::sharedApplication().openURL(OAuthAuthorization::authorizeAddress(login));
}

std::shared_ptr<WXMediaMessage> shownMessage(const OAuthAuthorization::HandBack& values) {
  auto message = WXMediaMessage::message();
  message->title = values.value("title");
  message->description = values.value("description");
  auto ext = WXAppExtendObject::object();
  ext->extInfo = values.value("extinfo");
  ext->url = values.value("url");
  message->mediaObject = ext;
  return message;
}

}  // namespace wx_api_detail

bool WXApi::registerApp(const std::string& appId, const std::string& description) {
  (void)description;
  if (appId.empty()) return false;
  wx_api_detail::appId() = appId;
  UIApplication::sharedApplication().inboundURLRouter().addScheme(wx_api_detail::scheme());
  return true;
}

const std::string& WXApi::registeredAppId() { return wx_api_detail::appId(); }

bool WXApi::isWXAppInstalled() { return OutsidePlatform::wechat().isInstalled(); }

bool WXApi::isWXAppSupportApi() { return isWXAppInstalled(); }

bool WXApi::sendReq(const BaseReq& request) {
  if (wx_api_detail::appId().empty() || !isWXAppInstalled()) return false;
  if (auto* message = dynamic_cast<const SendMessageToWXReq*>(&request)) return wx_api_detail::sendMessage(*message);
  if (auto* login = dynamic_cast<const SendAuthReq*>(&request)) return wx_api_detail::sendAuth(*login);
  return false;
}

bool WXApi::handleOpenURL(const std::string& url, WXApiDelegate* delegate) {
  const std::string& id = wx_api_detail::appId();
  if (id.empty() || Strings::urlScheme(url) != Strings::asciiLowercase(wx_api_detail::scheme())) return false;
  const std::string base = wx_api_detail::scheme() + "://";

  if (auto values = OAuthAuthorization::readHandBack(url, OutsidePlatform::wechat().redirectURIFor(id))) {
    SendAuthResp response;
    response.code = values->value("code");
    response.state = values->value("state");
    const std::string error = values->value("error");
    if (!response.code.empty() && error.empty()) {
      response.errCode = WXSuccess;
    } else if (error == "access_denied") {
      response.errCode = WXErrCodeAuthDeny;
      response.errStr = values->value("error_description");
    } else if (error == "cancel" || error.empty()) {
      response.errCode = WXErrCodeUserCancel;
    } else {
      response.errCode = WXErrCodeCommon;
      response.errStr = values->value("error_description");
    }
    if (delegate) delegate->onResp(response);
    return true;
  }
  if (auto values = OAuthAuthorization::readHandBack(url, base + "sendresp")) {
    SendMessageToWXResp response;
    response.errCode = static_cast<int>(Strings::integerValue(values->value("errcode")));
    response.errStr = values->value("errstr");
    if (delegate) delegate->onResp(response);
    return true;
  }
  if (auto values = OAuthAuthorization::readHandBack(url, base + "showmessage")) {
    ShowMessageFromWXReq request;
    request.message = wx_api_detail::shownMessage(*values);
    request.lang = values->value("lang");
    request.country = values->value("country");
    if (delegate) delegate->onReq(request);
    return true;
  }
  if (auto values = OAuthAuthorization::readHandBack(url, base + "getmessage")) {
    GetMessageFromWXReq request;
    request.lang = values->value("lang");
    request.country = values->value("country");
    if (delegate) delegate->onReq(request);
    return true;
  }
  if (auto values = OAuthAuthorization::readHandBack(url, base + "launch")) {
    LaunchFromWXReq request;
    request.message = wx_api_detail::shownMessage(*values);
    if (delegate) delegate->onReq(request);
    return true;
  }
  Log::info("wechat: a hand-back of no known kind was ignored");
  return false;
}

void WXApi::reset() { wx_api_detail::appId().clear(); }
