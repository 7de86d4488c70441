#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/pagebook/data/englib/EngBase.h"
#include "app/pagebook/data/englib/JpegFile.h"
#include "app/pagebook/data/englib/PdgHeaders.h"

// The engine of JPEG-coded pages: a bare JPEG file (type 9) or a JPEG stream behind
// the 140-byte page header (type 6). In line mode it decodes rows of 24-bit pixels
// (blue, green, red); in whole-stream mode (a page with header only) it hands the
// JPEG stream back whole for the image decoder, and getWidth answers kWholeStream.
class jpegEng : public EngBase {
 public:
  static constexpr int32_t kWholeStream = 888888;

  // Reads the first 12 bytes to tell the two kinds apart; a bare JPEG file's reader
  // is opened at once.
  static std::unique_ptr<jpegEng> newAJpegEng(StreamFile* source, int64_t handle);
  ~jpegEng() override;

  // Set before parseHeader: hand the stream back whole instead of decoding rows.
  void setWholeStream(bool whole) { m_bWholeStream = whole; }
  bool wholeStream() const { return m_bWholeStream; }

  int parseHeader() override;
  int32_t getWidth() override;
  int32_t getHeight() override;
  int32_t getLineBufLen() override;
  int readLine(uint8_t* buffer) override;
  int32_t getBitdepth() override { return 24; }

 private:
  jpegEng(StreamFile* source, int64_t handle);

  JpegFile m_jpeg;
  std::vector<uint8_t> m_stream;  // the whole stream, in whole-stream mode
  bool m_bStreamHeld = false;
  int64_t m_nFileLength = 0;
  bool m_bWholeStream = false;
  std::unique_ptr<tagPDGFileHeader> m_pFileHeader;  // none for a bare JPEG file
  std::unique_ptr<tagPDGInfoHeader> m_pInfoHeader;
};
