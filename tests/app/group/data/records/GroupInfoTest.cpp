/*
 * Feeds JSON texts to GroupInfo::configGroupInfo and checks the record that comes back: which key
 * fills which field, how loosely typed values convert, and what stands in for an absent key. The
 * same call also yields the member's rights and infoJsonStr, a cut-down text of the group object,
 * so both are checked on parsed records. A join-request entry goes through GroupCheckInfo instead.
 * The last test works the other way round and applies a service reply to an existing GroupInfo
 * through takeInviteSwitchAnswer. The tests share no state, since each builds its records from
 * literals.
 */
#include "app/group/data/records/GroupInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/group/data/records/GroupCheckInfo.h"
#include "platform/core/Json.h"

namespace group_info_test {

// The input mixes texts and numbers: "createTime" is the text "10" and is read as the number 10,
// while "folderId" is the number 3 and is read as the text "3".
TEST(GroupInfoTest, ReadsAGroupObject) {
  auto group = GroupInfo::configGroupInfo(R"({"id":"","bbsid":"b1","name":"G","folderId":3,"createTime":"10",
      "lastUpdateTime":20,"top":1,"status_join":"2","isCheck":1,"mem_count":"5",
      "lastTopic":{"topicTitle":"T","topicId":9,"createrName":"Li","topicContent":"c","lastUpdateUid":"u"},
      "logo_img":{"litimg":"s.png","imgUrl":"l.png"},"photoList":["p1"],"nowTime":"99x","notice":{"join":"已加入"}})");
  EXPECT_EQ(group->infoId, "b1") << "an empty id: the board id";
  EXPECT_EQ(group->groupFolderID, "3");
  EXPECT_EQ(group->groupCreateTime, 10);
  EXPECT_TRUE(group->isTop);
  // One key feeds two fields: "status_join" gives the number 2 and, being non-zero, also the flag.
  EXPECT_TRUE(group->hasJoin);
  EXPECT_EQ(group->statusJoin, 2);
  EXPECT_TRUE(group->needCheckJoin);
  EXPECT_EQ(group->groupType, "1");
  EXPECT_EQ(group->groupMemberCount, 5);
  EXPECT_EQ(group->groupLastTopicInfo->title, "T");
  EXPECT_EQ(group->groupLastTopicInfo->ID, "9");
  // This uid comes from inside "lastTopic", the nested object that also fills groupLastTopicInfo.
  EXPECT_EQ(group->groupLastUpdateUid, "u");
  EXPECT_EQ(group->groupPicUrl, "s.png");
  EXPECT_TRUE(group->groupMemberPicArray.empty()) << "a logo: no member photos";
  // Only the leading digits of "99x" are kept, and they stay a text.
  EXPECT_EQ(group->serverTimeStamp, "99");
  EXPECT_EQ(group->statusMessage, "已加入");
  // An input that is not JSON at all gives the same value, so it does not depend on the keys sent
  // here.
  EXPECT_EQ(group->cateIdStr, "100000013");
  // Both sides are parsed before comparing, so spacing does not matter here. The empty "id" and
  // the text "10" stand as they were sent although the fields hold "b1" and the number 10, and
  // "photoList" stays although the logo keeps it out of groupMemberPicArray.
  EXPECT_EQ(Json::parse(group->infoJsonStr),
            Json::parse(R"({"id":"","bbsid":"b1","name":"G","createTime":"10","logo_img":{"litimg":"s.png",
                "imgUrl":"l.png"},"photoList":["p1"]})"));
}

// A new record and one parsed from an object without the key can differ: checkState is -2 in the
// first and 0 in the second, and groupMarketVisible turns from false to true. A field's initial
// value therefore does not tell what a parsed group holds.
TEST(GroupInfoTest, MissingKeysReadAsTheirRulesSayAndNotAsDefaults) {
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
  // The field is optional, so a missing "nowTime" can be told apart from an empty or zero time.
  EXPECT_FALSE(parsed->serverTimeStamp);
  ASSERT_TRUE(parsed->groupLastTopicInfo) << "always a topic record";

  // Text that cannot be parsed still gives a record, the one an empty object would give, so the
  // result can be read without a null check.
  auto nothing = GroupInfo::configGroupInfo("not json");
  EXPECT_EQ(nothing->infoJsonStr, "{}");
  EXPECT_EQ(nothing->cateIdStr, "100000013");
}

TEST(GroupInfoTest, ParserTable) {
  struct Row {
    const char* object;
    std::optional<std::string> serverTimeStamp;
    int64_t statusJoin;
    const char* infoId;
    const char* logo;
    size_t memberPhotos;
  };
  // A numeric "nowTime" of 145 becomes the text "145", and a numeric "bbsid" of 7 replaces the
  // empty id as "7". A "logo_img" object with a picture hides the one photo, but a "logo_img" that
  // is a text is no logo, so both photos count. A "photoList" that is an object gives no photos.
  const Row rows[] = {
      {R"({"id":"g","nowTime":145,"status_join":"2"})", "145", 2, "g", "", 0},
      {R"({"id":"","bbsid":7,"nowTime":"99x"})", "99", 0, "7", "", 0},
      {R"({"bbsid":"b","logo_img":{"litimg":"s"},"photoList":["p"]})", std::nullopt, 0, "b", "s", 0},
      {R"({"logo_img":"s","photoList":["p","q"]})", std::nullopt, 0, "", "", 2},
      {R"({"photoList":{"a":"p"}})", std::nullopt, 0, "", "", 0},
  };
  for (const Row& row : rows) {
    auto group = GroupInfo::configGroupInfo(row.object);
    EXPECT_EQ(group->serverTimeStamp, row.serverTimeStamp) << row.object;
    EXPECT_EQ(group->statusJoin, row.statusJoin) << row.object;
    // The flag has no column of its own because it must follow from the number in each row.
    EXPECT_EQ(group->hasJoin, row.statusJoin != 0) << row.object;
    EXPECT_EQ(group->infoId, row.infoId) << row.object;
    EXPECT_EQ(group->groupPicUrl, row.logo) << row.object;
    EXPECT_EQ(group->groupMemberPicArray.size(), row.memberPhotos) << row.object;
  }
}

// In the first object the top-level "groupAuth" is used and the "join" inside "userAuth" grants
// nothing. In the second there is only "userAuth", and its keys are read directly, without a
// "groupAuth" level between.
TEST(GroupInfoTest, RightsComeFromTheGroupObjectOrFromUserAuthAlone) {
  auto both = GroupInfo::configGroupInfo(R"({"groupAuth":{"quit":1},"operationAuth":{"add":1},"userAuth":{"join":1}})");
  EXPECT_TRUE(both->userAuth->canQuitGroup()) << "the group's own groupAuth wins";
  EXPECT_FALSE(both->userAuth->canJoinGroup());
  EXPECT_EQ(both->userAuth->operationAuth->addTopic, 1);

  auto userAuth = GroupInfo::configGroupInfo(R"({"userAuth":{"join":1,"addMem":"1"}})");
  EXPECT_TRUE(userAuth->userAuth->canJoinGroup()) << "userAuth holds the group-level keys";
  // The text "1" grants a right just as the number 1 does.
  EXPECT_TRUE(userAuth->userAuth->canInviteMember());

  // An object without rights keys still gets a rights record, one that refuses; callers can ask it
  // without testing for null.
  auto none = GroupInfo::configGroupInfo(R"({"id":"g"})");
  ASSERT_TRUE(none->userAuth);
  EXPECT_FALSE(none->userAuth->canJoinGroup());
}

TEST(GroupInfoTest, ResourceTextDropsExactlyTheUsersKeys) {
  // The exact text is compared, so the order of keys counts: "name" stays ahead of "logo_img" as
  // sent, which sorted keys would reverse. "logo" goes while "logo_img" stays, so keys are matched
  // whole and not by prefix.
  auto group = GroupInfo::configGroupInfo(
      R"({"id":"g","name":"小组","top":1,"logo":"x","logo_img":{"imgUrl":"l","litimg":"s"}})");
  EXPECT_EQ(group->infoJsonStr, R"({"id":"g","name":"小组","logo_img":{"imgUrl":"l","litimg":"s"}})")
      << "compact, unescaped, the rest kept as it came";

  // Each of these keys belongs to the viewing user or to the moment and must vanish. One that
  // slipped through would stand next to "stype", the only key expected to remain. The value 1 is
  // also the wrong kind for keys such as "lastTopic", which parsing has to tolerate.
  Json all = Json::object();
  for (const char* key : {"groupAuth", "userAuth", "lastTopic", "top", "logo", "check", "folderId", "mem_count",
                          "isCheck", "ispublic", "status_join", "topic_Count", "notice", "nowTime", "lastUpdateTime"}) {
    all[key] = 1;
  }
  all["stype"] = "2";
  EXPECT_EQ(GroupInfo::configGroupInfo(all.dump())->infoJsonStr, R"({"stype":"2"})");
}

// The "personId" of the entry comes back under "uid" in dictionary(), and "name" is present but
// empty because "c_name" does not feed it. A negative "isCheck" is kept as it is.
TEST(GroupInfoTest, JoinRequestEntry) {
  auto entry = GroupCheckInfo::parserGroupCheckInfoWithDictionary(Json::parse(
      R"({"id":5,"type":"0","c_name":"G","circleId":"g","photoList":["p"],"personId":"u1","isCheck":-1,"count":"3",
          "joinDesc":"你好"})"));
  EXPECT_EQ(entry->groupCheckId, "5");
  EXPECT_EQ(entry->checkState, -1);
  EXPECT_EQ(entry->unReadCount, 3);
  EXPECT_EQ(entry->groupMemberPicArray, std::vector<std::string>{"p"});
  EXPECT_EQ(entry->applyDescription, "你好");
  EXPECT_EQ(entry->dictionary()["uid"], "u1");
  EXPECT_EQ(entry->dictionary()["name"], "");
}

// The answer to the invitation switch, as the group details take it: the switch was
// off before "1" and on before "0".
TEST(GroupInfoTest, InviteSwitchAnswers) {
  struct Case {
    const char* what;
    std::string value;
    const char* reply;
    bool switchOn, memberVisible;
    std::string code, expiry, picture;
    int64_t modifyExpose, modifyVisible, sendNotice;
  };
  // This reply has no "showQrcode", so the switch takes the value asked for. Its "groupAuth" names
  // no right to change the visible state, and that right ends at 0 in the first case: the new
  // rights replace the old ones instead of being merged.
  const char* fullData = R"({"data":{"inviteCode":"AB12","expireTime":"2027-01-01 00:00","qrcode_img":"q.png",
      "memberVisible":1,"groupAuth":{"modifyExpose":1,"sendNotice":1}}})";
  // In the second case "data" is there but holds no code, so the old code is cleared, while the
  // rights stay because no "groupAuth" came. In the third nothing but the switch changes. In the
  // fourth the reply's contents are ignored: the code stays "old", sendNotice stays 0 and the two
  // modify rights drop to 0.
  const std::vector<Case> cases = {
      {"on, with the new code and rights", "1", fullData, true, true, "AB12", "2027-01-01 00:00", "q.png", 1, 0, 1},
      {"on, the service showing it off", "1", R"({"data":{"showQrcode":0}})", false, false, "", "", "", 1, 1, 0},
      {"on, without data: the switch flips alone", "1", R"({"result":1})", true, false, "old", "", "", 1, 1, 0},
      {"off: no more changes of the view or exposure", "0", fullData, false, false, "old", "", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    GroupInfo group;
    group.QRCodeSwitchIsOn = c.value == "0";
    // The old code and the two rights start filled, so that a value left alone can be told from
    // one that was cleared.
    group.inviteCode = "old";
    group.userAuth->groupAuth->modifyExpose = 1;
    group.userAuth->groupAuth->modifyVisibleState = 1;
    group.takeInviteSwitchAnswer(c.value, Json::parse(c.reply));
    EXPECT_EQ(group.QRCodeSwitchIsOn, c.switchOn) << c.what;
    EXPECT_EQ(group.QRCodeMemberVisible, c.memberVisible) << c.what;
    EXPECT_EQ(group.inviteCode, c.code) << c.what;
    EXPECT_EQ(group.inviteCodeExpireTime, c.expiry) << c.what;
    EXPECT_EQ(group.QRCodeUrl, c.picture) << c.what;
    EXPECT_EQ(group.userAuth->groupAuth->modifyExpose, c.modifyExpose) << c.what;
    EXPECT_EQ(group.userAuth->groupAuth->modifyVisibleState, c.modifyVisible) << c.what;
    EXPECT_EQ(group.userAuth->groupAuth->sendNotice, c.sendNotice) << c.what;
  }
}

}  // namespace group_info_test
