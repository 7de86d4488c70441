#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/reader/BookMarkManager.h"
#include "app/pagebook/screens/reader/Pager.h"
#include "app/pagebook/screens/reader/ReaderFade.h"
#include "app/pagebook/screens/reader/ReaderTopbar4iPhone.h"
#include "app/pagebook/data/SectionRange.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "platform/core/Clock.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tests/support/UIDriver.h"

namespace {

class RecordingTopBarDelegate : public ReaderTopbar4iPhoneDelegate {
 public:
  void readerTopBarAction(int32_t action) override { actions.push_back(action); }
  std::vector<int32_t> actions;
};

class ReaderChromeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = ReaderTopbar4iPhone::create(CGRectMake(0, 0, 320, 64));
    ui.window().addSubview(bar);
    ui.advance(0.05);
  }
  UIDriver ui;
  std::shared_ptr<ReaderTopbar4iPhone> bar;
};

TEST_F(ReaderChromeTest, ShowAndHideFadeOnlyWhenTheyChangeSomething) {
  auto pager = std::make_shared<Pager>(CGRectMake(110, 520, 100, 28));
  ui.window().addSubview(pager);
  for (UIView* view : std::vector<UIView*>{bar.get(), pager.get()}) {
    view->setAlpha(0.5);
    if (view == bar.get()) bar->show(); else pager->show();
    EXPECT_EQ(view->alpha(), 0.5) << "show on a shown view does nothing";

    if (view == bar.get()) bar->hide(); else pager->hide();
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_FALSE(view->isHidden()) << "hidden once the fade has run";
    ui.advance(ReaderFade::kDuration + 0.05);
    EXPECT_TRUE(view->isHidden());

    view->setAlpha(0.5);
    if (view == bar.get()) bar->hide(); else pager->hide();
    ui.advance(0.3);
    EXPECT_EQ(view->alpha(), 0.5) << "hide on a hidden view does nothing";

    if (view == bar.get()) bar->show(); else pager->show();
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->alpha(), 1);
  }
}

TEST_F(ReaderChromeTest, TheBookmarkPictureFollowsTheStatus) {
  const auto plain = UIImage::imageNamed(ReaderTopbar4iPhone::kBookmarkImage);
  const auto marked = UIImage::imageNamed(ReaderTopbar4iPhone::kBookmarkSelectedImage);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(bar->bookmarkButton()->imageForState(UIControlStateNormal), nullptr) << "no picture before a status";
  bar->updateBookMarkStatus(ReaderTopbar4iPhone::kBookmarked);
  EXPECT_EQ(bar->bookmarkButton()->imageForState(UIControlStateNormal), marked);
  bar->updateBookMarkStatus(0);
  EXPECT_EQ(bar->bookmarkButton()->imageForState(UIControlStateNormal), marked) << "status 0 leaves the picture";
  bar->updateBookMarkStatus(ReaderTopbar4iPhone::kNotBookmarked);
  EXPECT_EQ(bar->bookmarkButton()->imageForState(UIControlStateNormal), plain);

  EXPECT_EQ(bar->backButton()->frame(), CGRectMake(0, 29, 45, 25));
  EXPECT_EQ(bar->bookmarkButton()->frame(), CGRectMake(275, 29, 45, 25));
  bar->setFrame(CGRectMake(0, 0, 568, 64));
  EXPECT_EQ(bar->bookmarkButton()->frame().origin.x, 568 - 45) << "kept at the right edge";
}

TEST_F(ReaderChromeTest, BackSendsOneAndBookmarkTwo) {
  auto delegate = std::make_shared<RecordingTopBarDelegate>();
  bar->setDelegate(delegate);
  bar->setTitle("青川图志");
  ui.tap(*bar->backButton());
  ui.tap(*bar->bookmarkButton());
  EXPECT_EQ(delegate->actions, (std::vector<int32_t>{1, 2}));
  EXPECT_NE(ui.findView("青川图志"), nullptr);
  EXPECT_EQ(ui.findView("青川图志")->frame(), CGRectMake(60, 22, 200, 40));
}

TEST(BookMarkManagerTest, ABookmarkOfTheCurrentPageOnTheTwelveHourDial) {
  ShelfTestHome home;
  Clock::useVirtual(1772694000.0);  // 2026-03-05 15:00:00 in Asia/Shanghai
  book_info book;
  book.m_fvid = "4021";
  book.m_n_current_page = 17;
  book.m_n_current_page_type = 6;
  const BookMarkCells mark = BookMarkManager::markForCurrentPage(book);
  EXPECT_EQ(mark.bk_time, "03:00:00");
  EXPECT_EQ(mark.bk_date, "2026-03-05");
  EXPECT_EQ(mark.bk_pages, "17");
  EXPECT_EQ(mark.bk_order, 17);
  EXPECT_EQ(mark.bk_fvid, 4021);
  EXPECT_EQ(mark.bk_pageType, 6);
  EXPECT_EQ(mark.bk_isdefault, 0);

  EXPECT_FALSE(BookMarkManager::bookMarkExist("4021", 17));
  EXPECT_TRUE(BookMarkManager::addBookMark(book));
  EXPECT_TRUE(BookMarkManager::bookMarkExist("4021", 17));
  EXPECT_FALSE(BookMarkManager::bookMarkExist("4021", 16));
  EXPECT_TRUE(BookMarkManager::deleteBookMark("4021", 17));
  EXPECT_FALSE(BookMarkManager::bookMarkExist("4021", 17));
  Clock::useReal();

  const SectionRange window = SectionRange::initWithStartPage(40, 5);
  EXPECT_EQ(window.startPage(), 40);
  EXPECT_EQ(window.pageRange(), 5);
}

}  // namespace
