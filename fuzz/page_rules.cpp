// Reads any bytes as a page-name rule file ("InfoRule.dat") and as a catalogue file
// ("Catalog.dat"): a rule that opens is walked from end to end and back, looked up
// by position, page and file name. Nothing may crash, overflow or leak, and the
// walk must stay inside the book.
#include <cstdlib>
#include <vector>

#include "app/pagebook/data/pdfParser/CNameReference.h"
#include "app/pagebook/data/pdfParser/CatalogFile.h"

namespace {

constexpr int64_t kMaxSteps = 20000;

void walk(CNameReference& rule) {
  const int64_t pages = rule.GetPageCount();
  if (pages < 1 || rule.GetFileCount() < 1) std::abort();
  tagPageInfo info;
  int64_t steps = 0;
  while (steps < kMaxSteps && rule.NextPage(info)) {
    ++steps;
    if (rule.GetCurrentPosition() < 1 || rule.GetCurrentPosition() > pages) std::abort();
    if (rule.GetCurrentFileNum() < 1 || rule.GetCurrentFileNum() > rule.GetFileCount()) std::abort();
  }
  if (steps < kMaxSteps && rule.GetCurrentPosition() != pages) std::abort();
  while (steps-- > 0 && rule.PrevPage(info)) {
  }
  for (int64_t n = 1; n <= pages && n <= 2000; ++n) {
    if (!rule.GetPage(n, info)) std::abort();
  }
  for (int64_t type = 1; type <= CNameReference::kTypes; ++type) {
    const PageAttribute first = page_attribute::make(type, 1);
    if (rule.GetCertainTypeNumber(type) > 0 && (!rule.GotoPage(first, info) || rule.GetPageNum(first) < 1)) {
      std::abort();
    }
  }
  for (int64_t n = 1; n <= rule.GetFileCount() && n <= 200; ++n) {
    tagInfoRuleFile file;
    if (!rule.GetFile(n, file)) std::abort();
    rule.NameToAttr(file.name(), info);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CNameReference rule;
  if (rule.Initialization(data, static_cast<int64_t>(size))) walk(rule);
  std::vector<uint8_t> inflated;
  uint64_t length = size;
  ParseCatalogFile(data, size, inflated, length);
  return 0;
}
