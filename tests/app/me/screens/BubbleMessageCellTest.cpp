/*
 * Checks the sizes, row heights, avatars, timestamps and menu actions of BubbleMessageCell, along
 * with the line counting of BubbleView. A test builds its cell through create(), feeds it a text,
 * picture or avatar and compares the resulting frames and texts with exact numbers. Those numbers
 * hold for the 320 point wide iPhone 5S profile that the fixture sets before each test. Row
 * heights come from static functions that need no cell, so they have to agree with what a real
 * cell lays out.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/me/screens/BubbleMessageCell.h"
#include "app/me/screens/BubbleView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace bubble_cell_test {

// The device profile is shared by the whole process, so it is reset after each test. Otherwise the
// locale and time zone changed in one test would leak into the next.
class BubbleMessageCellTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceProfile::setCurrent(DeviceProfile::iPhone5S()); }
  void TearDown() override { DeviceProfile::reset(); }
};

TEST_F(BubbleMessageCellTest, AnIncomingPictureTakesThreeFifthsOfTheScreen) {
  auto picture = UIImage::imageWithPixelSize(400, 300);
  auto cell = BubbleMessageCell::create(BubbleView::kBubbleIncoming, BubbleView::kBubbleStyleDefault,
                                        BubbleMessageCell::kAvatarNone, BubbleView::kBubbleMediaPicture, false, "p");
  cell->setMedia(picture);
  const CGRect bubble = cell->bubbleFrame();
  EXPECT_DOUBLE_EQ(bubble.origin.x, 10);
  EXPECT_DOUBLE_EQ(bubble.origin.y, 8);
  // Three fifths of 320 is 192, and the picture keeps its proportions: 192 * 300 / 400 = 144.
  EXPECT_DOUBLE_EQ(bubble.size.width, 192);
  EXPECT_DOUBLE_EQ(bubble.size.height, 144);
  // The row adds 12 to the bubble's 144. A timestamp, the second argument, adds another 14.5,
  // which gives 170.5 below.
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(picture, false, true), 156);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(picture, true, false), 170.5);
  // Nothing that is a picture leaves the bubble as it was.
  cell->setMedia(nullptr);
  EXPECT_EQ(cell->bubbleView().data(), picture);
}

TEST_F(BubbleMessageCellTest, RowsWithAvatarsAreNeverLowerThanTheAvatar) {
  // Scaled to a width of 192 this picture is only 4.8 high, so its row without an avatar comes to
  // 16.8, well under the avatar's minimum of 50.
  auto thin = UIImage::imageWithPixelSize(400, 10);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(thin, false, true), 50);
  // The timestamp's 14.5 is added to the minimum of 50 and not absorbed by it.
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(thin, true, true), 64.5);
  EXPECT_LT(BubbleMessageCell::neededHeightForImage(thin, false, false), 50);
  EXPECT_GE(BubbleMessageCell::neededHeightForText("a", false, true), 50);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(nullptr, false, false), 12) << "no picture, no bubble";
}

// Avatars come outlined: a circle for style 0, a square for style 1, on a canvas
// 15 % wider than the diameter; the timestamp is the locale's medium date and
// short time.
TEST_F(BubbleMessageCellTest, AvatarsAreOutlinedCirclesOrSquaresAndTimesFollowTheLocale) {
  // The source is plain red so that the pixel checks can recognise the picture by its colour: full
  // red and no green.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(20, 20), true, 1);
  UIGraphicsGetCurrentContext()->setFillColor(UIColor::redColor());
  UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 20, 20));
  const auto red = UIGraphicsTakeImageAndEndImageContext();
  ASSERT_TRUE(red);
  struct Case {
    int style;
    bool cornerOfTheSquareShown;  // the picture reaches the square's corners
  };
  for (const Case& c : {Case{BubbleMessageCell::kAvatarCircle, false}, Case{BubbleMessageCell::kAvatarSquare, true}}) {
    SCOPED_TRACE(c.style);
    auto cell = BubbleMessageCell::create(BubbleView::kBubbleIncoming, BubbleView::kBubbleStyleDefault, c.style,
                                          BubbleView::kBubbleMediaText, false, "a");
    cell->setAvatarImage(red);
    const auto avatar = cell->avatarImageView()->image();
    ASSERT_TRUE(avatar);
    // A diameter of 50 widened by 15 % is 57.5.
    EXPECT_DOUBLE_EQ(avatar->size().width, 57.5);
    EXPECT_DOUBLE_EQ(avatar->size().height, 57.5);
    // Takes a position in points and multiplies it by the image's scale, because pixelAt counts
    // pixels. Without this the samples would land elsewhere on an image with a scale other than 1.
    const auto pixel = [&](double x, double y) {
      return avatar->pixelAt(static_cast<int>(x * avatar->scale()), static_cast<int>(y * avatar->scale()));
    };
    EXPECT_EQ(pixel(1, 1).a, 0) << "the canvas stays clear outside the outline";
    const UIImage::RGBA centre = pixel(30, 30);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    const UIImage::RGBA corner = pixel(8.5, 8.5);  // inside the square at (7.5, 7.5), outside its circle
    // For the square the sample has to be the red picture. For the circle it may be clear or have
    // another colour, as long as it is not the picture.
    EXPECT_EQ(corner.a != 0 && corner.r == 255 && corner.g == 0, c.cornerOfTheSquareShown);
  }
  auto bare = BubbleMessageCell::create(BubbleView::kBubbleIncoming, BubbleView::kBubbleStyleDefault,
                                        BubbleMessageCell::kAvatarNone, BubbleView::kBubbleMediaText, true, "b");
  bare->setAvatarImage(red);
  EXPECT_EQ(bare->avatarImageView(), nullptr);

  // 2015-03-01 13:05 in Shanghai.
  DeviceProfile profile = DeviceProfile::iPhone5S();
  // The instant is 05:05 UTC, so the fixed zone eight hours ahead gives 13:05 whatever zone the
  // machine uses. Date and time are looked up as parts of the text, which leaves separators and
  // the AM or PM mark open. "1:05" does not occur in "13:05", so the English case really needs the
  // 12-hour form.
  for (const auto& [locale, date, time] :
       {std::tuple{"zh_CN", "2015年3月1日", "13:05"}, std::tuple{"en_US", "Mar 1, 2015", "1:05"}}) {
    profile.localeIdentifier = locale;
    profile.timeZoneIdentifier = "Asia/Shanghai";
    DeviceProfile::setCurrent(profile);
    bare->setTimestamp(1425186300);
    const std::string shown = bare->timestampLabel()->text();
    EXPECT_NE(shown.find(date), std::string::npos) << locale << ": " << shown;
    EXPECT_NE(shown.find(time), std::string::npos) << locale << ": " << shown;
  }
}

TEST_F(BubbleMessageCellTest, LineCountsOfTexts) {
  struct Case {
    std::string text;
    int lines;
    int linesForMessage;
  };
  // numberOfLines gives one more than the number of pieces between line breaks, so "a\nb" gives 3,
  // and it ignores length; the empty text is the exception with 1. numberOfLinesForMessage goes by
  // length alone at 33 characters a line, so 33 fit on one line, 34 need two, and the line break
  // in "a\nb" adds none.
  const std::vector<Case> cases = {
      {"", 1, 1},
      {"a", 2, 1},
      {"a\nb", 3, 1},
      {std::string(34, 'x'), 2, 2},
      {std::string(33, 'x'), 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BubbleView::numberOfLines(c.text), c.lines) << c.text;
    EXPECT_EQ(BubbleView::numberOfLinesForMessage(c.text), c.linesForMessage) << c.text;
  }
}

TEST_F(BubbleMessageCellTest, AnOutgoingTextRowPutsTheAvatarRightAndTheMarksLeftOfTheBubble) {
  auto cell = BubbleMessageCell::create(BubbleView::kBubbleOutgoing, BubbleView::kBubbleStyleFlat,
                                        BubbleMessageCell::kAvatarCircle, BubbleView::kBubbleMediaText, true, "t");
  cell->setMessage("hello there");
  const CGSize content = cell->contentView().bounds().size;
  ASSERT_NE(cell->avatarImageView(), nullptr);
  ASSERT_NE(cell->timestampLabel(), nullptr);
  EXPECT_DOUBLE_EQ(cell->avatarImageView()->frame().origin.x, content.width - 50);
  EXPECT_DOUBLE_EQ(cell->bubbleView().frame().origin.x, 4);
  EXPECT_DOUBLE_EQ(cell->bubbleView().frame().origin.y, 14);
  const CGRect bubble = cell->bubbleFrame();
  // bubbleFrame is relative to the bubble view, so the right edge is compared with that view's own
  // width.
  EXPECT_NEAR(bubble.origin.x + bubble.size.width, cell->bubbleView().bounds().size.width, 1) << "right-aligned";

  // Spinner and error mark are placed in the content view, so the bubble view's origin is added
  // before comparing positions.
  const double bubbleLeft = bubble.origin.x + cell->bubbleView().frame().origin.x;
  const double bubbleMiddle = bubble.origin.y + cell->bubbleView().frame().origin.y + bubble.size.height / 2;
  cell->startUpload();
  const CGRect spinner = cell->uploadIndicator().frame();
  EXPECT_EQ(cell->uploadIndicator().superview(), cell.get());
  EXPECT_DOUBLE_EQ(spinner.origin.x + spinner.size.width + 10, bubbleLeft);
  EXPECT_DOUBLE_EQ(spinner.origin.y + spinner.size.height / 2, bubbleMiddle);
  cell->stopUpload();
  // Stopping takes the spinner out of the view tree, while uploadIndicator() still returns it. The
  // error button behaves the same way.
  EXPECT_EQ(cell->uploadIndicator().superview(), nullptr);

  cell->showErrorButton();
  const CGRect mark = cell->errorButton().frame();
  EXPECT_DOUBLE_EQ(mark.origin.x, bubbleLeft - 30);
  EXPECT_DOUBLE_EQ(mark.origin.y + 10, bubbleMiddle);
  cell->hideErrorButton();
  EXPECT_EQ(cell->errorButton().superview(), nullptr);
}

TEST_F(BubbleMessageCellTest, TextsAreCopiedAndPicturesSaved) {
  auto text = BubbleMessageCell::create(BubbleView::kBubbleIncoming, BubbleView::kBubbleStyleDefault,
                                        BubbleMessageCell::kAvatarNone, BubbleView::kBubbleMediaText, false, "t");
  text->setMessage("copy me");
  auto picture = BubbleMessageCell::create(BubbleView::kBubbleIncoming, BubbleView::kBubbleStyleDefault,
                                           BubbleMessageCell::kAvatarNone, BubbleView::kBubbleMediaPicture, false, "p");
  picture->setMedia(UIImage::imageWithPixelSize(40, 30));
  // Which action is offered depends on the media type given to create(): a text can only be copied
  // and a picture only saved.
  EXPECT_TRUE(text->canPerformAction("copy:", nullptr));
  EXPECT_FALSE(text->canPerformAction("saveImage:", nullptr));
  EXPECT_FALSE(picture->canPerformAction("copy:", nullptr));
  EXPECT_TRUE(picture->canPerformAction("saveImage:", nullptr));
}

}  // namespace bubble_cell_test
