/*
 * Turns a raw server reply into a MessagePage and keeps the paging state of one message list.
 * begin() hands out a page number and blocks further loads until finish(). apply() merges the page
 * that arrived and moves currentPage_ on, so a load that ends without apply() asks for the same
 * page next time.
 */
#include "app/messages/MessagePaging.h"

#include <algorithm>

#include "app/chat/records/MessageInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace message_paging_detail {

// A count the client copied over: a number, or a text that holds one; the empty
// text it puts for a missing count reads as none.
std::optional<int64_t> messagePageCount(const Json& reply, const char* key) {
  const Json* value = DictionaryValues::member(reply, key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string() && value->get_ref<const std::string&>().empty()) return std::nullopt;
  // Arrays and objects are turned away here, so the conversion below sees only scalars.
  if (!value->is_number() && !value->is_string() && !value->is_boolean()) return std::nullopt;
  return JsonValues::integer(*value);
}

}  // namespace message_paging_detail

MessagePage MessagePage::fromReply(const std::optional<Json>& reply) {
  namespace detail = message_paging_detail;
  MessagePage page;
  if (!reply || !reply->is_object()) return page;
  if (const Json* data = DictionaryValues::member(*reply, "data")) page.data = MessageInfo::listFromJson(*data);
  if (const Json* msg = DictionaryValues::member(*reply, "msg")) page.msg = JsonValues::text(*msg).value_or("");
  page.totalPage = detail::messagePageCount(*reply, "totalPage");
  page.totalCount = detail::messagePageCount(*reply, "totalCount");
  page.allNoRead = detail::messagePageCount(*reply, "allNoRead");
  page.updateTime = detail::messagePageCount(*reply, "updateTime");
  return page;
}

std::optional<int64_t> MessagePaging::begin(bool restart) {
  if (loading_) return std::nullopt;
  if (restart) currentPage_ = 1;
  // After page 3 of 3 is applied, currentPage_ is 4 and nothing more is asked. A restart passes,
  // since the total is kept at 1 or more.
  if (currentPage_ > totalPages_) return std::nullopt;
  loading_ = true;
  return currentPage_;
}

void MessagePaging::takeTotal(const MessagePage& page) {
  // An answer without a count leaves the former total in place.
  if (page.totalPage) totalPages_ = std::max<int64_t>(1, *page.totalPage);
}

std::vector<std::shared_ptr<MessageInfo>> MessagePaging::apply(std::vector<std::shared_ptr<MessageInfo>>& list,
                                                               const std::vector<std::shared_ptr<MessageInfo>>& page) {
  if (currentPage_ == 1) list.clear();
  std::vector<std::shared_ptr<MessageInfo>> added;
  for (const auto& message : page) {
    // The search covers messages pushed earlier in this loop, so an id repeated within one page is
    // caught too. Both lists must hold no null pointers.
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [&](const auto& shown) { return shown->messageId == message->messageId; });
    if (listed) continue;
    list.push_back(message);
    added.push_back(message);
  }
  // Comes last because the test for page 1 above needs the number that was asked for. It also
  // moves on when the page was empty.
  ++currentPage_;
  return added;
}
