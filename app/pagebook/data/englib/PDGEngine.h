#pragma once

#include <cstdint>
#include <memory>

#include "app/pagebook/data/englib/EngBase.h"

// The bi-level page decoder shared by both header versions. Coded rows use the
// two-dimensional codes of ITU-T T.4: every row is told by where its colour changes,
// relative to the row above, and is delivered as one bit per pixel, most
// significant bit leftmost, 1 white and 0 black.
//
// Change arrays: entry i is where run i of a row begins (even entries white runs,
// odd entries black runs); a finished row ends with its last position, at least the
// width, written twice more. The reference of the first row is 0, width, width,
// width. A row fails when a position passes 29,999 or an index passes 29,999; it then
// stays white and the next row refers to what it had decoded.
class PDGEngine : public EngBase {
 public:
  static constexpr int kCodedBufferSize = 1024;
  static constexpr int kRowBufferSize = 4096;
  static constexpr int kChangeEntries = 60000;
  static constexpr uint32_t kLastPosition = 29999;
  // Rows are painted into a 4,096-byte buffer, so wider pages are refused.
  static constexpr int32_t kMaxWidth = kRowBufferSize * 8;

  ~PDGEngine() override;

  int readLine(uint8_t* buffer) override;
  int readAll(uint8_t* buffer) override;
  int32_t getLineBufLen() override;
  int32_t getAllBufLen() override;
  void reset() override;
  int32_t getBitdepth() override { return 1; }
  // Refills the coded-data buffer from the source's position; bytes placed.
  virtual int64_t readfil();

 protected:
  PDGEngine(StreamFile* source, int64_t handle, int32_t type);
  // Takes a parsed header over: 0 when the page cannot be decoded.
  int acceptHeader(uint32_t width, uint32_t height, uint8_t layoutVariant, int64_t dataPosition);

  uint8_t m_nLayoutVariant = 0;  // 4 or 5: one or two bytes follow the first 128 coded bytes

 private:
  // Decodes the next row into the row buffer: 1 when it decoded cleanly.
  int retgra();
  uint32_t readRun(bool white);
  void paint(const uint32_t* changes);
  void refill();
  void ensureBits() {
    if (m_nBits < 16) refill();
  }
  uint32_t peek(int bits) const { return static_cast<uint32_t>(m_bitBuffer >> (64 - bits)); }
  void consume(int bits) {
    m_bitBuffer <<= bits;
    m_nBits -= bits;
  }

  std::unique_ptr<uint8_t[]> m_pCodedData;
  std::unique_ptr<uint8_t[]> m_pRowBuffer;
  // Both change arrays in one block, each with a zero entry at index -1 (the start of
  // a row for codes that look one entry back before anything was coded).
  std::unique_ptr<uint32_t[]> m_pChanges;
  uint32_t* m_pArrays[2] = {nullptr, nullptr};
  int m_nReadPosition = kCodedBufferSize;  // byte of the coded-data buffer read next
  uint64_t m_bitBuffer = 0;                // bits taken from the buffer, not yet used
  int m_nBits = 0;
  int64_t m_nDataPosition = 0;
  bool m_bGapPending = false;  // the layout variant's gap still lies ahead
  uint32_t m_nRowsDecoded = 0;
};
