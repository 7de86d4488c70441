/*
 * Drives the watch over the documents folder on a virtual clock: test files are put there, a scan
 * starts watchers for the book files, and polls three seconds apart decide when a file moves onto
 * the shelf. Shelf size is read from the book database, while two lambdas answer whether the shelf
 * is on screen and count the reloads. Scans and imports run on threads, so each helper step runs
 * the main loop until they are done before a test looks at the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/lists/DocumentsWatch.h"
#include "app/shelf/data/lists/ShelfStructure.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/app/shelf/data/files/ShelfFilesTestSupport.h"
#include "tests/support/VirtualClockTest.h"

namespace fs = std::filesystem;

namespace {

class DocumentsWatchTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    watch = std::make_shared<DocumentsWatch>(shelf, [this] { return inWindow; }, [this] { ++reloads; });
  }
  void TearDown() override {
    // The threads are waited out while watch still exists, because settle() reads its thread
    // count; after reset() that pointer is null. The last idle run then handles whatever is still
    // queued on the main loop.
    settle();
    watch.reset();
    RunLoop::main().runUntilIdle();
    VirtualClockTest::TearDown();
  }
  // Lets the scan and import threads finish, running what they hand to the main loop.
  void settle() {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return watch->runningThreads() == 0; }));
    RunLoop::main().runUntilIdle();
  }
  void scan() {
    watch->fileSearchTimerFired();
    settle();
  }
  // One poll of every watcher (3 s) and what it starts.
  void poll() {
    RunLoop::main().runFor(3.0);
    settle();
  }
  static std::string doc(const std::string& name) { return AppHome::documentsPath() + "/" + name; }
  static size_t shelfSize() {
    auto books = fvBookSQLite().EnumLocalBook();
    return books ? books->size() : 0;
  }

  ShelfTestHome home;
  ShelfStructure shelf;
  std::shared_ptr<DocumentsWatch> watch;
  bool inWindow = true;
  int reloads = 0;
};

TEST_F(DocumentsWatchTest, AGrowingFileIsImportedAfterTwoEqualPolls) {
  ShelfFiles::putFile("Notes.EPUB", "x");
  scan();
  EXPECT_TRUE(watch->isWatched(doc("Notes.EPUB")));
  scan();  // found again while watched: no second watcher
  EXPECT_EQ(watch->watchedCount(), 1u);
  poll();  // first size
  // The file grows from 1 to 5 bytes, so the next poll reads a size unlike the first one and the
  // import has to wait for another equal pair.
  std::ofstream(doc("Notes.EPUB"), std::ios::app) << "more";
  poll();  // grew
  EXPECT_EQ(shelfSize(), 0u);
  poll();  // the same size again: imported
  EXPECT_EQ(shelfSize(), 1u);
  EXPECT_FALSE(watch->isWatched(doc("Notes.EPUB")));
  EXPECT_FALSE(fs::exists(doc("Notes.EPUB")));
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(watch->needReloadWhenAppear());
}

TEST_F(DocumentsWatchTest, EmptyFilesWaitOtherKindsGoPlistsStay) {
  ShelfFiles::putFile("empty.txt", "");
  ShelfFiles::putFile("notes.rtf", "rtf");
  ShelfFiles::putFile("Info.plist", "plist");
  ShelfFiles::putFile("nodot", "keep");
  scan();
  EXPECT_FALSE(fs::exists(doc("notes.rtf")));
  EXPECT_TRUE(fs::exists(doc("Info.plist")));
  EXPECT_TRUE(fs::exists(doc("nodot")));
  // Four polls are more than a file with content needs, yet a size of 0 that stays equal does not
  // count as complete.
  for (int i = 0; i < 4; ++i) poll();
  EXPECT_TRUE(watch->isWatched(doc("empty.txt")));
  EXPECT_EQ(shelfSize(), 0u);
}

TEST_F(DocumentsWatchTest, NoScanDuringAWifiUploadAndOffScreenImportsReloadLater) {
  ShelfFiles::putFile("memo.txt", "memo");
  watch->didStartWifiUploadEvent();
  scan();
  EXPECT_EQ(watch->watchedCount(), 0u);
  watch->didFinishWifiUploadEvent();
  // Set before the import, because the watch asks this lambda: off screen, the finished import
  // raises needReloadWhenAppear() instead of calling reload.
  inWindow = false;
  watch->start();
  RunLoop::main().runFor(6.0);  // the scan timer
  settle();
  EXPECT_TRUE(watch->isWatched(doc("memo.txt")));
  poll();
  poll();
  EXPECT_EQ(shelfSize(), 1u);
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(watch->needReloadWhenAppear());
}

}  // namespace
