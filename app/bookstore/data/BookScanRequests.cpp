#include "app/bookstore/data/BookScanRequests.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "app/foundation/GlobalEncoder.h"

namespace BookScanRequests {

std::string isbnSearchAddress(const std::string& code) {
  return "http://" + OpacUserConfigInfo::getBookDomain() + "/search?Field=4&channel=search&sw=" +
         GlobalEncoder::URLEncodedBytes(code) + "&json=mjson&Sort=3&gcdomain=&terminal=ipad";
}

std::optional<Json> blockingJsonGet(const std::string& address, double timeout) {
  HttpRequest request(address);
  request.setTimeout(timeout);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.failed() || response.statusCode != 200) return std::nullopt;
  auto reply = parseJsonLenient(response.bodyText());
  if (!reply || !reply->is_object()) return std::nullopt;
  return reply;
}

InviteAnswer inviteAnswerOf(bool failed, int statusCode, const std::string& body) {
  InviteAnswer answer;
  if (failed || statusCode != 200 || body.empty()) return answer;
  const auto reply = parseJsonLenient(body);
  answer.kind = InviteAnswer::Kind::Unreadable;
  if (!reply || !reply->is_object() || reply->empty()) return answer;
  const Json* result = DictionaryValues::member(*reply, "result");
  const int64_t value = result ? JsonValues::integer(*result) : -1;
  if (result && value == 0) {
    answer.kind = InviteAnswer::Kind::Refused;
    answer.message = DictionaryValues::text(*reply, "errorMsg");
    return answer;
  }
  const Json* data = DictionaryValues::member(*reply, "data");
  if (value == 6 && data && DictionaryValues::member(*data, "bizType") &&
      JsonValues::integer(*DictionaryValues::member(*data, "bizType")) == 1) {
    const Json* params = DictionaryValues::member(*data, "params");
    answer.kind = InviteAnswer::Kind::Person;
    answer.uid = params ? DictionaryValues::text(*params, "uid") : std::string();
    return answer;
  }
  answer.kind = InviteAnswer::Kind::DeadEnd;
  return answer;
}

InviteAnswer verifyInviteCode(const std::string& code) {
  const std::string address =
      ServiceHosts::appsHost() + kVerifyInviteCode + "?" +
      BaseApi::getApiURLParamStringWithDictionary(
          Json{{"version", BaseAppConfigInfo::getProductVersion()}, {"invitecode", code}});
  HttpRequest request(address);
  request.setTimeout(kInviteTimeout);
  const HttpResponse response = HttpClient::shared().send(request);
  return inviteAnswerOf(response.failed(), response.statusCode, response.bodyText());
}

}  // namespace BookScanRequests
