/*
 * Converts a record of usage counters to a JSON object and back, for storage. `archive` writes
 * every counter under a fixed key, and `unarchive` starts from a default record and overwrites
 * just the counters it can read, so an archive with missing keys still loads. Both directions
 * share the key constants below.
 */
#include "app/resource/PetalInfo.h"

#include "platform/core/JsonValues.h"

namespace {

// These texts are the stored format and often differ from the field names, as "pv" does for
// `visitCount`. Changing one makes existing archives lose that counter silently.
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

// A missing key, a null or a text such as "12" leaves the field at its default.
void readCounter(const Json& archive, const char* key, int64_t& field) {
  auto it = archive.find(key);
  if (it != archive.end() && it->is_number()) field = JsonValues::integer(*it);
}

}  // namespace

Json PetalInfo::archive() const {
  Json a = Json::object();
  a[kVisitCountKey] = visitCount;
  a[kFriendCountKey] = friendCount;
  a[kSubscribeCountKey] = subscribeCount;
  // Narrowed to float here and again on reading, so a round trip loses nothing further: 4.5 stays
  // 4.5, while 4.3 is stored as about 4.3000002.
  a[kStarCountKey] = static_cast<double>(static_cast<float>(starCount));
  a[kSubCountKey] = subCount;
  a[kNoteCountKey] = noteCount;
  a[kTopicCountKey] = topicCount;
  a[kMySpecialCountKey] = mySpecialCount;
  a[kNoteTopicCountKey] = note_topic_count;
  a[kReadDurationKey] = readDuration;
  return a;
}

std::shared_ptr<PetalInfo> PetalInfo::unarchive(const Json& archive) {
  if (!archive.is_object()) return nullptr;
  auto info = std::make_shared<PetalInfo>();
  readCounter(archive, kVisitCountKey, info->visitCount);
  readCounter(archive, kFriendCountKey, info->friendCount);
  readCounter(archive, kSubscribeCountKey, info->subscribeCount);
  readCounter(archive, kSubCountKey, info->subCount);
  readCounter(archive, kNoteCountKey, info->noteCount);
  readCounter(archive, kTopicCountKey, info->topicCount);
  readCounter(archive, kMySpecialCountKey, info->mySpecialCount);
  readCounter(archive, kNoteTopicCountKey, info->note_topic_count);
  readCounter(archive, kReadDurationKey, info->readDuration);
  auto star = archive.find(kStarCountKey);
  if (star != archive.end() && star->is_number()) {
    info->starCount = static_cast<float>(star->get<double>());
  }
  return info;
}
