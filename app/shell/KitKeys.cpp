/*
 * Looks up vendor kit settings by key in the dictionary of the running build's flavour, with a
 * shared dictionary behind it.
 */
#include "app/shell/KitKeys.h"

#include "app/foundation/ConfigUtil.h"

std::string KitKeys::text(const std::string& key) {
  const char* flavour = ConfigUtil::appIsDistributionVersion() ? kDistributionParent : kDevelopmentParent;
  std::string value = ConfigUtil::StringWithKey(key, flavour);
  // An empty flavour value counts as unset.
  if (value.empty()) value = ConfigUtil::StringWithKey(key, kCommonParent);
  return value;
}

// Asks one dictionary only, without falling back to the common one.
std::string KitKeys::textOfFlavour(const std::string& key, const char* flavourParent) {
  return ConfigUtil::StringWithKey(key, flavourParent);
}
