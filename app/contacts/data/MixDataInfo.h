#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class EMConversation;

// What the merged list needs of a notice: its time, milliseconds since 1970 as
// text (the notices' record gives it).
class MixNotice {
 public:
  virtual ~MixNotice() = default;
  virtual std::string insertTime() const = 0;
};

// Chat conversations and notices merged into one list, newest first.
class MixDataInfo {
 public:
  using Item = std::variant<std::shared_ptr<EMConversation>, std::shared_ptr<MixNotice>>;

  std::vector<std::shared_ptr<EMConversation>> messageArray;  // newest first, as the chat kit lists them
  std::vector<std::shared_ptr<MixNotice>> noticeArray;
  std::vector<Item> sortedArray;  // held for the owner; sortData does not fill it

  // Nothing when both lists are empty. Without conversations, the notices newest
  // first; otherwise each notice in turn goes before the first entry of the merged
  // list that is not later than it (a conversation at the time of its latest
  // message, 0 without one), or to the end.
  std::optional<std::vector<Item>> sortData() const;

  // The merge on times alone: entries as (is a notice, index in its list).
  static std::vector<std::pair<bool, size_t>> mergedOrder(const std::vector<int64_t>& conversationTimes,
                                                          const std::vector<int64_t>& noticeTimes);
};
