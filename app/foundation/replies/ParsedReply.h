#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/replies/ParsedItem.h"

// What the readers of one reply fill, and the little they need to know besides
// the reply: the request address, the hosts some records are completed with, and
// whether the parse has been abandoned.
class ParsedReply {
 public:
  std::vector<ParsedItem> infoArray;
  int64_t totalResultPages = 0;
  std::string content;
  std::string pubDate;

  std::string requestUrl;
  std::string fullTextDomain;      // host of the unit's full-text search
  std::string newspaperCoverHost;  // "http://host" the newspaper cover paths are joined to
  const std::atomic<bool>* interrupted = nullptr;

  bool isInterrupted() const { return interrupted != nullptr && interrupted->load(); }

  template <class Record>
  std::shared_ptr<Record> add() {
    auto record = std::make_shared<Record>();
    infoArray.emplace_back(record);
    return record;
  }
  void addValue(Json value) { infoArray.emplace_back(std::move(value)); }

  // Fills one new Record per item of `list` (nothing when it is no list) and
  // stops as soon as the parse is abandoned.
  template <class Record, class Fill>
  void readList(const Json& list, Fill fill) {
    if (!list.is_array()) return;
    for (const Json& item : list) {
      if (isInterrupted()) return;
      fill(item, *add<Record>());
    }
  }
};
