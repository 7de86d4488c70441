#include "app/contacts/data/records/PersonTongInfo.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::shared_ptr<PersonTongInfo> PersonTongInfo::fromCounts(const Json& counts, bool withReading) {
  auto info = std::make_shared<PersonTongInfo>();
  info->visitCount = DictionaryValues::integer(counts, "pv");
  info->subScribeCount = DictionaryValues::integer(counts, "subCount");
  info->myFriendCount = DictionaryValues::integer(counts, "friendsCount");
  info->noteCount = DictionaryValues::integer(counts, "noteCount");
  info->topicCount = DictionaryValues::integer(counts, "topicCount");
  if (const auto stars = DictionaryValues::number(counts, "myStarCount")) {
    info->myStarCount = static_cast<float>(JsonValues::real(*stars));
  }
  info->mySpecialsSubCount = DictionaryValues::integer(counts, "mySpecialsSubCount");
  info->mySpecialCount = DictionaryValues::integer(counts, "mySpecialCount");
  if (withReading) {
    info->readDuration = DictionaryValues::integer(counts, "readDuration");
    info->note_topic_count = DictionaryValues::integer(counts, "note_topic_count");
  }
  return info;
}
