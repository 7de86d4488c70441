#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/epub/data/PaginationProgress.h"
#include "app/epub/data/records/epubBookmarkInfo.h"
#include "app/epub/data/records/epubCatelogueInfo.h"
#include "app/epub/data/engine/SZEbookReader.h"
#include "platform/core/CGGeometry.h"

// Receives the engine's progress (codes 1, 3, 4 and 5) on the pagination thread,
// never on the main thread.
class epubParserDelegate {
 public:
  virtual ~epubParserDelegate() = default;
  virtual void cal_pages_done(int code, const std::string& message) = 0;
};

// The bridge through which the reader screen and the shelf's import drive one
// EPUB/TXT engine. Each bridge owns its engine, so reading a cover for an import
// never touches the engine of an open reader. It sets the engine up at device
// pixels (points × the screen's scale) with the reader's two fonts, blocks the
// caller after opening, zooming and resizing until the engine's first non-zero
// progress code, and hands pages out as BMP bytes and places as epubBookmarkInfo.
class ePubParser {
 public:
  static constexpr int kNotOpen = 10001;
  static constexpr int kFontSteps = 8;
  static constexpr const char* kChineseFace = "arial";
  static constexpr const char* kLatinFace = "times";
  static constexpr const char* kChineseFontFile = "fzxh_GBK.ttf";
  static constexpr const char* kLatinFontFile = "timesNewRoman.TTF";
  static constexpr const char* kUnknownChapter = "未知章节";

  // A bridge for covers only (getEpubCover).
  ePubParser();
  ~ePubParser();
  ePubParser(const ePubParser&) = delete;
  ePubParser& operator=(const ePubParser&) = delete;

  // A reader's bridge for a page of `points` (retina 0 or 1); nothing when the
  // engine cannot be set up.
  static std::unique_ptr<ePubParser> initWithSize(CGSize points, int retina);
  // The folder of the reader's fonts: fvRes/resource/fonts of the private folder.
  static std::string fontFolder();

  // 0, or 10001 when the book cannot be opened.
  int openEpub(const std::string& path);
  int openEpubWithPage(const std::string& path, int page);

  std::vector<uint8_t> getPageByRecord(const epubBookmarkInfo& place);
  std::vector<uint8_t> gotoPage(int number);
  int gotoPageByChapterID(int64_t id);
  // Nothing at the end (lastError() tells why).
  std::optional<std::vector<uint8_t>> NextPage(bool flag = false);
  std::vector<uint8_t> PrevPage(bool flag = false);
  std::vector<uint8_t> drawCurrentPage();
  std::vector<uint8_t> RefreshPage() { return drawCurrentPage(); }

  int getPagesNum() const;
  int CurrentPageNum() const;
  void setCurrentPageNum(int number);
  std::optional<epubBookmarkInfo> getBookmarkInfo();
  std::optional<epubBookmarkInfo> getPageStartRecored() { return getBookmarkInfo(); }
  void setPageStartRecored(const epubBookmarkInfo& place);
  epubBookmarkInfo getPageEndRecored() const;
  void setPageEndRecored(const epubBookmarkInfo& place);
  void PushRecordIntoBuffer(const epubBookmarkInfo& place);
  void PopRecordBuffer();
  int getPageNumOfEpubBookmark(const epubBookmarkInfo& place) const;
  std::optional<std::string> getChapterTitleOfEpubBookmark(const epubBookmarkInfo& place) const;
  std::string getAbstractOfEpubBookmark(const epubBookmarkInfo& place);
  std::optional<epubBookmarkInfo> getChapterInfoWithPage(int page, int level) const;
  void getCatelogue();

  int zoomOutPage();
  int zoomInPage();
  void setZoomRatio(int step);
  int getZoomRatio() const;
  void setMargin(double left, double right, double top, double bottom);
  void setBackgroundColor(int red, int green, int blue);
  void setForegroundColor(int red, int green, int blue);
  void setOutPageSize(double width, double height);
  void setPageFilePath(const std::string& folder);
  int setBackGround(const std::string& path);
  void setChineseFont(const std::string& name, const std::string& path);
  void setEnglishFont(const std::string& name, const std::string& path);
  // The cover's bitmap bytes, reduced to `size` when larger in both directions;
  // empty without a usable cover.
  std::vector<uint8_t> getEpubCover(const std::string& path, CGSize size);
  void Stop();
  int getFontSizeNum() const { return m_fontSizeNum; }

  // The engine's progress: its last code, the delegate it is passed to.
  PaginationProgress& progress() { return m_progress; }
  const PaginationProgress& progress() const { return m_progress; }
  const std::vector<epubCatelogueInfo>& m_catelogue() const { return m_catalogue; }
  int lastError() const { return m_lastError; }
  const std::vector<uint8_t>& currentImageData() const { return m_currentImage; }
  const t_PageOutData& pageOutData() const { return m_pageOutData; }
  SZEbookReader* engine() const { return m_epub_reader.get(); }

  static epubBookmarkInfo ConvertBookRecordToBookmarkInfo(const myBookRecord& record);
  static myBookRecord ConvertBookmarkInfoToBookRecord(const epubBookmarkInfo& place);

 private:
  void resetPageState();
  bool isOpen() const { return m_epub_reader && m_epub_reader->IsOpen(); }
  std::vector<uint8_t> keep(const uint8_t* bytes, uint32_t size, bool record);
  std::string title(const std::u32string& wide) const;
  void applyPlainBackground();

  std::unique_ptr<SZEbookReader> m_epub_reader;
  PaginationProgress m_progress;
  std::vector<epubCatelogueInfo> m_catalogue;
  CGSize m_outPageSize;
  std::mutex m_catalogueMutex;
  int m_fontSizeNum = 0;
  t_PageOutData m_pageOutData;
  int m_lastError = 0;
  std::vector<uint8_t> m_currentImage;
  tagmyRGBQUAD m_background{255, 255, 255, 0};
};
