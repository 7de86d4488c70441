#pragma once

#include <cstddef>
#include <string>

#include "app/epub/data/engine/CRender.h"
#include "app/epub/data/engine/Content.h"

// The layout settings of one engine: the page size and the retina switch, the
// renderer holding margins, indent and spacings (copied for every layout and
// every drawing), the text colour, the two fonts' names and paths, the zoom, the
// folder of the cache files and the cache version. The cache files' names follow
// from these settings alone, so a book laid out again with other settings gets
// files of its own.
class EbookLayout {
 public:
  static constexpr int kCacheVersion = 1;
  static constexpr size_t kMaxNameBytes = 255;
  static constexpr int kMinFontPixels = 6;
  static constexpr int kZoomStep = 2;

  // The renderer's margins and spacings, in page pixels.
  void SetMrginLeft(int value) { m_render.SetMrginLeft(value); }
  void SetMrginRight(int value) { m_render.SetMrginRight(value); }
  void SetMrginTop(int value) { m_render.SetMrginTop(value); }
  void SetMrginBottom(int value) { m_render.SetMrginBottom(value); }
  void SetIndent(int characters) { m_render.SetIndent(characters); }
  void SetLineSpacing(int pixels) { m_render.SetLineSpacing(pixels); }
  void SetCharSpacing(int pixels) { m_render.SetCharSpacing(pixels); }
  void SetParagraphSpacing(int pixels) { m_render.SetParagraphSpacing(pixels); }
  const CRender& GetRender() const { return m_render; }

  void SetClrText(tagmyRGBQUAD colour) { m_textColour = colour; }
  tagmyRGBQUAD GetClrText() const { return m_textColour; }
  void SetScreenRatio(float ratio) { m_screenRatio = ratio; }
  float GetScreenRatio() const { return m_screenRatio; }

  // The page size (the renderer is set to it and the text colour) and the retina
  // switch (any value but 1 is off).
  void SetPageSize(int width, int height);
  void SetRetina(int retina) { m_retina = retina == 1 ? 1 : 0; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetRetina() const { return m_retina; }

  // The zoom is kept in pixels added to every font size, a step of kZoomStep each.
  int GetZoomRatio() const { return m_zoomValue / kZoomStep; }
  int GetZoomValue() const { return m_zoomValue; }
  void SetZoomValue(int value) { m_zoomValue = value; }
  // The pixel size of a node's fonts at the current zoom and ratio.
  int FontPixelsFor(const Content& node) const;
  // Completes the line boxes from their words; with the retina switch every box
  // and word is divided by the screen ratio.
  void ProcessPageWordInfo(pageWordinfo& words) const;

  // A font's name and path, each cut to kMaxNameBytes as the cache-file names and
  // the font managers keep at most that many bytes of them; the cut path is given
  // back.
  std::string SetFont(const std::string& name, const std::string& path, bool chinese);
  const std::string& GetChineseFontName() const { return m_chineseName; }
  const std::string& GetLatinFontName() const { return m_latinName; }
  const std::string& FontPath(bool chinese) const { return chinese ? m_chinesePath : m_latinPath; }

  // The cache files' folder, kept with a trailing slash; an empty one is ignored.
  void SetCurrentBookRecordFileDir(const std::string& folder);
  const std::string& GetRecordFileDir() const { return m_recordDir; }
  void SetCacheVersion(int version) { m_cacheVersion = version; }
  // Whether the book's characters are counted for the progress of a pass.
  void SetWordCount(bool on) { m_wordCount = on; }
  bool WordCount() const { return m_wordCount; }

  std::string PageRecordFileName() const;
  std::string MuciRangeFileName() const;

 private:
  std::string CacheFileName(const char* suffix) const;

  int m_width = 0;
  int m_height = 0;
  int m_retina = 0;
  float m_screenRatio = 2.0f;
  CRender m_render;
  tagmyRGBQUAD m_textColour{0, 0, 0, 0};
  std::string m_chineseName = "simhei";
  std::string m_chinesePath;
  std::string m_latinName = "times";
  std::string m_latinPath;
  int m_zoomValue = 0;
  std::string m_recordDir;
  bool m_wordCount = true;
  int m_cacheVersion = kCacheVersion;
};
