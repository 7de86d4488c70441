#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class StreamFile;

// A thin row reader over libjpeg for JPEG-coded pages: each row comes out as 3 bytes
// per pixel, blue, green, red (greyscale samples in all three). A library error or
// warning (a truncated or corrupt stream) ends the page: no further row comes.
class JpegFile {
 public:
  static constexpr int kBlockSize = 4096;
  // The most the row reader reads ahead (the rest of the stream when it is shorter):
  // libjpeg-turbo takes its fast Huffman path only while a whole MCU's worst case, a
  // few kilobytes, is buffered, so short blocks would slow every page down.
  static constexpr int kReadAhead = 256 * kBlockSize;

  JpegFile();
  ~JpegFile();
  JpegFile(const JpegFile&) = delete;
  JpegFile& operator=(const JpegFile&) = delete;

  // Starts decoding the stream at the source's position: 1 or 0. Only greyscale and
  // three-component pictures within the image decoders' size limit are accepted.
  int Open_Image(StreamFile* source, int64_t handle);
  // Reads the rest of the stream whole into `buffer`: 0 when it would exceed
  // `length`, which then becomes the number of bytes read.
  int Open_Image(StreamFile* source, int64_t handle, std::vector<uint8_t>& buffer, int64_t& length);
  // The next row (3 × width bytes), or nothing.
  const uint8_t* ReadLine();
  // The next row straight into `row` (3 × width bytes): 1, or 0 when none comes.
  int ReadLine(uint8_t* row);
  int32_t getWidth() const;
  int32_t getHeight() const;
  void Close_Image();

  // 1 while a decompression is open or the whole stream has been read.
  int opened() const { return m_nOpened; }
  // The library's text of its last error.
  const char* message() const { return m_szMessage; }

 private:
  struct Decoder;
  std::unique_ptr<Decoder> m_pDecoder;
  int m_nOpened = 0;
  char m_szMessage[200] = {};
};
