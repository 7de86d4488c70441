/*
 * Loads a book's contents document, parses it and flattens it into the rows of the contents list.
 * parseBookCatXml drives the load: initCatalogueData fills bkXmlData_ from a file or the server,
 * ParseXMLData turns that into entries_, and three steps then append to arrCataInBook_. The first
 * of these also sets indexOffset_ and startPageNum_, which the second needs to compute page
 * indexes, so their order is fixed. Each stage stops the load with its own result code. A book
 * must be set beforehand.
 */
#include "app/pagenotes/data/BookCataXmlParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/ServiceHosts.h"
#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "platform/core/XmlEventReader.h"
#include "app/pagenotes/data/EncodeFVID.h"
#include "app/pagenotes/data/records/bkCatCells.h"
#include "app/pagenotes/data/records/book_index_info.h"
#include "app/pagenotes/data/transPageNum.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/core/TextEncoding.h"
#include "platform/net/HttpClient.h"

namespace {

// Compared both with an entry's PageType and with a category's m_n_page_type, so the two must use
// the same numbering.
constexpr int32_t kBookCataTextType = 6;
// Only a first reservation; longer lists grow past it.
constexpr size_t kBookCataRowCapacity = 20;

// Hands "tree" and "node" elements to the parser by their qualified names.
class BookCataEvents : public XmlEventHandler {
 public:
  explicit BookCataEvents(BookCataXmlParser& parser) : parser_(parser) {}
  void didStartElement(const std::string&, const std::string& qualifiedName, const Attributes& attributes) override {
    parser_.didStartEntry(qualifiedName, attributes);
  }

 private:
  BookCataXmlParser& parser_;
};

// A missing or non-numeric PageType reads as 0 and so does not count as text.
bool bookCataIsTextEntry(const bkCatCells& entry) { return std::atoi(entry.bk_PageType.c_str()) == kBookCataTextType; }

// The two overloads fill different members of the row, and m_type tells a reader which one is set.
std::shared_ptr<book_index_info> bookCataRow(std::shared_ptr<category_info> category) {
  auto row = std::make_shared<book_index_info>();
  row->m_type = book_index_info::kPageTypeRow;
  row->m_category_info = std::move(category);
  return row;
}

std::shared_ptr<book_index_info> bookCataRow(std::shared_ptr<bkCatCells> entry) {
  auto row = std::make_shared<book_index_info>();
  row->m_type = book_index_info::kContentsRow;
  row->m_catelogue_info = std::move(entry);
  return row;
}

}  // namespace

BookCataXmlParser::BookCataXmlParser() = default;
BookCataXmlParser::~BookCataXmlParser() = default;

std::optional<std::string> BookCataXmlParser::contentsFile(const book_info& book) {
  return BookFolders::bookFile(book, book.m_fvid + ".xml");
}

std::optional<std::string> BookCataXmlParser::earlierContentsFile(const book_info& book) {
  const auto name = SafePath::component(book.m_fvid + ".xml");
  if (!name) return std::nullopt;
  return BookFolders::workingFolder(book) + "/" + *name;
}

std::string BookCataXmlParser::requestURL(const std::string& fvid) {
  const std::string host = ConfigUtil::StringWithKey(kHostKey, ServiceHosts::kSettingsParentKey);
  return host + kRequestPath + "?kid=" + EncodeFVID::encodeFVID(fvid) + "&a=" + EncodeFVID::encodeAuthCode(fvid);
}

// Returns before the rows are cleared leave arrCataInBook_ as it was, so the rows belong to this
// load only when the result is kLoaded.
int32_t BookCataXmlParser::parseBookCatXml() {
  bkXmlData_.clear();
  if (!bookInfo_) return kReadFailed;
  const int32_t found = initCatalogueData();
  if (found != kLoaded) return found;
  if (!ParseXMLData()) return kParseFailed;
  if (entries_.empty()) return kNoContents;
  arrCataInBook_.clear();
  arrCataInBook_.reserve(kBookCataRowCapacity);
  add_catalogue_list_head();
  add_catalogue_content();
  add_catalogue_list_tail();
  return kLoaded;
}

// The first file that exists decides the result. If it is empty or cannot be read, the load ends
// with kReadFailed and neither the other place nor the server is tried.
int32_t BookCataXmlParser::initCatalogueData() {
  const NSFileManager& files = NSFileManager::defaultManager();
  if (const auto path = contentsFile(*bookInfo_); path && files.fileExistsAtPath(*path)) {
    return getCatalogueDataAtPath(*path);
  }
  if (const auto path = earlierContentsFile(*bookInfo_); path && files.fileExistsAtPath(*path)) {
    return getCatalogueDataAtPath(*path);
  }
  return getCatalogueDataOnlineWithFVID(bookInfo_->m_fvid);
}

int32_t BookCataXmlParser::getCatalogueDataAtPath(const std::string& path) {
  auto bytes = PrivateFile::read(path);
  if (!bytes || bytes->empty()) return kReadFailed;
  bkXmlData_ = std::move(*bytes);
  return kLoaded;
}

// The document must also be stored: if saving fails, the load ends with kSaveFailed although
// bkXmlData_ is already filled.
int32_t BookCataXmlParser::getCatalogueDataOnlineWithFVID(const std::string& fvid) {
  const int32_t downloaded = downloadXmlDataWithURL(requestURL(fvid));
  if (downloaded != kLoaded) return downloaded;
  return saveXmlOfData();
}

int32_t BookCataXmlParser::downloadXmlDataWithURL(const std::string& url) {
  std::optional<HttpResponse> answer;
  // A transport failure or any status other than 200 uses up an attempt, and the next follows
  // without a pause. The first 200 ends the loop, even with an empty body, which is then reported
  // as kNoContents.
  for (int attempt = 0; attempt < kDownloadAttempts && !answer; ++attempt) {
    HttpResponse response = HttpClient::shared().send(HttpRequest(url));
    if (!response.failed() && response.statusCode == 200) answer = std::move(response);
  }
  if (!answer) return kDownloadFailed;
  if (answer->body.empty()) return kNoContents;
  auto converted = convertGB2312ToUTF8(answer->bodyText());
  if (!converted) return kConversionFailed;
  bkXmlData_ = std::move(*converted);
  return kLoaded;
}

std::optional<std::string> BookCataXmlParser::convertGB2312ToUTF8(const std::string& bytes) {
  auto text = TextEncoding::fromGB18030(bytes);
  // Bytes that do not decode are passed on unchanged, leaving the XML reader to accept or reject
  // them.
  if (!text) return bytes;
  const std::string_view declaration = kGB2312Declaration;
  // Text no longer than the declaration cannot hold any contents. The check also keeps the
  // comparison below inside the string, since UTF-8 text has at least as many bytes as UTF-16
  // units.
  if (Strings::utf16Length(*text) <= declaration.size()) return std::nullopt;
  const bool declared =
      std::equal(declaration.begin(), declaration.end(), text->begin(),
                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                             std::tolower(static_cast<unsigned char>(b)); });
  // The text is UTF-8 by now, so a declaration still naming GB2312 would mislead the XML reader.
  // Any other opening is left alone.
  if (declared) text->replace(0, declaration.size(), kUTF8Declaration);
  return text;
}

// Uses bookInfo_ without a check, so a book must be set; parseBookCatXml makes sure of that.
int32_t BookCataXmlParser::saveXmlOfData() {
  const auto path = contentsFile(*bookInfo_);
  if (!path) return kSaveFailed;
  const std::string folder = path->substr(0, path->rfind('/'));
  // The result is not looked at, because a folder that could not be made shows up as a failed
  // write just below.
  NSFileManager::defaultManager().createDirectoryAtPath(folder, true);
  if (!PrivateFile::writeAtomically(*path, bkXmlData_)) return kSaveFailed;
  // Failing to set the backup attribute does not fail the load.
  addSkipBackupAttributeToItemAtURL(*path);
  return kLoaded;
}

bool BookCataXmlParser::addSkipBackupAttributeToItemAtURL(const std::string& path) {
  return EncodeFVID::addSkipBackupAttributeToItemAtURL(path);
}

bool BookCataXmlParser::ParseXMLData() {
  // Both are reset so that a second parse neither repeats entries nor hangs its first nodes under
  // a tree of the previous document.
  entries_.clear();
  bookCatCell_.reset();
  BookCataEvents events(*this);
  return readXmlEvents(bkXmlData_, events);
}

// Called for each start tag. End tags are not followed, so the two levels come from the order of
// the tags and not from their nesting.
void BookCataXmlParser::didStartEntry(const std::string& name,
                                      const std::vector<std::pair<std::string, std::string>>& attributes) {
  const bool tree = name == "tree";
  if (!tree && name != "node") return;
  auto entry = std::make_shared<bkCatCells>();
  for (const auto& [key, value] : attributes) {
    // Unknown attributes give a null field and are ignored; missing ones leave the field as the
    // new entry had it.
    std::string* field = key == "id"                 ? &entry->bk_id
                         : key == "Caption"          ? &entry->bk_Caption
                         : key == "PageNumber"       ? &entry->bk_PageNumber
                         : key == "InsertPageNumber" ? &entry->bk_InsertPageNumber
                         : key == "PageType"         ? &entry->bk_PageType
                         : key == "Note"             ? &entry->bk_Note
                                                     : nullptr;
    if (field) *field = value;
  }
  // A node belongs to the latest tree before it, wherever it stands; before any
  // tree it is an entry of the top level itself.
  if (!tree && bookCatCell_) {
    entry->catelogueLevel = 2;
    // Children are stored as finished rows, so add_catalogue_content can append the same objects
    // to the list later.
    bookCatCell_->bkSubCells.push_back(bookCataRow(entry));
    return;
  }
  entry->catelogueLevel = 1;
  entries_.push_back(entry);
  // Only a tree becomes the parent of later nodes; a top-level node does not.
  if (tree) bookCatCell_ = entry;
}

// Without a book the answer is 0.
int BookCataXmlParser::getPageType(const std::string& pageFileName) const {
  return bookInfo_ ? transPageNum().getPageType(pageFileName, *bookInfo_) : 0;
}

bool BookCataXmlParser::pagetype_exist_in_pagelist(const category_info& category) const {
  return bookInfo_ && transPageNum().pagetype_exist_in_pagelist(category, *bookInfo_);
}

// With an indexOffset_ of 6 and a startPageNum_ of 5, PageNumber "10" gives 10 + 6 + 1 - 5 = 12.
// An empty or non-numeric PageNumber counts as 0.
int32_t BookCataXmlParser::pageIndexOf(const bkCatCells& entry) const {
  return std::atoi(Strings::trimWhitespaceAndNewlines(entry.bk_PageNumber).c_str()) + indexOffset_ + 1 - startPageNum_;
}

// Adds a row for each page type before the text and sums their pages: types of 2 and 8 pages make
// indexOffset_ 10. The walk ends at the first text type; if there is none, startPageNum_ stays 1.
void BookCataXmlParser::add_catalogue_list_head() {
  indexOffset_ = 0;
  startPageNum_ = 1;
  for (const auto& category : bookInfo_->m_page_type) {
    if (!category) continue;
    if (category->m_n_page_type == kBookCataTextType) {
      const int32_t type = bookInfo_->m_n_bookType;
      if (type == book_info::kTypePageFolder || type == book_info::kTypePdzStandard) {
        // For these two book types the first six characters of the page name hold the number of
        // the first text page, so "000005" gives 5.
        startPageNum_ = std::atoi(category->m_page_name.substr(0, 6).c_str());
      }
      return;
    }
    // Types without pages, or not found in the page list, get no row and must not shift the offset
    // either.
    if (category->m_n_page_type_pages > 0 && pagetype_exist_in_pagelist(*category)) {
      indexOffset_ += category->m_n_page_type_pages;
      arrCataInBook_.push_back(bookCataRow(category));
    }
  }
}

// Only text entries are held to the range from startPageNum_ up to, but not including, end. With a
// start of 1 and 200 pages, index 200 is kept and 201 is out.
void BookCataXmlParser::add_catalogue_content() {
  const int32_t end = startPageNum_ + bookInfo_->m_n_pages;
  for (const auto& entry : entries_) {
    entry->catelogueLevel = 1;
    entry->m_page_num_in_book = pageIndexOf(*entry);
    if (bookCataIsTextEntry(*entry)) {
      // Skipping an entry here leaves out its children too.
      if (entry->m_page_num_in_book < startPageNum_) continue;
      // The first text entry past the end finishes the whole list, so entries after it are dropped
      // whatever their type.
      if (entry->m_page_num_in_book >= end) return;
    }
    arrCataInBook_.push_back(bookCataRow(entry));
    for (const auto& childRow : entry->bkSubCells) {
      const auto& child = childRow->m_catelogue_info;
      child->m_page_num_in_book = pageIndexOf(*child);
      if (bookCataIsTextEntry(*child)) {
        if (child->m_page_num_in_book < startPageNum_) continue;
        // Ends this entry's children only; the next top-level entry is still looked at.
        if (child->m_page_num_in_book >= end) break;
      }
      child->catelogueLevel = 2;
      arrCataInBook_.push_back(childRow);
    }
  }
}

// Text types never get a row of their own here. Without any text type nothing is added, as
// add_catalogue_list_head has then gone through all the types already.
void BookCataXmlParser::add_catalogue_list_tail() {
  bool passedText = false;
  for (const auto& category : bookInfo_->m_page_type) {
    if (!category) continue;
    if (category->m_n_page_type == kBookCataTextType) {
      passedText = true;
      continue;
    }
    if (passedText && category->m_n_page_type_pages > 0) arrCataInBook_.push_back(bookCataRow(category));
  }
}
