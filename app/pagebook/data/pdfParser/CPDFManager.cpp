/*
 * Turns a path into an open book and then serves its pages one PDF file at a time. OpenBook sorts
 * the path into single PDF, container or folder and fills m_rule, which the page methods ask for
 * positions and which holds the current page. PreparePage moves m_rule first and then brings
 * m_pDocument in line with it, so the two can differ after NextPageA, PrevPageA or GotoPageA.
 * ReadBookFile picks the source of bytes by m_bContainer, so that flag has to be settled before
 * the rule file or a page file is read.
 */
#include "app/pagebook/data/pdfParser/CPDFManager.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "app/pagebook/data/PageNames.h"
#include "app/pagebook/data/pdfParser/FVPdfDoc.h"
#include "app/pagebook/data/pdfParser/inforule_parser.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"

namespace pdf_manager_detail {

bool endsWith(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// The container's first page file, by the container's own content type.
std::string firstPageOf(const CPdzParser& container) {
  // One set of counters serves the whole loop, since pageInfo receives it again for each entry;
  // the first entry with a nonzero answer wins, in the order of the container's index.
  std::array<int64_t, 10> counters{};
  for (const PdzIndexEntry& entry : container.entries()) {
    if (pageInfo(entry.name, container.get_content_type(), counters) != 0) return entry.name;
  }
  return {};
}

}  // namespace pdf_manager_detail

CPDFManager::CPDFManager() : m_file(this) {}

// A virtual call from a destructor runs this class's own Close, not an override.
CPDFManager::~CPDFManager() { Close(); }

int CPDFManager::IsName(const std::string& path) {
  if (path.size() < 4) return 0;
  const std::string tail = page_names::lowerAscii(std::string_view(path).substr(path.size() - 4));
  return tail == ".pdf" || tail == ".pdz" || tail == ".pdg" ? 1 : 0;
}

// "/books/a/x.pdz" gives "/books/a/" and "/books/a" gives "/books/a/". A bare "x.pdf" gives an
// empty string, which OpenBook refuses. A backslash counts as separator only when the path has no
// slash.
std::string CPDFManager::GetBookDirectory(const std::string& path) {
  if (IsName(path)) {
    size_t at = path.rfind('/');
    if (at == std::string::npos) at = path.rfind('\\');
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
  }
  if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
  return path + "/";
}

std::string CPDFManager::GetBookName(const std::string& path) {
  size_t at = path.rfind('/');
  if (at == std::string::npos) at = path.rfind('\\');
  return at == std::string::npos ? std::string() : path.substr(at + 1);
}

// In place of a random name in the process's working folder: one in the app's tmp
// made of the source's content.
std::string CPDFManager::MakeTempFileName(const std::string& suffix, std::string_view source) {
  const std::string folder = AppHome::tmpPath();
  if (!NSFileManager::defaultManager().createDirectoryAtPath(folder, true)) return {};
  // The longest name is 5 + 16 + 1 + 20 characters for a 64-bit size, which fits the buffer with
  // its terminator.
  char name[64];
  std::snprintf(name, sizeof name, "/temp%016llx-%zu", static_cast<unsigned long long>(Strings::stableHash(source)),
                source.size());
  return folder + name + suffix;
}

int CPDFManager::WriteToFile(const std::string& path, const uint8_t* bytes, size_t length) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  const bool written = length == 0 || (bytes && std::fwrite(bytes, 1, length, file) == length);
  // fclose comes first in the condition so that the file is closed even after a failed write, and
  // because buffered bytes may fail only when they are flushed there.
  return std::fclose(file) == 0 && written ? 1 : 0;
}

int CPDFManager::IsAPDFFile(const uint8_t* bytes, int64_t length) {
  if (!bytes || length <= 5) return -1;
  if (bytes[0] == 'H' && bytes[1] == 'H') return 1;
  static constexpr char kMark[] = "%PDF-";
  // At least one byte must follow the mark: with a length of 10 the last start tried is 4, and the
  // early return for 5 or fewer keeps the bound from going negative.
  for (int64_t at = 0; at <= length - 6; ++at) {
    if (std::memcmp(bytes + at, kMark, 5) == 0) return 1;
  }
  return -1;
}

int CPDFManager::ReadBookFile(const std::string& path, std::vector<uint8_t>& bytes, int64_t tag) {
  bytes.clear();
  // Container entries are looked up by bare name, so the folder that callers put in front is cut
  // off again; "/books/a/InfoRule.dat" asks for "InfoRule.dat".
  if (m_bContainer) return m_pContainer && m_pContainer->GetEntryData(GetBookName(path), bytes);
  int64_t length = 0;
  return m_file.GetFileData(path.c_str(), bytes, length, tag, 1, 1);
}

int CPDFManager::OpenBook(const std::string& path, PageAttribute* attribute) {
  // Cleared before the first check, so an open that fails midway leaves isOpen() false and no
  // container of an earlier book behind.
  m_bOpen = false;
  m_bContainer = false;
  m_pContainer.reset();
  if (path.empty()) return 0;
  m_strBookPath = path;
  m_strBookDir = GetBookDirectory(path);
  if (m_strBookDir.empty()) return 0;
  m_bOnePdf = pdf_manager_detail::endsWith(path, ".pdf");
  if (pdf_manager_detail::endsWith(path, ".pdz")) {
    if (path.size() > kMaxContainerPath) return 0;
    // The parser becomes a member only after OpenFile succeeds; m_bContainer and m_pContainer
    // therefore change together, and both are in place before GetMetaData reads through them.
    auto container = std::make_unique<CPdzParser>();
    if (!container->OpenFile(path)) return 0;
    m_pContainer = std::move(container);
    m_bContainer = true;
  }
  if (m_bOnePdf) {
    if (!LoadFile(path)) return 0;
    const std::string name = GetBookName(path);
    const int64_t pages = m_pDocument->document()->pageCount();
    // A single PDF has no rule file, so one record is made up for it: type 6, first page 1, all
    // pages of the document. Since m_fileRecord gets the same record, AttrInFile holds for pages 1
    // to the page count and PreparePage need not load the file again. A name longer than 12
    // characters is left out of the record.
    const tagInfoRuleFile record = tagInfoRuleFile::make(6, 1, static_cast<int32_t>(pages),
                                                         name.size() <= 12 ? name : std::string());
    if (!m_rule.Initialization(record)) return 0;
    m_pDocument->m_fileRecord = record;
    if (attribute) {
      // The type becomes 6 whatever the caller passed, while a nonzero number is kept; number 0
      // becomes page 1.
      const int32_t number = page_attribute::number(*attribute);
      *attribute = page_attribute::make(6, number != 0 ? number : 1);
    }
    m_bOpen = true;
    return 1;
  }
  if (!GetMetaData(m_strBookDir)) return 0;
  if (IsName(path)) {
    // An attribute counts as naming a page only when both type and number are nonzero; otherwise
    // the page is derived from a file name.
    const bool named = attribute && page_attribute::type(*attribute) != 0 && page_attribute::number(*attribute) != 0;
    if (!named) {
      // The path of a container names the container itself, not a page, so its first page entry
      // stands in. For a folder's file the name in the path is the page file.
      const std::string name = m_bContainer ? pdf_manager_detail::firstPageOf(*m_pContainer) : GetBookName(path);
      tagPageInfo info;
      if (name.empty() || !m_rule.NameToAttr(name, info)) return 0;
      if (attribute) *attribute = page_attribute::make(info.file.nPageType, info.file.nFirstPage);
    }
  }
  m_bOpen = true;
  return 1;
}

int CPDFManager::GetMetaData(const std::string& folder) {
  std::vector<uint8_t> bytes;
  if (!ReadBookFile(folder + inforule_parser::kFileName, bytes, 1)) return 0;
  return m_rule.Initialization(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// A failed read keeps the former document, while bytes that the kit rejects leave none.
// m_fileRecord is not set here: the caller must fill it, because AttrInFile compares against it.
int CPDFManager::LoadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadBookFile(path, bytes, 1)) return 0;
  m_pDocument.reset();
  auto document = std::make_unique<FVPdfDoc>(std::move(bytes));
  if (!document->isValid()) return 0;
  if (m_pOutputDev) m_pOutputDev->startDocument(document->document());
  document->setPath(path);
  m_pDocument = std::move(document);
  return 1;
}

// Only m_rule is asked here; m_pDocument stays on its file until PreparePage runs.
int CPDFManager::NextPageA() {
  tagPageInfo info;
  return m_rule.NextPage(info);
}

int CPDFManager::PrevPageA() {
  tagPageInfo info;
  return m_rule.PrevPage(info);
}

int CPDFManager::GotoPageA(PageAttribute attribute) {
  tagPageInfo info;
  return m_rule.GotoPage(attribute, info);
}

int64_t CPDFManager::GetPageCount() { return m_rule.GetCertainTypeNumber(6); }

int64_t CPDFManager::GetCertainTypeCount(int64_t type) { return m_rule.GetCertainTypeNumber(type); }

int CPDFManager::GetCurrentPage(PageAttribute& attribute) {
  tagPageInfo info;
  m_rule.GetCurrentPage(info);
  // Without a current page the attribute becomes 0, and the result is still 1.
  if (info.file.nFirstPage == 0 || info.nPageInFile == 0) {
    attribute = 0;
  } else {
    // Page numbers run on through a file: with first page 11, the third page in the file is 11 + 3
    // - 1 = 13.
    attribute = page_attribute::make(info.file.nPageType, int64_t{info.file.nFirstPage} + info.nPageInFile - 1);
  }
  return 1;
}

int CPDFManager::GetCurrentPage(tagPageInfo& info) { return m_rule.GetCurrentPage(info); }

int64_t CPDFManager::GetPageNum(PageAttribute attribute) { return m_rule.GetPageNum(attribute); }

int CPDFManager::GetPage(int64_t n, PageAttribute& attribute) {
  tagPageInfo info;
  if (!m_rule.GetPage(n, info)) return -1;
  attribute = page_attribute::make(info.file.nPageType, int64_t{info.file.nFirstPage} + info.nPageInFile - 1);
  return 1;
}

int CPDFManager::GetPageInfo(PageAttribute* attribute, tagPageInfo& info) {
  if (!attribute) return 0;
  return m_rule.GetPage(GetPageNum(*attribute), info);
}

int CPDFManager::PreparePage(PageAttribute* attribute) {
  tagPageInfo info;
  // GotoPage must come before the rest, since the neighbour loads below start from the rule's
  // current file number. A later failure does not move the rule back.
  if (!attribute || !m_rule.GotoPage(*attribute, info) || !GetPageInfo(attribute, info)) return 0;
  // Turning pages within one file ends here: if the file holds pages 11 to 20, going from 14 to 15
  // reads nothing.
  if (m_pDocument && m_pDocument->AttrInFile(*attribute)) return 1;
  const auto name = SafePath::component(info.file.name());
  if (!name || !LoadFile(m_strBookDir + *name)) return 0;
  m_pDocument->m_fileRecord = info.file;
  GetNextFileData();
  GetPrevFileData();
  return 1;
}

int CPDFManager::GetPdfData(std::vector<uint8_t>& out) const {
  return m_pDocument ? m_pDocument->GetPdfData(out) : 0;
}

// The files before and after the current one are loaded into the reader's cache,
// so that turning the page finds them there.
void CPDFManager::GetNextFileData() {
  // A single PDF has no neighbours, and container entries do not pass through m_file, so there is
  // nothing to load ahead.
  if (m_bOnePdf || m_bContainer) return;
  tagInfoRuleFile file;
  if (!m_rule.GetFile(m_rule.GetCurrentFileNum() + 1, file)) return;
  if (const auto name = SafePath::component(file.name())) {
    std::vector<uint8_t> ignored;
    int64_t length = 0;
    m_file.GetFileData((m_strBookDir + *name).c_str(), ignored, length, 0, 1, 0);
  }
}

void CPDFManager::GetPrevFileData() {
  if (m_bOnePdf || m_bContainer) return;
  tagInfoRuleFile file;
  // At the first or last file the number asked for lies outside the table; a refusal by GetFile
  // ends the preload without affecting the page already prepared.
  if (!m_rule.GetFile(m_rule.GetCurrentFileNum() - 1, file)) return;
  if (const auto name = SafePath::component(file.name())) {
    std::vector<uint8_t> ignored;
    int64_t length = 0;
    m_file.GetFileData((m_strBookDir + *name).c_str(), ignored, length, 0, 1, 0);
  }
}

// Ends the reader's fetches and marks the book closed; the current document and the container stay
// until they are replaced or the manager is destroyed.
void CPDFManager::Close() {
  m_file.CloseAllFetch();
  m_bOpen = false;
}
