/*
 * Passes the counters of a PetalInfo through its JSON archive and back, then feeds unarchive
 * incomplete and wrongly shaped input, with no state shared between the tests.
 */
#include <gtest/gtest.h>

#include "app/resource/PetalInfo.h"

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
  EXPECT_EQ(archive["pv"], 3);
  // The key names are part of the stored form. A renamed key used in both directions would still
  // pass the round trip below, so two of them are pinned here.
  EXPECT_EQ(archive["opendNoteCount"], 7);
  EXPECT_FALSE(archive.contains("uid"));
  EXPECT_FALSE(archive.contains("praiseCount"));

  auto back = PetalInfo::unarchive(archive);
  ASSERT_NE(back, nullptr);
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
  // 3.3 has no exact binary form, so narrowing it to float changes the value; comparing with plain
  // 3.3 would fail.
  EXPECT_EQ(back->starCount, static_cast<double>(3.3f))
      << "the star count is kept in single precision";
}

TEST(PetalInfo, UnarchiveReadsOnlyThePresentKeys) {
  auto back = PetalInfo::unarchive(Json::parse(R"({"pv":3})"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->visitCount, 3);
  EXPECT_EQ(back->readDuration, 0);
  // An array gives no object at all, whereas an object with missing keys gives zeros.
  EXPECT_EQ(PetalInfo::unarchive(Json::array()), nullptr);
  // A counter stored as a real beyond 64 bits saturates instead of being undefined.
  EXPECT_EQ(PetalInfo::unarchive(Json::parse(R"({"pv":1e20})"))->visitCount, INT64_MAX);
}
