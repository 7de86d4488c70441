#pragma once

#include <cstdint>
#include <memory>
#include <span>

class SZImageBase;

// Decodes a picture of a book into one of the engine's bitmaps with the image kit,
// whose rows already have the bitmap's layout (bottom row first; blue, green, red;
// padded to 4 bytes). Keeps the size and depth of the picture it read last.
class CReadImageFile {
 public:
  enum ImageType { kBmp = 1, kJpeg = 2, kPng = 3, kGif = 4, kOther = 5, kSvg = 6 };

  // 1 BMP ("BM"), 2 JPEG (FF then C0, C4, D8, D9, DA or FE), 3 PNG (its signature),
  // 4 GIF ("GIF"), 6 SVG (markup whose first kilobytes open an svg element), 5
  // anything else.
  static int GetImageType(std::span<const uint8_t> bytes);

  // Decodes `bytes` by their type (the kit tells other bytes apart itself; SVG is drawn
  // with librsvg at its own size, over the SVG background colour, into 24 bits): -1 without
  // bytes, for a picture that does not decode or is beyond the decoders' pixel cap.
  // With `infoOnly` only the size and depth are noted; otherwise `slot` receives a
  // bitmap of the picture's depth (1, 4, 8, 24 or 32 bits, the palette taken over),
  // or, for another depth, the bitmap already in the slot is used (none: -1). 0 on
  // success.
  int ReadImage(std::span<const uint8_t> bytes, std::unique_ptr<SZImageBase>& slot, bool infoOnly);

  // Decodes for drawing at `width` × `height`: a JPEG may come out smaller than its
  // own size, never smaller than that (libjpeg's scaled decoding), into 24 bits; every
  // other picture as ReadImage gives it. The width and height noted are the decoded
  // ones.
  int ReadImageToDraw(std::span<const uint8_t> bytes, std::unique_ptr<SZImageBase>& slot, int width, int height);
  // The picture's size alone, from its header (SVG: its width and height or viewBox),
  // as ReadImage would give it, without decoding its pixels: 0, or -1 for bytes that
  // are no picture of a known kind or too large. The depth is not known then (0).
  int ReadSize(std::span<const uint8_t> bytes);

  // What an SVG picture's transparent parts show: the page's colour where it is drawn
  // (white until set), so that a drawing on a dark page is no white box.
  void SetSvgBackground(uint8_t red, uint8_t green, uint8_t blue) { m_svgBackground = {red, green, blue}; }

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetBitCount() const { return m_bitCount; }

 private:
  int ReadSvg(std::span<const uint8_t> bytes, std::unique_ptr<SZImageBase>& slot, bool infoOnly);

  int m_width = 0;
  int m_height = 0;
  int m_bitCount = 0;
  struct Colour {
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
  } m_svgBackground;
};
