/*
 * Checks how the web-app store saves and reads the message centre's channels and messages. Saving
 * takes a list of shared pointers; the enum methods put the matching rows into arrayData, from
 * which recordsOf picks the records by type.
 */
#include <gtest/gtest.h>

#include "app/foundation/state/webAppSqlite.h"
#include "app/me/data/records/QMMessageChannel.h"
#include "app/me/data/records/QMMessageInfor.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

// The message centre's tables of the web-app store, made in a home of the test's own.
class WebAppStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The && stops at the first failure, so no table is tried when the file could not be made.
    ASSERT_TRUE(store.createSqlite() && store.createTableMessageChannel() && store.createTableMessageList());
  }

  // Names only three fields; the others keep the record's defaults.
  static std::shared_ptr<QMMessageChannel> channel(int64_t id, const std::string& title, bool needLogin) {
    return std::make_shared<QMMessageChannel>(
        QMMessageChannel{.needLogin = needLogin, .channelId = id, .channelTitle = title});
  }

  StoreTestHome home;
  webAppSqlite store;
};

TEST_F(WebAppStoreTest, ChannelsAreSavedInOrderPassingOverEmptyEntries) {
  // The null entry in the middle is passed over without failing the save or stopping what follows:
  // channel 9 behind it is still stored.
  ASSERT_TRUE(store.saveMessageChannelInArray({channel(7, "通知", true), nullptr, channel(9, "活动", false)}));
  ASSERT_TRUE(store.enumMessageChannelWithCondition());
  const auto channels = recordsOf<QMMessageChannel>(store.arrayData);
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0]->channelId, 7);
  EXPECT_EQ(channels[0]->channelTitle, "通知");
  EXPECT_TRUE(channels[0]->needLogin);
  EXPECT_EQ(channels[1]->channelId, 9);
  EXPECT_FALSE(channels[1]->needLogin);
  // With an id the query narrows to that one channel; without one it reads them all.
  ASSERT_TRUE(store.enumMessageChannelWithCondition(9));
  ASSERT_EQ(recordsOf<QMMessageChannel>(store.arrayData).size(), 1u);
}

TEST_F(WebAppStoreTest, MessagesKeepEveryColumn) {
  // The texts all differ, and so do the numbers, so two columns swapped on writing or reading
  // would show in the comparison below.
  const auto message = std::make_shared<QMMessageInfor>(QMMessageInfor{
      .typeName = "notice", .typeID = 2, .cataID = 5, .infoID = 11, .senderUUID = "u1", .senderNmae = "王",
      .msgTitle = "title", .msgDesc = "desc", .msgBody = "{}", .msgImage = "img", .sendTime = "s", .updateTime = "u",
      .endTime = "e", .unReadFlag = 0});
  auto other = std::make_shared<QMMessageInfor>(*message);
  // A different cataID puts this copy outside the query for 5, which must return the first message
  // alone; the query without a condition then finds both.
  other->cataID = 6;
  other->infoID = 12;
  ASSERT_TRUE(store.saveMessageInforInArray({nullptr, message, other}));
  ASSERT_TRUE(store.enumMessageInforsWithCondition(5));
  const auto read = recordsOf<QMMessageInfor>(store.arrayData);
  ASSERT_EQ(read.size(), 1u);
  const QMMessageInfor& m = *read[0];
  EXPECT_EQ((Json{m.typeName, m.typeID, m.cataID, m.infoID, m.senderUUID, m.senderNmae, m.msgTitle, m.msgDesc,
                  m.msgBody, m.msgImage, m.sendTime, m.updateTime, m.endTime, m.unReadFlag}),
            (Json{"notice", 2, 5, 11, "u1", "王", "title", "desc", "{}", "img", "s", "u", "e", 0}));
  ASSERT_TRUE(store.enumMessageInforsWithCondition());
  EXPECT_EQ(recordsOf<QMMessageInfor>(store.arrayData).size(), 2u);
}

// Without its table a save fails at the first entry and the rest are not tried.
TEST_F(WebAppStoreTest, ASaveWithoutItsTableFails) {
  // The clear calls take the tables themselves away, not just their rows, which is why the saves
  // below fail.
  ASSERT_TRUE(store.clearAllChannelInforsInTable());
  ASSERT_TRUE(store.clearMessageInforsWithCondition(std::nullopt));
  EXPECT_FALSE(store.saveMessageChannelInArray({channel(7, "通知", true)}));
  auto message = std::make_shared<QMMessageInfor>();
  EXPECT_FALSE(store.saveMessageInforInArray({message}));
  // An empty list runs no statement, so the missing table goes unnoticed and the save succeeds.
  EXPECT_TRUE(store.saveMessageChannelInArray({})) << "nothing to save is no failure";
}

}  // namespace
