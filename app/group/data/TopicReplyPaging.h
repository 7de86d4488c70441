#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ReplyInfo;

// The arithmetic of a topic's reply pages: ten top-level replies a page, the page
// and list index of a floor (its place in the topic, 1 = the first reply), the
// page to ask for next, and the merge that keeps every reply listed once.
class TopicReplyPaging {
 public:
  static constexpr int64_t kPageSize = 10;

  // The page of floor `floor`: 0 for no floor, else floor / 10 rounded towards
  // zero, plus 1 when it does not end a page ("-100" gives -10).
  static int64_t getOrderReplyPageNum(const std::string& floor);
  // The floor's index on the one page a restart loaded, oldest or newest first;
  // 0 for no floor or an empty list, an index outside the list the last one.
  static int64_t getOrderReplyFloorAsce(const std::string& floor, size_t listed);
  static int64_t getOrderReplyFloorDesc(const std::string& floor, size_t listed);

  struct Request {
    size_t listed = 0;            // top-level replies in the list
    int64_t previous = 1;         // the page last asked for
    int64_t deleted = 0;          // replies removed since the last good page
    bool restart = false;         // start again from page 1 or the floor's page
    bool showOrderReply = false;  // the list opens at a floor
    std::string floor;
  };
  // The page to ask for.
  static int64_t pageNumber(const Request& request);
  // The page number after a failed request for `page`.
  static int64_t rolledBack(size_t listed, int64_t page, int64_t deleted);

  // Takes out of `list` every reply that comes again in `page` (its first listed
  // copy, one removal per new reply), then appends the page in its order.
  static void deleteSameDataWithArray(std::vector<std::shared_ptr<ReplyInfo>>& list,
                                      const std::vector<std::shared_ptr<ReplyInfo>>& page);
};
