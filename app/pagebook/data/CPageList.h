#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class book_info;
class category_info;

// One page type of a book's page-type table.
struct _tag_FVPAGETYPE {
  static constexpr size_t kTextLimit = 31;  // texts are cut to this many bytes
  std::string ptFlag;                       // the type word ("cover", "text", ...)
  std::string title;
  std::string href;                         // the type's first page name
  int32_t pages = -1;                       // the highest page number found; -1 when not counted
  int32_t type = 0;
};

// The page list of a page-image book. Every page file is named by its page type and
// its number within the type (cov001.pdg, !00012.pdg, 000123.pdg, ...); the list
// scans a book folder, sorts the page files by type, counts every type and builds
// the book's page list and page-type table. It turns a type and a number into a
// page name and back, and steps to the next or previous page by probing the folder
// or the online page store.
//
// Page type codes: 0 none, 1 cover, 2 title page, 3 copyright page, 4 preface,
// 5 contents, 6 body, 7 insert, 8 appendix, 9 back cover.
class CPageList {
 public:
  // The status of fetching an online page address: 200 when it is there, the HTTP
  // status of another answer (404 for a missing page), -1 when the fetch failed. The
  // online page store's blocking download stands behind it; without one, online
  // stepping answers nothing.
  using PageProbe = std::function<int(const std::string& url, const book_info* book, const std::string& userUUID)>;

  CPageList();
  ~CPageList();
  CPageList(const CPageList&) = delete;
  CPageList& operator=(const CPageList&) = delete;

  // Naming. Empty texts stand for "nothing".
  static std::string getPdgName(int64_t number, int32_t type);
  static std::string getPngName(int64_t number, int32_t type);
  static int32_t getPageType(const std::string& name);
  static int64_t getPageNum(const std::string& name);
  static std::string getPageTypeName(int32_t code);
  static int32_t PageTypeFlag2PageType(const std::string& word);
  static std::string PageType2PageTypeFlag(int32_t code);
  static int32_t intToPageType(int32_t code);
  static int32_t PageTypeToInt(int32_t code);
  static int32_t getNextPageType(int32_t code);
  static int32_t getPrevPageType(int32_t code);
  // Direction 0 steps forward, 1 back; anything else gives 0.
  static int32_t getNextPageType(int32_t code, int32_t turnType);
  // The first page name of a type by default ("cov001.pdg", ..., "000001.pdg").
  static std::string defaultFirstPage(int32_t code);

  // The page-type table.
  void SetPageTypeCount(int32_t count);
  void AddPageType(int32_t index, const std::string& ptFlag, const std::string& title, const std::string& href,
                   int32_t pages);
  const std::vector<_tag_FVPAGETYPE>& pageTypes() const { return m_pPageTypes; }
  int32_t mPTCount() const { return static_cast<int32_t>(m_pPageTypes.size()); }
  int64_t getSumCountToCurrentType(int32_t code) const;
  int64_t getPageIndexFromAll(const std::string& name) const;
  int64_t getAllPagesNo() const;
  int64_t getTextPageCount() const;
  std::string getNextPage(int32_t code) const;
  std::string getPrevPage(int32_t code) const;
  std::string getPageFileFromIndex(int64_t index, const std::string& bookDir) const;

  // The folder scan: classifies every page file below the folder, then
  // get_pages_list builds the page list and the type list.
  void getPageListFromLocalPath(const std::string& folder);
  void get_pages_list();

  // Stepping through a book folder under the app's Documents folder (`bookDir` is
  // the book's folder name there).
  std::string tryNextPage(const std::string& name, const std::string& bookDir) const;
  std::string nextPage(const std::string& name, const std::string& bookDir) const;
  std::string turnToNextPageType(const std::string& name, const std::string& bookDir, int32_t turnType) const;
  std::string tryPrevPage(const std::string& name, const std::string& bookDir) const;
  std::string prevPage(const std::string& name, const std::string& bookDir) const;
  // Stepping through the online page store: `url` is the current page's address,
  // whose last 10 characters are its page name.
  std::string tryNextPage_web(const std::string& name, const std::string& url, const book_info* book) const;
  std::string nextPage_web(const std::string& name, const std::string& url, const book_info* book) const;
  std::string tryPrevPage_web(const std::string& name, const std::string& url, const book_info* book) const;
  std::string prevPage_web(const std::string& name, const std::string& url, const book_info* book) const;

  void setUserUUID(const std::string& uuid) { userUUID = uuid; }
  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }
  void setStartPage(int64_t page) { startPage = page; }
  void setPageProbe(PageProbe probe) { m_pageProbe = std::move(probe); }

  std::shared_ptr<book_info> m_book_info;
  int64_t startPage = 0;  // the first body page of a range-limited reading; 0 for none
  std::vector<std::string> m_pages_array;
  std::vector<std::shared_ptr<category_info>> m_page_type_array;
  std::vector<std::string> m_cov_pages_array, m_bok_pages_array, m_leg_pages_array, m_fow_pages_array,
      m_ixx_pages_array, m_xxx_pages_array, m_ins_pages_array, m_att_pages_array, m_bac_pages_array;
  std::string userUUID;

 private:
  const _tag_FVPAGETYPE* recordOfType(int32_t code) const;
  int64_t pagesOfType(int32_t code) const;
  std::string pathInDocuments(const std::string& bookDir, const std::string& name) const;
  bool pageFileExists(const std::string& bookDir, const std::string& name) const;
  std::string webAddress(const std::string& url, const std::string& name) const;
  int probe(const std::string& url, const book_info* book) const;
  void countPage(int32_t type, int64_t number, const std::string& name, int64_t smallestStart,
                 std::vector<int64_t>& smallest);

  std::vector<_tag_FVPAGETYPE> m_pPageTypes;
  PageProbe m_pageProbe;
};
