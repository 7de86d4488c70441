// The EPUB engine's glyphs: the 3,755 first-level GB2312 characters at 32 pixels (16
// points at scale 2) from Noto Sans CJK, through SZFTFont, against raw FreeType on the
// same face and size in the same run.
//   EpubGlyphs/build: building every glyph into a fresh cache, against FT_Load_Char
//     and FT_Render_Glyph. Goal: at most 1.25× raw FreeType per glyph (ratio ≤ 1.25).
//   EpubGlyphs/blend: blending every cached glyph into a 640 × 1136 page bitmap,
//     against loading, rendering and blending each glyph by the same loop. Goal: at
//     least 20× raw FreeType's glyphs per second (ratio ≤ 0.05).
// After the ratio lines the program prints both goals' figures, timed around the glyph
// loops alone (without the cache clearing between the build runs).
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/epub/data/engine/CStringConver.h"
#include "app/epub/data/engine/MAlgorithm.h"
#include "app/epub/data/engine/SZFontManager.h"
#include "app/epub/data/engine/SZImage.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kPixels = 32;
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 1136;
constexpr size_t kLevelOneCount = 3755;

// GB2312 rows 16 to 55 (bytes B0 to D7), 94 cells each, the last row 89.
const std::vector<char32_t>& levelOneCharacters() {
  static const std::vector<char32_t> characters = [] {
    std::string gb;
    for (int row = 0xB0; row <= 0xD7; ++row) {
      for (int cell = 0xA1; cell <= (row == 0xD7 ? 0xF9 : 0xFE); ++cell) {
        gb += char(row);
        gb += char(cell);
      }
    }
    std::vector<char32_t> wide(gb.size() + 1, 0);
    CStringConver().GbkToUnicodeBig(gb.data(), gb.size(), wide.data(), wide.size() * sizeof(char32_t));
    wide.resize(size_t(MAlgorithm::myWcslen(wide.data())));
    if (wide.size() != kLevelOneCount) {
      std::fprintf(stderr, "epub_glyphs: %zu characters converted\n", wide.size());
      std::abort();
    }
    return wide;
  }();
  return characters;
}

// The renderer's way of drawing a glyph: every coverage byte through SetDesPixel as
// the alpha, page rows (from the top) turned into stored rows. Glyph i sits in cell
// i of a 20 × 35 grid of 32-pixel cells, on a baseline at the cell's bottom.
void blend(SZImageBit24& page, size_t i, const uint8_t* coverage, int width, int rows, int pitch, int left,
           int top) {
  static const tagmyRGBQUAD ink = SZImageBase::MakeRGBQuad(20, 20, 20);
  const int columns = kPageWidth / kPixels, lines = kPageHeight / kPixels;
  const int x = int(i % columns) * kPixels + left;
  const int y = int(i / columns % lines) * kPixels + kPixels - top;
  page.DrawCoverage(x, y, ink, coverage, width, rows, pitch);
}

// Seconds per glyph of the last run of each benchmark, timed around its glyph loops
// in the thread's CPU time (as the ratio lines after the table are), and the two
// goals' ratios printed from them when the program ends.
class GlyphTimes {
 public:
  struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
      timespec now{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
      return time_point(duration(int64_t(now.tv_sec) * 1000000000 + now.tv_nsec));
    }
  };
  static GlyphTimes& shared() {
    static GlyphTimes times;
    return times;
  }
  void record(const std::string& name, Clock::duration spent, int64_t glyphs) {
    if (glyphs > 0) seconds_[name] = std::chrono::duration<double>(spent).count() / double(glyphs);
  }
  ~GlyphTimes() {
    const auto ratio = [&](const char* ours, const char* reference) {
      const auto a = seconds_.find(ours), b = seconds_.find(reference);
      return a == seconds_.end() || b == seconds_.end() || a->second <= 0 ? -1.0 : b->second / a->second;
    };
    if (const double build = ratio("build/reference", "build/ours"); build > 0) {
      std::printf("building a glyph: %.2f× raw FreeType's time (goal at most 1.25×)\n", 1 / build);
    }
    if (const double cached = ratio("blend/ours", "blend/reference"); cached > 0) {
      std::printf("cached glyphs: %.1f× raw FreeType's glyphs per second (goal at least 20×)\n", cached);
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

struct RawFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  RawFace() {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontPath, 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, kPixels, kPixels) != 0) {
      std::fprintf(stderr, "epub_glyphs: cannot open %s\n", kFontPath);
      std::abort();
    }
  }
  ~RawFace() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  FT_GlyphSlot render(char32_t code) {
    FT_Load_Char(face, FT_ULong(code), FT_LOAD_DEFAULT);
    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    return face->glyph;
  }
};

SZFTFont* engineFont(SZFontManager& fonts) {
  SZFTFont* font = fonts.Init(kFontPath) == 1 ? fonts.CreateFont(kPixels) : nullptr;
  if (font == nullptr) {
    std::fprintf(stderr, "epub_glyphs: cannot open %s\n", kFontPath);
    std::abort();
  }
  return font;
}

void BM_Build_ours(benchmark::State& state) {
  const auto& characters = levelOneCharacters();
  SZFontManager fonts;
  SZFTFont* font = engineFont(fonts);
  GlyphTimes::Clock::duration spent{};
  for (auto _ : state) {
    state.PauseTiming();
    font->ClearAllCache();
    state.ResumeTiming();
    const auto start = GlyphTimes::Clock::now();
    int built = 0;
    for (const char32_t code : characters) built += font->BuildCharCache(code);
    benchmark::DoNotOptimize(built);
    spent += GlyphTimes::Clock::now() - start;
  }
  GlyphTimes::shared().record("build/ours", spent, int64_t(state.iterations()) * int64_t(characters.size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(characters.size()));
}
BENCHMARK(BM_Build_ours)->Name("EpubGlyphs/build/ours")->Unit(benchmark::kMillisecond);

void BM_Build_reference(benchmark::State& state) {
  const auto& characters = levelOneCharacters();
  RawFace raw;
  const auto start = GlyphTimes::Clock::now();
  for (auto _ : state) {
    for (const char32_t code : characters) benchmark::DoNotOptimize(raw.render(code)->bitmap.buffer);
  }
  GlyphTimes::shared().record("build/reference", GlyphTimes::Clock::now() - start,
                              int64_t(state.iterations()) * int64_t(characters.size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(characters.size()));
}
BENCHMARK(BM_Build_reference)->Name("EpubGlyphs/build/reference")->Unit(benchmark::kMillisecond);

void BM_Blend_ours(benchmark::State& state) {
  const auto& characters = levelOneCharacters();
  SZFontManager fonts;
  SZFTFont* font = engineFont(fonts);
  for (const char32_t code : characters) font->BuildCharCache(code);
  SZImageBit24 page;
  page.Init(kPageWidth, kPageHeight);
  const auto start = GlyphTimes::Clock::now();
  for (auto _ : state) {
    for (size_t i = 0; i < characters.size(); ++i) {
      const tagmyCharCacheNode* glyph = font->GetCharCacheNode(characters[i]);
      if (glyph == nullptr) continue;
      blend(page, i, glyph->bitmap.data(), glyph->width, glyph->rows, glyph->pitch, glyph->left, glyph->top);
    }
    benchmark::DoNotOptimize(page.GetBMP());
  }
  GlyphTimes::shared().record("blend/ours", GlyphTimes::Clock::now() - start,
                              int64_t(state.iterations()) * int64_t(characters.size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(characters.size()));
}
BENCHMARK(BM_Blend_ours)->Name("EpubGlyphs/blend/ours")->Unit(benchmark::kMillisecond);

void BM_Blend_reference(benchmark::State& state) {
  const auto& characters = levelOneCharacters();
  RawFace raw;
  SZImageBit24 page;
  page.Init(kPageWidth, kPageHeight);
  const auto start = GlyphTimes::Clock::now();
  for (auto _ : state) {
    for (size_t i = 0; i < characters.size(); ++i) {
      const FT_GlyphSlot slot = raw.render(characters[i]);
      const FT_Bitmap& bitmap = slot->bitmap;
      blend(page, i, bitmap.buffer, int(bitmap.width), int(bitmap.rows), bitmap.pitch, slot->bitmap_left,
            slot->bitmap_top);
    }
    benchmark::DoNotOptimize(page.GetBMP());
  }
  GlyphTimes::shared().record("blend/reference", GlyphTimes::Clock::now() - start,
                              int64_t(state.iterations()) * int64_t(characters.size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(characters.size()));
}
BENCHMARK(BM_Blend_reference)->Name("EpubGlyphs/blend/reference")->Unit(benchmark::kMillisecond);

}  // namespace
