/*
 * Keeps one page-sized 24-bit bitmap filled with either the colour or the tiled picture. Settings
 * may arrive before the bitmap exists: they are stored, the fill functions refuse to draw, and
 * Resize later paints what was stored. m_usePicture records which of the two was drawn last.
 */
#include "app/epub/data/engine/EbookBackground.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

int EbookBackground::Resize(int width, int height) {
  if (m_bitmap.Init(width, height) != 1) return 0;
  Rebuild();
  return 1;
}

void EbookBackground::Rebuild() {
  const bool picture = m_path.size() >= 4 && MakeBackgroudImage(m_path);
  if (!picture) MakeBackgroudImage(m_colour);
  m_usePicture = picture;
}

void EbookBackground::Reset() {
  m_colour = {255, 255, 255, 0};
  m_path.clear();
  m_usePicture = false;
}

void EbookBackground::SetClrBackG(tagmyRGBQUAD colour) {
  // The picture's path is kept, so EableBG(true) or the next Resize brings the picture back over
  // this colour.
  m_colour = colour;
  MakeBackgroudImage(colour);
  m_usePicture = false;
}

int EbookBackground::SetBgFilePath(const std::string& path) {
  if (path.empty() || path.size() > kMaxPathBytes) return 0;
  m_path = path;
  return EableBG(true);
}

int EbookBackground::EableBG(bool on) {
  if (m_bitmap.GetBMP() == nullptr) return 1;
  if (!on) {
    MakeBackgroudImage(m_colour);
    m_usePicture = false;
    return 1;
  }
  // The picture is checked in full before a pixel is written, so on failure the bitmap and
  // m_usePicture stay as they were.
  if (m_path.size() < 4 || !MakeBackgroudImage(m_path)) return 0;
  m_usePicture = true;
  return 1;
}

bool EbookBackground::MakeBackgroudImage(tagmyRGBQUAD colour) {
  if (m_bitmap.GetBMP() == nullptr) return false;
  // One row is coloured pixel by pixel; the others are copies of it.
  uint8_t* first = m_bitmap.GetBits(0);
  for (int x = 0; x < m_bitmap.GetWidth(); ++x) {
    first[3 * x] = colour.rgbBlue;
    first[3 * x + 1] = colour.rgbGreen;
    first[3 * x + 2] = colour.rgbRed;
  }
  // Three bytes per pixel in blue, green, red order; padding beyond them is not touched.
  const size_t rowBytes = size_t(m_bitmap.GetWidth()) * 3;
  for (int row = 1; row < m_bitmap.GetHeight(); ++row) std::memcpy(m_bitmap.GetBits(row), first, rowBytes);
  return true;
}

bool EbookBackground::MakeBackgroudImage(const std::string& path) {
  if (m_bitmap.GetBMP() == nullptr) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::unique_ptr<SZImageBase> picture = SZImageBase::FromBMPFile(bytes);
  // The size must be positive because it divides in the tiling below.
  if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return false;
  const int width = picture->GetWidth();
  const int height = picture->GetHeight();
  for (int row = 0; row < m_bitmap.GetHeight(); ++row) {
    uint8_t* p = m_bitmap.GetBits(row);
    for (int x = 0; x < m_bitmap.GetWidth(); ++x, p += 3) {
      // The remainder repeats the picture: with a width of 100, page column 250 shows picture
      // column 50. The lowest byte of the value is stored first.
      const uint32_t value = picture->GetOriPixel(x % width, row % height);
      p[0] = uint8_t(value);
      p[1] = uint8_t(value >> 8);
      p[2] = uint8_t(value >> 16);
    }
  }
  return true;
}
