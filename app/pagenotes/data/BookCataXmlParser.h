#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class bkCatCells;
class book_index_info;
class book_info;
class category_info;

// The contents of a page-image book as the contents list shows them. The document
// comes from the book's folder or, the first time, from the contents server, which
// answers a small XML document in GB2312; it is kept in the book's folder as
// "<m_fvid>.xml" and never fetched again while it is there. The rows are the page
// types before the text, the entries on two levels with the page each starts on, and
// the page types after the text. One parser per load; it runs on the caller's thread,
// network included.
class BookCataXmlParser {
 public:
  // Result codes of a load.
  static constexpr int32_t kLoaded = 0;
  static constexpr int32_t kNoContents = 1;
  static constexpr int32_t kDownloadFailed = 2;
  static constexpr int32_t kConversionFailed = 3;
  static constexpr int32_t kReadFailed = 4;
  static constexpr int32_t kSaveFailed = 5;
  static constexpr int32_t kParseFailed = 6;

  static constexpr int kDownloadAttempts = 3;
  static constexpr const char* kRequestPath = "/cat/cat2xml.dll";
  // The contents server: the settings' "contentsHost" of "serviceHosts".
  static constexpr const char* kHostKey = "contentsHost";
  static constexpr const char* kGB2312Declaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
  static constexpr const char* kUTF8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

  BookCataXmlParser();
  ~BookCataXmlParser();

  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo_ = std::move(book); }
  const std::shared_ptr<book_info>& bookInfo() const { return bookInfo_; }

  // Finds or fetches the document, parses it and builds the rows; a result code.
  int32_t parseBookCatXml();
  const std::vector<std::shared_ptr<book_index_info>>& arrCataInBook() const { return arrCataInBook_; }
  // The document's top-level entries, in document order.
  const std::vector<std::shared_ptr<bkCatCells>>& topLevelEntries() const { return entries_; }
  const std::string& bkXmlData() const { return bkXmlData_; }
  void setBkXmlData(std::string data) { bkXmlData_ = std::move(data); }

  // The steps of a load.
  int32_t initCatalogueData();
  int32_t getCatalogueDataAtPath(const std::string& path);
  int32_t getCatalogueDataOnlineWithFVID(const std::string& fvid);
  int32_t downloadXmlDataWithURL(const std::string& url);
  static std::optional<std::string> convertGB2312ToUTF8(const std::string& bytes);
  int32_t saveXmlOfData();
  bool ParseXMLData();
  void add_catalogue_list_head();
  void add_catalogue_content();
  void add_catalogue_list_tail();
  int getPageType(const std::string& pageFileName) const;
  bool pagetype_exist_in_pagelist(const category_info& category) const;
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);

  // Where the document is kept: "<book folder>/<m_fvid>.xml", and the earlier
  // layout's "<working folder>/<m_fvid>.xml"; nothing for an id or folder that is no
  // plain path component.
  static std::optional<std::string> contentsFile(const book_info& book);
  static std::optional<std::string> earlierContentsFile(const book_info& book);
  // The request's address for a book id.
  static std::string requestURL(const std::string& fvid);

  // The parser's own reading of the document's events.
  void didStartEntry(const std::string& name, const std::vector<std::pair<std::string, std::string>>& attributes);

 private:
  // The 1-based page index of an entry, from its "PageNumber".
  int32_t pageIndexOf(const bkCatCells& entry) const;

  std::shared_ptr<book_info> bookInfo_;
  std::string bkXmlData_;
  std::shared_ptr<bkCatCells> bookCatCell_;
  std::vector<std::shared_ptr<bkCatCells>> entries_;
  std::vector<std::shared_ptr<book_index_info>> arrCataInBook_;
  int32_t indexOffset_ = 0;
  int32_t startPageNum_ = 1;
};
