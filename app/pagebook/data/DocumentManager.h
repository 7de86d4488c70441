#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CPageList;
class book_info;
class category_info;
class pageinfo;

// The pages of an opened page-image book, for every kind of book: a local folder of
// page files, an online book fetched by page name, a book named by a rule file, a
// PDZ container (local or added as a web-app book) and a plain PDF. One per opened
// book; every page list is made anew, nothing is cached.
// Page types are those of PageTypes.
class DocumentManager {
 public:
  DocumentManager();
  ~DocumentManager();

  std::shared_ptr<book_info> bookInfo;
  std::vector<std::string> pageList;  // kept for the caller; nothing here reads it

  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo = std::move(book); }

  // A local folder book: its page list and type list, scanned from <m_file_dir>.
  std::shared_ptr<CPageList> localPDGPageList(const std::string& userUUID) const;
  // An online book: page names made from its categories; nothing without a category list.
  std::optional<std::vector<std::string>> onlinePDGPageList() const;
  // A book named by its rule file "InfoRule.dat": a new record with the rule's file
  // names and page count (and, for a local book, the categories of its folder);
  // nothing without a rule file.
  std::shared_ptr<book_info> textPDGPageList(const std::string& userUUID) const;
  // A local container book: a new record with the container's page names and categories.
  std::shared_ptr<book_info> localPDZHeader() const;
  // A container added as a web-app book: a new record with the metadata's page count
  // and book type 2 (content type 1) or 3.
  std::shared_ptr<book_info> webappPDZHeader() const;
  // The book's page count when it has one, else the PDF's (0 when it does not open).
  int32_t pdfPages() const;

  // The page list's name at the index (from 0); empty beyond it.
  std::string localPageName(int64_t index) const;
  // The index of the first page-list name equal to `name` ignoring case; 0 when none.
  int64_t localPageNum(const std::string& name) const;
  // Whether any page-list name has the category's page type (PageTypes).
  bool pageTypeExist(const category_info& category) const;
  // The file of a rule-named book that holds the book-wide page `index`, when the
  // categories reach it.
  std::string textPdgFileName(int64_t index) const;
  // The first page-list name ("<start>_<count>.<ext>") whose running page total
  // passes `index`; empty when none does or a name lacks its "_" part.
  static std::string textPdgFileNum(int64_t index, const book_info& book);
  // The position, within the rule-named PDF files of a type 3 container book, of the
  // book-wide page `index`.
  std::shared_ptr<pageinfo> pageInfoForTextPDZ(int64_t index) const;

  static constexpr const char* kRuleFileName = "InfoRule.dat";
};
