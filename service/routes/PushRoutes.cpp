#include <algorithm>
#include <chrono>

#include "platform/crypto/Md5.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"

namespace {

// How long a poll of the push gateway is held while nothing is queued for the device.
constexpr double kPushPollHoldSeconds = 2;
constexpr int kPushBadSignature = 10001;

ServiceAnswer messageDetail(const ServiceRequest& request, ServiceContext& context) {
  const auto verdict = SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken,
                                                   context.settings.requestKey, context.now() * 1000.0,
                                                   context.settings.signatureWindowSeconds);
  if (verdict != SignedQuery::Verdict::Valid) return ServiceAnswer::refusal(403, SignedQuery::describe(verdict));
  const auto message = context.database.message(request.queryValue("id"));
  if (!message) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "消息不存在"}});
  return ServiceAnswer::json({{"result", 1},
                              {"msg",
                               {{"id", message->value("id", "")},
                                {"typeid", message->value("typeid", 0)},
                                {"title", message->value("cataname", "")},
                                {"body", jsonCompact(message->value("body", Json::object()))}}}});
}

// The message server: which device token belongs to which user.
ServiceAnswer registerDevice(const ServiceRequest& request, ServiceContext& context, bool bind) {
  const std::string token = request.queryValue("m_token");
  if (token.empty()) return ServiceAnswer::refusal(400, "m_token is needed");
  if (bind && !request.queryValue("uid").empty()) {
    context.database.bindPushDevice(token, request.queryValue("uid"));
  } else if (!bind) {
    context.database.unbindPushDevice(token);
  }
  return ServiceAnswer::json({{"result", 1}});
}

// The push kit signs every gateway request: the MD5 of the method, the path, the
// parameters sorted by name as "name=value" and the access key.
bool gatewaySigned(const ServiceRequest& request, const ServiceSettings& settings) {
  std::vector<std::pair<std::string, std::string>> parameters;
  std::string sign;
  for (const auto* list : {&request.query, &request.form}) {
    for (const auto& [name, value] : *list) {
      if (name == "sign") {
        sign = value;
      } else {
        parameters.emplace_back(name, value);
      }
    }
  }
  std::sort(parameters.begin(), parameters.end());
  std::string text = request.method + request.path;
  std::string accessId;
  for (const auto& [name, value] : parameters) {
    text += name + "=" + value;
    if (name == "access_id") accessId = value;
  }
  return !settings.pushAccessKey.empty() && accessId == settings.pushAccessId &&
         Md5::hex(text + settings.pushAccessKey) == sign;
}

std::string gatewayValue(const ServiceRequest& request, const std::string& name) {
  for (const auto* list : {&request.form, &request.query}) {
    for (const auto& [key, value] : *list)
      if (key == name) return value;
  }
  return {};
}

ServiceRoutes::Handler gateway(std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&)> answer) {
  return [answer = std::move(answer)](const ServiceRequest& request, ServiceContext& context) {
    if (!gatewaySigned(request, context.settings)) {
      return ServiceAnswer::json({{"ret_code", kPushBadSignature}, {"err_msg", "bad signature"}});
    }
    return answer(request, context);
  };
}

ServiceAnswer gatewayMessages(const ServiceRequest& request, ServiceContext& context) {
  const std::string token = gatewayValue(request, "device_token");
  const double wait = std::clamp(std::atof(gatewayValue(request, "wait").c_str()), 0.0, kPushPollHoldSeconds);
  std::vector<Json> payloads = context.database.awaitPushesForDevice(token, wait);
  Json messages = Json::array();
  for (Json& payload : payloads) {
    payload["xg"] = {{"msgid", payload.value("messageID", "")}};
    messages.push_back(std::move(payload));
  }
  return ServiceAnswer::json({{"ret_code", 0}, {"messages", messages}});
}

ServiceAnswer newsPage(const ServiceRequest&, ServiceContext&) {
  return ServiceAnswer::html(
      "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\"><title>图书馆延长开放</title></head>\n"
      "<body><h1>图书馆本周六延长开放至 22:00</h1><p>期末复习期间，总馆二至五层阅览室延长开放。</p></body></html>\n");
}

}  // namespace

// Pushes: the group server's message details, the message server's device binding,
// the push vendor's gateway (with the pushes queued for each user) and the page a
// sample news push opens.
void addPushRoutes(ServiceRoutes& routes) {
  routes.add("group", "/apis/msg/messageDetail", ServiceRoutes::Signing::None, messageDetail);
  routes.add("push", "/apis/pmsg/register", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) { return registerDevice(request, context, true); });
  routes.add("push", "/apis/pmsg/logoff", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) { return registerDevice(request, context, false); });
  const auto ok = [](const ServiceRequest&, ServiceContext&) { return ServiceAnswer::json({{"ret_code", 0}}); };
  for (const char* path : {"/v1/device/register", "/v1/device/unregister", "/v1/message/ack", "/v1/app/launch"}) {
    routes.add("pushgateway", path, ServiceRoutes::Signing::None, gateway(ok));
  }
  routes.add("pushgateway", "/v1/device/messages", ServiceRoutes::Signing::None, gateway(gatewayMessages));
  routes.add("home", "/news/library-hours", ServiceRoutes::Signing::None, newsPage);
}
