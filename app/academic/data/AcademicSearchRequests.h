#pragma once

#include <cstdint>
#include <string>

class academicSearchStatus;

// The hosts the academic search talks to: the search sites and the video catalogue
// are product settings, the unit id is the signed-in user's.
struct AcademicSearchSites {
  std::string bookDomain;
  std::string engDomain;
  std::string jourDomain;
  std::string npDomain;
  std::string qwDomain;
  std::string webDomain;
  std::string unitId;
  std::string rzFid;  // the user's own unit id on the search service
  std::string videoCatalogueHost;  // a base address with its scheme, no trailing "/"

  static AcademicSearchSites current();
};

// Turns a search state into the addresses of one page of hits, of the video
// catalogue's count and page, and of the search log. Every value a user typed goes
// in as one encoded component, so "&", "=", "+" and "#" of the words stay words.
class AcademicSearchRequests {
 public:
  static constexpr double kSearchLogTimeOut = 20.0;

  // The words encoded as one query component, their bytes taken as UTF-8.
  static std::string EncodeUTF8Str(const std::string& text);
  // The next page of the JSON channels; "" when the state names no request.
  static std::string getSearchUrl(const academicSearchStatus& status, const AcademicSearchSites& sites);
  // The video catalogue's hit count (asked on page 1) and page of series; "" when
  // the state is neither a keyword search nor a subject, or the words have no
  // GB18030 form.
  static std::string videoCountUrl(const academicSearchStatus& status, const AcademicSearchSites& sites);
  static std::string videoPageUrl(const academicSearchStatus& status, const AcademicSearchSites& sites);
  // The search log of a keyword search in books, journals, newspapers or theses;
  // "" for the other channels.
  static std::string searchLogUrl(const academicSearchStatus& status, const AcademicSearchSites& sites);
  // Hits a page of the channel holds.
  static int64_t pageSize(int64_t channel);
  // No further page to pull up: fewer than 10 hits in all, or as many as the total.
  static bool listComplete(size_t hitCount, int64_t totalRecords);
};
