#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/bookstore/data/records/Opds_Catalog.h"
#include "app/bookstore/data/records/Opds_VevAvov.h"
#include "app/foundation/RecordsOf.h"

// Reads OPDS documents (Atom feeds) the caller fetched: one feed page into its
// entries and the next page's address (parserXml), or a catalogue's root feed into
// one catalogue record with its search address (GetVevAvovInfor), fetching the
// OpenSearch description when the feed only points to one. Addresses resolve as
// RFC 3986 says, against the document's address and its xml:base values; of an
// entry's book files the one the shelf opens and the user may have is taken. One reader serves one
// document on one thread. Documents are read without network access and without
// entity substitution, and larger ones than kMaxDocumentBytes are refused.
class VevAvovXmlPaser {
 public:
  using Record = std::variant<std::shared_ptr<Opds_Catalog>, std::shared_ptr<Opds_VevAvov>>;
  // Fetches a description document (no credentials); nothing when it failed.
  using Fetcher = std::function<std::optional<std::vector<uint8_t>>(const std::string& address)>;

  static constexpr size_t kMaxDocumentBytes = 16u * 1024 * 1024;
  static constexpr size_t kMinFeedUnits = 600;
  static constexpr size_t kRepairStart = 10;
  static constexpr size_t kRepairUnits = 500;
  static constexpr const char* kAtomNamespace = "http://www.w3.org/2005/Atom";
  static constexpr const char* kOpenSearchNamespace = "http://a9.com/-/spec/opensearch/1.1/";

  VevAvovXmlPaser();

  // The search-terms parameter of an OpenSearch template.
  static constexpr const char* kSearchTermsParameter = "{searchTerms}";

  void InitVars();
  // The absolute address of an href against currentLink.
  std::string getRealUrlWithHrefValue(const std::string& href) const;
  // A reference resolved against a base address as RFC 3986 section 5 does it
  // (query-only, network-path and dot-segment references included).
  static std::string resolveReference(const std::string& base, const std::string& href);
  // The address of a search of the words in a catalogue: a search address that
  // ends in "query=" gets the escaped words appended; a template gets them in
  // place of {searchTerms}, its other parameters the first page or nothing.
  static std::string searchAddress(const std::string& searchUrl, const std::string& words);
  // 4 when the address's extension is "pdzx" (any case), else 1.
  static int32_t checkBookType(const std::string& address);
  bool parserXml();
  std::optional<std::string> GetVevAvovSearchLink(const std::string& descriptionAddress);
  bool GetVevAvovInfor();

  const std::vector<uint8_t>& xmlContent() const { return xmlContent_; }
  void setXmlContent(std::vector<uint8_t> bytes) { xmlContent_ = std::move(bytes); }
  void setXmlContent(const std::string& text) { xmlContent_.assign(text.begin(), text.end()); }
  const std::string& currentLink() const { return currentLink_; }
  void setCurrentLink(std::string link) { currentLink_ = std::move(link); }
  const std::vector<Record>& infoArray() const { return infoArray_; }
  template <class T>
  std::vector<std::shared_ptr<T>> infoArrayOf() const {
    return recordsOf<T>(infoArray_);
  }
  const std::optional<std::string>& nextPageLink() const { return nextPageLink_; }
  // Tests and the fuzz target fetch without a network.
  void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

 private:
  std::vector<uint8_t> xmlContent_;
  std::string currentLink_;
  std::vector<Record> infoArray_;
  std::optional<std::string> nextPageLink_;
  Fetcher fetcher_;
};
