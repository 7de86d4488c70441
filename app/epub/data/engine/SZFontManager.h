#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/epub/data/engine/SZFTFont.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// The fonts of one script: one font file, opened once as one face, and one SZFTFont
// per pixel size, each with a size of its own on that face. The engine
// keeps two, for Chinese text and for Latin letters. The font table is guarded by
// SZFTFont::g_lock, as the fonts are, since the pagination and the drawing thread
// both ask for fonts.
class SZFontManager {
 public:
  SZFontManager() = default;
  SZFontManager(const SZFontManager&) = delete;
  SZFontManager& operator=(const SZFontManager&) = delete;
  ~SZFontManager();

  // The same path again keeps every font (1); another path releases them all and
  // starts over with a fresh FreeType library: 1, or 0 when it cannot be made.
  int Init(const std::string& path);
  void End();
  // Deletes every font and its glyphs.
  void ClearFont();
  // The font at `size` × `size` pixels (anti-aliased, horizontal), loaded once. A
  // size that failed is remembered as nothing and not tried again until the path
  // changes. Nothing before Init.
  SZFTFont* CreateFont(int size);

  const std::string& GetPath() const { return m_path; }
  bool IsInitialized() const { return m_initialized; }

 private:
  std::string m_path;
  bool m_initialized = false;
  FT_LibraryRec_* m_library = nullptr;
  // The file's face, opened by the first CreateFont; closed after every font by End.
  FT_FaceRec_* m_face = nullptr;
  std::map<int, std::unique_ptr<SZFTFont>> m_fonts;
};
