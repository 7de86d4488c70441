#include "app/epub/data/engine/SZFontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

SZFontManager::~SZFontManager() { End(); }

int SZFontManager::Init(const std::string& path) {
  // The same path keeps its fonts only while the library is still there: after End
  // it is made again.
  if (m_initialized && path == m_path) return 1;
  End();
  m_path = path;
  FT_Library library = nullptr;
  const bool made = FT_Init_FreeType(&library) == 0;
  std::lock_guard lock(SZFTFont::g_lock);
  m_library = made ? library : nullptr;
  m_initialized = made;
  return made ? 1 : 0;
}

void SZFontManager::End() {
  if (!m_initialized) return;
  ClearFont();
  std::lock_guard lock(SZFTFont::g_lock);
  if (m_face != nullptr) FT_Done_Face(m_face);
  m_face = nullptr;
  FT_Done_FreeType(m_library);
  m_library = nullptr;
  m_initialized = false;
}

void SZFontManager::ClearFont() {
  std::map<int, std::unique_ptr<SZFTFont>> fonts;
  {
    std::lock_guard lock(SZFTFont::g_lock);
    fonts.swap(m_fonts);
  }
  // Each font takes the lock itself to close its face.
  fonts.clear();
}

SZFTFont* SZFontManager::CreateFont(int size) {
  std::unique_ptr<SZFTFont> failed;  // deleted once the lock is released
  std::lock_guard lock(SZFTFont::g_lock);
  if (!m_initialized) return nullptr;
  const auto found = m_fonts.find(size);
  if (found != m_fonts.end()) return found->second.get();
  // A file that could not be opened is tried again with the next size.
  if (m_face == nullptr) {
    FT_Face face = nullptr;
    if (FT_New_Face(m_library, m_path.c_str(), 0, &face) == 0) m_face = face;
  }
  auto font = std::make_unique<SZFTFont>(m_library);
  if (font->LoadOnFaceLocked(m_face, size, size, false, true) != 1) {
    failed = std::move(font);
    m_fonts.emplace(size, nullptr);
    return nullptr;
  }
  SZFTFont* made = font.get();
  m_fonts.emplace(size, std::move(font));
  return made;
}
