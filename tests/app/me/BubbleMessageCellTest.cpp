/*
 * Checks the geometry, height rules and menu actions of chat bubble cells against exact point
 * values. A cell is created with its direction, style, avatar and media kind, then given a text or
 * picture, and only after that are its frames read. The static height functions are tested beside
 * the cells, since a row's height is worked out without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/me/BubbleMessageCell.h"
#include "app/me/BubbleView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace bubble_cell_test {

class BubbleMessageCellTest : public ::testing::Test {
 protected:
  // The expected numbers assume a screen 320 points wide, so the profile is set before a test body
  // builds any cell. It is shared state, and TearDown resets it so that later tests do not inherit
  // it.
  void SetUp() override { DeviceProfile::setCurrent(DeviceProfile::iPhone5S()); }
  void TearDown() override { DeviceProfile::reset(); }
};

// The width is 320 * 3 / 5 = 192, and the height keeps the picture's proportions: 192 * 300 / 400
// = 144. A row adds 12 points around the bubble, giving 156, and a timestamp adds 14.5 more,
// giving 170.5.
TEST_F(BubbleMessageCellTest, AnIncomingPictureTakesThreeFifthsOfTheScreen) {
  auto picture = UIImage::imageWithPixelSize(400, 300);
  auto cell = BubbleMessageCell::create(BubbleView::kBubbleIncoming, BubbleView::kBubbleStyleDefault,
                                        BubbleMessageCell::kAvatarNone, BubbleView::kBubbleMediaPicture, false, "p");
  cell->setMedia(picture);
  const CGRect bubble = cell->bubbleFrame();
  EXPECT_DOUBLE_EQ(bubble.origin.x, 10);
  EXPECT_DOUBLE_EQ(bubble.origin.y, 8);
  EXPECT_DOUBLE_EQ(bubble.size.width, 192);
  EXPECT_DOUBLE_EQ(bubble.size.height, 144);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(picture, false, true), 156);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(picture, true, false), 170.5);
  // Nothing that is a picture leaves the bubble as it was.
  cell->setMedia(nullptr);
  EXPECT_EQ(cell->bubbleView().data(), picture);
}

// The minimum of 50 is applied before the timestamp's 14.5 is added. A 400 by 10 picture scales to
// 4.8 points, or 16.8 with the margins, so the avatar raises it to 50 and the timestamp makes it
// 64.5. Taking the minimum last would give 50 in both cases.
TEST_F(BubbleMessageCellTest, RowsWithAvatarsAreNeverLowerThanTheAvatar) {
  auto thin = UIImage::imageWithPixelSize(400, 10);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(thin, false, true), 50);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(thin, true, true), 64.5);
  EXPECT_LT(BubbleMessageCell::neededHeightForImage(thin, false, false), 50);
  EXPECT_GE(BubbleMessageCell::neededHeightForText("a", false, true), 50);
  EXPECT_DOUBLE_EQ(BubbleMessageCell::neededHeightForImage(nullptr, false, false), 12) << "no picture, no bubble";
}

// The two counts follow different rules. numberOfLines goes by line breaks and gives one more than
// the lines of a non-empty text, whatever its length. numberOfLinesForMessage goes by length: 33
// characters still fit one line, the 34th starts a second, and a line break alone adds none.
TEST_F(BubbleMessageCellTest, LineCountsOfTexts) {
  struct Case {
    std::string text;
    int lines;
    int linesForMessage;
  };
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
  // These are assertions because the lines below dereference the avatar.
  ASSERT_NE(cell->avatarImageView(), nullptr);
  ASSERT_NE(cell->timestampLabel(), nullptr);
  EXPECT_DOUBLE_EQ(cell->avatarImageView()->frame().origin.x, content.width - 50);
  EXPECT_DOUBLE_EQ(cell->bubbleView().frame().origin.x, 4);
  EXPECT_DOUBLE_EQ(cell->bubbleView().frame().origin.y, 14);
  const CGRect bubble = cell->bubbleFrame();
  EXPECT_NEAR(bubble.origin.x + bubble.size.width, cell->bubbleView().bounds().size.width, 1) << "right-aligned";

  // bubbleFrame is relative to the bubble view, so the view's own origin is added before comparing
  // with the spinner and the error mark, which are placed in the cell's coordinates.
  const double bubbleLeft = bubble.origin.x + cell->bubbleView().frame().origin.x;
  const double bubbleMiddle = bubble.origin.y + cell->bubbleView().frame().origin.y + bubble.size.height / 2;
  cell->startUpload();
  const CGRect spinner = cell->uploadIndicator().frame();
  EXPECT_EQ(cell->uploadIndicator().superview(), cell.get());
  // The spinner's right edge ends 10 points before the bubble.
  EXPECT_DOUBLE_EQ(spinner.origin.x + spinner.size.width + 10, bubbleLeft);
  EXPECT_DOUBLE_EQ(spinner.origin.y + spinner.size.height / 2, bubbleMiddle);
  cell->stopUpload();
  // Stopping takes the spinner out of the view tree, so its frame is read while the upload is
  // still running.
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
  // The media kind given to create decides which action is offered, and the two exclude each
  // other.
  EXPECT_TRUE(text->canPerformAction("copy:", nullptr));
  EXPECT_FALSE(text->canPerformAction("saveImage:", nullptr));
  EXPECT_FALSE(picture->canPerformAction("copy:", nullptr));
  EXPECT_TRUE(picture->canPerformAction("saveImage:", nullptr));
}

}  // namespace bubble_cell_test
