/*
 * Fills a PetalInfo from a service's resource or person object, and turns its counters into a JSON
 * archive and back. The two parsers read the service's key names and return a zeroed record when
 * the argument is no object, while unarchive returns nullptr in that case. archive and unarchive
 * share one set of key constants, so a counter added to one must be added to the other or it is
 * lost on reload.
 */
#include "app/resource/data/records/PetalInfo.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace petal_info_detail {

// Keys of the archive, not of the service's answer: the note count is stored as "opendNoteCount"
// but parsed from "noteCount", and the stars are stored as "starCount" but parsed from
// "myStarCount". Changing a key here makes unarchive skip that counter in archives already
// written.
constexpr const char* kVisitCountKey = "pv";
constexpr const char* kFriendCountKey = "friendsCount";
constexpr const char* kSubscribeCountKey = "mySpecialsSubCount";
constexpr const char* kStarCountKey = "starCount";
constexpr const char* kSubCountKey = "subCount";
constexpr const char* kNoteCountKey = "opendNoteCount";
constexpr const char* kTopicCountKey = "topicCount";
constexpr const char* kMySpecialCountKey = "mySpecialCount";
constexpr const char* kNoteTopicCountKey = "note_topic_count";
constexpr const char* kReadDurationKey = "readDuration";

// Leaves the field as it was when the key is missing or holds null or text, so an older or partial
// archive keeps the default 0. The archive must be an object, which unarchive checks first.
void readCounter(const Json& archive, const char* key, int64_t& field) {
  auto it = archive.find(key);
  if (it != archive.end() && it->is_number()) field = JsonValues::integer(*it);
}

}  // namespace petal_info_detail

std::shared_ptr<PetalInfo> PetalInfo::parserPetalInfoWithDictionary(const Json& counts) {
  auto info = std::make_shared<PetalInfo>();
  if (!counts.is_object()) return info;
  info->praiseCount = DictionaryValues::integer(counts, "praiseCount");
  info->readCount = DictionaryValues::integer(counts, "readCount");
  info->subCount = DictionaryValues::integer(counts, "subCount");
  info->topicCount = DictionaryValues::integer(counts, "topicCount");
  return info;
}

std::shared_ptr<PetalInfo> PetalInfo::parserPersonPetalInfo(const Json& person) {
  auto info = std::make_shared<PetalInfo>();
  if (!person.is_object()) return info;
  info->uid = DictionaryValues::text(person, "uid");
  info->puid = info->uid;
  const Json* count = DictionaryValues::present(person, "count");
  // The uid is already set at this point, so a person without counts still gives an identified
  // record with zeros.
  if (count == nullptr || !count->is_object()) return info;
  info->visitCount = DictionaryValues::integer(*count, "pv");
  info->subCount = DictionaryValues::integer(*count, "subCount");
  info->topicCount = DictionaryValues::integer(*count, "topicCount");
  info->friendCount = DictionaryValues::integer(*count, "friendsCount");
  info->noteCount = DictionaryValues::integer(*count, "noteCount");
  info->subscribeCount = DictionaryValues::integer(*count, "mySpecialsSubCount");
  const auto star = DictionaryValues::number(*count, "myStarCount");
  info->starCount = star ? static_cast<float>(JsonValues::real(*star)) : 0.0;
  info->mySpecialCount = DictionaryValues::integer(*count, "mySpecialCount");
  info->readDuration = DictionaryValues::integer(*count, "readDuration");
  info->note_topic_count = DictionaryValues::integer(*count, "note_topic_count");
  return info;
}

Json PetalInfo::archive() const {
  namespace d = petal_info_detail;
  Json a = Json::object();
  a[d::kVisitCountKey] = visitCount;
  a[d::kFriendCountKey] = friendCount;
  a[d::kSubscribeCountKey] = subscribeCount;
  // Rounding to float here and in unarchive keeps the value the same through repeated round trips:
  // 4.3 becomes about 4.3000002 once and then stays there.
  a[d::kStarCountKey] = static_cast<double>(static_cast<float>(starCount));
  a[d::kSubCountKey] = subCount;
  a[d::kNoteCountKey] = noteCount;
  a[d::kTopicCountKey] = topicCount;
  a[d::kMySpecialCountKey] = mySpecialCount;
  a[d::kNoteTopicCountKey] = note_topic_count;
  a[d::kReadDurationKey] = readDuration;
  return a;
}

std::shared_ptr<PetalInfo> PetalInfo::unarchive(const Json& archive) {
  namespace d = petal_info_detail;
  if (!archive.is_object()) return nullptr;
  auto info = std::make_shared<PetalInfo>();
  d::readCounter(archive, d::kVisitCountKey, info->visitCount);
  d::readCounter(archive, d::kFriendCountKey, info->friendCount);
  d::readCounter(archive, d::kSubscribeCountKey, info->subscribeCount);
  d::readCounter(archive, d::kSubCountKey, info->subCount);
  d::readCounter(archive, d::kNoteCountKey, info->noteCount);
  d::readCounter(archive, d::kTopicCountKey, info->topicCount);
  d::readCounter(archive, d::kMySpecialCountKey, info->mySpecialCount);
  d::readCounter(archive, d::kNoteTopicCountKey, info->note_topic_count);
  d::readCounter(archive, d::kReadDurationKey, info->readDuration);
  auto star = archive.find(d::kStarCountKey);
  if (star != archive.end() && star->is_number()) {
    info->starCount = static_cast<float>(star->get<double>());
  }
  return info;
}
