/*
 * Holds the layout settings and derives from them font sizes, cache file names and the line boxes
 * of a page. The retina switch works in both directions: font pixels are multiplied by the screen
 * ratio for layout, and finished boxes are divided by it.
 */
#include "app/epub/data/engine/EbookLayout.h"

#include <cstdio>

void EbookLayout::SetPageSize(int width, int height) {
  // The renderer receives the text colour here; SetClrText alone changes only the stored one.
  m_render.Init(width, height, m_textColour);
  m_width = width;
  m_height = height;
}

int EbookLayout::FontPixelsFor(const Content& node) const {
  const float ratio = m_retina ? m_screenRatio : 1.0f;
  // Zoom is added before scaling: size 20, zoom 4 and ratio 2 give 48. The minimum applies to the
  // scaled result, which also catches a negative sum.
  const int pixels = int(float(m_zoomValue + int(node.style.fontSize)) * ratio);
  return pixels < kMinFontPixels ? kMinFontPixels : pixels;
}

std::string EbookLayout::SetFont(const std::string& name, const std::string& path, bool chinese) {
  const std::string cutName = name.substr(0, kMaxNameBytes);
  std::string cutPath = path.substr(0, kMaxNameBytes);
  (chinese ? m_chineseName : m_latinName) = cutName;
  (chinese ? m_chinesePath : m_latinPath) = cutPath;
  return cutPath;
}

void EbookLayout::SetCurrentBookRecordFileDir(const std::string& folder) {
  if (folder.empty()) return;
  m_recordDir = folder;
  if (m_recordDir.back() != '/') m_recordDir += '/';
}

std::string EbookLayout::CacheFileName(const char* suffix) const {
  const CRender& r = m_render;
  // A width of 600, height 800, zoom 0, margins 10, indent 2, spacings 5 and 1, and version 1 give
  // "600c800 simhei times 0 10 10 10 10 2 5 1muci 1.txt" after the folder. Changing the pattern
  // leaves existing cache files unfound.
  const char* pattern = "%s%dc%d %s %s %d %d %d %d %d %d %d %d%s %d.%s";
  const auto print = [&](char* out, size_t size) {
    return std::snprintf(out, size, pattern, m_recordDir.c_str(), m_width, m_height, m_chineseName.c_str(),
                         m_latinName.c_str(), m_zoomValue, r.GetMrginBottom(), r.GetMrginLeft(), r.GetMrginRight(),
                         r.GetMrginTop(), r.GetIndent(), r.GetLineSpacing(), r.GetCharSpacing(), suffix,
                         m_cacheVersion, "txt");
  };
  // The first call only measures; the buffer then needs one more byte for the terminator, which
  // the final resize drops.
  const int length = print(nullptr, 0);
  if (length <= 0) return std::string();
  std::string text(size_t(length) + 1, '\0');
  print(text.data(), text.size());
  text.resize(size_t(length));
  return text;
}

std::string EbookLayout::PageRecordFileName() const { return CacheFileName(""); }

std::string EbookLayout::MuciRangeFileName() const { return CacheFileName("muci"); }

void EbookLayout::ProcessPageWordInfo(pageWordinfo& words) const {
  const bool retina = m_retina != 0 && m_screenRatio > 0;
  auto scale = [&](int& value) { value = int(float(value) / m_screenRatio); };
  for (lineinfo& line : words.lines) {
    if (line.words.empty()) continue;
    int x = line.words.front().x;
    int y = line.words.front().y;
    int height = 0;
    for (const wordinfo& word : line.words) {
      if (word.x < x) x = word.x;
      if (word.y < y) y = word.y;
      if (word.height > height) height = word.height;
    }
    line.x = x;
    line.y = y;
    line.height = height;
    // Takes the last word as the rightmost: words at 10 and 40, the latter 30 wide, give a width
    // of 60. Line boxes are finished before the words are scaled, and a second call would divide
    // again.
    line.width = line.words.back().x + line.words.back().width - x;
    if (!retina) continue;
    scale(line.x);
    scale(line.y);
    scale(line.width);
    scale(line.height);
    for (wordinfo& word : line.words) {
      scale(word.x);
      scale(word.y);
      scale(word.width);
      scale(word.height);
    }
  }
}
