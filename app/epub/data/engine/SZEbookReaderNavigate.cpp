// Page look-up and navigation while pagination runs or after it; contents entries,
// excerpts, covers and book information.
#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/CReadImageFile.h"
#include "app/epub/data/engine/EpubArchive.h"
#include "app/epub/data/engine/PictureScaling.h"
#include "app/epub/data/engine/SZEbookReader.h"

// Lays out one chapter by itself and stores its page starts as the chapter buffer that
// GetPageByRecord and PrevPage read. Returns 1 when pages were stored and 0 when the chapter gave
// none; 3 (file number out of range, or LoadChapter gave -2) and -1 (LoadChapter gave -3) leave
// the buffer as it was.
int SZEbookReader::calcHtml(int file) {
  if (file < 0 || file >= GetChapterCount()) return 3;
  ChapterNodes nodes;
  const int loaded = LoadChapter(m_reader, file, nodes);
  if (loaded == -2) return 3;
  if (loaded == -3) {
    m_status = kStatusChapterUnreadable;
    return -1;
  }
  std::vector<myBookRecord> pages;
  if (loaded == 1) {
    CRender render = m_layout.GetRender();
    render.SetStop(false);
    if (LayOutChapter(m_reader, render, false, file, *nodes, pages, false) != 0) {
      m_status = kStatusLayoutFailed;
      pages.clear();
    }
  }
  // Loading and layout are finished before the lock is taken, so other users of the buffer don't
  // wait for them. File number, pages and path change under one lock because readers compare
  // m_chapterFile before they use m_chapterPages.
  std::lock_guard lock(m_pages.m_mutex);
  m_pages.m_chapterPages = pages;
  m_pages.m_chapterFile = file;
  if (!m_isTxt) m_pages.m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[size_t(file)];
  return pages.empty() ? 0 : 1;
}

// Makes a position current without drawing it. Once the calculation state is 1 the finished
// records answer, and keep plays no part; before that the chapter buffer is used. With keep the
// current record moves back to the start of the page that holds the position; without it the
// record stays at the exact offset, so drawing begins there.
bool SZEbookReader::GetPageByRecord(const myBookRecord& position, int offset, bool keep) {
  // The offset argument replaces position.offset, which is not read.
  const myBookRecord target{position.fileIndex, position.contentIndex, offset};
  if (m_pages.m_calcState.load() == 1) return LocatePageInRecords(target);
  if (target.fileIndex < 0 || target.fileIndex >= GetChapterCount()) return false;
  std::vector<myBookRecord> pages;
  {
    // The pages are copied out and the lock released at the end of this block, because calcHtml
    // takes the same mutex itself.
    std::lock_guard lock(m_pages.m_mutex);
    if (m_pages.m_chapterFile == target.fileIndex) pages = m_pages.m_chapterPages;
  }
  if (pages.empty() && !m_isTxt) {
    if (keep) {
      if (calcHtml(target.fileIndex) == 3) return false;
    } else {
      // Without keep no page starts are needed, so the chapter is not laid out. It is only checked
      // to load, and the buffer is then marked as this chapter with an empty page list.
      ChapterNodes nodes;
      if (LoadChapter(m_reader, target.fileIndex, nodes) == -2) return false;
      std::lock_guard lock(m_pages.m_mutex);
      m_pages.m_chapterFile = target.fileIndex;
      m_pages.m_chapterPages.clear();
      m_pages.m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[size_t(target.fileIndex)];
    }
    std::lock_guard lock(m_pages.m_mutex);
    pages = m_pages.m_chapterPages;
  }
  std::lock_guard lock(m_pages.m_mutex);
  if (!pages.empty()) {
    const int index = EbookPages::FindPageIndex(pages, target, 2);
    m_pages.m_pageIndex = index;
    if (keep) m_pages.m_current = pages[size_t(index)];
  }
  // An empty page list leaves nothing to align to, so the target itself becomes the current record
  // even with keep.
  if (!keep || pages.empty()) m_pages.m_current = target;
  return true;
}

const uint8_t* SZEbookReader::GetPageByRecord(const myBookRecord& position, int offset, SZImageBit24& page,
                                              uint32_t& size, t_PageOutData& out, bool keep) {
  size = 0;
  if (!GetPageByRecord(position, offset, keep)) return nullptr;
  return DrawCurrentPage(page, size, out);
}

// The record has to be set first: DrawCurrentPage, given no position, starts from the current
// record.
const uint8_t* SZEbookReader::DrawAt(const myBookRecord& start, SZImageBit24& page, uint32_t& size,
                                     t_PageOutData& out) {
  m_pages.SetCurrentRecord(start);
  return DrawCurrentPage(page, size, out);
}

// Page numbers start at 1 and run through the whole book, so this works only with the finished
// records of state 1. In any other state, or for a number outside the book, it returns null with
// size 0.
const uint8_t* SZEbookReader::GotoPage(int number, SZImageBit24& page, uint32_t& size, t_PageOutData& out) {
  size = 0;
  if (m_pages.m_calcState.load() != 1 || number < 1) return nullptr;
  myBookRecord start;
  {
    std::lock_guard lock(m_pages.m_mutex);
    if (number > m_pages.m_totalPages) return nullptr;
    int before = 0;
    bool found = false;
    for (const auto& [file, pages] : m_pages.m_records) {
      // Finds the chapter by running totals. With chapters of 3 and 5 pages, number 5 fails 5 <=
      // 3, before becomes 3, then 5 <= 8 holds and the index is 5 - 3 - 1 = 1, the second page of
      // the second chapter.
      if (number <= before + int(pages.size())) {
        m_pages.m_pageIndex = number - before - 1;
        start = pages[size_t(m_pages.m_pageIndex)];
        found = true;
        break;
      }
      before += int(pages.size());
    }
    if (!found) return nullptr;
    m_pages.m_currentPage = number;
  }
  return DrawAt(start, page, size, out);
}

// Moves by page number when the records are finished, otherwise from the end record that the last
// DrawCurrentPage left behind. m_lastError starts at 3 and keeps that value on every failure
// except the end of the book, which sets 2; a drawn page sets 0.
const uint8_t* SZEbookReader::NextPage(SZImageBit24& page, uint32_t& size, t_PageOutData& out) {
  size = 0;
  m_lastError = 3;
  if (m_status.load() != kStatusReady || !m_bookOpen) return nullptr;
  if (m_pages.m_calcState.load() == 1) {
    int current;
    {
      std::lock_guard lock(m_pages.m_mutex);
      current = m_pages.m_currentPage;
      if (current >= m_pages.m_totalPages) return nullptr;
    }
    const uint8_t* drawn = GotoPage(current + 1, page, size, out);
    if (drawn != nullptr) m_lastError = 0;
    return drawn;
  }
  myBookRecord next;
  {
    std::lock_guard lock(m_pages.m_mutex);
    next = m_pages.m_pageEnd;
    // The last page of a chapter leaves an end record naming the following file. In a book of 10
    // chapters, the last page of file 9 leaves fileIndex 10, which means there is no next page.
    if (next.fileIndex >= GetChapterCount()) {
      m_lastError = 2;
      return nullptr;
    }
    ++m_pages.m_currentPage;
    ++m_pages.m_pageIndex;
    // A start at content 0, offset 0 opens a new chapter, so the index within the chapter begins
    // again at 0 in place of the increment above.
    if (next.contentIndex == 0 && next.offset == 0) m_pages.m_pageIndex = 0;
  }
  const uint8_t* drawn = DrawAt(next, page, size, out);
  if (drawn != nullptr) m_lastError = 0;
  return drawn;
}

// Goes back in one of three ways: by page number with finished records, through the history of
// drawn starts for a text book, or by laying out a chapter for other books. An m_lastError of 1
// means no earlier page could be found.
const uint8_t* SZEbookReader::PrevPage(SZImageBit24& page, uint32_t& size, t_PageOutData& out) {
  size = 0;
  m_lastError = 3;
  if (m_status.load() != kStatusReady || !m_bookOpen) return nullptr;
  const int state = m_pages.m_calcState.load();
  if (state == 1) {
    const int current = m_pages.GetCurrentPageNum();
    if (current < 2) return nullptr;
    const uint8_t* drawn = GotoPage(current - 1, page, size, out);
    if (drawn != nullptr) m_lastError = 0;
    return drawn;
  }
  if (state == -1) return nullptr;
  if (m_isTxt) {
    // The last history entry is the page on show, so going back needs at least two.
    if (m_pages.m_history.size() < 2) {
      m_lastError = 1;
      return nullptr;
    }
    m_pages.m_history.pop_back();
    const myBookRecord previous = m_pages.m_history.back();
    // The previous start is taken off too, because DrawCurrentPage records the start it draws
    // while the state is 0. From A, B, C this leaves A, and drawing B makes it A, B again.
    m_pages.m_history.pop_back();
    {
      std::lock_guard lock(m_pages.m_mutex);
      if (m_pages.m_currentPage > 1) --m_pages.m_currentPage;
      if (m_pages.m_pageIndex > 0) --m_pages.m_pageIndex;
    }
    const uint8_t* drawn = DrawAt(previous, page, size, out);
    if (drawn != nullptr) m_lastError = 0;
    return drawn;
  }
  const myBookRecord current = m_pages.GetCurrentRecord();
  std::vector<myBookRecord> pages;
  {
    std::lock_guard lock(m_pages.m_mutex);
    if (m_pages.m_chapterFile == current.fileIndex) pages = m_pages.m_chapterPages;
  }
  if (pages.empty()) {
    calcHtml(current.fileIndex);
    pages = m_pages.GetCurrentChapterPages();
  }
  int index = pages.empty() ? 0 : EbookPages::FindPageIndex(pages, current, 2);
  myBookRecord previous;
  if (index > 0) {
    previous = pages[size_t(index - 1)];
    --index;
  } else {
    // The current page is the first of its chapter, so the chapter before is laid out and its last
    // page taken. Only a result of 1 promises at least one page, which pages.back() below needs.
    // Going back from the first page of file 4 when file 3 has 12 pages gives index 11.
    if (current.fileIndex <= 0 || calcHtml(current.fileIndex - 1) != 1) {
      m_lastError = 1;
      return nullptr;
    }
    pages = m_pages.GetCurrentChapterPages();
    index = int(pages.size()) - 1;
    previous = pages.back();
  }
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_pages.m_pageIndex = index;
    if (m_pages.m_currentPage > 1) --m_pages.m_currentPage;
  }
  const uint8_t* drawn = DrawAt(previous, page, size, out);
  if (drawn != nullptr) m_lastError = 0;
  return drawn;
}

// ---------------------------------------------------------------- contents entries

SZEbookReader::ChapterInfo SZEbookReader::GetChapterInfoByPageNumber(int page, int level) const {
  CBook* book = m_reader.GetBook();
  if (book == nullptr) return {};
  // The page ranges share the buffer lock with the pages, so the whole search runs under it.
  std::lock_guard lock(m_pages.m_mutex);
  return EbookContents::FindChapter(m_pages.m_ranges, book->chapters.GetMapOrderChapter(), page, level);
}

SZEbookReader::ChapterInfo SZEbookReader::GetChapterInfoByRecordAndChapterLevel(const myBookRecord& position,
                                                                                int offset, int level) const {
  return GetChapterInfoByPageNumber(m_pages.GetPageNumberByRecord(position, offset), level);
}

// Turns a contents entry into a reading position. A text book has the single file 0, and the entry
// gives the content index directly. Otherwise the entry's reference yields a path and a content
// index, and the path must equal a spine entry exactly; one that is not in the spine gives no
// target.
std::optional<myBookRecord> SZEbookReader::ChapterTarget(int id) {
  CBook* book = m_reader.GetBook();
  if (book == nullptr) return std::nullopt;
  std::string reference;
  if (!book->chapters.GetFileByOrder(id, reference)) return std::nullopt;
  if (m_isTxt) return myBookRecord{0, book->GetChapterInforFromChapterOrder(id).second, 0};
  // The pass copies its anchors into this book under the buffer lock.
  std::pair<std::string, int> target;
  {
    std::lock_guard lock(m_pages.m_mutex);
    target = book->GetChapterInforFromFilePath(reference);
  }
  const std::vector<std::string>& spine = book->spine.GetVSpine();
  for (size_t file = 0; file < spine.size(); ++file) {
    if (spine[file] == target.first) return myBookRecord{int(file), target.second, 0};
  }
  return std::nullopt;
}

const uint8_t* SZEbookReader::ReadCorrespondPageByMuciIndex(int id, SZImageBit24& page, uint32_t& size,
                                                            t_PageOutData& out) {
  size = 0;
  if (m_status.load() != kStatusReady) return nullptr;
  const std::optional<myBookRecord> target = ChapterTarget(id);
  if (!target) return nullptr;
  // With keep set, the page shown is the one containing the entry when page starts are known, so
  // the entry may appear partway down it.
  return GetPageByRecord(*target, target->offset, page, size, out, true);
}

// Collects up to length characters from the position onwards, running over from one content node
// to the next but not past the chapter's end, where the result is simply shorter. A length of 0
// gives an empty string, while an invalid position or an unreadable chapter gives no value.
std::optional<std::u32string> SZEbookReader::GetContentByRecordAndLength(const myBookRecord& position, int offset,
                                                                         int length) {
  if (position.fileIndex < 0 || position.fileIndex >= GetChapterCount() || length < 0) return std::nullopt;
  ChapterNodes nodes;
  if (LoadChapter(m_reader, position.fileIndex, nodes) != 1) {
    m_status = kStatusExcerptUnreadable;
    return std::nullopt;
  }
  m_excerpt.clear();
  for (size_t i = position.contentIndex < 0 ? 0 : size_t(position.contentIndex);
       i < nodes->size() && int(m_excerpt.size()) < length; ++i) {
    if ((*nodes)[i]->isImage()) continue;  // a picture's alternative text is none of the text
    const std::u32string_view text = (*nodes)[i]->text();
    size_t from = 0;
    // The offset belongs to the node named by the position; later nodes are read from their
    // beginning.
    if (int(i) == position.contentIndex && offset > 0) from = size_t(offset);
    // This also guards substr, which throws when the start lies beyond the end of the text.
    if (from >= text.size()) continue;
    // Only the missing part is taken: with length 10 and 7 characters collected, at most 3 more.
    // The loop condition keeps this difference above zero.
    m_excerpt.append(text.substr(from, size_t(length) - m_excerpt.size()));
  }
  return m_excerpt;
}

// Returns the cover as bitmap bytes, or an empty vector when any step fails. With force the ready
// status is not required, which GetBookInfo needs for a book it has opened just to look into.
std::vector<uint8_t> SZEbookReader::GetCoverImg(int maxWidth, int maxHeight, bool force) {
  if (m_isTxt || (!force && m_status.load() != kStatusReady)) return {};
  CBook* book = m_reader.GetBook();
  if (book == nullptr || !book->GetArchive()) return {};
  const ZipArchive::WholeEntry entry = book->GetArchive()->ReadEntry(book->GetCoverFile());
  if (entry.status != ZipArchive::EntryStatus::Read) return {};
  CReadImageFile decoder;
  std::unique_ptr<SZImageBase> picture;
  if (decoder.ReadImage(entry.bytes, picture, false) != 0 || !picture) return {};
  if (maxWidth == -1) maxWidth = 99;
  if (maxHeight == -1) maxHeight = 99;
  const uint8_t* bytes = picture->GetBMP();
  if (picture->GetHeight() <= maxHeight || picture->GetWidth() <= maxWidth) {
    return std::vector<uint8_t>(bytes, bytes + picture->GetSize());
  }
  const std::unique_ptr<SZImageBase> scaled = ScalePicture(*picture, maxWidth, maxHeight);
  if (!scaled) return {};
  return std::vector<uint8_t>(scaled->GetBMP(), scaled->GetBMP() + scaled->GetSize());
}

// Borrows this reader's own opener to look into a book, so every path after OpenFile closes it
// again. The result stays empty for a text file or when opening fails.
SZEbookReader::BookInfo SZEbookReader::GetBookInfo(const std::string& path, int coverWidth, int coverHeight) {
  BookInfo info;
  // Reading another book through the opener of an open one would close it.
  if (m_isTxt || m_bookOpen) return info;
  if (m_reader.OpenFile(path) != 0) {
    m_reader.Close();
    m_status = kStatusOpenFailed;
    return info;
  }
  if (m_reader.IsTxt()) {
    m_reader.Close();
    return info;
  }
  const CBookInfo& meta = m_reader.GetBook()->bookInfo;
  // The getters may return null for a missing field, which becomes an empty string.
  auto copy = [](const std::u32string* text) { return text != nullptr ? *text : std::u32string(); };
  info.title = copy(meta.GetTitle());
  info.creator = copy(meta.GetCreator());
  info.subject = copy(meta.GetSubject());
  info.description = copy(meta.Getdescription());
  info.publisher = copy(meta.GetPublisher());
  info.date = copy(meta.Getdate());
  info.language = copy(meta.Getlanguage());
  // The cover has to be fetched before Close, since GetCoverImg reads through the book that
  // m_reader holds open.
  info.cover = GetCoverImg(coverWidth, coverHeight, true);
  m_reader.Close();
  return info;
}
