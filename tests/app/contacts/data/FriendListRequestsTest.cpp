/*
 * Feeds hand-built JSON answers to the two static readers of FriendListRequests and checks what
 * they hand back: whether the action was done, and the text to toast. Both give an empty optional
 * for a missing answer, which stands for showing nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/friends/data/FriendListRequests.h"

namespace {

TEST(FriendListRequests, AStarAnswerSaysWhatTheListToasts) {
  const std::string fallback = "网络出错，请稍后再试哦！";
  const struct {
    const char* name;
    std::optional<Json> answer;
    std::optional<bool> done;  // none: nothing shown
    const char* text;
  } cases[] = {
      {"no answer", std::nullopt, std::nullopt, ""},
      {"done with the data's text", Json{{"result", 1}, {"data", {{"msg", "已特别关注"}}}}, true, "已特别关注"},
      {"done without a text", Json{{"result", 1}, {"data", {{"msg", ""}}}}, true, "网络出错，请稍后再试哦！"},
      {"done, the data no object", Json{{"result", "1"}, {"data", "x"}}, true, "网络出错，请稍后再试哦！"},
      {"refused with its error", Json{{"result", 0}, {"errorMsg", "已达上限"}, {"data", {{"msg", "m"}}}}, false, "已达上限"},
      {"refused without an error", Json{{"result", 0}, {"data", {{"msg", "m"}}}}, false, "m"},
      {"an unknown result", Json{{"result", 2}, {"errorMsg", "e"}}, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // The fallback comes from the caller and is used only where an answer that was done carries no
    // usable text of its own.
    const auto outcome = FriendListRequests::starred(c.answer, fallback);
    ASSERT_EQ(outcome.has_value(), c.done.has_value()) << c.name;
    // The assertion above has matched the two optionals, so past this point c.done holds a value
    // and may be dereferenced.
    if (!outcome) continue;
    EXPECT_EQ(outcome->done, *c.done) << c.name;
    EXPECT_EQ(outcome->text, c.text) << c.name;
  }
}

TEST(FriendListRequests, ARemovalAnswerSaysWhatTheListToasts) {
  EXPECT_FALSE(FriendListRequests::removed(std::nullopt));
  // Both texts are present in each answer, so the result alone picks one: 1 reads msg, 0 reads
  // errorMsg. Here msg sits at the top level, not inside data as in the star answer.
  const auto done = FriendListRequests::removed(Json{{"result", 1}, {"msg", "删除好友成功"}, {"errorMsg", "x"}});
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->done);
  EXPECT_EQ(done->text, "删除好友成功");
  const auto refused = FriendListRequests::removed(Json{{"result", 0}, {"msg", "m"}, {"errorMsg", "对方还不是您的好友"}});
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->done);
  EXPECT_EQ(refused->text, "对方还不是您的好友");
}

}  // namespace
