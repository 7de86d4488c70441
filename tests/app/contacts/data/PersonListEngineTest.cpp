// The person-list engine: sort keys, letter sections, index titles, statistic
// orders, the statistics fill-in and the petal pop-up's friend test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/contacts/data/records/PetalPublic.h"

namespace person_list_engine_test {

// Sets no tongInfo, so a person built here counts as one without statistics until a test attaches
// some.
std::shared_ptr<PersonInfo> listPerson(const std::string& uid, const std::string& name, const std::string& pinyin) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  person->pinyin = pinyin;
  return person;
}

// Reduces a list to its uids, so that an order can be compared as plain text and a failure prints
// something readable.
std::vector<std::string> uidsOf(const PersonListEngine::Persons& persons) {
  std::vector<std::string> uids;
  for (const auto& person : persons) uids.push_back(person->uid);
  return uids;
}

// The first n - 1 blanks of the pinyin are replaced by the name's characters in turn, and the last
// character is appended. For "Tom Li" there is one blank: T fills it and the final i ends the key,
// giving "tom" + T + "li" + i, while the characters between find no place. A pinyin without a
// blank comes back as it is, which is why building a key from a finished key does no harm.
TEST(PersonListEngineTest, TheSortKeyPutsEachCharacterBehindItsSyllable) {
  struct Case {
    std::string name, pinyin, key;
  };
  const std::vector<Case> cases = {
      {"张三", "zhang san", "zhang张san三"},
      {"欧阳修", "ou yang xiu", "ou欧yang阳xiu修"},
      {"张三", "zhang san xx", "zhang张san xx三"},  // blanks beyond n - 1 stay
      {"王", "wang", "wang"},                      // one character: unchanged
      {"李四", "lisi", "lisi"},                    // no blank: unchanged
      {"某人", "#", "#"},
      {"张三", "zhang张san三", "zhang张san三"},  // a key already built
      {"", "zhang san", "zhang san"},
      {"张三", "", ""},
      {"Tom Li", "tom li", "tomTlii"},  // the name's own blank counts as a character
  };
  for (const Case& c : cases) EXPECT_EQ(PersonListEngine::getPinYin(c.name, c.pinyin), c.key) << c.name << "/" << c.pinyin;
}

TEST(PersonListEngineTest, KeysOrderByUtf16CodeUnitsAndGiveOneSectionAndTitlePerLetter) {
  PersonListEngine engine;
  // Each name is one character, so the pinyin itself is the key. The keys are bai, a, #, an, # and
  // bu; persons 3 and 5 share # and stay in list order.
  engine.personListArray = {listPerson("1", "白", "bai"), listPerson("2", "阿", "a"),
                            listPerson("3", "某", "#"),   listPerson("4", "安", "an"),
                            listPerson("5", "空", ""),    listPerson("6", "步", "bu")};
  // Sorts personListArray in place, writes the keys back into pinyin, and fills the sections and
  // titles in the same call.
  engine.startArraySort();
  EXPECT_EQ(uidsOf(engine.personListArray), (std::vector<std::string>{"3", "5", "2", "4", "1", "6"}));
  EXPECT_EQ(engine.personListArray[1]->pinyin, "#") << "an empty pinyin is keyed #";
  EXPECT_EQ(engine.indexArray, (std::vector<std::string>{"#", "A", "B"}));
  // Sections and titles run in parallel: section 1 belongs to title "A" and holds the keys a and
  // an.
  ASSERT_EQ(engine.personSectionArray.size(), 3u);
  EXPECT_EQ(uidsOf(engine.personSectionArray[1]), (std::vector<std::string>{"2", "4"}));
  // Building the titles again must replace the old ones, not add to them, or the bar would show
  // each letter twice.
  engine.IndexArray();
  EXPECT_EQ(engine.indexArray, (std::vector<std::string>{"#", "A", "B"}));
  EXPECT_EQ(PersonListEngine::sectionForSectionIndexTitle(1, 2), 3);

  // UTF-16 order: a character beyond U+FFFF (a surrogate pair) sorts before U+FFE5.
  EXPECT_TRUE(PersonListEngine::keyLess("a\xF0\x9F\x98\x80", "a\xEF\xBF\xA5"));
  // Comparing the UTF-8 bytes would turn this pair round, since the lead byte F0 is larger than
  // EF. In UTF-16 the first string continues with a surrogate, which lies between D800 and DFFF
  // and so below FFE5.
  EXPECT_FALSE(PersonListEngine::keyLess("a\xEF\xBF\xA5", "a\xF0\x9F\x98\x80"));
  // The other edge of the surrogate range: the last code point below D800 still sorts ahead of a
  // pair.
  EXPECT_TRUE(PersonListEngine::keyLess("a\xED\x9F\xBF", "a\xF0\x9F\x98\x80"));
  EXPECT_TRUE(PersonListEngine::keyLess("#", "a"));
  EXPECT_TRUE(PersonListEngine::keyLess("Z", "a")) << "no case folding";
  // Equal keys are not less in either direction, as the standard sort algorithms demand of a
  // comparison.
  EXPECT_FALSE(PersonListEngine::keyLess("ab", "ab"));

  // A second sort keeps the keys.
  const std::string key = engine.personListArray[2]->pinyin;
  engine.startArraySort();
  EXPECT_EQ(engine.personListArray[2]->pinyin, key);
}

TEST(PersonListEngineTest, AnEmptyListHasNoSectionsTitlesOrStatisticsToAskFor) {
  PersonListEngine engine;
  engine.startArraySort();
  EXPECT_TRUE(engine.personSectionArray.empty());
  EXPECT_TRUE(engine.indexArray.empty());
  EXPECT_TRUE(engine.getAllNotHaveTongInfoPersonUid().empty());
  // The return value says that the entry is known, not that there was anything to sort.
  EXPECT_TRUE(engine.sortPerson(2));
  EXPECT_TRUE(engine.sortedArray.empty());
}

TEST(PersonListEngineTest, MenuEntriesSetTheirModesAndHideTheIndexBarOutsideTheLetterOrder) {
  PersonListEngine engine;
  engine.personListArray = {listPerson("1", "阿", "a"), listPerson("2", "白", "bai")};
  engine.startArraySort();
  // Entry and mode part ways after 3: entries 4 and 5 select modes 5 and 6. An entry number
  // therefore cannot be stored as a sortedType, and mode 4 is out of the menu's reach.
  const std::vector<std::pair<int64_t, int64_t>> entries = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 6}};
  for (const auto& [entry, mode] : entries) {
    EXPECT_TRUE(engine.sortPerson(entry));
    EXPECT_EQ(engine.sortedType, mode) << entry;
    // An empty optional hides the bar, which differs from a bar with no titles. Sections by letter
    // make sense only in mode 0.
    EXPECT_EQ(engine.sectionIndexTitles().has_value(), mode == 0) << entry;
  }
  EXPECT_EQ(PersonListEngine::sortMenuTitles().size(), 6u);
  EXPECT_EQ(PersonListEngine::sortMenuTitles()[4], "订阅数排序");
  // The loop above ended in mode 6, so a rejected entry has to leave exactly that value behind.
  for (const int64_t bad : {-1, 6, 99}) {
    EXPECT_FALSE(engine.sortPerson(bad));
    EXPECT_EQ(engine.sortedType, 6) << "an unknown entry changes nothing";
  }
  engine.sortPerson(0);
  EXPECT_EQ(engine.sectionIndexTitles(), (std::vector<std::string>{"A", "B"}));
}

TEST(PersonListEngineTest, StatisticOrdersPutTheLargestFirstAndKeepEqualValuesInListOrder) {
  PersonListEngine engine;
  // Short ranges can keep equal elements in order even under an unstable sort, so the list is made
  // long enough for lost stability to show.
  for (int i = 0; i < 1000; ++i) engine.personListArray.push_back(listPerson(std::to_string(i), "人", "ren"));
  engine.sortPerson(2);
  EXPECT_EQ(uidsOf(engine.sortedArray), uidsOf(engine.personListArray)) << "1,000 equal values keep their order";

  auto counted = [](const std::string& uid, int64_t subscriptions, int64_t minutes, double stars) {
    auto person = listPerson(uid, "人", "ren");
    person->tongInfo = std::make_shared<PersonTongInfo>();
    person->tongInfo->subScribeCount = subscriptions;
    person->tongInfo->readDuration = minutes;
    person->tongInfo->myStarCount = stars;
    return person;
  };
  // The person without statistics stands second, so each order below has to move it behind persons
  // with positive values instead of finding it last by chance.
  engine.personListArray = {counted("a", 3, 10, 0.5), listPerson("none", "人", "ren"), counted("b", 7, 10, 2.5),
                            counted("c", 3, 90, 1.5)};
  engine.sortPerson(4);  // subscriptions
  // The subscriptions are 3, none, 7, 3. b leads with 7, and a stays ahead of c because both have
  // 3 and a comes first in personListArray.
  EXPECT_EQ(uidsOf(engine.sortedArray), (std::vector<std::string>{"b", "a", "c", "none"}));
  engine.sortPerson(5);  // reading time
  // Ties are settled by personListArray and not by the previous sortedArray: a and b both have 10
  // minutes, and a is first again although b led the last order.
  EXPECT_EQ(uidsOf(engine.sortedArray), (std::vector<std::string>{"c", "a", "b", "none"}));
  engine.sortPerson(1);  // stars, as doubles
  EXPECT_EQ(uidsOf(engine.sortedArray), (std::vector<std::string>{"b", "c", "a", "none"}));
  // Setting the mode by hand skips the sorting that sortPerson does along with it, hence the
  // separate call of sortByType below.
  engine.sortedType = PersonListEngine::kByTopics;  // no entry chooses it; the comparison knows it
  // Index 3 is still c, because the statistic orders write to sortedArray and leave
  // personListArray alone.
  engine.personListArray[3]->tongInfo->topicCount = 4;
  engine.sortByType();
  EXPECT_EQ(engine.sortedArray.front()->uid, "c");
}

TEST(PersonListEngineTest, TheFillInAsksForUncachedPersonsAndReappliesTheActiveOrder) {
  // The cache is static and shared between tests. Starting it here, with nothing loaded, makes
  // both persons count as uncached.
  TongInfoHelper::initData();
  PersonListEngine engine;
  engine.personListArray = {listPerson("u1", "阿", "a"), listPerson("u2", "白", "bai")};
  engine.personListArray[0]->puid = "p1";
  engine.startArraySort();
  const auto missing = engine.getAllNotHaveTongInfoPersonUid();
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].uid, "u1");
  EXPECT_EQ(missing[0].puid, "p1");
  EXPECT_EQ(missing[0].userName, "阿");

  engine.sortPerson(2);
  PersonListEngine::TongMap records;
  records["u2"] = std::make_shared<PersonTongInfo>();
  records["u2"]->visitCount = 9;
  engine.personListArray[0]->tongInfo = std::make_shared<PersonTongInfo>();  // replaced by "no entry"
  // Both uids were asked about but the answer holds only u2. So u1 loses the counts it had, u2
  // points at the very record in the map, and the usage order chosen before is applied again: 9
  // visits put u2 in front.
  engine.applyTongInfo(records, {"u1", "u2"});
  EXPECT_EQ(engine.personListArray[0]->tongInfo, nullptr);
  EXPECT_EQ(engine.personListArray[1]->tongInfo, records["u2"]);
  EXPECT_EQ(uidsOf(engine.sortedArray), (std::vector<std::string>{"u2", "u1"}));
  TongInfoHelper::dealocData();
}

std::shared_ptr<PersonTongInfo> visits(int64_t count) {
  auto counts = std::make_shared<PersonTongInfo>();
  counts->visitCount = count;
  return counts;
}

// An answer names the persons whose counts it changed, so a list redraws only their
// rows; persons it was not asked about keep the counts they had.
TEST(PersonListEngineTest, AnAnswerChangesOnlyWhatItWasAskedAboutAndNamesThePersonsItChanged) {
  PersonListEngine engine;
  engine.personListArray = {listPerson("same", "阿", "a"), listPerson("more", "白", "bai"),
                            listPerson("gone", "陈", "chen"), listPerson("kept", "丁", "ding"),
                            listPerson("none", "方", "fang")};
  engine.startArraySort();
  // Finds persons by uid, so the test does not depend on where sorting has put them. An unknown
  // uid gives a null pointer.
  const auto person = [&engine](const std::string& uid) {
    for (const auto& listed : engine.personListArray)
      if (listed->uid == uid) return listed;
    return std::shared_ptr<PersonInfo>();
  };
  person("same")->tongInfo = visits(3);
  person("more")->tongInfo = visits(3);
  person("gone")->tongInfo = visits(3);
  person("kept")->tongInfo = visits(7);
  // Keeps the pointer, so the later check can tell an untouched record from an equal one put in
  // its place.
  const auto keptCounts = person("kept")->tongInfo;

  PersonListEngine::TongMap answer{{"same", visits(3)}, {"more", visits(4)}};
  // The counts go from 3 to 3, 3 to 4, 3 to nothing, and nothing to nothing. The second argument
  // matters as much as the map: without the list of asked uids, "gone" could not be told from
  // "kept".
  const PersonListEngine::Change change = engine.applyTongInfo(answer, {"same", "more", "gone", "none"});
  EXPECT_FALSE(change.changed(person("same").get())) << "equal counts are no change";
  // The new record is taken over even when its counts are equal. Whether a person is reported as
  // changed depends on the values, not on the pointer.
  EXPECT_EQ(person("same")->tongInfo, answer["same"]);
  EXPECT_TRUE(change.changed(person("more").get()));
  EXPECT_EQ(person("more")->tongInfo->visitCount, 4);
  EXPECT_TRUE(change.changed(person("gone").get())) << "asked, and the answer has nothing for it";
  EXPECT_EQ(person("gone")->tongInfo, nullptr);
  EXPECT_FALSE(change.changed(person("kept").get())) << "not asked";
  EXPECT_EQ(person("kept")->tongInfo, keptCounts);
  EXPECT_FALSE(change.changed(person("none").get())) << "nothing before and nothing now";
  EXPECT_FALSE(change.reordered()) << "the letter order does not move on counts";

  // An answer that gives nobody other counts changes nothing at all.
  EXPECT_TRUE(engine.applyTongInfo(PersonListEngine::TongMap{{"more", visits(4)}}, {"more"}).empty());
}

// In a statistic order the counts can move persons: then the list is drawn again
// whole; counts that leave the order as it was change only their persons' rows.
TEST(PersonListEngineTest, CountsThatMoveTheStatisticOrderAskForTheWholeList) {
  PersonListEngine engine;
  engine.personListArray = {listPerson("a", "阿", "a"), listPerson("b", "白", "bai")};
  engine.startArraySort();
  engine.personListArray[0]->tongInfo = visits(5);
  engine.personListArray[1]->tongInfo = visits(1);
  ASSERT_TRUE(engine.sortPerson(2));  // usage
  ASSERT_EQ(uidsOf(engine.sortedArray), (std::vector<std::string>{"a", "b"}));

  // b rises from 1 to 2 and stays behind a with 5, so redrawing its row is enough.
  const auto same = engine.applyTongInfo(PersonListEngine::TongMap{{"b", visits(2)}}, {"b"});
  EXPECT_FALSE(same.reordered());
  EXPECT_TRUE(same.changed(engine.personListArray[1].get()));
  EXPECT_EQ(uidsOf(engine.sortedArray), (std::vector<std::string>{"a", "b"}));

  // With 9 visits b passes a. Rows now show other persons than before, which redrawing a single
  // row could not put right.
  const auto moved = engine.applyTongInfo(PersonListEngine::TongMap{{"b", visits(9)}}, {"b"});
  EXPECT_TRUE(moved.reordered());
  EXPECT_EQ(uidsOf(engine.sortedArray), (std::vector<std::string>{"b", "a"}));
}

TEST(PersonListEngineTest, ThePetalPopUpIsToldWhetherThePersonIsAFriend) {
  PersonListEngine engine;
  engine.friendListArray = {listPerson("f1", "友", "you")};
  // A separate object from the one in friendListArray, so the friend test has to go by what the
  // person holds and not by its address.
  const auto friendOne = listPerson("f1", "友", "you");
  const auto stranger = listPerson("s1", "生", "sheng");
  // The default is the opposite of the expected value here and in the next check, so a missing
  // isFriend key fails instead of passing unnoticed.
  EXPECT_EQ(engine.petalUserInfo(*friendOne).value("isFriend", false), true);
  EXPECT_EQ(engine.petalUserInfo(*stranger).value("isFriend", true), false);
  EXPECT_EQ(engine.petalUserInfo(*friendOne).value("uid", ""), "f1");
}

}  // namespace person_list_engine_test
