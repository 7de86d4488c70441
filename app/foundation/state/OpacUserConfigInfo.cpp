#include "app/foundation/state/OpacUserConfigInfo.h"

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/ServiceHosts.h"

namespace {

std::string domainSetting(const char* key) {
  return ConfigUtil::StringWithKey(key, OpacUserConfigInfo::kDomainsParentKey);
}

}  // namespace

std::string OpacUserConfigInfo::getFacilityIDString() { return getrzFidString(); }
std::string OpacUserConfigInfo::getSorbuDomain() { return domainSetting("sorbuDomain"); }
std::string OpacUserConfigInfo::getBookDomain() { return domainSetting("bookDomain"); }
std::string OpacUserConfigInfo::getEngDomain() { return domainSetting("engDomain"); }
std::string OpacUserConfigInfo::getJourDomain() { return domainSetting("jourDomain"); }
std::string OpacUserConfigInfo::getNpDomain() { return domainSetting("npDomain"); }
std::string OpacUserConfigInfo::getQwDomain() { return domainSetting("qwDomain"); }
std::string OpacUserConfigInfo::getWebDomain() { return domainSetting("webDomain"); }
std::string OpacUserConfigInfo::getFeedbackDomain() { return domainSetting("feedbackDomain"); }
std::string OpacUserConfigInfo::getDeliveryDomain() {
  // The library web site that serves the verification images: its cookie must
  // come back with the delivery, so both go to the one host.
  std::string base = ServiceHosts::hostForKey("libraryWebHost");
  for (const char* scheme : {"http://", "https://"})
    if (base.rfind(scheme, 0) == 0) base = base.substr(std::string(scheme).size());
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}
std::string OpacUserConfigInfo::getRzMailAddress() { return getUserMailaddres(); }
void OpacUserConfigInfo::setRzMailAddress(const std::string&) {}
