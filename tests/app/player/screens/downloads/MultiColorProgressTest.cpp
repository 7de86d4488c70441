// The downloads screen's storage bar: blocks by fraction in their colours, two
// titles centred in the halves, nothing while colours and fractions differ in number.
#include <gtest/gtest.h>

#include <memory>

#include "app/player/screens/downloads/MultiColorProgress.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewRendering.h"

namespace {

// The bar over an opaque white ground, drawn at scale 1.
std::shared_ptr<UIImage> storageBarPicture(const std::shared_ptr<MultiColorProgress>& bar) {
  auto ground = std::make_shared<UIView>(CGRectMake(0, 0, 320, 15));
  ground->setBackgroundColor(UIColor::whiteColor());
  ground->addSubview(bar);
  auto picture = UIViewSnapshot(*ground, 1);
  bar->removeFromSuperview();
  return picture;
}

const UIImage::RGBA kStorageWhite{255, 255, 255, 255};

TEST(MultiColorProgressTest, BlocksFollowTheFractionsAndTitlesSitInTheHalves) {
  auto bar = std::make_shared<MultiColorProgress>(CGRectMake(0, 0, 320, 15));
  bar->setColors({UIColor::colorWithRGB255(148, 151, 153), UIColor::colorWithRGB255(173, 176, 178),
                 UIColor::colorWithRGB255(198, 202, 204)});
  bar->setProgresses({0.25, 0.25, 0.5});
  auto plain = storageBarPicture(bar);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->pixelAt(40, 7), (UIImage::RGBA{148, 151, 153, 255}));
  EXPECT_EQ(plain->pixelAt(120, 7), (UIImage::RGBA{173, 176, 178, 255}));
  EXPECT_EQ(plain->pixelAt(300, 7), (UIImage::RGBA{198, 202, 204, 255}));

  // Two titles: white text about the centre of each half, nothing near the edges.
  bar->setTitles({"已用20.5G", "预用1.2G/剩余9.8G"});
  auto titled = storageBarPicture(bar);
  auto whiteIn = [&](int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x) {
      for (int y = 0; y < 15; ++y) count += titled->pixelAt(x, y).r > 240 && titled->pixelAt(x, y).b > 240;
    }
    return count;
  };
  EXPECT_GT(whiteIn(50, 110), 10);
  EXPECT_GT(whiteIn(200, 280), 10);
  EXPECT_EQ(whiteIn(0, 20), 0);
  EXPECT_EQ(whiteIn(300, 320), 0);

  // One title is not drawn; colours and fractions that differ in number draw nothing.
  bar->setTitles({"已用20.5G"});
  EXPECT_EQ(storageBarPicture(bar)->pixelAt(60, 7), (UIImage::RGBA{148, 151, 153, 255}));
  bar->setProgresses({0.5, 0.5});
  auto nothing = storageBarPicture(bar);
  EXPECT_EQ(nothing->pixelAt(40, 7), kStorageWhite);
  EXPECT_EQ(nothing->pixelAt(300, 7), kStorageWhite);
}

}  // namespace
