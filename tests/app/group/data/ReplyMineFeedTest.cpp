// The reply feed's pages without a screen or a service: what each answer does to
// the list, the total and the page asked for next.
#include "app/group/data/ReplyMineFeed.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyMyInfo.h"

namespace {

// Sends a series of answers to one ReplyMineFeed and checks after each whether take used it and
// what the list then holds. feedPage builds the answers; its total can be any Json and its list
// can be marked as not given, so that unusable answers can be made too. The feed is shared by the
// whole series, so each expected list rests on the answers before it and their order matters.
std::optional<GroupAPIResult> feedPage(const std::vector<std::string>& ids, Json total = 45, bool listGiven = true) {
  GroupAPIResult result;
  result.values["totalResult"] = std::move(total);
  result.replymyListGiven = listGiven;
  for (const auto& id : ids) {
    auto item = std::make_shared<ReplyMyInfo>();
    item->replyID = id;
    result.replymyList.push_back(item);
  }
  return result;
}

std::vector<std::string> idsOf(const ReplyMineFeed& feed) {
  std::vector<std::string> ids;
  for (const auto& item : feed.items()) ids.push_back(item->replyID);
  return ids;
}

TEST(ReplyMineFeed, EachAnswerToTheList) {
  struct Answer {
    const char* what;
    int64_t page;
    std::optional<GroupAPIResult> result;
    bool taken;
    std::vector<std::string> ids;
  };
  const std::vector<Answer> answers = {
      {"the first page", 1, feedPage({"a", "b", "c"}), true, {"a", "b", "c"}},
      {"a later page that brings b again moves it to the page's place", 2, feedPage({"b", "d"}), true,
       {"a", "c", "b", "d"}},
      {"no answer keeps the list", 3, std::nullopt, false, {"a", "c", "b", "d"}},
      {"an answer without its list keeps it", 3, feedPage({"x"}, 45, false), false, {"a", "c", "b", "d"}},
      {"a total that is no number keeps it", 3, feedPage({"x"}, "45"), false, {"a", "c", "b", "d"}},
      {"page 1 again replaces the list", 1, feedPage({"z"}, 1), true, {"z"}},
  };
  const auto feed = ReplyMineFeed::make(0);
  for (const Answer& a : answers) {
    EXPECT_EQ(feed->take(a.result, a.page), a.taken) << a.what;
    EXPECT_EQ(idsOf(*feed), a.ids) << a.what;
    // Holds after an answer that was turned down as well as after one that was taken.
    EXPECT_FALSE(feed->isUpdating()) << a.what;
  }
  // The last answer's total of 1 has replaced the earlier 45, and with z as the one item listed
  // nothing is left to load.
  EXPECT_EQ(feed->total(), 1);
  EXPECT_TRUE(feed->allLoaded());
}

}  // namespace
