#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/PagedList.h"
#include "platform/core/Json.h"

class MessageInfo;

// One answer of the server-message list as the list and its search read it: the
// page's messages (nothing when the answer's `data` is no list), the server's
// text and the counts the answer carried.
struct MessagePage {
  std::optional<std::vector<std::shared_ptr<MessageInfo>>> data;
  std::string msg;
  std::optional<int64_t> totalPage;
  std::optional<int64_t> totalCount;
  std::optional<int64_t> allNoRead;
  std::optional<int64_t> updateTime;

  // An answer that is no dictionary gives no data and no text.
  static MessagePage fromReply(const std::optional<Json>& reply);
};

// The paging of a server-message list on the shared list model: every message
// id listed once, the page count taken from any answer that says it (a failed one
// too), and a pull-up that asks for nothing once the pages said are loaded, rows
// or none. Main thread only.
class MessagePaging : public PagedList<std::shared_ptr<MessageInfo>> {
 public:
  static constexpr int64_t kPageSize = 20;

  MessagePaging();
  // The page to ask for, marking the request as running; nothing while one runs
  // or when every page is loaded. `restart` starts again at page 1.
  std::optional<int64_t> begin(bool restart);
  // The answer to the page begun: a failure when it holds no list, else its
  // messages (page 1 replaces the list; ids listed already are left out, the rest
  // are the last `lastAdded()` items).
  Outcome finish(const MessagePage& page);
  // The page last asked for: the one an answer being handed over belongs to.
  int64_t askedPage() const { return asked_; }

 private:
  int64_t asked_ = 1;
};
