// How the answer to a removal or a role change reads, as the member list tells it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/group/data/MemberActs.h"
#include "platform/core/Json.h"

namespace {

// Puts a table of replies through MemberActs::read, from no answer at all to a full success, and
// checks the three parts of each Outcome: whether the act was done, the text and the optional
// member count. A last reply outside the table pairs a refusal with a count.
TEST(MemberActs, AnswersReadAsTheUserIsToldThem) {
  struct Case {
    const char* what;
    std::optional<Json> reply;
    bool done;
    std::string text;
    // The text "12" under data.allMemCount reads as the number 12, while a data that is itself the
    // text "12" gives nullopt.
    std::optional<int64_t> memberCount;
  };
  const std::vector<Case> cases = {
      {"no answer", std::nullopt, false, MemberActs::kNoReplyText, std::nullopt},
      {"refused", Json{{"result", 0}, {"errorMsg", "无权限"}, {"msg", "x"}}, false, "无权限", std::nullopt},
      {"refused without a text", Json{{"result", 2}}, false, "", std::nullopt},
      {"done with the count", Json{{"result", 1}, {"msg", "删除成功"}, {"data", {{"allMemCount", "12"}}}}, true,
       "删除成功", 12},
      {"done, data not an object: no count", Json{{"result", 1}, {"msg", "ok"}, {"data", "12"}}, true, "ok",
       std::nullopt},
      {"the result as a text", Json{{"result", "1"}, {"msg", "设置成功"}}, true, "设置成功", std::nullopt},
  };
  for (const auto& c : cases) {
    const MemberActs::Outcome outcome = MemberActs::read(c.reply);
    EXPECT_EQ(outcome.done, c.done) << c.what;
    EXPECT_EQ(outcome.text, c.text) << c.what;
    EXPECT_EQ(outcome.memberCount, c.memberCount) << c.what;
  }
  // This data is well formed, so the refusal alone has to hold the 3 back.
  const MemberActs::Outcome refusedCount =
      MemberActs::read(Json{{"result", 0}, {"errorMsg", "e"}, {"data", {{"allMemCount", 3}}}});
  EXPECT_EQ(refusedCount.memberCount, std::nullopt) << "a refusal changes no count";
}

}  // namespace
