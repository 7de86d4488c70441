/*
 * Turns a flat person list into the rows, sections and index titles a table asks for.
 * startArraySort turns each pinyin into a sort key, orders personListArray and cuts it into
 * sections; sortByType derives sortedArray from the same list, and sortedType decides which of the
 * two the row methods read. Both share the person objects, so counts written through the sections
 * also reach the statistic order. After filling personListArray, call startArraySort, then
 * sortByType if a statistic order is active.
 */
#include "app/contacts/data/PersonListEngine.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace person_list_engine_detail {

// The length of the UTF-8 sequence a lead byte opens (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// Where a byte of valid UTF-8 stands in UTF-16 order: the same as its value, but the
// lead bytes of characters beyond U+FFFF (surrogate pairs in UTF-16) come before
// those of U+E000 to U+FFFF.
unsigned utf16Rank(unsigned char byte) {
  // Ranks are spread by 8 to leave room between neighbours: 0xED gets 1896, 0xF0 to 0xF4 get 1897
  // to 1901, and 0xEE gets 1904.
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
  static constexpr int64_t kModes[] = {kByName, kByStars, kByUsage, kByNotes, kBySubscriptions, kByReading};
  if (entry < 0 || entry >= static_cast<int64_t>(std::size(kModes))) return std::nullopt;
  return kModes[entry];
}

namespace person_list_engine_detail {

// Writes the sort key of a name and its pinyin into `key`; false (and `key` left
// alone) when the pinyin stays as it is.
bool buildPersonKey(const std::string& name, const std::string& pinyin, std::string& key) {
  if (name.empty() || pinyin.empty()) return false;
  // The name is walked a character at a time as blanks are replaced; the first
  // n - 1 characters may replace a blank, the last one goes at the end.
  size_t lastStart = name.size();
  while (lastStart > 0 && (static_cast<unsigned char>(name[lastStart - 1]) & 0xC0) == 0x80) --lastStart;
  // The loop stops just behind the lead byte of the last character, so one more step reaches it.
  // For 王小明, nine bytes, it stops at 7 and this gives 6; a one-character name gives 0.
  if (lastStart > 0) --lastStart;
  // A key left without blanks stops here, so sorting the list again does not append the name a
  // second time.
  if (lastStart == 0 || pinyin.find(' ') == std::string::npos) return false;
  key.clear();
  key.reserve(pinyin.size() + name.size());
  size_t next = 0;  // the byte where the name's next character begins
  for (const char c : pinyin) {
    // 王小明 with "wang xiao ming" becomes "wang王xiao小ming明": the two blanks take the first two
    // characters, the append below adds the last. A surplus blank stays, since next has then
    // reached lastStart.
    if (c == ' ' && next < lastStart) {
      const size_t length = std::min(utf8SequenceLength(static_cast<unsigned char>(name[next])), name.size() - next);
      key.append(name, next, length);
      next += length;
    } else {
      key.push_back(c);
    }
  }
  key.append(name, lastStart, std::string::npos);
  return true;
}

}  // namespace person_list_engine_detail

std::string PersonListEngine::getPinYin(const std::string& name, const std::string& pinyin) {
  std::string key;
  return person_list_engine_detail::buildPersonKey(name, pinyin, key) ? key : pinyin;
}

std::string PersonListEngine::sectionTitle(const std::string& key) {
  if (key.empty()) return kNoPinyinKey;
  const unsigned char first = static_cast<unsigned char>(key[0]);
  // The key "wang王" gives "W"; a key opening with a multi-byte character gives that whole
  // character, not its first byte.
  if (first < 0x80) return std::string(1, static_cast<char>(first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first));
  return key.substr(0, std::min(person_list_engine_detail::utf8SequenceLength(first), key.size()));
}

bool PersonListEngine::keyLess(std::string_view a, std::string_view b) {
  // A key that is a prefix of the other comes first, and equal keys compare false both ways, as
  // stable_sort requires. "#" (0x23) ranks below the letters, so persons without pinyin come
  // before them.
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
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

void PersonListEngine::startArraySort() {
  // The keys are sorted beside the persons' places, then the persons follow them.
  std::vector<std::pair<std::string_view, uint32_t>> keyed;
  keyed.reserve(personListArray.size());
  std::string key;  // written into the person's own text, whose room it reuses
  for (size_t i = 0; i < personListArray.size(); ++i) {
    PersonInfo& person = *personListArray[i];
    if (person_list_engine_detail::buildPersonKey(person.name, person.pinyin, key)) person.pinyin.assign(key);
    if (person.pinyin.empty()) person.pinyin = kNoPinyinKey;
    // The view points into the person's own pinyin, so that text must be final by now and stay
    // unchanged until the sort ends. Moving the shared pointers afterwards does not move the text.
    keyed.emplace_back(person.pinyin, static_cast<uint32_t>(i));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return keyLess(a.first, b.first); });
  Persons sorted;
  sorted.reserve(keyed.size());
  for (const auto& [key, place] : keyed) sorted.push_back(std::move(personListArray[place]));
  personListArray = std::move(sorted);
  buildSections();
}

void PersonListEngine::buildSections() {
  personSectionArray.clear();
  indexArray.clear();
  std::string_view lastKeyHead;  // the first character of the last section's key
  for (const auto& person : personListArray) {
    const std::string& key = person->pinyin;
    const size_t headLength =
        key.empty() ? 0 : std::min(person_list_engine_detail::utf8SequenceLength(static_cast<unsigned char>(key[0])),
                                   key.size());
    const std::string_view head(key.data(), headLength);
    // lastKeyHead starts out empty and would match an empty first key; the check for an existing
    // section keeps back() below from running on an empty array.
    const bool sameHead = !personSectionArray.empty() && head == lastKeyHead;
    if (!sameHead) {
      std::string title = sectionTitle(key);
      // Different heads can share a title: "Wang" next to "wang" gives "W" twice and stays one
      // section. Only the last title is compared, so persons of one title have to be neighbours.
      if (indexArray.empty() || indexArray.back() != title) {
        indexArray.push_back(std::move(title));
        personSectionArray.emplace_back();
      }
      lastKeyHead = head;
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
  if (sortedType != kByName) return std::nullopt;
  return indexArray;
}

bool PersonListEngine::sortPerson(int64_t entry) {
  const auto mode = modeOfMenuEntry(entry);
  if (!mode) return false;
  sortedType = *mode;
  // A statistic order leaves the letter sections as they are, so going back needs no new sort.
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
  // Each value is read once here instead of in each comparison. Counts 5, 9, 5 come out as 9, then
  // the two fives in list order.
  for (const auto& person : personListArray) keyed.emplace_back(statistic(*person, sortedType), person);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  sortedArray.clear();
  sortedArray.reserve(keyed.size());
  for (auto& [value, person] : keyed) sortedArray.push_back(std::move(person));
}

std::vector<PetalPublic> PersonListEngine::getAllNotHaveTongInfoPersonUid() const {
  std::vector<PetalPublic> missing;
  for (const auto& person : personListArray) {
    if (TongInfoHelper::getTongInfoByUid(person->uid)) continue;
    PetalPublic user;
    user.userName = person->name;
    user.uid = person->uid;
    user.puid = person->puid;
    missing.push_back(std::move(user));
  }
  return missing;
}

PersonListEngine::Change PersonListEngine::applyTongInfo(const TongMap& records, const std::set<std::string>& asked) {
  Change change;
  for (const auto& section : personSectionArray)
    for (const auto& person : section)
      if (asked.count(person->uid)) change.take(*person, records, person->uid);
  // The new counts must be in place before this point, as sortByType reads them. Comparing the
  // pointers tells a moved row from one that merely got other counts.
  if (isStatisticOrder()) {
    const Persons before = sortedArray;
    sortByType();
    if (sortedArray != before) change.setReordered();
  }
  return change;
}

int64_t PersonListEngine::listSectionCount() const {
  // The count comes from indexArray while rowCount and personAt read personSectionArray, so the
  // two arrays must keep the same length.
  return isStatisticOrder() ? 1 : static_cast<int64_t>(indexArray.size());
}

int64_t PersonListEngine::rowCount(int64_t index) const {
  if (isStatisticOrder()) return index == 0 ? static_cast<int64_t>(sortedArray.size()) : 0;
  if (index < 0 || index >= static_cast<int64_t>(personSectionArray.size())) return 0;
  return static_cast<int64_t>(personSectionArray[static_cast<size_t>(index)].size());
}

std::shared_ptr<PersonInfo> PersonListEngine::personAt(int64_t index, int64_t row) const {
  const Persons* persons = nullptr;
  if (isStatisticOrder()) {
    if (index == 0) persons = &sortedArray;
  } else if (index >= 0 && index < static_cast<int64_t>(personSectionArray.size())) {
    persons = &personSectionArray[static_cast<size_t>(index)];
  }
  if (!persons || row < 0 || row >= static_cast<int64_t>(persons->size())) return nullptr;
  return (*persons)[static_cast<size_t>(row)];
}

void PersonListEngine::requestStatistics(const std::vector<PetalPublic>& users, const std::weak_ptr<const void>& owner,
                                         std::function<void(const Change&)> applied) {
  // The uids are remembered because an asked person without an entry in the answer loses its
  // counts; persons outside this request must be told apart and keep theirs.
  std::set<std::string> asked;
  for (const auto& user : users) asked.insert(user.uid);
  ++statisticsAsked_;
  TongInfoHelper::getPetalInfoByUidArray(
      users, [this, owner, asked = std::move(asked), applied = std::move(applied)](const TongMap& records) {
        // Locked before any member is touched: the owner keeps this engine, and holding it here
        // keeps `this` valid through applied. If the owner is gone, the answer is dropped.
        const auto alive = owner.lock();
        if (!alive) return;
        // Counted before applied runs, so statisticsLoading is already up to date there; with two
        // requests out and one answered it still says true.
        ++statisticsAnswered_;
        const Change change = applyTongInfo(records, asked);
        if (applied) applied(change);
      });
}

void PersonListEngine::readFriends(const std::weak_ptr<const void>& owner, std::function<void()> applied) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [] { return ContactsAPI::getFriends(1); },
      [this, owner, applied](auto friends) {
        const auto alive = owner.lock();
        if (!alive) return;
        // Assigned in the reply, so the background read touches no engine state. applied runs
        // after a failed read too, and the friend marks need a separate markFriendsInSections.
        if (friends) friendListArray = *friends;
        if (applied) applied();
      });
}

void PersonListEngine::markFriendsInSections() {
  for (const auto& section : personSectionArray)
    for (const auto& person : section) person->attentioned = 0;
  for (const auto& friendInfo : friendListArray) {
    bool marked = false;
    for (const auto& section : personSectionArray) {
      for (const auto& person : section)
        if (person->uid == friendInfo->uid) {
          person->attentioned = 1;
          marked = true;
          break;
        }
      if (marked) break;
    }
  }
}

bool PersonListEngine::isMyFriendWithUid(const std::string& uid) const {
  return std::any_of(friendListArray.begin(), friendListArray.end(),
                     [&uid](const std::shared_ptr<PersonInfo>& person) { return person && person->uid == uid; });
}

Json PersonListEngine::petalUserInfo(const PersonInfo& person) const {
  Json info = person.dictionary();
  // Looked up in friendListArray rather than taken from attentioned, so it does not depend on
  // markFriendsInSections; while the friend list is empty it is false.
  info["isFriend"] = isMyFriendWithUid(person.uid);
  return info;
}

// sortedType and friendListArray survive, so a refilled list returns to the order chosen before
// once it is sorted again.
void PersonListEngine::clear() {
  personListArray.clear();
  personSectionArray.clear();
  indexArray.clear();
  sortedArray.clear();
}
