#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/group/data/GroupAPIResult.h"
#include "platform/core/Json.h"

class ReplyMyInfo;

// The reply shapes the group operations share: how a reply map becomes the
// operation's result. Private to the group client.
namespace group_api_shapes {

using Reply = std::optional<Json>;
using Result = std::optional<GroupAPIResult>;

// `result` as the envelope reads it: a number, decimal text or flag, non-zero.
bool succeeded(const Json& reply);
// `result` equal to 1 (the join-request lookups).
bool resultIsOne(const Json& reply);
// `data` when it is an object, else nullptr; `list` of it when an array.
const Json* dataObject(const Json& reply);
const Json* dataList(const Json& reply);
// The last page: the page asked for is `pageCount`, or fewer entries than asked.
bool isLastPage(const Json& data, int64_t page, size_t entries, int64_t pageSize);
// A refused reply as it came: its values the reply's own.
Result refusal(const Json& reply);

Result verdict(const Reply& reply);
Result oneGroup(const Reply& reply);
Result groupPage(const Reply& reply, int64_t page, int64_t pageSize);
Result memberPage(const Reply& reply, int64_t page, bool filterManager, bool readPuid);
Result topicPage(const Reply& reply, const std::string& groupId);
Result replyPage(const Reply& reply);
Result feedPage(const Reply& reply, const std::function<std::shared_ptr<ReplyMyInfo>(const Json&)>& parse);
Result searchedFeedPage(const Reply& reply);

}  // namespace group_api_shapes
