#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class rssAreaInfo;
class rssCatagoryInfo;
class rssSiteInfo;

// One reply of the source markets (recommended sources, categories, areas, a
// category's or an area's sources) as the older parser reads it: its sources (an
// item without a source id is none), categories and areas in the reply's order, and
// its page count (0 when it has none).
struct SourceListReply {
  std::vector<std::shared_ptr<rssSiteInfo>> sites;
  std::vector<std::shared_ptr<rssCatagoryInfo>> categories;
  std::vector<std::shared_ptr<rssAreaInfo>> areas;
  int64_t pages = 0;

  bool empty() const { return sites.empty() && categories.empty() && areas.empty(); }

  // The blocking fetch and parse of the reply at `address` (`parseKind` of the older
  // parser); an empty reply for an empty address or a failed request. Off the main
  // thread.
  static SourceListReply fetch(const std::string& address, int64_t parseKind);
};
