/*
 * Drives the horizontal book strip in a window and checks how items are spread, when they leave
 * for the reuse pool, when they return and which index a tap reports. A small data source hands
 * the strip its items, from the pool when it can, and records the indices asked for and tapped. A
 * screen fixture joins the two, and the tests move the offset through it and read the live items.
 * What is live depends on the offsets visited before, so the order of scrolls in a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/screens/HotBookCellContent.h"
#include "app/bookstore/screens/HotBookItem.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

constexpr CGFloat kItemWidth = 76;
const char* const kStripTitles[] = {"山居随笔", "春江小记", "青川图志", "星辰之书", "河流之路", "文字花园", "楚辞", "诗经", "史记", "水经注"};

// Covers are cached under this address and items ask for them by it, so both sides must go through
// this function.
std::string stripCoverAddress(int64_t index) { return "http://covers.test/" + std::to_string(index) + ".png"; }

// Covers already in the image cache, as after an earlier visit: a cloth colour,
// a light band and the title.
void cacheStripCovers(int64_t count) {
  static const UIColor colours[] = {UIColor::colorWithRGB255(46, 94, 140), UIColor::colorWithRGB255(150, 62, 54),
                                    UIColor::colorWithRGB255(58, 120, 92), UIColor::colorWithRGB255(196, 142, 64),
                                    UIColor::colorWithRGB255(92, 78, 140)};
  for (int64_t i = 0; i < count; ++i) {
    // Opaque at scale 2: 77 × 100 points give 154 × 200 pixels. The image has to be taken before
    // the context is ended.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(77, 100), true, 2);
    if (CGContext* c = UIGraphicsGetCurrentContext()) {
      c->setFillColor(colours[i % 5]);
      c->fillRect(CGRectMake(0, 0, 77, 100));
      c->setFillColor(UIColor::colorWithRGB255(255, 255, 255, 0.85));
      c->fillRect(CGRectMake(8, 22, 61, 34));
      drawTextInRect(kStripTitles[i % 10], CGRectMake(8, 30, 61, 20), UIFont::systemFontOfSize(12),
                     UIColor::colorWithRGB255(40, 40, 40), NSLineBreakByClipping, NSTextAlignmentCenter);
    }
    auto cover = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ImageCache::sharedImageCache().storeImage(cover, stripCoverAddress(i), ImageCacheStore::MemoryOnly);
  }
}

// A strip's data: `count` books; items come from the reuse pool when it has one.
class StripBooks : public HotBookCellContentDelegate, public HotBookItemDelegate {
 public:
  explicit StripBooks(int64_t count) : count_(count) {}
  int64_t numberOfItemsInContent(HotBookCellContent&) override { return count_; }
  std::shared_ptr<HotBookItem> itemAtIndex(HotBookCellContent& content, int64_t index) override {
    // The pool comes first and `reused` counts its hits. A pooled item may still show its former
    // book, so title, cover and delegate are set on both paths.
    auto item = content.getReuseableItem();
    if (item) ++reused;
    else item = std::make_shared<HotBookItem>(CGRectMake(0, 0, kItemWidth, 125));
    item->setTitle(withCovers ? kStripTitles[index % 10] : "第" + std::to_string(index + 1) + "册");
    item->setBookCoverByAddress(withCovers ? std::optional<std::string>(stripCoverAddress(index)) : std::nullopt);
    item->setDelegate(self_);
    asked.push_back(index);
    return item;
  }
  // An item changes books as it is recycled, so the index is looked up at the time of the tap. An
  // item the strip does not know is recorded as -1.
  void itemDidSelect(HotBookItem& item) override {
    if (content) tapped.push_back(content->indexOfViewOrSubView(&item).value_or(-1));
  }
  void setSelf(std::weak_ptr<HotBookItemDelegate> self) { self_ = std::move(self); }

  std::shared_ptr<HotBookCellContent> content;
  std::vector<int64_t> asked;
  std::vector<int64_t> tapped;
  int reused = 0;
  bool withCovers = false;

 private:
  int64_t count_;
  std::weak_ptr<HotBookItemDelegate> self_;
};

struct StripScreen {
  explicit StripScreen(int64_t count, bool withCovers = false) : books(std::make_shared<StripBooks>(count)) {
    books->setSelf(books);
    // Cover mode and the cached images come before the strip gets its delegate, because items read
    // both and may be asked for from then on.
    books->withCovers = withCovers;
    if (withCovers) cacheStripCovers(count);
    strip = HotBookCellContent::create(CGRectMake(0, 100, 320, 150));
    strip->setBackgroundColor(UIColor::whiteColor());
    auto header = std::make_shared<UILabel>(CGRectMake(0, 0, 320, 24));
    header->setText("  热门图书");
    strip->setHeaderView(header);
    strip->setDelegate(books);
    books->content = strip;
    ui.window().setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
    ui.window().addSubview(strip);
    ui.advance(0.1);
  }
  std::vector<CGFloat> liveXs() const {
    std::vector<CGFloat> xs;
    for (const auto& item : strip->liveItems()) xs.push_back(item->frame().origin.x);
    return xs;
  }
  void scrollTo(CGFloat x) {
    strip->scrollView().setContentOffset(CGPointMake(x, 0), false);
    ui.advance(0.05);
  }

  ScratchAppHome home;
  UIDriver ui;
  std::shared_ptr<StripBooks> books;
  std::shared_ptr<HotBookCellContent> strip;
};

}  // namespace

TEST(HotBookCellContent, FewItemsAreSpreadEvenly) {
  StripScreen s(2);
  // Equal gaps before, between and after: (320 - 2 × 76) / 3 = 56, so the second item starts at 56
  // + 76 + 56 = 188.
  EXPECT_EQ(s.liveXs(), (std::vector<CGFloat>{56, 188}));
  EXPECT_EQ(s.strip->scrollView().contentSize().width, 320) << "two items do not scroll";
  EXPECT_EQ(s.strip->scrollView().frame(), CGRectMake(0, 24, 320, 126)) << "below the header";
  EXPECT_DOUBLE_EQ(s.strip->liveItems()[0]->frame().origin.y, 0.5) << "centred vertically";
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-strip-two.png")));
}

TEST(HotBookCellContent, SixLiveItemsRecycledTwoAtATime) {
  StripScreen s(10, true);
  // Items stand 91 points apart (76 wide, 15 between) after a margin of 10, so item 5 is at 10 + 5
  // × 91 = 465. The last one starts at 829, and 829 + 76 + 10 = 915.
  EXPECT_EQ(s.liveXs(), (std::vector<CGFloat>{10, 101, 192, 283, 374, 465}));
  EXPECT_EQ(s.strip->scrollView().contentSize().width, 915);
  EXPECT_EQ(s.strip->itemCount(), 6u);
  EXPECT_EQ(s.strip->liveItems()[0]->coverButton().backgroundImageForState(UIControlStateNormal), nullptr)
      << "a cover that arrived takes the background away";
  EXPECT_TRUE(s.ui.screenshot(screenshotPath("bookstore-strip-ten.png")));

  // At 177 + 7 = 184 items 0 and 1 leave together, and 2 to 5 stay.
  s.scrollTo(101 + kItemWidth + 7);  // past the second item's right edge + 7
  EXPECT_EQ(s.strip->itemCount(), 4u);
  EXPECT_EQ(s.strip->firstVisibleIndex(), 2);
  EXPECT_EQ(s.strip->reusePoolSize(), 2u);

  // Item 2 starts at 192, so the mark is 207: 200 falls short, 210 passes it and takes one item
  // from the pool, and 220 takes the other.
  s.scrollTo(200);
  EXPECT_EQ(s.strip->itemCount(), 4u) << "not yet 15 points into the first live item";
  s.scrollTo(210);
  EXPECT_EQ(s.strip->itemCount(), 5u) << "scrolling on brings items back one by one";
  EXPECT_EQ(s.books->reused, 1);
  s.scrollTo(220);
  EXPECT_EQ(s.strip->itemCount(), 6u);
  EXPECT_EQ(s.books->asked.back(), 7);
  EXPECT_DOUBLE_EQ(s.strip->liveItems().back()->frame().origin.x, 10 + 7 * 91);

  // A tap reports the data index, not the view's place.
  s.ui.tap(s.strip->liveItems()[1]->coverButton());
  // The live items start at book 2 here, so the second of them is book 3.
  EXPECT_EQ(s.books->tapped, (std::vector<int64_t>{3}));
  EXPECT_FALSE(s.strip->indexOfViewOrSubView(s.strip.get()));

  // The pool was empty after 220, so the six counted here are the live ones; the next layout takes
  // them out again for books 0 to 5.
  s.strip->prepareToReuse();
  EXPECT_EQ(s.strip->scrollView().contentOffset().x, 0);
  EXPECT_EQ(s.strip->itemCount(), 0u);
  EXPECT_EQ(s.strip->reusePoolSize(), 6u);
  EXPECT_EQ(s.strip->headerView()->superview(), s.strip.get()) << "header and footer stay";
  s.strip->setNeedsLayout();
  s.ui.advance(0.05);
  EXPECT_EQ(s.liveXs(), (std::vector<CGFloat>{10, 101, 192, 283, 374, 465}));
  EXPECT_EQ(s.strip->reusePoolSize(), 0u);
}

TEST(HotBookCellContent, ScrollingBackShowsEarlierItems) {
  StripScreen s(10);
  // 184 drops items 0 and 1, then the two moves to the right add 6 and 7 one at a time, so 2 to 7
  // are live before the strip turns back.
  s.scrollTo(184);
  s.scrollTo(300);
  s.scrollTo(310);
  ASSERT_EQ(s.strip->firstVisibleIndex(), 2);
  s.scrollTo(150);  // moving left: the two items on the right go first
  EXPECT_EQ(s.strip->itemCount(), 4u);
  EXPECT_EQ(s.strip->firstVisibleIndex(), 2);
  s.scrollTo(140);  // at or before the first live item + 15
  // The move to 150 took away 6 and 7 and added nothing; this one brings back book 1, at 10 + 91 =
  // 101.
  EXPECT_EQ(s.strip->firstVisibleIndex(), 1);
  EXPECT_DOUBLE_EQ(s.strip->liveItems().front()->frame().origin.x, 101);
}

TEST(HotBookItem, BookAndBannerLooks) {
  ScratchAppHome home;
  auto item = std::make_shared<HotBookItem>(CGRectMake(0, 0, 90, 125));
  // The cover is centred across the item, (90 - 77) / 2 = 6.5, and the title starts where the
  // cover ends, at 1 + 100.
  EXPECT_EQ(item->coverButton().frame(), CGRectMake(6.5, 1, 77, 100));
  EXPECT_EQ(item->titleLabel().frame(), CGRectMake(0, 101, 90, 20));
  item->setCoverFlowByUrl(std::nullopt, 300, 100);
  // A banner wider than the item hangs over both sides, (90 - 300) / 2 = -105, and is centred in
  // height, (125 - 100) / 2 = 12.5.
  EXPECT_EQ(item->coverButton().frame(), CGRectMake(-105, 12.5, 300, 100));
  item->setBookCoverByAddress(std::nullopt);
  EXPECT_EQ(item->coverButton().imageForState(UIControlStateNormal), nullptr);
  EXPECT_NE(item->coverButton().backgroundImageForState(UIControlStateNormal), nullptr) << "the book background";
}
