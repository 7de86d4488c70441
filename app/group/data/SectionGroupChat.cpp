/*
 * Keeps the one set of chat entries in a function-local static, empty until `set` replaces it
 * whole.
 */
#include "app/group/data/SectionGroupChat.h"

#include <utility>

namespace {
SectionGroupChat& current() {
  static SectionGroupChat entries;
  return entries;
}
}  // namespace

void SectionGroupChat::set(SectionGroupChat entries) { current() = std::move(entries); }

const SectionGroupChat& SectionGroupChat::entries() { return current(); }
