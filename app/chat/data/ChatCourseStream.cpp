/*
 * Pages through a class's messages with one request at a time. `load` marks the stream busy and
 * fetches on a global queue; `take` then clears the mark, reads the answer through `pageOf` and
 * moves `offset_` on before the screen is told. `offset_`, `loading_` and `allLoaded_` are changed
 * only in these two methods.
 */
#include "app/chat/data/ChatCourseStream.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

std::shared_ptr<ChatCourseStream> ChatCourseStream::make(std::string classId, Fetch fetch) {
  if (!fetch) fetch = ContactsAPI::getChatCourseMessageListWithClazzid;
  return std::make_shared<ChatCourseStream>(Passkey{}, std::move(classId), std::move(fetch));
}

ChatCourseStream::ChatCourseStream(Passkey, std::string classId, Fetch fetch)
    : classId_(std::move(classId)), fetch_(std::move(fetch)) {}

int64_t ChatCourseStream::itemTime(const Json& item) {
  if (!item.is_object()) return 0;
  const auto found = item.find(TransmitAttachment::kChatCourseKey);
  if (found == item.end() || !found->is_object()) return 0;
  const Json* value = DictionaryValues::member(*found, "msgTime");
  return value && !value->is_null() ? JsonValues::integer(*value) : 0;
}

ChatCourseStream::Page ChatCourseStream::pageOf(const std::optional<Json>& answer, bool older, bool& more) {
  Page page;
  page.older = older;
  const Json* data = answer && answer->is_object() ? DictionaryValues::member(*answer, "data") : nullptr;
  if (!data || !data->is_array()) {
    page.failed = true;
    return page;
  }
  page.items.assign(data->begin(), data->end());
  // Items without a time count as 0 and so come first.
  std::stable_sort(page.items.begin(), page.items.end(),
                   [](const Json& a, const Json& b) { return itemTime(a) < itemTime(b); });
  const Json* flag = DictionaryValues::member(*answer, "more");
  more = flag && JsonValues::flag(*flag);
  return page;
}

bool ChatCourseStream::load(bool older, PageShown shown) {
  if (loading_) return false;
  loading_ = true;
  // The fetch works on copies and `take` is reached through a weak pointer, so a pending request
  // does not keep the stream alive.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [fetch = fetch_, classId = classId_, offset = std::to_string(offset_)] {
        return fetch(classId, std::to_string(kLimit), offset);
      },
      [weak = weak_from_this(), older, shown = std::move(shown)](const auto& answer) {
        if (const auto stream = weak.lock()) stream->take(answer, older, shown);
      });
  return true;
}

void ChatCourseStream::take(const std::optional<Json>& answer, bool older, const PageShown& shown) {
  // Cleared before `shown` runs, so the screen may call `load` again from inside it.
  loading_ = false;
  bool more = false;
  const Page page = pageOf(answer, older, more);
  // A failed page leaves both values as they were, and the next load asks from the same offset.
  // After pages of 10 and 7 items the offset is 17.
  if (!page.failed) {
    allLoaded_ = !more;
    offset_ += page.items.size();
  }
  if (shown) shown(page);
}
