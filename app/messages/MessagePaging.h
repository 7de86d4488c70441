#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The paging of a server-message list: one request at a time, the next page to
// ask for, the page count of the last answer (at least 1), and the merge that
// lists every message id once. Main thread only.
class MessagePaging {
 public:
  static constexpr int64_t kPageSize = 20;

  // The page to ask for, marking the request as running; nothing while one runs
  // or when every page is loaded. `restart` starts again at page 1.
  std::optional<int64_t> begin(bool restart);
  void finish() { loading_ = false; }
  bool loading() const { return loading_; }
  // The answer's page count, raised to 1.
  void takeTotal(const MessagePage& page);
  // A page that arrived: page 1 empties `list` first; messages already listed
  // (same id) are skipped; the next page is one further. Answers the messages added.
  std::vector<std::shared_ptr<MessageInfo>> apply(std::vector<std::shared_ptr<MessageInfo>>& list,
                                                  const std::vector<std::shared_ptr<MessageInfo>>& page);
  // Whether a pull-up may ask for more.
  bool hasMore() const { return totalPages_ >= currentPage_; }

  int64_t currentPage() const { return currentPage_; }
  int64_t totalPages() const { return totalPages_; }

 private:
  int64_t currentPage_ = 1;
  int64_t totalPages_ = 1;
  bool loading_ = false;
};
