#include "app/webapp/data/WebAppKinds.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/net/HttpClient.h"

std::string WebAppKinds::cataidOfType(int64_t type) {
  switch (type) {
    case 1: return QMResInfo::kCateApp2;
    case 2: return QMResInfo::kCateSpecialTopic;
    case 3: return QMResInfo::kCateLibrary;
    case 4: return QMResInfo::kCateJournal;
    default: return QMResInfo::kCateApp;
  }
}

std::string WebAppKinds::listAddress(const std::string& path, int64_t type, const Json& extra) {
  Json params = Json::object();
  params["productId"] = BaseAppConfigInfo::getProductIDString();
  params["version"] = BaseAppConfigInfo::getProductVersion();
  params["pageSize"] = "32767";
  params["cataid"] = cataidOfType(type);
  params["clientType"] = "4";
  if (BaseUserConfigInfo::getCurrUserTypeCode() == 1) {
    params["unitId"] = BaseUserConfigInfo::getrzFidString();
    params["fid"] = BaseUserConfigInfo::getppFidString();
    params["rights"] = BaseUserConfigInfo::getUserRightIDString();
    params["uid"] = BaseUserConfigInfo::getUserUID();
  }
  if (extra.is_object())
    for (const auto& [key, value] : extra.items()) params[key] = value;
  // Parameters without a value are left out.
  Json kept = Json::object();
  for (const auto& [key, value] : params.items())
    if (!(value.is_string() && value.get<std::string>().empty())) kept[key] = value;
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::urlForKey(ServiceHosts::kAppsHostKey, path),
                                                       kept, BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

Json WebAppKinds::fetchObject(const std::string& address, double timeoutSeconds) {
  if (address.empty()) return Json();
  HttpRequest request(address);
  request.setTimeout(timeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return Json();
  auto parsed = parseJsonLenient(response.bodyText());
  return parsed && parsed->is_object() ? std::move(*parsed) : Json();
}
