#include "app/pagebook/data/pdfParser/CNameReference.h"

#include <cstring>

#include "app/pagebook/data/PageNames.h"
#include "app/pagebook/data/pdfParser/DataUncompress.h"

namespace name_reference_detail {

int32_t le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// A block of `length` bytes at `position` (counted as if the body lay at `offset`),
// as a start within the inflated body; -1 when it does not lie inside it.
int64_t blockStart(int64_t position, int64_t length, int64_t offset, int64_t inflated) {
  const int64_t start = position - offset;
  if (start < 0 || length < 0 || start > inflated || length > inflated - start) return -1;
  return start;
}

}  // namespace name_reference_detail

std::string tagInfoRuleFile::name() const { return std::string(szName, strnlen(szName, kNameBytes)); }

tagInfoRuleFile tagInfoRuleFile::make(int32_t type, int32_t firstPage, int32_t pageCount, const std::string& name) {
  tagInfoRuleFile file;
  file.nPageType = type;
  file.nFirstPage = firstPage;
  file.nPageCount = pageCount;
  std::memcpy(file.szName, name.data(), std::min(name.size(), kNameBytes - 1));
  return file;
}

void CNameReference::Clear() {
  m_typeCounts.fill(0);
  for (auto& entries : m_entries) {
    entries.clear();
    entries.shrink_to_fit();
  }
  m_files.clear();
  m_files.shrink_to_fit();
  m_header.fill(0);
  m_nPageCount = 0;
  m_current = {};
  m_nCurrentType = 0;
  m_nCurrentNumber = m_nCurrentPosition = m_nCurrentFile = 0;
}

int CNameReference::Initialization(const uint8_t* bytes, int64_t length) {
  using namespace name_reference_detail;
  Clear();
  if (!bytes || length < kHeaderSize) return 0;
  static constexpr char kMagic[] = "bkrt";
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>(bytes[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kMagic[i]) return 0;
  }
  const int64_t entrySize = le32(bytes + 8);
  const int64_t pageCount = le32(bytes + 20);
  const int64_t fileCount = le32(bytes + 24);
  const int64_t bodyOffset = le32(bytes + 28);
  const int64_t countLength = le32(bytes + 32);
  const int64_t entriesPosition = le32(bytes + 36);
  const int64_t entriesLength = le32(bytes + 40);
  const int64_t tablePosition = le32(bytes + 44);
  const int64_t tableLength = le32(bytes + 48);
  if (entrySize < kMinEntrySize || pageCount < 1 || fileCount < 1 || countLength != kTypeCountBlock ||
      entriesLength != pageCount * entrySize || tableLength != fileCount * kFileRecordSize || bodyOffset < 0 ||
      bodyOffset >= length) {
    return 0;
  }
  std::vector<uint8_t> body;
  uint64_t inflated = static_cast<uint64_t>(length - bodyOffset);
  if (!DataUncompress(body, inflated, bytes + bodyOffset, static_cast<uint64_t>(length - bodyOffset))) return 0;
  const int64_t size = static_cast<int64_t>(inflated);
  if (size != countLength + entriesLength + tableLength) return 0;
  const int64_t entriesStart = blockStart(entriesPosition, entriesLength, bodyOffset, size);
  const int64_t tableStart = blockStart(tablePosition, tableLength, bodyOffset, size);
  if (entriesStart < 0 || tableStart < 0) return 0;

  std::array<int64_t, kTypes> counts{};
  int64_t sum = 0;
  for (int t = 0; t < kTypes; ++t) {
    counts[static_cast<size_t>(t)] = le32(body.data() + 4 * t);
    if (counts[static_cast<size_t>(t)] < 0) return 0;
    sum += counts[static_cast<size_t>(t)];
  }
  if (sum != pageCount) return 0;

  std::array<std::vector<Entry>, kTypes> entries;
  int64_t index = 0;
  for (int t = 0; t < kTypes; ++t) {
    auto& list = entries[static_cast<size_t>(t)];
    list.reserve(static_cast<size_t>(counts[static_cast<size_t>(t)]));
    for (int64_t k = 0; k < counts[static_cast<size_t>(t)]; ++k, ++index) {
      const uint8_t* entry = body.data() + entriesStart + index * entrySize;
      const int64_t recordPosition = static_cast<uint32_t>(le32(entry + 4));
      const int64_t offsetInTable = recordPosition - tablePosition;
      if (offsetInTable < 0 || offsetInTable % kFileRecordSize != 0 || offsetInTable >= tableLength) return 0;
      list.push_back({le32(entry), static_cast<int32_t>(offsetInTable / kFileRecordSize)});
    }
  }
  std::vector<tagInfoRuleFile> files(static_cast<size_t>(fileCount));
  for (int64_t f = 0; f < fileCount; ++f) {
    const uint8_t* record = body.data() + tableStart + f * kFileRecordSize;
    tagInfoRuleFile& file = files[static_cast<size_t>(f)];
    file.nPageType = le32(record);
    file.nFirstPage = le32(record + 4);
    file.nPageCount = le32(record + 8);
    std::memcpy(file.szName, record + 12, tagInfoRuleFile::kNameBytes);
  }

  std::memcpy(m_header.data(), bytes, kHeaderSize);
  m_typeCounts = counts;
  m_entries = std::move(entries);
  m_files = std::move(files);
  m_nPageCount = pageCount;
  int32_t first = 1;
  while (m_typeCounts[static_cast<size_t>(first - 1)] == 0) ++first;
  m_nCurrentType = first;
  m_nCurrentNumber = 1;
  m_nCurrentPosition = 1;
  m_nCurrentFile = 1;
  m_current = {1, m_files.front()};
  return 1;
}

int CNameReference::Initialization(const tagInfoRuleFile& file) {
  Clear();
  if (file.nPageType < 1 || file.nPageType > kTypes || file.nPageCount < 1 || file.nPageCount > kMaxOneFilePages) {
    return 0;
  }
  const int32_t type = file.nPageType;
  auto& entries = m_entries[static_cast<size_t>(type - 1)];
  entries.reserve(static_cast<size_t>(file.nPageCount));
  for (int32_t k = 1; k <= file.nPageCount; ++k) entries.push_back({k, 0});
  m_typeCounts[static_cast<size_t>(type - 1)] = file.nPageCount;
  m_files = {file};
  m_nPageCount = file.nPageCount;
  setCurrent(type, 1, 1);
  return 1;
}

void CNameReference::report(int32_t type, int64_t number, tagPageInfo& info) const {
  const Entry& entry = m_entries[static_cast<size_t>(type - 1)][static_cast<size_t>(number - 1)];
  info.nPageInFile = entry.pageInFile;
  info.file = m_files[static_cast<size_t>(entry.file)];
}

void CNameReference::setCurrent(int32_t type, int64_t number, int64_t position) {
  m_nCurrentType = type;
  m_nCurrentNumber = number;
  m_nCurrentPosition = position;
  report(type, number, m_current);
  m_nCurrentFile = m_entries[static_cast<size_t>(type - 1)][static_cast<size_t>(number - 1)].file + 1;
}

int64_t CNameReference::pagesBefore(int32_t type) const {
  int64_t sum = 0;
  for (int32_t t = 1; t < type; ++t) sum += m_typeCounts[static_cast<size_t>(t - 1)];
  return sum;
}

int CNameReference::NextPage(tagPageInfo& info) {
  if (m_nCurrentType < 1) return 0;
  if (m_nCurrentNumber < m_typeCounts[static_cast<size_t>(m_nCurrentType - 1)]) {
    setCurrent(m_nCurrentType, m_nCurrentNumber + 1, m_nCurrentPosition + 1);
  } else {
    if (m_nCurrentPosition >= m_nPageCount) return 0;
    int32_t type = m_nCurrentType + 1;
    while (type <= kTypes && m_typeCounts[static_cast<size_t>(type - 1)] == 0) ++type;
    if (type > kTypes) return 0;
    setCurrent(type, 1, m_nCurrentPosition + 1);
  }
  info = m_current;
  return 1;
}

int CNameReference::PrevPage(tagPageInfo& info) {
  if (m_nCurrentType < 1) return 0;
  if (m_nCurrentNumber >= 2) {
    setCurrent(m_nCurrentType, m_nCurrentNumber - 1, m_nCurrentPosition - 1);
  } else {
    if (m_nCurrentPosition <= 1) return 0;
    int32_t type = m_nCurrentType - 1;
    while (type >= 1 && m_typeCounts[static_cast<size_t>(type - 1)] == 0) --type;
    if (type < 1) return 0;
    setCurrent(type, m_typeCounts[static_cast<size_t>(type - 1)], m_nCurrentPosition - 1);
  }
  info = m_current;
  return 1;
}

int CNameReference::GotoPage(PageAttribute attribute, tagPageInfo& info) {
  const int32_t type = page_attribute::type(attribute);
  const int64_t number = page_attribute::number(attribute);
  if (type < 1 || type > kTypes || number < 1 || number > m_typeCounts[static_cast<size_t>(type - 1)]) return 0;
  setCurrent(type, number, number + pagesBefore(type));
  info = m_current;
  return 1;
}

int CNameReference::GetCurrentPage(tagPageInfo& info) const {
  info = m_current;
  return 1;
}

int CNameReference::GetPage(int64_t n, tagPageInfo& info) const {
  if (n < 1 || n > m_nPageCount) return 0;
  int64_t rest = n;
  for (int32_t type = 1; type <= kTypes; ++type) {
    const int64_t count = m_typeCounts[static_cast<size_t>(type - 1)];
    if (rest <= count) {
      report(type, rest, info);
      return 1;
    }
    rest -= count;
  }
  return 0;
}

int64_t CNameReference::GetPageNum(PageAttribute attribute) const {
  if (attribute < 0x1000000u || attribute > 0xAFFFFFFu) return -1;
  const int64_t number = page_attribute::number(attribute);
  if (number > m_nPageCount) return -1;
  const int64_t position = number + pagesBefore(page_attribute::type(attribute));
  return position > m_nPageCount ? -1 : position;
}

int CNameReference::NameToAttr(const std::string& name, tagPageInfo& info) const {
  for (const tagInfoRuleFile& file : m_files) {
    if (!page_names::equalIgnoringCase(file.name(), name)) continue;
    info.nPageInFile = 1;
    info.file = file;
    return 1;
  }
  return 0;
}

int CNameReference::GetFile(int64_t n, tagInfoRuleFile& file) const {
  if (n < 1 || n > GetFileCount()) return 0;
  file = m_files[static_cast<size_t>(n - 1)];
  return 1;
}

int64_t CNameReference::GetCertainTypeNumber(int64_t type) const {
  return type >= 1 && type <= kTypes ? m_typeCounts[static_cast<size_t>(type - 1)] : 0;
}
