#include "app/webapp/data/records/RssAppInfo.h"

bool RssAppInfo::isEqualToOther(const RssAppInfo* other) const {
  if (other == this) return true;
  if (other == nullptr) return false;
  const std::string RssAppInfo::*texts[] = {
      &RssAppInfo::siteUUID,    &RssAppInfo::siteAppID,       &RssAppInfo::siteName,
      &RssAppInfo::cateIdStr,   &RssAppInfo::cateName,        &RssAppInfo::siteAppUrl,
      &RssAppInfo::siteLogoURL, &RssAppInfo::siteListLogoURL, &RssAppInfo::siteAbstract,
      &RssAppInfo::loginKey,    &RssAppInfo::loginURL,        &RssAppInfo::usableURL};
  for (auto field : texts) {
    if (this->*field != other->*field) return false;
  }
  const bool hasConfig = !otherConfig.is_null() || !other->otherConfig.is_null();
  if (hasConfig && otherConfig.dump() != other->otherConfig.dump()) return false;
  return availableType == other->availableType && toolbarType == other->toolbarType &&
         focusState == other->focusState && loginId == other->loginId &&
         loginFlag == other->loginFlag;
}
