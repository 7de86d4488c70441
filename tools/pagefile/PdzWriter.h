#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The values of a container's metadata text; empty ones are left out.
struct PdzMetadata {
  std::string fvid, title, creator, publisher, date, pages;
  // <?xml ...?><metadata><meta><fvid>...</fvid>...</meta></metadata>, values escaped.
  std::string xml() const;
};

struct PdzEntry {
  std::string name;  // 1 to 15 bytes, one path component
  std::vector<uint8_t> bytes;
};

// Writes PDZ and PDZX containers as the container reader (CPdzParser) reads them:
// see docs/pdz-container.md.
class PdzWriter {
 public:
  // The whole container; empty when a name is unusable or appears twice (ignoring case).
  static std::vector<uint8_t> write(int32_t contentType, const std::string& metadata,
                                    const std::vector<PdzEntry>& entries);
  // The page files of a book folder in book order (covers, title, legal, foreword and
  // contents pages, body, appendix, back cover), then its rule and catalogue files.
  // A folder with "InfoRule.dat" is a book of rule-named pages (content type 2),
  // any other one of page images (content type 1). Empty on failure, with `error`.
  static std::vector<uint8_t> packFolder(const std::string& folder, const PdzMetadata& metadata,
                                         std::string& error);
  // A PDZX container of an EPUB.
  static std::vector<uint8_t> packEpub(const std::vector<uint8_t>& epub, const PdzMetadata& metadata);
};
