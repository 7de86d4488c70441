/*
 * Drives the page reader's content area through simulated touches in a headless window, in
 * portrait and in landscape, and takes screenshots on the way. PageContentScreens builds the
 * sample book, opens it and offers the waits. Each test stores a bookmark before opening, since
 * that name decides which page comes up first. Decoding ends some time after a page is laid out,
 * so the tests wait for an image or a reload box before going on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/pagebook/data/DocumentManager.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/content/FVRefreshView.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"
#include "tools/pagefile/SampleBooks.h"

namespace {

// The sample book's pages in reading order.
const std::vector<std::string> kSampleBookPages = {"cov001.pdg", "bok001.pdg", "leg001.pdg", "!00001.pdg",
                                                   "000001.pdg", "000002.pdg", "000003.pdg", "bac001.pdg"};

class PageContentScreens {
 public:
  explicit PageContentScreens(const DeviceProfile& profile) : ui(profile) {}

  std::shared_ptr<book_info> sampleBook(const std::string& fvid) {
    auto book = page_book_fixtures::bookIn(fvid, book_info::kTypePageFolder);
    std::string error;
    EXPECT_TRUE(SampleBooks::pageImageBook(page_book_fixtures::folderOf(*book).string(), 3, error)) << error;
    // Page indexes are positions in this list, so "000001.pdg" is page 4 and "000003.pdg" page 6.
    book->m_page_list = kSampleBookPages;
    book->m_n_pages = static_cast<int32_t>(kSampleBookPages.size());
    book->m_book_name = "青川图志";
    return book;
  }

  // The content area as the reader screen shows it, with the screen's double tap.
  std::shared_ptr<ReaderContentViewController> open(const std::shared_ptr<book_info>& book) {
    auto manager = std::make_shared<DocumentManager>();
    manager->setBookInfo(book);
    auto controller = ReaderContentViewController::create();
    controller->setDocumentManager(manager);
    controller->setBookInfo(book);
    controller->setUser(UserModel("u-7", true));
    ui.window().setRootViewController(controller);
    // The view holds the recogniser and the recogniser holds this closure, so a strong capture
    // would keep the controller alive through its own view.
    std::weak_ptr<ReaderContentViewController> weak = controller;
    auto doubleTap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
      if (auto c = weak.lock()) c->pageControls().doubleTouch();
    });
    doubleTap->setNumberOfTapsRequired(2);
    controller->view()->addGestureRecognizer(doubleTap);
    ui.advance(0.01);
    return controller;
  }

  // Only for a page that is laid out: the entry is dereferenced without a check.
  ReaderScaleView& scaler(ReaderContentViewController& controller, int64_t page) {
    return *controller.slots().cacheEntry(page)->rsView();
  }

  // The entry is looked up again on each poll, so a page not laid out yet counts as not shown. A
  // page that failed to decode has no image and gives false once the wait runs out.
  bool shown(ReaderContentViewController& controller, int64_t page) {
    return RunLoop::main().runUntil(
        [&] {
          auto entry = controller.slots().cacheEntry(page);
          return entry && entry->rsView()->pageView()->contentView().image() != nullptr;
        },
        30);
  }

  // An image or a reload box ends the wait for a page, so a failed page does not hold it up. With
  // page 4 current it waits for 3, 4 and 5, and a neighbour without an entry is skipped.
  void settle(ReaderContentViewController& controller) {
    const int64_t current = controller.bookInfo()->m_n_current_page;
    for (int64_t page = current - 1; page <= current + 1; ++page) {
      auto entry = controller.slots().cacheEntry(page);
      if (!entry) continue;
      RunLoop::main().runUntil(
          [&] {
            return !entry->rsView()->refreshView().isHidden() ||
                   entry->rsView()->pageView()->contentView().image() != nullptr;
          },
          30);
    }
    ui.advance(0.5);
  }

  // Declared before ui, so it is built first and destroyed last.
  ShelfTestHome home;
  UIDriver ui;
};

TEST(PageReaderScreensTest, APortraitPageFlicksZoomsOnADoubleTapAndReloads) {
  PageContentScreens screens(DeviceProfile::iPhone5S());
  auto book = screens.sampleBook("qingchuan-tuzhi");
  bookMark().setDefaultBookMark("qingchuan-tuzhi", "000001.pdg");
  auto controller = screens.open(book);
  ASSERT_EQ(book->m_n_current_page, 4);
  ASSERT_TRUE(screens.shown(*controller, 4));
  screens.settle(*controller);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("page-reader-area.png")));
  // The page after next loses its file before it is first decoded.
  const auto folder = page_book_fixtures::folderOf(*book);
  // Page 4 is current and only its neighbours 3 and 5 are laid out, so page 6 has not been read
  // yet. Renaming keeps the bytes for the reload further down.
  std::filesystem::rename(folder / "000003.pdg", folder / "000003.bak");

  ScrollDriver fingers(controller->contentScrollView());
  fingers.flick(CGPointMake(-200, 0));
  fingers.settle();
  EXPECT_EQ(book->m_n_current_page, 5);
  EXPECT_EQ(bookMark().getDefaultBookMark("qingchuan-tuzhi"), "000002.pdg");
  ASSERT_TRUE(screens.shown(*controller, 5));

  ReaderScaleView& page = screens.scaler(*controller, 5);
  screens.ui.doubleTap(CGPointMake(160, 300));
  // The zoom is animated; a second on the clock lets it end before the exact comparison.
  screens.ui.advance(1);
  EXPECT_DOUBLE_EQ(page.zoomScale(), 2);
  screens.ui.doubleTap(CGPointMake(160, 300));
  screens.ui.advance(1);
  EXPECT_DOUBLE_EQ(page.zoomScale(), 1);
  screens.settle(*controller);

  // The page whose file went missing: the reload box, then the page once it is back.
  fingers.flick(CGPointMake(-200, 0));
  fingers.settle();
  ASSERT_EQ(book->m_n_current_page, 6);
  ReaderScaleView& missing = screens.scaler(*controller, 6);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !missing.refreshView().isHidden(); }, 30));
  screens.settle(*controller);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("page-reader-reload.png")));

  // The file has to be back before the tap, because the tap starts the new decoding. The box hides
  // at once, while the image arrives later and is waited for separately.
  std::filesystem::rename(folder / "000003.bak", folder / "000003.pdg");
  screens.ui.tap(missing.refreshView().refreshButton());
  EXPECT_TRUE(missing.refreshView().isHidden());
  ASSERT_TRUE(screens.shown(*controller, 6));
  screens.settle(*controller);
}

TEST(PageReaderScreensTest, LandscapePagesScrollOneUnderTheOther) {
  PageContentScreens screens(DeviceProfile::simulator(568, 320, 2));
  auto book = screens.sampleBook("qingchuan-tuzhi-h");
  bookMark().setDefaultBookMark("qingchuan-tuzhi-h", "000001.pdg");
  auto controller = screens.open(book);
  ASSERT_TRUE(screens.shown(*controller, 4));
  screens.settle(*controller);
  EXPECT_FALSE(controller->contentScrollView().isPagingEnabled());
  const CGFloat pageHeight = controller->slots().cacheEntry(4)->rsView()->frame().size.height;
  EXPECT_GT(pageHeight, 700) << "a page at full width";
  // Down to the end of the page, to show the gap before the next one.
  const CGFloat top = controller->slots().cacheEntry(4)->rsView()->frame().origin.y;
  // The last 180 points of page 4 stay at the top of the 320 point high view. With a page over 700
  // high the offset is more than 520 points past the page's top, well over half a page, so page 5
  // already counts as current.
  controller->contentScrollView().setContentOffset(CGPointMake(0, top + pageHeight - 180), true);
  screens.ui.advance(1);
  EXPECT_EQ(book->m_n_current_page, 5) << "past the middle of the gap's page pair, the next page is current";
  screens.settle(*controller);
  EXPECT_TRUE(screens.ui.screenshot(screenshotPath("page-reader-landscape.png")));
  screens.settle(*controller);
}

}  // namespace
