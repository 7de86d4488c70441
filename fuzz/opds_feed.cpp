// Reads any bytes as an OPDS feed page and as a catalogue's root feed (with a
// description fetcher that answers with the same bytes, so the OpenSearch reading
// is exercised too and nothing reaches a network). Nothing may crash, overflow or
// leak, and every entry read must be complete.
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/bookstore/data/VevAvovXmlPaser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  VevAvovXmlPaser reader;
  reader.setCurrentLink("http://opds.fuzz.test/opds/root.xml");
  reader.setFetcher([&](const std::string&) -> std::optional<std::vector<uint8_t>> { return bytes; });
  reader.setXmlContent(bytes);
  if (reader.parserXml()) {
    for (const auto& entry : reader.infoArrayOf<Opds_Catalog>()) {
      if (!entry || (entry->catalogType == Opds_Catalog::kCatalogBook) == entry->downloadUrl.empty()) std::abort();
    }
  }
  reader.setXmlContent(bytes);
  if (reader.GetVevAvovInfor() && reader.infoArrayOf<Opds_VevAvov>().size() != 1) std::abort();
  return 0;
}
