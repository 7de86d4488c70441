// Reads any bytes as the PDF kit reads a long document: the page index over the bytes,
// every page it counts written as a PDF of its own and the first and last pages in
// runs (as pages turned to are written), then the document opened as the reader
// opens it. Nothing may crash, overflow, leak or take longer than its
// size allows (libFuzzer's time-out); a page file the index writes opens in poppler
// as one unlocked page, a run as its pages (the first few written and the last: the same writer makes
// them all, and poppler's opening is most of an input's time); bytes the index declines are read whole (the document gives
// no page file and is valid exactly when poppler reads the whole file as valid).
// The seeds hold tables, cross-reference streams (stored, so that changes to their
// rows reach the index) and object streams; the PNG predictor rows, which only
// compressed streams have, are undone from the bytes themselves as well.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/internal/PdfKitFilters.h"
#include "platform/kits/pdf/internal/PdfKitPageIndex.h"

namespace {

constexpr int kPagesRead = 128;  // the first pages read of a long count, and the last
constexpr size_t kPagesOpened = 4;  // the first page files opened in poppler, and the last
constexpr int kRun = 8;  // the pages of a run
constexpr int kIndexedFrom = 64;  // PdfKitDocument reads shorter documents whole

bool opensAs(const std::string& file, int pages) {
  std::unique_ptr<poppler::document> opened(
      poppler::document::load_from_raw_data(file.data(), static_cast<int>(file.size())));
  return opened && !opened->is_locked() && opened->pages() == pages;
}

bool wholeIsValid(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  std::unique_ptr<poppler::document> opened(poppler::document::load_from_raw_data(
      reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
  return opened && !opened->is_locked() && opened->pages() >= 1 && opened->pages() <= PdfKitLimits::kMaxPages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    return true;
  }();
  (void)quiet;
  if (size > 2) {
    const size_t columns = data[0] % 16 + 1, pixel = data[1] % 4 + 1;
    const size_t whole = (size - 2) / (columns + 1) * (columns + 1);  // rows not cut off
    const auto rows = pdf_kit_filters::undoPngRows(std::string_view(reinterpret_cast<const char*>(data) + 2, whole),
                                                   columns, pixel);
    if (rows && rows->size() != whole / (columns + 1) * columns) std::abort();
  }
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  const auto index = pdf_kit_index::PageIndex::open(pdf_kit_index::Source::ofBytes(bytes));
  if (!index) {
    const auto document = PdfKitDocument::openShared(bytes);
    if (document->pageFile(1) || document->isValid() != wholeIsValid(*bytes)) std::abort();
    return 0;
  }
  const int pages = index->pageCount();
  if (pages < 1 || pages > PdfKitLimits::kMaxPages) std::abort();
  std::vector<int> written;
  std::string last;
  for (int page = 1; page <= pages; ++page) {
    if (page > kPagesRead && page <= pages - kPagesRead) page = pages - kPagesRead + 1;
    const auto file = index->pageFile(page);
    if (!file) continue;
    if (written.size() < kPagesOpened && !opensAs(*file, 1)) std::abort();
    written.push_back(page);
    last = std::move(*file);
  }
  if (written.size() > kPagesOpened && !opensAs(last, 1)) std::abort();
  if (index->pageFile(0) || index->pageFile(pages + 1) || index->pagesFile(2, 1)) std::abort();
  const int run = std::min(pages, kRun);
  for (const int first : {1, pages - run + 1}) {
    const auto file = index->pagesFile(first, first + run - 1);
    if (file && !opensAs(*file, run)) std::abort();
  }
  if (pages < kIndexedFrom) return 0;
  // As the kit asks: the document takes the same pages, and a page the index writes
  // comes as its file.
  const auto document = PdfKitDocument::openShared(bytes);
  if (document->pageCount() != pages) std::abort();
  if (!written.empty() && !document->pageFile(written.back())) std::abort();
  return 0;
}
