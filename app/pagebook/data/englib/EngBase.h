#pragma once

#include <cstdint>

class StreamFile;
struct tagPDGImageHeaderShort;

// The common interface of the page engines. An engine reads one page file through
// its page source and delivers the page as pixel rows; every operation reports
// failure by its result (0 or nothing), never by throwing.
class EngBase {
 public:
  // Engine types.
  static constexpr int32_t kTypeV1 = 1;
  static constexpr int32_t kTypeV2 = 2;
  static constexpr int32_t kTypeJpegWithHeader = 6;
  static constexpr int32_t kTypeJpeg = 9;

  EngBase(StreamFile* source, int64_t handle, int32_t type) : m_pSource(source), m_hFile(handle), m_nType(type) {}
  virtual ~EngBase() = default;
  EngBase(const EngBase&) = delete;
  EngBase& operator=(const EngBase&) = delete;

  // The next pixel row into `buffer` (getLineBufLen bytes); 1 or 0.
  virtual int readLine(uint8_t*) { return 0; }
  // The whole page into `buffer` (getAllBufLen bytes), bottom row first; 1 or 0.
  virtual int readAll(uint8_t*) { return 0; }
  virtual int32_t getLineBufLen() { return 0; }
  virtual int32_t getAllBufLen() { return 0; }
  virtual void reset() {}
  virtual int32_t getImageNum() { return m_nImageNum; }
  // All image records into `records` (getImageNum entries); 1 or 0.
  virtual int getImageInfo(tagPDGImageHeaderShort*) { return 0; }
  virtual int32_t getWidth() { return m_nWidth; }
  virtual int32_t getHeight() { return m_nHeight; }
  virtual int32_t getType() { return m_nType; }
  virtual int32_t getBitdepth() { return 0; }
  // The failure code, for the caller to read after a failure.
  virtual int32_t getException() { return m_nException; }
  // Reads and checks the header; sets width, height and state; prepares decoding.
  virtual int parseHeader() { return 0; }

  // 1 once the header is parsed.
  int32_t state() const { return m_nState; }

 protected:
  StreamFile* m_pSource;
  int64_t m_hFile;
  int32_t m_nType;
  int32_t m_nImageNum = 0;
  int32_t m_nState = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nException = 0;
};
