/*
 * Bridges the app to the SZEbookReader engine: points become pixels, bookmarks become engine
 * records and drawn pages become byte vectors. Opening, zooming and resizing start a pagination
 * pass and share one order: resetPageState, start the pass, then block until its first code
 * arrives. Drawing a page leaves its word data in m_pageOutData, from which getBookmarkInfo later
 * derives the current place. Calls that need a book mostly test isOpen() first and return kNotOpen
 * or an empty result.
 */
#include "app/epub/data/ePubParser.h"

#include <cstdio>

#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/CStringConver.h"
#include "app/foundation/sqliteObject.h"
#include "platform/core/DeviceProfile.h"

namespace epub_parser_detail {

tagmyRGBQUAD packed(int red, int green, int blue) {
  // The mask keeps the low byte, so values outside 0 to 255 wrap instead of being clamped: 256
  // becomes 0 and -1 becomes 255.
  return SZImageBase::MakeRGBQuad(uint8_t(red & 0xFF), uint8_t(green & 0xFF), uint8_t(blue & 0xFF));
}

// Pixels per point of the device's screen (its profile's, as the screen gives it).
double screenScale() {
  const double scale = DeviceProfile::current().scale;
  // A scale of zero or less would give the engine pages without a usable size, so it counts as 1.
  return scale > 0 ? scale : 1;
}

}  // namespace epub_parser_detail

ePubParser::ePubParser() : m_epub_reader(std::make_unique<SZEbookReader>()) {}

ePubParser::~ePubParser() {
  // The engine stops and awaits its pass before it goes; no callback reaches a
  // destroyed bridge.
  m_epub_reader.reset();
}

// Ends with a slash, so a file name can be appended directly.
std::string ePubParser::fontFolder() { return sqliteObject::storeFolder() + "/resource/fonts/"; }

// Creates a bridge that is ready to open a book, or returns null when the engine does not start.
// At scale 2 a size of 375 by 667 points starts the engine with 750 by 1334 pixels.
std::unique_ptr<ePubParser> ePubParser::initWithSize(CGSize points, int retina) {
  auto bridge = std::make_unique<ePubParser>();
  SZEbookReader& engine = *bridge->m_epub_reader;
  bridge->setChineseFont(kChineseFace, fontFolder() + kChineseFontFile);
  bridge->setEnglishFont(kLatinFace, fontFolder() + kLatinFontFile);
  const double scale = epub_parser_detail::screenScale();
  if (engine.Init(int(points.width * scale), int(points.height * scale), retina) != 1) return nullptr;
  // Kept in points, not pixels, since setOutPageSize compares its arguments with it.
  bridge->m_outPageSize = points;
  engine.Layout().SetScreenRatio(float(scale));
  bridge->applyPlainBackground();
  // The engine keeps a plain pointer to m_progress. It stays valid when the unique_ptr is handed
  // on, as the bridge itself does not move.
  engine.Pass().SetProgressCallback(&PaginationProgress::DoConverCallback, &bridge->m_progress);
  bridge->m_fontSizeNum = kFontSteps;
  return bridge;
}

void ePubParser::applyPlainBackground() { m_epub_reader->Background().EableBG(false); }

// ---------------------------------------------------------------- progress

void ePubParser::resetPageState() {
  // The pass of the last run ends first, so no late code of it ends the next wait.
  m_epub_reader->EndRunningPass();
  m_progress.reset();
}

// ---------------------------------------------------------------- opening

int ePubParser::openEpub(const std::string& path) {
  // Must come before OpenEbook: a reset afterwards could wipe out the new pass's first code and
  // leave the wait below without an end.
  resetPageState();
  // Returns before the wait, because a book that failed to open has no pass to end it.
  if (m_epub_reader->OpenEbook(path) != 1) return kNotOpen;
  // Blocks the caller until the first non-zero code, so this must not run on the thread that
  // delivers the codes.
  m_progress.waitForPagination();
  return 0;
}

int ePubParser::openEpubWithPage(const std::string& path, int page) {
  // reset() forgets only the code used by the waits; the mirrored status has its own call.
  m_progress.clearStatus();
  resetPageState();
  if (m_epub_reader->OpenEbook(path) != 1) return kNotOpen;
  m_epub_reader->Pages().SetCurrentPageNumber(page);
  m_progress.waitForPagination();
  return 0;
}

// ---------------------------------------------------------------- pages

std::vector<uint8_t> ePubParser::keep(const uint8_t* bytes, uint32_t size, bool record) {
  // Copies the engine's bytes while the caller's local page still exists. With `record` the copy
  // also becomes m_currentImage, so null bytes then empty that image as well.
  std::vector<uint8_t> data;
  if (bytes != nullptr) data.assign(bytes, bytes + size);
  if (record) m_currentImage = data;
  return data;
}

// Draws the page that holds a bookmark. The offset is passed twice, inside the record and on its
// own, and the page's word data replaces the earlier one.
std::vector<uint8_t> ePubParser::getPageByRecord(const epubBookmarkInfo& place) {
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  const uint8_t* bytes =
      m_epub_reader->GetPageByRecord(ConvertBookmarkInfoToBookRecord(place), place.offset, page, size, out, true);
  m_pageOutData = std::move(out);
  return keep(bytes, size, true);
}

std::vector<uint8_t> ePubParser::gotoPage(int number) {
  if (!isOpen()) return {};
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  const uint8_t* bytes = m_epub_reader->GotoPage(number, page, size, out);
  // Leaving here keeps the previous word data and image, so both still describe the last page that
  // was drawn.
  if (bytes == nullptr) return {};
  m_pageOutData = std::move(out);
  return keep(bytes, size, true);
}

// Draws the page a chapter id leads to but returns a status only, 0 or kNotOpen; the image stays
// in m_currentImage.
int ePubParser::gotoPageByChapterID(int64_t id) {
  if (!isOpen()) return kNotOpen;
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  const uint8_t* bytes = m_epub_reader->ReadCorrespondPageByMuciIndex(int(id), page, size, out);
  if (bytes == nullptr) return kNotOpen;
  m_pageOutData = std::move(out);
  keep(bytes, size, true);
  return 0;
}

std::optional<std::vector<uint8_t>> ePubParser::NextPage(bool) {
  if (!isOpen()) return std::nullopt;
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  const uint8_t* bytes = m_epub_reader->NextPage(page, size, out);
  if (bytes == nullptr) {
    // The reason is saved at once, so the caller can find out why there was no next page.
    m_lastError = m_epub_reader->GetLastError();
    return std::nullopt;
  }
  m_pageOutData = std::move(out);
  // Turning a page updates the word data but not m_currentImage, which keeps the last recorded
  // page.
  return keep(bytes, size, false);
}

// Mirrors NextPage, but reports failure as an empty vector and saves no error.
std::vector<uint8_t> ePubParser::PrevPage(bool) {
  if (!isOpen()) return {};
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  const uint8_t* bytes = m_epub_reader->PrevPage(page, size, out);
  if (bytes == nullptr) return {};
  m_pageOutData = std::move(out);
  return keep(bytes, size, false);
}

// Draws again without changing the page number itself, and records the result as the current
// image.
std::vector<uint8_t> ePubParser::drawCurrentPage() {
  if (!isOpen()) return {};
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  const uint8_t* bytes = m_epub_reader->DrawCurrentPage(page, size, out);
  m_pageOutData = std::move(out);
  return keep(bytes, size, true);
}

int ePubParser::getPagesNum() const { return isOpen() ? m_epub_reader->Pages().GetTotalPageNum() : kNotOpen; }

int ePubParser::CurrentPageNum() const { return isOpen() ? m_epub_reader->Pages().GetCurrentPageNum() : kNotOpen; }

void ePubParser::setCurrentPageNum(int number) { m_epub_reader->Pages().SetCurrentPageNumber(number); }

// ---------------------------------------------------------------- places

epubBookmarkInfo ePubParser::ConvertBookRecordToBookmarkInfo(const myBookRecord& record) {
  epubBookmarkInfo place;
  place.fileID = record.fileIndex;
  place.contentID = record.contentIndex;
  place.offset = record.offset;
  return place;
}

// Carries over just the three position values. The chapter title and abstract have no place in a
// record, so a trip to a record and back loses them.
myBookRecord ePubParser::ConvertBookmarkInfoToBookRecord(const epubBookmarkInfo& place) {
  return {place.fileID, place.contentID, place.offset};
}

// Takes the first word of the first line of the last drawn page as the place. Before any page is
// drawn, or on a page without words, there is none.
std::optional<epubBookmarkInfo> ePubParser::getBookmarkInfo() {
  const pageWordinfo& words = m_pageOutData.words;
  if (words.lines.empty() || words.lines.front().words.empty()) return std::nullopt;
  const wordinfo& first = words.lines.front().words.front();
  epubBookmarkInfo place;
  place.fileID = words.fileIndex;
  place.contentID = first.contentIndex;
  place.offset = first.offset;
  // The ids and offset must be set by now, since both lookups find their text by them.
  place.abstractWords = getAbstractOfEpubBookmark(place);
  if (std::optional<std::string> chapter = getChapterTitleOfEpubBookmark(place)) place.chapterTitle = *chapter;
  return place;
}

void ePubParser::setPageStartRecored(const epubBookmarkInfo& place) {
  m_epub_reader->Pages().SetCurrentRecord(ConvertBookmarkInfoToBookRecord(place));
}

epubBookmarkInfo ePubParser::getPageEndRecored() const {
  return ConvertBookRecordToBookmarkInfo(m_epub_reader->Pages().GetPageendRecord());
}

void ePubParser::setPageEndRecored(const epubBookmarkInfo& place) {
  m_epub_reader->Pages().SetPageendRecord(ConvertBookmarkInfoToBookRecord(place));
}

void ePubParser::PushRecordIntoBuffer(const epubBookmarkInfo& place) {
  m_epub_reader->Pages().PushRecordIntoBuffer(ConvertBookmarkInfoToBookRecord(place));
}

void ePubParser::PopRecordBuffer() { m_epub_reader->Pages().PopRecordBuffer(); }

int ePubParser::getPageNumOfEpubBookmark(const epubBookmarkInfo& place) const {
  return m_epub_reader->Pages().GetPageNumberByRecord(ConvertBookmarkInfoToBookRecord(place), place.offset);
}

std::optional<std::string> ePubParser::getChapterTitleOfEpubBookmark(const epubBookmarkInfo& place) const {
  // Titles are available only while the last code is 3. Until then the result is nothing, which
  // differs from kUnknownChapter below: that one means the lookup ran and found no chapter.
  if (m_progress.lastCode() != 3) return std::nullopt;
  const SZEbookReader::ChapterInfo chapter =
      m_epub_reader->GetChapterInfoByRecordAndChapterLevel(ConvertBookmarkInfoToBookRecord(place), place.offset, 1);
  if (chapter.id == -1) return std::string(kUnknownChapter);
  return CStringConver::ToUtf8(chapter.title);
}

std::string ePubParser::getAbstractOfEpubBookmark(const epubBookmarkInfo& place) {
  const std::optional<std::u32string> text =
      m_epub_reader->GetContentByRecordAndLength(ConvertBookmarkInfoToBookRecord(place), place.offset, 30);
  return text ? CStringConver::ToUtf8(*text) : std::string();
}

// The result carries a chapter title and no position, so it cannot serve as a place to go to.
std::optional<epubBookmarkInfo> ePubParser::getChapterInfoWithPage(int page, int level) const {
  if (!isOpen()) return std::nullopt;
  const SZEbookReader::ChapterInfo chapter = m_epub_reader->GetChapterInfoByPageNumber(page, level);
  if (chapter.id == -1) return std::nullopt;
  epubBookmarkInfo place;
  place.chapterTitle = CStringConver::ToUtf8(chapter.title);
  return place;
}

void ePubParser::getCatelogue() {
  // A book that never opens has no contents: the build ends at once rather than
  // waiting for it.
  if (!isOpen()) return;
  // Held for the whole rebuild, so two builds cannot mix their entries in m_catalogue.
  std::lock_guard building(m_catalogueMutex);
  m_catalogue.clear();
  CBook* book = m_epub_reader->GetBook();
  // The old entries are gone by now, so a book without chapters leaves an empty catalogue, not
  // that of the previous book.
  if (book == nullptr || !book->chapters.bHaveChapter()) return;
  const SZEbookReader::RangeMap ranges = m_epub_reader->Pages().GetChapterPageNumberRange();
  for (const auto& [id, chapter] : book->chapters.GetMapOrderChapter()) {
    epubCatelogueInfo entry;
    entry.chapterID = id;
    entry.chapterLevel = chapter.level;
    entry.chapterName = CStringConver::ToUtf8(chapter.title);
    const auto range = ranges.find(id);
    // A chapter that has no page range yet is still listed, with the page numbers a new entry
    // starts with.
    if (range != ranges.end()) {
      entry.startPageNum = range->second.first;
      entry.endPageNum = range->second.second;
    }
    m_catalogue.push_back(std::move(entry));
  }
}

// ---------------------------------------------------------------- settings

int ePubParser::zoomOutPage() {
  // Uses SetZoomBig, where zoomInPage uses SetZoomSmall. Success is 1 here, while openEpub reports
  // it as 0.
  if (!isOpen()) return kNotOpen;
  resetPageState();
  m_epub_reader->SetZoomBig();
  m_progress.waitForPagination();
  return 1;
}

int ePubParser::zoomInPage() {
  if (!isOpen()) return kNotOpen;
  resetPageState();
  m_epub_reader->SetZoomSmall();
  m_progress.waitForPagination();
  return 1;
}

// Passes the step on without resetting or waiting, unlike the two zoom calls above.
void ePubParser::setZoomRatio(int step) { m_epub_reader->SetZoomRatio(step); }

int ePubParser::getZoomRatio() const { return m_epub_reader->Layout().GetZoomRatio(); }

void ePubParser::setMargin(double left, double right, double top, double bottom) {
  // Margins come in points and are cut to whole pixels: 10.5 points at scale 3 are 31.5, stored as
  // 31.
  const double scale = epub_parser_detail::screenScale();
  m_epub_reader->Layout().SetMrginTop(int(top * scale));
  m_epub_reader->Layout().SetMrginBottom(int(bottom * scale));
  m_epub_reader->Layout().SetMrginLeft(int(left * scale));
  m_epub_reader->Layout().SetMrginRight(int(right * scale));
}

void ePubParser::setBackgroundColor(int red, int green, int blue) {
  m_epub_reader->Background().SetClrBackG(epub_parser_detail::packed(red, green, blue));
}

void ePubParser::setForegroundColor(int red, int green, int blue) {
  m_epub_reader->Layout().SetClrText(epub_parser_detail::packed(red, green, blue));
}

void ePubParser::setOutPageSize(double width, double height) {
  // Compares in points and exactly, so the smallest difference in either side starts a new layout.
  if (width != m_outPageSize.width || height != m_outPageSize.height) {
    m_outPageSize = {width, height};
    resetPageState();
    const double scale = epub_parser_detail::screenScale();
    const bool changed = m_epub_reader->DispOutChage(int(width * scale), int(height * scale)) == 1;
    if (!changed) std::fputs("error ocurred\n", stderr);
    applyPlainBackground();
    // Only a new pass reports; without a book (or after a failure) none comes.
    if (changed && isOpen()) m_progress.waitForPagination();
    return;
  }
  // With an unchanged size no new pass runs, so the delegate would hear nothing. The codes it
  // would expect are replayed on the calling thread: after 3 it gets 1 and then 3, after 1 just 1,
  // otherwise none. The stored code is not touched.
  const int last = m_progress.lastCode();
  if (last == 3) {
    m_progress.cal_done(1, "");
    m_progress.cal_done(3, "");
  } else if (last == 1) {
    m_progress.cal_done(1, "");
  }
}

void ePubParser::setPageFilePath(const std::string& folder) { m_epub_reader->Layout().SetCurrentBookRecordFileDir(folder); }

int ePubParser::setBackGround(const std::string& path) { return m_epub_reader->Background().SetBgFilePath(path); }

// The last argument tells the engine which of its two fonts is meant: true here, false in
// setEnglishFont.
void ePubParser::setChineseFont(const std::string& name, const std::string& path) {
  m_epub_reader->SetFont(name, path, true);
}

void ePubParser::setEnglishFont(const std::string& name, const std::string& path) {
  m_epub_reader->SetFont(name, path, false);
}

std::vector<uint8_t> ePubParser::getEpubCover(const std::string& path, CGSize size) {
  // Works from a path, so no book has to be open. The size is passed on unscaled, unlike the page
  // size and margins.
  return m_epub_reader->GetBookInfo(path, int(size.width), int(size.height)).cover;
}

void ePubParser::Stop() { m_epub_reader->Stop(); }
