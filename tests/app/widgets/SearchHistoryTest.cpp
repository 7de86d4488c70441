#include <gtest/gtest.h>

#include <functional>

#include "app/academic/data/store/academicSqlite.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/widgets/QMDiscoverySQLite.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

// One search-word list as the ten-word rules see it.
struct WordList {
  std::string name;
  std::function<bool()> create;
  std::function<bool(const std::string&)> save;
  std::function<std::vector<std::string>()> words;
  // The web-app store answers true for an empty word: its insert was prepared,
  // and the table refuses the word.
  bool emptyWordAnswer = false;
};

std::vector<WordList> lists() {
  return {
      {"academic",
       [] {
         academicSqlite store;
         return store.createAcademicSqlite() && store.createSearchRecordTable();
       },
       [](const std::string& w) { return academicSqlite().saveSearchRecord(w, "u1", 2); },
       [] { return academicSqlite().getSearchRecordWithChannelType(2, "u1"); }},
      {"web app",
       [] {
         webAppSqlite store;
         return store.createWebAppSqlite() && store.createTableSearchHistoryList();
       },
       [](const std::string& w) { return webAppSqlite().saveSearchRecord(w, "u1", 2); },
       [] {
         webAppSqlite store;
         store.enumSearchRecordsInChannel(2, "u1");
         return store.arrayDataOf<std::string>();
       },
       true},
      {"search view", [] { return QMDiscoverySQLite().createSqliteAndTable(); },
       [](const std::string& w) { return QMDiscoverySQLite().saveSearchRecord(w); },
       [] { return QMDiscoverySQLite().getAllSearchHistory(); }},
  };
}

// "w<from>" to "w<to>", counting up or down.
std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> words;
  const int step = from <= to ? 1 : -1;
  for (int i = from; i != to + step; i += step) words.push_back("w" + std::to_string(i));
  return words;
}

TEST(SearchHistoryTest, TenWordRules) {
  const struct {
    const char* rule;
    std::vector<std::string> saves;
    std::vector<std::string> expected;
  } cases[] = {
      {"newest first", {"a", "b", "c"}, {"c", "b", "a"}},
      {"a repeated word becomes the newest", {"a", "b", "a"}, {"a", "b"}},
      {"case matters", {"Book", "book"}, {"book", "Book"}},
      {"the eleventh evicts the oldest", numbered(1, 11), numbered(11, 2)},
      {"a repeated word among ten keeps ten",
       [] { auto s = numbered(1, 10); s.push_back("w1"); return s; }(),
       [] { auto e = numbered(10, 2); e.insert(e.begin(), "w1"); return e; }()},
  };
  for (const auto& list : lists()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(list.name + ": " + c.rule);
      StoreTestHome home;
      ASSERT_TRUE(list.create());
      for (const auto& word : c.saves) EXPECT_TRUE(list.save(word));
      EXPECT_EQ(list.words(), c.expected);
    }
  }
}

TEST(SearchHistoryTest, EmptyWordsAndMissingFiles) {
  for (const auto& list : lists()) {
    SCOPED_TRACE(list.name);
    StoreTestHome home;
    EXPECT_FALSE(list.save("word")) << "a missing file answers false";
    EXPECT_TRUE(list.words().empty());
    ASSERT_TRUE(list.create());
    ASSERT_TRUE(list.save("kept"));
    EXPECT_EQ(list.save(""), list.emptyWordAnswer);
    EXPECT_EQ(list.words(), std::vector<std::string>{"kept"}) << "an empty word is refused";
  }
}

TEST(SearchHistoryTest, AcademicChannelsAndUsers) {
  StoreTestHome home;
  academicSqlite store;
  ASSERT_TRUE(store.createAcademicSqlite());
  ASSERT_TRUE(store.createSearchRecordTable());
  for (int channel : {0, 13}) {
    EXPECT_FALSE(store.saveSearchRecord("w", "u1", channel)) << channel;
    EXPECT_TRUE(store.getSearchRecordWithChannelType(channel, "u1").empty());
  }
  EXPECT_FALSE(store.saveSearchRecord("w", "", 1));
  EXPECT_TRUE(store.deleteSearchRecordWithChannelType(13, "u1"));

  for (const auto& word : numbered(1, 10)) ASSERT_TRUE(store.saveSearchRecord(word, "u1", 1));
  ASSERT_TRUE(store.saveSearchRecord("other user", "u2", 1));
  ASSERT_TRUE(store.saveSearchRecord("other channel", "u1", 12));
  EXPECT_EQ(store.getSearchRecordWithChannelType(1, "u1"), numbered(10, 1)) << "no displacement across lists";

  ASSERT_TRUE(store.deleteSearchRecordWithChannelType(1, "u1", "w5"));
  EXPECT_EQ(store.getSearchRecordWithChannelType(1, "u1").size(), 9u);
  ASSERT_TRUE(store.deleteSearchRecordWithChannelType(1, "u1"));
  EXPECT_TRUE(store.getSearchRecordWithChannelType(1, "u1").empty());
  EXPECT_EQ(store.getSearchRecordWithChannelType(1, "u2"), std::vector<std::string>{"other user"});
}

TEST(SearchHistoryTest, WebAppChannelsAreNotChecked) {
  StoreTestHome home;
  webAppSqlite store;
  ASSERT_TRUE(store.createWebAppSqlite());
  ASSERT_TRUE(store.createTableSearchHistoryList());
  ASSERT_TRUE(store.saveSearchRecord("w", "u1", 7));
  ASSERT_TRUE(store.enumSearchRecordsInChannel(7, "u1"));
  EXPECT_EQ(store.arrayDataOf<std::string>(), std::vector<std::string>{"w"});
  EXPECT_TRUE(store.deleteSearchRecordInChannel(7, "u1", "w"));
  ASSERT_TRUE(store.enumSearchRecordsInChannel(7, "u1"));
  EXPECT_TRUE(store.arrayData.empty());
}

TEST(SearchHistoryTest, SearchViewDeletes) {
  StoreTestHome home;
  QMDiscoverySQLite store;
  ASSERT_TRUE(store.createSqliteAndTable());
  ASSERT_TRUE(store.saveSearchRecord("a"));
  ASSERT_TRUE(store.saveSearchRecord("b"));
  EXPECT_FALSE(store.deleteHistoryWithSearchWord("", std::nullopt, 0));
  EXPECT_TRUE(store.deleteHistoryWithSearchWord("a", std::nullopt, 0));
  EXPECT_EQ(store.getAllSearchHistory(), std::vector<std::string>{"b"});
  EXPECT_EQ(StoreTestHome::queryRaw(QMDiscoverySQLite::kFileName, "SELECT sw_md5 FROM search_history"),
            std::vector<std::string>{"92eb5ffee6ae2fec3ad71c777531578f"});
  EXPECT_TRUE(store.deleteAllSearchHistory());
  EXPECT_TRUE(store.getAllSearchHistory().empty());
}

}  // namespace
