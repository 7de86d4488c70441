// The topic page's requests against the local service, as the demo account.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/JsonValues.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScratchAppHome.h"

namespace {

// Calls GroupAPI against a local service and checks the answers by the topics, floors and friends
// that service holds for the demo account. The fixture starts the service and logs in before each
// test. One test reads a topic and all its reply pages in both orders; the other looks up single
// floors and friends, then asks for a topic the account may not see.
constexpr const char* kTopicPageDemo = "80001";

class TopicPageServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built here rather than in a constructor, because the ASSERT lines that follow can only end a
    // function returning void.
    service_.emplace("qm-topicpage-service");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
  }
  // Declared before service_, so the home exists before the service starts and is removed after
  // it.
  ScratchAppHome home_{"qm-topicpage-service-home"};
  std::optional<LocalServiceFixture> service_;
};

}  // namespace

TEST_F(TopicPageServiceTest, TheTopicItsFortyFiveFloorsAndTheirPages) {
  auto topic = GroupAPI::getTopicDetailInfo(kTopicPageDemo, "9144001", 600);
  ASSERT_TRUE(topic && topic->topicInfo);
  EXPECT_EQ(topic->topicInfo->ID, "9144001");
  ASSERT_TRUE(topic->userAuth);
  EXPECT_EQ(topic->userAuth->operationAuth->deleteTopic, 1) << "the demo account manages the group";
  // A topic with a picture brings it to its page, with the size the page lays it out by.
  auto pictured = GroupAPI::getTopicDetailInfo(kTopicPageDemo, "9144002", 600);
  // Each pointer is tested before the next one is followed, so a missing part fails the test
  // instead of crashing it.
  ASSERT_TRUE(pictured && pictured->topicInfo && pictured->topicInfo->imgData);
  ASSERT_EQ(pictured->topicInfo->imgData->size(), 1u);
  // The 600 given in the request comes back as the picture's litWidth; a missing key reads as 0
  // and fails.
  EXPECT_EQ((*pictured->topicInfo->imgData)[0].value("litWidth", 0), 600);

  // Kept across both orders: 90 replies are read, and the set stays at 45 only if both orders
  // bring the same ones.
  std::set<std::string> seen;
  for (const bool desc : {false, true}) {
    SCOPED_TRACE(desc ? "newest first" : "oldest first");
    for (int64_t page = 1; page <= 5; ++page) {
      auto replies = GroupAPI::getReplyListInfo(kTopicPageDemo, "9144001", page, desc, 572, 184);
      ASSERT_TRUE(replies);
      EXPECT_EQ(replies->number("totalPage"), 5);
      EXPECT_EQ(replies->number("totalResult"), 45);
      // 45 replies at 10 a page make four full pages and a last one of 5.
      ASSERT_EQ(replies->replyList.size(), page < 5 ? 10u : 5u);
      const auto& first = *replies->replyList.front();
      // Page 3 begins at floor 21 with the oldest first, and at 45 - 20 = 25 with the newest
      // first.
      EXPECT_EQ(first.replyFloor, std::to_string(desc ? 45 - (page - 1) * 10 : (page - 1) * 10 + 1));
      for (const auto& reply : replies->replyList) seen.insert(reply->replyID);
    }
  }
  EXPECT_EQ(seen.size(), 45u) << "both orders list the same floors";

  // Floor 3: two sub-replies, the first with five pictures; pictures on this service.
  auto first = GroupAPI::getReplyListInfo(kTopicPageDemo, "9144001", 1, false, 572, 184);
  ASSERT_TRUE(first);
  // With the oldest first, page 1 begins at floor 1, so index 2 is floor 3.
  const auto& third = *first->replyList[2];
  ASSERT_EQ(third.subReplyListArray.size(), 2u);
  ASSERT_TRUE(third.subReplyListArray[0]->arrReplyImageList);
  EXPECT_EQ(third.subReplyListArray[0]->arrReplyImageList->size(), 5u);
  EXPECT_EQ(third.subReplyListArray[1]->replyToName.empty(), false);
  const auto& second = *first->replyList[1];
  ASSERT_TRUE(second.arrReplyImageList);
  const std::string thumb = (*second.arrReplyImageList)[0]["litimg"].get<std::string>();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(thumb.rfind("http://", 0), 0u) << thumb;
  EXPECT_NE(thumb.find("/apis/invitation/picture/thumb/"), std::string::npos);
  EXPECT_NE((*second.arrReplyImageList)[0]["imgUrl"].get<std::string>().find("/origin/"), std::string::npos);
}

TEST_F(TopicPageServiceTest, FloorsFriendsAndARefusedTopic) {
  struct Case {
    const char* replyId;
    const char* floor;  // "" for a refusal
  };
  for (const Case& c : {Case{"9145015", "15"}, Case{"9146005", "3"}, Case{"404", ""}}) {
    SCOPED_TRACE(c.replyId);
    auto floor = GroupAPI::getTopicLastReplyFloorWithUID(kTopicPageDemo, c.replyId);
    ASSERT_TRUE(floor);
    // Tests the first character, which is the terminating zero for the empty string of a refusal.
    if (*c.floor) {
      EXPECT_EQ((*floor)["result"], 1);
      EXPECT_EQ((*floor)["data"]["record"], c.floor);
    } else {
      // A refused lookup still returns an answer, with result 0 and a text, so floor itself is
      // set.
      EXPECT_EQ((*floor)["result"], 0);
      EXPECT_FALSE((*floor)["errorMsg"].get<std::string>().empty());
    }
  }

  const Json friends = GroupAPI::getFriendIdsListWithUUID(kTopicPageDemo);
  ASSERT_TRUE(friends.contains("msg") && friends["msg"].is_array());
  EXPECT_EQ(friends["msg"][0], 80003);

  // A topic of a group the demo account has not joined.
  auto refused = GroupAPI::getTopicDetailInfo(kTopicPageDemo, "1003901", 600);
  // The two calls report the refusal differently: the topic call returns a result with the text
  // and no topicInfo, the reply call returns nothing.
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->topicInfo);
  EXPECT_EQ(refused->values["errorMsg"], "你不是该小组成员，不能查看话题");
  EXPECT_FALSE(GroupAPI::getReplyListInfo(kTopicPageDemo, "1003901", 1, false, 572, 184));
}
