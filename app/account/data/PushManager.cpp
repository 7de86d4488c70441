#include "app/account/data/PushManager.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"

PushManager& PushManager::sharedPushManager() {
  static PushManager instance;  // made once, thread-safe
  return instance;
}

Json PushManager::bindParameters(const QMUser& user, bool withClientType) {
  Json params = {{"uid", BaseUserConfigInfo::getUserUID()},
                 {"schoolId", user.facility},
                 {"productId", kProductId},
                 {"m_token", user.token}};
  if (withClientType) params["clientType"] = kClientType;
  return params;
}

std::optional<Json> PushManager::request(const std::string& path, const Json& parameters) {
  // The request layer escapes control characters only inside string literals.
  return BaseApi::httpGetWithUrl(ServiceHosts::pushHost() + path, parameters, true);
}

void PushManager::bind(QMUser& user) const {
  if (user.user.empty() || user.user == "Guest") user.user = "";
  request(kRegisterPath, bindParameters(user, true));
}

void PushManager::unbind(QMUser& user) const { request(kLogoffPath, bindParameters(user, false)); }
