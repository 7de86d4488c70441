/*
 * Fetches one page of search hits, blocking its thread, and lets another thread interrupt it.
 * fetch() sends videos to an XML reader and the other channels to a JSON reader, and both paths
 * end in a Page of AcademicHit records. The readers live on the fetching thread's stack; the
 * pointers to them and the cancel flag are what the two threads share. Once cancelled, the object
 * refuses to start readers until reset() is called.
 */
#include "app/academic/data/AcademicSearchFetch.h"

#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/records/seriesInfo.h"
#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/academic/data/store/videoXmlParser.h"

AcademicSearchFetch::AcademicSearchFetch() = default;
AcademicSearchFetch::~AcademicSearchFetch() = default;

// Flag test and pointer store happen under the lock cancel() takes, so no cancel slips between
// them: it either comes first and false is returned, or comes later and finds the reader in its
// slot.
template <class Reader>
bool AcademicSearchFetch::publish(Reader* reader, Reader*& slot) {
  std::lock_guard lock(mutex_);
  if (cancelled_) return false;
  slot = reader;
  return true;
}

// The lock is held during the interrupt. The fetching thread needs the same lock to empty the
// slot, so the reader cannot be destroyed while it is being interrupted.
void AcademicSearchFetch::cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (jsonReader_) jsonReader_->InterruptPaser();
  if (xmlReader_) xmlReader_->InterruptPaser();
}

AcademicSearchFetch::Page AcademicSearchFetch::fetch(const academicSearchStatus& status,
                                                     const AcademicSearchSites& sites) {
  if (status.channelType == academicSearchStatus::kVideos) return fetchVideos(status, sites);
  const std::string url = AcademicSearchRequests::getSearchUrl(status, sites);
  if (url.empty()) return {};
  return fetchJson(url, sites);
}

AcademicSearchFetch::Page AcademicSearchFetch::fetchJson(const std::string& url, const AcademicSearchSites&) {
  jsonParser reader;
  reader.setRequestUrl(url);
  if (!publish(&reader, jsonReader_)) return {};
  const int64_t result = reader.parse();
  {
    // Must happen before the reader goes out of scope on return, or cancel() would reach a dead
    // object.
    std::lock_guard lock(mutex_);
    jsonReader_ = nullptr;
  }
  Page page;
  // The flag is checked again because a cancel may have come during or just after the parse; the
  // hits read so far are then dropped.
  if (result != 0 || cancelled_) return page;
  for (const ParsedItem& item : reader.infoArray()) {
    std::visit(
        [&page](const auto& record) {
          using T = std::decay_t<decltype(record)>;
          // Records of other types are skipped. The test is made at compile time, so emplace_back
          // is not instantiated for them.
          if constexpr (std::is_same_v<T, std::shared_ptr<book_info>> || std::is_same_v<T, std::shared_ptr<journal_info>> ||
                        std::is_same_v<T, std::shared_ptr<newspaper_info>> ||
                        std::is_same_v<T, std::shared_ptr<thesis_info>>)
            page.hits.emplace_back(record);
        },
        item);
  }
  // A reply that parsed well but held no usable record also counts as not ok.
  page.ok = !page.hits.empty();
  if (reader.totalResultPages() > 0) page.total = reader.totalResultPages();
  return page;
}

// Page 1 takes two requests, first the count and then the series. Later pages make one and rely on
// status.totalRecords, so the caller must have put the first page's total there; with 0 the page
// comes back empty. For later pages Page.total stays 0.
AcademicSearchFetch::Page AcademicSearchFetch::fetchVideos(const academicSearchStatus& status,
                                                           const AcademicSearchSites& sites) {
  Page page;
  int64_t total = status.totalRecords;
  if (status.currPageNum == 1) {
    const std::string countUrl = AcademicSearchRequests::videoCountUrl(status, sites);
    if (countUrl.empty()) return page;
    videoXmlParser counter;
    counter.setRequestUrl(countUrl);
    if (!publish(&counter, xmlReader_)) return page;
    total = counter.GetTotalCount();
    {
      std::lock_guard lock(mutex_);
      xmlReader_ = nullptr;
    }
    if (cancelled_) return page;
    page.total = total;
  }
  // With no hits counted the page request is saved. On page 1 the result is then ok false and
  // total 0.
  if (total < 1) return page;
  videoXmlParser reader;
  reader.setXmlType(videoXmlParser::kSeries);
  reader.setRequestUrl(AcademicSearchRequests::videoPageUrl(status, sites));
  // The second reader reuses the counter's slot. A cancel that fell between the two requests is
  // caught here.
  if (!publish(&reader, xmlReader_)) return page;
  const bool parsed = reader.parse();
  {
    std::lock_guard lock(mutex_);
    xmlReader_ = nullptr;
  }
  if (!parsed || cancelled_) return page;
  for (const auto& item : reader.infoArray()) {
    if (auto series = std::get_if<std::shared_ptr<seriesInfo>>(&item)) page.hits.emplace_back(*series);
  }
  page.ok = !page.hits.empty();
  return page;
}

// Blocks for as long as the request takes, so keep it off the main thread. Being static, it is out
// of reach of cancel().
void AcademicSearchFetch::sendSearchLog(const std::string& url) {
  if (url.empty()) return;
  Asyhttp_request request;
  request.setFTimeOut(AcademicSearchRequests::kSearchLogTimeOut);
  request.GetDataWithUrl(url);
}
