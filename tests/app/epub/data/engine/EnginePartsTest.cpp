// The engine's parts on their own: the layout settings, the background, the page
// look-up and the pagination thread, each without a book.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/epub/data/engine/EbookBackground.h"
#include "app/epub/data/engine/EbookLayout.h"
#include "app/epub/data/engine/EbookPages.h"
#include "app/epub/data/engine/EbookPassThread.h"
#include "tests/app/epub/data/engine/EpubTestBooks.h"

namespace {

// The common starting point for the cache name test. A case there proves something only if it sets
// a value different from the one this layout has.
EbookLayout sampleLayout() {
  EbookLayout layout;
  layout.SetPageSize(640, 1136);
  layout.SetFont("arial", "/fonts/a.ttf", true);
  layout.SetFont("times", "/fonts/t.ttf", false);
  layout.SetCurrentBookRecordFileDir("/books/a/pagefile");
  return layout;
}

}  // namespace

// Two layouts that lay a book out differently must never share a cache file.
TEST(EbookLayout, EverySettingThatMovesThePagesChangesBothCacheFileNames) {
  // One setting to change, with a name that identifies it in a failure message.
  struct Case {
    const char* name;
    std::function<void(EbookLayout&)> change;
  };
  // Each case alters a single setting, such as width 640 to 641, so that a failure points to the
  // one missing from the file names. A new setting that moves the pages needs a case here too.
  const std::vector<Case> cases = {
      {"width", [](EbookLayout& l) { l.SetPageSize(641, 1136); }},
      {"height", [](EbookLayout& l) { l.SetPageSize(640, 1137); }},
      {"chinese font", [](EbookLayout& l) { l.SetFont("simhei", "/fonts/a.ttf", true); }},
      {"latin font", [](EbookLayout& l) { l.SetFont("arial", "/fonts/t.ttf", false); }},
      {"zoom", [](EbookLayout& l) { l.SetZoomValue(2); }},
      {"left margin", [](EbookLayout& l) { l.SetMrginLeft(7); }},
      {"right margin", [](EbookLayout& l) { l.SetMrginRight(7); }},
      {"top margin", [](EbookLayout& l) { l.SetMrginTop(7); }},
      {"bottom margin", [](EbookLayout& l) { l.SetMrginBottom(7); }},
      {"indent", [](EbookLayout& l) { l.SetIndent(4); }},
      {"line spacing", [](EbookLayout& l) { l.SetLineSpacing(9); }},
      {"character spacing", [](EbookLayout& l) { l.SetCharSpacing(3); }},
      {"cache version", [](EbookLayout& l) { l.SetCacheVersion(2); }},
  };
  const EbookLayout base = sampleLayout();
  // The two caches of one layout must not overwrite each other either.
  EXPECT_NE(base.PageRecordFileName(), base.MuciRangeFileName());
  for (const Case& c : cases) {
    // Starts afresh for each case; changes piling up in one layout would hide a setting that has
    // no effect on the names.
    EbookLayout changed = sampleLayout();
    c.change(changed);
    EXPECT_NE(changed.PageRecordFileName(), base.PageRecordFileName()) << c.name;
    EXPECT_NE(changed.MuciRangeFileName(), base.MuciRangeFileName()) << c.name;
  }
  // What only colours the page keeps the files.
  EbookLayout coloured = sampleLayout();
  coloured.SetClrText({10, 20, 30, 0});
  EXPECT_EQ(coloured.PageRecordFileName(), base.PageRecordFileName());
}

TEST(EbookLayout, FontNamesAndPathsAreCutToWhatTheCacheNamesKeep) {
  EbookLayout layout;
  // SetFont returns the path as kept, not as given, so callers should go on with the returned one.
  const std::string path = layout.SetFont(std::string(300, 'n'), std::string(300, 'p'), true);
  EXPECT_EQ(path, std::string(EbookLayout::kMaxNameBytes, 'p'));
  EXPECT_EQ(layout.FontPath(true), path);
  EXPECT_EQ(layout.GetChineseFontName(), std::string(EbookLayout::kMaxNameBytes, 'n'));
  // Setting the Chinese font leaves the Latin one at its default.
  EXPECT_EQ(layout.GetLatinFontName(), "times");
}

TEST(EbookLayout, FontPixelsFollowZoomAndRetinaRatioWithAFloor) {
  struct Case {
    int fontSize, zoomValue, retina;
    float ratio;
    int pixels;
  };
  // Pixels are size plus zoom, times the ratio if retina is on, and at least 6: (16 + 4) × 1.5 =
  // 30. The floor comes after scaling: 2 × 2.0 = 4 is raised to 6, where a floor applied first
  // would give 12. With retina off the ratio is ignored.
  for (const Case& c : std::vector<Case>{{16, 0, 0, 2.0f, 16},
                                         {16, 4, 0, 2.0f, 20},
                                         {16, 4, 1, 2.0f, 40},
                                         {16, 4, 1, 1.5f, 30},
                                         {16, -12, 0, 2.0f, 6},
                                         {2, 0, 1, 2.0f, 6}}) {
    EbookLayout layout;
    layout.SetRetina(c.retina);
    layout.SetScreenRatio(c.ratio);
    layout.SetZoomValue(c.zoomValue);
    Content node;
    node.style.fontSize = float(c.fontSize);
    EXPECT_EQ(layout.FontPixelsFor(node), c.pixels) << c.fontSize << " " << c.zoomValue << " " << c.retina;
  }
}

// The reader sets colour and picture before the engine knows its page size.
TEST(EbookBackground, SettingsMadeBeforeTheBitmapShowOnceItIsMade) {
  epub_test_books::ScratchFolder folder;
  SZImageBit24 tile;
  ASSERT_EQ(tile.Init(2, 2), 1);
  tile.SetDesPixel(0, 0, SZImageBase::MakeRGBQuad(0, 0, 255), 255);
  const std::string tilePath = folder.file("tile.bmp");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the background reads it.
  std::ofstream(tilePath, std::ios::binary).write(reinterpret_cast<const char*>(tile.GetBMP()), tile.GetSize());

  EbookBackground background;
  background.SetClrBackG(SZImageBase::MakeRGBQuad(10, 20, 30));
  EXPECT_EQ(background.SetBgFilePath(tilePath), 1);  // nothing to draw on yet
  EXPECT_FALSE(background.IsBackgroundPicture());
  // Making the bitmap is what applies the stored path; until now the background reported no
  // picture.
  ASSERT_EQ(background.Resize(5, 3), 1);
  EXPECT_TRUE(background.IsBackgroundPicture());
  EXPECT_EQ(background.GetBackground().GetOriPixel(0, 0), 0x0000FFu);
  // With a 2 × 2 tile, (4, 2) falls on tile pixel (4 % 2, 2 % 2) = (0, 0), the one painted above.
  EXPECT_EQ(background.GetBackground().GetOriPixel(4, 2), 0x0000FFu);  // tiled
  EXPECT_EQ(background.EableBG(false), 1);
  // 0x0A141E is the colour 10, 20, 30 set before the bitmap existed.
  EXPECT_EQ(background.GetBackground().GetOriPixel(4, 2), 0x0A141Eu);
  // A picture that cannot be read leaves the colour.
  EXPECT_EQ(background.SetBgFilePath(folder.file("none.bmp")), 0);
  EXPECT_FALSE(background.IsBackgroundPicture());
  // A new size must not bring back the earlier picture after the failed load.
  EXPECT_EQ(background.Resize(4, 4), 1);
  EXPECT_EQ(background.GetBackground().GetOriPixel(3, 3), 0x0A141Eu);
}

TEST(EbookPages, APlaceFindsThePageItLiesOn) {
  // Page starts in ascending order, compared by content index first and offset second.
  const std::vector<myBookRecord> pages = {{0, 0, 0}, {0, 0, 250}, {0, 3, 0}, {0, 5, 40}};
  struct Case {
    myBookRecord place;
    int closeness;
    int index;
  };
  // The answer is the last page starting at or before the place, except that a start just ahead
  // counts as reached. Offset 248 is 2 short of 250 and stays on page 0 with closeness 1; offset
  // 249 is 1 short and moves to page 1 with closeness 2. {0, 2, 900} stays on page 1, as content 2
  // precedes content 3 whatever the offset.
  for (const Case& c : std::vector<Case>{{{0, 0, 0}, 1, 0},
                                         {{0, 0, 248}, 1, 0},
                                         {{0, 0, 249}, 2, 1},  // within closeness of a page start
                                         {{0, 0, 250}, 1, 1},
                                         {{0, 2, 900}, 1, 1},
                                         {{0, 3, 0}, 1, 2},
                                         {{0, 5, 38}, 1, 2},
                                         {{0, 9, 0}, 1, 3}}) {  // past the last start
    EXPECT_EQ(EbookPages::FindPageIndex(pages, c.place, c.closeness), c.index)
        << c.place.contentIndex << " " << c.place.offset;
  }
  // An empty list has no page to give, so the index is -1 and callers must check it before use.
  EXPECT_EQ(EbookPages::FindPageIndex({}, {0, 0, 0}, 2), -1);
  // Nothing known: no page number yet.
  EXPECT_EQ(EbookPages().GetPageNumberByRecord({0, 0, 0}, 0), 0);
}

TEST(EbookPassThread, AStopWaitsForThePassAndForAPageBeingDrawn) {
  EbookPassThread thread;
  std::atomic<bool> passEnded{false};
  // The pass ends only once it sees the stop flag, so StopAndWait has to set the flag and then
  // wait; a missing wait could leave passEnded false.
  thread.Start([&] {
    while (!thread.StopSet()) std::this_thread::yield();
    passEnded = true;
  });
  thread.StopAndWait(false);
  EXPECT_TRUE(passEnded);

  std::atomic<bool> drawingStarted{false};
  std::atomic<bool> drawingEnded{false};
  // The flag must be cleared first, or the drawing loop below would end at once and prove nothing.
  thread.SetStop(false);
  std::thread drawer([&] {
    // Marks a drawing as in progress for as long as the object lives. It is destroyed after
    // drawingEnded is set, so a stop that waits for it must find that flag true.
    const EbookPassThread::Drawing drawing(thread);
    drawingStarted = true;
    while (!thread.StopSet()) std::this_thread::yield();
    drawingEnded = true;
  });
  while (!drawingStarted) std::this_thread::yield();
  // Called only after drawingStarted, when the Drawing object surely exists; an earlier stop could
  // find no drawing to wait for.
  thread.StopAndWait(true);
  EXPECT_TRUE(drawingEnded);
  drawer.join();
}
