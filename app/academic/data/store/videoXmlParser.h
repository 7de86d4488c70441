#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/subjectInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/InterruptibleFetch.h"
#include "app/foundation/RecordsOf.h"

// Reads the XML catalogue of the academic video host: subjects, series and the
// episodes of a series, and the hit count of a search. parse() and
// GetTotalCount() block; InterruptPaser() may come from any thread.
class videoXmlParser {
 public:
  using Item = std::variant<std::shared_ptr<subjectInfo>, std::shared_ptr<seriesInfo>,
                            std::shared_ptr<videoInfo>>;

  // xmlType
  static constexpr int32_t kSubjects = 1;
  static constexpr int32_t kSeries = 2;
  static constexpr int32_t kEpisodes = 3;
  static constexpr double kListTimeOut = 15.0;
  static constexpr double kCountTimeOut = 20.0;

  videoXmlParser();
  ~videoXmlParser();
  videoXmlParser(const videoXmlParser&) = delete;
  videoXmlParser& operator=(const videoXmlParser&) = delete;

  int32_t xmlType() const { return m_xmlType; }
  void setXmlType(int32_t type) { m_xmlType = type; }
  const std::string& requestUrl() const { return m_requestUrl; }
  void setRequestUrl(const std::string& url) { m_requestUrl = url; }

  // True when the catalogue was fetched, parsed and read (even with no items).
  bool parse();
  // The hit count of a search asked with "getcount=1"; 0 on any failure.
  int64_t GetTotalCount();
  void InterruptPaser();
  void InitVars();
  // Reads the records of a catalogue document by xmlType; false when the text is
  // not XML. External entities are never loaded and no entity is substituted.
  bool parseXmlWithDoc(const std::string& documentText);
  // The integer value of the document's first count element; nothing without one.
  static std::optional<int64_t> countInDocument(const std::string& documentText);

  const std::vector<Item>& infoArray() const { return m_infoArray; }
  void setInfoArray(std::vector<Item> items) { m_infoArray = std::move(items); }

 private:
  int32_t m_xmlType = 0;
  std::string m_requestUrl;
  InterruptibleFetch m_netRequest;  // the running fetch and the interruption flag
  int64_t m_totalNum = 0;
  std::vector<Item> m_infoArray;
};
