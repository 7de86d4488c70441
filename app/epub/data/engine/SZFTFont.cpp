/*
 * Loads a FreeType face at one pixel size, renders its glyphs on demand and keeps them with their
 * metrics for text layout. Glyph first looks in a table of atomic pointers without locking, then
 * in the map under the lock, and only then renders. The map owns the glyph nodes and the table
 * merely points at them, so clearing the cache or loading and unloading a font ends the life of
 * every node pointer handed out before. Methods whose names end in Locked expect the caller to
 * hold the lock.
 */
#include "app/epub/data/engine/SZFTFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <cstring>

// One lock serves all fonts, because fonts may share a FreeType library or even a face, and
// neither may be changed by two threads at once.
std::mutex SZFTFont::g_lock;

namespace sz_ft_font_detail {

constexpr FT_Long kFaceFlagVertical = 0x20;  // FT_FACE_FLAG_VERTICAL
constexpr FT_Long kFaceFlagKerning = 0x40;   // FT_FACE_FLAG_KERNING
constexpr char32_t kLatinMetricsChar = U'A';
constexpr char32_t kChineseMetricsChar = 0x69FD;

}  // namespace sz_ft_font_detail

SZFTFont::SZFTFont(FT_LibraryRec_* library) : m_library(library) {}

SZFTFont::~SZFTFont() {
  std::lock_guard lock(g_lock);
  UnloadLocked();
}

int SZFTFont::LoadTTFFontFromDisk(const std::string& path, int width, int height, bool vertical, bool antialias) {
  std::lock_guard lock(g_lock);
  return LoadLocked(path, width, height, vertical, antialias);
}

int SZFTFont::LoadLocked(const std::string& path, int width, int height, bool vertical, bool antialias) {
  UnloadLocked();
  if (m_library == nullptr || width <= 0 || height <= 0) return 0;
  FT_Face face = nullptr;
  if (FT_New_Face(m_library, path.c_str(), 0, &face) != 0) return 0;
  // LoadOnFaceLocked doesn't take over the face, so on failure it must be closed here. On success
  // it has set m_ownsFace to false, which is why the flag is raised only afterwards.
  if (LoadOnFaceLocked(face, width, height, vertical, antialias) != 1) {
    FT_Done_Face(face);
    return 0;
  }
  m_ownsFace = true;
  return 1;
}

// Sets the font up on an open face with a size object of its own, so that several fonts can use
// one face at different pixel sizes. On failure the size is released and the face stays with the
// caller.
int SZFTFont::LoadOnFaceLocked(FT_FaceRec_* face, int width, int height, bool vertical, bool antialias) {
  using namespace sz_ft_font_detail;
  UnloadLocked();
  if (face == nullptr || width <= 0 || height <= 0) return 0;
  FT_Size size = nullptr;
  if (FT_New_Size(face, &size) != 0) return 0;
  const bool hasVertical = (face->face_flags & kFaceFlagVertical) != 0;
  // The order matters: FT_Set_Pixel_Sizes changes whichever size is active, so the new one is
  // activated first. A face without a character map is refused, since glyphs are looked up by
  // character.
  if (face->charmap == nullptr || FT_Activate_Size(size) != 0 ||
      FT_Set_Pixel_Sizes(face, FT_UInt(width), FT_UInt(height)) != 0 || (vertical && !hasVertical)) {
    FT_Done_Size(size);
    return 0;
  }
  m_face = face;
  m_size = size;
  m_ownsFace = false;
  m_hasVertical = hasVertical;
  m_hasKerning = (face->face_flags & kFaceFlagKerning) != 0;
  m_pixelWidth = width;
  m_pixelHeight = height;
  m_vertical = vertical;
  m_antialias = antialias;
  // Runs last because it renders glyphs and needs the face, size and flags set above.
  GetFontInfo();
  return 1;
}

void SZFTFont::ActivateLocked() const {
  // Another font on the same face may have left its own size active.
  if (m_size != nullptr && m_face->size != m_size) FT_Activate_Size(m_size);
}

// Takes the standard widths from one Latin and one Chinese sample glyph. A Latin advance of 9
// gives half width 9 and full width 18; a Chinese advance of 20 gives 20 and 10. If a sample is
// missing, the pixel width stands in: at 20 the Latin half width is 10 and the Chinese full width
// 20.
void SZFTFont::GetFontInfo() {
  using namespace sz_ft_font_detail;
  if (const auto latin = BuildLocked(kLatinMetricsChar, {}, Keep::MetricsOnly)) {
    m_halfWidthAdvance = latin->advance;
    m_heightOfA = latin->rows;
  } else {
    m_halfWidthAdvance = m_pixelWidth / 2;
    m_heightOfA = 0;
  }
  m_fullWidthAdvance = 2 * m_halfWidthAdvance;
  if (const auto chinese = BuildLocked(kChineseMetricsChar, {}, Keep::MetricsOnly)) {
    m_fullWidthAdvanceCH = chinese->advance;
  } else {
    m_fullWidthAdvanceCH = m_pixelWidth;
  }
  m_halfWidthAdvanceCH = m_fullWidthAdvanceCH / 2;
}

std::optional<tagmyCharCacheNode> SZFTFont::BuildLocked(char32_t code, SZGlyphStyle style, Keep keep) {
  if (m_face == nullptr) return std::nullopt;
  const FT_UInt index = FT_Get_Char_Index(m_face, FT_ULong(code));
  // FreeType reserves index 0 for a missing glyph.
  if (index == 0) return std::nullopt;
  ActivateLocked();
  if (FT_Load_Glyph(m_face, index, m_vertical ? FT_LOAD_VERTICAL_LAYOUT : FT_LOAD_DEFAULT) != 0) {
    return std::nullopt;
  }
  FT_GlyphSlot slot = m_face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Styling works on the outline, so it has to come before FT_Render_Glyph turns that into
    // pixels. The strength 64 is one pixel in FreeType's 1/64 units.
    if (style.bold) FT_Outline_Embolden(&slot->outline, 64);
    if (style.italic) {
      FT_Matrix shear = {m_matItalic.xx, m_matItalic.xy, m_matItalic.yx, m_matItalic.yy};
      FT_Outline_Transform(&slot->outline, &shear);
    }
  }
  if (FT_Render_Glyph(slot, m_antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return std::nullopt;
  const FT_Bitmap& bitmap = slot->bitmap;
  // A glyph without ink, such as a space, gives no node, and callers must be ready for that.
  if (bitmap.width == 0 || bitmap.rows == 0) return std::nullopt;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;

  tagmyCharCacheNode node;
  node.left = slot->bitmap_left;
  node.top = slot->bitmap_top;
  node.width = int(bitmap.width);
  node.rows = int(bitmap.rows);
  node.code = code;
  node.pixelMode = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? 1 : 2;
  // Advances come in 1/64 pixel: 1216 becomes 19.
  node.advance = int(slot->advance.x / 64);
  node.glyphIndex = index;
  // Rows are stored without padding. At a width of 13, a grey row takes 13 bytes and a one-bit row
  // (13 + 7) / 8 = 2.
  node.pitch = node.pixelMode == 2 ? node.width : (node.width + 7) / 8;
  node.size = node.rows * node.pitch;
  node.bold = style.bold;
  node.italic = style.italic;
  if (keep == Keep::Bitmap) {
    node.bitmap.resize(size_t(node.size));
    // Rows go downwards by the pitch; a negative pitch means the first byte of the
    // buffer belongs to the bottom row.
    const int pitch = bitmap.pitch;
    const unsigned char* top = pitch >= 0 ? bitmap.buffer : bitmap.buffer + size_t(node.rows - 1) * size_t(-pitch);
    for (int row = 0; row < node.rows; ++row) {
      std::memcpy(node.bitmap.data() + size_t(row) * size_t(node.pitch), top + std::ptrdiff_t(row) * pitch,
                  size_t(node.pitch));
    }
  }
  return node;
}

int SZFTFont::BuildCharCache(char32_t code, SZGlyphStyle style) {
  std::lock_guard lock(g_lock);
  const uint64_t key = CacheKey(code, style);
  if (m_cache.count(key)) return 1;
  std::optional<tagmyCharCacheNode> node = BuildLocked(code, style, Keep::Bitmap);
  if (!node) return 0;
  // The table stores the address of the node inside the map, so nodes must not move while the map
  // grows.
  PublishDirect(key, &m_cache.emplace(key, std::move(*node)).first->second);
  return 1;
}

// Runs without the lock. The acquire loads pair with the release stores in PublishDirect, so a
// thread that sees a pointer also sees the finished page or node behind it. Keys beyond the table
// are found only through the map.
const tagmyCharCacheNode* SZFTFont::FindDirect(uint64_t key) const {
  if (key >= kDirectKeys) return nullptr;
  const DirectPage* page = m_direct[key / kDirectPageKeys].load(std::memory_order_acquire);
  return page ? (*page)[key % kDirectPageKeys].load(std::memory_order_acquire) : nullptr;
}

// The caller holds the lock, which makes it the only writer; that is why a relaxed load is enough
// to see whether the page exists.
void SZFTFont::PublishDirect(uint64_t key, const tagmyCharCacheNode* node) {
  if (key >= kDirectKeys) return;
  std::atomic<DirectPage*>& slot = m_direct[key / kDirectPageKeys];
  DirectPage* page = slot.load(std::memory_order_relaxed);
  if (page == nullptr) {
    m_directPages.push_back(std::make_unique<DirectPage>());
    page = m_directPages.back().get();  // null pointers, as atomics start
    slot.store(page, std::memory_order_release);
  }
  (*page)[key % kDirectPageKeys].store(node, std::memory_order_release);
}

// Called before the map is emptied, since the table points into it. Remembered kerning goes too,
// as its glyph indexes belong to the face in use.
void SZFTFont::ClearDirectLocked() {
  for (auto& slot : m_direct) slot.store(nullptr, std::memory_order_relaxed);
  m_directPages.clear();
  for (auto& slot : m_kerning) slot.store(0, std::memory_order_relaxed);
}

const tagmyCharCacheNode* SZFTFont::Glyph(char32_t code, SZGlyphStyle style) {
  const uint64_t key = CacheKey(code, style);
  if (const tagmyCharCacheNode* cached = FindDirect(key)) return cached;
  std::lock_guard lock(g_lock);
  // Looked up again under the lock: another thread may have built the glyph meanwhile, and keys
  // too large for the table are kept only here.
  const auto found = m_cache.find(key);
  if (found != m_cache.end()) return &found->second;
  std::optional<tagmyCharCacheNode> node = BuildLocked(code, style, Keep::Bitmap);
  if (!node) return nullptr;
  const tagmyCharCacheNode* made = &m_cache.emplace(key, std::move(*node)).first->second;
  PublishDirect(key, made);
  return made;
}

const tagmyCharCacheNode* SZFTFont::GetCharCacheNode(char32_t code, SZGlyphStyle style) const {
  std::lock_guard lock(g_lock);
  const auto found = m_cache.find(CacheKey(code, style));
  return found == m_cache.end() ? nullptr : &found->second;
}

// Measures without caching: the node is returned by value and has no bitmap.
std::optional<tagmyCharCacheNode> SZFTFont::BuildChar(char32_t code, SZGlyphStyle style) {
  std::lock_guard lock(g_lock);
  return BuildLocked(code, style, Keep::MetricsOnly);
}

int SZFTFont::GetTwoCharKerning(int left, int right) const {
  if (left < 0 || right < 0 || !m_hasKerning.load(std::memory_order_relaxed)) return 0;
  // Glyph indexes of a face fit in 16 bits; a pair is remembered in one word:
  // valid bit, left, right and the kerning.
  const bool small = left <= 0xFFFF && right <= 0xFFFF;
  // For left 5 and right 7 this sets bit 63, 5 from bit 32 and 7 from bit 16, leaving the low 16
  // bits for the kerning. Because of bit 63 a cleared slot can't match, not even for the pair 0,
  // 0.
  const uint64_t pair = uint64_t(1) << 63 | uint64_t(left) << 32 | uint64_t(right) << 16;
  // Different pairs may fall on one slot, where the later replaces the earlier. Comparing the
  // whole pair exposes a mismatch, and since an entry is a single word it can't be read half
  // written.
  std::atomic<uint64_t>& slot = m_kerning[(uint32_t(left) * 31u + uint32_t(right)) % kKerningSlots];
  if (small) {
    const uint64_t known = slot.load(std::memory_order_relaxed);
    if ((known & ~uint64_t(0xFFFF)) == pair) return int(int16_t(uint16_t(known)));
  }
  std::lock_guard lock(g_lock);
  if (m_face == nullptr) return 0;
  ActivateLocked();
  FT_Vector delta = {0, 0};
  if (FT_Get_Kerning(m_face, FT_UInt(left), FT_UInt(right), FT_KERNING_DEFAULT, &delta) != 0) return 0;
  // The shift rounds down, also below zero: -100 in 1/64 pixel becomes -2.
  const int kerning = int(delta.x >> 6);
  if (small && kerning >= INT16_MIN && kerning <= INT16_MAX) {
    slot.store(pair | uint16_t(int16_t(kerning)), std::memory_order_relaxed);
  }
  return kerning;
}

size_t SZFTFont::GetCacheCount() const {
  std::lock_guard lock(g_lock);
  return m_cache.size();
}

void SZFTFont::ClearAllCache() {
  std::lock_guard lock(g_lock);
  ClearDirectLocked();
  m_cache.clear();
}

void SZFTFont::UnloadFont() {
  std::lock_guard lock(g_lock);
  UnloadLocked();
}

// The size is released before the face, because closing a face also destroys its sizes. Resetting
// the pointers makes a second call harmless, as when the destructor follows UnloadFont.
void SZFTFont::UnloadLocked() {
  ClearDirectLocked();
  m_cache.clear();
  // On a shared face only this font's size goes; the face stays with its owner.
  if (m_size != nullptr) FT_Done_Size(m_size);
  if (m_face != nullptr && m_ownsFace) FT_Done_Face(m_face);
  m_size = nullptr;
  m_face = nullptr;
  m_ownsFace = false;
}
