// The channel bar: keyword chips flowing into rows, the picture strip, the tab bar's
// selection and the height changes its delegate hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

class ChannelEvents : public ChannelBarViewDelegate {
 public:
  void didChangeChannel(int64_t index, int64_t style) override { pressed.push_back({index, style}); }
  bool answersDidRowChange() const override { return takesRows; }
  void didRowChange(int64_t change, int64_t style) override {
    changes.push_back(change);
    (void)style;
  }
  std::vector<std::pair<int64_t, int64_t>> pressed;
  std::vector<int64_t> changes;
  bool takesRows = true;
};

std::shared_ptr<UIImage> channelPicture(int r, int g, int b, CGSize size) {
  UIGraphicsBeginImageContextWithOptions(size, true, 1);
  UIGraphicsGetCurrentContext()->setFillColor(UIColor::colorWithRGB255(r, g, b));
  UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, size.width, size.height));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// A keyword bar as the search screens make it.
std::shared_ptr<ChannelBarView> keywordBar(const std::shared_ptr<ChannelEvents>& events) {
  auto bar = ChannelBarView::create(CGRectMake(15, 42, 290, 49), 5);
  bar->setOffsetX(10);
  bar->setBtnUseTitleLength(true);
  bar->setBarDelegate(events);
  return bar;
}

class ChannelBarViewTest : public ::testing::Test {
 protected:
  UIDriver ui;
  std::shared_ptr<ChannelEvents> events = std::make_shared<ChannelEvents>();
};

}  // namespace

TEST_F(ChannelBarViewTest, KeywordChipsFlowIntoRowsAndTheBarTellsEachHeightChange) {
  auto bar = keywordBar(events);
  const std::vector<std::string> words = {"线性代数", "机器学习入门", "数据结构", "概率论", "操作系统原理", "编译"};
  std::vector<ChannelBarItem> items(words.begin(), words.end());
  bar->setItems(items);
  ASSERT_EQ(bar->buttons().size(), words.size());

  // The expected layout: each chip its text width + 20 by 30, 10 apart, a new row
  // 40 lower when the next chip would pass the right edge (290 wide).
  const auto font = getDefaultFontWithSize(14);
  double x = 0, y = 10;
  std::vector<double> expectedChanges;
  double told = 49;
  for (size_t i = 0; i < words.size(); ++i) {
    const double w = sizeWithFont(words[i], font, CGSizeMake(270, 30), NSLineBreakByTruncatingTail).width + 20;
    if (i > 0 && x + w > 290) {
      x = 0;
      y += 40;
    }
    if (x == 0) {
      expectedChanges.push_back(static_cast<int64_t>(y + 30 + 10 - told));
      told = y + 30 + 10;
    }
    EXPECT_EQ(bar->buttons()[i]->frame(), CGRectMake(x, y, w, 30)) << words[i];
    x += std::trunc(w) + 10;
  }
  ASSERT_GT(y, 10) << "the words take more than one row";
  EXPECT_EQ(bar->frame().size.height, y + 30 + 10) << "the last row's bottom + 10";
  std::vector<int64_t> expected(expectedChanges.begin(), expectedChanges.end());
  EXPECT_EQ(events->changes, expected);
  EXPECT_EQ(bar->lastHeight(), y + 40);
  EXPECT_EQ(bar->viewNewHeight(), static_cast<int64_t>(y + 40));

  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  page->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  ui.window().addSubview(page);
  page->addSubview(bar);
  ui.tap(*bar->buttons()[2]);
  ui.advance(0.3);
  EXPECT_EQ(events->pressed, (std::vector<std::pair<int64_t, int64_t>>{{2, 5}}));
  EXPECT_TRUE(ui.screenshot(screenshotPath("group-widgets-keyword-bar.png", "qm-group-shots")));

  // No list: the chips stay.
  bar->setItems(std::nullopt);
  EXPECT_EQ(bar->buttons().size(), words.size());
}

TEST_F(ChannelBarViewTest, ADelegateWithoutHeightChangesLeavesTheLastHeightForALaterOne) {
  events->takesRows = false;
  auto bar = keywordBar(events);
  bar->setItems(std::vector<ChannelBarItem>{std::string("一"), std::string("二")});
  EXPECT_EQ(bar->frame().size.height, 50);
  EXPECT_EQ(bar->lastHeight(), 49) << "nobody was told";
  events->takesRows = true;
  bar->resetFrameHeight(90);
  EXPECT_EQ(events->changes, std::vector<int64_t>{41}) << "the whole change since 49";
}

TEST_F(ChannelBarViewTest, ThePictureStripScrollsToItsEndAndReportsTheAddButton) {
  auto strip = ChannelBarView::create(CGRectMake(0, 300, 320, 100), 2);
  strip->setInsetX(20);
  strip->setInsetY(20);
  strip->setOffsetX(10);
  strip->setBtnWidth(60);
  strip->setBarDelegate(events);

  strip->setItems(std::vector<ChannelBarItem>{channelPicture(200, 90, 80, CGSizeMake(120, 90))});
  EXPECT_EQ(strip->contentSize().width, 0) << "one picture: no content width";

  std::vector<ChannelBarItem> items;
  const int colours[5][3] = {{230, 120, 90}, {90, 160, 220}, {120, 190, 110}, {240, 200, 80}, {170, 120, 210}};
  for (const auto& c : colours) items.push_back(channelPicture(c[0], c[1], c[2], CGSizeMake(60, 60)));
  items.push_back(UIImage::imageNamed("discuss_item_add.png"));
  strip->setItems(items);
  EXPECT_EQ(strip->contentSize().width, 6 * 70 + 40 - 10);
  EXPECT_EQ(strip->contentOffset().x, 450 - 320) << "the end is in view";
  EXPECT_EQ(strip->buttons()[1]->frame(), CGRectMake(90, 20, 60, 60));

  ui.window().addSubview(strip);
  ui.tap(*strip->buttons()[5]);
  ui.advance(0.3);
  EXPECT_EQ(events->pressed, (std::vector<std::pair<int64_t, int64_t>>{{5, 2}}));
}

TEST_F(ChannelBarViewTest, AnHttpsPictureLoadsFromTheCacheAndAnUnknownAddressKeepsNoPicture) {
  const std::string secure = "https://127.0.0.1:9/group/strip-secure.png";
  auto cached = channelPicture(90, 160, 220, CGSizeMake(120, 80));
  ASSERT_TRUE(ImageCache::sharedImageCache().storeImage(cached, secure, ImageCacheStore::DiskOnly));
  auto strip = ChannelBarView::create(CGRectMake(0, 300, 320, 100), 2);
  strip->setBtnWidth(60);
  strip->setItems(std::vector<ChannelBarItem>{std::string(secure), std::string("ftp://x/y.png"), std::monostate{}});
  ASSERT_EQ(strip->buttons().size(), 3u);
  EXPECT_EQ(strip->buttons()[0]->imageForState(UIControlStateNormal),
            UIImage::imageNamed("group_topic_image_placeholder.png"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return strip->buttons()[0]->imageForState(UIControlStateNormal) !=
           UIImage::imageNamed("group_topic_image_placeholder.png");
  }));
  // Scaled so that the short side is the button's side.
  EXPECT_EQ(strip->buttons()[0]->imageForState(UIControlStateNormal)->size(), CGSizeMake(90, 60));
  EXPECT_EQ(strip->buttons()[1]->imageForState(UIControlStateNormal), nullptr);
  EXPECT_EQ(strip->buttons()[2]->imageForState(UIControlStateNormal), nullptr);
  ImageCache::sharedImageCache().removeImageForKey(secure);
}

TEST_F(ChannelBarViewTest, TheTabBarSelectsQuietlyFromOutsideAndAPressedSelectedTabReportsNothing) {
  auto tabs = ChannelBarView::create(CGRectMake(0, 100, 320, 40), 0);
  tabs->setBarDelegate(events);
  tabs->setItems(std::vector<ChannelBarItem>{std::string("全部"), std::string("阅读"), std::string("课程")});
  EXPECT_EQ(tabs->buttons()[2]->frame(), CGRectMake(100, 7, 50, 26));
  EXPECT_EQ(tabs->contentSize().width, 150);
  ui.window().addSubview(tabs);
  tabs->setSelected(0);
  EXPECT_TRUE(tabs->buttons()[0]->isSelected());
  EXPECT_TRUE(events->pressed.empty());
  ui.tap(*tabs->buttons()[0]);
  ui.tap(*tabs->buttons()[1]);
  ui.advance(0.3);
  EXPECT_TRUE(tabs->buttons()[0]->isSelected()) << "阅读 never takes the selection";
  ui.tap(*tabs->buttons()[2]);
  ui.advance(0.3);
  EXPECT_TRUE(tabs->buttons()[2]->isSelected());
  EXPECT_FALSE(tabs->buttons()[0]->isSelected());
  EXPECT_EQ(events->pressed, (std::vector<std::pair<int64_t, int64_t>>{{1, 0}, {2, 0}}));
}
