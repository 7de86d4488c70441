/*
 * Supplies the owner and unit keys from the user configuration, and a query for order values.
 */
#include "app/resource/store/RssStoreFile.h"

#include <limits>

#include "app/foundation/state/BaseUserConfigInfo.h"

std::string RssStoreFile::currentUserUid() const {
  std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

std::string RssStoreFile::currentPPFacility() const { return BaseUserConfigInfo::getppFidString(); }

int64_t RssStoreFile::orderQuery(const std::string& sql, const SqlArgs& args) {
  // The smallest integer marks a missing result, keeping it distinct from order 0.
  return integerOfQuery(sql, args).value_or(std::numeric_limits<int64_t>::min());
}
