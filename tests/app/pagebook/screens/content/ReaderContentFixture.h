#pragma once

// A page-image book of small text pages in a fresh app home with the shelf database,
// and the page reader's content area over it in a headless window.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/pagebook/data/DocumentManager.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "platform/ui/UIImageView.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/UIDriver.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace reader_content_fixture {

inline std::string pageName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%06d.pdg", number);
  return name;
}

// Records where the reader landed.
class LandingRecorder : public ReaderContentViewDelegate {
 public:
  void ReaderContentDidEndThumb(ReaderContentViewController&, int64_t page) override { landings.push_back(page); }
  std::vector<int64_t> landings;
};

}  // namespace reader_content_fixture

class ReaderContentTest : public ::testing::Test {
 protected:
  static constexpr int kPageWidth = 320;  // decoded pages are whole bytes of pixels wide
  static constexpr int kPageHeight = 448;

  // A folder book of `pages` body pages "000001.pdg"...; `missing` pages get no file.
  std::shared_ptr<book_info> makeBook(int pages, const std::string& fvid = "rc-book", int32_t type = 0,
                                      std::vector<int> missing = {}) {
    auto book = page_book_fixtures::bookIn(fvid, type);
    book->m_n_pages = pages;
    for (int i = 1; i <= pages; ++i) {
      const std::string name = reader_content_fixture::pageName(i);
      book->m_page_list.push_back(name);
      if (std::find(missing.begin(), missing.end(), i - 1) != missing.end()) continue;
      writePage(*book, i - 1);
    }
    return book;
  }

  void writePage(const book_info& book, int page) {
    const auto bytes = PageFileWriter::version2(SamplePages::textPage(kPageWidth, kPageHeight, 50 + page));
    page_book_fixtures::writeBytes(page_book_fixtures::folderOf(book) / reader_content_fixture::pageName(page + 1),
                                   *bytes);
  }

  // The content area of the book, loaded and shown in the window.
  std::shared_ptr<ReaderContentViewController> open(const std::shared_ptr<book_info>& book,
                                                    std::optional<SectionRange> range = std::nullopt) {
    auto manager = std::make_shared<DocumentManager>();
    manager->setBookInfo(book);
    auto controller = ReaderContentViewController::create();
    controller->setDelegate(recorder);
    controller->setDocumentManager(manager);
    controller->setBookInfo(book);
    controller->setUser(UserModel("u-7", true));
    controller->setSectionRange(range);
    ui.window().setRootViewController(controller);
    ui.advance(0.01);
    return controller;
  }

  // Waits until the page's slot has finished decoding (decoded or failed).
  bool decoded(ReaderContentViewController& controller, int64_t page) {
    return RunLoop::main().runUntil([&] {
      const int32_t status = controller.slotStatus(page);
      return status == ReaderContentViewController::kDecoded || status == ReaderContentViewController::kFailed;
    });
  }

  // Waits until every laid-out page is on screen or shows its reload box, so that no
  // decoding outlives the test.
  void settle(ReaderContentViewController& controller) {
    for (int64_t page : laidOut(controller)) {
      auto entry = controller.slots().cacheEntry(page);
      if (!entry) continue;
      auto scaler = entry->rsView();
      RunLoop::main().runUntil([&] {
        const int32_t status = controller.slotStatus(page);
        if (status == ReaderContentViewController::kFailed) return !scaler->refreshView().isHidden();
        return status == ReaderContentViewController::kDecoded && scaler->pageView()->contentView().image() != nullptr;
      });
    }
    ui.advance(0.01);
  }

  std::vector<int64_t> laidOut(const ReaderContentViewController& controller) const {
    std::vector<int64_t> pages;
    for (size_t i = 0; i < controller.slots().slotCount(); ++i)
      if (auto entry = controller.slots().cacheEntry(static_cast<int64_t>(i)); entry && entry->rsView()) pages.push_back(i);
    return pages;
  }

  ShelfTestHome home;
  UIDriver ui;
  std::shared_ptr<reader_content_fixture::LandingRecorder> recorder =
      std::make_shared<reader_content_fixture::LandingRecorder>();
};
