/*
 * Checks glyph building, metrics and kerning of SZFTFont and the way SZFontManager hands out
 * fonts. A manager gets a font path with Init, CreateFont then gives one font per pixel size, and
 * glyphs are built into that font's cache, from which GetCharCacheNode reads them. Fonts belong to
 * their manager, so the tests keep the manager alive while they use them. Installed fonts supply
 * real glyphs, and the made-up square font gives metrics that can be worked out by hand.
 */
#include "app/epub/data/engine/SZFTFont.h"
#include "app/epub/data/engine/SZFontManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "tests/app/epub/data/engine/EngineTestFonts.h"
#include "tests/support/ScratchAppHome.h"

namespace {

using epub_test_fonts::kChineseFont;
using epub_test_fonts::kLatinFont;

constexpr char32_t kZhong = 0x4E2D;  // 中

// The cache is keyed by code and style together: four styles of one character make four entries,
// and building one of them again adds none.
TEST(SZFTFont, EachStyleOfACodeIsAnEntryOfItsOwn) {
  SZFontManager fonts;
  ASSERT_EQ(fonts.Init(kChineseFont), 1);
  SZFTFont* font = fonts.CreateFont(32);
  ASSERT_NE(font, nullptr);
  const SZGlyphStyle styles[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const SZGlyphStyle style : styles) EXPECT_EQ(font->BuildCharCache(kZhong, style), 1);
  EXPECT_EQ(font->GetCacheCount(), 4u);
  EXPECT_EQ(font->BuildCharCache(kZhong, {true, true}), 1);  // already there
  EXPECT_EQ(font->GetCacheCount(), 4u);

  // Without a style argument the plain entry is meant. GetCharCacheNode only looks up, so it gives
  // null for a character that hasn't been built.
  const tagmyCharCacheNode* plain = font->GetCharCacheNode(kZhong);
  const tagmyCharCacheNode* bold = font->GetCharCacheNode(kZhong, {true, false});
  const tagmyCharCacheNode* italic = font->GetCharCacheNode(kZhong, {false, true});
  const tagmyCharCacheNode* both = font->GetCharCacheNode(kZhong, {true, true});
  ASSERT_TRUE(plain && bold && italic && both);
  EXPECT_TRUE(!plain->bold && !plain->italic && bold->bold && !bold->italic && italic->italic && both->bold &&
              both->italic);
  EXPECT_GT(bold->width, plain->width);  // one pixel of emboldening
  EXPECT_GT(italic->width, plain->width);  // the shear leans it over
  EXPECT_EQ(plain->code, kZhong);
  // Pixel mode 2 has one coverage byte per pixel, from 0 to 255. A row then takes as many bytes as
  // the glyph is wide, and the bitmap's size is rows times pitch.
  EXPECT_EQ(plain->pixelMode, 2);
  EXPECT_EQ(plain->pitch, plain->width);
  EXPECT_EQ(plain->size, plain->rows * plain->pitch);
  ASSERT_EQ(plain->bitmap.size(), size_t(plain->size));
  EXPECT_EQ(plain->advance, 32);
  // Counts the fully covered pixels, so a bitmap of the right size that was left blank would not
  // pass.
  int opaque = 0;
  for (const uint8_t coverage : plain->bitmap) opaque += coverage == 255;
  EXPECT_GT(opaque, 20);
  EXPECT_EQ(font->GetCharCacheNode(U'文'), nullptr);  // never built

  // The uncached build carries the metrics and no bitmap.
  const auto metrics = font->BuildChar(kZhong, {true, false});
  ASSERT_TRUE(metrics.has_value());
  EXPECT_EQ(metrics->width, bold->width);
  EXPECT_TRUE(metrics->bitmap.empty());
  EXPECT_EQ(font->GetCacheCount(), 4u);

  // The node pointers taken above lead into the cache, so they are read before it is cleared and
  // not after.
  font->ClearAllCache();
  EXPECT_EQ(font->GetCacheCount(), 0u);
}

// A space and a missing glyph look alike to the caller: nothing is cached and BuildChar has no
// value. A caller has to find a width for such characters elsewhere.
TEST(SZFTFont, SpacesAndMissingGlyphsBuildNothing) {
  SZFontManager fonts;
  ASSERT_EQ(fonts.Init(kChineseFont), 1);
  SZFTFont* font = fonts.CreateFont(20);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->BuildCharCache(U' '), 0);  // an empty bitmap
  EXPECT_FALSE(font->BuildChar(U' ').has_value());
  EXPECT_EQ(font->BuildCharCache(0x10FFFD), 0);  // no glyph in the face
  EXPECT_EQ(font->GetCacheCount(), 0u);
}

TEST(SZFTFont, MetricsFromTheFaceOrFallbacks) {
  SZFTFont chinese(nullptr);
  EXPECT_EQ(chinese.LoadTTFFontFromDisk(kChineseFont, 14, 14, false, true), 0);  // no library

  SZFontManager fonts;
  ASSERT_EQ(fonts.Init(kChineseFont), 1);
  SZFTFont* noto = fonts.CreateFont(14);
  ASSERT_NE(noto, nullptr);
  EXPECT_EQ(fonts.CreateFont(14), noto);  // one font per size
  // A full-width character is as wide as the pixel size, 14, and the half width is half of it. The
  // Latin half width comes from the "A" of the face, and the full width is twice that.
  EXPECT_EQ(noto->GetFullWidthAdvanceCH(), 14);
  EXPECT_EQ(noto->GetHalfWidthAdvanceCH(), 7);
  EXPECT_GT(noto->GetHalfWidthAdvance(), 0);
  EXPECT_EQ(noto->GetFullWidthAdvance(), 2 * noto->GetHalfWidthAdvance());
  EXPECT_GT(noto->GetHeightOfA(), 0);

  ScratchAppHome home("qm-epub-fonts");
  ASSERT_TRUE(home.ok());
  const std::string square = home.path() + "/square.ttf";
  // The unnamed stream is destroyed at the end of this statement, so the file is written out and
  // closed before Init and CreateFont use it.
  std::ofstream(square, std::ios::binary) << epub_test_fonts::squareFont();
  SZFontManager squares;
  ASSERT_EQ(squares.Init(square), 1);
  SZFTFont* font = squares.CreateFont(20);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetHalfWidthAdvance(), 10);  // no "A": half the pixel size
  EXPECT_EQ(font->GetFullWidthAdvance(), 20);
  EXPECT_EQ(font->GetHeightOfA(), 0);
  EXPECT_EQ(font->GetFullWidthAdvanceCH(), 20);  // no U+69FD: the pixel size
  EXPECT_EQ(font->GetHalfWidthAdvanceCH(), 10);
  ASSERT_EQ(font->BuildCharCache(U'B'), 1);
  const tagmyCharCacheNode* b = font->GetCharCacheNode(U'B');
  // At 20 pixels, 1,000 units make 50 units per pixel. The width of 500 units gives 10 and the
  // advance of 700 gives 14; a left of 2 and 14 rows stand for 100 and 700 units. The edges fall
  // on whole pixels, so even the corner pixel is fully covered.
  EXPECT_EQ(b->advance, 14);  // 700 of 1,000 units at 20 pixels
  EXPECT_EQ(b->width, 10);
  EXPECT_EQ(b->rows, 14);
  EXPECT_EQ(b->left, 2);
  EXPECT_EQ(b->top, 14);
  EXPECT_EQ(b->bitmap.front(), 255);
  EXPECT_FALSE(font->HasKerning());
  EXPECT_EQ(font->GetTwoCharKerning(int(b->glyphIndex), int(b->glyphIndex)), 0);

  // Without anti-aliasing the glyph has one bit per pixel.
  SZFontManager library;
  ASSERT_EQ(library.Init(square), 1);
  SZFTFont* any = library.CreateFont(20);
  ASSERT_NE(any, nullptr);
  // Loads the face again into a font that already has one, with the last argument turning
  // anti-aliasing off.
  EXPECT_EQ(any->LoadTTFFontFromDisk(square, 20, 20, false, false), 1);
  ASSERT_EQ(any->BuildCharCache(U'B'), 1);
  const tagmyCharCacheNode* bits = any->GetCharCacheNode(U'B');
  EXPECT_EQ(bits->pixelMode, 1);
  EXPECT_EQ(bits->pitch, 2);  // (10 + 7) / 8
  // Ten pixels per row: the first byte holds eight of them, and the second holds two in its
  // highest bits, 11000000 or 0xC0. The remaining six bits are padding.
  EXPECT_EQ(bits->bitmap[0], 0xFF);
  EXPECT_EQ(bits->bitmap[1], 0xC0);
}

TEST(SZFTFont, KerningOnlyFromAFaceWithKerning) {
  SZFontManager latin;
  ASSERT_EQ(latin.Init(kLatinFont), 1);
  SZFTFont* dejavu = latin.CreateFont(32);
  ASSERT_NE(dejavu, nullptr);
  ASSERT_TRUE(dejavu->HasKerning());
  // Kerning is asked for by glyph index, not by character, so the indexes are taken from the built
  // glyphs first.
  const int a = int(dejavu->BuildChar(U'A')->glyphIndex), v = int(dejavu->BuildChar(U'V')->glyphIndex);
  EXPECT_LT(dejavu->GetTwoCharKerning(a, v), 0);
  // A negative index stands for no neighbouring glyph and gives 0, so a caller can pass it at the
  // start or end of a run.
  EXPECT_EQ(dejavu->GetTwoCharKerning(-1, v), 0);
  EXPECT_EQ(dejavu->GetTwoCharKerning(a, -1), 0);

  SZFontManager chinese;
  ASSERT_EQ(chinese.Init(kChineseFont), 1);
  SZFTFont* noto = chinese.CreateFont(32);
  ASSERT_NE(noto, nullptr);
  EXPECT_FALSE(noto->HasKerning());
  const int na = int(noto->BuildChar(U'A')->glyphIndex), nv = int(noto->BuildChar(U'V')->glyphIndex);
  EXPECT_EQ(noto->GetTwoCharKerning(na, nv), 0);
}

// LoadTTFFontFromDisk returns 1 on success and 0 on refusal. A failed load also drops the face
// that was there, yet the same font can load another file afterwards.
TEST(SZFTFont, LoadingRefusesWhatItCannotServe) {
  SZFontManager fonts;
  ASSERT_EQ(fonts.Init(kLatinFont), 1);
  SZFTFont* font = fonts.CreateFont(14);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->LoadTTFFontFromDisk("/nonexistent/font.ttf", 14, 14, false, true), 0);
  EXPECT_EQ(font->BuildCharCache(U'A'), 0);  // the old face is gone
  // The fourth argument asks for vertical layout. The Latin face is refused for it and the Chinese
  // face is accepted, so the answer depends on the face. A pixel size of 0 is refused as well.
  EXPECT_EQ(font->LoadTTFFontFromDisk(kLatinFont, 14, 14, true, true), 0);  // no vertical metrics
  EXPECT_EQ(font->LoadTTFFontFromDisk(kChineseFont, 14, 14, true, true), 1);
  EXPECT_EQ(font->LoadTTFFontFromDisk(kChineseFont, 0, 14, false, true), 0);
}

// Goes through a manager's life: before Init, a missing file, the same path again, another path,
// and End. The steps build on each other, since failures and fonts are remembered per size.
TEST(SZFontManager, OneFontPerSizeAndFailuresAreRemembered) {
  ScratchAppHome home("qm-epub-manager");
  ASSERT_TRUE(home.ok());
  const std::string later = home.path() + "/later.ttf";

  SZFontManager fonts;
  EXPECT_EQ(fonts.CreateFont(14), nullptr);  // before Init
  // Init succeeds although the file doesn't exist; the file is first needed in CreateFont, and
  // there the failure shows.
  ASSERT_EQ(fonts.Init(later), 1);            // the file is not there yet
  EXPECT_EQ(fonts.CreateFont(14), nullptr);
  std::filesystem::copy_file(kLatinFont, later);
  // Size 14 failed once and keeps giving null even though the file now exists. Size 16 hasn't been
  // tried before, so it loads.
  EXPECT_EQ(fonts.CreateFont(14), nullptr);  // not tried again
  SZFTFont* sixteen = fonts.CreateFont(16);
  ASSERT_NE(sixteen, nullptr);
  EXPECT_EQ(fonts.CreateFont(16), sixteen);
  ASSERT_EQ(sixteen->BuildCharCache(U'x'), 1);

  EXPECT_EQ(fonts.Init(later), 1);  // the same path keeps fonts and glyphs
  EXPECT_EQ(fonts.CreateFont(16), sixteen);
  EXPECT_EQ(sixteen->GetCacheCount(), 1u);
  // Init with an unchanged path resets nothing, so the failure of size 14 is still remembered. A
  // different path below forgets it, and 14 then works.
  EXPECT_EQ(fonts.CreateFont(14), nullptr);

  ASSERT_EQ(fonts.Init(kChineseFont), 1);  // another path starts over
  SZFTFont* chinese = fonts.CreateFont(14);
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(chinese->GetFullWidthAdvanceCH(), 14);
  EXPECT_EQ(chinese->GetCacheCount(), 0u);

  fonts.End();
  EXPECT_EQ(fonts.CreateFont(14), nullptr);
  EXPECT_EQ(fonts.Init(kChineseFont), 1);  // the same path after End makes the library again
  EXPECT_NE(fonts.CreateFont(14), nullptr);
}

// The sizes of one manager share the file's face; each glyph, its metrics and the
// kerning are those of a font whose face serves its size alone, whichever size of
// the shared face was used last.
TEST(SZFontManager, SizesSharingTheFaceDrawAsFontsOfTheirOwn) {
  const int sizes[] = {20, 32, 47};
  const char32_t codes[] = {U'A', U'V', U'g', kZhong, 0x69FD};
  for (const std::string& path : {kLatinFont, kChineseFont}) {
    SZFontManager fonts;
    ASSERT_EQ(fonts.Init(path), 1);
    std::vector<SZFTFont*> shared, single;
    // The pointers in single belong to these managers, so they have to live as long as the
    // comparisons do. They are held by unique_ptr so that a manager stays where it is when the
    // vector grows.
    std::vector<std::unique_ptr<SZFontManager>> own;  // one manager, and so one face, per size
    for (const int size : sizes) {
      shared.push_back(fonts.CreateFont(size));
      own.push_back(std::make_unique<SZFontManager>());
      ASSERT_EQ(own.back()->Init(path), 1);
      single.push_back(own.back()->CreateFont(size));
      ASSERT_TRUE(shared.back() && single.back()) << path << " " << size;
    }
    // Runs after the three sizes have been created, so the first size is asked for its metrics
    // when the shared face was last used for another.
    for (size_t i = 0; i < shared.size(); ++i) {
      const std::string where = path + " " + std::to_string(sizes[i]);
      EXPECT_EQ(shared[i]->GetHalfWidthAdvance(), single[i]->GetHalfWidthAdvance()) << where;
      EXPECT_EQ(shared[i]->GetFullWidthAdvanceCH(), single[i]->GetFullWidthAdvanceCH()) << where;
      EXPECT_EQ(shared[i]->GetHeightOfA(), single[i]->GetHeightOfA()) << where;
    }
    // Sizes taken in turn, code by code.
    for (const char32_t code : codes) {
      for (const SZGlyphStyle style : {SZGlyphStyle{}, SZGlyphStyle{true, true}}) {
        // The sizes form the innermost loop, so the shared face has to change size between one
        // glyph and the next. A glyph drawn at the size used before would differ here from its
        // single font.
        for (size_t i = 0; i < shared.size(); ++i) {
          const std::string where = path + " " + std::to_string(sizes[i]) + " " + std::to_string(uint32_t(code));
          const tagmyCharCacheNode* got = shared[i]->Glyph(code, style);
          const tagmyCharCacheNode* want = single[i]->Glyph(code, style);
          // A character the face lacks has to be missing from both fonts; such a pair is then
          // skipped because there is nothing to compare.
          ASSERT_EQ(got == nullptr, want == nullptr) << where;
          if (!got) continue;
          EXPECT_EQ(got->advance, want->advance) << where;
          EXPECT_EQ(got->left, want->left) << where;
          EXPECT_EQ(got->top, want->top) << where;
          EXPECT_EQ(got->width, want->width) << where;
          EXPECT_EQ(got->bitmap, want->bitmap) << where;
        }
      }
    }
    // A glyph index depends on the font file and not on the size, so the indexes from the first
    // font serve the others too.
    const int a = int(single[0]->BuildChar(U'A')->glyphIndex), v = int(single[0]->BuildChar(U'V')->glyphIndex);
    // Goes from the largest size to the smallest. The test i-- > 0 compares before it decrements,
    // so the unsigned index ends the loop at 0 without wrapping into the body.
    for (size_t i = shared.size(); i-- > 0;) {
      EXPECT_EQ(shared[i]->GetTwoCharKerning(a, v), single[i]->GetTwoCharKerning(a, v)) << path << " " << sizes[i];
    }
  }
}

// Two threads fill one font's cache at once, each with a style of its own, so they share the font
// and its cache but build no entry in common.
TEST(SZFontManager, TwoThreadsBuildTheirOwnStyles) {
  SZFontManager fonts;
  ASSERT_EQ(fonts.Init(kChineseFont), 1);
  SZFTFont* font = fonts.CreateFont(16);
  ASSERT_NE(font, nullptr);
  constexpr char32_t kFirst = 0x4E00;
  constexpr int kCount = 150;
  const auto build = [&](SZGlyphStyle style) {
    for (int i = 0; i < kCount; ++i) {
      font->BuildCharCache(kFirst + i, style);
      // Font look-ups run at the same time as the other thread's.
      fonts.CreateFont(16 + i % 3);
    }
  };
  std::thread pagination(build, SZGlyphStyle{true, false});
  std::thread drawing(build, SZGlyphStyle{false, false});
  // Both threads are joined before anything is checked, so the loop below reads a cache that
  // nobody is changing.
  pagination.join();
  drawing.join();
  int built = 0;
  for (int i = 0; i < kCount; ++i) {
    const tagmyCharCacheNode* bold = font->GetCharCacheNode(kFirst + i, {true, false});
    const tagmyCharCacheNode* plain = font->GetCharCacheNode(kFirst + i, {false, false});
    // A missing entry is skipped here instead of failing at once; the final count must be 150, so
    // a single lost glyph still fails the test.
    if (!bold || !plain) continue;
    ++built;
    EXPECT_TRUE(bold->bold && !plain->bold) << i;
    EXPECT_GE(bold->width, plain->width) << i;
  }
  EXPECT_EQ(built, kCount);
}

}  // namespace
