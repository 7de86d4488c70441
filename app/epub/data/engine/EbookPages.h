#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/epub/data/engine/Content.h"
#include "app/epub/data/engine/EbookPlace.h"

class SZEbookReader;

// The pages and places of the open book, shared by the pagination thread and the
// caller's thread: the chapters' parsed nodes, the page records of the whole book
// with their total, the current page number and place, where the current page
// ends, the current chapter's page starts and the contents ranges, all under one
// lock; the laying-out state; the stack of page starts drawn while the pass runs
// (the caller's thread only). Each accessor takes the lock; the engine changes
// several of them together under it.
class EbookPages {
 public:
  using PageRecords = std::map<int, std::vector<myBookRecord>>;
  // Contents entry id → first and last page.
  using RangeMap = std::map<int, std::pair<int, int>>;
  using ChapterNodes = std::shared_ptr<const std::vector<ContentPtr>>;

  // A copy of the page records (complete once the state is 1), the total and the
  // current page number, taken together.
  PageRecords GetPageRecords() const;
  int GetTotalPageNum() const;
  int GetCurrentPageNum() const;
  void SetCurrentPageNumber(int number);
  myBookRecord GetCurrentRecord() const;
  void SetCurrentRecord(const myBookRecord& position);
  myBookRecord GetPageendRecord() const;
  void SetPageendRecord(const myBookRecord& position);
  int GetCurrentPageIndex() const;
  // The current chapter's page starts (filled by the first step of a run and by
  // navigation).
  std::vector<myBookRecord> GetCurrentChapterPages() const;
  RangeMap GetChapterPageNumberRange() const;
  // −1 not laid out, 0 the current chapter laid out and the rest being counted,
  // 1 all pages known.
  int GetCalcState() const { return m_calcState.load(); }
  bool IsRecordsComplete() const { return m_recordsComplete.load(); }

  // The page number of a place once all pages are known; 0 otherwise or when its
  // chapter has no pages.
  int GetPageNumberByRecord(const myBookRecord& position, int offset) const;

  // The stack of page starts drawn while pagination runs.
  void PushRecordIntoBuffer(const myBookRecord& position);
  void PopRecordBuffer();
  const std::vector<myBookRecord>& GetHistory() const { return m_history; }

  // The parsed nodes of chapter `file`, when kept.
  ChapterNodes IsCalcFileVContent(int file) const;
  // Keeps them; a chapter kept already stays as it was.
  void PushVcontentIntoBuffer(int file, ChapterNodes nodes);
  void ClearBuferVContent();

  // The page index in a chapter's page starts of the page holding `position`: the
  // page starting within `closeness` of it, else the one it lies on; the last page
  // for a place past them, −1 for no pages.
  static int FindPageIndex(const std::vector<myBookRecord>& pages, const myBookRecord& position, int closeness);

 private:
  friend class SZEbookReader;

  // Everything back to a closed book.
  void Clear();

  mutable std::mutex m_mutex;
  std::map<int, ChapterNodes> m_buffer;
  PageRecords m_records;
  int m_totalPages = 0;
  int m_currentPage = 1;
  myBookRecord m_current;
  int m_pageIndex = 0;
  myBookRecord m_pageEnd;
  std::vector<myBookRecord> m_chapterPages;
  std::string m_chapterPath;
  int m_chapterFile = -1;
  RangeMap m_ranges;

  std::atomic<int> m_calcState{-1};
  std::atomic<bool> m_recordsComplete{false};
  std::vector<myBookRecord> m_history;
};
