#pragma once

#include <cstdint>
#include <vector>

#include "app/pagebook/data/englib/CpdgFile.h"

class KitImage;

// Turns the bytes of one page file into a picture: the compressed image a JPEG page
// holds, as it is (the raw decode), or the page's pixels as an image-kit picture
// (the bitmap decode). A version-2 page with embedded pictures comes out at two
// thirds of its size: the bi-level base scaled by area into grey, with the pictures
// over it. Every size is checked against the picture decoders' limits before
// anything is allocated for it.
class CpdgParser {
 public:
  // The page's width is cut down to a multiple of this (the rightmost pixels go).
  static constexpr int32_t kWidthMultiple = 32;

  CpdgParser();
  virtual ~CpdgParser();
  CpdgParser(const CpdgParser&) = delete;
  CpdgParser& operator=(const CpdgParser&) = delete;

  // The raw decode: 1 with the picture's bytes in `out`, or 0.
  int parserPdgEx(const uint8_t* bytes, int64_t length, std::vector<uint8_t>& out);
  // The bitmap decode: 1 with the picture in `image`, or 0.
  int parserPdgEx(const uint8_t* bytes, int64_t length, KitImage& image);
  // The exception code of the engine whose page failed (0 when none reported one).
  int32_t lastError() const { return m_nLastError; }

  // Callbacks of the stream; they do nothing.
  virtual void mOnProgress(int64_t handle, int64_t value);
  virtual void mOnBeginTransfer(int64_t handle, int64_t value);
  virtual void mOnTransfering(int64_t handle, int64_t value);
  virtual void mOnEndTransfer(int64_t handle, int64_t value);
  virtual void mOnException(int64_t handle, int64_t value);

 private:
  // The page of `bytes` opened, its engine handed to `read` (with the page's handle)
  // for the result, and the page closed; 0 without bytes, page or engine.
  template <class Read>
  int readPage(const uint8_t* bytes, int64_t length, Read read);
  int mixPictures(int64_t handle, int64_t pageLength, int32_t count, int32_t width, int32_t height, KitImage& image);

  CpdgFile m_file;
  CpdgFile m_pictureFile;
  int32_t m_nLastError = 0;
};
