/*
 * Checks the readers for contest entries, votes, server messages, feedback and nearby units, whose
 * replies share an envelope of "result" and "msg". For the lists, a refused result or a "msg" of
 * the wrong shape must leave the reply untouched, including its total. Records are fetched with
 * recordsOf<T>, and plain JSON answers with valuesOf. Times come in milliseconds and are turned
 * into local text by convertTimeIntervalToString, which is also tested by itself at the end.
 */
#include <gtest/gtest.h>

#include "app/foundation/replies/ContestMessageReader.h"

namespace {

using ContestR = ContestMessageReader;

// Time texts follow the device profile's zone whatever the machine's is
// (TimeTextZoneTest tries several).
class ContestMessageReaderTest : public ::testing::Test {};

TEST_F(ContestMessageReaderTest, ContestEntriesDeriveTheirKind) {
  ParsedReply reply;
  ContestR::parseBeautifulCampusInfor(Json::parse(R"({"result":1,"msg":{"allCount":37,"list":[
    {"id":"e1","orders":"2","number":"N7","goodSize":"15","schoolName":"S","displayName":"D","image":"http://i/{type}.jpg",
     "content":"words","insertTime":1399355110123.0,"isCheck":-1,"checkMsg":"no"},
    {"image":"http://i/{type}.jpg"},{"content":"only words"},{}]}})"),
                               reply);
  auto entries = recordsOf<ContestPageInfo>(reply.infoArray);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0]->eventID, "e1");
  EXPECT_EQ(entries[0]->uuid, "N7");
  // "goodSize" came as the text "15" and is stored as a number.
  EXPECT_EQ(entries[0]->voteCount, 15);
  // Contest times stay in milliseconds as a double, with the last 123 ms kept; they are not turned
  // into text as message times are.
  EXPECT_DOUBLE_EQ(entries[0]->publicTime, 1399355110123.0);
  EXPECT_EQ(entries[0]->checkState, -1);
  // The kind is not in the reply but follows from which of "image" and "content" an entry has. An
  // entry with neither, like the last one, falls back to picture only.
  EXPECT_EQ(entries[0]->entryType, ContestPageInfo::kPictureAndWords);
  EXPECT_EQ(entries[1]->entryType, ContestPageInfo::kPictureOnly);
  EXPECT_EQ(entries[2]->entryType, ContestPageInfo::kWordsOnly);
  EXPECT_EQ(entries[3]->entryType, ContestPageInfo::kPictureOnly);
  // For contests this field receives "allCount", a number of entries, even though its name speaks
  // of pages.
  EXPECT_EQ(reply.totalResultPages, 37);
}

TEST_F(ContestMessageReaderTest, ContestListEnvelope) {
  // An empty list still hands over its total of 37. In the other cases the total stays 0 along
  // with the list: a refused result, a "msg" that is text, and a "msg" with a count of 7 but no
  // "list".
  const struct {
    const char* reply;
    size_t entries;
    int64_t total;
  } cases[] = {
      {R"({"result":1,"msg":{"allCount":37,"list":[]}})", 0, 37},
      {R"({"result":0,"msg":{"allCount":7,"list":[{}]}})", 0, 0},
      {R"({"result":1,"msg":"text"})", 0, 0},
      {R"({"result":1,"msg":{"allCount":7}})", 0, 0},
  };
  for (const auto& c : cases) {
    ParsedReply reply;
    ContestR::parseBeautifulCampusInfor(Json::parse(c.reply), reply);
    EXPECT_EQ(reply.infoArray.size(), c.entries) << c.reply;
    EXPECT_EQ(reply.totalResultPages, c.total) << c.reply;
  }
}

TEST_F(ContestMessageReaderTest, VoteAnswerIsTheOneItem) {
  ParsedReply reply;
  ContestR::parseBeautifulCampusVote(Json::parse(R"({"result":0})"), reply);
  // The answer is handed on as a value even when "result" is 0, so it is up to the caller to look
  // at the result; no "errorMsg" is added to it.
  ASSERT_EQ(valuesOf(reply.infoArray).size(), 1u);
  EXPECT_FALSE(valuesOf(reply.infoArray)[0].contains("errorMsg"));
}

TEST_F(ContestMessageReaderTest, ServerMessagesWithLocalTimes) {
  ParsedReply reply;
  ContestR::parseQMMessageInfor(Json::parse(R"({"result":1,"msg":{"totalCount":12,"results":[
    {"typename":"通知","typeid":3,"cataid":"2","id":99,"sender":"s","sendername":"n","title":"T","description":"D",
     "logoimg":"img","sendtime":1399355110000,"endtime":"0","updatetime":1399355110999,"unread":1},
    {"title":"no times"}]}})"),
                         reply);
  auto messages = recordsOf<QMMessageInfor>(reply.infoArray);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]->typeName, "通知");
  EXPECT_EQ(messages[0]->cataID, 2);
  EXPECT_EQ(messages[0]->infoID, 99);
  EXPECT_EQ(messages[0]->senderNmae, "n");
  // 1399355110000 ms is 05:45:10 UTC on that day, and the profile's zone is eight hours ahead,
  // which gives 13:45:10.
  EXPECT_EQ(messages[0]->sendTime, "2014-05-06 13:45:10");
  // The extra 999 ms are cut off, not rounded up to the next second.
  EXPECT_EQ(messages[0]->updateTime, "2014-05-06 13:45:10");
  // An "endtime" of "0" means no time and gives an empty text, as does a missing key in the second
  // message.
  EXPECT_EQ(messages[0]->endTime, "");
  EXPECT_EQ(messages[0]->unReadFlag, 1);
  EXPECT_EQ(messages[1]->sendTime, "");
  EXPECT_EQ(messages[1]->unReadFlag, 0);
  EXPECT_EQ(reply.totalResultPages, 12);
}

TEST_F(ContestMessageReaderTest, FeedbackMessages) {
  ParsedReply reply;
  ContestR::parseFeedbackMessages(Json::parse(R"({"result":1,"msg":[
    {"id":"41","inserttime":1399355110000,"type":1,"content":"mine"},
    {"id":42,"type":2,"imageName":"k","image":"http://i/1.jpg"},
    {"id":43,"content":"caption","imageName":"k2","image":"u"}]})"),
                           reply);
  auto messages = recordsOf<FeedbackInfo>(reply.infoArray);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0]->messageID, "41");
  // Feedback keeps its time as the raw milliseconds in text form, unlike the server messages
  // above.
  EXPECT_EQ(messages[0]->timeStamp, "1399355110000");
  // Type 1 is the user's own message. Type 2 is incoming, and so is the third message, which has
  // no type at all.
  EXPECT_FALSE(messages[0]->incoming);
  EXPECT_EQ(messages[0]->mediaType, FeedbackInfo::kMediaText);
  EXPECT_EQ(messages[0]->message, "mine");
  EXPECT_TRUE(messages[1]->incoming);
  EXPECT_EQ(messages[1]->mediaType, FeedbackInfo::kMediaPicture);
  EXPECT_EQ(messages[1]->remoteImageUrl, "http://i/1.jpg");
  EXPECT_TRUE(messages[2]->incoming);
  // A message with both a caption and a picture counts as a picture, and its caption is kept as
  // the message text.
  EXPECT_EQ(messages[2]->mediaType, FeedbackInfo::kMediaPicture);
  EXPECT_EQ(messages[2]->message, "caption");
  // Incoming messages get the sent status too, so the status alone does not tell the direction.
  for (const auto& m : messages) EXPECT_EQ(m->outgoingMessageStatus, FeedbackInfo::kStatusSent);
}

TEST_F(ContestMessageReaderTest, FeedbackIndicator) {
  ParsedReply withMsg;
  ContestR::parseFeedbackIndicator(Json::parse(R"({"result":1,"msg":{"count":3}})"), withMsg);
  ASSERT_EQ(valuesOf(withMsg.infoArray).size(), 1u);
  // The whole "msg" object is stored as the value, so its keys are still there to be read.
  EXPECT_EQ(valuesOf(withMsg.infoArray)[0]["count"], 3);
  ParsedReply without;
  ContestR::parseFeedbackIndicator(Json::parse(R"({"result":1})"), without);
  EXPECT_TRUE(without.infoArray.empty());
}

TEST_F(ContestMessageReaderTest, UnitsNearTheUser) {
  ParsedReply reply;
  ContestR::getLocationFacilityList(Json::parse(R"({"result":1,"msg":{
    "pro":{"dataType":"list","id":"31","showName":"上海"},
    "schools":[{"dataType":"school","id":7,"showName":"Uni","school":{"areaId":274,"schoolId":"s9"}},
               {"dataType":"other","id":"8"}]}})"),
                             reply);
  auto units = recordsOf<facility_Infor>(reply.infoArray);
  // The single "pro" object comes first, followed by the "schools" in their order; callers can
  // rely on index 0 being the region when there is one.
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0]->dateType, 0);
  EXPECT_EQ(units[0]->nodeId, 31);
  EXPECT_EQ(units[0]->facilityName, "上海");
  // "school" maps to 1, while "list" and the unknown "other" both map to 0.
  EXPECT_EQ(units[1]->dateType, 1);
  EXPECT_EQ(units[1]->nodeId, 7);
  EXPECT_EQ(units[1]->areaIdStr, "274");
  EXPECT_EQ(units[1]->rzFidStr, "s9");
  EXPECT_EQ(units[1]->facilityName, "Uni");
  EXPECT_EQ(units[2]->dateType, 0);
  // A unit without a nested "school" object is still listed, with its school ids left empty.
  EXPECT_EQ(units[2]->rzFidStr, "");

  ParsedReply refused;
  ContestR::getLocationFacilityList(Json::parse(R"({"result":0,"msg":{"pro":{"id":1}}})"), refused);
  // Here the result is good but "msg" is an array, not an object; nothing is added in this case
  // either.
  ContestR::getLocationFacilityList(Json::parse(R"({"result":1,"msg":[]})"), refused);
  EXPECT_TRUE(refused.infoArray.empty());
}

TEST_F(ContestMessageReaderTest, TimeTexts) {
  EXPECT_EQ(ContestR::convertTimeIntervalToString(0), "");
  EXPECT_EQ(ContestR::convertTimeIntervalToString(-5), "");
  // One millisecond is already a valid time, although it is cut to second 0. The test for "no
  // time" must therefore look at the milliseconds, not at the seconds. Midnight UTC shows as 08:00
  // in the profile's zone.
  EXPECT_EQ(ContestR::convertTimeIntervalToString(1), "1970-01-01 08:00:00");
  EXPECT_EQ(ContestR::convertTimeIntervalToString(1399355110999), "2014-05-06 13:45:10");
}

}  // namespace
