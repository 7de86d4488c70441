/*
 * Holds one process-wide SectionGroupChat, created on first use; set replaces its content, so
 * references from entries() show the new value.
 */
#include "app/group/topic/SectionGroupChat.h"

#include <utility>

namespace {
SectionGroupChat& current() {
  static SectionGroupChat entries;
  return entries;
}
}  // namespace

void SectionGroupChat::set(SectionGroupChat entries) { current() = std::move(entries); }

const SectionGroupChat& SectionGroupChat::entries() { return current(); }
