#include "app/foundation/LegacyReaderSettings.h"

#include "app/foundation/ConfigUtil.h"

namespace {

// Parent key of the search-service hosts in the product settings.
constexpr const char* kDomainsParentKey = "searchServiceDomains";

}  // namespace

std::string LegacyReaderSettings::fullTextDomain() { return ConfigUtil::StringWithKey("qwDomain", kDomainsParentKey); }

std::string LegacyReaderSettings::newspaperCoverHost() {
  const std::string host = ConfigUtil::StringWithKey(kNewspaperCoverDomainKey, kDomainsParentKey);
  return host.empty() ? std::string() : "http://" + host;
}
