// Reads any bytes as a PDZ or PDZX container, as the book readers do: the structure
// check, the metadata through the XML reader, the page index and its categories for
// both book types, every entry's bytes (checked against its CRC-32), and the rule
// and catalogue files found inside. Nothing may crash, overflow or leak, and nothing
// an opened container names may lie outside it.
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/pagebook/data/englib/CCrc32.h"
#include "app/pagebook/data/pdfParser/CNameReference.h"
#include "app/pagebook/data/pdfParser/CatalogFile.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "app/pagebook/data/pdzParser/pdzParser.h"
#include "app/pagebook/data/xml_parser/xml_parser.h"
#include "platform/core/SafePath.h"

namespace {

void readContainer(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  const size_t size = bytes->size();
  CPdzParser container;
  if (!container.OpenBytes(bytes)) {
    if (container.isOpen() || !container.entries().empty()) std::abort();
    return;
  }
  xml_parser reader;
  reader.m_xml_data = container.get_metadata();
  reader.ParseXML();

  for (int32_t bookType : {2, 3}) {
    pdzParser book;
    book.m_book_type = bookType;
    std::array<int64_t, 10> counters{};
    for (const PdzIndexEntry& entry : container.entries()) {
      if (pageInfo(entry.name, bookType == 2 ? 1 : 2, counters) != 0) book.m_pdz_page_name_list.push_back(entry.name);
    }
    book.get_category_info();
  }
  for (const PdzIndexEntry& entry : container.entries()) {
    if (entry.offset < CPdzParser::kHeaderSize || entry.offset + entry.length > size) std::abort();
    if (!SafePath::component(entry.name) || container.find(entry.name) == nullptr) std::abort();
    std::vector<uint8_t> content;
    if (!container.GetEntryData(entry.name, content)) continue;
    if (content.size() != entry.length) std::abort();
    CNameReference rule;
    if (rule.Initialization(content.data(), static_cast<int64_t>(content.size()))) {
      tagPageInfo info;
      for (int n = 0; n < 64 && rule.NextPage(info); ++n) {
      }
    }
    std::vector<uint8_t> inflated;
    uint64_t length = content.size();
    ParseCatalogFile(content.data(), content.size(), inflated, length);
  }
}

}  // namespace

// The bytes as they come, then with their check value made right, so that changes
// past the header reach the rest of the reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readContainer(std::make_shared<const std::vector<uint8_t>>(data, data + size));
  if (size < CPdzParser::kHeaderSize) return 0;
  std::vector<uint8_t> checked(data, data + size);
  const uint32_t check = CCrc32().Get_CRC_Back(checked, static_cast<int64_t>(size));
  for (int i = 0; i < 4; ++i) checked[CPdzParser::kCheckValueOffset + i] = static_cast<uint8_t>(check >> (8 * i));
  readContainer(std::make_shared<const std::vector<uint8_t>>(std::move(checked)));
  return 0;
}
