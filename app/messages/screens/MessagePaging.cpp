#include "app/messages/screens/MessagePaging.h"

#include "app/chat/data/records/MessageInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace message_paging_detail {

// A count the client copied over: a number, or a text that holds one; the empty
// text it puts for a missing count reads as none.
std::optional<int64_t> messagePageCount(const Json& reply, const char* key) {
  const Json* value = DictionaryValues::member(reply, key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string() && value->get_ref<const std::string&>().empty()) return std::nullopt;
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

MessagePaging::MessagePaging() {
  listEachOnce([](const std::shared_ptr<MessageInfo>& listed, const std::shared_ptr<MessageInfo>& arrived) {
    return listed->messageId == arrived->messageId;
  });
}

std::optional<int64_t> MessagePaging::begin(bool restart) {
  if (!restart && !hasMore()) return std::nullopt;
  const std::optional<int64_t> page = restart ? beginReload() : beginLoadMore();
  if (page) asked_ = *page;
  return page;
}

MessagePaging::Outcome MessagePaging::finish(const MessagePage& page) {
  if (page.totalPage) takeTotalPages(*page.totalPage);
  if (!page.data) return PagedList::finish(asked_, std::nullopt, page.msg);
  return PagedList::finish(asked_, Page{*page.data, totalPages()});
}
