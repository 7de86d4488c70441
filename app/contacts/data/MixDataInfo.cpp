/*
 * Merges conversations and notices into one newest-first order. sortData reduces both to bare
 * times, mergedOrder places those times, and the resulting (is notice, index) pairs are turned
 * back into the objects. Both time lists must therefore keep the length and order of their source
 * arrays.
 */
#include "app/contacts/data/MixDataInfo.h"

#include <algorithm>

#include "platform/core/Strings.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"

std::vector<std::pair<bool, size_t>> MixDataInfo::mergedOrder(const std::vector<int64_t>& conversationTimes,
                                                              const std::vector<int64_t>& noticeTimes) {
  std::vector<std::pair<bool, size_t>> merged;
  if (conversationTimes.empty()) {
    for (size_t i = 0; i < noticeTimes.size(); ++i) merged.emplace_back(true, i);
    std::stable_sort(merged.begin(), merged.end(), [&noticeTimes](const auto& a, const auto& b) {
      return noticeTimes[a.second] > noticeTimes[b.second];
    });
    return merged;
  }
  for (size_t i = 0; i < conversationTimes.size(); ++i) merged.emplace_back(false, i);
  const auto timeOf = [&](const std::pair<bool, size_t>& entry) {
    return entry.first ? noticeTimes[entry.second] : conversationTimes[entry.second];
  };
  // With conversations at 50 and 30 and notices at 40 and 50, the first pass gives 50, notice 40,
  // 30; the second puts notice 50 in front. On an equal time the newcomer goes first.
  for (size_t n = 0; n < noticeTimes.size(); ++n) {
    const auto place =
        std::find_if(merged.begin(), merged.end(), [&](const auto& entry) { return timeOf(entry) <= noticeTimes[n]; });
    merged.insert(place, {true, n});
  }
  return merged;
}

std::optional<std::vector<MixDataInfo::Item>> MixDataInfo::sortData() const {
  if (messageArray.empty() && noticeArray.empty()) return std::nullopt;
  std::vector<int64_t> conversationTimes;
  for (const auto& conversation : messageArray) {
    // A null entry or a conversation without messages still pushes 0, so the indexes stay aligned.
    const auto latest = conversation ? conversation->latestMessage() : nullptr;
    conversationTimes.push_back(latest ? latest->timestamp() : 0);
  }
  std::vector<int64_t> noticeTimes;
  for (const auto& notice : noticeArray)
    noticeTimes.push_back(notice ? Strings::integerValue(notice->insertTime()) : 0);
  std::vector<Item> sorted;
  for (const auto& [isNotice, index] : mergedOrder(conversationTimes, noticeTimes)) {
    if (isNotice) {
      sorted.emplace_back(noticeArray[index]);
    } else {
      sorted.emplace_back(messageArray[index]);
    }
  }
  return sorted;
}
