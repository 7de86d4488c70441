#include "app/foundation/state/VAVirOdezEd.h"

#include "app/foundation/state/BaseUserConfigInfo.h"

void VAVirOdezEd::logEventWithAppid(const std::string&, const std::string&, const std::string&, const Json&) const {}

std::string VAVirOdezEd::currentUserUid() const {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}
