/*
 * Checks the table row that shows an invite code as a QR picture above a hint with one tappable
 * word. The picture is decoded again, so the test proves what a scanner would read and not just
 * that an image exists. Touches at computed places then show which part of the row starts the
 * download.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/me/screens/TwoDimensionCodeTableViewCell.h"
#include "platform/media/QRCodeReader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace qr_row_test {

// The row's picture read on white, as the row shows it.
std::vector<std::string> qrRowTexts(const UIImage& image) {
  // The width serves for both directions, so the picture has to be square.
  const int side = image.pixelWidth();
  std::vector<uint8_t> grey(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const auto pixel = image.pixelAt(x, y);
      // A fully clear pixel has no useful colour of its own and counts as white; for the others
      // the red channel is the grey value.
      grey[static_cast<size_t>(y) * side + x] = pixel.a == 0 ? 255 : pixel.r;
    }
  return QRCodeReader::decodedTexts(grey.data(), side, side);
}

TEST(TwoDimensionCodeTableViewCellTest, TheCodeCarriesThePrefixAndOnlyTheHighlightedWordOpensTheDownload) {
  UIDriver ui;
  auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568));
  ui.window().addSubview(table);
  auto cell = TwoDimensionCodeTableViewCell::cellWithTableView(*table);
  // The row is placed by hand at y 40, which is why 40 is added to the label's position below.
  cell->setFrame(CGRectMake(0, 40, 320, TwoDimensionCodeTableViewCell::kRowHeight));
  table->addSubview(cell);
  int downloads = 0;
  cell->setDownLoadBlock([&] { ++downloads; });
  EXPECT_EQ(cell->codeButton().backgroundImageForState(UIControlStateNormal), nullptr) << "no code, no picture";
  cell->setQrCode("QM7Y2K");
  cell->layoutIfNeeded();
  const auto picture = cell->codeButton().backgroundImageForState(UIControlStateNormal);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixelAt(0, 0).a, 0) << "a clear quiet zone";
  const auto texts = qrRowTexts(*picture);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "userInviteCodeQR:QM7Y2K");
  EXPECT_EQ(cell->codeButton().frame(), CGRectMake(60, 0, 200, 200));
  EXPECT_EQ(cell->hintLabel().text(), TwoDimensionCodeTableViewCell::kHint);

  const CGRect label = cell->hintLabel().frame();
  // Treats the label as 16 characters of equal width, so 3.5 widths from its left edge is the
  // middle of the fourth.
  const double character = label.size.width / 16;
  const double y = 40 + label.origin.y + label.size.height / 2;
  struct Touch {
    double x, y;
    int downloads;
  };
  // The expected number is a running total. The picture and the start of the hint leave it at 0,
  // the fourth character makes it 1, and the touch at 10 widths adds nothing.
  for (const Touch& t : {Touch{160, 140, 0}, Touch{label.origin.x + character, y, 0},
                         Touch{label.origin.x + character * 3.5, y, 1}, Touch{label.origin.x + character * 10, y, 1}}) {
    ui.tap(CGPointMake(t.x, t.y));
    ui.advance(0.1);
    EXPECT_EQ(downloads, t.downloads) << t.x << "," << t.y;
  }
}

}  // namespace qr_row_test
