#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A page named by its page type (1 to 10, bits 24-31) and its number within the
// type (from 1, bits 0-15).
using PageAttribute = uint32_t;

namespace page_attribute {
inline PageAttribute make(int64_t type, int64_t number) {
  return (static_cast<uint32_t>(type & 0xFF) << 24) | (static_cast<uint32_t>(number) & 0xFFFF);
}
inline int32_t type(PageAttribute attribute) { return static_cast<int32_t>(attribute >> 24); }
inline int32_t number(PageAttribute attribute) { return static_cast<int32_t>(attribute & 0xFFFF); }
}  // namespace page_attribute

// One file of a rule-named book, as its 32-byte record in the rule file.
struct tagInfoRuleFile {
  static constexpr size_t kNameBytes = 20;
  int32_t nPageType = 0;   // 1-10
  int32_t nFirstPage = 0;  // number, within the page type, of the file's first page
  int32_t nPageCount = 0;
  char szName[kNameBytes] = {};  // zero-terminated unless it fills the field

  std::string name() const;
  // A record with `name` cut to 19 bytes.
  static tagInfoRuleFile make(int32_t type, int32_t firstPage, int32_t pageCount, const std::string& name);
};

// What navigation reports of a page: its number inside its file (from 1) and the
// file's record. The page's number within its type is the record's first page plus
// the number inside the file, minus 1.
struct tagPageInfo {
  int32_t nPageInFile = 0;
  tagInfoRuleFile file;
};

// The page-name rule file "InfoRule.dat" of a rule-named book: which file holds
// every page and at which page inside it, grouped by page type, with a current page
// to walk the book by.
//
// The file: a 68-byte header (magic "BKRT" in any case; little-endian int32s: at 8
// the size of a page entry, at 20 the page count, at 24 the file count, at 28 the
// offset of the zlib body, at 32, 36 and 40 the type-count block's length (40) and
// the page-entry block's position and length, at 44 and 48 the file table's), then
// the zlib body to the end of the file. Inflated, the body holds ten type counts, the
// page entries (a page number inside its file and the position of its file's record)
// and the file table of 32-byte records. Positions count as if the inflated body lay
// at the body's offset in the file.
class CNameReference {
 public:
  static constexpr int kHeaderSize = 68;
  static constexpr int kTypes = 10;
  static constexpr int kTypeCountBlock = 40;
  static constexpr int kFileRecordSize = 32;
  static constexpr int kMinEntrySize = 8;
  // A book of one file made without a rule file holds at most this many pages.
  static constexpr int64_t kMaxOneFilePages = 1 << 20;

  CNameReference() = default;

  // Reads a whole rule file held in memory; 1, or 0 with nothing of it kept.
  int Initialization(const uint8_t* bytes, int64_t length);
  // The rule of a book that is one file: every page of the record's type lies in it.
  int Initialization(const tagInfoRuleFile& file);

  int NextPage(tagPageInfo& info);
  int PrevPage(tagPageInfo& info);
  int GotoPage(PageAttribute attribute, tagPageInfo& info);
  int GetCurrentPage(tagPageInfo& info) const;
  // The n-th page of the whole book (from 1), without moving.
  int GetPage(int64_t n, tagPageInfo& info) const;
  // The page's position in the whole book (from 1), or -1.
  int64_t GetPageNum(PageAttribute attribute) const;
  // Page 1 of the file of that name (compared without regard to case).
  int NameToAttr(const std::string& name, tagPageInfo& info) const;
  // The n-th file record (from 1).
  int GetFile(int64_t n, tagInfoRuleFile& file) const;
  int64_t GetCertainTypeNumber(int64_t type) const;
  int64_t GetPageCount() const { return m_nPageCount; }
  int64_t GetFileCount() const { return static_cast<int64_t>(m_files.size()); }
  int64_t GetCurrentFileNum() const { return m_nCurrentFile; }
  // The current page's position in the book and its number within its type (from 1).
  int64_t GetCurrentPosition() const { return m_nCurrentPosition; }
  int64_t GetCurrentNumberInType() const { return m_nCurrentNumber; }
  void Clear();

 private:
  struct Entry {
    int32_t pageInFile = 0;
    int32_t file = 0;  // index into the file table
  };

  // Makes (type, number) current at `position`; `type` and `number` must exist.
  void setCurrent(int32_t type, int64_t number, int64_t position);
  void report(int32_t type, int64_t number, tagPageInfo& info) const;
  int64_t pagesBefore(int32_t type) const;

  std::array<int64_t, kTypes> m_typeCounts{};
  std::array<std::vector<Entry>, kTypes> m_entries;  // index: type - 1
  std::vector<tagInfoRuleFile> m_files;
  std::array<uint8_t, kHeaderSize> m_header{};
  int64_t m_nPageCount = 0;
  // The current page.
  tagPageInfo m_current;
  int32_t m_nCurrentType = 0;
  int64_t m_nCurrentNumber = 0;
  int64_t m_nCurrentPosition = 0;
  int64_t m_nCurrentFile = 0;
};
