/*
 * Gives both shared-item records their author dictionary through one helper, and checks stored
 * forward text when it is read.
 */
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"

namespace {

Json focusPersonDictionary(const std::string& uid, const std::string& name) {
  return Json{{"uid", uid}, {"name", name}, {"sex", -1}, {"right", -1}, {"isFriend", -1}};
}

}  // namespace

std::string ShareNoteInfo::quoteInfo() {
  if (quoteInfo_.empty()) return quoteInfo_;
  // Clearing the member spares later calls the parse; a stored list is parsed again at each call.
  if (auto parsed = parseJsonLenient(quoteInfo_); parsed && parsed->is_object()) quoteInfo_.clear();
  return quoteInfo_;
}

Json ShareNoteInfo::dictionary() const { return focusPersonDictionary(createrId, createrName); }

Json FriendActivityViewModel::dictionary() const { return focusPersonDictionary(createrId, name); }
