#include "tools/pagefile/PdzWriter.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/pagebook/data/PageNames.h"
#include "app/pagebook/data/englib/CCrc32.h"
#include "app/pagebook/data/pdfParser/CNameReference.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "platform/core/SafePath.h"

namespace pdz_writer_detail {

void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// Where a page file stands in book order: its type's place, then its name.
int orderOf(const std::string& name) {
  if (name.empty()) return 99;
  if (name[0] == '!') return 5;
  if (name[0] >= '0' && name[0] <= '9') return 6;
  static constexpr std::pair<const char*, int> kPrefixes[] = {{"cov", 1}, {"bok", 2}, {"leg", 3}, {"fow", 4},
                                                               {"ins", 7}, {"att", 8}, {"bac", 9}};
  const std::string head = page_names::lowerAscii(std::string_view(name).substr(0, 3));
  for (const auto& [prefix, order] : kPrefixes) {
    if (head == prefix) return order;
  }
  return 99;
}

std::vector<uint8_t> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace pdz_writer_detail

std::string PdzMetadata::xml() const {
  using pdz_writer_detail::escaped;
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<metadata><meta>";
  const std::pair<const char*, const std::string*> fields[] = {{"fvid", &fvid},         {"title", &title},
                                                               {"creator", &creator},   {"publisher", &publisher},
                                                               {"date", &date},         {"pages", &pages}};
  for (const auto& [name, value] : fields) {
    if (!value->empty()) text += std::string("<") + name + ">" + escaped(*value) + "</" + name + ">";
  }
  return text + "</meta></metadata>\n";
}

std::vector<uint8_t> PdzWriter::write(int32_t contentType, const std::string& metadata,
                                      const std::vector<PdzEntry>& entries) {
  using namespace pdz_writer_detail;
  std::set<std::string> names;
  for (const PdzEntry& entry : entries) {
    if (entry.name.empty() || entry.name.size() >= CPdzParser::kNameBytes || !SafePath::component(entry.name) ||
        !names.insert(page_names::lowerAscii(entry.name)).second || entry.bytes.size() > UINT32_MAX) {
      return {};
    }
  }
  const uint64_t metadataOffset = CPdzParser::kHeaderSize;
  const uint64_t indexOffset = metadataOffset + metadata.size();
  const uint64_t indexLength = entries.size() * CPdzParser::kIndexEntrySize;
  std::vector<uint8_t> out(static_cast<size_t>(indexOffset + indexLength), 0);
  std::copy(CPdzParser::kMagic, CPdzParser::kMagic + 4, out.begin());
  put16(out, 4, CPdzParser::kVersion);
  put16(out, 6, CPdzParser::kHeaderSize);
  put32(out, 8, static_cast<uint32_t>(contentType));
  put32(out, 12, static_cast<uint32_t>(entries.size()));
  put64(out, 16, metadataOffset);
  put64(out, 24, metadata.size());
  put64(out, 32, indexOffset);
  put64(out, 40, indexLength);
  std::copy(metadata.begin(), metadata.end(), out.begin() + static_cast<ptrdiff_t>(metadataOffset));
  for (size_t i = 0; i < entries.size(); ++i) {
    const PdzEntry& entry = entries[i];
    const size_t field = static_cast<size_t>(indexOffset) + i * CPdzParser::kIndexEntrySize;
    std::copy(entry.name.begin(), entry.name.end(), out.begin() + static_cast<ptrdiff_t>(field));
    put32(out, field + 16, static_cast<uint32_t>(entry.bytes.size()));
    put32(out, field + 20, static_cast<uint32_t>(crc32(0L, entry.bytes.data(), static_cast<uInt>(entry.bytes.size()))));
    put64(out, field + 24, out.size());
    out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
  }
  put64(out, 48, out.size());
  put32(out, CPdzParser::kCheckValueOffset, CCrc32().Get_CRC_Back(out, static_cast<int64_t>(out.size())));
  return out;
}

std::vector<uint8_t> PdzWriter::packFolder(const std::string& folder, const PdzMetadata& metadata,
                                           std::string& error) {
  using namespace pdz_writer_detail;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> pages;
  bool ruleNamed = false, catalogue = false;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    if (!item.is_regular_file()) continue;
    const std::string name = item.path().filename().string();
    if (name == "InfoRule.dat") {
      ruleNamed = true;
    } else if (name == "Catalog.dat") {
      catalogue = true;
    } else if (orderOf(name) != 99) {
      pages.push_back(name);
    }
  }
  if (ec) {
    error = "cannot list " + folder;
    return {};
  }
  std::sort(pages.begin(), pages.end(), [](const std::string& a, const std::string& b) {
    const int oa = orderOf(a), ob = orderOf(b);
    if (oa != ob) return oa < ob;
    // Rule-named files by the first page they hold, page files by name.
    const auto ra = page_names::pageRunOf(a), rb = page_names::pageRunOf(b);
    if (ra && rb && ra->start != rb->start) return ra->start < rb->start;
    return a < b;
  });
  std::vector<PdzEntry> entries;
  for (const std::string& name : pages) entries.push_back({name, readWhole(fs::path(folder) / name)});
  if (ruleNamed) entries.push_back({"InfoRule.dat", readWhole(fs::path(folder) / "InfoRule.dat")});
  if (catalogue) entries.push_back({"Catalog.dat", readWhole(fs::path(folder) / "Catalog.dat")});
  PdzMetadata meta = metadata;
  if (meta.pages.empty()) {
    CNameReference rule;
    const std::vector<uint8_t>& ruleFile = ruleNamed ? entries[pages.size()].bytes : std::vector<uint8_t>();
    meta.pages = ruleNamed && rule.Initialization(ruleFile.data(), static_cast<int64_t>(ruleFile.size()))
                     ? std::to_string(rule.GetPageCount())
                     : std::to_string(pages.size());
  }
  std::vector<uint8_t> out =
      write(ruleNamed ? CPdzParser::kContentRuleNamed : CPdzParser::kContentPageImages, meta.xml(), entries);
  if (out.empty()) error = "a file name of " + folder + " cannot be stored (1 to 15 bytes, no two alike)";
  return out;
}

std::vector<uint8_t> PdzWriter::packEpub(const std::vector<uint8_t>& epub, const PdzMetadata& metadata) {
  return write(CPdzParser::kContentEpub, metadata.xml(), {{CPdzParser::kEpubEntry, epub}});
}
