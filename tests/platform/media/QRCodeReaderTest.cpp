// QR codes found in still pictures.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeReader.h"

namespace {

// The code of `text` drawn black on white, `module` pixels a module, with a quiet
// zone of four modules, at (left, top) of a white ARGB picture.
void drawQRCode(PixelBuffer& picture, const std::string& text, int left, int top, int module) {
  QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  ASSERT_NE(code, nullptr);
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x) {
      if (!(code->data[y * code->width + x] & 1)) continue;
      for (int dy = 0; dy < module; ++dy)
        for (int dx = 0; dx < module; ++dx)
          picture.row(top + (y + 4) * module + dy)[left + (x + 4) * module + dx] = 0xff000000u;
    }
  QRcode_free(code);
}

PixelBuffer whitePicture(int width, int height) {
  auto picture = PixelBuffer::create(width, height);
  EXPECT_TRUE(picture.has_value());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture->row(y)[x] = 0xffffffffu;
  return std::move(*picture);
}

}  // namespace

TEST(QRCodeReaderTest, FindsTheTextsOfEveryCodeInAPicture) {
  auto picture = whitePicture(400, 200);
  drawQRCode(picture, "https://example.test/join?c=1001", 0, 0, 4);
  drawQRCode(picture, "二维码 text", 210, 10, 4);
  auto texts = QRCodeReader::decodedTexts(picture.view());
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"https://example.test/join?c=1001", "二维码 text"}));
}

TEST(QRCodeReaderTest, APictureWithoutACodeOrWithoutPixelsGivesNothing) {
  auto plain = whitePicture(120, 80);
  for (int x = 10; x < 110; x += 6)
    for (int y = 20; y < 60; ++y) plain.row(y)[x] = 0xff000000u;  // bars, but no QR code
  EXPECT_TRUE(QRCodeReader::decodedTexts(plain.view()).empty());
  EXPECT_TRUE(QRCodeReader::decodedTexts(PixelView{}).empty());
  EXPECT_TRUE(QRCodeReader::decodedTexts(nullptr, 10, 10).empty());
  // Transparent pixels read as white: a code on a clear background is found.
  auto clear = PixelBuffer::create(200, 200);
  ASSERT_TRUE(clear.has_value());
  drawQRCode(*clear, "http://example.test/a", 0, 0, 4);
  EXPECT_EQ(QRCodeReader::decodedTexts(clear->view()), std::vector<std::string>{"http://example.test/a"});
}
