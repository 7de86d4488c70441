// QR codes made from texts, read back by the camera's code detector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/BarcodeDetector.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeImage.h"

// The detector has to return exactly one QR code with the same text, so neither the scaling nor
// the margin may spoil a read.
TEST(QRCodeImageTest, APictureAtEveryDensityReadsBackAsItsText) {
  const std::string group = "GROUP:http://m.test/other/app/10050.html?d=" + std::string(64, 'a') + "0123456789abcdef";
  // The group text is 123 bytes long, tried at 156 pixels and at two and three times that. The
  // last row covers UTF-8: three characters, nine bytes.
  for (const auto& [text, side] : std::vector<std::pair<std::string, int>>{
           {group, 156}, {group, 312}, {group, 468}, {"userInfoQR:25376", 156}, {"二维码", 100}}) {
    SCOPED_TRACE(text + " at " + std::to_string(side));
    const auto picture = QRCodeImage::pictureForText(text, side);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), side);
    EXPECT_EQ(picture->height(), side);
    EXPECT_EQ(picture->row(0)[0], 0xffffffffu);  // the quiet zone
    EXPECT_EQ(BarcodeDetector::detect(picture->view(), {BarcodeType::QR}),
              (std::vector<DetectedBarcode>{{BarcodeType::QR, text}}));
  }
}

TEST(QRCodeImageTest, TextsAndSidesThatGiveNoPicture) {
  EXPECT_FALSE(QRCodeImage::pictureForText("", 156));
  // Lowercase letters need byte mode, where version 40 holds at most 2953 bytes.
  EXPECT_FALSE(QRCodeImage::pictureForText(std::string(3000, 'x'), 1000));  // over a version-40 code
  EXPECT_FALSE(QRCodeImage::pictureForText("userInfoQR:1", 28));            // 21 + 8 modules
  // The smallest side that works: 29 pixels for 29 modules, one pixel each.
  EXPECT_TRUE(QRCodeImage::pictureForText("userInfoQR:1", 29));
  EXPECT_FALSE(QRCodeImage::pictureForText("userInfoQR:1", 0));
}
