// Splits any bytes as a TXT book, in the encoding their first bytes give and in the
// one the first byte picks. Nothing may crash, leak or overflow; every line but the
// last must end in a break, and the leading runs must be split off.
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/MAlgorithm.h"

#include <cstdlib>
#include <string_view>

namespace {

void split(std::string_view bytes, int code) {
  CZEpubReader reader;
  if (reader.OpenTxtBytes(bytes, code, "book.txt") != 0) std::abort();
  CBook& book = *reader.GetBook();
  const auto& records = book.contents;
  for (size_t i = 0; i < records.size(); ++i) {
    const Content& record = *records[i];
    const bool last = i + 1 == records.size();
    if (!last && (record.paragraphStart != 1 || record.lineBreakAfter != 1)) std::abort();
    const std::u32string_view text = record.text();
    if (!text.empty() && (text.front() == U' ' || text.front() == U'\u3000' || text.front() == U'\n')) std::abort();
  }
  for (const int order : book.chapters.GetOrders()) {
    const auto [path, number] = book.GetChapterInforFromChapterOrder(order);
    if (path != "book.txt" || number < 0 || size_t(number) >= records.size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  split(bytes, MAlgorithm::CheckBytesEncodingType(bytes));
  if (size > 0) split(bytes.substr(1), data[0] % 7);
  return 0;
}
