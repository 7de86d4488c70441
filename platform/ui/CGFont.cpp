/*
 * Opens a font file or a block of font bytes with FreeType and reads its name, glyph count and raw
 * sfnt tables. Both creation functions end in cgfont::make, which returns a font only for a face
 * that opened and has sfnt tables. The readers then take the lock in that font's Impl before they
 * touch its face.
 */
#include "platform/ui/CGFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <mutex>

#include "platform/ui/internal/TextEngine.h"

// One FreeType library per face: a face and its library are used under one lock, and
// faces never share state with each other or with the text engine's fonts.
struct CGFont::Impl {
  std::mutex mutex;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<uint8_t> data;  // the file's bytes, for faces made from memory

  // The face goes before the library that owns it. Both go before data, since members are
  // destroyed only after this body has run and a memory face still reads those bytes.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  // False when FreeType cannot open the face.
  bool open(const std::string& path, int index) {
    if (FT_Init_FreeType(&library) != 0) return false;
    // An empty path selects the memory face, so data must be filled before open is called.
    if (path.empty()) {
      return FT_New_Memory_Face(library, data.data(), static_cast<FT_Long>(data.size()), index, &face) == 0;
    }
    return FT_New_Face(library, path.c_str(), index, &face) == 0;
  }
};

namespace cgfont {

CGFontRef make(std::unique_ptr<CGFont::Impl> impl, const std::string& path, int index) {
  // On either failure impl goes out of scope here, and its destructor releases what was opened.
  if (!impl->open(path, index) || !FT_IS_SFNT(impl->face)) return nullptr;
  return std::make_shared<const CGFont>(std::move(impl));
}

}  // namespace cgfont

CGFont::CGFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CGFont::~CGFont() = default;

std::string CGFont::postScriptName() const {
  std::lock_guard lock(impl_->mutex);
  const char* name = FT_Get_Postscript_Name(impl_->face);
  return name ? name : "";
}

size_t CGFont::numberOfGlyphs() const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<size_t>(impl_->face->num_glyphs);
}

std::string CGFontTableTagString(uint32_t tag) {
  // Highest byte first: 0x636D6170 gives 0x63, 0x6D, 0x61, 0x70, which is "cmap".
  return {char(tag >> 24), char(tag >> 16 & 0xff), char(tag >> 8 & 0xff), char(tag & 0xff)};
}

CGFontRef CGFontCreateWithFontName(const std::string& name) {
  if (name.empty()) return nullptr;
  auto file = ui_internal::TextEngine::shared().fontFileForFace(name);
  if (!file) return nullptr;
  return cgfont::make(std::make_unique<CGFont::Impl>(), file->path, file->index);
}

CGFontRef CGFontCreateWithData(std::vector<uint8_t> data) {
  if (data.empty()) return nullptr;
  auto impl = std::make_unique<CGFont::Impl>();
  impl->data = std::move(data);
  return cgfont::make(std::move(impl), "", 0);
}

std::vector<uint32_t> CGFontCopyTableTags(const CGFontRef& font) {
  std::vector<uint32_t> tags;
  if (!font) return tags;
  auto& impl = font->impl();
  std::lock_guard lock(impl.mutex);
  FT_ULong count = 0;
  // With a null tag pointer the call stores the number of tables in count, not a table's length.
  if (FT_Sfnt_Table_Info(impl.face, 0, nullptr, &count) != 0) return tags;
  for (FT_UInt i = 0; i < count; ++i) {
    FT_ULong tag = 0, length = 0;
    if (FT_Sfnt_Table_Info(impl.face, i, &tag, &length) == 0) tags.push_back(static_cast<uint32_t>(tag));
  }
  return tags;
}

std::optional<std::vector<uint8_t>> CGFontCopyTableForTag(const CGFontRef& font, uint32_t tag) {
  if (!font) return std::nullopt;
  auto& impl = font->impl();
  std::lock_guard lock(impl.mutex);
  FT_ULong length = 0;
  // A zero length without a buffer only asks for the size; the second call copies the bytes. An
  // empty table gives an empty vector, not nullopt.
  if (FT_Load_Sfnt_Table(impl.face, tag, 0, nullptr, &length) != 0) return std::nullopt;
  std::vector<uint8_t> table(length);
  if (length > 0 && FT_Load_Sfnt_Table(impl.face, tag, 0, table.data(), &length) != 0) return std::nullopt;
  return table;
}
