// The forwarded-item format, with the group and topic items that build it.
#include "app/group/data/records/TransmitAttachment.h"

#include <gtest/gtest.h>

#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"

namespace transmit_attachment_test {

using T = TransmitAttachment;

// Sends each code from 1 to 16 through every carrier and back: the item list, the chat message,
// the forwarding source and the quote. Whole records are compared, so a lost, added or renamed key
// fails the test.
TEST(TransmitAttachmentTest, EveryCodeTravelsUnchangedInEachForm) {
  for (int64_t code = 1; code <= 16; ++code) {
    const Json record = T::record(code, {{"title", "t" + std::to_string(code)}, {"category", 0}});
    // The later checks compare records with each other and would also pass for one without a
    // payload, so its presence is settled first.
    ASSERT_TRUE(T::payload(record)) << code;
    EXPECT_EQ(T::firstRecord(T::itemList(record)), record) << code;
    EXPECT_EQ(T::recordOfChatMessage(T::chatMessageExt(record)), record) << code;
    const Json source = T::forwardingSource(record);
    EXPECT_EQ(T::firstRecord(source), record) << code;
    // Not every code needs a source key, and sourceKey answers null for one that has none. Where
    // there is a key, the source carries it with an empty text.
    if (const char* key = T::sourceKey(code)) { EXPECT_EQ(source[key], "") << code; }
    // The item list is written out and parsed again, which shows that the record survives as plain
    // text.
    EXPECT_EQ(T::recordOfQuote(Json::parse(T::itemList(record).dump())), record) << code;
  }
  // This is a payload without the record around it. recordOfQuote recognises its keys, wraps it as
  // a subject, and category 0 then selects the subject title.
  const Json bare = {{"subjectTitle", "专题"}, {"category", 0}};
  const auto quoted = T::recordOfQuote(bare);
  ASSERT_TRUE(quoted);
  EXPECT_EQ(T::type(*quoted), T::kSubject);
  EXPECT_EQ(T::title(*quoted), "专题");
  EXPECT_EQ(T::cardPayloadKey(*quoted), std::string(T::kSubjectKey));
}

TEST(TransmitAttachmentTest, DerivedValues) {
  const Json subject = {{"category", 0},       {"subjectTitle", "S"}, {"chapterTitle", "C"},
                        {"subjectLink", "sl"}, {"chapterLink", "cl"}, {"settings", {{"aid", 42}}}};
  // Copies the payload and changes only the category, to the text "1". That alone switches the
  // title from "S" to "C" and the link from "sl" to "cl" in the rows below.
  const Json chapter = [&] {
    Json c = subject;
    c["category"] = "1";
    return c;
  }();
  struct Row {
    Json record;
    std::string title, link, sourceId;
    bool card;
  };
  // Codes 3 and 5 read the same payload alike, and the source id is the number under "settings"
  // turned into the text "42". The link comes from "shareUrl" for code 1 and from "appUrl" for
  // code 16. Codes 7 and 10 both have a name but give no title, and only 7 has no card.
  const Row rows[] = {
      {T::record(3, subject), "S", "sl", "42", true},
      {T::record(5, subject), "S", "sl", "42", true},
      {T::record(3, chapter), "C", "cl", "42", true},
      {T::record(7, {{"name", "组"}, {"id", "g"}}), "", "", "", false},
      {T::record(1, {{"title", "话题"}, {"shareUrl", "u"}}), "话题", "u", "", true},
      {T::record(16, {{"name", "区"}, {"appUrl", "a"}}), "区", "a", "", true},
      {T::record(10, {{"name", "本"}}), "", "", "", true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(T::title(row.record), row.title) << row.record.dump();
    EXPECT_EQ(T::defaultAttachmentShareUrl(row.record), row.link) << row.record.dump();
    EXPECT_EQ(T::getTransmitSourceIdWithAttachment(row.record), row.sourceId) << row.record.dump();
    // cardPayloadKey returns null when there is no card, so a caller must test it before using it
    // as a key.
    EXPECT_EQ(T::cardPayloadKey(row.record) != nullptr, row.card) << row.record.dump();
  }
  EXPECT_EQ(T::getAttachmentTitle(Json::parse(R"({"attachment":[]})")), "");
  EXPECT_FALSE(T::firstRecord(Json::parse(R"({"attachment":[]})"))) << "nothing to send";
  EXPECT_EQ(T::getAttachmentTitle(Json::object()), "");
  EXPECT_FALSE(T::recordOfChatMessage(Json::parse(R"({"attachment":[1]})")));
}

TEST(TransmitAttachmentTest, GroupAndTopicItems) {
  auto group = GroupInfo::configGroupInfo(R"({"id":"g","bbsid":"b","name":"组","createrId":"","createTime":5})");
  const Json groupItem = group->getTransmitAttachment();
  // The record is copied into a named variable because "payload" below is a reference into it and
  // needs it to stay alive.
  const Json groupRecord = *T::firstRecord(groupItem);
  EXPECT_EQ(T::type(groupRecord), T::kGroup);
  const Json& payload = groupRecord[T::kGroupKey];
  // The group's creator id is written as a number, so an empty text becomes 0; later "77" becomes
  // 77.
  EXPECT_EQ(payload["creatorId"], 0);
  EXPECT_EQ(payload["creatorName"], "");
  EXPECT_EQ(payload["createTime"], 5);
  EXPECT_FALSE(payload.contains("avatars")) << "no member photos, no key";
  EXPECT_EQ(T::title(groupRecord), "");
  // With a type other than the group's own, the payload is still present under the group key but
  // empty.
  EXPECT_EQ(GroupInfo::transmitSubAttachmentWithGroupInfo(*group, 2)[T::kGroupKey], Json::object());

  // Changing the record after parsing is enough to change the next item, since the item is built
  // from the fields at the time of the call.
  group->groupMemberPicArray = {"p1"};
  group->createrId = "77";
  // The second picture has only "litimg", so it is left out and the images are "a" and "c".
  auto topic = TopicInfo::parserListTopicInfo(
      Json::parse(
          R"({"id":"t","title":"话题","createrId":9,"content_imgs":[{"imgUrl":"a"},{"litimg":"b"},{"imgUrl":"c"}]})"),
      nullptr, "g");
  const Json topicRecord = *T::firstRecord(topic->getTransmitAttachmentWithGroupInfo(*group));
  const Json& topicPayload = topicRecord[T::kTopicKey];
  EXPECT_EQ(topicPayload["creatorId"], "9") << "a topic's creator is a text";
  EXPECT_EQ(topicPayload["images"], Json::parse(R"(["a","c"])"));
  EXPECT_EQ(topicPayload["att_group"]["creatorId"], 77) << "a group's creator is a number";
  EXPECT_EQ(topicPayload["att_group"]["avatars"], Json::parse(R"(["p1"])"));
  EXPECT_FALSE(topicPayload["att_group"].contains("creatorAvatar"));
  EXPECT_EQ(T::title(topicRecord), "话题");

  // A new topic has no picture list at all, yet the key is written with an empty list. The group's
  // avatars behave differently and are omitted when empty.
  TopicInfo noImages;
  EXPECT_EQ((*T::firstRecord(noImages.getTransmitAttachmentWithGroupInfo(*group)))[T::kTopicKey]["images"],
            Json::array());

  TopicInfo reposted;
  // The link is taken from the attached record; a topic without attachments answers with an empty
  // text.
  reposted.attachmentArray = std::make_shared<Json>(Json::array({T::record(2, {{"shareUrl", "n"}})}));
  EXPECT_EQ(reposted.defaultAttachmentShareUrl(), "n");
  EXPECT_EQ(TopicInfo().defaultAttachmentShareUrl(), "");
}

}  // namespace transmit_attachment_test
