#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_SizeRec_;

// One glyph as the layout uses it: an 8-bit coverage map (0 transparent to 255
// opaque; one bit per pixel without anti-aliasing) with its placement.
struct tagmyCharCacheNode {
  int left = 0;  // bearings of the bitmap in pixels
  int top = 0;
  int width = 0;  // bitmap size in pixels
  int rows = 0;
  char32_t code = 0;
  int pixelMode = 0;  // 1 one bit per pixel, 2 8-bit grey
  int advance = 0;    // horizontal advance in whole pixels
  uint32_t glyphIndex = 0;
  int pitch = 0;  // bytes per row: the width for grey, (width + 7) / 8 for one bit
  int size = 0;   // rows × pitch
  std::vector<uint8_t> bitmap;  // top row first; cached records only
  bool bold = false;
  bool italic = false;
};

// The style a glyph is built in. It travels with every request: the pagination and
// the drawing thread share the fonts, so a style switch of one must not reach the
// other's glyphs.
struct SZGlyphStyle {
  bool bold = false;
  bool italic = false;
};

// One face of a font file at one pixel size, with its glyph cache. Every use of the
// face and every change of the cache holds `g_lock`, the one lock of all fonts of the
// process; cached records of the basic plane and kerning pairs asked for before are
// found without it. Cached records stay where they are until `ClearAllCache`,
// `UnloadFont` or the font's deletion; those must not run while another thread still
// draws with them.
class SZFTFont {
 public:
  struct FixedMatrix {
    long xx, xy, yx, yy;  // 16.16
  };
  // The italic shear: x gains 0.34375 × y.
  static constexpr FixedMatrix m_matItalic = {0x10000, 0x5800, 0, 0x10000};
  static std::mutex g_lock;

  explicit SZFTFont(FT_LibraryRec_* library);
  SZFTFont(const SZFTFont&) = delete;
  SZFTFont& operator=(const SZFTFont&) = delete;
  ~SZFTFont();

  // Opens face 0 of the file at `width` × `height` pixels: 0 when it is no face,
  // has no active character map, refuses the size, or lacks vertical metrics while
  // vertical layout is asked for; otherwise reads the metrics (GetFontInfo) and
  // answers 1.
  int LoadTTFFontFromDisk(const std::string& path, int width, int height, bool vertical, bool antialias);

  // Latin half- and full-width advance (from "A"; half the pixel width without it),
  // Chinese full- and half-width advance (from U+69FD; the pixel width without it).
  int GetHalfWidthAdvance() const { return m_halfWidthAdvance; }
  int GetFullWidthAdvance() const { return m_fullWidthAdvance; }
  int GetFullWidthAdvanceCH() const { return m_fullWidthAdvanceCH; }
  int GetHalfWidthAdvanceCH() const { return m_halfWidthAdvanceCH; }
  int GetHeightOfA() const { return m_heightOfA; }
  int GetPixelWidth() const { return m_pixelWidth; }
  int GetPixelHeight() const { return m_pixelHeight; }
  bool HasKerning() const { return m_hasKerning; }

  // Makes sure the cache holds the glyph of `code` in `style`: 1 when it does, 0 when
  // it cannot be built (no glyph, an empty bitmap such as a space's, another pixel
  // mode).
  int BuildCharCache(char32_t code, SZGlyphStyle style = {});
  // The cached record, or nothing.
  const tagmyCharCacheNode* GetCharCacheNode(char32_t code, SZGlyphStyle style = {}) const;
  // BuildCharCache and GetCharCacheNode under one taking of the lock (the layout asks
  // for every character): the cached record, or nothing when it cannot be built.
  const tagmyCharCacheNode* Glyph(char32_t code, SZGlyphStyle style = {});
  // One record without caching it and without its bitmap (for metrics).
  std::optional<tagmyCharCacheNode> BuildChar(char32_t code, SZGlyphStyle style = {});
  // Kerning between two glyph indexes in whole pixels; 0 for a negative index or a
  // face without kerning.
  int GetTwoCharKerning(int left, int right) const;
  size_t GetCacheCount() const;

  void ClearAllCache();
  void UnloadFont();

 private:
  friend class SZFontManager;
  enum class Keep { Bitmap, MetricsOnly };

  // The same with `g_lock` held by the caller.
  int LoadLocked(const std::string& path, int width, int height, bool vertical, bool antialias);
  // The same on a face the caller keeps open (the font manager's face of its file,
  // shared by all its sizes): the font gets a size object of its own on it, made the
  // face's active size before each use. Opening a face reads the file's tables, far
  // more work than a size; the glyphs are those of a face opened at that size.
  int LoadOnFaceLocked(FT_FaceRec_* face, int width, int height, bool vertical, bool antialias);
  // Makes this font's size the face's active one (a shared face); with `g_lock` held.
  void ActivateLocked() const;
  void UnloadLocked();
  void GetFontInfo();
  std::optional<tagmyCharCacheNode> BuildLocked(char32_t code, SZGlyphStyle style, Keep keep);
  static uint64_t CacheKey(char32_t code, SZGlyphStyle style) {
    return uint64_t(code) << 2 | uint64_t(style.bold) << 1 | uint64_t(style.italic);
  }

  // The records of keys below 2^18 (every character of the basic plane, in every
  // style) are also reachable without the lock, through pages of 256 pointers made
  // on first use: the layout looks up every character of every page.
  static constexpr size_t kDirectKeys = size_t(1) << 18;
  static constexpr size_t kDirectPageKeys = 256;
  using DirectPage = std::array<std::atomic<const tagmyCharCacheNode*>, kDirectPageKeys>;
  const tagmyCharCacheNode* FindDirect(uint64_t key) const;
  // With `g_lock` held.
  void PublishDirect(uint64_t key, const tagmyCharCacheNode* node);
  void ClearDirectLocked();

  FT_FaceRec_* m_face = nullptr;
  // Looked up for every character of every page: a hash map (its order is never
  // read); its records stay in place as it grows.
  std::unordered_map<uint64_t, tagmyCharCacheNode> m_cache;
  std::array<std::atomic<DirectPage*>, kDirectKeys / kDirectPageKeys> m_direct{};
  std::vector<std::unique_ptr<DirectPage>> m_directPages;  // owns the pages of m_direct
  // Kerning pairs asked for before, in a table of their own (a pair's word: valid
  // bit, the two glyph indexes, the kerning), read without the lock.
  static constexpr size_t kKerningSlots = 4096;
  mutable std::array<std::atomic<uint64_t>, kKerningSlots> m_kerning{};
  int m_pixelWidth = 20;
  int m_pixelHeight = 20;
  bool m_vertical = false;
  bool m_antialias = true;
  bool m_hasVertical = false;
  std::atomic<bool> m_hasKerning{false};  // read without the lock by GetTwoCharKerning
  int m_halfWidthAdvance = 0;
  int m_fullWidthAdvance = 0;
  int m_fullWidthAdvanceCH = 0;
  int m_halfWidthAdvanceCH = 0;
  int m_heightOfA = 0;
  FT_LibraryRec_* m_library = nullptr;
  FT_SizeRec_* m_size = nullptr;  // on a shared face, this font's size; null on a face of its own
  bool m_ownsFace = false;
};
