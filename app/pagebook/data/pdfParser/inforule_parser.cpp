/*
 * Loads a rule file into a temporary CNameReference and copies out just the file names and the
 * page count.
 */
#include "app/pagebook/data/pdfParser/inforule_parser.h"

#include <algorithm>

#include "app/pagebook/data/pdfParser/CNameReference.h"
#include "platform/core/PrivateFile.h"

void inforule_parser::parse() {
  m_page_list.clear();
  m_page_count = 0;
  const auto bytes = PrivateFile::read(m_info_rule_path, kMaxFileBytes);
  if (!bytes) return;
  CNameReference rule;
  if (!rule.Initialization(reinterpret_cast<const uint8_t*>(bytes->data()), static_cast<int64_t>(bytes->size()))) {
    return;
  }
  m_page_count = static_cast<int32_t>(std::min<int64_t>(rule.GetPageCount(), INT32_MAX));
  // File numbers start at 1. A file that GetFile refuses is skipped, so later names move up in the
  // list.
  for (int64_t n = 1; n <= rule.GetFileCount(); ++n) {
    tagInfoRuleFile file;
    if (rule.GetFile(n, file)) m_page_list.push_back(file.name());
  }
}
