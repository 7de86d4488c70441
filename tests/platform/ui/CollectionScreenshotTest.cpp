// Pictures of a home-page grid in a collection view and of a page turning mid-curl
// (docs/screenshots/collection-grid.png and page-curl.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/PageCurlView.h"
#include "tests/support/UIDriver.h"

namespace collection_screenshot_test {

// Takes channels from 0 to 255 and scales them to fractions, so 51 becomes 0.2; the alpha is a
// fraction already.
UIColor rgb(int r, int g, int b, double a = 1) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, a); }

// Uses QM_SCREENSHOT_DIR if it is set, else ui_screenshots under the current directory. An
// existing folder is kept; one that can't be created throws and fails the test.
std::filesystem::path screenshotFolder() {
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "ui_screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

// A home tile: a round logo above a two-line title, with a hairline border.
class Tile : public UICollectionViewCell {
 public:
  // Places everything once from the initial frame. For a tile of 100 by 120 the logo is at x (100
  // - 46) / 2 = 27 and y 25 to 71, the title at y 79 to 114. The pixel checks below rely on these
  // places.
  explicit Tile(CGRect frame) : UICollectionViewCell(frame) {
    setBackgroundColor(UIColor::whiteColor());
    // One point divided by the scale is one pixel on the screen.
    layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
    layer().setBorderColor(rgb(229, 229, 229));
    auto selected = std::make_shared<UIView>(bounds());
    selected->setBackgroundColor(rgb(217, 234, 247));
    setSelectedBackgroundView(selected);
    logo = std::make_shared<UIView>(CGRectMake((frame.size.width - 46) / 2, 25, 46, 46));
    // Half of 46, which turns the square into a circle.
    logo->layer().setCornerRadius(23);
    logo->setClipsToBounds(true);
    letter = std::make_shared<UILabel>(logo->bounds());
    letter->setTextAlignment(NSTextAlignmentCenter);
    letter->setTextColor(UIColor::whiteColor());
    letter->setFont(UIFont::boldSystemFontOfSize(20));
    // Clear, so that the logo's own colour shows around the letter.
    letter->setBackgroundColor(UIColor::clearColor());
    logo->addSubview(letter);
    title = std::make_shared<UILabel>(CGRectMake(10, frame.size.height - 41, frame.size.width - 20, 35));
    title->setNumberOfLines(2);
    title->setTextAlignment(NSTextAlignmentCenter);
    title->setFont(UIFont::fontWithName("PingFangSC-Light", 14));
    title->setTextColor(rgb(51, 51, 51));
    title->setBackgroundColor(UIColor::clearColor());
    contentView().addSubview(logo);
    contentView().addSubview(title);
  }
  std::shared_ptr<UIView> logo;
  std::shared_ptr<UILabel> letter, title;
};

class SectionTitle : public UICollectionReusableView {
 public:
  explicit SectionTitle(CGRect frame) : UICollectionReusableView(frame) {
    label = std::make_shared<UILabel>(CGRectMake(15, 14, frame.size.width - 30, 24));
    label->setFont(UIFont::fontWithName("PingFangSC-Light", 16));
    label->setTextColor(rgb(102, 102, 102));
    label->setBackgroundColor(UIColor::clearColor());
    addSubview(label);
  }
  std::shared_ptr<UILabel> label;
};

// A light panel behind the second section.
class Panel : public UICollectionReusableView {
 public:
  explicit Panel(CGRect frame) : UICollectionReusableView(frame) {
    setBackgroundColor(rgb(232, 242, 236));
    layer().setCornerRadius(8);
  }
};

// Adds one decoration view to what the flow layout gives, sized to enclose the header and tiles of
// section 1.
class HomeLayout : public UICollectionViewFlowLayout {
 public:
  // Decoration views are registered with the layout, not with the collection view. The kind has to
  // match the strings used in the two methods below.
  HomeLayout() { registerClassForDecorationViewOfKind<Panel>("MyDecoration"); }
  std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const override {
    auto all = UICollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    if (auto d = layoutAttributesForDecorationViewOfKind("MyDecoration", {1, 0})) {
      // Left out when it lies outside the asked rect, as the method should give only what is
      // visible there.
      if (CGRectIntersectsRect(d->frame(), rect)) all.push_back(*d);
    }
    return all;
  }
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForDecorationViewOfKind(
      const std::string& kind, const NSIndexPath& p) const override {
    // Answers for section 1 only, and only if it exists, since the lines below ask for that
    // section's header and items.
    if (kind != "MyDecoration" || p.section != 1 || collectionView()->numberOfSections() < 2) return std::nullopt;
    // Starts from the header and grows over each tile. In the test below the header is {0, 304,
    // 320, 44} and the tiles span y 348 to 468, which gives {0, 304, 320, 164}.
    CGRect area = layoutAttributesForSupplementaryViewOfKind(UICollectionElementKindSectionHeader, {1, 0})->frame();
    for (int64_t i = 0; i < collectionView()->numberOfItemsInSection(1); ++i) {
      area = CGRectUnion(area, layoutAttributesForItemAtIndexPath({1, i})->frame());
    }
    auto a = UICollectionViewLayoutAttributes::layoutAttributesForDecorationViewOfKind(kind, p);
    // Positive insets shrink and negative ones grow: the panel loses 2 points at each side and
    // gains 3 above and below, ending at {2, 301, 316, 170}.
    a.setFrame(CGRectInset(area, 2, -3));
    // Below the default of 0, so the panel is drawn behind the header and the tiles.
    a.setZIndex(-1);
    return a;
  }
};

struct HomeItem {
  const char* title;
  UIColor colour;
};

class Home : public UICollectionViewDataSource, public virtual UICollectionViewDelegate {
 public:
  std::vector<std::pair<const char*, std::vector<HomeItem>>> sections{
      {"我的订阅",
       {{"图书馆", rgb(231, 76, 60)}, {"电子期刊", rgb(52, 152, 219)}, {"Newspapers", rgb(46, 204, 113)},
        {"公开课视频", rgb(155, 89, 182)}, {"有声读物", rgb(241, 196, 15)}, {"学术搜索与文献传递", rgb(230, 126, 34)}}},
      {"推荐", {{"小组", rgb(26, 188, 156)}, {"笔记本", rgb(52, 73, 94)}, {"云盘", rgb(127, 140, 141)}}},
  };
  // Must agree with sections, which the other methods index without a range check.
  int64_t numberOfSectionsInCollectionView(UICollectionView&) override { return 2; }
  int64_t numberOfItemsInSection(UICollectionView&, int64_t s) override {
    return static_cast<int64_t>(sections[static_cast<size_t>(s)].second.size());
  }
  std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& view, const NSIndexPath& p) override {
    // The tile may have shown another item before, so title, colour and letter are all set again
    // each time.
    auto tile = view.dequeueReusableCell<Tile>("GradientCell", p);
    const HomeItem& item = sections[static_cast<size_t>(p.section)].second[static_cast<size_t>(p.item())];
    tile->title->setText(item.title);
    tile->logo->setBackgroundColor(item.colour);
    std::string first(item.title);
    // Takes one whole UTF-8 character: three bytes if the first has its high bit set, else one.
    // That gives "图" for "图书馆" and "N" for "Newspapers". Titles must begin with ASCII or a
    // three-byte character.
    tile->letter->setText(first.substr(0, (static_cast<unsigned char>(first[0]) & 0x80) ? 3 : 1));
    return tile;
  }
  std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(UICollectionView& view,
                                                                              const std::string& kind,
                                                                              const NSIndexPath& p) override {
    // The cast relies on SectionTitle being registered under "title"; another class would give
    // null here.
    auto title = std::dynamic_pointer_cast<SectionTitle>(view.dequeueReusableSupplementaryViewOfKind(kind, "title", p));
    title->label->setText(sections[static_cast<size_t>(p.section)].first);
    return title;
  }
};

TEST(CollectionScreenshot, AHomeGridOfTilesWithADecoratedSection) {
  UIDriver driver;
  auto layout = std::make_shared<HomeLayout>();
  // Three tiles fill a row exactly: 5 + 100 + 5 + 100 + 5 + 100 + 5 = 320.
  layout->setItemSize({100, 120});
  layout->setMinimumInteritemSpacing(5);
  layout->setMinimumLineSpacing(10);
  layout->setSectionInset({0, 5, 10, 5});
  layout->setHeaderReferenceSize({0, 44});
  auto home = std::make_shared<Home>();
  auto grid = std::make_shared<UICollectionView>(CGRectMake(0, 20, 320, 548), layout);
  grid->setBackgroundColor(rgb(245, 245, 245));
  grid->registerClassForCellWithReuseIdentifier<Tile>("GradientCell");
  grid->registerClassForSupplementaryViewOfKind<SectionTitle>(UICollectionElementKindSectionHeader, "title");
  grid->setDataSource(home);
  grid->setDelegate(home);
  driver.window().setBackgroundColor(rgb(245, 245, 245));
  driver.window().addSubview(grid);
  // The tiles have to be in place before the tap can hit one.
  grid->layoutIfNeeded();
  // The grid's top 20, the header 44, one row with its spacing 130, and half a tile 60 give y 254.
  // With x 160 that is the middle tile of the second row, item 4.
  driver.tap({160, 20 + 44 + 130 + 60});  // selects the fifth tile
  driver.advance(0.1);
  ASSERT_EQ(grid->indexPathsForSelectedItems(), std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(4, 0)});

  const std::string path = (screenshotFolder() / "collection-grid.png").string();
  ASSERT_TRUE(driver.screenshot(path));
  auto shot = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(shot, nullptr);
  const CGFloat s = shot->pixelWidth() / 320.0;  // the file holds the screen's pixels
  // Takes window points and scales them to pixels in the file.
  auto at = [&](CGFloat x, CGFloat y) { return shot->pixelAt(int(x * s), int(y * s)); };
  // Section 0: the first tile at (5, 64) window points, its logo centred 48 below its top.
  EXPECT_EQ(at(20, 70), (UIImage::RGBA{255, 255, 255, 255}));
  // The logo's centre is at (55, 112). Sampling 17 points to its left stays inside the radius of
  // 23 but clear of the white letter.
  EXPECT_EQ(at(38, 64 + 48), (UIImage::RGBA{231, 76, 60, 255}));
  EXPECT_EQ(at(160, 194 + 10), (UIImage::RGBA{217, 234, 247, 255}));  // the selected tile
  EXPECT_EQ(at(107, 100), (UIImage::RGBA{245, 245, 245, 255}));       // between tiles
  // Some dark title text in the lower part of the first tile.
  bool text = false;
  // Scans the title's area in half-point steps. The text colour is 51 and the tile is white, so a
  // red value below 120 can only come from glyphs.
  for (CGFloat y = 64 + 79; y < 64 + 114 && !text; y += 0.5) {
    for (CGFloat x = 20; x < 95 && !text; x += 0.5) text = at(x, y).r < 120;
  }
  EXPECT_TRUE(text);
  // Section 1: its header at 20 + 304 in the window, and the panel behind its title and tiles.
  EXPECT_EQ(at(160, 324 + 4), (UIImage::RGBA{232, 242, 236, 255}));
  // x 107 lies in the gap between the tiles at 5 to 105 and 110 to 210, where the panel shows
  // through; x 1 on the next line is left of the panel's edge at 2.
  EXPECT_EQ(at(107, 368 + 60), (UIImage::RGBA{232, 242, 236, 255}));
  EXPECT_EQ(at(1, 368 + 60), (UIImage::RGBA{245, 245, 245, 255}));
}

// A book page: a chapter title, a paragraph and the page number.
class BookPage : public UIViewController {
 public:
  // The number counts from 0; the folio shows it plus one, so page 0 of 6 reads "1/6".
  BookPage(int number, int count) : number_(number), count_(count) {}
  void loadView() override {
    // Comes first because it creates the view dereferenced on the next line.
    UIViewController::loadView();
    UIView& v = *view();
    v.setBackgroundColor(rgb(250, 246, 236));
    auto title = std::make_shared<UILabel>(CGRectMake(30, 40, 260, 30));
    title->setFont(UIFont::fontWithName("PingFangSC-Light", 22));
    // Even pages are Chinese and odd ones English, so a turn from page 0 shows two clearly
    // different pages.
    title->setText(number_ % 2 == 0 ? "第一章 春" : "第二章 夏");
    title->setTextColor(rgb(60, 50, 40));
    title->setBackgroundColor(UIColor::clearColor());
    auto text = std::make_shared<UILabel>(CGRectMake(30, 90, 260, 400));
    text->setFont(UIFont::fontWithName("PingFangSC-Light", 17));
    // Zero means no limit on the number of lines.
    text->setNumberOfLines(0);
    text->setTextColor(rgb(70, 60, 50));
    text->setBackgroundColor(UIColor::clearColor());
    text->setText(number_ % 2 == 0
                      ? "盼望着，盼望着，东风来了，春天的脚步近了。一切都像刚睡醒的样子，欣欣然张开了眼。山朗润起来了，"
                        "水涨起来了，太阳的脸红起来了。小草偷偷地从土里钻出来，嫩嫩的，绿绿的。园子里，田野里，瞧去，"
                        "一大片一大片满是的。坐着，躺着，打两个滚，踢几脚球，赛几趟跑，捉几回迷藏。"
                      : "The long days of summer came slowly over the hills, and the river ran low and warm "
                        "between its banks. In the evenings the whole village sat outside and talked until the "
                        "stars came out, one by one, above the dark line of the trees.");
    auto folio = std::make_shared<UILabel>(CGRectMake(85, 538, 150, 15));
    folio->setFont(UIFont::fontWithName("PingFangSC-Light", 13));
    folio->setTextAlignment(NSTextAlignmentCenter);
    folio->setText(std::to_string(number_ + 1) + "/" + std::to_string(count_));
    folio->setTextColor(rgb(120, 110, 100));
    folio->setBackgroundColor(UIColor::clearColor());
    v.addSubview(title);
    v.addSubview(text);
    v.addSubview(folio);
  }
  int number() const { return number_; }

 private:
  int number_, count_;
};

class Pages : public UIPageViewControllerDataSource {
 public:
  // Makes a page on first request and keeps it, so the same number gives the same object, which
  // the test compares by pointer. Outside 0 to 5 the answer is null, which tells the page
  // controller that there is no neighbour.
  std::shared_ptr<UIViewController> page(int n) {
    if (n < 0 || n >= 6) return nullptr;
    if (!pages_[n]) pages_[n] = std::make_shared<BookPage>(n, 6);
    return pages_[n];
  }
  std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController&,
                                                                       UIViewController& p) override {
    // The cast holds because the controllers shown here all come from page().
    return page(static_cast<BookPage&>(p).number() - 1);
  }
  std::shared_ptr<UIViewController> viewControllerAfterViewController(UIPageViewController&,
                                                                      UIViewController& p) override {
    return page(static_cast<BookPage&>(p).number() + 1);
  }

 private:
  std::shared_ptr<UIViewController> pages_[6];
};

TEST(CollectionScreenshot, APageMidCurl) {
  UIDriver driver;
  auto source = std::make_shared<Pages>();
  auto pages = std::make_shared<UIPageViewController>(UIPageViewControllerTransitionStylePageCurl,
                                                      UIPageViewControllerNavigationOrientationHorizontal);
  pages->setDataSource(source);
  pages->setViewControllers({source->page(0)}, UIPageViewControllerNavigationDirectionForward, false);
  driver.window().setRootViewController(pages);
  driver.advance(0.01);
  // A finger from near the bottom right corner, held at 45 % of the way.
  auto& in = UITouchInjector::shared();
  const int finger = in.touchDown({300, 500});
  for (int i = 1; i <= 24; ++i) {
    driver.advance(1.0 / 60);
    // Moves 6 points per frame, 144 in all, which is 45 % of the 320-point width.
    in.touchMove(finger, {300 - 144.0 * i / 24, 500});
  }
  driver.advance(0.2);
  in.touchMove(finger, {156, 500});  // still: no speed left when it lifts
  ASSERT_TRUE(pages->isTurning());
  ASSERT_DOUBLE_EQ(pages->turnProgress(), 0.45);
  ui_internal::PageCurlView* curl = nullptr;
  for (auto& v : pages->view()->subviews()) {
    // The cast gives null for other subviews, so the first curl view found is kept.
    if (!curl) curl = dynamic_cast<ui_internal::PageCurlView*>(v.get());
  }
  ASSERT_TRUE(curl);
  // Copied now, because the turn ends before the pixels are checked.
  const ui_internal::PageCurlGeometry g = curl->geometry();

  const std::string path = (screenshotFolder() / "page-curl.png").string();
  // Taken before the finger lifts, while the page is still held.
  ASSERT_TRUE(driver.screenshot(path));
  in.touchUp(finger, {156, 500});
  driver.advance(1);
  EXPECT_EQ(pages->viewControllers().front(), source->page(0));  // held at 45 %: it fell back

  auto shot = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(shot, nullptr);
  const CGFloat s = shot->pixelWidth() / 320.0;  // the file holds the screen's pixels
  auto at = [&](CGPoint p) { return shot->pixelAt(int(p.x * s), int(p.y * s)); };
  // A point d points from the fold along its normal: positive on the uncovered page, negative on
  // the folded part.
  auto along = [&](CGFloat d) { return CGPoint{g.foldPoint.x + g.foldNormal.x * d, g.foldPoint.y + g.foldNormal.y * d}; };
  const UIImage::RGBA paper{250, 246, 236, 255};
  EXPECT_EQ(at({12, 20}), paper);    // the flat part of page 1
  EXPECT_EQ(at({316, 564}), paper);  // page 2, uncovered at the corner
  // Beyond the fold the page beneath lies in the fold's shadow; the folded part in
  // front shows the back, washed pale and shaded.
  EXPECT_LT(at(along(4)).r, 235);
  // Blue above 180 keeps the back pale, and differing from the paper colour shows that it isn't
  // drawn like the front.
  const auto back = at(along(-25));
  EXPECT_GT(back.b, 180);
  EXPECT_NE(back, paper);
}

}  // namespace collection_screenshot_test
