/*
 * Feeds JSON text to configGroupInfo and checks the record it returns, first with a well-filled
 * group object, then with two keys, then with text that is not JSON.
 */
#include "app/group/records/GroupInfo.h"

#include <gtest/gtest.h>

#include "platform/core/Json.h"

namespace group_info_test {

TEST(GroupInfoTest, ReadsAGroupObject) {
  auto group = GroupInfo::configGroupInfo(R"({"id":"","bbsid":"b1","name":"G","folderId":3,"createTime":"10",
      "lastUpdateTime":20,"top":1,"status_join":"2","isCheck":1,"mem_count":"5",
      "lastTopic":{"topicTitle":"T","topicId":9,"createrName":"Li","topicContent":"c","lastUpdateUid":"u"},
      "logo_img":{"litimg":"s.png","imgUrl":"l.png"},"photoList":["p1"],"nowTime":"99x","notice":{"join":"已加入"}})");
  EXPECT_EQ(group->infoId, "b1") << "an empty id: the board id";
  EXPECT_EQ(group->groupFolderID, "3");
  EXPECT_EQ(group->groupCreateTime, 10);
  EXPECT_TRUE(group->isTop);
  EXPECT_TRUE(group->hasJoin);
  EXPECT_EQ(group->statusJoin, 2);
  EXPECT_TRUE(group->needCheckJoin);
  EXPECT_EQ(group->groupType, "1");
  EXPECT_EQ(group->groupMemberCount, 5);
  EXPECT_EQ(group->groupLastTopicInfo->title, "T");
  EXPECT_EQ(group->groupLastTopicInfo->ID, "9");
  EXPECT_EQ(group->groupLastUpdateUid, "u");
  EXPECT_EQ(group->groupPicUrl, "s.png");
  EXPECT_TRUE(group->groupMemberPicArray.empty()) << "a logo: no member photos";
  // The input is "99x": the digits in front are kept and the rest is dropped, and the result is
  // still text.
  EXPECT_EQ(group->serverTimeStamp, "99");
  EXPECT_EQ(group->statusMessage, "已加入");
  EXPECT_EQ(group->cateIdStr, "100000013");
  // Both sides are parsed, so key order and spacing do not count. Six of the input keys are kept,
  // with their values as they came: createTime stays the text "10" although groupCreateTime is the
  // number 10.
  EXPECT_EQ(Json::parse(group->infoJsonStr),
            Json::parse(R"({"id":"","bbsid":"b1","name":"G","createTime":"10","logo_img":{"litimg":"s.png",
                "imgUrl":"l.png"},"photoList":["p1"]})"));
}

TEST(GroupInfoTest, MissingKeysReadAsTheirRulesSayAndNotAsDefaults) {
  // A record built directly and one parsed without the keys differ: groupMarketVisible goes from
  // false to true and checkState from -2 to 0.
  GroupInfo fresh;
  EXPECT_FALSE(fresh.groupMarketVisible);
  EXPECT_TRUE(fresh.memberQRCodeHidden);
  EXPECT_EQ(fresh.checkState, -2);

  auto parsed = GroupInfo::configGroupInfo(R"({"id":"g","photoList":["p1","p2"]})");
  EXPECT_TRUE(parsed->groupMarketVisible);
  EXPECT_TRUE(parsed->memberQRCodeHidden);
  EXPECT_EQ(parsed->checkState, 0);
  EXPECT_EQ(parsed->infoId, "g");
  EXPECT_EQ(parsed->groupMemberPicArray, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_FALSE(parsed->serverTimeStamp);
  ASSERT_TRUE(parsed->groupLastTopicInfo) << "always a topic record";

  // Unreadable text still yields a record, with an empty object as its kept JSON.
  auto nothing = GroupInfo::configGroupInfo("not json");
  EXPECT_EQ(nothing->infoJsonStr, "{}");
  EXPECT_EQ(nothing->cateIdStr, "100000013");
}

}  // namespace group_info_test
