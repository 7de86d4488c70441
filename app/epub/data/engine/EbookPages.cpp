/*
 * Keeps the reading position, page records, chapter ranges and a buffer of chapter nodes. The
 * accessors lock m_mutex and return copies, so a result stays valid while another thread changes
 * the state. The position history is reached without that lock, so its calls must not overlap.
 * m_calcState decides whether page numbers can be derived from the records.
 */
#include "app/epub/data/engine/EbookPages.h"

#include <cstdlib>

EbookPages::PageRecords EbookPages::GetPageRecords() const {
  std::lock_guard lock(m_mutex);
  return m_records;
}

int EbookPages::GetTotalPageNum() const {
  std::lock_guard lock(m_mutex);
  return m_totalPages;
}

int EbookPages::GetCurrentPageNum() const {
  std::lock_guard lock(m_mutex);
  // In state 0 the number comes from the page index, so index 3 gives 5; in other states the
  // stored number counts.
  if (m_calcState.load() == 0) return m_pageIndex + 2;
  return m_currentPage;
}

void EbookPages::SetCurrentPageNumber(int number) {
  if (number <= 0) return;
  std::lock_guard lock(m_mutex);
  m_currentPage = number;
}

myBookRecord EbookPages::GetCurrentRecord() const {
  std::lock_guard lock(m_mutex);
  return m_current;
}

void EbookPages::SetCurrentRecord(const myBookRecord& position) {
  std::lock_guard lock(m_mutex);
  m_current = position;
}

myBookRecord EbookPages::GetPageendRecord() const {
  std::lock_guard lock(m_mutex);
  return m_pageEnd;
}

void EbookPages::SetPageendRecord(const myBookRecord& position) {
  std::lock_guard lock(m_mutex);
  m_pageEnd = position;
}

int EbookPages::GetCurrentPageIndex() const {
  std::lock_guard lock(m_mutex);
  return m_pageIndex;
}

std::vector<myBookRecord> EbookPages::GetCurrentChapterPages() const {
  std::lock_guard lock(m_mutex);
  return m_chapterPages;
}

EbookPages::RangeMap EbookPages::GetChapterPageNumberRange() const {
  std::lock_guard lock(m_mutex);
  return m_ranges;
}

void EbookPages::PushRecordIntoBuffer(const myBookRecord& position) {
  // Only a repeat of the newest position is dropped; going A, B, A keeps all three.
  if (m_history.empty() || m_history.back() != position) m_history.push_back(position);
}

void EbookPages::PopRecordBuffer() {
  if (!m_history.empty()) m_history.pop_back();
}

EbookPages::ChapterNodes EbookPages::IsCalcFileVContent(int file) const {
  std::lock_guard lock(m_mutex);
  const auto found = m_buffer.find(file);
  return found == m_buffer.end() ? nullptr : found->second;
}

void EbookPages::PushVcontentIntoBuffer(int file, ChapterNodes nodes) {
  std::lock_guard lock(m_mutex);
  // The first nodes stored for a file stay; a later push for the same file changes nothing.
  m_buffer.emplace(file, std::move(nodes));
}

void EbookPages::ClearBuferVContent() {
  // Declared before the lock, so it is destroyed after the unlock and the old entries are released
  // without holding up other threads.
  std::map<int, ChapterNodes> released;
  std::lock_guard lock(m_mutex);
  released.swap(m_buffer);
}

void EbookPages::Clear() {
  {
    std::lock_guard lock(m_mutex);
    m_totalPages = 0;
    m_currentPage = 1;
    m_pageIndex = 0;
    m_current = {};
    m_pageEnd = {};
    m_chapterPages.clear();
    m_chapterPath.clear();
    m_chapterFile = -1;
    m_records.clear();
    m_buffer.clear();
    m_ranges.clear();
  }
  m_history.clear();
  m_recordsComplete = false;
  m_calcState = -1;
}

int EbookPages::GetPageNumberByRecord(const myBookRecord& position, int offset) const {
  // Only state 1 gives a number; 0 means unknown, as it does for a file without pages.
  if (m_calcState.load() != 1) return 0;
  std::lock_guard lock(m_mutex);
  int earlier = 0;
  for (const auto& [file, pages] : m_records) {
    if (file == position.fileIndex) {
      if (pages.empty()) return 0;
      const int index = FindPageIndex(pages, {position.fileIndex, position.contentIndex, offset}, 2);
      // With 10 pages in the files before and index 2 in this one, the number is 13.
      return earlier + index + 1;
    }
    earlier += int(pages.size());
  }
  return 0;
}

int EbookPages::FindPageIndex(const std::vector<myBookRecord>& pages, const myBookRecord& position, int closeness) {
  if (pages.empty()) return -1;
  for (size_t k = 0; k < pages.size(); ++k) {
    const myBookRecord& page = pages[k];
    // Tested before the range check so that a position just short of a page's start counts as that
    // page. With starts at 0 and 100 in one content and a closeness of 2, offset 99 gives the
    // second page and 50 the first.
    if (page.contentIndex == position.contentIndex && std::abs(page.offset - position.offset) < closeness) {
      return int(k);
    }
    if (k + 1 >= pages.size()) break;
    const myBookRecord& following = pages[k + 1];
    const bool before = page.contentIndex < position.contentIndex ||
                        (page.contentIndex == position.contentIndex && page.offset < position.offset);
    // The range ends one offset early, leaving that offset to the closeness test of the next page;
    // this needs a closeness of at least 2.
    const bool after = position.contentIndex < following.contentIndex ||
                       (position.contentIndex == following.contentIndex && position.offset < following.offset - 1);
    if (before && after) return int(k);
  }
  // A position beyond the last page's start belongs to the last page.
  return int(pages.size()) - 1;
}
