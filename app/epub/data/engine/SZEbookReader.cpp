/*
 * Opens a book, splits its chapters into page starts on a background thread and keeps the reader's
 * place through zoom and size changes. Those changes and opening lead to calcPage, which ends the
 * running pass, tries the page-record file and starts RunPass. The pass handles the anchor chapter
 * first, then the whole book, and publishes its records under the pages mutex. LayOutChapter turns
 * nodes from LoadChapter into page starts; parsed chapters sit in a buffer that both threads use.
 * CloseEbook also resets the settings made by Init.
 */
#include "app/epub/data/engine/SZEbookReader.h"

#include <cstdio>

#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/EbookRecordFiles.h"

SZEbookReader::SZEbookReader() = default;

SZEbookReader::~SZEbookReader() {
  CloseEbook();
  StopAndWait(false);
}

// ---------------------------------------------------------------- settings

int SZEbookReader::Init(int width, int height, int retina) {
  // A second call is refused while m_initialized is set. A failure further down leaves the flag
  // clear, so Init can be tried again; ResetSettings clears it too.
  if (m_initialized || width <= 0 || height <= 0) return 0;
  m_layout.SetRetina(retina);
  if (m_background.Resize(width, height) != 1) {
    m_status = kStatusOpenFailed;
    return 0;
  }
  m_layout.SetPageSize(width, height);
  if (SetFont(m_layout.GetChineseFontName(), m_layout.FontPath(true), true) != 1) return 0;
  if (SetFont(m_layout.GetLatinFontName(), m_layout.FontPath(false), false) != 1) return 0;
  m_initialized = true;
  return 1;
}

int SZEbookReader::SetFont(const std::string& name, const std::string& path, bool chinese) {
  const std::string cutPath = m_layout.SetFont(name, path, chinese);
  return (chinese ? m_chineseFonts : m_latinFonts).Init(cutPath);
}

void SZEbookReader::SetZoomRatio(int n) {
  const bool changed = n != m_layout.GetZoomRatio();
  m_layout.SetZoomValue(n * EbookLayout::kZoomStep);
  if (m_bookOpen && changed) ReCalcPage();
}

void SZEbookReader::SetZoomBig() {
  m_layout.SetZoomValue(m_layout.GetZoomValue() + EbookLayout::kZoomStep);
  if (m_bookOpen) ReCalcPage();
}

void SZEbookReader::SetZoomSmall() {
  m_layout.SetZoomValue(m_layout.GetZoomValue() - EbookLayout::kZoomStep);
  if (m_bookOpen) ReCalcPage();
}

std::pair<SZFTFont*, SZFTFont*> SZEbookReader::FontsFor(const Content& node) {
  const int pixels = m_layout.FontPixelsFor(node);
  return {m_chineseFonts.CreateFont(pixels), m_latinFonts.CreateFont(pixels)};
}

int SZEbookReader::DispOutChage(int width, int height) {
  if (!m_initialized) return 0;
  // Drawing is waited for as well, because the background bitmap may be replaced below. Both stop
  // switches are then cleared, or the next pass would end at its first check.
  StopAndWait(true);
  m_thread.SetStop(false);
  m_passRender.SetStop(false);
  if (width == m_layout.GetWidth() && height == m_layout.GetHeight()) return 1;
  if (m_background.Resize(width, height) != 1) {
    m_status = kStatusOpenFailed;
    return 0;
  }
  m_layout.SetPageSize(width, height);
  if (m_bookOpen) ReCalcPage(true);
  return 1;
}

// ---------------------------------------------------------------- state access

int SZEbookReader::GetChapterCount() const {
  CBook* book = m_reader.GetBook();
  if (book == nullptr) return 0;
  return m_isTxt ? 1 : int(book->spine.size());
}

// ---------------------------------------------------------------- the thread

void SZEbookReader::StopAndWait(bool alsoDrawing) {
  // The renderer's switch goes first so that a text node being measured can break off; the wait
  // that follows could otherwise last until that node is done.
  m_passRender.SetStop(true);
  m_thread.StopAndWait(alsoDrawing);
}

void SZEbookReader::Stop() {
  m_thread.RequestStop();
  m_passRender.SetStop(true);
}

void SZEbookReader::EndRunningPass() {
  StopAndWait(false);
  m_thread.SetStop(false);
  m_passRender.SetStop(false);
}

// The old pass must be over before the records it fills are cleared and read from the file, and
// the file must be read before the new pass starts, because RunPass decides by m_mustComputePages
// whether to lay out.
void SZEbookReader::calcPage() {
  EndRunningPass();
  readLastCalcPageRecord();
  m_thread.Start([this] { RunPass(); });
}

// The place is kept as a text position, not a page number: the current record becomes the anchor,
// whose chapter RunPass lays out first and in whose new page starts it looks the position up
// again.
void SZEbookReader::ReCalcPage(bool keepHistory) {
  if (!keepHistory) m_pages.m_history.clear();
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_anchor = m_pages.m_current;
    m_pages.m_pageIndex = 0;
  }
  m_anchorOn = true;
  m_pages.m_calcState = -1;
  calcPage();
  m_status = kStatusReady;
}

// ---------------------------------------------------------------- opening

int SZEbookReader::OpenEbook(const std::string& path) {
  m_anchorOn = false;
  m_mustComputePages = true;
  CloseEbook();
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_pages.m_currentPage = 1;
  }
  if (m_reader.OpenFile(path) != 0) {
    m_reader.Close();
    m_status = kStatusOpenFailed;
    return 0;
  }
  m_isTxt = m_reader.IsTxt() != 0;
  // For EPUB the pass gets its own reader over the archive already open; for TXT it works with
  // m_reader itself.
  if (!m_isTxt) m_passReader.SetEpubOpp(m_reader.GetArchive());
  m_bookOpen = true;
  m_pages.m_calcState = -1;
  // Returning 1 means that the pass was started, not that pages are known: m_calcState goes from
  // −1 to 0 once the first chapter is dealt with and to 1 when the records are complete.
  calcPage();
  m_status = kStatusReady;
  return 1;
}

void SZEbookReader::ResetSettings() {
  // Only the settings go back: the fonts are set again by SetFont, the size and the
  // background's bitmap by Init.
  m_layout = EbookLayout();
  m_background.Reset();
  m_passRender = CRender();
  m_thread.SetProgressCallback(nullptr, nullptr);
  m_initialized = false;
}

void SZEbookReader::CloseEbook() {
  if (!m_bookOpen) return;
  StopAndWait(true);
  m_reader.Close();
  m_passReader.Close();
  m_pictures.Clear();
  m_status = kStatusClosed;
  m_pages.Clear();
  m_anchor = {};
  m_anchorOn = false;
  m_bookOpen = false;
  m_isTxt = false;
  m_totalCharacters = 0;
  m_laidOutCharacters = 0;
  m_thread.ClearStops();
  ResetSettings();
}

// ---------------------------------------------------------------- chapters

int SZEbookReader::LoadChapter(CZEpubReader& reader, int file, ChapterNodes& nodes) {
  // The buffer of parsed chapters is asked first, so a chapter found there is not parsed again.
  // Empty chapters are not stored and come back as 0.
  nodes = nullptr;
  CBook* book = reader.GetBook();
  if (book == nullptr) return -2;
  if (m_isTxt) {
    if (file != 0) return -2;
    if (!(nodes = m_pages.IsCalcFileVContent(0))) {
      auto list = std::make_shared<std::vector<ContentPtr>>(book->contents);
      if (!list->empty()) m_pages.PushVcontentIntoBuffer(0, list);
      nodes = std::move(list);
    }
    return nodes->empty() ? 0 : 1;
  }
  if ((nodes = m_pages.IsCalcFileVContent(file))) return 1;
  // The chapter list comes from m_reader even when the pass reader does the reading, so an index
  // names the same file on both threads.
  const std::vector<std::string>& spine = m_reader.GetBook()->spine.GetVSpine();
  if (file < 0 || size_t(file) >= spine.size()) return -2;
  const int read = reader.ReadFileByFilePath(spine[size_t(file)]);
  if (read == -2) return -2;
  if (read < 0) return -3;
  auto list = std::make_shared<std::vector<ContentPtr>>(reader.GetBook()->contents);
  if (list->empty()) return 0;
  m_pages.PushVcontentIntoBuffer(file, list);
  // A chapter parsed by both threads is kept once.
  nodes = m_pages.IsCalcFileVContent(file);
  return 1;
}

int SZEbookReader::GetHtmlContent(int& file, ChapterNodes& nodes) {
  const int count = GetChapterCount();
  if (file < 0 || file >= count) return -1;
  for (; file < count; ++file) {
    if (!m_isTxt) {
      std::lock_guard lock(m_pages.m_mutex);
      m_pages.m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[size_t(file)];
    }
    const int loaded = LoadChapter(m_reader, file, nodes);
    if (loaded == 1) return 1;
    if (m_isTxt) return loaded == -3 ? -2 : -3;
    // A missing, unreadable or empty chapter file: the next one is used. (Such files
    // stay in the chapter list, so file indexes of the page records keep their
    // meaning.)
  }
  // The loop has run one past the end, so the index is brought back to a real chapter: with five
  // chapters and files 3 and 4 empty, a call with 3 returns −3 and leaves `file` at 4.
  file = count - 1;
  return -3;
}

// ---------------------------------------------------------------- the pass

int SZEbookReader::CountBookCharacters() {
  CZEpubReader& reader = m_isTxt ? m_reader : m_passReader;
  int64_t total = 0;
  for (int file = 0; file < GetChapterCount(); ++file) {
    ChapterNodes nodes;
    if (LoadChapter(reader, file, nodes) != 1) continue;  // a chapter that cannot be read has no pages
    for (const ContentPtr& node : *nodes) {
      if (!node->isImage()) total += int64_t(node->text().size());
    }
  }
  m_totalCharacters = total;
  return 0;
}

void SZEbookReader::RunPass() {
  m_thread.Report(0, "is calcing pagenumber");
  // Complete records came from the cache file, so no chapter is laid out; the contents ranges may
  // still be missing and are left to the call below.
  if (!m_mustComputePages.load()) {
    m_status = kStatusReady;
    m_pages.m_calcState = 1;
    m_thread.Report(1, "");
    CalcMuciPageNumberRange();
    return;
  }
  {
    std::lock_guard lock(m_pages.m_mutex);
    m_pages.m_records.clear();
    m_pages.m_totalPages = 0;
  }
  CZEpubReader& reader = m_isTxt ? m_reader : m_passReader;

  // A position whose chapter cannot be read (any more) opens the book at its start.
  ChapterNodes anchorNodes;
  if (m_anchorOn && LoadChapter(reader, m_anchor.fileIndex, anchorNodes) == 1) {
    const myBookRecord anchor = m_anchor;
    std::vector<myBookRecord> pages;
    // The anchor chapter is laid out alone first, so its pages can be used while the rest of the
    // book is still waiting. `counting` is false, which keeps this extra run out of the progress
    // figures.
    if (RenderContentEx(reader, anchor.fileIndex, *anchorNodes, pages, false) != 0) {
      m_thread.Report(-1, "calcCurrentHtml error");
      return;
    }
    const int index = EbookPages::FindPageIndex(pages, anchor, 1);
    {
      std::lock_guard lock(m_pages.m_mutex);
      m_pages.m_chapterPages = pages;
      m_pages.m_chapterFile = anchor.fileIndex;
      if (!m_isTxt) m_pages.m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[size_t(anchor.fileIndex)];
      if (index >= 0) m_pages.m_current = pages[size_t(index)];
      m_pages.m_pageIndex = index < 0 ? 0 : index;
    }
    m_pages.m_calcState = 0;
    m_thread.Report(2, "calc curHtml finish");
  } else {
    bool firstIsCurrent;
    {
      std::lock_guard lock(m_pages.m_mutex);
      firstIsCurrent = m_pages.m_chapterFile == 0;
    }
    if (!firstIsCurrent) {
      // The first chapter is parsed ahead of the pass; one that cannot be read is
      // passed over when pages are drawn, like every other.
      ChapterNodes nodes;
      LoadChapter(reader, 0, nodes);
      std::lock_guard lock(m_pages.m_mutex);
      m_pages.m_chapterFile = 0;
      m_pages.m_chapterPages.clear();
      if (!m_isTxt) m_pages.m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[0];
      m_pages.m_current = {};
      m_pages.m_pageIndex = 0;
    }
    m_pages.m_calcState = 0;
    m_thread.Report(2, "calc curHtml finish");
  }
  // A stop switch set without a request ends the pass silently: that is how EndRunningPass makes
  // room for a new run.
  if (m_thread.StopSet()) {
    if (m_thread.StopRequested()) m_thread.Report(4, "calc stop");
    return;
  }

  if (m_layout.WordCount() && m_totalCharacters == 0 && !m_isTxt) {
    if (CountBookCharacters() != 0) {
      m_thread.Report(-1, "calc book word totle error");
      return;
    }
  }
  m_laidOutCharacters = 0;
  m_threshold = 1.0f;

  PageRecords records;
  for (int file = 0; file < GetChapterCount(); ++file) {
    if (m_thread.StopSet()) {
      if (m_thread.StopRequested()) m_thread.Report(4, "calc stop");
      return;
    }
    m_thread.Report(2, "calc curHtml finish");
    ChapterNodes nodes;
    if (LoadChapter(reader, file, nodes) != 1) continue;
    std::vector<myBookRecord> pages;
    if (RenderContentEx(reader, file, *nodes, pages, true) != 0) {
      m_status = kStatusLayoutFailed;
      m_thread.Report(-1, "RenderContentError");
      return;
    }
    // A stopped layout also returns 0, but with only part of its page starts; storing them would
    // make the chapter look shorter than it is.
    if (m_thread.StopSet()) continue;  // reported at the top of the loop
    m_thread.Report(2, "calc curHtml finish");
    records.emplace(file, std::move(pages));
  }
  if (m_thread.StopSet()) {
    if (m_thread.StopRequested()) m_thread.Report(4, "calc stop");
    return;
  }

  if (!m_isTxt) {
    std::lock_guard lock(m_pages.m_mutex);
    m_reader.GetBook()->CopyMapAnchorContent(*m_passReader.GetBook());
  }
  std::string text;
  {
    std::lock_guard lock(m_pages.m_mutex);
    int total = 0;
    for (const auto& [file, pages] : records) {
      if (file == m_pages.m_current.fileIndex) {
        for (size_t k = 0; k < pages.size(); ++k) {
          if (pages[k].contentIndex == m_pages.m_current.contentIndex && pages[k].offset == m_pages.m_current.offset) {
            // Pages of the chapters before, plus the zero-based index, plus one: after chapters of
            // 3 and 4 pages, index 1 in the third is page 7 + 1 + 1 = 9.
            m_pages.m_currentPage = total + int(k) + 1;
            break;
          }
        }
      }
      total += int(pages.size());
      for (const myBookRecord& page : pages) {
        char line[48];
        // Three ints of at most 11 characters, two spaces, the newline and the terminator take 37
        // of the 48 bytes. Line n of the text is page n, which readLastCalcPageRecord relies on.
        std::snprintf(line, sizeof line, "%d %d %d\n", page.fileIndex, page.contentIndex, page.offset);
        text += line;
      }
    }
    m_pages.m_records = std::move(records);
    m_pages.m_totalPages = total;
    m_pages.m_recordsComplete = true;
    m_pages.m_calcState = 1;
  }
  if (!m_layout.GetRecordFileDir().empty()) WriteRecordFile(m_layout.PageRecordFileName(), text);
  m_thread.Report(1, "");
  CalcMuciPageNumberRange();
}

int SZEbookReader::RenderContentEx(CZEpubReader& reader, int file, const std::vector<ContentPtr>& nodes,
                                   std::vector<myBookRecord>& pages, bool counting) {
  // Assigning the layout's renderer overwrites the stop switch, so its earlier state is saved and
  // put back; a stop already set would otherwise be lost.
  const bool stopped = m_passRender.IsStopped();
  m_passRender = m_layout.GetRender();
  m_passRender.SetStop(stopped || m_thread.StopSet());
  return LayOutChapter(reader, m_passRender, true, file, nodes, pages, counting);
}

int SZEbookReader::LayOutChapter(CZEpubReader& reader, CRender& render, bool pass, int file,
                                 const std::vector<ContentPtr>& nodes, std::vector<myBookRecord>& pages,
                                 bool counting) {
  render.Init(m_layout.GetWidth(), m_layout.GetHeight(), m_layout.GetClrText());
  pages.clear();
  pages.push_back({file, 0, 0});
  const int count = int(nodes.size());
  const bool progress = counting && ((m_layout.WordCount() && !m_isTxt && m_totalCharacters > 0) || m_isTxt);
  for (int i = 0; i < count; ++i) {
    if (pass && m_thread.StopSet()) return 0;
    const Content& node = *nodes[size_t(i)];
    const bool last = i == count - 1;
    if (node.isImage()) {
      int placed = DrawContentImage(reader, node, render, true, nullptr, nullptr);
      // The picture moves to a fresh page when the result is 2, or −2 on a page that already holds
      // something. If the node before filled its page exactly, {file, i, 0} is already the last
      // entry and is not added twice. After other negative results no page is added and the layout
      // goes on.
      if (placed == 2 || (placed == -2 && !render.AtPageStart())) {
        if (pages.back() != myBookRecord{file, i, 0}) pages.push_back({file, i, 0});
        render.StartPage();
        placed = DrawContentImage(reader, node, render, true, nullptr, nullptr);
      }
      if (placed == 0 && !last) pages.push_back({file, i + 1, 0});
    } else {
      const auto [chinese, latin] = FontsFor(node);
      if (chinese == nullptr || latin == nullptr) return -2;
      int start = 0;
      for (;;) {
        const bool fresh = render.AtPageStart();
        int position = 0;
        const int laid = render.DrawContentText(nullptr, chinese, latin, i, &node, start, position, nullptr, nullptr,
                                                true);
        if (laid == -1) return -2;
        // A result of 1 ends the work on this node: position −2 means its text is used up,
        // anything else that the renderer was stopped.
        if (laid == 1) {
          if (position != -2) return 0;  // stopped
          break;
        }
        // The page filled up just as the text ended, so the next page starts at the next node;
        // after the last node none is added, as it would be empty.
        if (position == -2) {
          if (!last) pages.push_back({file, i + 1, 0});
          break;
        }
        // Nothing fits on an empty page: the font is taller than the page.
        if (fresh && position == start - 1) return -3;
        // `position` is the last character laid out: with 499 the next page starts at 500, and the
        // loop goes on from there.
        pages.push_back({file, i, position + 1});
        start = position + 1;
      }
      if (progress && !m_isTxt) m_laidOutCharacters += int64_t(node.text().size());
    }
    if (progress) {
      const float percent = m_isTxt ? float(i) * 100.0f / float(count)
                                    : float(m_laidOutCharacters) * 100.0f / float(m_totalCharacters);
      // The threshold rises by 1 per report, not to the next whole percent: at 3.60 with a
      // threshold of 1, one report goes out and the threshold becomes 2, so the next node reports
      // again.
      if (percent >= m_threshold) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(percent));
        m_thread.Report(5, text);
        m_threshold += 1.0f;
      }
    }
  }
  return 0;
}
