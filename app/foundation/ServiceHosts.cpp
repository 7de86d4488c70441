#include "app/foundation/ServiceHosts.h"

#include "app/foundation/ConfigUtil.h"

std::string ServiceHosts::hostForKey(const std::string& key) {
  std::string host = ConfigUtil::StringWithKey(key, kSettingsParentKey);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

std::string ServiceHosts::urlForKey(const std::string& key, const std::string& path) {
  return hostForKey(key) + path;
}

std::string ServiceHosts::appsHost() { return hostForKey(kAppsHostKey); }
std::string ServiceHosts::userHost() { return hostForKey(kUserHostKey); }
std::string ServiceHosts::groupHost() { return hostForKey(kGroupHostKey); }
std::string ServiceHosts::specialTopicHost() { return hostForKey(kSpecialTopicHostKey); }
std::string ServiceHosts::scoreHost() { return hostForKey(kScoreHostKey); }
std::string ServiceHosts::scoreEntryHost() { return hostForKey(kScoreEntryHostKey); }
std::string ServiceHosts::ssoHost() { return hostForKey(kSsoHostKey); }
