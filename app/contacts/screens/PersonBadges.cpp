/*
 * Keeps one program-wide set of badge functions, empty until `set` replaces it as a whole.
 */
#include "app/contacts/screens/PersonBadges.h"

#include <utility>

namespace {
PersonBadges& current() {
  static PersonBadges entries;
  return entries;
}
}  // namespace

void PersonBadges::set(PersonBadges entries) { current() = std::move(entries); }

const PersonBadges& PersonBadges::entries() { return current(); }
