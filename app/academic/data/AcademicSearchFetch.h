#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/academic/data/AcademicHit.h"
#include "app/academic/data/AcademicSearchRequests.h"

class academicSearchStatus;
class jsonParser;
class videoXmlParser;

// The fetch of one page of hits. fetch() blocks (run it on its own thread); the
// reader it uses is published under a lock, so that cancel() from the main thread
// reaches the running reader or, before one runs, stops the fetch from starting it.
class AcademicSearchFetch {
 public:
  struct Page {
    bool ok = false;        // hits came back
    std::vector<AcademicHit> hits;
    int64_t total = 0;      // the total the service reported; 0 when it reported none
  };

  AcademicSearchFetch();
  ~AcademicSearchFetch();
  AcademicSearchFetch(const AcademicSearchFetch&) = delete;
  AcademicSearchFetch& operator=(const AcademicSearchFetch&) = delete;

  // The next page the state names; the state is only read.
  Page fetch(const academicSearchStatus& status, const AcademicSearchSites& sites);
  void cancel();
  bool cancelled() const { return cancelled_.load(); }
  // Before a new fetch starts (main thread).
  void reset() { cancelled_ = false; }

  // The search log: one blocking GET, answer ignored.
  static void sendSearchLog(const std::string& url);

 private:
  Page fetchJson(const std::string& url, const AcademicSearchSites& sites);
  Page fetchVideos(const academicSearchStatus& status, const AcademicSearchSites& sites);
  // Publishes a reader; false when a cancel came first.
  template <class Reader>
  bool publish(Reader* reader, Reader*& slot);

  std::mutex mutex_;
  jsonParser* jsonReader_ = nullptr;
  videoXmlParser* xmlReader_ = nullptr;
  std::atomic<bool> cancelled_{false};
};
