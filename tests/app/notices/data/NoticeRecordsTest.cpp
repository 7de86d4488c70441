// The notice, reader and receiver records: what they read from the service's
// objects and forwarded cards, and the request fields receivers fill.
#include <gtest/gtest.h>

#include "app/account/data/records/User_Infor.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/ReceiverInfo.h"

namespace notice_records_test {

TEST(NoticeRecords, ReceiverNamesKeepTheSeparatorOfANullEntry) {
  const struct {
    // Printed when a row fails, so the failing case can be found without counting rows.
    const char* name;
    Json names;
    std::string joined;
  } cases[] = {
      {"a null between two names", Json::array({"甲", nullptr, "丙"}), "甲、、丙"},
      {"one name", Json::array({"甲"}), "甲"},
      {"a null at the end", Json::array({"甲", nullptr}), "甲、"},
      {"a number is its text", Json::array({12, "乙"}), "12、乙"},
      {"an empty list", Json::array(), ""},
      {"no list", Json("甲"), ""},
  };
  // A null adds an empty text but keeps its place: "甲", "" and "丙" joined by "、" give "甲、、丙", and
  // a trailing null leaves "甲、". Input that is not an array gives an empty text, not the value
  // itself.
  for (const auto& c : cases) EXPECT_EQ(NoticeInfo::joinedNames(c.names), c.joined) << c.name;
  // The id arrives as a number and is kept as text. The same joining is checked through the whole
  // record, so the two cannot drift apart.
  const auto notice =
      NoticeInfo::fromServiceObject(Json{{"id", 70001}, {"toNames", Json::array({"甲", nullptr, "丙"})}}, false);
  EXPECT_EQ(notice->noticeId, "70001");
  EXPECT_EQ(notice->toNames, "甲、、丙");
}

TEST(NoticeRecords, PraiseIsReadOnlyFromASingleNotice) {
  // Numbers and numeric strings are mixed on purpose: count_all is "4" while count_read is 2, and
  // both must be read. The times and ids go the other way, from numbers to text.
  const Json object = {{"id", "1"},         {"isPraise", "1"},        {"praise_count", 3},
                       {"send_sign", "1"},  {"count_all", "4"},       {"count_read", 2},
                       {"isread", 1},       {"insertTime", 1766000000000}, {"createrId", 80002},
                       {"imgs", Json::array({{{"litimg", "a"}}})},
                       {"attachment", "[{\"attachmentType\":1}]"},
                       {"praise_users", Json::array({{{"uname", "周以宁"}, {"uid", 80003}}})}};
  // With false the object is read as a list row. The praise keys are present in it but are passed
  // over, so the fields keep their empty values, while the counts and pictures are still read.
  const auto listed = NoticeInfo::fromServiceObject(object, false);
  EXPECT_FALSE(listed->isPraise);
  EXPECT_EQ(listed->praiseCount, 0);
  EXPECT_TRUE(listed->praiseUserArray.empty());
  EXPECT_EQ(listed->sendSign, 1);
  EXPECT_EQ(listed->countAll, 4);
  EXPECT_EQ(listed->countRead, 2);
  EXPECT_EQ(listed->insertTime, "1766000000000");
  EXPECT_EQ(listed->createrId, "80002");
  EXPECT_EQ(listed->attachmentStr, "[{\"attachmentType\":1}]");
  EXPECT_EQ(listed->imgData->size(), 1u);
  EXPECT_TRUE(listed->tag.empty()) << "the service's notices carry no kind";

  // The same object with true, so the flag alone makes the difference. The praising user's uname
  // lands in realName and the numeric uid in uuid.
  const auto single = NoticeInfo::fromServiceObject(object, true);
  EXPECT_TRUE(single->isPraise);
  EXPECT_EQ(single->praiseCount, 3);
  ASSERT_EQ(single->praiseUserArray.size(), 1u);
  EXPECT_EQ(single->praiseUserArray[0]->realName, "周以宁");
  EXPECT_EQ(single->praiseUserArray[0]->uuid, "80003");

  // An object with nothing but an id still gives an imgData that is set and is an array, so code
  // that walks the pictures needs no null check after this reader.
  const auto bare = NoticeInfo::fromServiceObject(Json{{"id", "2"}}, true);
  EXPECT_TRUE(bare->praiseUserArray.empty());
  ASSERT_TRUE(bare->imgData);
  EXPECT_TRUE(bare->imgData->is_array());
}

TEST(NoticeRecords, AForwardedCardReadsItsOwnKeys) {
  // A forwarded card spells the sender's key createId, whereas the service's object uses
  // createrId. The second row proves that the service's spelling is not taken as a fallback.
  const struct {
    const char* name;
    Json card;
    std::string createrId;
    bool isPraise;
  } cases[] = {
      {"createId is the sender", {{"createId", "80002"}}, "80002", false},
      {"createrId alone is not read", {{"createrId", "80002"}}, "", false},
      {"praise \"1\"", {{"isPraise", "1"}}, "", true},
      {"praise \"0\"", {{"isPraise", "0"}}, "", false},
      {"praise null", {{"isPraise", nullptr}}, "", false},
      {"praise number", {{"isPraise", 1}}, "", true},
  };
  // Praise counts as given for the text "1" and the number 1. The text "0" and null both read as
  // false, so a non-empty string is not enough.
  for (const auto& c : cases) {
    const auto notice = NoticeInfo::noticeInfoWithAttachment(c.card);
    EXPECT_EQ(notice->createrId, c.createrId) << c.name;
    EXPECT_EQ(notice->isPraise, c.isPraise) << c.name;
  }
  // Here toNames is a ready text and is taken as it is, unlike the service's array. The
  // reply_count "5" becomes the number 5.
  const auto notice = NoticeInfo::noticeInfoWithAttachment(
      Json{{"id", 70001}, {"tag", "homework"}, {"toNames", "甲、乙"}, {"reply_count", "5"}, {"attachment", "[1]"}});
  EXPECT_EQ(notice->noticeId, "70001");
  EXPECT_EQ(notice->tag, "homework");
  EXPECT_EQ(notice->toNames, "甲、乙");
  EXPECT_EQ(notice->relplyCount, 5);
  EXPECT_TRUE(notice->attachmentStr.empty()) << "a card's own forwarded items come with the reloaded notice";
}

TEST(NoticeRecords, AReaderAsAPersonOfThePetalPopup) {
  NoticeReaderInfo reader;
  // A reader with nothing set still gives all four keys, with -1 for a sex that is not known, so
  // the receiving side finds each key present.
  EXPECT_EQ(reader.dictionary(), (Json{{"uid", ""}, {"name", ""}, {"sex", -1}, {"right", 0}}));
  // The object's own id goes to rId and must not be mixed up with uid. The numeric uid is text by
  // the time dictionary() hands it on.
  const auto read = NoticeReaderInfo::fromServiceObject(
      Json{{"noticeId", 70002}, {"id", "r1"}, {"uid", 80002}, {"name", "Julia"}, {"schoolname", "图书馆"}, {"isread", "1"}});
  EXPECT_EQ(read->rId, "r1");
  EXPECT_EQ(read->schoolName, "图书馆");
  EXPECT_EQ(read->isRead, 1);
  EXPECT_EQ(read->dictionary()["uid"], "80002");
}

TEST(NoticeRecords, ReceiverKindsFillTheirRequestFields) {
  EXPECT_EQ(ReceiverInfo{}.rType, ReceiverInfo::kPerson) << "a record never set is a person";
  // The kinds are interleaved, with departments third and sixth, so the fields must gather each
  // kind from the whole list and still keep the order of the receivers.
  const std::vector<ReceiverInfo> receivers = {
      ReceiverInfo::make(ReceiverInfo::kPerson, "80002", "Julia"),
      ReceiverInfo::make(ReceiverInfo::kGroup, "1006", "数学答疑"),
      ReceiverInfo::make(ReceiverInfo::kDepartment, "d1", "文学院"),
      ReceiverInfo::make(ReceiverInfo::kGroupMember, "80003", "周以宁"),
      ReceiverInfo::make(ReceiverInfo::kSpecialTopic, "s1", "唐诗"),
      ReceiverInfo::make(ReceiverInfo::kDepartment, "d2", "历史学院"),
      ReceiverInfo::make(ReceiverInfo::kClassMember, "90001", "学生甲"),
      ReceiverInfo::make(ReceiverInfo::kCourseClass, "c1", "一班", "chat-1"),
      ReceiverInfo::make(ReceiverInfo::kCourseClass, "c2", "二班"),
      ReceiverInfo::make(ReceiverInfo::kSpecialTopic, "s2", "宋词"),
      ReceiverInfo::make(ReceiverInfo::kSpecialTopic, "s3", "元曲"),
  };
  const ReceiverFields fields = ReceiverFields::of(receivers);
  // Persons, group members and class members share one field: entries 0, 3 and 6 give
  // "80002,80003,90001".
  EXPECT_EQ(fields.touids, "80002,80003,90001");
  EXPECT_EQ(fields.tocircles, "1006");
  // The field holds JSON as text, so it is parsed before comparing and its key order or spacing
  // does not matter. Text that does not parse becomes null and fails the check.
  EXPECT_EQ(parseJsonLenient(fields.todeptids).value_or(Json()),
            Json::parse(R"([{"deptId":"d1","deptName":"文学院"},{"deptId":"d2","deptName":"历史学院"}])"));
  EXPECT_EQ(parseJsonLenient(fields.tozhuantiids).value_or(Json()).size(), 3u);
  EXPECT_EQ(fields.toclazzids, "c1,c2") << "kinds 6 and 7 keep the ids a course hands over";
  // Only the first course class was made with a chat id. The second adds no empty entry, so this
  // list can be shorter than toclazzids and the two must not be matched by position.
  EXPECT_EQ(fields.classChatIds, std::vector<std::string>{"chat-1"});
  // No receivers give an empty text and not "[]", so a caller can test for emptiness to see
  // whether there is anything to send.
  EXPECT_TRUE(ReceiverFields::of({}).todeptids.empty());

  // The cache form keeps kind, id and name, never the chat id.
  const ReceiverInfo restored = ReceiverInfo::fromCacheObject(receivers[7].cacheObject());
  EXPECT_EQ(restored.rType, ReceiverInfo::kCourseClass);
  EXPECT_EQ(restored.receiverId, "c1");
  EXPECT_EQ(restored.receiverName, "一班");
  EXPECT_TRUE(restored.chatId.empty());
}

}  // namespace notice_records_test
