/*
 * Maps between page names and a type code plus number, and builds a book's page list and page-type
 * table from them. A folder scan sorts the page files into one list per type and fills the table
 * with highest numbers and first names; get_pages_list then joins those lists in type order, so it
 * must run after the scan. The table can instead be filled by SetPageTypeCount followed by
 * AddPageType. Index arithmetic and stepping read their counts and first names from that shared
 * table, while folder steps look at files on disk and online steps ask the page probe.
 */
#include "app/pagebook/data/CPageList.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/PageNames.h"
#include "app/pagebook/data/records/category_info.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/SafePath.h"

namespace cpagelist_detail {

// One row per type code. Rows are looked up by position, so a row's place in the table is its code
// and must not move.
struct TypeText {
  // The width is a minimum: number 7 as a cover gives cov007, while 1234 gives cov1234 and a
  // longer name.
  const char* fileFormat;  // nullptr: the type has no page names
  const char* title;
  // Matched exactly, including case, when a type word is turned back into a code.
  const char* word;
  const char* firstPage;
};

// Codes 0 to 9.
constexpr std::array<TypeText, 10> kTypes = {{
    {nullptr, "未知页", "unknown", "000001.pdg"},
    {"cov%03lld", "封面页", "cover", "cov001.pdg"},
    {"bok%03lld", "书名页", "title-page", "bok001.pdg"},
    {"leg%03lld", "版权页", "copyright-page", "leg001.pdg"},
    {"fow%03lld", "前言页", "preface", "fow001.pdg"},
    {"!%05lld", "目录页", "toc", "!00001.pdg"},
    {"%06lld", "正文页", "text", "000001.pdg"},
    {nullptr, "插页页", "insert", "000001.pdg"},
    {"att%03lld", "附录页", "att", "att001.pdg"},
    {"bac%03lld", "封底页", "bac", "bac001.pdg"},
}};
// Words of codes 10 to 15, for page-type tables read from elsewhere.
constexpr std::array<const char*, 6> kMoreWords = {"acknowledgements", "bibliography", "epigraph",
                                                   "foreword",         "glossary",     "other"};
// Book order of the counted types (inserts are not counted).
constexpr std::array<int32_t, 8> kCountedOrder = {1, 2, 3, 4, 5, 6, 8, 9};

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
std::string cut(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // Backs up while the first dropped byte is a continuation byte. Eleven three-byte characters are
  // 33 bytes; with a limit of 31, byte 31 lies inside the last character, so the cut moves to 30
  // and keeps ten whole characters.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Codes outside 0 to 9, and codes 0 and 7, which have no format, give an empty string. The
// stepping loops take that as their signal to stop. Number 12 of type 5 gives !00012 plus the
// extension.
std::string formatName(int64_t number, int32_t type, const char* extension) {
  if (type < 0 || type > 9 || !kTypes[static_cast<size_t>(type)].fileFormat) return {};
  char name[48];
  std::snprintf(name, sizeof name, kTypes[static_cast<size_t>(type)].fileFormat, static_cast<long long>(number));
  return std::string(name) + extension;
}

}  // namespace cpagelist_detail

CPageList::CPageList() = default;
CPageList::~CPageList() = default;

std::string CPageList::getPdgName(int64_t number, int32_t type) {
  return cpagelist_detail::formatName(number, type, ".pdg");
}

std::string CPageList::getPngName(int64_t number, int32_t type) {
  return cpagelist_detail::formatName(number, type, ".png");
}

int32_t CPageList::getPageType(const std::string& name) {
  // A standard name is ten characters long with its extension, as in cov001.pdg, !00001.pdg and
  // 000001.pdg, so a shorter one has no type.
  if (name.size() < 10) return 0;
  switch (name[0]) {
    case '!': return 5;
    case '0': return 6;
    case 'c': return 1;
    case 'l': return 3;
    case 'f': return 4;
    case 'a': return 8;
    // Two types share this letter, so the second one decides between title page (bok) and back
    // cover (bac).
    case 'b': return name[1] == 'o' ? 2 : name[1] == 'a' ? 9 : 0;
    default: return 0;
  }
}

// Drops a .pdg ending, then skips the type's prefix: three characters for the lettered types, one
// for contents, none for body pages. For !00012.pdg the part read as a number is 00012. A name
// without a type gives 0.
int64_t CPageList::getPageNum(const std::string& name) {
  std::string_view stem(name);
  if (stem.size() >= 4 && stem.substr(stem.size() - 4) == ".pdg") stem.remove_suffix(4);
  switch (getPageType(name)) {
    case 1: case 2: case 3: case 4: case 8: case 9:
      return stem.size() > 3 ? page_names::leadingNumber(stem.substr(3)) : 0;
    case 5: return stem.size() > 1 ? page_names::leadingNumber(stem.substr(1)) : 0;
    case 6: return page_names::leadingNumber(stem);
    default: return 0;
  }
}

std::string CPageList::getPageTypeName(int32_t code) {
  if (code < 1 || code > 9) return cpagelist_detail::kTypes[0].title;
  return cpagelist_detail::kTypes[static_cast<size_t>(code)].title;
}

int32_t CPageList::PageTypeFlag2PageType(const std::string& word) {
  // Code 0 has an empty word here, so an empty text matches at once with 0, the same answer as a
  // word that is not found.
  for (int32_t code = 0; code <= 15; ++code) {
    if (word == PageType2PageTypeFlag(code)) return code;
  }
  return 0;
}

std::string CPageList::PageType2PageTypeFlag(int32_t code) {
  if (code >= 1 && code <= 9) return cpagelist_detail::kTypes[static_cast<size_t>(code)].word;
  if (code >= 10 && code <= 15) return cpagelist_detail::kMoreWords[static_cast<size_t>(code - 10)];
  return {};
}

// Codes 10 to 15 have words but no page names of their own, so they fall to 0 here like any other
// outside code.
int32_t CPageList::intToPageType(int32_t code) { return code >= 1 && code <= 9 ? code : 0; }
int32_t CPageList::PageTypeToInt(int32_t code) { return code >= 1 && code <= 9 ? code : 0; }

// Saturates at the ends: 9 stays 9 and 0 stays 0, and codes outside the table come back unchanged.
// Body (6) goes straight to appendix (8), passing over inserts. A loop that needs an end mark must
// use the overload with a direction.
int32_t CPageList::getNextPageType(int32_t code) {
  static constexpr int32_t kNext[10] = {0, 2, 3, 4, 5, 6, 8, 8, 9, 9};
  return code >= 0 && code <= 9 ? kNext[code] : code;
}

int32_t CPageList::getPrevPageType(int32_t code) {
  static constexpr int32_t kPrev[10] = {0, 1, 1, 2, 3, 4, 5, 6, 6, 8};
  return code >= 0 && code <= 9 ? kPrev[code] : code;
}

// Gives 0 past either end, which ends the loop in turnToNextPageType. Inserts are never a result,
// and starting from 7 also gives 0.
int32_t CPageList::getNextPageType(int32_t code, int32_t turnType) {
  static constexpr int32_t kForward[10] = {0, 2, 3, 4, 5, 6, 8, 0, 9, 0};
  static constexpr int32_t kBack[10] = {0, 0, 1, 2, 3, 4, 5, 0, 6, 8};
  if (code < 1 || code > 9) return 0;
  if (turnType == 0) return kForward[code];
  if (turnType == 1) return kBack[code];
  return 0;
}

std::string CPageList::defaultFirstPage(int32_t code) {
  if (code < 0 || code > 9) return {};
  return cpagelist_detail::kTypes[static_cast<size_t>(code)].firstPage;
}

// Replaces the whole table, so pointers from recordOfType do not survive it. A count of 1 to 15
// makes blank records with type 0 and pages -1, to be filled afterwards; any other count builds
// ten default records whose index equals their type code.
void CPageList::SetPageTypeCount(int32_t count) {
  m_pPageTypes.clear();
  if (count >= 1 && count <= 15) {
    m_pPageTypes.resize(static_cast<size_t>(count));
    return;
  }
  m_pPageTypes.resize(10);
  for (int32_t k = 0; k < 10; ++k) {
    _tag_FVPAGETYPE& record = m_pPageTypes[static_cast<size_t>(k)];
    record.type = k;
    if (k >= 1) {
      record.title = cpagelist_detail::kTypes[static_cast<size_t>(k)].title;
      record.href = cpagelist_detail::kTypes[static_cast<size_t>(k)].firstPage;
    }
  }
}

void CPageList::AddPageType(int32_t index, const std::string& ptFlag, const std::string& title,
                            const std::string& href, int32_t pages) {
  using cpagelist_detail::cut;
  // The table must already have been sized, since an index beyond it is ignored, as is a record
  // without a type word.
  if (index < 0 || index >= mPTCount() || ptFlag.empty()) return;
  _tag_FVPAGETYPE& record = m_pPageTypes[static_cast<size_t>(index)];
  const int32_t code = PageTypeFlag2PageType(ptFlag);
  // An unrecognised word has code 0 and so takes the defaults of row 0. Words of codes 10 to 15
  // have no defaults, and their missing title or first page stays empty.
  const bool tabled = code >= 0 && code <= 9;
  record.ptFlag = cut(ptFlag, _tag_FVPAGETYPE::kTextLimit);
  record.type = code;
  record.title = cut(!title.empty() ? title : tabled ? getPageTypeName(code) : std::string(),
                     _tag_FVPAGETYPE::kTextLimit);
  record.href = cut(!href.empty() ? href : tabled ? defaultFirstPage(code) : std::string(),
                    _tag_FVPAGETYPE::kTextLimit);
  record.pages = pages;
}

// Searches by type rather than by index, because AddPageType may put the types in any order. The
// first match wins, and the pointer is valid only until the table is next resized.
const _tag_FVPAGETYPE* CPageList::recordOfType(int32_t code) const {
  for (const _tag_FVPAGETYPE& record : m_pPageTypes) {
    if (record.type == code) return &record;
  }
  return nullptr;
}

int64_t CPageList::pagesOfType(int32_t code) const {
  const _tag_FVPAGETYPE* record = recordOfType(code);
  // The uncounted mark -1 becomes 0, so it cannot lower a sum.
  return record && record->pages > 0 ? record->pages : 0;
}

// Adds the pages of the types that come before this one in book order. With 1 cover, 1 title page
// and 4 contents pages, the body type gives 6. The first type, inserts and codes above 9 give 0.
int64_t CPageList::getSumCountToCurrentType(int32_t code) const {
  if (code <= 1 || code == 7 || code > 9) return 0;
  int64_t sum = 0;
  for (int32_t type : cpagelist_detail::kCountedOrder) {
    if (type == code) break;
    sum += pagesOfType(type);
  }
  return sum;
}

int64_t CPageList::getPageIndexFromAll(const std::string& name) const {
  const int32_t type = getPageType(name);
  if (type == 0) return -1;
  // The result counts from 1: with 6 pages ahead of the body, 000003.pdg gives 9.
  return getSumCountToCurrentType(type) + getPageNum(name);
}

int64_t CPageList::getAllPagesNo() const {
  int64_t sum = 0;
  for (size_t i = 0; i < m_pPageTypes.size() && i < 10; ++i) {
    // Unlike the sum by type, this goes by record position and adds whatever type the first ten
    // records hold, inserts included.
    if (m_pPageTypes[i].pages != -1) sum += m_pPageTypes[i].pages;
  }
  return sum;
}

int64_t CPageList::getTextPageCount() const {
  const _tag_FVPAGETYPE* body = recordOfType(6);
  if (!body) return 0;
  // A body record that was never counted still stands for one page, while a table without a body
  // record gives 0.
  return body->pages == -1 ? 1 : body->pages;
}

std::string CPageList::getNextPage(int32_t code) const {
  for (size_t i = 0; i < m_pPageTypes.size(); ++i) {
    if (m_pPageTypes[i].type != code) continue;
    // The neighbour is the next record in table order, whatever its type. The result may be empty
    // if that record has no first page name.
    return i + 1 < m_pPageTypes.size() ? m_pPageTypes[i + 1].href : std::string();
  }
  return {};
}

std::string CPageList::getPrevPage(int32_t code) const {
  for (size_t i = 0; i < m_pPageTypes.size(); ++i) {
    if (m_pPageTypes[i].type != code) continue;
    return i > 0 ? m_pPageTypes[i - 1].href : std::string();
  }
  return {};
}

std::string CPageList::getPageFileFromIndex(int64_t index, const std::string&) const {
  if (index < 1) return {};
  int64_t before = 0;
  // On entry to each round, before is less than index, so a type without pages can never match.
  // With 6 pages ahead of the body, index 9 becomes body number 3; a startPage of 11 shifts that
  // to 13, giving 000013.pdg. An index past the last counted page gives an empty name.
  for (int32_t type = 1; type <= 9; ++type) {
    if (type == 7) continue;
    const int64_t pages = pagesOfType(type);
    if (before + pages >= index) {
      int64_t number = index - before;
      if (type == 6 && startPage > 0) number += startPage - 1;
      return getPdgName(number, type);
    }
    before += pages;
  }
  return {};
}

// Uses the type as the record's index, so the table must hold ten records. The page count is the
// highest number seen, not the number of files: files 1, 2 and 9 give 9.
void CPageList::countPage(int32_t type, int64_t number, const std::string& name, int64_t smallestStart,
                          std::vector<int64_t>& smallest) {
  _tag_FVPAGETYPE& record = m_pPageTypes[static_cast<size_t>(type)];
  // The type code is set here too, so a type with no number above 0 keeps type 0 and recordOfType
  // does not find it.
  if (number > record.pages) {
    record.pages = static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
    record.type = type;
  }
  int64_t& least = smallest[static_cast<size_t>(type)];
  // -1 marks a type not met yet. It starts from the largest number its digits can hold, so the
  // first file always sets the first page name; on a tie the later file replaces it.
  if (least < 0) least = smallestStart;
  if (number <= least) {
    least = number;
    record.href = cpagelist_detail::cut(name, _tag_FVPAGETYPE::kTextLimit);
  }
}

void CPageList::getPageListFromLocalPath(const std::string& folder) {
  using page_names::leadingNumber;
  SetPageTypeCount(10);
  // Turns the uncounted mark into 0, so that types without files count as empty rather than
  // unknown.
  for (_tag_FVPAGETYPE& record : m_pPageTypes) record.pages = 0;
  m_pages_array.clear();
  m_page_type_array.clear();
  for (auto* list : {&m_cov_pages_array, &m_bok_pages_array, &m_leg_pages_array, &m_fow_pages_array,
                     &m_ixx_pages_array, &m_xxx_pages_array, &m_ins_pages_array, &m_att_pages_array,
                     &m_bac_pages_array}) {
    list->clear();
  }
  struct Prefix {
    const char* text;
    int32_t type;
    std::vector<std::string>* list;
  };
  const Prefix prefixes[] = {{"cov", 1, &m_cov_pages_array}, {"bok", 2, &m_bok_pages_array},
                             {"leg", 3, &m_leg_pages_array}, {"fow", 4, &m_fow_pages_array},
                             {"att", 8, &m_att_pages_array}, {"bac", 9, &m_bac_pages_array}};
  std::vector<int64_t> smallest(10, -1);
  const NSFileManager::Listing listing = NSFileManager::defaultManager().subpathsOfDirectoryAtPath(folder);
  for (const NSFileManager::Entry& entry : listing.entries) {
    if (entry.type != NSFileManager::ItemType::kRegular) continue;
    const size_t slash = entry.path.rfind('/');
    // Files in subfolders are listed as well, but only the last path part is kept, so equal names
    // from two folders both enter the lists.
    std::string name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    // Guarantees at least six characters, which keeps the fixed offsets used below inside the
    // name.
    if (name.size() <= 5) continue;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, "pdg") != 0) continue;
    // Names with no known prefix are kept here as well, but get_pages_list drops them when it
    // rebuilds this list from the lists by type.
    m_pages_array.push_back(name);
    const std::string_view view(name);
    if (name[0] == '!') {
      m_ixx_pages_array.push_back(name);
      countPage(5, leadingNumber(view.substr(1, 5)), name, 99999, smallest);
    } else if (name[0] >= '0' && name[0] <= '9') {
      m_xxx_pages_array.push_back(name);
      countPage(6, leadingNumber(view.substr(0, 6)), name, 999999, smallest);
    } else {
      // Letter prefixes match in either case, although the extension above must be lower case.
      const std::string head = page_names::lowerAscii(view.substr(0, 3));
      for (const Prefix& prefix : prefixes) {
        if (head != prefix.text) continue;
        prefix.list->push_back(name);
        countPage(prefix.type, leadingNumber(view.substr(3, 3)), name, 999, smallest);
        break;
      }
    }
  }
}

void CPageList::get_pages_list() {
  // An empty scan leaves the type list as it was.
  if (m_pages_array.empty()) return;
  const int32_t bookType = m_book_info ? m_book_info->m_n_bookType : 0;
  const std::pair<int32_t, const std::vector<std::string>*> lists[] = {
      {1, &m_cov_pages_array}, {2, &m_bok_pages_array}, {3, &m_leg_pages_array},
      {4, &m_fow_pages_array}, {5, &m_ixx_pages_array}, {6, &m_xxx_pages_array},
      {7, &m_ins_pages_array}, {8, &m_att_pages_array}, {9, &m_bac_pages_array}};
  m_pages_array.clear();
  m_page_type_array.clear();
  int64_t before = 0;
  for (const auto& [type, list] : lists) {
    if (list->empty()) continue;
    m_pages_array.insert(m_pages_array.end(), list->begin(), list->end());
    auto category = std::make_shared<category_info>();
    category->m_page_type_title = getPageTypeName(type);
    category->m_page_name = list->front();
    category->m_n_page_type = type;
    // Position of the type's first file in the joined list, counting from 1: after 1 cover and 2
    // title pages the next type starts at 4.
    category->m_n_page_num_in_book = static_cast<int32_t>(std::min<int64_t>(before + 1, INT32_MAX));
    int64_t pages = 0;
    // For these book types one file is one page. For rule-named books a file name can describe a
    // run of pages, so the highest last page of the runs is taken. Other book types, or no book at
    // all, report 0.
    if (bookType == book_info::kTypePageFolder || bookType == book_info::kTypePdzStandard) {
      pages = static_cast<int64_t>(list->size());
    } else if (bookType == book_info::kTypeRuleNamedFolder || bookType == book_info::kTypePdzRuleNamed) {
      for (const std::string& name : *list) {
        if (const auto run = page_names::pageRunOf(name)) pages = std::max(pages, run->last());
      }
    }
    category->m_n_page_type_pages = static_cast<int32_t>(std::clamp<int64_t>(pages, 0, INT32_MAX));
    m_page_type_array.push_back(std::move(category));
    // Advances by files, not by the page count above, to stay in step with positions in the joined
    // list.
    before += static_cast<int64_t>(list->size());
  }
}

std::string CPageList::pathInDocuments(const std::string& bookDir, const std::string& name) const {
  const auto folder = SafePath::component(bookDir);
  const auto file = SafePath::component(name);
  // If either name is refused as a path component the path is empty, which pageFileExists treats
  // as no file.
  if (!folder || !file) return {};
  return AppHome::documentsPath() + "/" + *folder + "/" + *file;
}

bool CPageList::pageFileExists(const std::string& bookDir, const std::string& name) const {
  const std::string path = pathInDocuments(bookDir, name);
  bool isDirectory = false;
  return !path.empty() && NSFileManager::defaultManager().fileExistsAtPath(path, isDirectory) && !isDirectory;
}

std::string CPageList::tryNextPage(const std::string& name, const std::string& bookDir) const {
  const int32_t type = getPageType(name);
  const int64_t number = getPageNum(name);
  // Tries the given number itself first and then the next two, so a gap of up to two missing files
  // is bridged.
  for (int64_t k = number; k <= number + 2; ++k) {
    const std::string candidate = getPdgName(k, type);
    if (candidate.empty()) return {};
    if (pageFileExists(bookDir, candidate)) return candidate;
  }
  return {};
}

std::string CPageList::nextPage(const std::string& name, const std::string& bookDir) const {
  const std::string found = tryNextPage(name, bookDir);
  return !found.empty() ? found : turnToNextPageType(name, bookDir, 0);
}

std::string CPageList::turnToNextPageType(const std::string& name, const std::string& bookDir,
                                          int32_t turnType) const {
  int32_t type = getPageType(name);
  while ((type = getNextPageType(type, turnType)) != 0) {
    // Body pages start at startPage when a reading range is set. The probe begins at this very
    // number, so a type whose first file is number 3 is still found.
    const int64_t first = type == 6 && startPage > 0 ? startPage : 1;
    const std::string found = tryNextPage(getPdgName(first, type), bookDir);
    if (!found.empty()) return found;
  }
  return {};
}

std::string CPageList::tryPrevPage(const std::string& name, const std::string& bookDir) const {
  const int32_t type = getPageType(name);
  const int64_t number = getPageNum(name);
  // Mirrors the forward probe: the given number, then up to two lower ones, never below 1.
  for (int64_t k = number; k >= number - 2 && k >= 1; --k) {
    const std::string candidate = getPdgName(k, type);
    if (candidate.empty()) return {};
    if (pageFileExists(bookDir, candidate)) return candidate;
  }
  return {};
}

std::string CPageList::prevPage(const std::string& name, const std::string& bookDir) const {
  const std::string found = tryPrevPage(name, bookDir);
  if (!found.empty()) return found;
  // Walks down the type codes and names the highest counted page of the first type that has any.
  // With 4 contents pages and no preceding body page found, this gives !00004.pdg. It relies on
  // the table and does not check that the file exists.
  for (int32_t type = getPageType(name) - 1; type >= 1; --type) {
    if (type == 7) continue;
    const int64_t pages = pagesOfType(type);
    if (pages > 0) return getPdgName(pages, type);
  }
  return {};
}

std::string CPageList::webAddress(const std::string& url, const std::string& name) const {
  // The last ten characters are the current page name and are swapped for the new one. A shorter
  // address gives an empty result.
  if (url.size() < 10) return {};
  return url.substr(0, url.size() - 10) + name;
}

// Callers must first check that a probe is set, because calling an empty std::function throws.
int CPageList::probe(const std::string& url, const book_info* book) const {
  return m_pageProbe(url, book, userUUID);
}

std::string CPageList::tryNextPage_web(const std::string& name, const std::string& url,
                                       const book_info* book) const {
  const int32_t type = getPageType(name);
  if (type == 0 || !m_pageProbe) return {};
  const int64_t number = getPageNum(name);
  // Starts after the current page, unlike the folder probe: from 000012.pdg it asks for 13, 14 and
  // 15.
  for (int64_t k = number + 1; k <= number + 3; ++k) {
    const std::string candidate = getPdgName(k, type);
    if (candidate.empty()) break;
    // Only a 404 counts as missing. Any other status, including -1 for a failed fetch, accepts the
    // candidate, so a network failure does not skip pages.
    if (probe(webAddress(url, candidate), book) != 404) return candidate;
  }
  // After three missing pages the first page name of the next table record is returned without
  // being probed.
  return getNextPage(type);
}

std::string CPageList::nextPage_web(const std::string& name, const std::string& url, const book_info* book) const {
  // Without a page-type table there is no next type to fall back on, so no probe is made.
  if (m_pPageTypes.empty()) return {};
  return tryNextPage_web(name, url, book);
}

std::string CPageList::tryPrevPage_web(const std::string& name, const std::string& url,
                                       const book_info* book) const {
  const int32_t type = getPageType(name);
  if (!m_pageProbe) return {};
  const int64_t number = getPageNum(name);
  // From page 1 no probe is made and the previous table record answers directly; from page 2 only
  // number 1 is asked for.
  if (number > 1) {
    for (int64_t k = number - 1; k >= number - 3 && k >= 1; --k) {
      const std::string candidate = getPdgName(k, type);
      if (candidate.empty()) break;
      if (probe(webAddress(url, candidate), book) != 404) return candidate;
    }
  }
  return getPrevPage(type);
}

std::string CPageList::prevPage_web(const std::string& name, const std::string& url, const book_info* book) const {
  if (m_pPageTypes.empty()) return {};
  return tryPrevPage_web(name, url, book);
}
