// The recent forwarding destinations: one record per destination, the newest
// first, at most 30 a user.
#include "app/forwarding/data/common/TransmitSqlite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

// Works on a real store for the signed-in user "u1" and reads it back as short texts, so that
// order and content can be compared in one step.
class TransmitSqliteTest : public ::testing::Test {
 protected:
  // Saving takes no user id; records go to whoever is signed in, so the sign-in has to come first.
  // A failed creation ends the test before its body runs.
  void SetUp() override {
    StoreTestHome::signIn("u1", "");
    ASSERT_TRUE(store.createTransmitSqlite());
    ASSERT_TRUE(store.createTransmitTables());
  }
  void TearDown() override { AppState::shared().resetState(); }

  // "<type>/<targetId>=<content>" of the user's records, newest first.
  std::vector<std::string> history(const std::string& uid = "u1") {
    // Target ids are read as strings, and reading a null as a string throws, so a record without
    // an id must come back with an empty text to be listed.
    std::vector<std::string> out;
    for (const auto& record : store.getTransmitHistoryRecordWithUUID(uid))
      out.push_back(std::to_string(record["targetType"].get<int64_t>()) + "/" +
                    record["targetId"].get<std::string>() + "=" + record["content"].get<std::string>());
    return out;
  }

  // Declared before the store: members are built in this order and destroyed in reverse, so the
  // home exists for the store's whole life.
  StoreTestHome home;
  TransmitSqlite store;
};

}  // namespace

// Three saves give two records. The third matches the first in kind and id, replaces it and moves
// to the front; the group with the same id "a" keeps its place behind it.
TEST_F(TransmitSqliteTest, TheDestinationJustUsedIsTheOneNewestRecord) {
  EXPECT_TRUE(history().empty());
  ASSERT_TRUE(store.saveLastDestinationInfo("{\"chatter\":\"a\"}", TransmitSqlite::kChat, "a"));
  ASSERT_TRUE(store.saveLastDestinationInfo("{\"g\":1}", TransmitSqlite::kGroup, "a"));
  ASSERT_TRUE(store.saveLastDestinationInfo("{\"chatter\":\"a\",\"n\":2}", TransmitSqlite::kChat, "a"));
  EXPECT_EQ(history(), (std::vector<std::string>{"4/a={\"chatter\":\"a\",\"n\":2}", "2/a={\"g\":1}"}))
      << "the same chat twice is one record; the same id of another kind stays";

  // An empty content stores nothing.
  EXPECT_FALSE(store.saveLastDestinationInfo("", TransmitSqlite::kChat, "b"));
  EXPECT_EQ(history().size(), 2u);

  // An empty target id replaces records of that kind without one; a missing one merges nothing.
  ASSERT_TRUE(store.saveLastDestinationInfo("n1", TransmitSqlite::kNotebook, std::nullopt));
  ASSERT_TRUE(store.saveLastDestinationInfo("n2", TransmitSqlite::kNotebook, std::nullopt));
  ASSERT_TRUE(store.saveLastDestinationInfo("n3", TransmitSqlite::kNotebook, ""));
  // Of the three notebook saves one is left: the empty id took both "n1" and "n2" away.
  EXPECT_EQ(history(), (std::vector<std::string>{"1/=n3", "4/a={\"chatter\":\"a\",\"n\":2}", "2/a={\"g\":1}"}));

  // Deleting goes by kind and id together, so the chat that shares the id "a" is still found.
  EXPECT_TRUE(store.deleteDestinationWithType(TransmitSqlite::kGroup, "a"));
  EXPECT_TRUE(store.selectDestinationInfo(TransmitSqlite::kChat, "a"));
  EXPECT_FALSE(store.selectDestinationInfo(TransmitSqlite::kGroup, "a"));
}

TEST_F(TransmitSqliteTest, AUserKeepsThirtyAndOtherUsersAreUntouched) {
  StoreTestHome::signIn("u2", "");
  // Saved first, this is the oldest record of all and shares its kind and id with the first one of
  // "u1". A limit or a match that ignored the user would remove it.
  ASSERT_TRUE(store.saveLastDestinationInfo("other", TransmitSqlite::kChat, "0"));
  StoreTestHome::signIn("u1", "");
  // Exactly fills the limit, so nothing may be dropped yet.
  for (int i = 0; i < 30; ++i)
    ASSERT_TRUE(store.saveLastDestinationInfo("c" + std::to_string(i), TransmitSqlite::kChat, std::to_string(i)));
  ASSERT_EQ(history().size(), 30u);

  // A 31st destination: the oldest goes, the new one is first.
  ASSERT_TRUE(store.saveLastDestinationInfo("c30", TransmitSqlite::kChat, "30"));
  auto records = history();
  ASSERT_EQ(records.size(), 30u);
  EXPECT_EQ(records.front(), "4/30=c30");
  EXPECT_EQ(records.back(), "4/1=c1") << "record 0 was the oldest";

  // Forwarding again to one of them moves it up with the new content.
  ASSERT_TRUE(store.saveLastDestinationInfo("again", TransmitSqlite::kChat, "5"));
  // Replacing takes the count from 30 to 29 and back to 30, so the limit is not exceeded and
  // record 1 stays the last.
  records = history();
  ASSERT_EQ(records.size(), 30u);
  EXPECT_EQ(records.front(), "4/5=again");
  EXPECT_EQ(records.back(), "4/1=c1") << "nothing else went";
  EXPECT_EQ(std::count(records.begin(), records.end(), "4/5=c5"), 0);

  EXPECT_EQ(history("u2"), (std::vector<std::string>{"4/0=other"})) << "neither counted nor deleted";
}

TEST_F(TransmitSqliteTest, UpdateInsertsOrReplacesAndAMissingFileAnswersFalse) {
  ASSERT_TRUE(store.updateDestinationInfo("first", TransmitSqlite::kGroup, "g"));
  ASSERT_TRUE(store.updateDestinationInfo("second", TransmitSqlite::kGroup, "g"));
  EXPECT_EQ(history(), (std::vector<std::string>{"2/g=second"}));

  // An insert that was prepared but refused still answers true, as callers rely on.
  ASSERT_TRUE(StoreTestHome::execRaw(TransmitSqlite::kFileName,
                                     "CREATE TRIGGER refuse BEFORE INSERT ON transmitHistoryTable "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // ABORT undoes the refused insert only. The delete before it was a statement of its own and
  // stands, so true here does not mean that a record exists.
  EXPECT_TRUE(store.saveLastDestinationInfo("third", TransmitSqlite::kGroup, "g"));
  EXPECT_TRUE(history().empty()) << "the earlier record of it was deleted, the new one refused";

  // A store whose file was never created: writing answers false, and reading gives an empty list,
  // not an error.
  TransmitSqlite missing("Missing.sqlite3");
  EXPECT_FALSE(missing.saveLastDestinationInfo("x", TransmitSqlite::kChat, "a"));
  EXPECT_FALSE(missing.insertDestinationInfo("x", TransmitSqlite::kChat, "a"));
  EXPECT_TRUE(missing.getTransmitHistoryRecordWithUUID("u1").empty());
}
