#pragma once

#include <cstdint>
#include <string>

struct AcademicSearchSites;

// The addresses of the browsing screens: a channel's categories, a category's
// journals, a journal's years and issues, the articles of a journal or newspaper,
// a newspaper's issue years, months and days, and the ready conditions the results
// screen gets for a browsed issue or day. Every id, year, issue and date goes in as
// one encoded component.
class AcademicBrowseRequests {
 public:
  static constexpr int64_t kJournalsPerPage = 15;
  static constexpr int64_t kArticlesPerPage = 24;

  // Categories of books (1), journals (2), all newspapers (3, paged) and video
  // subjects (5); "" for other channels.
  static std::string categoryUrl(int64_t channel, int64_t page, const AcademicSearchSites& sites);
  static std::string journalListUrl(const std::string& catagoryID, int64_t page, int64_t language,
                                    const AcademicSearchSites& sites);
  // A journal's years, or the issues of one year when `year` is given.
  static std::string journalYearsUrl(const std::string& magid, int64_t language, const AcademicSearchSites& sites);
  static std::string journalIssuesUrl(const std::string& magid, const std::string& year, int64_t language,
                                      const AcademicSearchSites& sites);
  static std::string journalIssueCondition(const std::string& magid, const std::string& year,
                                           const std::string& issue, int64_t language);
  // A page of a journal's (channel 2) or newspaper's (3) articles; "" for another
  // channel or language.
  static std::string publicationPageUrl(int64_t channel, int64_t language, const std::string& id, int64_t page,
                                        const AcademicSearchSites& sites);
  // A newspaper's issue years; months of a year (month 0); days of a month.
  static std::string newspaperDatesUrl(const std::string& npid, int year, int month, const AcademicSearchSites& sites);
  static std::string newspaperDayCondition(const std::string& npid, const std::string& dateText);
};
