/*
 * Checks the parsers that turn service JSON into topics, replies and feed entries, and the values
 * derived from those records. One JSON object often goes through several parsers of the same type,
 * because each reads its own keys and leaves other fields at a default. Lists and rights sit
 * behind shared pointers, so the tests also tell a null list from an empty one and a shared record
 * from a copy. The last test sends wrong JSON kinds through these parsers and those for groups and
 * rights, none of which may throw.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/account/data/records/User_Infor.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/resource/data/records/PetalInfo.h"

namespace topic_reply_test {

TEST(TopicInfoTest, ThreeParsersReadTheirOwnKeys) {
  // The entry holds rival keys for one field: "content" beside "text_content", and "content_imgs"
  // with one picture beside "img_data" with two. The text and the list size then show which key a
  // parser read.
  const Json entry = Json::parse(R"({"id":1,"createrId":2,"createrName":3,"photo":"p","content":"c",
      "text_content":"tc","content_imgs":[{"imgUrl":"a"}],"img_data":[{"imgUrl":"b"},{"imgUrl":"c"}],"title":"T",
      "praise_count":"4x","reply_count":5,"top":"1","readPersonCount":"6","transmitCount":7,"updateText":"edited",
      "circle":{"cId":"g9","cName":"圈"},"lastReply":{"name":"R","uid":8,"replyId":9},
      "praise_users":[{"uname":"U","uid":10},"x"],"atTo":[],"attachment":{"attachmentType":1}})");
  auto authority = std::make_shared<UserAuthority>();
  // The group id is the caller's argument "g1", although the entry's "circle" says "g9". Only the
  // parser for one's own topics reads "circle" below, and the detail parser leaves the id empty.
  auto list = TopicInfo::parserListTopicInfo(entry, authority, "g1");
  EXPECT_EQ(list->ID, "1");
  EXPECT_EQ(list->circleID, "g1");
  EXPECT_EQ(list->createrName, "") << "as sent: a number is no text";
  EXPECT_EQ(list->textContent, "c");
  ASSERT_EQ(list->imgData->size(), 1u);
  // The count keeps the leading digits of "4x".
  EXPECT_EQ(list->praiseCount, 4);
  EXPECT_TRUE(list->top);
  EXPECT_EQ(list->readCount, 6);
  EXPECT_EQ(list->transmitCount, 7);
  EXPECT_EQ(list->lastReplyInfo->createrID, "8");
  // Pointers are compared here: the topic refers to the record passed in, so a change to those
  // rights shows in each topic parsed with it.
  EXPECT_EQ(list->userAuthority, authority) << "the page's one rights record";
  EXPECT_EQ(list->sourceType, 0) << "no \"type\"";
  // An empty "atTo" list gives an empty list, while an "attachment" of the wrong kind gives none
  // at all, so attachmentArray has to be tested before use.
  EXPECT_TRUE(list->arrAtToInfo && list->arrAtToInfo->empty());
  EXPECT_FALSE(list->attachmentArray) << "an object is no list";
  EXPECT_FALSE(list->hasValidAttachment());

  auto detail = TopicInfo::parserDetailTopicInfo(entry);
  EXPECT_EQ(detail->textContent, "tc");
  EXPECT_EQ(detail->imgData->size(), 2u) << "img_data, not content_imgs";
  EXPECT_EQ(detail->topicEditHint, "edited");
  EXPECT_TRUE(detail->praiseUserArray.empty()) << "the group client reads the praisers (GroupAPI::detailTopicOf)";
  // The entry says 7, but the detail parser does not read the transmit count. A caller that needs
  // the number has to take it from a list record.
  EXPECT_EQ(detail->transmitCount, 0);
  EXPECT_EQ(detail->circleID, "");

  auto mine = TopicInfo::parserMyTopicInfo(entry);
  EXPECT_EQ(mine->circleID, "g9");
  EXPECT_EQ(mine->circleName, "圈");
  // "top" and "readPersonCount" are in the entry, yet this parser leaves both at their defaults.
  EXPECT_FALSE(mine->top);
  EXPECT_EQ(mine->readCount, 0);

  auto bare = TopicInfo::parserListTopicInfo(Json::parse(R"({"id":"x"})"), nullptr, "g");
  // An object without picture keys still gets an empty list, whereas a new record has no list. The
  // same split holds for sourceType, which is 0 after parsing without "type" and 1 in a new
  // record.
  ASSERT_TRUE(bare->imgData);
  EXPECT_TRUE(bare->imgData->empty());
  EXPECT_EQ(TopicInfo().sourceType, 1) << "a new record";
  EXPECT_FALSE(TopicInfo().imgData);
}

TEST(TopicInfoTest, DerivedValuesAndCopies) {
  TopicInfo topic;
  topic.title = "Ab";
  topic.textContent = "cd";
  // Title and content are joined with nothing between them, so an empty title leaves just the
  // content.
  EXPECT_EQ(topic.titleAndContent(), "Abcd");
  topic.title.clear();
  EXPECT_EQ(topic.titleAndContent(), "cd");

  topic.imgData = std::make_shared<Json>(Json::array());
  topic.petalInfo = std::make_shared<PetalInfo>();
  // The copy is shallow. It holds the same picture list and last reply as the original, so an item
  // added through the copy appears in the original too, and only petalInfo is left behind. To
  // change the copy alone, give it a new list instead of editing the shared one.
  auto copy = topic.copyInfo();
  EXPECT_FALSE(copy->petalInfo);
  copy->imgData->push_back({{"imgUrl", "x"}});
  EXPECT_EQ(topic.imgData->size(), 1u) << "the copy shares its lists";
  EXPECT_EQ(copy->lastReplyInfo, topic.lastReplyInfo);

  auto a = std::make_shared<TopicInfo>();
  a->ID = "1";
  auto b = std::make_shared<TopicInfo>();
  b->ID = "2";
  // The result is the position in the list, with INT64_MAX for not found, which is also the answer
  // for an empty list.
  EXPECT_EQ(b->isContainedInObjectArray({a, b}), 1);
  EXPECT_EQ(TopicInfo().isContainedInObjectArray({}), INT64_MAX);

  struct Row {
    const char* attachment;
    int64_t type;
    const char* title;
  };
  // For type 3 the category picks the title: 2 gives the chapter title and 0 the subject title.
  // Type 10 has a name but yields no title. The type may arrive as the text "1", and both an empty
  // list and a first item without a type give 0.
  const Row rows[] = {
      {R"([{"attachmentType":16,"att_region":{"name":"区"}}])", 16, "区"},
      {R"([{"attachmentType":10,"att_notebook":{"name":"本"}}])", 10, ""},
      {R"([{"attachmentType":3,"att_subject":{"category":2,"chapterTitle":"章","subjectTitle":"题"}}])", 3, "章"},
      {R"([{"attachmentType":3,"att_subject":{"category":0,"chapterTitle":"章","subjectTitle":"题"}}])", 3, "题"},
      {R"([{"attachmentType":"1","att_topic":{"title":"话题"}}])", 1, "话题"},
      {R"([{}])", 0, ""},
      {R"([])", 0, ""},
  };
  for (const Row& row : rows) {
    TopicInfo reposted;
    reposted.attachmentArray = std::make_shared<Json>(Json::parse(row.attachment));
    EXPECT_EQ(reposted.defaultAttachmentType(), row.type) << row.attachment;
    EXPECT_EQ(reposted.defaultAttachmentSubjectTitle(), row.title) << row.attachment;
    // A list alone is not enough: [{}] holds an item, but its type is 0 and so it is not valid.
    EXPECT_EQ(reposted.hasValidAttachment(), row.type != 0) << row.attachment;
  }
}

TEST(ReplyInfoTest, ParserTable) {
  // The nested list has a reply without "replyTo", one with an empty object there, one with a
  // filled one, and the number 7 in place of a reply.
  auto reply = ReplyInfo::parserReplyInfoWithDictionary(Json::parse(R"({"id":1,"creater_name":0,"top":"1",
      "isdelete":1,"img_data":[],"floor":3,"praiseCount":"2","second_data":[{"id":"s1"},{"id":"s2","replyTo":{}},
      {"id":"s3","replyTo":{"replyToName":"N","replyToUid":4},"second_data":[{"id":"deep"}]},7]})"));
  // A number is accepted as the name here, unlike createrName in the topic list, where a number
  // gives an empty text.
  EXPECT_EQ(reply->createrName, "0");
  EXPECT_EQ(reply->replyTop, 1);
  EXPECT_TRUE(reply->isDelete);
  // This differs from topics, where a missing picture list is stored as an empty one.
  EXPECT_FALSE(reply->arrReplyImageList) << "an empty list leaves none";
  EXPECT_EQ(reply->replyFloor, "3");
  EXPECT_EQ(reply->praiseCount, 2);
  EXPECT_TRUE(reply->isRead);
  // The item that is not an object still takes its place, so positions match the list as sent. The
  // assertion also guards the four indexes used below.
  ASSERT_EQ(reply->subReplyListArray.size(), 4u);
  // The level depends on whether "replyTo" is there and not on what it holds: 1 without it, and 2
  // with it even when it is empty.
  EXPECT_EQ(reply->subReplyListArray[0]->replyLevel, 1);
  EXPECT_EQ(reply->subReplyListArray[1]->replyLevel, 2) << "\"replyTo\": {}";
  EXPECT_EQ(reply->subReplyListArray[1]->replyToName, "");
  EXPECT_EQ(reply->subReplyListArray[2]->replyToUid, "4");
  EXPECT_TRUE(reply->subReplyListArray[2]->subReplyListArray.empty()) << "never nested further";
  EXPECT_EQ(reply->subReplyListArray[3]->replyLevel, 0) << "a non-object item is a default record";

  auto plain = ReplyInfo::parserReplyInfoWithDictionary(Json::parse(R"({"top":1,"img_data":[{"imgUrl":"a"}]})"));
  EXPECT_EQ(plain->createrName, "");
  EXPECT_EQ(plain->replyTop, 1);
  EXPECT_FALSE(plain->isDelete);
  ASSERT_TRUE(plain->arrReplyImageList);
  EXPECT_EQ(plain->dictionary()["isFriend"], -1);
}

TEST(ReplyMyInfoTest, FeedReaders) {
  // Without "atType" the entry counts as type 1 and takes its text from "replyCon". The quoted
  // topic has an empty title, so its content "tc" takes the title's place.
  auto mention = ReplyMyInfo::parserAtMeTypeReplyInfo(Json::parse(R"({"replyCon":"rc","content":"c","topic_id":5,
      "topic":{"id":6,"title":"","content":"tc","createrId":"a"}})"));
  EXPECT_EQ(mention->atType, 1);
  EXPECT_EQ(mention->replyContent, "rc");
  EXPECT_EQ(mention->topicID, "5") << "the entry's own id first";
  EXPECT_EQ(mention->topicTitle, "tc");
  EXPECT_EQ(mention->replyToUid, "a");
  // With "atType" 4 the choice turns round: "content" is used although "replyCon" is present.
  EXPECT_EQ(
      ReplyMyInfo::parserAtMeTypeReplyInfo(Json::parse(R"({"atType":4,"replyCon":"rc","content":"c"})"))->replyContent,
      "c");

  // A notice has no circle in this entry, so a fixed text serves as its circle name. The id comes
  // from the nested "notice" ("n2") and not from "noticeId" ("n1"), and the quoted reply becomes
  // the title.
  auto notice = ReplyMyInfo::parserReplyMyInfo(Json::parse(R"({"replyType":3,"id":"r","noticeId":"n1",
      "reply":{"content":"quoted"},"notice":{"id":"n2"}})"));
  EXPECT_EQ(notice->circleName, "通知");
  EXPECT_EQ(notice->replyID, "r");
  EXPECT_EQ(notice->topicID, "n2");
  EXPECT_EQ(notice->topicTitle, "quoted");

  auto note = ReplyMyInfo::parserReplyMyInfo(Json::parse(R"({"replyType":2,"notebook":{},
      "note":{"creater_id":"o","creater_name":"主"},"circle":{"cId":"c","cName":"n"}})"));
  EXPECT_EQ(note->noteCreaterId, "o");
  EXPECT_EQ(note->circleID, "c") << "an empty notebook keeps the circle";

  // The placeholder is filled with 1 and then 4, so the two entries differ only in their reply
  // type. For an empty "tTitle", type 1 moves the content "abc" into the title, while type 4 keeps
  // the title empty and stores "abc" as content. topicTitleAndContent() gives "abc" for both.
  const char* quoting = R"({"replyType":%d,"reply":{},"topic":{"tId":"t","tTitle":"","content":"abc"}})";
  // snprintf cuts a text that is longer than the buffer, and a cut text would no longer parse, so
  // a longer template needs a larger buffer.
  char text[200];
  std::snprintf(text, sizeof text, quoting, 1);
  auto topicReply = ReplyMyInfo::parserReplyMyInfo(Json::parse(text));
  EXPECT_EQ(topicReply->topicID, "t") << "an empty reply falls through to the topic";
  EXPECT_EQ(topicReply->topicTitle, "abc");
  std::snprintf(text, sizeof text, quoting, 4);
  auto topicMention = ReplyMyInfo::parserReplyMyInfo(Json::parse(text));
  EXPECT_EQ(topicMention->topicTitle, "");
  EXPECT_EQ(topicMention->topicContent, "abc");
  EXPECT_EQ(topicReply->topicTitleAndContent(), "abc");
  EXPECT_EQ(topicMention->topicTitleAndContent(), "abc");

  // This parser reads neither "msgId" nor "isRead": the message id stays empty, and the entry
  // counts as read although 0 was sent.
  auto own = ReplyMyInfo::parserMyReplyInfoWithDictionary(Json::parse(R"({"msgId":"m","isRead":0,"replyCon":"x"})"));
  EXPECT_EQ(own->messageID, "");
  EXPECT_TRUE(own->isRead);
  EXPECT_EQ(own->atType, 0);
  EXPECT_EQ(own->replyContent, "x");
}

TEST(GroupRecordsTest, WrongKindsAndNonObjectsGiveDefaults) {
  // One value each of null, list, object, number and text. Each is put under each key below, so
  // most combinations have the wrong kind for the field.
  const Json wrongKinds[] = {Json(nullptr), Json::array({1}), Json::object({{"k", 1}}), Json(3), Json("text")};
  const char* keys[] = {"id",          "bbsid",        "name",        "logo_img",    "photoList",    "lastTopic",
                        "notice",      "nowTime",      "status_join", "groupAuth",   "userAuth",     "title",
                        "content",     "content_imgs", "img_data",    "createrName", "praise_count", "top",
                        "type",        "attachment",   "atTo",        "lastReply",   "praise_users", "circle",
                        "second_data", "replyTo",      "reply",       "topic",       "note",         "notice",
                        "notebook",    "users",        "atType",      "replyType",   "creater_name", "isdelete"};
  for (const char* key : keys) {
    for (const Json& value : wrongKinds) {
      const Json object{{key, value}};
      // The returned records are dropped, since only the absence of an exception counts. The
      // derived title is asked for as well because the attachment's contents are looked into
      // there, after parsing.
      EXPECT_NO_THROW({
        GroupInfo::configGroupInfo(object.dump());
        TopicInfo::parserListTopicInfo(object, nullptr, "g");
        TopicInfo::parserDetailTopicInfo(object);
        TopicInfo::parserMyTopicInfo(object)->defaultAttachmentSubjectTitle();
        ReplyInfo::parserReplyInfoWithDictionary(object);
        ReplyMyInfo::parserAtMeTypeReplyInfo(object);
        ReplyMyInfo::parserReplyMyInfo(object);
        ReplyMyInfo::parserMyReplyInfoWithDictionary(object);
        GroupCheckInfo::parserGroupCheckInfoWithDictionary(object);
        UserAuthority::configUserAuthority(object);
      }) << key
         << " = " << value.dump();
      // A null value has to act like a missing key: an empty title, a source type of 0 and an
      // empty picture list, not the values of a new record.
      if (value.is_null()) {
        auto topic = TopicInfo::parserDetailTopicInfo(object);
        EXPECT_EQ(topic->title, "") << key;
        EXPECT_EQ(topic->sourceType, 0) << key;
        EXPECT_TRUE(topic->imgData && topic->imgData->empty()) << key;
        EXPECT_FALSE(topic->attachmentArray) << key;
        auto group = GroupInfo::configGroupInfo(object.dump());
        EXPECT_EQ(group->checkState, 0) << key;
        // The time may be set only when the key under test is "nowTime" itself; for any other key
        // it must stay unset.
        EXPECT_FALSE(group->serverTimeStamp && std::string(key) != "nowTime") << key;
      }
    }
  }
  // Here the value stands for the whole entry instead of one field. Objects are skipped because
  // they are parsed key by key. The rest give an untouched default record, so sourceType is 1 and
  // there is no picture list, unlike an object with a null field.
  for (const Json& value : wrongKinds) {
    if (value.is_object()) continue;
    auto reply = ReplyInfo::parserReplyInfoWithDictionary(value);
    EXPECT_EQ(reply->replyLevel, 0);
    EXPECT_TRUE(reply->isRead);
    EXPECT_TRUE(reply->subReplyListArray.empty());
    auto topic = TopicInfo::parserListTopicInfo(value, nullptr, "g");
    EXPECT_EQ(topic->sourceType, 1) << "a non-object gives the default record";
    EXPECT_FALSE(topic->imgData);
    auto feed = ReplyMyInfo::parserReplyMyInfo(value);
    EXPECT_EQ(feed->atType, 0);
    EXPECT_TRUE(feed->isRead);
    EXPECT_FALSE(UserAuthority::configUserAuthority(value)->canJoinGroup());
  }
}

}  // namespace topic_reply_test
