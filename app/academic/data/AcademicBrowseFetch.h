#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/replies/ParsedItem.h"

class jsonParser;
class seriesInfo;
class subjectInfo;
class videoXmlParser;

// One blocking request of a browsing screen through the older request-and-parse
// path (run it off the main thread, or on it where the screen waits by design).
// The reader in use is published under a lock, so cancel() from any thread stops it
// or, before it starts, keeps it from starting; a cancelled fetch hands back nothing.
class AcademicBrowseFetch {
 public:
  struct Reply {
    bool ok = false;  // fetched and read
    std::vector<ParsedItem> items;
    int64_t total = 0;  // the reply's count; 0 when it gave none
  };

  AcademicBrowseFetch();
  ~AcademicBrowseFetch();
  AcademicBrowseFetch(const AcademicBrowseFetch&) = delete;
  AcademicBrowseFetch& operator=(const AcademicBrowseFetch&) = delete;

  Reply fetch(const std::string& url);
  // The video catalogue's subjects and series lists (XML).
  std::vector<std::shared_ptr<subjectInfo>> fetchSubjects(const std::string& url);
  std::vector<std::shared_ptr<seriesInfo>> fetchSeries(const std::string& url);
  // The reply's plain values read as integers, in reply order (calendar dates).
  static std::vector<int> integersOf(const Reply& reply);
  void cancel();
  bool cancelled() const { return cancelled_.load(); }

 private:
  template <class Record>
  std::vector<std::shared_ptr<Record>> fetchXml(const std::string& url, int32_t kind);
  // Runs the reader published in `current` while it parses, so that cancel() stops
  // it; its result, or nothing when the fetch was cancelled before or during it.
  template <class Reader>
  auto parseUnlessCancelled(Reader& reader, Reader*& current) -> std::optional<decltype(reader.parse())>;

  std::mutex mutex_;
  jsonParser* jsonReader_ = nullptr;
  videoXmlParser* xmlReader_ = nullptr;
  std::atomic<bool> cancelled_{false};
};
