/*
 * Assembles the request addresses and query fragments of the browsing screens by plain string
 * building, with no network access and no state. The channel and language codes pick the host and
 * the parameter names, which differ between services. Functions ending in Url return a whole
 * address, or an empty string where a code is not handled; those ending in Condition return a
 * fragment that starts with "&" and must be appended to an existing query.
 */
#include "app/academic/data/AcademicBrowseRequests.h"

#include "app/academic/data/AcademicSearchRequests.h"

namespace {

std::string browseValue(const std::string& text) { return AcademicSearchRequests::EncodeUTF8Str(text); }

// Starts and ends with a slash, so a bare domain goes in front and a page name behind with nothing
// between.
constexpr const char* kBrowseJsonPath = "/views/specific/mobilejson/";

}  // namespace

std::string AcademicBrowseRequests::categoryUrl(int64_t channel, int64_t page, const AcademicSearchSites& sites) {
  switch (channel) {
    case 1:
      return "http://" + sites.bookDomain + kBrowseJsonPath + "bookclassifybyjson.jsp";
    case 2:
      return "http://" + sites.jourDomain + kBrowseJsonPath + "jourclassifybyjson.jsp";
    case 3:
      return "http://" + sites.npDomain + kBrowseJsonPath + "searchNPInfobyjson.jsp?tag=npclassify&page=" +
             std::to_string(page);
    case 5:
      return sites.videoCatalogueHost + "/ipad/getdata.aspx?action=cate&u=&type=1";
    default:
      return {};
  }
}

std::string AcademicBrowseRequests::journalListUrl(const std::string& catagoryID, int64_t page, int64_t language,
                                                   const AcademicSearchSites& sites) {
  return "http://" + sites.engDomain + "/magguide?go=magsearch&isort=0&f=" + browseValue(catagoryID) +
         "&json=mjson&size=" + std::to_string(kJournalsPerPage) + "&pages=" + std::to_string(page) +
         "&choren=" + (language == 1 ? "1" : "0") + "&unitid=" + browseValue(sites.unitId);
}

std::string AcademicBrowseRequests::journalYearsUrl(const std::string& magid, int64_t language,
                                                    const AcademicSearchSites& sites) {
  // Language 1 uses the other host and page; any other value falls to the jourDomain one. Both
  // addresses end in a magid parameter, which journalIssuesUrl relies on when it appends "&year=".
  if (language == 1)
    return "http://" + sites.engDomain + kBrowseJsonPath + "searchFMagYearByJson.jsp?magid=" + browseValue(magid);
  return "http://" + sites.jourDomain + kBrowseJsonPath + "searchJourInfobyjson.jsp?magid=" + browseValue(magid);
}

std::string AcademicBrowseRequests::journalIssuesUrl(const std::string& magid, const std::string& year,
                                                     int64_t language, const AcademicSearchSites& sites) {
  return journalYearsUrl(magid, language, sites) + "&year=" + browseValue(year);
}

std::string AcademicBrowseRequests::journalIssueCondition(const std::string& magid, const std::string& year,
                                                          const std::string& issue, int64_t language) {
  // The year's parameter name depends on the language: for year 2012, language 1 gives
  // "&sectyear=2012" and any other "&year=2012".
  return "&jourid=" + browseValue(magid) + (language == 1 ? "&sectyear=" : "&year=") + browseValue(year) +
         "&qihao=" + browseValue(issue);
}

std::string AcademicBrowseRequests::publicationPageUrl(int64_t channel, int64_t language, const std::string& id,
                                                       int64_t page, const AcademicSearchSites& sites) {
  const std::string pages = std::to_string(page), size = std::to_string(kArticlesPerPage);
  // Here the language must be exactly 0 or 1 for a journal; another value reaches the empty return
  // at the end. Newspapers ignore it. The page parameter is "Pages" for journals but "page" for
  // newspapers.
  if (channel == 2 && language == 0)
    return "http://" + sites.jourDomain + kBrowseJsonPath + "searchJourInfobyjson.jsp?showinfo=true&magid=" +
           browseValue(id) + "&Pages=" + pages + "&jpagesize=" + size + "&unitid=" + browseValue(sites.rzFid);
  if (channel == 2 && language == 1)
    return "http://" + sites.engDomain + kBrowseJsonPath + "searchLatestFJourByJourid.jsp?magid=" + browseValue(id) +
           "&Pages=" + pages + "&jpagesize=" + size + "&unitid=" + browseValue(sites.rzFid);
  if (channel == 3)
    return "http://" + sites.npDomain + kBrowseJsonPath + "searchNPInfobyjson.jsp?showinfo=true&npid=" +
           browseValue(id) + "&page=" + pages + "&jpagesize=" + size;
  return {};
}

std::string AcademicBrowseRequests::newspaperDatesUrl(const std::string& npid, int year, int month,
                                                      const AcademicSearchSites& sites) {
  std::string url = "http://" + sites.npDomain + kBrowseJsonPath + "searchNpDatebyjson.jsp?npid=" + browseValue(npid);
  if (year > 0) url += "&year=" + std::to_string(year);
  // A month counts only together with a year: (2012, 5) adds "&year=2012&month=5", while (0, 5)
  // adds nothing and so asks for the years.
  if (year > 0 && month > 0) url += "&month=" + std::to_string(month);
  return url;
}

std::string AcademicBrowseRequests::newspaperDayCondition(const std::string& npid, const std::string& dateText) {
  return "&np_id=" + browseValue(npid) + "&date=" + browseValue(dateText);
}
