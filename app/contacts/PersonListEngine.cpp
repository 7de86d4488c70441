/*
 * Orders a person list and derives what a screen draws from it: by name, with sections and an
 * index of first characters, or by a falling statistic. startArraySort turns each pinyin into a
 * sort key, sorts personListArray and cuts it into sections; sortPerson picks the mode, and
 * sortByType fills sortedArray for the statistic modes. The arrays share the same PersonInfo
 * objects, so counts that applyTongInfo sets through the sections are what the statistic sort
 * reads. Sections must therefore be built before counts are applied.
 */
#include "app/contacts/PersonListEngine.h"

#include <algorithm>

#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/contacts/records/PersonTongInfo.h"
#include "app/contacts/records/PetalPublic.h"

namespace person_list_engine_detail {

// The length of the UTF-8 sequence a lead byte opens (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> utf8Characters(const std::string& text) {
  std::vector<std::string_view> characters;
  for (size_t i = 0; i < text.size();) {
    // Clamped to the bytes left, so a text cut off inside its last character ends in a short piece
    // instead of a view past the end. The views point into `text`, which must outlive them.
    const size_t length = std::min(utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    characters.emplace_back(text.data() + i, length);
    i += length;
  }
  return characters;
}

// Where a byte of valid UTF-8 stands in UTF-16 order: the same as its value, but the
// lead bytes of characters beyond U+FFFF (surrogate pairs in UTF-16) come before
// those of U+E000 to U+FFFF.
unsigned utf16Rank(unsigned char byte) {
  // The factor 8 leaves room between neighbours: 0xED ranks 1896, 0xF0 to 0xF4 rank 1897 to 1901,
  // and 0xEE ranks 1904.
  if (byte >= 0xF0) return 0xED * 8u + 1 + (byte - 0xF0);  // between 0xED and 0xEE
  return byte * 8u;
}

}  // namespace person_list_engine_detail

const std::vector<std::string>& PersonListEngine::sortMenuTitles() {
  static const std::vector<std::string> titles = {"默认排序",   "创作星级排序", "使用量排序",
                                                  "笔记数排序", "订阅数排序",   "阅读时长排序"};
  return titles;
}

std::optional<int64_t> PersonListEngine::modeOfMenuEntry(int64_t entry) {
  // Must stay in step with sortMenuTitles: entry 3, "笔记数排序", gives kByNotes. kByTopics has a
  // statistic but no menu entry.
  static constexpr int64_t kModes[] = {kByName, kByStars, kByUsage, kByNotes, kBySubscriptions, kByReading};
  if (entry < 0 || entry >= static_cast<int64_t>(std::size(kModes))) return std::nullopt;
  return kModes[entry];
}

// Weaves the name into its pinyin so that equal syllables sort by character: "张三" with "zhang san"
// becomes "zhang张san三". Each space gives way to the character whose syllable it ends.
std::string PersonListEngine::getPinYin(const std::string& name, const std::string& pinyin) {
  using namespace person_list_engine_detail;
  if (name.empty() || pinyin.empty()) return pinyin;
  const auto characters = utf8Characters(name);
  // The last character has no space after it and is appended at the end. Spaces beyond this number
  // stay in the key.
  const size_t replaceable = characters.size() - 1;
  std::string key;
  key.reserve(pinyin.size() + name.size());
  size_t replaced = 0;
  for (const char c : pinyin) {
    if (c == ' ' && replaced < replaceable) {
      key.append(characters[replaced]);
      ++replaced;
    } else {
      key.push_back(c);
    }
  }
  // A pinyin without spaces comes back unchanged, so a key whose spaces were all replaced is not
  // extended when the list is sorted again.
  if (replaced == 0) return pinyin;
  key.append(characters.back());
  return key;
}

std::string PersonListEngine::sectionTitle(const std::string& key) {
  if (key.empty()) return kNoPinyinKey;
  const unsigned char first = static_cast<unsigned char>(key[0]);
  if (first < 0x80) return std::string(1, static_cast<char>(first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first));
  return key.substr(0, std::min(person_list_engine_detail::utf8SequenceLength(first), key.size()));
}

bool PersonListEngine::keyLess(const std::string& a, const std::string& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  // Tested first so that equal keys, where both iterators are at their end, compare as not less; a
  // strict order needs that.
  if (ib == b.end()) return false;
  if (ia == a.end()) return true;
  return person_list_engine_detail::utf16Rank(static_cast<unsigned char>(*ia)) <
         person_list_engine_detail::utf16Rank(static_cast<unsigned char>(*ib));
}

double PersonListEngine::statistic(const PersonInfo& person, int64_t mode) {
  if (!person.tongInfo) return 0;
  const PersonTongInfo& counts = *person.tongInfo;
  switch (mode) {
    case kByStars:
      return counts.myStarCount;
    case kByUsage:
      return static_cast<double>(counts.visitCount);
    case kByNotes:
      return static_cast<double>(counts.note_topic_count);
    case kByTopics:
      return static_cast<double>(counts.topicCount);
    case kBySubscriptions:
      return static_cast<double>(counts.subScribeCount);
    case kByReading:
      return static_cast<double>(counts.readDuration);
    default:
      return 0;
  }
}

// Overwrites each person's pinyin with its sort key. An empty one becomes kNoPinyinKey, so those
// persons share one section.
void PersonListEngine::startArraySort() {
  for (const auto& person : personListArray) {
    person->pinyin = getPinYin(person->name, person->pinyin);
    if (person->pinyin.empty()) person->pinyin = kNoPinyinKey;
  }
  std::stable_sort(personListArray.begin(), personListArray.end(),
                   [](const std::shared_ptr<PersonInfo>& a, const std::shared_ptr<PersonInfo>& b) {
                     return keyLess(a->pinyin, b->pinyin);
                   });
  buildSections();
}

void PersonListEngine::buildSections() {
  personSectionArray.clear();
  indexArray.clear();
  for (const auto& person : personListArray) {
    std::string title = sectionTitle(person->pinyin);
    // Only the previous title is compared, so the list must already be sorted by key. Both arrays
    // grow together: indexArray[i] is the title of personSectionArray[i].
    if (indexArray.empty() || indexArray.back() != title) {
      indexArray.push_back(std::move(title));
      personSectionArray.emplace_back();
    }
    personSectionArray.back().push_back(person);
  }
}

void PersonListEngine::IndexArray() {
  indexArray.clear();
  for (const auto& person : personListArray) {
    std::string title = sectionTitle(person->pinyin);
    if (indexArray.empty() || indexArray.back() != title) indexArray.push_back(std::move(title));
  }
}

std::optional<std::vector<std::string>> PersonListEngine::sectionIndexTitles() const {
  // The index belongs to the name sections and has no meaning in a statistic order.
  if (sortedType != kByName) return std::nullopt;
  return indexArray;
}

bool PersonListEngine::sortPerson(int64_t entry) {
  const auto mode = modeOfMenuEntry(entry);
  // An unknown entry leaves the current order untouched.
  if (!mode) return false;
  sortedType = *mode;
  if (sortedType == kByName) {
    sortedArray.clear();
  } else {
    sortByType();
  }
  return true;
}

void PersonListEngine::sortByType() {
  if (sortedType == kByName || personListArray.empty()) return;
  // A strict order, stable: persons with equal values keep the order of the list.
  std::vector<std::pair<double, std::shared_ptr<PersonInfo>>> keyed;
  keyed.reserve(personListArray.size());
  // The statistic is read once per person, not at each comparison. Values 3, 5, 3 give 5 and then
  // the two 3s in list order; persons without counts enter as 0.
  for (const auto& person : personListArray) keyed.emplace_back(statistic(*person, sortedType), person);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  sortedArray.clear();
  sortedArray.reserve(keyed.size());
  for (auto& [value, person] : keyed) sortedArray.push_back(std::move(person));
}

std::vector<PetalPublic> PersonListEngine::getAllNotHaveTongInfoPersonUid() const {
  std::vector<PetalPublic> missing;
  for (const auto& person : personListArray) {
    // Asks the helper's records, not person->tongInfo.
    if (TongInfoHelper::getTongInfoByUid(person->uid)) continue;
    PetalPublic user;
    user.userName = person->name;
    user.uid = person->uid;
    user.puid = person->puid;
    missing.push_back(std::move(user));
  }
  return missing;
}

void PersonListEngine::applyTongInfo(const TongMap& records) {
  for (const auto& section : personSectionArray) {
    for (const auto& person : section) {
      const auto found = records.find(person->uid);
      // A person missing from the answer loses the counts held before.
      person->tongInfo = found == records.end() ? nullptr : found->second;
    }
  }
  // New counts can change the ranking; in name order this call does nothing.
  sortByType();
}

bool PersonListEngine::isMyFriendWithUid(const std::string& uid) const {
  return std::any_of(friendListArray.begin(), friendListArray.end(),
                     [&uid](const std::shared_ptr<PersonInfo>& person) { return person && person->uid == uid; });
}

Json PersonListEngine::petalUserInfo(const PersonInfo& person) const {
  Json info = person.dictionary();
  info["isFriend"] = isMyFriendWithUid(person.uid);
  return info;
}

// Leaves friendListArray and sortedType alone, so the chosen order also applies to the next list.
void PersonListEngine::clear() {
  personListArray.clear();
  personSectionArray.clear();
  indexArray.clear();
  sortedArray.clear();
}
