#pragma once

#include <atomic>
#include <compare>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/epub/data/engine/CPictureCache.h"
#include "app/epub/data/engine/CRender.h"
#include "app/epub/data/engine/CZEpubReader.h"
#include "app/epub/data/engine/Content.h"
#include "app/epub/data/engine/EbookBackground.h"
#include "app/epub/data/engine/EbookContents.h"
#include "app/epub/data/engine/EbookLayout.h"
#include "app/epub/data/engine/EbookPages.h"
#include "app/epub/data/engine/EbookPassThread.h"
#include "app/epub/data/engine/EbookPlace.h"
#include "app/epub/data/engine/SZFontManager.h"
#include "app/epub/data/engine/SZImage.h"


// A picture drawn on a page, in page pixels.
struct imageInfo {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string path;
};

// A highlight note drawn on a page (the engine draws none of its own).
struct curPageNote {
  myBookRecord start;
  myBookRecord end;
};

// What drawing a page yields besides its pixels.
struct t_PageOutData {
  myBookRecord next;  // where the following page starts
  pageWordinfo words;
  std::vector<imageInfo> images;
  std::vector<MultimediaPage> multimedia;
  int reserved = 0;
  std::vector<curPageNote> notes;
};

// The engine behind one EPUB or TXT reader: the open book, the two font managers,
// the renderers, the background and the layout settings. It splits the book into
// pages on a background thread, keeps for every chapter the places its pages begin,
// numbers pages across the book, reports progress through a callback (on the
// pagination thread) and draws pages on the caller's thread.
//
// Progress codes: 0 a run begins, 2 the current chapter is ready (and around every
// chapter of the counting pass), 5 the laid-out share passed a whole percent, 1 all
// pages known, 3 the contents page ranges ready, 4 stopped, −1 failed.
class SZEbookReader {
 public:
  using ProgressCallback = EbookPassThread::ProgressCallback;
  using PageRecords = EbookPages::PageRecords;
  using RangeMap = EbookPages::RangeMap;
  using ChapterNodes = EbookPages::ChapterNodes;

  // Status values.
  static constexpr int kStatusReady = 1;
  static constexpr int kStatusClosed = 0;
  static constexpr int kStatusOpenFailed = -1;
  static constexpr int kStatusScaleFailed = -38;
  static constexpr int kStatusChapterUnreadable = -72;
  static constexpr int kStatusLayoutFailed = -83;
  static constexpr int kStatusExcerptUnreadable = -92;
  static constexpr int kStatusNoPages = -97;

  SZEbookReader();
  ~SZEbookReader();
  SZEbookReader(const SZEbookReader&) = delete;
  SZEbookReader& operator=(const SZEbookReader&) = delete;

  // --- set-up and settings ---
  // The page size, the retina switch and the fonts; once.
  int Init(int width, int height, int retina);
  int SetFont(const std::string& name, const std::string& path, bool chinese);
  // The layout settings; a change takes effect at the next layout (the zoom's
  // setters below lay the book out again at once).
  EbookLayout& Layout() { return m_layout; }
  const EbookLayout& Layout() const { return m_layout; }
  EbookBackground& Background() { return m_background; }
  const EbookBackground& Background() const { return m_background; }
  void SetZoomRatio(int n);
  void SetZoomBig();
  void SetZoomSmall();
  int DispOutChage(int width, int height);
  // The pagination thread, and the progress callback it reports through.
  EbookPassThread& Pass() { return m_thread; }
  bool IsInitialized() const { return m_initialized; }

  // --- book and pagination ---
  int OpenEbook(const std::string& path);
  void CloseEbook();
  bool IsOpen() const { return m_bookOpen; }
  bool IsTxt() const { return m_isTxt; }
  void calcPage();
  // Paginates again from the current page, which stays in view; the pages gone back
  // through are forgotten unless `keepHistory` (a new page size keeps them).
  void ReCalcPage(bool keepHistory = false);
  void Stop();
  // Ends a running pass and waits for it (no code 4, ranges not given up), so that
  // the next run's codes are the only ones to come.
  void EndRunningPass();
  int GetStatus() const { return m_status.load(); }
  int GetLastError() const { return m_lastError; }
  // How many chapter files the book has (1 for TXT).
  int GetChapterCount() const;
  CBook* GetBook() const { return m_reader.GetBook(); }

  // The pages and places of the book, its laying-out state and its parsed chapters.
  EbookPages& Pages() { return m_pages; }
  const EbookPages& Pages() const { return m_pages; }


  // --- chapters and page drawing ---
  // The nodes of chapter `file` (moving on past chapters that are missing or empty,
  // `file` then names the one used): 1, −1 past the last chapter, −2 unreadable,
  // −3 empty.
  int GetHtmlContent(int& file, ChapterNodes& nodes);
  // Draws the page that starts at `position` (the current place when none) into
  // `page`: its BMP bytes (`size` their length), or nothing.
  const uint8_t* DrawCurrentPage(SZImageBit24& page, uint32_t& size, t_PageOutData& out,
                                 const myBookRecord* position = nullptr);

  // --- page look-up and navigation (the caller's thread) ---
  // Finds the page of a place (`position` names file and node, `offset` the offset)
  // and makes it current: with all pages known from the page records; while the
  // pass runs from the current chapter's pages, laying its chapter out when `keep`
  // is set. Without `keep`, while the pass runs, the current place becomes the place
  // itself. False when nothing is found.
  bool GetPageByRecord(const myBookRecord& position, int offset, bool keep);
  // The same, then the current page drawn.
  const uint8_t* GetPageByRecord(const myBookRecord& position, int offset, SZImageBit24& page, uint32_t& size,
                                 t_PageOutData& out, bool keep);
  // Page `number` (from 1) once all pages are known.
  const uint8_t* GotoPage(int number, SZImageBit24& page, uint32_t& size, t_PageOutData& out);
  // The neighbouring pages; GetLastError() tells why nothing came: 3 not ready,
  // 2 no next page yet, 1 no previous page.
  const uint8_t* NextPage(SZImageBit24& page, uint32_t& size, t_PageOutData& out);
  const uint8_t* PrevPage(SZImageBit24& page, uint32_t& size, t_PageOutData& out);
  // Lays chapter `file` out into the current chapter's pages: 1 with pages, 0
  // without (a layout failure: status −83), 3 no such file, −1 unreadable (−72).
  int calcHtml(int file);

  // --- contents ranges, excerpts, covers, book information ---
  using ChapterInfo = EbookContents::ChapterInfo;
  struct BookInfo {
    std::u32string title, creator, subject, description, publisher, date, language;
    std::vector<uint8_t> cover;  // BMP bytes
  };
  ChapterInfo GetChapterInfoByPageNumber(int page, int level) const;
  ChapterInfo GetChapterInfoByRecordAndChapterLevel(const myBookRecord& position, int offset, int level) const;
  // Draws the first page of contents entry `id`.
  const uint8_t* ReadCorrespondPageByMuciIndex(int id, SZImageBit24& page, uint32_t& size, t_PageOutData& out);
  // At most `length` characters of the text from the place on, across nodes of its
  // chapter; nothing for a place past the book or an unreadable chapter (−92).
  std::optional<std::u32string> GetContentByRecordAndLength(const myBookRecord& position, int offset, int length);
  // The cover as BMP bytes, scaled to exactly `maxWidth` × `maxHeight` when it is
  // larger in both directions (−1 means 99); empty for none.
  std::vector<uint8_t> GetCoverImg(int maxWidth, int maxHeight, bool force);
  // The metadata and cover of the book at `path`, read with this engine's opener;
  // only on an engine without an open book (empty otherwise, and for TXT).
  BookInfo GetBookInfo(const std::string& path, int coverWidth, int coverHeight);

  // --- cache files (named by Layout()) ---
  // Reads the page records (and, with them, the contents ranges) of the current
  // settings; true when complete records were found.
  bool readLastCalcPageRecord();
  bool ReadLastMuciPageRange();
  bool SaveMuciRange() const;
  // Computes the contents page ranges once all pages are known (code 3).
  bool CalcMuciPageNumberRange();

 private:
  struct Pass;

  void StopAndWait(bool alsoDrawing);
  void RunPass();
  // Lays a chapter out by measuring into its page starts with the pagination
  // renderer: 0, −2 a font is missing, −3 the letters are taller than a page.
  int RenderContentEx(CZEpubReader& reader, int file, const std::vector<ContentPtr>& nodes,
                      std::vector<myBookRecord>& pages, bool counting);
  // The same with any renderer; `pass` makes it end at the pass's stop switch.
  int LayOutChapter(CZEpubReader& reader, CRender& render, bool pass, int file, const std::vector<ContentPtr>& nodes,
                    std::vector<myBookRecord>& pages, bool counting);
  // The nodes of one chapter for `reader` (no moving on): 1, −2 not found, −3
  // unreadable, 0 empty.
  int LoadChapter(CZEpubReader& reader, int file, ChapterNodes& nodes);
  int CountBookCharacters();
  std::pair<SZFTFont*, SZFTFont*> FontsFor(const Content& node);
  // Fits, and when drawing scales and places, a picture node: the renderer's result,
  // 2 it belongs on the next page, −3 undecodable, −4 unreadable, −1 scaling failed.
  int DrawContentImage(CZEpubReader& reader, const Content& node, CRender& render, bool measureOnly,
                       SZImageBit24* page, t_PageOutData* out);

  // With all pages known: makes the page holding the place current. False when its
  // chapter has no pages or is not in the records.
  bool LocatePageInRecords(const myBookRecord& position);
  // The path of contents entry `id` and its place, on the caller's thread.
  std::optional<myBookRecord> ChapterTarget(int id);
  const uint8_t* DrawAt(const myBookRecord& start, SZImageBit24& page, uint32_t& size, t_PageOutData& out);
  void ResetSettings();

  // Settings.
  EbookLayout m_layout;
  EbookBackground m_background;

  // Book and state.
  CZEpubReader m_reader;      // the caller's thread
  CZEpubReader m_passReader;  // the pagination thread
  SZFontManager m_chineseFonts;
  SZFontManager m_latinFonts;
  CRender m_passRender;
  bool m_bookOpen = false;
  bool m_isTxt = false;
  bool m_initialized = false;
  std::atomic<int> m_status{kStatusClosed};
  int m_lastError = 0;

  // The pictures' sizes and the decoded pictures of the open book.
  CPictureCache m_pictures;
  EbookPages m_pages;
  std::u32string m_excerpt;

  myBookRecord m_anchor;
  bool m_anchorOn = false;

  // Thread switches.
  std::atomic<bool> m_mustComputePages{true};
  std::atomic<bool> m_mustComputeRanges{true};
  EbookPassThread m_thread;

  int64_t m_totalCharacters = 0;
  int64_t m_laidOutCharacters = 0;
  float m_threshold = 1.0f;
};
