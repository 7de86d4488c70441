#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/contacts/data/CountsChange.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "platform/core/Json.h"

class PersonInfo;
class PersonTongInfo;

// The lists of a screen that shows persons, and what every such screen does with
// them: each person's sort key (its pinyin with each character of the name behind
// its syllable), the letter sections and index titles in key order, the statistic
// orders, the statistics fill-in and the friend test of the petal pop-up. One
// engine per screen, used on the main thread; it holds no views.
class PersonListEngine {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using TongMap = std::map<std::string, std::shared_ptr<PersonTongInfo>>;
  using Change = CountsChange<PersonInfo>;

  // `sortedType`: 0 the letter sections, 1 to 6 the statistic orders.
  enum SortMode : int64_t {
    kByName = 0,
    kByStars = 1,          // myStarCount
    kByUsage = 2,          // visitCount
    kByNotes = 3,          // note_topic_count
    kByTopics = 4,         // topicCount (no menu entry chooses it)
    kBySubscriptions = 5,  // subScribeCount
    kByReading = 6,        // readDuration
  };
  static constexpr const char* kNoPinyinKey = "#";

  // The sort menu's titles, in menu order, and the mode each entry sets.
  static const std::vector<std::string>& sortMenuTitles();
  static std::optional<int64_t> modeOfMenuEntry(int64_t entry);

  // The sort key of one person (getPinYin:withPinyin:): every blank of the pinyin,
  // as long as fewer than n - 1 were replaced (n the characters of the name),
  // becomes the next character of the name, and the last character goes at the
  // end; a pinyin without a blank to replace, or an empty name or pinyin, stays.
  static std::string getPinYin(const std::string& name, const std::string& pinyin);
  // The section a key belongs to: its first character, upper-cased ("#" for none).
  static std::string sectionTitle(const std::string& key);
  // Key order: the UTF-16 code units of the texts, without locale or case folding.
  static bool keyLess(std::string_view a, std::string_view b);
  // The statistic a mode compares, 0 for none (a person without statistics).
  static double statistic(const PersonInfo& person, int64_t mode);

  Persons personListArray;
  std::vector<Persons> personSectionArray;
  std::vector<std::string> indexArray;
  int64_t sortedType = kByName;
  Persons sortedArray;
  Persons friendListArray;

  // startArraySort:isAscending: with "pinyin" and ascending: every person gets its
  // sort key (an empty one "#"), the list is sorted by it (equal keys keep their
  // order) and the sections and index titles are built again.
  void startArraySort();
  // IndexArray: the index titles again from the sorted list, one per section.
  void IndexArray();
  bool isStatisticOrder() const { return sortedType != kByName; }
  // The list's own sections (after a screen's fixed ones): the letter sections, or
  // the one sorted section in a statistic order; the rows of section `index`, and the
  // person at `row` of it (nothing out of range).
  int64_t listSectionCount() const;
  int64_t rowCount(int64_t index) const;
  std::shared_ptr<PersonInfo> personAt(int64_t index, int64_t row) const;
  // The index bar's titles: the index titles in mode 0, none in a statistic order.
  std::optional<std::vector<std::string>> sectionIndexTitles() const;
  // The list section of index title `index` on a list with `fixedSections` sections
  // before the letter sections.
  static int64_t sectionForSectionIndexTitle(int64_t index, int64_t fixedSections) { return index + fixedSections; }

  // sortPerson: menu entry 0 back to the letter sections, 1 to 5 a statistic order
  // (modes 1, 2, 3, 5, 6); false for any other entry, which changes nothing.
  bool sortPerson(int64_t entry);
  // sortByType: the list in the active statistic order, largest first (equal values
  // keep their list order), into sortedArray; nothing in mode 0 or for no persons.
  void sortByType();
  // getAllNotHaveTongInfoPersonUid: the persons, in list order, whose statistics the
  // statistics cache does not hold.
  std::vector<PetalPublic> getAllNotHaveTongInfoPersonUid() const;
  // The fill-in's completion for an answer to the uids `asked`: every person of the
  // sections that was asked gets the map's record for its uid (none without one), a
  // person not asked keeps its counts; then the active statistic order is made again.
  // What changed: the persons whose counts differ, and whether the order moved.
  Change applyTongInfo(const TongMap& records, const std::set<std::string>& asked);

  // The loads of a screen's lists. Each answers on the main queue and, while `owner`
  // (the screen that keeps this engine) lives, updates the engine and runs `applied`
  // (the screen redraws): the statistics of `users` from the statistics cache, taken
  // as `applyTongInfo` takes them, with what they changed; the user's friend list,
  // read on a global queue (a failed read keeps the list there was).
  void requestStatistics(const std::vector<PetalPublic>& users, const std::weak_ptr<const void>& owner,
                         std::function<void(const Change&)> applied);
  // (A screen's list asks for its rows' statistics with `requestRowStatistics`,
  // app/contacts/screens/CountsDrawing.h, which ends the load of its table.)
  // The statistics loads answered, and whether one is still out: what a look at the
  // list's counts and stars waits for.
  int statisticsAnswered() const { return statisticsAnswered_; }
  bool statisticsLoading() const { return statisticsAsked_ > statisticsAnswered_; }
  void readFriends(const std::weak_ptr<const void>& owner, std::function<void()> applied);
  // Every friend mark of the sections cleared, then for each friend the first listed
  // person with its uid marked.
  void markFriendsInSections();

  bool isMyFriendWithUid(const std::string& uid) const;
  // What the petal pop-up of the person is told: the person's dictionary with
  // "isFriend" from the friend list.
  Json petalUserInfo(const PersonInfo& person) const;

  // Empties the person list with its sections, index titles and statistic order.
  void clear();

 private:
  void buildSections();

  int statisticsAsked_ = 0;
  int statisticsAnswered_ = 0;
};
