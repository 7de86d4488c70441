#include "platform/kits/push/PushGateway.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"

PushGateway::PushGateway(std::string baseUrl, Credentials credentials)
    : baseUrl_(std::move(baseUrl)), credentials_(std::move(credentials)) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::string PushGateway::signature(const std::string& method, const std::string& path,
                                   std::vector<std::pair<std::string, std::string>> parameters,
                                   const std::string& accessKey) {
  std::sort(parameters.begin(), parameters.end());
  Md5 md5;
  md5.update(method);
  md5.update(path);
  for (const auto& [name, value] : parameters) {
    md5.update(name);
    md5.update("=");
    md5.update(value);
  }
  md5.update(accessKey);
  return md5.finishHex();
}

std::string PushGateway::messageIdOf(const Json& payload) {
  const Json* xg = DictionaryValues::member(payload, "xg");
  const Json* id = xg ? DictionaryValues::member(*xg, "msgid") : nullptr;
  return id ? JsonValues::text(*id).value_or("") : "";
}

PushGateway::Reply PushGateway::send(const std::string& method, const std::string& path,
                                     std::vector<std::pair<std::string, std::string>> parameters, double timeout,
                                     const HttpCancelToken& cancel) const {
  Reply reply;
  if (baseUrl_.empty()) return reply;
  parameters.emplace_back("access_id", std::to_string(credentials_.accessId));
  parameters.emplace_back("timestamp", std::to_string(static_cast<int64_t>(std::floor(Clock::nowSeconds()))));
  const std::string sign = signature(method, path, parameters, credentials_.accessKey);
  QueryBuilder query;
  for (const auto& [name, value] : parameters) query.add(name, value);
  query.add("sign", sign);

  HttpRequest request;
  request.setMethod(method);
  request.setTimeout(timeout);
  request.setShouldHandleCookies(false);
  if (method == "GET") {
    request.setUrl(query.appendedTo(baseUrl_ + path));
  } else {
    request.setUrl(baseUrl_ + path);
    request.setFormBody(query);
  }
  const HttpResponse response = HttpClient::shared().send(request, cancel);
  if (response.failed() || response.statusCode != 200) {
    if (!cancel.isCancelled()) {
      Log::info("push: the gateway did not answer " + path + " (status " + std::to_string(response.statusCode) +
                ", error " + std::to_string(response.errorCode) + ")");
    }
    return reply;
  }
  std::optional<Json> body = parseJsonLenient(response.bodyText());
  if (!body || !body->is_object()) return reply;
  reply.body = *body;
  const Json* code = DictionaryValues::member(*body, "ret_code");
  const int64_t retCode = code ? JsonValues::integer(*code) : -1;
  reply.outcome = retCode == 0                    ? Outcome::Success
                  : retCode == kUnknownDeviceCode ? Outcome::UnknownDevice
                                                  : Outcome::Refused;
  return reply;
}

PushGateway::Outcome PushGateway::registerDevice(const std::string& deviceToken, const std::string& bundleId) const {
  return send("POST", kRegisterPath, {{"device_token", deviceToken}, {"bundle_id", bundleId}}, kRequestTimeout, {})
      .outcome;
}

PushGateway::Outcome PushGateway::unregisterDevice(const std::string& deviceToken) const {
  return send("POST", kUnregisterPath, {{"device_token", deviceToken}}, kRequestTimeout, {}).outcome;
}

PushGateway::Outcome PushGateway::acknowledge(const std::string& deviceToken, const std::string& messageId) const {
  return send("POST", kAckPath, {{"device_token", deviceToken}, {"msg_id", messageId}}, kRequestTimeout, {}).outcome;
}

PushGateway::Outcome PushGateway::reportLaunch(const std::string& deviceToken, const std::string& messageId) const {
  return send("POST", kLaunchPath, {{"device_token", deviceToken}, {"msg_id", messageId}}, kRequestTimeout, {})
      .outcome;
}

PushGateway::PollResult PushGateway::poll(const std::string& deviceToken, int waitSeconds,
                                          const HttpCancelToken& cancel) const {
  PollResult result;
  // The gateway holds the answer up to `wait` seconds without a byte moving.
  Reply reply = send("GET", kMessagesPath, {{"device_token", deviceToken}, {"wait", std::to_string(waitSeconds)}},
                     waitSeconds + kRequestTimeout, cancel);
  result.outcome = reply.outcome;
  if (reply.outcome != Outcome::Success) return result;
  if (const Json* messages = DictionaryValues::member(reply.body, "messages"); messages && messages->is_array()) {
    for (const Json& message : *messages) {
      if (message.is_object()) result.messages.push_back(message);
    }
  }
  return result;
}
