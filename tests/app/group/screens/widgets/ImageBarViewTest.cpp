// The selected-image strip: the wrapping grid with its height changes, the scrolling
// row with its badges, and the taps, long presses and deletions its owner hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ImageBarView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps the indexes, height changes and styles in the order they arrive, so a test can compare a
// whole sequence and notice a call too many. The second argument of the index callbacks is
// dropped.
class StripEvents : public ImageBarViewDelegate {
 public:
  void didSelectItemAtIndex(int64_t index, int64_t) override { selected.push_back(index); }
  bool answersDidRowChange() const override { return true; }
  void didRowChange(int64_t change, int64_t) override { changes.push_back(change); }
  void didDeleteItemAtIndex(int64_t index, int64_t) override { deleted.push_back(index); }
  void didLongPressGestureRecognizerWillBeginWithBarViewStyle(int64_t style) override { pressStyles.push_back(style); }
  std::vector<int64_t> selected, changes, deleted, pressStyles;
};

// An opaque picture in one colour. Scale 1 makes a point one pixel, and the image has to be taken
// before the context is ended.
std::shared_ptr<UIImage> stripPicture(int r, int g, int b, CGSize size = CGSizeMake(80, 80)) {
  UIGraphicsBeginImageContextWithOptions(size, true, 1);
  UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRGB255(r, g, b));
  UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, size.width, size.height));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

std::vector<ImageBarItem> stripPictures(size_t n) {
  const int colours[5][3] = {{230, 120, 90}, {90, 160, 220}, {120, 190, 110}, {240, 200, 80}, {170, 120, 210}};
  std::vector<ImageBarItem> items;
  for (size_t i = 0; i < n; ++i) items.push_back(stripPicture(colours[i % 5][0], colours[i % 5][1], colours[i % 5][2]));
  return items;
}

// The full-screen composer's strip: margin 15, spacing 10, a quarter of the width
// less 60 per tile, sized first to one row.
std::shared_ptr<ImageBarView> composerStrip(const std::shared_ptr<StripEvents>& events) {
  auto strip = ImageBarView::create(CGRectMake(0, 80, 320, 100), 0);
  strip->setLongPressDeleteEnable(true);
  strip->setMarginHorizontal(15);
  strip->setSpacingHorizontal(10);
  // The 60 is two margins of 15 and three gaps of 10, which leaves 65 a tile: 15 + 4 * 65 + 3 * 10
  // + 15 fills the 320 exactly.
  strip->setItemWidth((320 - 60) / 4.0);
  // The height is asked for after the margin, spacing and tile width are set, and it is the
  // starting point for the first change a test sees.
  strip->setFrame(CGRectMake(0, 80, 320, strip->defaultImageBarHeight()));
  strip->setBarDelegate(events);
  return strip;
}

class ImageBarViewTest : public ::testing::Test {
 protected:
  // The menu controller is shared by the whole process, so a menu left open by one test would
  // still be there in the next. It is reset on both sides of a test.
  void SetUp() override { UIMenuController::sharedMenuController().reset(); }
  void TearDown() override { UIMenuController::sharedMenuController().reset(); }
  UIDriver ui;
  std::shared_ptr<StripEvents> events = std::make_shared<StripEvents>();
};

}  // namespace

TEST_F(ImageBarViewTest, TheGridWrapsFourToARowAndGrowsInWholePointSteps) {
  auto strip = composerStrip(events);
  strip->setItems(stripPictures(10));
  ASSERT_EQ(strip->itemDataArray().size(), 10u);
  // A tile sits at x = 15 + column * 75 and y = 10 + row * 75, the 75 being tile and gap. Tile 9
  // is in row 2, column 1, hence (90, 160).
  EXPECT_EQ(strip->itemDataArray()[0]->frame(), CGRectMake(15, 10, 65, 65));
  EXPECT_EQ(strip->itemDataArray()[3]->frame(), CGRectMake(240, 10, 65, 65));
  EXPECT_EQ(strip->itemDataArray()[4]->frame(), CGRectMake(15, 85, 65, 65)) << "a new row after four";
  EXPECT_EQ(strip->itemDataArray()[9]->frame(), CGRectMake(90, 160, 65, 65));
  EXPECT_EQ(strip->frame().size.height, 235);
  // Two steps of 75 back from 235 leave 85, one row with 10 above and below. So 36 brings the
  // starting height to one row, and the two further rows add 65 + 10 each.
  EXPECT_EQ(events->changes, (std::vector<int64_t>{36, 75, 75}));

  // With a column count the tile width follows it.
  auto three = composerStrip(events);
  three->setColumnCount(3);
  three->setItems(stripPictures(4));
  // The two gaps and two margins leave 270, so a tile is 90 wide and the 65 set by composerStrip
  // is replaced. Tile 3 then opens the second row, back at the left margin.
  EXPECT_EQ(three->itemWidth(), (320 - 20 - 30) / 3.0);
  EXPECT_EQ(three->itemDataArray()[3]->frame().origin.x, 15);
}

TEST_F(ImageBarViewTest, TheAddTileOpensAndAPictureIsDeletedThroughItsMenu) {
  auto strip = composerStrip(events);
  auto items = stripPictures(3);
  // The add tile is passed in like a picture, as the last item, so it takes index 3 and is
  // reported through the same selection callback.
  items.push_back(strip->imageAddMore());
  strip->setItems(items);
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  page->setBackgroundColor(UIColor::whiteColor());
  ui.window().addSubview(page);
  page->addSubview(strip);

  ui.tap(*strip->itemDataArray()[3]);
  ui.advance(0.5);
  EXPECT_EQ(events->selected, std::vector<int64_t>{3}) << "the add tile";
  ui.longPress(*strip->itemDataArray()[3]);
  ui.advance(0.5);
  EXPECT_FALSE(strip->itemDataArray()[3]->isShow()) << "the add tile has no menu";
  EXPECT_TRUE(events->pressStyles.empty());

  ui.longPress(*strip->itemDataArray()[1]);
  // The delegate hears of the press before the clock moves on, while the menu is checked after the
  // delay. The 0 is the style the strip was created with.
  EXPECT_EQ(events->pressStyles, std::vector<int64_t>{0});
  ui.advance(0.5);
  ASSERT_TRUE(strip->itemDataArray()[1]->isShow()) << "the menu opens after the delay";
  ASSERT_EQ(UIMenuController::sharedMenuController().visibleItems().size(), 1u);
  EXPECT_EQ(UIMenuController::sharedMenuController().visibleItems()[0].title, "删除");
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-widgets-image-strip.png", "qm-group-shots")));
  EXPECT_TRUE(UIMenuController::sharedMenuController().performItemAtIndex(0));
  // The index reported is that of the tile whose menu was open, not the position of the menu item.
  EXPECT_EQ(events->deleted, std::vector<int64_t>{1});
}

TEST_F(ImageBarViewTest, TheScrollingRowShowsItsEndAndItsBadgesDelete) {
  auto row = ImageBarView::create(CGRectMake(0, 300, 320, 100), 1);
  row->setDeleteButtonHidden(false);
  row->setSpacingHorizontal(10);
  row->setItemWidth(80);
  row->setBarDelegate(events);
  row->setItems(stripPictures(1));
  // A single tile leaves no scroll range.
  EXPECT_EQ(row->contentSize().width, 0);
  auto items = stripPictures(4);
  items.push_back(row->imageAddMore());
  row->setItems(items);
  // Five tiles at a pitch of 90, less the gap after the last one, plus 7 at the end: 447.
  EXPECT_EQ(row->contentSize().width, 7 + 5 * 90 - 10);
  // At offset 120 the right edge of the view is at 440, which is where the last tile ends (4 * 90
  // + 80).
  EXPECT_EQ(row->contentOffset().x, 447 - 320 - 7) << "the end in view, the add tile's badge room left out";
  ASSERT_EQ(row->deleteButtons().size(), 5u);
  // Tile 1 starts at 90 and ends at 170; its badge runs from 154 to 176 and so reaches 6 points
  // past the tile.
  EXPECT_EQ(row->deleteButtons()[1]->frame(), CGRectMake(90 + 80 - 16, 4, 22, 22));
  EXPECT_TRUE(row->deleteButtons()[4]->isHidden()) << "the add tile has no badge";
  EXPECT_FALSE(row->deleteButtons()[3]->isHidden());
  ui.window().addSubview(row);
  row->setContentOffset(CGPointMake(0, 0));
  ui.tap(*row->deleteButtons()[2]);
  ui.advance(0.3);
  EXPECT_EQ(events->deleted, std::vector<int64_t>{2});
  EXPECT_EQ(row->frame().size.height, 100) << "the row keeps its height";
}

TEST_F(ImageBarViewTest, AnHttpsTileLoadsAndOtherAddressesStayEmpty) {
  const std::string secure = "https://127.0.0.1:9/group/bar-secure.png";
  // With the picture already in the cache, the load needs no server. Storing it on disk and not in
  // memory keeps the placeholder on the tile long enough to be checked.
  ASSERT_TRUE(ImageCache::sharedImageCache().storeImage(stripPicture(90, 160, 220, CGSizeMake(200, 100)), secure,
                                                        ImageCacheStore::DiskOnly));
  auto strip = composerStrip(events);
  strip->setItems(std::vector<ImageBarItem>{std::string(secure), std::string("assets-library://x"), std::monostate{}});
  const auto placeholder = UIImage::imageNamed("group_topic_image_placeholder.png");
  EXPECT_EQ(strip->itemDataArray()[0]->image(), placeholder);
  // The picture arrives through the main run loop, so the loop has to turn before the tile can
  // change.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return strip->itemDataArray()[0]->image() != placeholder; }));
  // The short side goes from 100 to 65, a factor of 0.65, and the long side follows from 200 to
  // 130.
  EXPECT_EQ(strip->itemDataArray()[0]->image()->size(), CGSizeMake(130, 65)) << "the short side is the tile's";
  EXPECT_EQ(strip->itemDataArray()[1]->image(), nullptr);
  EXPECT_EQ(strip->itemDataArray()[2]->image(), nullptr);
  // The cache is shared, so the entry would otherwise outlive the test.
  ImageCache::sharedImageCache().removeImageForKey(secure);
}
