#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/academic/data/AcademicHit.h"

class AcademicBrowseFetch;

// The academic home's hot lists: recommended books, the unit's hot journals and
// newspapers, the video catalogue's hot series. The hosts are settings; the unit id
// goes in as one encoded component.
class AcademicHotLists {
 public:
  struct Hosts {
    std::string bookRecommendHost;  // base addresses with their scheme, no trailing "/"
    std::string groupHotInfoHost;
    std::string videoCatalogueHost;
    std::string unitId;
    static Hosts current();
  };

  // The hot list's address of a channel (1, 2, 3, 5); "" for the others.
  static std::string hotUrl(int64_t channel, const Hosts& hosts);
  // One blocking load: the records, none on any failure.
  static std::vector<AcademicHit> load(AcademicBrowseFetch& fetch, int64_t channel, const Hosts& hosts);
};
