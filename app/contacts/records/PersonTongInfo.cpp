#include "app/contacts/records/PersonTongInfo.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

int64_t tongCounter(const Json& counts, const char* key) {
  const auto number = DictionaryValues::number(counts, key);
  return number ? JsonValues::integer(*number) : 0;
}

}  // namespace

std::shared_ptr<PersonTongInfo> PersonTongInfo::fromCounts(const Json& counts, bool withReading) {
  auto info = std::make_shared<PersonTongInfo>();
  info->visitCount = tongCounter(counts, "pv");
  info->subScribeCount = tongCounter(counts, "subCount");
  info->myFriendCount = tongCounter(counts, "friendsCount");
  info->noteCount = tongCounter(counts, "noteCount");
  info->topicCount = tongCounter(counts, "topicCount");
  if (const auto stars = DictionaryValues::number(counts, "myStarCount")) {
    info->myStarCount = static_cast<float>(JsonValues::real(*stars));
  }
  info->mySpecialsSubCount = tongCounter(counts, "mySpecialsSubCount");
  info->mySpecialCount = tongCounter(counts, "mySpecialCount");
  if (withReading) {
    info->readDuration = tongCounter(counts, "readDuration");
    info->note_topic_count = tongCounter(counts, "note_topic_count");
  }
  return info;
}
