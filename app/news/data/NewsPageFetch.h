#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class rssNewsInfo;

// One page of a news source from the network: the items with what the news cache
// keeps of them (read marks, the full text of an unchanged link), stored back in the
// cache under the source's id. Blocking; run off the main thread.
class NewsPageFetch {
 public:
  struct Page {
    bool opened = true;          // the news cache could be opened
    bool fromNetwork = false;
    std::vector<std::shared_ptr<rssNewsInfo>> items;
    int64_t pageCount = 0;       // the reply's, or the cache's
  };

  // Nothing from the network while it is unreachable (fromNetwork false).
  static Page networkPage(const std::string& address, int64_t parserKind, const std::string& siteUUID);
};
