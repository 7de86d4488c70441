/*
 * Builds request addresses by joining strings, sending nothing itself. The search state chooses
 * the shape: browse type first, then channel, then language, sort order and filter. An empty
 * string means that the state has no request, and callers test for it before connecting. Hosts and
 * ids come in through AcademicSearchSites, so apart from current() the results depend on the
 * arguments alone. Page sizes are written into the addresses and repeated in pageSize(), so the
 * two must change together.
 */
#include "app/academic/data/AcademicSearchRequests.h"

#include <optional>

#include "app/academic/data/records/academicSearchStatus.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

using S = academicSearchStatus;

// Zero and negative fields mean no restriction: 0 gives "all", 3 gives "3".
std::string academicFieldText(int64_t field) { return field <= 0 ? "all" : std::to_string(field); }

// The JSON channels' keyword-search base by channel and language; "" when there is none.
std::string academicSearchBase(const S& status, const AcademicSearchSites& sites) {
  // Any language value but 1 uses the channel's own site. Each base already holds "?" and ends in
  // a parameter value, so whatever is appended must begin with "&".
  const bool foreign = status.languageType == 1;
  switch (status.channelType) {
    case S::kBooks:
      return foreign ? "http://" + sites.engDomain + "/searchFBook?channel=searchFBook&json=mjson&jpagesize=24"
                     : "http://" + sites.bookDomain +
                           "/search?channel=search&json=mjson&searchtype=1&ecode=utf-8&jpagesize=24";
    case S::kJournals:
      return foreign ? "http://" + sites.engDomain + "/searchFJour?channel=searchFJour&json=mjson&jpagesize=24&unitid=" +
                           AcademicSearchRequests::EncodeUTF8Str(sites.unitId)
                     : "http://" + sites.jourDomain +
                           "/searchJour?channel=searchJour&json=mjson&searchtype=0&ecode=utf-8&jpagesize=24&unitid=" +
                           AcademicSearchRequests::EncodeUTF8Str(sites.unitId);
    case S::kNewspapers:
      // Newspapers have no foreign search; the empty base makes getSearchUrl return "" as well.
      if (foreign) return {};
      return "http://" + sites.npDomain + "/searchNP?channel=searchNP&json=mjson&searchtype=0&ecode=utf-8&jpagesize=24";
    default:
      return {};
  }
}

// Parameter name and values differ by channel and language, so they cannot be shared: by time is
// "&Sort=3" for books in language 0 but "&Sort=pubyear" in language 1. Languages other than 0 and
// 1 get no sort part.
std::string academicSortPart(const S& status) {
  const bool byTime = status.sortedType == 1;
  const bool foreign = status.languageType == 1;
  switch (status.channelType) {
    case S::kBooks:
      if (status.languageType == 0) return byTime ? "&Sort=3" : "&Sort=0";
      if (foreign) return byTime ? "&Sort=pubyear" : "&Sort=";
      return {};
    case S::kJournals:
      if (status.languageType == 0) return byTime ? "&isort=1" : "&isort=0";
      if (foreign) return byTime ? "&isort=1" : "&Sort=0";
      return {};
    case S::kNewspapers:
      if (status.languageType == 0) return byTime ? "&isort=1" : "&isort=2";
      return {};
    default:
      return {};
  }
}

std::string academicPages(int64_t page) { return std::to_string(page); }

// The words' GB18030 bytes as one component; nothing without a GB18030 form.
std::optional<std::string> academicVideoWords(const std::string& words) {
  // The video catalogue gets its words as GB18030 bytes, unlike the JSON channels, which get
  // UTF-8. Without a value both video addresses come out empty.
  return TextEncoding::percentEscapedGB18030(words, Strings::kURLReservedCharacters);
}

}  // namespace

// Takes a snapshot of the settings; a later change of user or setting shows up in the next call,
// not in a copy already held.
AcademicSearchSites AcademicSearchSites::current() {
  AcademicSearchSites sites;
  sites.bookDomain = OpacUserConfigInfo::getBookDomain();
  sites.engDomain = OpacUserConfigInfo::getEngDomain();
  sites.jourDomain = OpacUserConfigInfo::getJourDomain();
  sites.npDomain = OpacUserConfigInfo::getNpDomain();
  sites.qwDomain = OpacUserConfigInfo::getQwDomain();
  sites.webDomain = OpacUserConfigInfo::getWebDomain();
  sites.unitId = OpacUserConfigInfo::getFacilityIDString();
  sites.rzFid = BaseUserConfigInfo::getrzFidString();
  std::string host = ConfigUtil::StringWithKey("videoCatalogueHost", "videoHosts");
  while (!host.empty() && host.back() == '/') host.pop_back();
  sites.videoCatalogueHost = host;
  return sites;
}

std::string AcademicSearchRequests::EncodeUTF8Str(const std::string& text) {
  return GlobalEncoder::URLEncodedBytes(text);
}

// Keyword search covers books, journals, newspapers, chapters and theses; browsing covers books,
// journals and newspapers. Other combinations give "". Videos have their own two functions.
std::string AcademicSearchRequests::getSearchUrl(const S& status, const AcademicSearchSites& sites) {
  const std::string page = academicPages(status.currPageNum);
  if (status.browseType == S::kKeywordSearch) {
    switch (status.channelType) {
      case S::kBooks:
      case S::kJournals:
      case S::kNewspapers: {
        const std::string base = academicSearchBase(status, sites);
        if (base.empty()) return {};
        std::string query;
        // Within results the filter words take the "sw" place and the searched words move into
        // "allsw", after an encoded "#," and their field. With filter "b" in field 2, words "a" in
        // field 0 and page 1 the query is "&Field=2&sw=b&allsw=%23%2Calla&bCon=y&Pages=1".
        if (status.searchType == S::kWithinResults) {
          query = "&Field=" + academicFieldText(status.filterField) + "&sw=" + EncodeUTF8Str(status.filterWords) +
                  "&allsw=%23%2C" + academicFieldText(status.searchField) + EncodeUTF8Str(status.searchWords) +
                  "&bCon=y&Pages=" + page;
        } else {
          query = "&Field=" + academicFieldText(status.searchField) + "&sw=" + EncodeUTF8Str(status.searchWords) +
                  "&Pages=" + page;
        }
        return base + query + academicSortPart(status);
      }
      // This service names its parameters differently, "Page" and "ps" instead of "Pages" and
      // "jpagesize", and returns 50 hits a page. Field, filter and sort order are not sent.
      case S::kChapters:
        return "http://" + sites.qwDomain + "/json?channel=goqw.jsp&ecode=utf-8&sw=" + EncodeUTF8Str(status.searchWords) +
               "&xc=json&Page=" + page + "&ps=50";
      // Theses are asked of the journal domain; there is no domain of their own. Field, filter and
      // sort order are not sent here either.
      case S::kTheses:
        return "http://" + sites.jourDomain +
               "/searchThesis?channel=searchThesis&json=mjson&searchtype=0&ecode=utf-8&sw=" +
               EncodeUTF8Str(status.searchWords) + "&Pages=" + page + "&jpagesize=24";
      default:
        return {};
    }
  }
  if (status.browseType == S::kBrowsing) {
    switch (status.channelType) {
      case S::kBooks:
        // Sorting by time needs the fuller form with an empty "sw"; the other orders leave the
        // sort to the site. The language is not looked at when browsing books.
        if (status.sortedType == 1)
          return "http://" + sites.bookDomain + "/search?channel=search&json=mjson&Pages=" + page +
                 "&fenleiID=" + EncodeUTF8Str(status.catagoryID) + "&sw=&searchtype=1&Sort=3&jpagesize=24";
        return "http://" + sites.bookDomain + "/search?channel=search&json=mjson&Pages=" + page +
               "&fenleiID=" + EncodeUTF8Str(status.catagoryID) + "&jpagesize=24";
      case S::kJournals:
      case S::kNewspapers: {
        // searchCondition is appended as it stands, so it must start with "&"; encoding it again
        // would turn each "%" into "%25". The sort order is not added for these two channels.
        const std::string base = academicSearchBase(status, sites);
        if (base.empty()) return {};
        // The opener's fragment is already encoded value by value.
        return base + status.searchCondition + "&Pages=" + page;
      }
      default:
        return {};
    }
  }
  return {};
}

// Must select by the same words or subject as videoPageUrl, otherwise the count would not fit the
// pages.
std::string AcademicSearchRequests::videoCountUrl(const S& status, const AcademicSearchSites& sites) {
  if (status.browseType == S::kKeywordSearch) {
    const auto words = academicVideoWords(status.searchWords);
    // Words that cannot be written in GB18030 give no address, and fetchVideos then returns an
    // empty page without connecting.
    if (!words) return {};
    return sites.videoCatalogueHost + "/ipad/getdata.aspx?action=searchtopic&kw=" + *words + "&getcount=1";
  }
  if (status.browseType == S::kBrowsing)
    return sites.videoCatalogueHost + "/ipad/getdata.aspx?action=searchtopic&cate=" + EncodeUTF8Str(status.catagoryID) +
           "&getcount=1";
  return {};
}

std::string AcademicSearchRequests::videoPageUrl(const S& status, const AcademicSearchSites& sites) {
  const std::string page = academicPages(status.currPageNum);
  if (status.browseType == S::kKeywordSearch) {
    const auto words = academicVideoWords(status.searchWords);
    if (!words) return {};
    // The "count=10" here is the page size that pageSize() reports for videos; the subject address
    // below repeats it.
    return sites.videoCatalogueHost + "/ipad/getdata.aspx?action=searchtopic&count=10&kw=" + *words + "&page=" + page;
  }
  if (status.browseType == S::kBrowsing)
    return sites.videoCatalogueHost + "/ipad/getdata.aspx?action=searchtopic&count=10&cate=" +
           EncodeUTF8Str(status.catagoryID) + "&page=" + page;
  return {};
}

// Books, for example, log as classifyId 1 with bookDomain. searchNum is totalRecords as it stands
// at the call, so the total has to be in the state beforehand.
std::string AcademicSearchRequests::searchLogUrl(const S& status, const AcademicSearchSites& sites) {
  const char* classifyId = nullptr;
  // Points into sites, which outlives the call. Each case sets both pointers and the default
  // returns, so neither is null further down.
  const std::string* domain = nullptr;
  switch (status.channelType) {
    case S::kBooks: classifyId = "1"; domain = &sites.bookDomain; break;
    case S::kJournals: classifyId = "12"; domain = &sites.jourDomain; break;
    case S::kNewspapers: classifyId = "24"; domain = &sites.npDomain; break;
    case S::kTheses: classifyId = "16"; domain = &sites.jourDomain; break;
    default: return {};
  }
  // Encoded once and used twice, inside the formula and as "sw". The formula's fixed text is
  // already percent-encoded and must not go through the encoder again.
  const std::string words = EncodeUTF8Str(status.searchWords);
  // The formula reads "(所有字段=words)": all fields equal to the words.
  return "http://" + sites.webDomain + "/api/hisfav/search/addSearch.jspx?searchDomain=" + EncodeUTF8Str(*domain) +
         "&classifyId=" + classifyId + "&formula=%28%E6%89%80%E6%9C%89%E5%AD%97%E6%AE%B5%3D" + words +
         "%29&sw=" + words + "&ec=utf-8&searchNum=" + std::to_string(status.totalRecords);
}

// The values repeat "ps=50", "count=10" and "jpagesize=24" from the addresses above.
int64_t AcademicSearchRequests::pageSize(int64_t channel) {
  if (channel == S::kChapters) return 50;
  if (channel == S::kVideos) return 10;
  return 24;
}

// hitCount is the number of hits loaded so far, over all pages. 7 hits end the list whatever the
// total, 24 of 24 end it, and 24 of 100 leave more to load. The cast keeps the comparison between
// signed values.
bool AcademicSearchRequests::listComplete(size_t hitCount, int64_t totalRecords) {
  return hitCount < 10 || static_cast<int64_t>(hitCount) == totalRecords;
}
