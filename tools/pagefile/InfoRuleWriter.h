#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One file of a rule-named book: the page type of its pages (1-10), the number
// within that type of its first page, how many pages it holds, and its name.
struct RuleFileRecord {
  int32_t type = 6;
  int32_t firstPage = 1;
  int32_t pageCount = 1;
  std::string name;  // at most 19 bytes
};

// Writes page-name rule files ("InfoRule.dat") as CNameReference reads them: the
// 68-byte header and the zlib body of type counts, page entries and file table.
// Pages are listed type by type, every file's pages in turn from 1.
class InfoRuleWriter {
 public:
  struct Options {
    int32_t entrySize = 8;   // bytes of a page entry (at least 8; the rest zero)
    std::string magic = "BKRT";
    int level = 9;           // zlib's compression level
  };
  static std::vector<uint8_t> write(const std::vector<RuleFileRecord>& files, const Options& options);
  static std::vector<uint8_t> write(const std::vector<RuleFileRecord>& files) { return write(files, Options()); }
};

// Writes catalogue files ("Catalog.dat"): the 48-byte header and the zlib block of
// the catalogue's text.
class CatalogWriter {
 public:
  static std::vector<uint8_t> write(const std::string& text);
};
