// A group page's lists with no window: the changes other screens tell of land on
// the row they concern, and pins and deletions keep the two lists apart.
#include "app/group/screens/topic/SectionTopicLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/TopicInfo.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

std::shared_ptr<TopicInfo> listTopic(const std::string& id, bool top = false) {
  auto topic = std::make_shared<TopicInfo>();
  topic->ID = id;
  topic->top = top;
  return topic;
}

std::vector<std::string> topicIds(const std::vector<std::shared_ptr<TopicInfo>>& topics) {
  std::vector<std::string> ids;
  for (const auto& topic : topics) ids.push_back(topic->ID);
  return ids;
}

// Pinned p1; listed p1 (the same topic, its own record), a and b.
SectionTopicLists filledLists() {
  SectionTopicLists lists;
  lists.takePinned({listTopic("p1", true)}, nullptr);
  GroupAPIResult page;
  page.topicList = {listTopic("p1", true), listTopic("a"), listTopic("b")};
  page.values = Json{{"totalResult", 3}};
  lists.takePage(page, lists.askPage(true).value());
  return lists;
}

}  // namespace

TEST(SectionTopicLists, TheTopicPagesChangesLandOnTheRowItWasOpenedFromWhileItStands) {
  auto lists = filledLists();
  EXPECT_FALSE(lists.pageChanged(Json{{"isReply", true}})) << "no row was opened";
  lists.select(NSIndexPath::indexPathForRow(1, 1));
  ASSERT_TRUE(lists.pageChanged(Json{{"isPraise", true}, {"isAddPraise", true}}));
  EXPECT_TRUE(lists.topicList()[1]->isPraise);
  EXPECT_FALSE(lists.replyAdded(Json{{"isReply", true}})) << "no last reply: nothing";
  ASSERT_TRUE(lists.replyAdded(Json{{"lastReplyInfo", Json::object()}}));
  ASSERT_TRUE(lists.replyWithdrawn());
  EXPECT_EQ(lists.topicList()[1]->relplyCount, 0);
  EXPECT_EQ(lists.topicList()[0]->relplyCount, 0) << "only the opened row";

  // The row went: the changes go nowhere.
  lists.removeTopic("a");
  lists.removeTopic("b");
  EXPECT_FALSE(lists.validSelectedPath().has_value());
  EXPECT_FALSE(lists.replyWithdrawn());
}

TEST(SectionTopicLists, APinChangeMovesACopyInOrOutOfThePinnedRows) {
  struct Case {
    const char* name;
    std::string id;
    bool top;
    std::vector<std::string> pinned;
    int64_t listedAt;
    bool pinnedChanged;
  };
  const std::vector<Case> cases = {
      {"a listed topic pinned: a copy first among the pinned", "a", true, {"a", "p1"}, 1, true},
      {"a pinned topic unpinned", "p1", false, {}, 0, true},
      {"pinned again: nothing new", "p1", true, {"p1"}, 0, false},
      {"a topic on no page pinned: its own copy", "z", true, {"z", "p1"}, -1, true},
      {"unpinned, not pinned here: nothing", "z", false, {"p1"}, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lists = filledLists();
    const auto changed = listTopic(c.id, c.top);
    const auto change = lists.topStateChanged(*changed);
    EXPECT_EQ(topicIds(lists.topTopicList()), c.pinned);
    EXPECT_EQ(change.listedAt, c.listedAt);
    EXPECT_EQ(change.pinnedChanged, c.pinnedChanged);
    if (c.listedAt >= 0) { EXPECT_EQ(lists.topicList()[static_cast<size_t>(c.listedAt)]->top, c.top); }
    if (c.top && c.pinnedChanged) {
      EXPECT_NE(lists.topTopicList()[0], changed) << "a copy, not the notice's record";
      EXPECT_TRUE(lists.topTopicList()[0]->top);
    }
  }
}

TEST(SectionTopicLists, ADeletionTakesTheTopicOutOfBothListsAndAReadCountOnlyTheListed) {
  auto lists = filledLists();
  auto read = listTopic("b");
  read->readCount = 7;
  EXPECT_EQ(lists.readCountChanged(*read), 2);
  EXPECT_EQ(lists.topicList()[2]->readCount, 7);
  EXPECT_EQ(lists.readCountChanged(*listTopic("z")), -1);

  const auto removal = lists.removeTopic("p1");
  EXPECT_EQ(removal.pinnedAt, 0);
  EXPECT_EQ(removal.listedAt, 0);
  EXPECT_TRUE(lists.topTopicList().empty());
  EXPECT_EQ(topicIds(lists.topicList()), (std::vector<std::string>{"a", "b"}));
  const auto none = lists.removeTopic("z");
  EXPECT_EQ(none.pinnedAt, -1);
  EXPECT_EQ(none.listedAt, -1);
}

TEST(SectionTopicLists, TheSearchsPraiseIsMadeOnThePagesOwnCopies) {
  auto lists = filledLists();
  lists.select(NSIndexPath::indexPathForRow(0, 1));
  const auto copy = listTopic("p1");
  ASSERT_TRUE(lists.searchPraised(*copy, 1));
  EXPECT_EQ(lists.topTopicList()[0]->praiseCount, 1);
  EXPECT_EQ(lists.topicList()[0]->praiseCount, 1) << "both rows of the topic";
  EXPECT_TRUE(lists.topicList()[0]->isPraise);
  EXPECT_FALSE(lists.selectedIndexPath().has_value());
  ASSERT_TRUE(lists.searchPraised(*copy, 0));
  EXPECT_EQ(lists.topicList()[0]->praiseCount, 0);
  EXPECT_FALSE(lists.topicList()[0]->isPraise);
  // The page's own record (the search showing the same one) is not counted twice.
  EXPECT_FALSE(lists.searchPraised(*lists.topicList()[1], 1));
  EXPECT_EQ(lists.topicList()[1]->praiseCount, 0);
  EXPECT_FALSE(lists.searchPraised(*listTopic("z"), 1));
}

TEST(SectionTopicLists, ARowsFriendMarkFollowsTheUsersFriends) {
  AppState::shared().resetState();
  StoreTestHome::signIn("9", "");
  SectionTopicLists lists;
  struct Case {
    const char* name;
    std::string creator;
    int64_t mark;
  };
  auto topic = listTopic("t");
  topic->createrID = "5";
  lists.setFriendState(*topic);
  EXPECT_EQ(topic->friendState, -1) << "no friends known yet";
  ASSERT_FALSE(lists.takeFriendIds(Json{{"result", 0}, {"msg", Json::array({5})}}));
  ASSERT_TRUE(lists.takeFriendIds(Json{{"result", 1}, {"msg", Json::array({5, 6})}}));
  const std::vector<Case> cases = {
      {"a friend", "5", 1}, {"the user", "9", 1}, {"anybody else", "7", 0}, {"no creator", "", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    topic->createrID = c.creator;
    lists.setFriendState(*topic);
    EXPECT_EQ(topic->friendState, c.mark);
  }
  AppState::shared().resetState();
}
