/*
 * Merges a page of replies into the listed rows and marks the authors who are friends, from ids
 * fetched beforehand.
 */
#include "app/group/data/ReplyPageLoading.h"

#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/TopicReplyPaging.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"

std::set<std::string> ReplyPageLoading::friendIds(const std::string& uid) {
  const auto friends = GroupAPI::friendIdsOf(uid);
  return friends ? std::set<std::string>(friends->begin(), friends->end()) : std::set<std::string>{};
}

void ReplyPageLoading::merge(std::vector<std::shared_ptr<ReplyInfo>>& rows, const Page& page, int64_t pageNumber,
                             bool takeReplies) {
  // Does not depend on `takeReplies`: page 1 with it off leaves the list empty.
  if (pageNumber == 1) rows.clear();
  if (takeReplies && !page.replyList.empty()) {
    std::vector<std::shared_ptr<ReplyInfo>> fresh;
    for (const auto& reply : page.replyList)
      if (reply) fresh.push_back(reply);
    TopicReplyPaging::deleteSameDataWithArray(rows, fresh);
  }
  // Covers the older rows too, and only ever sets the mark, so a row keeps it when later ids lack
  // its author.
  for (const auto& reply : rows)
    if (page.friendIds.count(reply->createrID)) reply->isMyFriend = true;
}
