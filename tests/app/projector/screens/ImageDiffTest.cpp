// The frame record the capture's images build: the last frame held, a rotation
// starting a full one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/projector/screens/ImageDiff.h"
#include "platform/media/ImageDecoder.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewRendering.h"
#include "tests/app/projector/data/FrameData.h"

namespace {

class ImageDiffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImageDiff::sharedInstance().reset();
    ImageDiff::sharedInstance().setup();
  }
  void TearDown() override { ImageDiff::sharedInstance().reset(); }

  std::shared_ptr<UIImage> snapshot(double width, double height, const UIColor& color) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
    view->setBackgroundColor(color);
    return UIViewSnapshot(*view, 2);
  }
};

TEST_F(ImageDiffTest, TheRecordHoldsTheLastFrameAndARotationStartsAFullOne) {
  ImageDiff& builder = ImageDiff::sharedInstance();
  EXPECT_EQ(builder.diff(nullptr), nullptr);
  auto record = builder.diff(snapshot(60, 120, UIColor::colorWithRed(1, 0, 0)));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->symbolLength, 0);
  EXPECT_GT(record->indexLength, 0);
  EXPECT_EQ(size_t(record->indexLength), record->diffData.size());
  const auto fullFrame = record->diffData;

  // The same picture again leaves the record as it was.
  EXPECT_EQ(builder.diff(snapshot(60, 120, UIColor::colorWithRed(1, 0, 0)))->diffData, fullFrame);

  // Every tile changes: a tile frame of 100 entries.
  record = builder.diff(snapshot(60, 120, UIColor::colorWithRed(0, 0, 1)));
  EXPECT_EQ(record->symbolLength, 1200);
  EXPECT_EQ(record->symbolData.size(), 1200u);

  // Turned on its side: the differ starts again with a full frame of the new size.
  record = builder.diff(snapshot(120, 60, UIColor::colorWithRed(0, 0, 1)));
  EXPECT_EQ(record->symbolLength, 0);
  EXPECT_TRUE(record->symbolData.empty());
  const auto data = frameData(record->diffData.data(), record->diffData.size(), record->zip);
  auto decoded = ImageDecoder::decode(data);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels.width(), 240);
  EXPECT_EQ(decoded->pixels.height(), 120);

  // A new link asks for a full frame again.
  builder.requestFullFrame();
  EXPECT_EQ(builder.diff(snapshot(120, 60, UIColor::colorWithRed(0, 1, 0)))->symbolLength, 0);
}

}  // namespace
