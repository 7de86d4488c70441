/*
 * Keeps a mutex-guarded list of URL schemes and tells whether a URL's scheme is among them.
 * Schemes enter through addScheme, directly or from the bundle's info dictionary, and ownsURL can
 * compare exactly because both sides have passed through Strings::urlScheme.
 */
#include "platform/ui/InboundURLRouter.h"

#include <algorithm>

#include "platform/core/NSBundle.h"
#include "platform/core/Strings.h"

void InboundURLRouter::loadSchemesFromBundle(const NSBundle& bundle) {
  const Json types = bundle.objectForInfoDictionaryKey(kURLTypesKey);
  if (!types.is_array()) return;
  for (const auto& type : types) {
    // An entry of another shape is skipped by itself, so the remaining ones still load.
    if (!type.is_object() || !type.contains(kURLSchemesKey) || !type[kURLSchemesKey].is_array()) continue;
    for (const auto& scheme : type[kURLSchemesKey]) {
      if (scheme.is_string()) addScheme(scheme.get<std::string>());
    }
  }
}

void InboundURLRouter::addScheme(const std::string& scheme) {
  // A scheme is what urlScheme reads back from "<scheme>:".
  const std::string lower = Strings::urlScheme(scheme + ":");
  if (lower.empty()) return;
  std::lock_guard lock(mutex_);
  // A scheme added twice is kept once, at its first position.
  if (std::find(schemes_.begin(), schemes_.end(), lower) == schemes_.end()) schemes_.push_back(lower);
}

bool InboundURLRouter::ownsURL(std::string_view url) const {
  const std::string scheme = Strings::urlScheme(url);
  if (scheme.empty()) return false;
  std::lock_guard lock(mutex_);
  return std::find(schemes_.begin(), schemes_.end(), scheme) != schemes_.end();
}

std::vector<std::string> InboundURLRouter::schemes() const {
  std::lock_guard lock(mutex_);
  return schemes_;
}

void InboundURLRouter::clear() {
  std::lock_guard lock(mutex_);
  schemes_.clear();
}
