/*
 * Checks how ChatCourseStream turns a service answer into a page and how successive loads move
 * through the list. The static pageOf is tested against a table of answers; the loads run on a
 * stream whose fetch function is a lambda choosing its answer by offset. Pages arrive in a
 * callback while the main RunLoop runs, and offset() and allLoaded() are read after that.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/chat/data/ChatCourseStream.h"
#include "platform/core/RunLoop.h"

namespace {

// A course card item at `time` with a marker `id`.
Json streamCard(int64_t time, int id) { return Json{{"att_chat_course", {{"msgTime", time}, {"id", id}}}}; }

// An item with no card, or a card with no id, reads as -1.
std::vector<int> streamIds(const std::vector<Json>& items) {
  std::vector<int> found;
  for (const Json& item : items) found.push_back(item.value("att_chat_course", Json::object()).value("id", -1));
  return found;
}

TEST(ChatCourseStream, APageIsInTimeOrderAndSaysWhetherOlderOnesAreLeft) {
  struct Case {
    const char* what;
    std::optional<Json> answer;
    bool failed;
    std::vector<int> order;
    bool more;
  };
  // In the third row, times 30, 10, 30, 20 belong to ids 1 to 4 and sort to 2, 4, 1, 3; ids 1 and
  // 3 tie, so the sort has to be stable. The flag comes as a boolean, as a number or not at all.
  const Case cases[] = {
      {"no answer", std::nullopt, true, {}, false},
      {"no list", Json{{"data", "none"}}, true, {}, false},
      {"sorted, the same time keeps the service's order",
       Json{{"data", {streamCard(30, 1), streamCard(10, 2), streamCard(30, 3), streamCard(20, 4)}}, {"more", true}}, false, {2, 4, 1, 3},
       true},
      {"an item without a time goes first", Json{{"data", {streamCard(5, 1), Json{{"other", 1}}}}, {"more", 0}}, false,
       {-1, 1}, false},
      {"no more flag: nothing older", Json{{"data", Json::array()}}, false, {}, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so the check passes only if pageOf writes it.
    bool more = !c.more;
    const auto page = ChatCourseStream::pageOf(c.answer, true, more);
    EXPECT_EQ(page.failed, c.failed) << c.what;
    EXPECT_TRUE(page.older) << c.what;
    if (c.failed) continue;
    EXPECT_EQ(streamIds(page.items), c.order) << c.what;
    EXPECT_EQ(more, c.more) << c.what;
  }
}

TEST(ChatCourseStream, PagesAskAfterTheItemsListedAndOneLoadRunsAtATime) {
  // Guards the list of requests, as the fetch may run off the main thread.
  std::mutex asking;
  std::vector<std::string> asked;
  auto stream = ChatCourseStream::make(
      "3103", [&](const std::string& classId, const std::string& limit, const std::string& offset) -> std::optional<Json> {
        std::lock_guard lock(asking);
        asked.push_back(classId + " " + limit + " " + offset);
        if (offset == "0") return Json{{"data", {streamCard(2, 1), streamCard(1, 2), streamCard(3, 3)}}, {"more", 1}};
        if (offset == "3") return Json{{"data", {streamCard(0, 4)}}, {"more", 0}};
        return std::nullopt;
      });
  std::vector<ChatCourseStream::Page> shown;
  const auto show = [&](const ChatCourseStream::Page& page) { shown.push_back(page); };

  ASSERT_TRUE(stream->load(false, show));
  // The main loop has not run since the first load, so that one is still pending.
  EXPECT_FALSE(stream->load(true, show)) << "refused while the first page comes";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown.size() == 1; }, 20));
  EXPECT_FALSE(stream->loading());
  EXPECT_EQ(streamIds(shown[0].items), (std::vector<int>{2, 1, 3}));
  // The offset counts items received: 3 here, then 3 + 1 = 4.
  EXPECT_EQ(stream->offset(), 3u);
  EXPECT_FALSE(stream->allLoaded());

  ASSERT_TRUE(stream->load(true, show));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown.size() == 2; }, 20));
  EXPECT_TRUE(shown[1].older);
  EXPECT_EQ(stream->offset(), 4u);
  EXPECT_TRUE(stream->allLoaded());

  // A failed page changes neither the offset nor what is left.
  ASSERT_TRUE(stream->load(true, show));
  // Offset 4 has no prepared answer, so the fetch gives nullopt. load() accepted the request
  // although allLoaded() was true, so callers must check that themselves.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown.size() == 3; }, 20));
  EXPECT_TRUE(shown[2].failed);
  EXPECT_EQ(stream->offset(), 4u);
  EXPECT_TRUE(stream->allLoaded());
  std::lock_guard lock(asking);
  // Three requests for four calls: the refused load never reached the fetch.
  EXPECT_EQ(asked, (std::vector<std::string>{"3103 10 0", "3103 10 3", "3103 10 4"}));
}

}  // namespace
