#pragma once

#include <cstdint>
#include <string>

class rssNewsInfo;

// The full text of one news item from the network: the item's own page (one GET, a
// 200 reply with a body, kept in the news cache under the item's source), or for a
// source of the client's own interface the detail answer, kept in the cache under the
// id it answers for. Blocking; run off the main thread.
class NewsFullTextFetch {
 public:
  struct Result {
    bool ok = false;
    bool sameItem = true;  // a detail answer for the asked item
    std::string fullText;
    std::string link;
  };

  // The page at `link` (nothing for an empty one); stores nothing.
  static Result itemPage(const std::string& link, double timeout);
  // The item's text: its page at `address`, or with `native` the detail answer at
  // `address` read as the source's kind (`siteType`), cached under `cacheSite`.
  static Result fullText(const rssNewsInfo& asked, bool native, const std::string& address, int64_t siteType,
                         const std::string& cacheSite, double timeout);
};
