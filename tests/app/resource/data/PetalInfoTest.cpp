/*
 * Checks the two ways a PetalInfo is filled: from its own archive, and from server answers about a
 * resource or a person. The archive tests write counters out and read them back. The answer tests
 * go on to ask the zero checks, which decide from the parsed counters whether there is anything to
 * show. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "app/resource/data/records/PetalInfo.h"

TEST(PetalInfo, ArchiveKeepsCountersAndDropsIdentity) {
  PetalInfo info;
  info.uid = "u1";
  info.praiseCount = 9;
  info.visitCount = 3;
  info.friendCount = 4;
  info.subscribeCount = 5;
  info.subCount = 6;
  info.noteCount = 7;
  info.topicCount = 8;
  info.mySpecialCount = 1;
  info.note_topic_count = 2;
  info.readDuration = 90;
  info.starCount = 3.3;
  Json archive = info.archive();
  // Archive keys differ from the field names: visitCount is written as pv and noteCount as
  // opendNoteCount.
  EXPECT_EQ(archive["pv"], 3);
  EXPECT_EQ(archive["opendNoteCount"], 7);
  EXPECT_FALSE(archive.contains("uid"));
  EXPECT_FALSE(archive.contains("praiseCount"));

  auto back = PetalInfo::unarchive(archive);
  ASSERT_NE(back, nullptr);
  // Both fields were set before archiving, so the empty values prove that they were dropped on the
  // way.
  EXPECT_EQ(back->uid, "");
  EXPECT_EQ(back->praiseCount, 0);
  EXPECT_EQ(back->visitCount, 3);
  EXPECT_EQ(back->friendCount, 4);
  EXPECT_EQ(back->subscribeCount, 5);
  EXPECT_EQ(back->subCount, 6);
  EXPECT_EQ(back->noteCount, 7);
  EXPECT_EQ(back->topicCount, 8);
  EXPECT_EQ(back->mySpecialCount, 1);
  EXPECT_EQ(back->note_topic_count, 2);
  EXPECT_EQ(back->readDuration, 90);
  EXPECT_EQ(back->starCount, static_cast<double>(3.3f))
      << "the star count is kept in single precision";
}

TEST(PetalInfo, UnarchiveReadsOnlyThePresentKeys) {
  auto back = PetalInfo::unarchive(Json::parse(R"({"pv":3})"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->visitCount, 3);
  EXPECT_EQ(back->readDuration, 0);
  EXPECT_EQ(PetalInfo::unarchive(Json::array()), nullptr);
  // A counter stored as a real beyond 64 bits saturates instead of being undefined.
  EXPECT_EQ(PetalInfo::unarchive(Json::parse(R"({"pv":1e20})"))->visitCount, INT64_MAX);
}

TEST(PetalInfo, ResourceAndPersonCountsFromTheirAnswers) {
  // praiseCount arrives as text and is still read as 4. The answer also carries pv, which the
  // person parser below reads as visitCount and this one ignores.
  auto resource = PetalInfo::parserPetalInfoWithDictionary(
      Json::parse(R"({"praiseCount":"4","readCount":2,"subCount":1,"topicCount":0,"pv":9})"));
  EXPECT_EQ(resource->praiseCount, 4);
  EXPECT_EQ(resource->readCount, 2);
  EXPECT_EQ(resource->visitCount, 0) << "a resource's counts only";
  EXPECT_FALSE(resource->hasPetalZero());
  // Unlike unarchive, this parser turns an array into an object with zero counts, which is why the
  // result is used without a null check.
  EXPECT_TRUE(PetalInfo::parserPetalInfoWithDictionary(Json::array({1}))->hasPetalZero());

  // The numeric uid becomes text and fills both uid and puid, while the counters come from the
  // nested count object.
  auto person = PetalInfo::parserPersonPetalInfo(Json::parse(R"({"uid":7,"count":{"pv":3}})"));
  EXPECT_EQ(person->uid, "7");
  EXPECT_EQ(person->puid, "7");
  EXPECT_EQ(person->visitCount, 3);
  // With the other four at 0, the 3 visits alone make the zero check below answer false.
  EXPECT_EQ(person->subCount + person->topicCount + person->friendCount + person->noteCount, 0);
  EXPECT_FALSE(person->hasPersonPetalZero());

  auto noCount = PetalInfo::parserPersonPetalInfo(Json::parse(R"({"uid":"8"})"));
  EXPECT_EQ(noCount->uid, "8");
  EXPECT_TRUE(noCount->hasPersonPetalZero());

  auto starred = PetalInfo::parserPersonPetalInfo(
      Json::parse(R"({"count":{"myStarCount":4.5,"friendsCount":"2","mySpecialsSubCount":6,"note_topic_count":3}})"));
  // 4.5 is exact in binary, so this comparison holds in single as well as double precision.
  EXPECT_EQ(starred->starCount, 4.5);
  EXPECT_EQ(starred->friendCount, 2);
  EXPECT_EQ(starred->subscribeCount, 6);
  EXPECT_EQ(starred->note_topic_count, 3);
  PetalInfo onlyStars;
  onlyStars.starCount = 4.5;
  EXPECT_TRUE(onlyStars.hasPersonPetalZero()) << "stars are no activity";
}
