#include "app/foundation/ServiceHosts.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/core/PropertyList.h"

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
std::string ServiceHosts::pushHost() { return hostForKey(kPushHostKey); }

std::vector<std::string> ServiceHosts::allHosts() {
  std::vector<std::string> hosts;
  auto path = ConfigUtil::getConfigFile();
  if (!path) return hosts;
  auto root = PropertyList::readFile(*path);
  if (!root || !root->is_object()) return hosts;
  auto found = root->find(kSettingsParentKey);
  if (found == root->end() || !found->is_object()) return hosts;
  for (const auto& [key, value] : found->items()) {
    (void)key;
    if (!value.is_string()) continue;
    std::string host = value.get<std::string>();
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (!host.empty()) hosts.push_back(host);
  }
  return hosts;
}
