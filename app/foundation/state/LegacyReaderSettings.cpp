#include "app/foundation/state/LegacyReaderSettings.h"

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"

std::string LegacyReaderSettings::fullTextDomain() { return OpacUserConfigInfo::getQwDomain(); }

std::string LegacyReaderSettings::newspaperCoverHost() {
  const std::string host =
      ConfigUtil::StringWithKey(kNewspaperCoverDomainKey, OpacUserConfigInfo::kDomainsParentKey);
  return host.empty() ? std::string() : "http://" + host;
}
