/*
 * Checks how MixDataInfo sorts notices by time and merges them with conversations, where
 * mergedOrder answers with pairs of a notice flag and an index into the matching input list.
 */
#include <gtest/gtest.h>

#include "app/contacts/data/MixDataInfo.h"

namespace mix_data_info_test {

class TimedNotice : public MixNotice {
 public:
  explicit TimedNotice(std::string time) : time_(std::move(time)) {}
  std::string insertTime() const override { return time_; }

 private:
  std::string time_;
};

using Order = std::vector<std::pair<bool, size_t>>;
constexpr bool kNotice = true;
constexpr bool kChat = false;

TEST(MixDataInfoTest, NoticesAloneComeNewestFirst) {
  MixDataInfo info;
  EXPECT_FALSE(info.sortData()) << "both lists empty";
  for (const char* time : {"5", "9", "7"}) info.noticeArray.push_back(std::make_shared<TimedNotice>(time));
  const auto sorted = info.sortData();
  ASSERT_TRUE(sorted);
  std::vector<std::string> times;
  // std::get throws if an item holds the other alternative, so this also proves that only notices
  // came back.
  for (const auto& item : *sorted) times.push_back(std::get<std::shared_ptr<MixNotice>>(item)->insertTime());
  EXPECT_EQ(times, (std::vector<std::string>{"9", "7", "5"}));
}

TEST(MixDataInfoTest, NoticesGoBeforeTheFirstEntryNotLaterThanThem) {
  // Conversation times come first, notice times second. The result runs 200, 100, 75, 50, 10:
  // notices are taken newest first, while their indexes still refer to the unsorted input.
  EXPECT_EQ(MixDataInfo::mergedOrder({100, 50}, {75, 200, 10}),
            (Order{{kNotice, 1}, {kChat, 0}, {kNotice, 0}, {kChat, 1}, {kNotice, 2}}));
  EXPECT_EQ(MixDataInfo::mergedOrder({100}, {100}), (Order{{kNotice, 0}, {kChat, 0}}))
      << "equal times: the notice first";
  EXPECT_EQ(MixDataInfo::mergedOrder({3, 9}, {}), (Order{{kChat, 0}, {kChat, 1}})) << "conversations keep their order";
}

}  // namespace mix_data_info_test
