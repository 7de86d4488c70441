#include "app/pagebook/data/englib/PDGEngine.h"

#include <algorithm>
#include <cstring>

#include "app/pagebook/data/englib/StreamFile.h"
#include "app/pagebook/data/englib/T4Codes.h"

namespace pdg_engine_detail {

constexpr int kModeBits = 7;
constexpr int kWhiteBits = 9;
constexpr int kBlackBits = 13;
constexpr int8_t kPass = 8;
constexpr int8_t kHorizontal = 9;
constexpr uint32_t kPassMark = 0xFFFF;
constexpr int kLastIndex = 29999;
constexpr int kLastHorizontalReference = 29997;
// A clean row takes at most one code per change of its own plus one pass per two
// changes of the row above (every code but a pass moves the coding index, a pass
// moves the reference index by two), so about 1.5 codes a pixel; nor does a run take
// this many make-up codes. The caps keep damaged data from spinning a row: decoding a
// page costs at most about as much as an honest page of its size.
constexpr int kMaxCodesPerRow = 4 * (kLastIndex + 1);
constexpr int kMaxMakeUpCodes = 40;
int codesAllowed(int32_t width) { return std::min(kMaxCodesPerRow, 2 * width + 64); }

struct RunEntry {
  uint16_t run = 0;
  uint8_t length = 0;
};

struct DecodeTables {
  int8_t modeKind[1 << kModeBits] = {};
  uint8_t modeLength[1 << kModeBits] = {};
  RunEntry white[1 << kWhiteBits];
  RunEntry black[1 << kBlackBits];

  DecodeTables() {
    for (int i = 0; i < (1 << kModeBits); ++i) {
      int8_t kind = 0;
      uint8_t length = 0;
      if (i & 0x40) {
        kind = 0, length = 1;  // 1
      } else if (i & 0x20) {
        kind = (i & 0x10) ? 1 : -1, length = 3;  // 011, 010
      } else if (i & 0x10) {
        kind = kHorizontal, length = 3;  // 001
      } else if (i & 0x08) {
        kind = kPass, length = 4;  // 0001
      } else if (i & 0x04) {
        kind = (i & 0x02) ? 2 : -2, length = 6;  // 000011, 000010
      } else {
        // Five zeros: the next bit is skipped unread and the one after gives the sign.
        kind = (i & 0x01) ? 3 : -3, length = 7;
      }
      modeKind[i] = kind;
      modeLength[i] = length;
    }
    fill(white, kWhiteBits, true);
    fill(black, kBlackBits, false);
  }

  static void fill(RunEntry* table, int bits, bool isWhite) {
    const auto put = [&](const T4Codes::Code& code, int run) {
      const int spare = bits - code.length;
      for (int s = 0; s < (1 << spare); ++s) table[(code.bits << spare) | s] = {static_cast<uint16_t>(run), code.length};
    };
    for (int run = 0; run < 64; ++run) put(T4Codes::terminating(isWhite, run), run);
    for (int run = 64; run <= T4Codes::kMaxMakeUp; run += 64) put(T4Codes::makeUp(isWhite, run), run);
    // Seven zeros (the extended make-up codes, the end of line) are not recognised:
    // they are consumed and read as run 0.
    for (int s = 0; s < (1 << (bits - 7)); ++s) table[s] = {0, 7};
  }
};

const DecodeTables& tables() {
  static const DecodeTables t;
  return t;
}

uint64_t loadBigEndian64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_bswap64(v);
}

// Clears (makes black) pixels [from, to) of a row.
void clearRun(uint8_t* row, uint32_t from, uint32_t to) {
  to = std::min<uint32_t>(to, PDGEngine::kMaxWidth);
  if (to <= from) return;
  const uint32_t first = from >> 3, last = to >> 3;
  const uint8_t head = static_cast<uint8_t>(0xFF >> (from & 7));
  const uint8_t tail = static_cast<uint8_t>(0xFF >> (to & 7));  // pixels from `to` on stay
  if (first == last) {
    row[first] &= static_cast<uint8_t>(~(head & ~tail));
    return;
  }
  row[first] &= static_cast<uint8_t>(~head);
  if (last > first + 1) std::memset(row + first + 1, 0, last - first - 1);
  if (to & 7) row[last] &= tail;
}

}  // namespace pdg_engine_detail

PDGEngine::PDGEngine(StreamFile* source, int64_t handle, int32_t type)
    : EngBase(source, handle, type),
      m_pCodedData(new uint8_t[kCodedBufferSize]()),
      m_pRowBuffer(new uint8_t[kRowBufferSize]()),
      m_pChanges(new uint32_t[2 * (kChangeEntries + 1)]()) {
  m_pArrays[0] = m_pChanges.get() + 1;
  m_pArrays[1] = m_pChanges.get() + kChangeEntries + 2;
  pdg_engine_detail::tables();
}

PDGEngine::~PDGEngine() = default;

int PDGEngine::acceptHeader(uint32_t width, uint32_t height, uint8_t layoutVariant, int64_t dataPosition) {
  if (width > static_cast<uint32_t>(kMaxWidth)) return 0;
  m_nWidth = static_cast<int32_t>(width);
  m_nHeight = static_cast<int32_t>(height);
  m_nLayoutVariant = layoutVariant;
  m_nDataPosition = dataPosition;
  return 1;
}

int32_t PDGEngine::getLineBufLen() { return 4 * ((m_nWidth + 31) / 32); }

int32_t PDGEngine::getAllBufLen() { return m_nHeight * getLineBufLen(); }

int64_t PDGEngine::readfil() {
  if (!m_pSource) return 0;
  uint8_t* buffer = m_pCodedData.get();
  if (!m_bGapPending) return m_pSource->Read(buffer, kCodedBufferSize, m_hFile);
  m_bGapPending = false;
  int64_t n = m_pSource->Read(buffer, 128, m_hFile);
  m_pSource->Seek(m_hFile, m_nLayoutVariant == 4 ? 1 : 2, -1);
  n += m_pSource->Read(buffer + n, kCodedBufferSize - 128, m_hFile);
  return n;
}

void PDGEngine::reset() {
  m_nRowsDecoded = 0;
  if (m_pSource) m_pSource->Seek(m_hFile, m_nDataPosition, 0);
  m_bGapPending = m_nLayoutVariant == 4 || m_nLayoutVariant == 5;
  readfil();
  m_nReadPosition = 0;
  m_bitBuffer = 0;
  m_nBits = 0;
  std::memset(m_pRowBuffer.get(), 0xFF, kRowBufferSize);
  // Cleared whole, so that a restart decodes a damaged page the same way again.
  std::memset(m_pChanges.get(), 0, sizeof(uint32_t) * 2 * (kChangeEntries + 1));
  uint32_t* reference = m_pArrays[0];
  const uint32_t width = static_cast<uint32_t>(m_nWidth);
  reference[0] = 0;
  reference[1] = reference[2] = reference[3] = width;
}

// Takes bytes of the coded-data buffer into the bit buffer until it holds more than
// 56 bits; the buffer is refilled by readfil when all its 1,024 bytes are taken.
void PDGEngine::refill() {
  while (m_nBits <= 56) {
    if (m_nReadPosition >= kCodedBufferSize) {
      readfil();
      m_nReadPosition = 0;
    }
    if (m_nReadPosition + 8 <= kCodedBufferSize) {
      m_bitBuffer |= pdg_engine_detail::loadBigEndian64(m_pCodedData.get() + m_nReadPosition) >> m_nBits;
      const int whole = (63 - m_nBits) >> 3;
      m_nReadPosition += whole;
      m_nBits += whole * 8;
      return;
    }
    m_bitBuffer |= static_cast<uint64_t>(m_pCodedData[m_nReadPosition++]) << (56 - m_nBits);
    m_nBits += 8;
  }
}

// Run-length codes of one colour: codes are added while they read 1,728 or more;
// after a make-up code one more code is added.
uint32_t PDGEngine::readRun(bool white) {
  using namespace pdg_engine_detail;
  const DecodeTables& t = tables();
  uint32_t sum = 0;
  RunEntry entry;
  int codes = 0;
  do {
    ensureBits();
    entry = white ? t.white[peek(kWhiteBits)] : t.black[peek(kBlackBits)];
    consume(entry.length);
    sum += entry.run;
  } while (entry.run >= T4Codes::kMaxMakeUp && ++codes < kMaxMakeUpCodes);
  if (entry.run >= 64) {
    ensureBits();
    entry = white ? t.white[peek(kWhiteBits)] : t.black[peek(kBlackBits)];
    consume(entry.length);
    sum += entry.run;
  }
  return sum;
}

void PDGEngine::paint(const uint32_t* changes) {
  const uint32_t width = static_cast<uint32_t>(m_nWidth);
  uint8_t* row = m_pRowBuffer.get();
  for (int i = 0; i + 2 < kChangeEntries; i += 2) {
    if (changes[i + 1] >= width) break;
    pdg_engine_detail::clearRun(row, changes[i + 1], changes[i + 2]);
  }
}

int PDGEngine::retgra() {
  using namespace pdg_engine_detail;
  const DecodeTables& t = tables();
  // Even rows refer to array 0 and code into array 1, odd rows the other way round.
  const uint32_t* reference = m_pArrays[m_nRowsDecoded & 1];
  uint32_t* coding = m_pArrays[(m_nRowsDecoded & 1) ^ 1];
  ++m_nRowsDecoded;
  const uint32_t width = static_cast<uint32_t>(m_nWidth);
  std::memset(m_pRowBuffer.get(), 0xFF, static_cast<size_t>(getLineBufLen()));
  int a = 0, b = 0;
  uint32_t elements = 0;  // its parity gives the colour of the run being coded
  const int allowed = codesAllowed(m_nWidth);
  for (int codes = 0; codes < allowed; ++codes) {
    ensureBits();
    const uint32_t mode = peek(kModeBits);
    const int kind = t.modeKind[mode];
    consume(t.modeLength[mode]);
    if (kind <= 3) {  // vertical
      coding[a] = reference[b] + static_cast<uint32_t>(kind);
      if (reference[b] < width) ++b;
      ++elements;
    } else if (kind == kPass) {
      if (reference[b] < width) b += 2;
      coding[a] = kPassMark;
      --a;  // the row goes on from the reference row; the step below leaves a as it was
    } else {
      const uint32_t start = coding[a] == kPassMark ? reference[b - 1] : coding[a - 1];
      const bool white = (elements & 1) != 0;
      const uint32_t first = readRun(white);
      const uint32_t second = readRun(!white);
      coding[a] = start + first;
      coding[a + 1] = coding[a] + second;
      ++a;
      if (coding[a] != width && coding[a] >= reference[b]) {
        while (reference[b] <= coding[a]) {
          b += 2;
          if (b > kLastHorizontalReference) break;
        }
      }
    }
    const int i = a++;
    if (coding[i] > kLastPosition) return 0;
    if (coding[i] >= width) {
      coding[a] = coding[a - 1];
      coding[a + 1] = coding[a];
      paint(coding);
      return 1;
    }
    if (a > kLastIndex || b > kLastIndex) return 0;
  }
  return 0;
}

int PDGEngine::readLine(uint8_t* buffer) {
  if (m_nState != 1 || !buffer) return 0;
  retgra();
  std::memcpy(buffer, m_pRowBuffer.get(), static_cast<size_t>((m_nWidth + 7) / 8));
  return 1;
}

int PDGEngine::readAll(uint8_t* buffer) {
  if (m_nState != 1 || !buffer) return 0;
  if (m_nRowsDecoded > 0) reset();
  const size_t stride = static_cast<size_t>(getLineBufLen());
  for (int32_t y = 0; y < m_nHeight; ++y) {
    retgra();
    std::memcpy(buffer + static_cast<size_t>(m_nHeight - 1 - y) * stride, m_pRowBuffer.get(), stride);
  }
  return 1;
}
