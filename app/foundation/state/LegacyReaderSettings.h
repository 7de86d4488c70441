#pragma once

#include <string>

// The hosts that some records of the older path are completed with.
class LegacyReaderSettings {
 public:
  // Settings key (under the search-service hosts) of the newspaper-cover image host.
  static constexpr const char* kNewspaperCoverDomainKey = "npCoverDomain";

  // Host of the unit's full-text search, put before chapter addresses.
  static std::string fullTextDomain();
  // "http://<host>" of the newspaper-cover images, or "" when no host is set.
  static std::string newspaperCoverHost();
};
