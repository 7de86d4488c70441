// The reply pages' rows: which row holds a reply, and the user's own reply as the
// service stored it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notices/data/ReplyRows.h"
#include "platform/core/Json.h"

namespace {

// Builds a reply for the row lists. The level defaults to 0 for a top-level row; a sub reply is
// given the level it should report.
std::shared_ptr<ReplyInfo> reply(const std::string& id, int64_t level = 0,
                                 std::vector<std::shared_ptr<ReplyInfo>> subs = {}) {
  auto made = std::make_shared<ReplyInfo>();
  made->replyID = id;
  made->replyLevel = level;
  made->subReplyListArray = std::move(subs);
  return made;
}

TEST(ReplyRows, ARowHoldsItsReplyAndItsSubRepliesAtTheirLevels) {
  // Row 1 is null and the sub replies of row 2 begin with a null, so the search has to step over
  // empty pointers at both depths. "a" stands in row 0 and again under row 3, which lets the first
  // case fix the search order.
  const ReplyRows::Rows rows{reply("a"), nullptr, reply("b", 0, {nullptr, reply("b1", 1), reply("b2", 2)}),
                             reply("c", 0, {reply("a", 1)})};
  struct Case {
    std::string id;
    // Row index first, then level. An id found nowhere gives nullopt, and so does the empty id.
    std::optional<std::pair<int64_t, int64_t>> found;
  };
  const std::vector<Case> cases{
      {"a", std::make_pair(int64_t{0}, int64_t{0})},   // the first row holding it, not the later sub reply
      {"b", std::make_pair(int64_t{2}, int64_t{0})},   // an empty row before it keeps the rows' numbers
      {"b1", std::make_pair(int64_t{2}, int64_t{1})},
      {"b2", std::make_pair(int64_t{2}, int64_t{2})},  // the sub reply's own level
      {"c", std::make_pair(int64_t{3}, int64_t{0})},
      {"x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplyRows::indexAndLevel(rows, c.id), c.found) << c.id;
  EXPECT_EQ(ReplyRows::indexAndLevel({}, "a"), std::nullopt);
}

// addSubReply returns the row it used. At level 1 it finds the row by the target's id and ignores
// the given one: row 7 does no harm in a list of two. At levels 2 and 3 it takes the given row and
// looks for the target among that row's sub replies.
TEST(ReplyRows, AnAnswerGoesUnderItsRowAndNamesTheSubReplyItAnswers) {
  const auto person = [](std::shared_ptr<ReplyInfo> made, const std::string& name) {
    made->createrName = name;
    made->createrID = name + "-id";
    return made;
  };
  struct Case {
    const char* what;
    int64_t level;
    std::string target;
    int64_t row;
    std::optional<int64_t> placed;
    std::string answers;  // the uid the answer names
  };
  const std::vector<Case> cases{
      {"an answer to a top-level reply finds its row", 1, "b", 7, 1, ""},
      {"an unknown top-level reply: the first row", 1, "x", 7, 0, ""},
      {"an answer to a sub reply goes under the given row", 2, "b1", 1, 1, "周-id"},
      {"an answer to an answer names it too", 3, "b2", 1, 1, "吴-id"},
      {"a sub reply not in its row names no one", 2, "b2", 0, 0, ""},
      {"a row out of the list", 2, "b1", 5, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Fresh rows for each case, because addSubReply appends to the list it is given.
    ReplyRows::Rows rows{reply("a"), reply("b", 0, {person(reply("b1", 1), "周"), person(reply("b2", 2), "吴")})};
    const auto answer = reply("new");
    EXPECT_EQ(ReplyRows::addSubReply(rows, answer, c.level, c.target, c.row), c.placed) << c.what;
    // Checked before the skip below, so the case without a row also proves that the answer names
    // no one.
    EXPECT_EQ(answer->replyToUid, c.answers) << c.what;
    if (!c.placed) continue;
    EXPECT_EQ(answer->replyLevel, c.level) << c.what;
    // Compares pointers: the very object passed in must be the last sub reply, not a copy of it.
    EXPECT_EQ(rows[static_cast<size_t>(*c.placed)]->subReplyListArray.back(), answer) << c.what;
  }
}

TEST(ReplyRows, TheOwnReplyTakesTheServicesIdAndOnlyListsThatHoldSomething) {
  // One list with an element and one empty list, so the same call shows a list being kept and a
  // list being dropped.
  const Json stored = Json::parse(R"({"replyId": "r9", "img_data": [{"url": "p.jpg"}], "atTo": []})");
  const auto own = ReplyRows::ownReply(stored, "写得好", "80001", "1700000000000");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->replyID, "r9");
  EXPECT_EQ(own->replyContent, "写得好");
  EXPECT_EQ(own->createrID, "80001");
  EXPECT_EQ(own->createrName, BaseUserConfigInfo::getUserRealName());
  EXPECT_EQ(own->createrPic, BaseUserConfigInfo::getUserHeadPicUrl());
  EXPECT_EQ(own->replyCreateTime, "1700000000000");
  ASSERT_NE(own->arrReplyImageList, nullptr);
  EXPECT_EQ(own->arrReplyImageList->size(), 1u);
  EXPECT_EQ(own->arrAtToInfo, nullptr) << "an empty mention list is none";

  // Here replyId is missing, which gives an empty id instead of a failure, and img_data is a text
  // where a list is expected.
  const auto plain = ReplyRows::ownReply(Json::parse(R"({"img_data": "p.jpg", "atTo": [{"uid": "2"}]})"), "", "1", "");
  EXPECT_EQ(plain->replyID, "");
  EXPECT_EQ(plain->arrReplyImageList, nullptr) << "pictures that are no list are none";
  ASSERT_NE(plain->arrAtToInfo, nullptr);
  EXPECT_EQ((*plain->arrAtToInfo)[0]["uid"], "2");
}

}  // namespace
