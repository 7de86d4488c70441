/*
 * Splits an open book into pages on a background pass and keeps the start of each page, along with
 * size, fonts, zoom and background. OpenEbook, ReCalcPage and DispOutChage lead to calcPage, which
 * ends the running pass and starts RunPass on m_pass; that handles the current chapter first, then
 * the whole book through LoadChapter and LayOutChapter. Page lists, the current position and
 * parsed chapters are shared between the threads under m_bufferMutex. A stop is a flag the pass
 * looks at between steps, so code that changes what the pass reads waits in StopAndWait first.
 */
#include "app/epub/engine/SZEbookReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/epub/engine/CBook.h"

SZEbookReader::SZEbookReader() = default;

SZEbookReader::~SZEbookReader() {
  // CloseEbook returns at once when no book is open, so the second wait makes sure that no pass
  // still uses this object.
  CloseEbook();
  StopAndWait(false);
}

// ---------------------------------------------------------------- settings

int SZEbookReader::Init(int width, int height, int retina) {
  // Answers 0 on a repeated call too; a new size for an initialised reader goes through
  // DispOutChage. m_initialized is set last, so a failed Init can be tried again.
  if (m_initialized || width <= 0 || height <= 0) return 0;
  m_width = width;
  m_height = height;
  m_retina = retina == 1 ? 1 : 0;
  if (m_background.Init(width, height) != 1) {
    m_status = kStatusOpenFailed;
    return 0;
  }
  m_render.Init(width, height, m_textColour);
  RebuildBackground();
  if (SetFont(m_chineseName, m_chinesePath, true) != 1) return 0;
  if (SetFont(m_latinName, m_latinPath, false) != 1) return 0;
  m_initialized = true;
  return 1;
}

void SZEbookReader::RebuildBackground() {
  const bool picture = m_backgroundPath.size() >= 4 && MakeBackgroudImage(m_backgroundPath);
  if (!picture) MakeBackgroudImage(m_backColour);
  m_useBackgroundPicture = picture;
}

int SZEbookReader::SetFont(const std::string& name, const std::string& path, bool chinese) {
  // Longer names and paths are cut, as the cache-file names and the managers keep
  // at most 255 bytes of them.
  const std::string cutName = name.substr(0, kMaxNameBytes);
  const std::string cutPath = path.substr(0, kMaxNameBytes);
  if (chinese) {
    m_chineseName = cutName;
    m_chinesePath = cutPath;
    return m_chineseFonts.Init(cutPath);
  }
  m_latinName = cutName;
  m_latinPath = cutPath;
  return m_latinFonts.Init(cutPath);
}

void SZEbookReader::SetClrBackG(tagmyRGBQUAD colour) {
  m_backColour = colour;
  MakeBackgroudImage(colour);
  m_useBackgroundPicture = false;
}

int SZEbookReader::SetBgFilePath(const std::string& path) {
  if (path.empty() || path.size() > kMaxNameBytes) return 0;
  m_backgroundPath = path;
  return EableBG(true);
}

int SZEbookReader::EableBG(bool on) {
  // Before Init the call succeeds without drawing; Init then paints the remembered path through
  // RebuildBackground.
  if (!m_initialized) return 1;
  if (!on) {
    MakeBackgroudImage(m_backColour);
    m_useBackgroundPicture = false;
    return 1;
  }
  if (m_backgroundPath.size() < 4 || !MakeBackgroudImage(m_backgroundPath)) return 0;
  m_useBackgroundPicture = true;
  return 1;
}

bool SZEbookReader::MakeBackgroudImage(tagmyRGBQUAD colour) {
  if (m_background.GetBMP() == nullptr) return false;
  for (int row = 0; row < m_background.GetHeight(); ++row) {
    uint8_t* p = m_background.GetBits(row);
    for (int x = 0; x < m_background.GetWidth(); ++x, p += 3) {
      p[0] = colour.rgbBlue;
      p[1] = colour.rgbGreen;
      p[2] = colour.rgbRed;
    }
  }
  return true;
}

bool SZEbookReader::MakeBackgroudImage(const std::string& path) {
  if (m_background.GetBMP() == nullptr) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::unique_ptr<SZImageBase> picture = SZImageBase::FromBMPFile(bytes);
  // The checks come before the first pixel is written, so a bad file leaves the old background
  // standing.
  if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return false;
  const int width = picture->GetWidth();
  const int height = picture->GetHeight();
  for (int row = 0; row < m_background.GetHeight(); ++row) {
    uint8_t* p = m_background.GetBits(row);
    for (int x = 0; x < m_background.GetWidth(); ++x, p += 3) {
      // The picture is tiled: with one 100 pixels wide, column 250 takes picture column 50.
      const uint32_t value = picture->GetOriPixel(x % width, row % height);
      p[0] = uint8_t(value);
      p[1] = uint8_t(value >> 8);
      p[2] = uint8_t(value >> 16);
    }
  }
  return true;
}

void SZEbookReader::SetZoomRatio(int n) {
  const bool changed = n != GetZoomRatio();
  m_zoomValue = n * m_zoomStep;
  if (m_bookOpen && changed) ReCalcPage();
}

void SZEbookReader::SetZoomBig() {
  m_zoomValue += m_zoomStep;
  if (m_bookOpen) ReCalcPage();
}

void SZEbookReader::SetZoomSmall() {
  m_zoomValue -= m_zoomStep;
  if (m_bookOpen) ReCalcPage();
}

int SZEbookReader::FontPixelsFor(const Content& node) const {
  const float ratio = m_retina ? m_screenRatio : 1.0f;
  // The zoom is added before scaling: size 16 with zoom 4 and a retina ratio of 2 gives 40 pixels.
  // kMinFontPixels takes over when a negative zoom outweighs the style's size.
  const int pixels = int(float(m_zoomValue + int(node.style.fontSize)) * ratio);
  return pixels < kMinFontPixels ? kMinFontPixels : pixels;
}

std::pair<SZFTFont*, SZFTFont*> SZEbookReader::FontsFor(const Content& node) {
  const int pixels = FontPixelsFor(node);
  return {m_chineseFonts.CreateFont(pixels), m_latinFonts.CreateFont(pixels)};
}

void SZEbookReader::SetCurrentBookRecordFileDir(const std::string& folder) {
  if (folder.empty()) return;
  m_recordDir = folder;
  if (m_recordDir.back() != '/') m_recordDir += '/';
}

int SZEbookReader::DispOutChage(int width, int height) {
  if (!m_initialized) return 0;
  // Drawing is waited for as well, since m_background and m_render are about to be rebuilt for the
  // new size.
  StopAndWait(true);
  m_stop = false;
  m_passRender.SetStop(false);
  if (width == m_width && height == m_height) return 1;
  if (m_background.Init(width, height) != 1) {
    m_status = kStatusOpenFailed;
    return 0;
  }
  m_render.Init(width, height, m_textColour);
  m_width = width;
  m_height = height;
  RebuildBackground();
  if (m_bookOpen) {
    {
      std::lock_guard lock(m_bufferMutex);
      m_anchor = m_current;
      m_pageIndex = 0;
    }
    m_anchorOn = true;
    m_calcState = -1;
    calcPage();
    m_status = kStatusReady;
  }
  return 1;
}

// ---------------------------------------------------------------- state access

int SZEbookReader::GetChapterCount() const {
  CBook* book = m_reader.GetBook();
  if (book == nullptr) return 0;
  return m_isTxt ? 1 : int(book->spine.size());
}

SZEbookReader::PageRecords SZEbookReader::GetPageRecords() const {
  std::lock_guard lock(m_bufferMutex);
  return m_records;
}

int SZEbookReader::GetTotalPageNum() const {
  std::lock_guard lock(m_bufferMutex);
  return m_totalPages;
}

int SZEbookReader::GetCurrentPageNum() const {
  std::lock_guard lock(m_bufferMutex);
  // State 0 means that the current chapter is ready but the whole book is not, so the number comes
  // from the page's index in its chapter: index 3 gives 5.
  if (m_calcState.load() == 0) return m_pageIndex + 2;
  return m_currentPage;
}

void SZEbookReader::SetCurrentPageNumber(int number) {
  if (number <= 0) return;
  std::lock_guard lock(m_bufferMutex);
  m_currentPage = number;
}

myBookRecord SZEbookReader::GetCurrentRecord() const {
  std::lock_guard lock(m_bufferMutex);
  return m_current;
}

void SZEbookReader::SetCurrentRecord(const myBookRecord& position) {
  std::lock_guard lock(m_bufferMutex);
  m_current = position;
}

myBookRecord SZEbookReader::GetPageendRecord() const {
  std::lock_guard lock(m_bufferMutex);
  return m_pageEnd;
}

void SZEbookReader::SetPageendRecord(const myBookRecord& position) {
  std::lock_guard lock(m_bufferMutex);
  m_pageEnd = position;
}

int SZEbookReader::GetCurrentPageIndex() const {
  std::lock_guard lock(m_bufferMutex);
  return m_pageIndex;
}

std::vector<myBookRecord> SZEbookReader::GetCurrentChapterPages() const {
  std::lock_guard lock(m_bufferMutex);
  return m_chapterPages;
}

SZEbookReader::RangeMap SZEbookReader::GetChapterPageNumberRange() const {
  std::lock_guard lock(m_bufferMutex);
  return m_ranges;
}

// ---------------------------------------------------------------- the thread

void SZEbookReader::StopAndWait(bool alsoDrawing) {
  m_stop = true;
  m_passRender.SetStop(true);
  {
    std::unique_lock lock(m_idleMutex);
    m_idleChanged.wait(lock, [&] { return m_threadIdle && (!alsoDrawing || !m_drawing); });
  }
  // The pass still calls notify_all after it has set m_threadIdle, so the end of its work is
  // awaited too.
  m_pass.waitAll();
}

void SZEbookReader::Stop() {
  // Makes the pass report code 4 when it ends early. StopAndWait does not set it, so a restart
  // after a zoom change does not by itself cause that report.
  m_stopRequested = true;
  m_stop = true;
  m_passRender.SetStop(true);
}

void SZEbookReader::EndRunningPass() {
  StopAndWait(false);
  m_stop = false;
  m_passRender.SetStop(false);
}

void SZEbookReader::calcPage() {
  StopAndWait(false);
  // The flags go down between the two passes: any earlier, the old one could run on; any later,
  // the new one could quit at its first StopSet.
  m_stop = false;
  m_passRender.SetStop(false);
  readLastCalcPageRecord();
  StartThread();
}

void SZEbookReader::ReCalcPage() {
  m_history.clear();
  {
    // The lock ends with this block, because calcPage waits for a pass that may itself be waiting
    // for m_bufferMutex.
    std::lock_guard lock(m_bufferMutex);
    m_anchor = m_current;
    m_pageIndex = 0;
  }
  m_anchorOn = true;
  m_calcState = -1;
  calcPage();
  m_status = kStatusReady;
}

void SZEbookReader::StartThread() {
  {
    std::lock_guard lock(m_idleMutex);
    m_threadIdle = false;
  }
  const auto passEnded = [this] {
    {
      std::lock_guard lock(m_idleMutex);
      m_threadIdle = true;
    }
    m_idleChanged.notify_all();
  };
  const bool started = m_pass.start([this, passEnded] {
    RunPass();
    std::fputs("epub: pagination pass ended\n", stderr);
    passEnded();
  });
  // Without this a failed start would leave m_threadIdle false, and the next StopAndWait would
  // wait forever.
  if (!started) passEnded();
}

// Reports of the pass run the callback on the pass's thread, so it must not call anything that
// waits for the pass, such as ReCalcPage or CloseEbook. RunPass and LayOutChapter report with
// m_bufferMutex released, so the callback may use the getters that lock it.
void SZEbookReader::Report(int code, const char* text) {
  if (m_callback != nullptr) m_callback(m_callbackContext, text, code);
}

// ---------------------------------------------------------------- opening

int SZEbookReader::OpenEbook(const std::string& path) {
  m_anchorOn = false;
  m_mustComputePages = true;
  // Closing a book that is still open also runs ResetSettings, which clears size, fonts and
  // m_initialized. Settings meant for the new book are therefore made after CloseEbook and before
  // this call.
  CloseEbook();
  {
    std::lock_guard lock(m_bufferMutex);
    m_currentPage = 1;
  }
  if (m_reader.OpenFile(path) != 0) {
    m_reader.Close();
    m_status = kStatusOpenFailed;
    return 0;
  }
  m_isTxt = m_reader.IsTxt() != 0;
  // The pass parses with a reader of its own on the same archive, so its current chapter does not
  // replace the one in m_reader. A TXT book has its nodes in m_reader already, and the pass takes
  // them from there.
  if (!m_isTxt) m_passReader.SetEpubOpp(m_reader.GetArchive());
  m_bookOpen = true;
  m_calcState = -1;
  calcPage();
  m_status = kStatusReady;
  return 1;
}

void SZEbookReader::ResetSettings() {
  // Only the layout settings go back: size, fonts and bitmaps are set again by
  // SetFont and Init.
  m_width = 0;
  m_height = 0;
  m_retina = 0;
  m_screenRatio = 2.0f;
  m_render = CRender();
  m_passRender = CRender();
  m_textColour = {0, 0, 0, 0};
  m_backColour = {255, 255, 255, 0};
  m_backgroundPath.clear();
  m_useBackgroundPicture = false;
  m_chineseName = "simhei";
  m_chinesePath.clear();
  m_latinName = "times";
  m_latinPath.clear();
  m_zoomValue = 0;
  m_zoomStep = 2;
  m_recordDir.clear();
  m_callback = nullptr;
  m_callbackContext = nullptr;
  m_wordCount = true;
  m_cacheVersion = kCacheVersion;
  m_initialized = false;
}

void SZEbookReader::CloseEbook() {
  if (!m_bookOpen) return;
  // The pass must be over before the readers it parses with are closed.
  StopAndWait(true);
  m_reader.Close();
  m_passReader.Close();
  m_pictures.Clear();
  m_status = kStatusClosed;
  {
    std::lock_guard lock(m_bufferMutex);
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
  m_anchor = {};
  m_anchorOn = false;
  m_bookOpen = false;
  m_isTxt = false;
  m_history.clear();
  m_totalCharacters = 0;
  m_laidOutCharacters = 0;
  m_stopRequested = false;
  m_stop = false;
  m_recordsComplete = false;
  m_calcState = -1;
  ResetSettings();
}

// ---------------------------------------------------------------- chapters

SZEbookReader::ChapterNodes SZEbookReader::IsCalcFileVContent(int file) const {
  std::lock_guard lock(m_bufferMutex);
  const auto found = m_buffer.find(file);
  return found == m_buffer.end() ? nullptr : found->second;
}

void SZEbookReader::PushVcontentIntoBuffer(int file, ChapterNodes nodes) {
  std::lock_guard lock(m_bufferMutex);
  m_buffer.emplace(file, std::move(nodes));
}

void SZEbookReader::ClearBuferVContent() {
  // Declared before the lock, the map is destroyed after it, so the nodes are freed with the mutex
  // released. Lists still held through a shared_ptr live on.
  std::map<int, ChapterNodes> released;
  std::lock_guard lock(m_bufferMutex);
  released.swap(m_buffer);
}

// Answers 1 with nodes, 0 for an empty chapter, -2 when there is no book or no such chapter and -3
// for one that cannot be read; nodes are meant for use on 1 alone. The buffer is asked first, so a
// buffered chapter is not parsed again.
int SZEbookReader::LoadChapter(CZEpubReader& reader, int file, ChapterNodes& nodes) {
  nodes = nullptr;
  CBook* book = reader.GetBook();
  if (book == nullptr) return -2;
  if (m_isTxt) {
    if (file != 0) return -2;
    if (!(nodes = IsCalcFileVContent(0))) {
      auto list = std::make_shared<std::vector<ContentPtr>>(book->contents);
      if (!list->empty()) PushVcontentIntoBuffer(0, list);
      nodes = std::move(list);
    }
    return nodes->empty() ? 0 : 1;
  }
  if ((nodes = IsCalcFileVContent(file))) return 1;
  // The spine is taken from m_reader even for the pass, whose own reader was given the archive but
  // did not open the book.
  const std::vector<std::string>& spine = m_reader.GetBook()->spine.GetVSpine();
  if (file < 0 || size_t(file) >= spine.size()) return -2;
  const int read = reader.ReadFileByFilePath(spine[size_t(file)]);
  if (read == -2) return -2;
  if (read < 0) return -3;
  auto list = std::make_shared<std::vector<ContentPtr>>(reader.GetBook()->contents);
  if (list->empty()) return 0;
  PushVcontentIntoBuffer(file, list);
  // A chapter parsed by both threads is kept once.
  nodes = IsCalcFileVContent(file);
  return 1;
}

// file goes in and out: if chapters 4 and 5 cannot be used, asking for 4 answers 1 with file set
// to 6. When nothing usable follows, file ends at the last chapter and the answer is -3.
int SZEbookReader::GetHtmlContent(int& file, ChapterNodes& nodes) {
  const int count = GetChapterCount();
  if (file < 0 || file >= count) return -1;
  for (; file < count; ++file) {
    if (!m_isTxt) {
      std::lock_guard lock(m_bufferMutex);
      m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[size_t(file)];
    }
    const int loaded = LoadChapter(m_reader, file, nodes);
    if (loaded == 1) return 1;
    if (m_isTxt) return loaded == -3 ? -2 : -3;
    // A missing, unreadable or empty chapter file: the next one is used. (Such files
    // stay in the chapter list, so file indexes of the page records keep their
    // meaning.)
  }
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
      // Counts what LayOutChapter later adds up, text without images, so that the progress can
      // reach 100 percent.
      if (!node->isImage()) total += int64_t(node->text().size());
    }
  }
  m_totalCharacters = total;
  return 0;
}

void SZEbookReader::RunPass() {
  Report(0, "is calcing pagenumber");
  if (!m_mustComputePages.load()) {
    m_status = kStatusReady;
    m_calcState = 1;
    Report(1, "");
    CalcMuciPageNumberRange();
    return;
  }
  {
    std::lock_guard lock(m_bufferMutex);
    m_records.clear();
    m_totalPages = 0;
  }
  CZEpubReader& reader = m_isTxt ? m_reader : m_passReader;

  // A position whose chapter cannot be read (any more) opens the book at its start.
  ChapterNodes anchorNodes;
  if (m_anchorOn && LoadChapter(reader, m_anchor.fileIndex, anchorNodes) == 1) {
    const myBookRecord anchor = m_anchor;
    std::vector<myBookRecord> pages;
    if (RenderContentEx(reader, anchor.fileIndex, *anchorNodes, pages, false) != 0) {
      Report(-1, "calcCurrentHtml error");
      return;
    }
    const int index = FindPageIndex(pages, anchor, 1);
    {
      std::lock_guard lock(m_bufferMutex);
      m_chapterPages = pages;
      m_chapterFile = anchor.fileIndex;
      if (!m_isTxt) m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[size_t(anchor.fileIndex)];
      // The position moves to the start of its page, which lets the exact comparison further down
      // find its page number.
      if (index >= 0) m_current = pages[size_t(index)];
      m_pageIndex = index < 0 ? 0 : index;
    }
    m_calcState = 0;
    Report(2, "calc curHtml finish");
  } else {
    bool firstIsCurrent;
    {
      std::lock_guard lock(m_bufferMutex);
      firstIsCurrent = m_chapterFile == 0;
    }
    if (!firstIsCurrent) {
      // The first chapter is parsed ahead of the pass; one that cannot be read is
      // passed over when pages are drawn, like every other.
      ChapterNodes nodes;
      LoadChapter(reader, 0, nodes);
      std::lock_guard lock(m_bufferMutex);
      m_chapterFile = 0;
      m_chapterPages.clear();
      if (!m_isTxt) m_chapterPath = m_reader.GetBook()->spine.GetVSpine()[0];
      m_current = {};
      m_pageIndex = 0;
    }
    m_calcState = 0;
    Report(2, "calc curHtml finish");
  }
  if (StopSet()) {
    if (m_stopRequested) Report(4, "calc stop");
    return;
  }

  // The count is kept until CloseEbook, so a new pass after a zoom change skips it.
  if (m_wordCount && m_totalCharacters == 0 && !m_isTxt) {
    if (CountBookCharacters() != 0) {
      Report(-1, "calc book word totle error");
      return;
    }
  }
  m_laidOutCharacters = 0;
  m_threshold = 1.0f;

  // Gathered locally and published at the end under the lock, so other threads do not see a
  // half-filled list.
  PageRecords records;
  for (int file = 0; file < GetChapterCount(); ++file) {
    if (StopSet()) {
      if (m_stopRequested) Report(4, "calc stop");
      return;
    }
    Report(2, "calc curHtml finish");
    ChapterNodes nodes;
    if (LoadChapter(reader, file, nodes) != 1) continue;
    std::vector<myBookRecord> pages;
    if (RenderContentEx(reader, file, *nodes, pages, true) != 0) {
      m_status = kStatusLayoutFailed;
      Report(-1, "RenderContentError");
      return;
    }
    // A stopped layout also answers 0, but with an incomplete page list, which must not be stored.
    if (StopSet()) continue;  // reported at the top of the loop
    Report(2, "calc curHtml finish");
    records.emplace(file, std::move(pages));
  }
  if (StopSet()) {
    if (m_stopRequested) Report(4, "calc stop");
    return;
  }

  if (!m_isTxt) {
    std::lock_guard lock(m_bufferMutex);
    m_reader.GetBook()->CopyMapAnchorContent(*m_passReader.GetBook());
  }
  std::string text;
  {
    std::lock_guard lock(m_bufferMutex);
    int total = 0;
    for (const auto& [file, pages] : records) {
      if (file == m_current.fileIndex) {
        for (size_t k = 0; k < pages.size(); ++k) {
          if (pages[k].contentIndex == m_current.contentIndex && pages[k].offset == m_current.offset) {
            // With 3 pages in chapter 0, the second page of chapter 1 (k = 1) gets number 3 + 1 +
            // 1 = 5.
            m_currentPage = total + int(k) + 1;
            break;
          }
        }
      }
      total += int(pages.size());
      for (const myBookRecord& page : pages) {
        char line[48];
        std::snprintf(line, sizeof line, "%d %d %d\n", page.fileIndex, page.contentIndex, page.offset);
        text += line;
      }
    }
    m_records = std::move(records);
    m_totalPages = total;
    m_recordsComplete = true;
    // Changed under the same lock as m_currentPage, so GetCurrentPageNum, which reads the state
    // under it too, does not pair the new state with an old number.
    m_calcState = 1;
  }
  if (!m_recordDir.empty()) WriteRecordFile(PageRecordFileName(), text);
  Report(1, "");
  CalcMuciPageNumberRange();
}

int SZEbookReader::RenderContentEx(CZEpubReader& reader, int file, const std::vector<ContentPtr>& nodes,
                                   std::vector<myBookRecord>& pages, bool counting) {
  // The assignment below replaces m_passRender whole, stop flag included, so the flag is saved and
  // set again; StopSet adds a stop that arrived meanwhile.
  const bool stopped = m_passRender.IsStopped();
  m_passRender = m_render;
  m_passRender.SetStop(stopped || StopSet());
  return LayOutChapter(reader, m_passRender, true, file, nodes, pages, counting);
}

// Collects page starts as {file, node, offset} by laying out without a bitmap. Answers 0 when done
// but also when stopped, so callers check StopSet before they rely on the pages; -2 means a
// missing font or failed text layout, -3 a page on which no text fits.
int SZEbookReader::LayOutChapter(CZEpubReader& reader, CRender& render, bool pass, int file,
                                 const std::vector<ContentPtr>& nodes, std::vector<myBookRecord>& pages,
                                 bool counting) {
  render.Init(m_width, m_height, m_textColour);
  pages.clear();
  pages.push_back({file, 0, 0});
  const int count = int(nodes.size());
  // The character total must be above zero here, as it is the divisor of the percentage; TXT
  // progress goes by node instead.
  const bool progress = counting && ((m_wordCount && !m_isTxt && m_totalCharacters > 0) || m_isTxt);
  for (int i = 0; i < count; ++i) {
    if (pass && StopSet()) return 0;
    const Content& node = *nodes[size_t(i)];
    const bool last = i == count - 1;
    if (node.isImage()) {
      int placed = DrawContentImage(reader, node, render, true, nullptr, nullptr);
      // An image that needs a new page, or fails partway down one, gets a single second try at a
      // page start. The start is not added twice when the node before has filled its page and
      // pushed {file, i, 0} already.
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
        // Noted before drawing: when no text fits, a partly used page just gives way to the next,
        // but on an empty page the loop would repeat forever.
        const bool fresh = render.AtPageStart();
        int position = 0;
        const int laid = render.DrawContentText(nullptr, chinese, latin, i, &node, start, position, nullptr, nullptr,
                                                true);
        if (laid == -1) return -2;
        if (laid == 1) {
          // Result 1 with position -2 means that the node is finished and the page goes on;
          // another position means a stop.
          if (position != -2) return 0;  // stopped
          break;
        }
        if (position == -2) {
          if (!last) pages.push_back({file, i + 1, 0});
          break;
        }
        // Nothing fits on an empty page: the font is taller than the page.
        if (fresh && position == start - 1) return -3;
        // position is the last character laid out: 349 opens the next page at offset 350.
        pages.push_back({file, i, position + 1});
        start = position + 1;
      }
      if (progress && !m_isTxt) m_laidOutCharacters += int64_t(node.text().size());
    }
    if (progress) {
      const float percent = m_isTxt ? float(i) * 100.0f / float(count)
                                    : float(m_laidOutCharacters) * 100.0f / float(m_totalCharacters);
      if (percent >= m_threshold) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(percent));
        Report(5, text);
        // The threshold rises by one per report, however big the jump: a node that takes the
        // progress from 3 to 10 percent causes one report, and the nodes after it report too until
        // the threshold has caught up.
        m_threshold += 1.0f;
      }
    }
  }
  return 0;
}
