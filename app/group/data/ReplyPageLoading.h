#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ReplyInfo;

// The loading of a notice's or a note's reply pages, both pages alike: on a worker
// the page the service answered with the ids of the user's friends, then on the main
// thread its merge into the listed replies. The page numbers are `TopicReplyPaging`'s.
class ReplyPageLoading {
 public:
  struct Page {
    int64_t totalPage = 0;
    int64_t totalResult = 0;
    std::vector<std::shared_ptr<ReplyInfo>> replyList;
    std::set<std::string> friendIds;
  };

  // On a worker: the answer (a list with `totalPage`, `totalResult` and
  // `replyList`), with the friends of `uid` asked only when there is one.
  template <typename List>
  static std::optional<Page> withFriends(std::optional<List> answer, const std::string& uid) {
    if (!answer) return std::nullopt;
    Page page;
    page.totalPage = answer->totalPage;
    page.totalResult = answer->totalResult;
    page.replyList = std::move(answer->replyList);
    page.friendIds = friendIds(uid);
    return page;
  }
  // The ids the service lists as the user's friends; none when it refuses.
  static std::set<std::string> friendIds(const std::string& uid);

  // On the main thread: page 1 clears the list; a page asked again replaces the
  // replies it repeats and the rest follow in its order (with `takeReplies` off the
  // list keeps what it has); every listed author who is a friend is marked.
  static void merge(std::vector<std::shared_ptr<ReplyInfo>>& rows, const Page& page, int64_t pageNumber,
                    bool takeReplies = true);
};
