#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "app/epub/data/ePubParser.h"
#include "app/shelf/data/sqlite/epubConfigurate.h"
#include "app/epub/screens/ePubController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/epub/data/ReaderTestFonts.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tools/pagefile/SampleEbooks.h"
#include "tests/support/UIDriver.h"

// The reader's owner in the tests: counts the releases.
class EpubReleaseCounter : public epubControllerDelegate {
 public:
  void viewCanRelease(UIViewController&) override { ++count; }
  int count = 0;
};

// A phone with the reader's fonts and the shelf database, books written into the
// private folder as downloaded books, and a navigation stack the reader is pushed on.
class EpubReaderFixture : public ::testing::Test {
 protected:
  EpubReaderFixture() {
    epub_test_fonts::installReaderFonts();
    NSUserDefaults::standardUserDefaults().setBool(false, ePubController::kNightModeKey);
    epubConfigurate().clearAllConfiguration();
    EpubReaderBars::setToolbarState(1);
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    driver.window().setRootViewController(navigation);
    driver.advance(0.1);
  }

  std::shared_ptr<book_info> writeFile(const std::string& fvid, int type, const std::string& bytes) {
    auto book = std::make_shared<book_info>();
    book->m_fvid = fvid;
    book->m_file_dir = fvid;
    book->m_book_name = "书 " + fvid;
    book->m_n_bookType = type;
    book->m_n_status = 1;
    // A fresh folder: no page records of an earlier run.
    const std::string folder = BookFileManager::privateFolder() + "/" + fvid;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + fvid + (type == book_info::kTypeTxt ? ".txt" : ".epub"), std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return book;
  }
  std::shared_ptr<book_info> writeEpub(const std::string& fvid, int chapters, size_t charactersEach) {
    const auto bytes = SampleEbooks::epub("山居随笔", SampleEbooks::chapters(chapters, charactersEach, 0, 7));
    return writeFile(fvid, book_info::kTypeEpub, std::string(bytes.begin(), bytes.end()));
  }
  std::shared_ptr<book_info> writeTxt(const std::string& fvid, size_t bytes) {
    return writeFile(fvid, book_info::kTypeTxt, SampleEbooks::gbkTxtBook(bytes, 11));
  }

  std::shared_ptr<ePubController> open(const std::shared_ptr<book_info>& book) {
    auto screen = ePubController::create(book);
    screen->setDelegate(releases);
    navigation->pushViewController(screen, false);
    driver.advance(0.5);
    return screen;
  }
  static std::shared_ptr<UIImage> shownPicture(ePubController& screen) { return screen.shownPageImage(); }
  static bool waitForPicture(ePubController& screen) {
    return RunLoop::main().runUntil([&] { return shownPicture(screen) != nullptr; }, 30);
  }
  // A tap on the right (left) edge of the page, the turn played out and the new
  // page's picture in.
  void turnForward(ePubController& screen) { turnBy(screen, CGPointMake(300, 300)); }
  void turnBackward(ePubController& screen) { turnBy(screen, CGPointMake(20, 300)); }
  // The curl takes no tap within 0.5 s of a turn.
  void turnBy(ePubController& screen, CGPoint at) {
    driver.tap(at);
    driver.advance(0.5);
    EXPECT_TRUE(waitForPicture(screen));
    driver.advance(0.6);
  }
  bool waitForPages(ePubController& screen, double seconds = 60) {
    return RunLoop::main().runUntil([&] { return screen.pages().isDoneCalculatingPages(); }, seconds);
  }
  // Waits for work of other threads while the clock moves on (the reader polls for
  // pages still being prepared on the run loop).
  bool awaitOnClock(const std::function<bool()>& done, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      RunLoop::main().runUntil(done, 0.05);
      driver.advance(0.05);
    }
    return true;
  }
  void leave(std::shared_ptr<ePubController>& screen) {
    screen->goBack();
    EXPECT_TRUE(awaitOnClock([&] { return screen->released(); }));
    driver.advance(0.5);
    screen.reset();
  }
  // Two page pictures with the same pixels, on a grid of samples.
  static bool samePicture(const std::shared_ptr<UIImage>& first, const std::shared_ptr<UIImage>& second) {
    if (!first || !second || first->pixelWidth() != second->pixelWidth() ||
        first->pixelHeight() != second->pixelHeight()) {
      return false;
    }
    for (int y = 0; y < first->pixelHeight(); y += 3) {
      for (int x = 0; x < first->pixelWidth(); x += 3) {
        if (!(first->pixelAt(x, y) == second->pixelAt(x, y))) return false;
      }
    }
    return true;
  }

  UIDriver driver;
  ShelfTestHome home;
  std::shared_ptr<UINavigationController> navigation;
  std::shared_ptr<EpubReleaseCounter> releases = std::make_shared<EpubReleaseCounter>();
};
