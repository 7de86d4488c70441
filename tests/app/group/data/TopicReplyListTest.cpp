// A topic's replies with no window: a reply page merges only while it is the last
// one asked for, a deletion takes a sub-reply from its row or a top-level reply from
// the list (or keeps the service's text in its place), and the edits other screens
// report land on the reply they name.
#include "app/group/data/TopicReplyList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/TopicPageEdits.h"

namespace {

// Takes TopicReplyList through its loads and then through changes to loaded rows. A load runs in a
// fixed order: ask gives a page and a generation, answer says whether that generation is still the
// latest, and merge or failed closes it. The tests start from filledList, whose ten rows each
// later check counts on. The last test applies TopicPageEdits to such a list and to a single
// topic.
std::shared_ptr<ReplyInfo> listReply(const std::string& id, const std::string& author = "",
                                     std::vector<std::shared_ptr<ReplyInfo>> subs = {}) {
  auto reply = std::make_shared<ReplyInfo>();
  reply->replyID = id;
  reply->createrID = author;
  reply->subReplyListArray = std::move(subs);
  return reply;
}

std::shared_ptr<ReplyInfo> subReply(const std::string& id) {
  auto reply = listReply(id);
  reply->replyLevel = 1;
  return reply;
}

// The ids of the first `count` rows.
std::vector<std::string> replyIds(const TopicReplyList& list, size_t count = 3) {
  // Three ids are enough to show a removal, because the fourth reply, r3, then moves up into view.
  std::vector<std::string> ids;
  for (const auto& reply : list.rows())
    if (ids.size() < count) ids.push_back(reply->replyID);
  return ids;
}

GroupAPIResult replyPage(std::vector<std::shared_ptr<ReplyInfo>> replies, int64_t pages, int64_t total) {
  GroupAPIResult page;
  page.replyList = std::move(replies);
  // merge takes the list's page count and reply total from these two values.
  page.values = Json{{"totalPage", pages}, {"totalResult", total}};
  return page;
}

// A full first page of two, 12 replies: a (with the sub-replies a1, a2), b, c
// and seven more.
TopicReplyList filledList() {
  TopicReplyList list;
  const TopicReplyList::Ask ask = list.ask(true, false, "");
  // Comes before merge, as for a real answer; merge itself is given only the page.
  EXPECT_TRUE(list.answer(ask.generation));
  std::vector<std::shared_ptr<ReplyInfo>> page = {listReply("a", "7", {subReply("a1"), subReply("a2")}),
                                                  listReply("b", "8"), listReply("c", "7")};
  // Seven more make ten, a full page, so the next ask is for page 2 and not for page 1 again.
  for (int i = 3; i < 10; ++i) page.push_back(listReply("r" + std::to_string(i), "9"));
  list.merge(replyPage(page, 2, 12), ask.page);
  return list;
}

TEST(TopicReplyList, OnlyTheLastPageAskedForMergesAndAFailureGoesBack) {
  TopicReplyList list = filledList();
  EXPECT_EQ(list.currPageNum(), 1);
  EXPECT_EQ(list.totalPage(), 2);
  EXPECT_FALSE(list.isLoadingReplyData());

  const TopicReplyList::Ask older = list.ask(false, false, "");
  // Asked while page 2 is still open, which makes the older generation out of date.
  const TopicReplyList::Ask newer = list.ask(true, false, "");
  EXPECT_EQ(older.page, 2) << "the next page after a full one";
  EXPECT_EQ(newer.page, 1) << "a restart asks page 1 again";
  EXPECT_TRUE(list.isLoadingReplyData());
  EXPECT_FALSE(list.answer(older.generation)) << "an answer to an earlier request is dropped";
  EXPECT_TRUE(list.answer(newer.generation));
  // The three are filledList's page, the dropped answer and the accepted one.
  EXPECT_EQ(list.replyPagesAnswered(), 3u);
  list.merge(replyPage({listReply("z")}, 1, 1), newer.page);
  EXPECT_EQ(replyIds(list, 10), std::vector<std::string>({"z"})) << "page 1 takes the list's place";

  // A new list, since the first one now holds only z.
  TopicReplyList paged = filledList();
  EXPECT_EQ(paged.ask(false, false, "").page, 2);
  paged.failed();
  // The ask had moved the page from 1 to 2; staying there would make the next ask skip the failed
  // page.
  EXPECT_EQ(paged.currPageNum(), 1) << "the page goes back after a failure";
  EXPECT_FALSE(paged.isLoadingReplyData());
}

TEST(TopicReplyList, DeletionsTakeSubRepliesFromTheirRowAndTopLevelRepliesFromTheList) {
  struct Case {
    const char* name;
    std::string replyId, replacement;
    // For a sub-reply this is the row of the reply that holds it, so a2 gives 0; -1 means nothing
    // was found.
    int64_t row;
    bool sub;
    std::vector<std::string> ids;
    size_t subsOfA;
    int64_t total, removedSincePage;
  };
  // Removing b brings the total from 12 to 11 and counts one top-level removal. Removing a2
  // changes neither number, because only top-level replies count, and a reply kept as a text still
  // holds its row.
  const std::vector<Case> cases = {
      {"a sub-reply", "a2", "", 0, true, {"a", "b", "c"}, 1, 12, 0},
      {"a top-level reply", "b", "", 1, false, {"a", "c", "r3"}, 2, 11, 1},
      {"a reply the service keeps as a text", "c", "已删除", 2, false, {"a", "b", "c"}, 2, 12, 0},
      {"a reply not listed", "x", "", -1, false, {"a", "b", "c"}, 2, 12, 0},
  };
  for (const Case& c : cases) {
    TopicReplyList list = filledList();
    const TopicReplyList::Removal removal = list.remove(c.replyId, c.replacement);
    EXPECT_EQ(removal.row, c.row) << c.name;
    EXPECT_EQ(removal.sub, c.sub) << c.name;
    EXPECT_EQ(replyIds(list), c.ids) << c.name;
    EXPECT_EQ(list.at(0)->subReplyListArray.size(), c.subsOfA) << c.name;
    EXPECT_EQ(list.totalResult(), c.total) << c.name;
    EXPECT_EQ(list.deleteTopReplyNum(), c.removedSincePage) << c.name;
  }
  TopicReplyList kept = filledList();
  kept.remove("c", "已删除");
  EXPECT_EQ(kept.at(2)->replyContent, "已删除");
  EXPECT_TRUE(kept.at(2)->isDelete);
  // The pictures become an empty array, not a null pointer.
  ASSERT_TRUE(kept.at(2)->arrReplyImageList);
  EXPECT_TRUE(kept.at(2)->arrReplyImageList->empty());
}

TEST(TopicReplyList, FriendsAreMarkedByTheirNumbersAndRowsAreFoundByReply) {
  TopicReplyList list = filledList();
  // The ids are numbers while createrID is a text: 6 matches no author and the call returns false,
  // 7 matches "7" on a and c.
  EXPECT_FALSE(list.markFriends(Json::array({6})));
  EXPECT_TRUE(list.markFriends(Json::array({7})));
  EXPECT_TRUE(list.at(0)->isMyFriend);
  EXPECT_FALSE(list.at(1)->isMyFriend);
  EXPECT_TRUE(list.at(2)->isMyFriend);

  EXPECT_EQ(list.indexOf("b"), 1);
  EXPECT_EQ(list.indexOf("a1"), -1) << "a sub-reply is no row of its own";
  // find looks in one row only, at the reply itself and at its sub-replies, so a1 is found in row
  // 0 and not in row 1.
  EXPECT_EQ(list.find(0, "a1"), list.at(0)->subReplyListArray[0]);
  EXPECT_EQ(list.find(0, "a"), list.at(0));
  EXPECT_EQ(list.find(1, "a1"), nullptr);
  // The rows run from 0 to 9, so 10 is the first index past the end; it gives null, as a negative
  // index does.
  EXPECT_EQ(list.at(10), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
}

TEST(TopicPageEdits, AnEditLandsOnTheReplyItNamesAndTheRowShowsAgain) {
  struct Case {
    const char* name;
    Json info;
    // The row to show again. It comes from cellindex, so it is 0 even when that row doesn't hold
    // the reply, and -1 when cellindex is missing or past the list.
    int64_t row;
    std::string aText, a1Text;
  };
  const std::vector<Case> cases = {
      {"a top-level reply", Json{{"cellindex", 0}, {"replyId", "a"}, {"content", "new"}}, 0, "new", ""},
      {"a sub-reply", Json{{"cellindex", 0}, {"replyId", "a1"}, {"content", "new"}}, 0, "", "new"},
      {"a reply no longer in its row", Json{{"cellindex", 0}, {"replyId", "b"}, {"content", "new"}}, 0, "", ""},
      {"a row past the list", Json{{"cellindex", 15}, {"replyId", "a"}, {"content", "new"}}, -1, "", ""},
      {"no row at all", Json{{"replyId", "a"}, {"content", "new"}}, -1, "", ""},
  };
  // A new list for each case, so a text written by one case can't pass for the next one's.
  for (const Case& c : cases) {
    TopicReplyList list = filledList();
    EXPECT_EQ(TopicPageEdits::replyEdited(list, c.info), c.row) << c.name;
    EXPECT_EQ(list.at(0)->replyContent, c.aText) << c.name;
    EXPECT_EQ(list.at(0)->subReplyListArray[0]->replyContent, c.a1Text) << c.name;
  }

  TopicInfo topic;
  // Starts with one picture, so the emptied array below must come from the edit, which names no
  // pictures.
  topic.imgData = std::make_shared<Json>(Json::array({"old.png"}));
  TopicPageEdits::topicEdited(topic, Json{{"title", "T"}, {"content", "C"}, {"updateText", "edited"}});
  EXPECT_EQ(topic.title, "T");
  EXPECT_EQ(topic.textContent, "C");
  EXPECT_EQ(topic.topicEditHint, "edited");
  ASSERT_TRUE(topic.imgData);
  EXPECT_TRUE(topic.imgData->empty()) << "an edit without pictures takes them away";
}

}  // namespace
