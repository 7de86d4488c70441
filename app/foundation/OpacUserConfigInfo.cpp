#include "app/foundation/OpacUserConfigInfo.h"

#include "app/foundation/ConfigUtil.h"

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
std::string OpacUserConfigInfo::getDeliveryDomain() { return domainSetting("deliveryDomain"); }
std::string OpacUserConfigInfo::getRzMailAddress() { return getUserMailaddres(); }
void OpacUserConfigInfo::setRzMailAddress(const std::string&) {}
