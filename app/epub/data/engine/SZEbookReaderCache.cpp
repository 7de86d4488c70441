// The page-record and contents-range cache files, and the contents page ranges.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/EbookRecordFiles.h"
#include "app/epub/data/engine/SZEbookReader.h"

namespace ebook_cache_detail {

// A line is read with at most this many characters.
constexpr int kMaxLineCharacters = 29;

// The first three space-separated decimal numbers of a line; a missing one keeps
// its earlier value.
void readNumbers(const char* line, int (&values)[3]) {
  // Reading stops at the first thing that is not a number. Characters stuck to a number are
  // skipped up to the next space, so "12ab 7" gives 12 and 7 and leaves the third value alone.
  int taken = 0;
  const char* p = line;
  while (*p != '\0' && taken < 3) {
    while (*p == ' ') ++p;
    if (*p == '\0' || *p == '\n' || *p == '\r') break;
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) break;
    values[taken++] = int(value);
    p = end;
    while (*p != '\0' && *p != ' ') ++p;
  }
}

}  // namespace ebook_cache_detail

bool SZEbookReader::readLastCalcPageRecord() {
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_pages.m_totalPages = 0;
    m_pages.m_records.clear();
  }
  // The switches are set back to "must be computed" before the file is tried, so each early return
  // below leaves the full work to RunPass.
  m_pages.m_recordsComplete = false;
  m_mustComputePages = true;
  m_mustComputeRanges = true;
  if (m_layout.GetRecordFileDir().empty()) return false;
  std::FILE* file = std::fopen(m_layout.PageRecordFileName().c_str(), "r");
  if (file == nullptr) return false;

  PageRecords records;
  const myBookRecord current = m_pages.GetCurrentRecord();
  int currentPage = 0;
  int count = 0;
  int values[3] = {0, 0, 0};
  char line[ebook_cache_detail::kMaxLineCharacters + 1];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    ebook_cache_detail::readNumbers(line, values);
    // Line n is page n across the whole book, so the running count gives both the total and, where
    // a line equals the current place, the current page number.
    ++count;
    const myBookRecord page{values[0], values[1], values[2]};
    if (page == current) currentPage = count;
    records[page.fileIndex].push_back(page);
  }
  std::fclose(file);
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_pages.m_records = std::move(records);
    m_pages.m_totalPages = count;
    if (currentPage > 0) m_pages.m_currentPage = currentPage;
  }
  m_pages.m_recordsComplete = true;
  m_mustComputePages = false;
  // Comes after the records are in place, since the page is looked up in them. The default place
  // {0, 0, 0} is left as it is.
  if (current != myBookRecord{}) LocatePageInRecords(current);
  // The result is not needed here: without a range file m_mustComputeRanges stays true, and the
  // pass computes the ranges from the records just read.
  ReadLastMuciPageRange();
  return true;
}

bool SZEbookReader::ReadLastMuciPageRange() {
  std::FILE* file = std::fopen(m_layout.MuciRangeFileName().c_str(), "r");
  if (file == nullptr) {
    m_mustComputeRanges = true;
    return false;
  }
  RangeMap ranges;
  int values[3] = {0, 0, 0};
  char line[ebook_cache_detail::kMaxLineCharacters + 1];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    ebook_cache_detail::readNumbers(line, values);
    // The entry's id comes first, then its two page numbers: "4 12 17" gives ranges[4] = {12, 17}.
    // For a repeated id the later line counts.
    ranges[values[0]] = {values[1], values[2]};
  }
  std::fclose(file);
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_pages.m_ranges = std::move(ranges);
  }
  m_mustComputeRanges = false;
  return true;
}

bool SZEbookReader::SaveMuciRange() const {
  std::string text;
  {
    // The mutex covers only the building of the text; the file is written after it is released.
    std::lock_guard lock(m_pages.m_mutex);
    for (const auto& [id, range] : m_pages.m_ranges) {
      char line[48];
      std::snprintf(line, sizeof line, "%d %d %d\n", id, range.first, range.second);
      text += line;
    }
  }
  return WriteRecordFile(m_layout.MuciRangeFileName(), text);
}

bool SZEbookReader::CalcMuciPageNumberRange() {
  if (!m_mustComputeRanges.load()) {
    m_thread.Report(3, "");
    return true;
  }
  CBook* book = m_reader.GetBook();
  std::vector<EbookContents::ContentsEntry> entries;
  bool failed = false;
  if (book != nullptr) {
    const std::vector<std::string>& spine = book->spine.GetVSpine();
    for (const auto& [id, chapter] : book->chapters.GetMapOrderChapter()) {
      if (m_thread.StopSet() || m_thread.StopRequested()) {
        failed = true;
        break;
      }
      myBookRecord target;
      // Stays 0 for an EPUB entry whose file is not in the spine; the entry is still handed on to
      // ComputeRanges with that 0.
      int page = 0;
      if (m_isTxt) {
        target = {0, book->GetChapterInforFromChapterOrder(id).second, 0};
        page = m_pages.GetPageNumberByRecord(target, 0);
      } else {
        // The pass's own book resolves anchors (it may read documents), so the
        // drawing thread's book is only read here.
        std::string reference;
        book->chapters.GetFileByOrder(id, reference);
        const auto [path, content] = m_passReader.GetBook()->GetChapterInforFromFilePath(reference);
        for (size_t file = 0; file < spine.size(); ++file) {
          if (spine[file] == path) {
            page = m_pages.GetPageNumberByRecord({int(file), content, 0}, 0);
            break;
          }
        }
      }
      entries.push_back({id, chapter.level, page});
    }
  }
  // When the loop was broken off, the ranges in memory and their file stay as they were. Code 4 is
  // sent for a requested stop only.
  if (failed) {
    if (m_thread.StopRequested()) m_thread.Report(4, "calc stop");
    return false;
  }

  // The total must be known by now: both calls in RunPass come after complete records were stored
  // or read from the file.
  RangeMap ranges = EbookContents::ComputeRanges(entries, m_pages.GetTotalPageNum());
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_pages.m_ranges = std::move(ranges);
  }
  if (!m_layout.GetRecordFileDir().empty()) SaveMuciRange();
  // A request that arrives this late changes only the code sent: the ranges are already stored,
  // and 4 goes out instead of 3.
  if (m_thread.StopRequested()) {
    m_thread.Report(4, "");
  } else {
    std::fputs("calc muci range finish\n", stderr);
    m_thread.Report(3, "");
  }
  return true;
}
