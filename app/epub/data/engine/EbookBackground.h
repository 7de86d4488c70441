#pragma once

#include <string>

#include "app/epub/data/engine/SZImage.h"

// The background every page is drawn on: a plain colour, or a BMP picture tiled
// over the page. A picture that cannot be read leaves the colour.
class EbookBackground {
 public:
  static constexpr size_t kMaxPathBytes = 255;

  // A bitmap of the page size, filled as the settings say: 1, or 0 when it cannot
  // be made.
  int Resize(int width, int height);
  // The colour, shown at once.
  void SetClrBackG(tagmyRGBQUAD colour);
  // The picture (at most kMaxPathBytes), shown at once once the bitmap is made: 1
  // when it shows.
  int SetBgFilePath(const std::string& path);
  // The picture on, or the colour: 1 when it shows (and before the bitmap is
  // made), 0 when the picture cannot be read.
  int EableBG(bool on);
  // The colour and picture back to white and none; the bitmap stays as it is
  // until it is made again.
  void Reset();
  const SZImageBit24& GetBackground() const { return m_bitmap; }
  // The colour (also under a picture).
  tagmyRGBQUAD GetColour() const { return m_colour; }
  bool IsBackgroundPicture() const { return m_usePicture; }

 private:
  // The picture when one is set and can be read, else the colour.
  void Rebuild();
  bool MakeBackgroudImage(tagmyRGBQUAD colour);
  bool MakeBackgroudImage(const std::string& path);

  SZImageBit24 m_bitmap;
  tagmyRGBQUAD m_colour{255, 255, 255, 0};
  std::string m_path;
  bool m_usePicture = false;
};
