#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/pagebook/data/imageScale/FV_Rect2.h"

// What the scalers of bi-level, grey and colour book pictures share: the source (bits
// not owned, rows padded to 32-bit words and stored bottom row first as in BMP),
// the sizing, the destination (a whole BMP file in memory) and the two box
// averages of a zoom. Destination rows are numbered in storage order, as source rows
// are.
class ImageScalingBase {
 public:
  // Bits of a destination at most (width × height × depth).
  static constexpr int64_t kMaxDestinationBits = 2048000007;

  ImageScalingBase() = default;
  virtual ~ImageScalingBase() = default;
  ImageScalingBase(const ImageScalingBase&) = delete;
  ImageScalingBase& operator=(const ImageScalingBase&) = delete;

  // A new, zeroed destination (any earlier one is freed): depth 1 for a requested 0
  // or 1, 4 for 2-4, 8 for 5-8, 24 above. 1 or 0.
  int Create(int32_t width, int32_t height, int32_t bits);
  void SetGrayPalette();
  const uint8_t* GetBMP() const { return m_pDst.get(); }
  int64_t GetSize() const { return m_pDst ? m_nDstSize : 0; }
  int32_t GetDstWidth() const { return m_nDstWidth; }
  int32_t GetDstHeight() const { return m_nDstHeight; }
  // The grey at (x, y) as the nearest palette index (or in all three bytes of a
  // 24-bit destination): 1, or 0 outside the destination.
  int SetDesPixelIndex(int32_t x, int32_t y, int32_t grey);
  // The palette entry nearest to `grey`; the lower entry on equal distance.
  int GetNearestIndex(int32_t grey);

 protected:
  static constexpr int64_t kUnit = 100000;  // fixed-point units per source pixel

  // Checks and records the source; 0 when it cannot be scaled.
  int setSource(const uint8_t* bits, int32_t width, int32_t height, int32_t bitsPerPixel);
  // Applies the sizing mode to the given destination sizes: 0 keeps both, 2 keeps
  // the height, 1 (and any mode above 2) keeps the width. 0 on a size of 0 or less.
  int applyMode(int32_t dstWidth, int32_t dstHeight, int32_t mode);
  // Makes the destination and fills its palette.
  int finishInit(int32_t outputBits);
  uint8_t* dstRow(int32_t y) { return m_pDst.get() + m_nPixelOffset + static_cast<int64_t>(y) * m_nDstRowLength; }
  const uint8_t* srcRow(int32_t y) const { return m_pSrcBits + static_cast<int64_t>(y) * m_nSrcRowLength; }
  int32_t clampX(int64_t x) const { return static_cast<int32_t>(std::clamp<int64_t>(x, 0, m_nSrcWidth - 1)); }
  int32_t clampY(int64_t y) const { return static_cast<int32_t>(std::clamp<int64_t>(y, 0, m_nSrcHeight - 1)); }
  int64_t pixelBytes() const { return m_pDst ? m_nDstSize - m_nPixelOffset : 0; }
  // 255 when the bi-level pixel (clamped to the source) has the bit value `white`, else 0.
  int32_t bilevelGray(int64_t x, int64_t y, int32_t white) const {
    const int32_t cx = clampX(x);
    return ((srcRow(clampY(y))[cx / 8] >> (7 - cx % 8)) & 1) == white ? 255 : 0;
  }
  bool shrinks() const { return m_pDst && m_nDstWidth < m_nSrcWidth && m_nDstHeight < m_nSrcHeight; }

  // The fixed-point zoom: destination pixel (j, i) gets the average of the source box
  // around its centre; `fetch(x, y)` answers the N channels of a source pixel
  // (coordinates may lie outside; it clamps), `store(j, i, channels)` writes.
  template <int N, class Fetch, class Store>
  int zoomFixed(bool box, Fetch fetch, Store store);
  // The floating-point zoom of the same idea.
  template <int N, class Fetch, class Store>
  int zoomFloat(bool box, Fetch fetch, Store store);

  // Where a destination column (or row) looks in the source, in fixed point; computed
  // once per column and per row of a zoom.
  struct FixedSpan {
    int64_t first = 0, end = 0;  // whole pixels: [first, end)
    int64_t g = 0, e = 0;        // partial pixels: the first and the last
    int64_t headOverlap = 0, tailOverlap = 0;
    int64_t coverage = 0;  // the overlaps of all its pixels
  };
  // The average of the whole source pixels of a box.
  template <int N, class Fetch>
  static std::array<int32_t, N> GetAreaColorInterpolated11(Fetch& fetch, const FixedSpan& column,
                                                           const FixedSpan& row);
  // The average of the source pixels a box meets, each weighted by its share of the box.
  template <int N, class Fetch>
  static std::array<int32_t, N> GetAreaColorInterpolated22(Fetch& fetch, const FixedSpan& column,
                                                           const FixedSpan& row);
  // Their floating-point twins, for a box of w by h around (x, y).
  template <int N, class Fetch>
  static std::array<int32_t, N> GetAreaColorInterpolated1(Fetch& fetch, double x, double y, double w, double h);
  template <int N, class Fetch>
  static std::array<int32_t, N> GetAreaColorInterpolated2(Fetch& fetch, double x, double y, double w, double h);

  const uint8_t* m_pSrcBits = nullptr;
  int32_t m_nSrcWidth = 0;
  int32_t m_nSrcHeight = 0;
  int32_t m_nSrcBitCount = 0;
  int32_t m_nSrcRowLength = 0;
  int32_t m_nMode = 0;
  int32_t m_nOutBits = 0;
  int32_t m_nDstWidth = 0;
  int32_t m_nDstHeight = 0;

 private:
  static std::vector<FixedSpan> fixedSpans(int64_t step, int32_t count);

  std::unique_ptr<uint8_t[]> m_pDst;
  int64_t m_nDstSize = 0;
  int64_t m_nPixelOffset = 0;
  int32_t m_nDstRowLength = 0;
  int32_t m_nPalette = 0;
  int32_t m_nLastGrey = -1;  // the last palette lookup
  int32_t m_nLastIndex = 0;
};

template <int N, class Fetch>
std::array<int32_t, N> ImageScalingBase::GetAreaColorInterpolated11(Fetch& fetch, const FixedSpan& column,
                                                                    const FixedSpan& row) {
  std::array<int32_t, N> out{};
  const int64_t count = std::max<int64_t>(0, row.end - row.first) * std::max<int64_t>(0, column.end - column.first);
  if (count == 0) return out;
  std::array<int64_t, N> sum{};
  for (int64_t y = row.first; y < row.end; ++y) {
    for (int64_t x = column.first; x < column.end; ++x) {
      const std::array<int32_t, N> v = fetch(x, y);
      for (int c = 0; c < N; ++c) sum[c] += v[c];
    }
  }
  for (int c = 0; c < N; ++c) out[c] = static_cast<int32_t>(std::min<int64_t>(sum[c] / count, 255));
  return out;
}

// Corner pixels weigh by both overlaps, edge pixels by one, inner pixels fully. The
// weighted sum is kept exact and divided by the weight the box covers, so a white
// page stays 255 (the overlaps cut to whole units first lose up to one grey level).
template <int N, class Fetch>
std::array<int32_t, N> ImageScalingBase::GetAreaColorInterpolated22(Fetch& fetch, const FixedSpan& column,
                                                                    const FixedSpan& row) {
  using Wide = __int128;
  std::array<Wide, N> sum{};
  const auto add = [&](int64_t x, int64_t y, int64_t weightX, int64_t weightY) {
    const std::array<int32_t, N> v = fetch(x, y);
    for (int c = 0; c < N; ++c) sum[c] += static_cast<Wide>(v[c]) * weightX * weightY;
  };
  const int64_t cornerX[2] = {column.g, column.e}, cornerY[2] = {row.g, row.e};
  const int64_t overlapX[2] = {column.headOverlap, column.tailOverlap};
  const int64_t overlapY[2] = {row.headOverlap, row.tailOverlap};
  for (int cy = 0; cy < 2; ++cy) {
    for (int cx = 0; cx < 2; ++cx) add(cornerX[cx], cornerY[cy], overlapX[cx], overlapY[cy]);
  }
  for (int64_t y = row.g + 1; y < row.e; ++y) {
    for (int cx = 0; cx < 2; ++cx) add(cornerX[cx], y, overlapX[cx], kUnit);
  }
  for (int64_t x = column.g + 1; x < column.e; ++x) {
    for (int cy = 0; cy < 2; ++cy) add(x, cornerY[cy], kUnit, overlapY[cy]);
  }
  for (int64_t y = row.g + 1; y < row.e; ++y) {
    for (int64_t x = column.g + 1; x < column.e; ++x) add(x, y, kUnit, kUnit);
  }
  const Wide covered = static_cast<Wide>(column.coverage) * row.coverage;
  std::array<int32_t, N> out{};
  for (int c = 0; c < N; ++c) {
    out[c] = covered > 0 ? static_cast<int32_t>(std::min<Wide>(sum[c] / covered, 255)) : 0;
  }
  return out;
}

template <int N, class Fetch>
std::array<int32_t, N> ImageScalingBase::GetAreaColorInterpolated1(Fetch& fetch, double x, double y, double w,
                                                                   double h) {
  const int64_t top = static_cast<int64_t>(y - h / 2 + 0.5), bottom = static_cast<int64_t>(y + h / 2 + 0.5);
  const int64_t left = static_cast<int64_t>(x - w / 2 + 0.5), right = static_cast<int64_t>(x + w / 2 + 0.5);
  std::array<int32_t, N> out{};
  const int64_t count = std::max<int64_t>(0, bottom - top) * std::max<int64_t>(0, right - left);
  if (count == 0) return out;
  std::array<int64_t, N> sum{};
  for (int64_t sy = top; sy < bottom; ++sy) {
    for (int64_t sx = left; sx < right; ++sx) {
      const std::array<int32_t, N> v = fetch(sx, sy);
      for (int c = 0; c < N; ++c) sum[c] += v[c];
    }
  }
  for (int c = 0; c < N; ++c) out[c] = static_cast<int32_t>(sum[c] / count);
  return out;
}

template <int N, class Fetch>
std::array<int32_t, N> ImageScalingBase::GetAreaColorInterpolated2(Fetch& fetch, double x, double y, double w,
                                                                   double h) {
  const FV_Rect2 footprint(static_cast<float>(x - w / 2), static_cast<float>(y - h / 2),
                           static_cast<float>(x + w / 2), static_cast<float>(y + h / 2));
  const float surface = footprint.Surface();
  std::array<int32_t, N> out{};
  if (!(surface > 0)) return out;
  std::array<double, N> sum{};
  double covered = 0;  // divided by, in place of the surface, so that white stays 255
  const int64_t top = static_cast<int64_t>(std::floor(footprint.top + 0.5f));
  const int64_t bottom = static_cast<int64_t>(std::floor(footprint.bottom + 0.5f));
  const int64_t left = static_cast<int64_t>(std::floor(footprint.left + 0.5f));
  const int64_t right = static_cast<int64_t>(std::floor(footprint.right + 0.5f));
  for (int64_t sy = top; sy <= bottom; ++sy) {
    for (int64_t sx = left; sx <= right; ++sx) {
      const FV_Rect2 cell(static_cast<float>(sx) - 0.5f, static_cast<float>(sy) - 0.5f, static_cast<float>(sx) + 0.5f,
                          static_cast<float>(sy) + 0.5f);
      const float weight = footprint.CrossSection(cell).Surface();
      if (!(weight > 0)) continue;
      const std::array<int32_t, N> v = fetch(sx, sy);
      covered += weight;
      for (int c = 0; c < N; ++c) sum[c] += v[c] * static_cast<double>(weight);
    }
  }
  if (!(covered > 0)) return out;
  for (int c = 0; c < N; ++c) out[c] = static_cast<int32_t>(std::clamp(sum[c] / covered, 0.0, 255.0));
  return out;
}

template <int N, class Fetch, class Store>
int ImageScalingBase::zoomFixed(bool box, Fetch fetch, Store store) {
  if (!shrinks()) return 0;
  const int64_t stepX = m_nSrcWidth * kUnit / m_nDstWidth;
  const int64_t stepY = m_nSrcHeight * kUnit / m_nDstHeight;
  const std::vector<FixedSpan> columns = fixedSpans(stepX, m_nDstWidth);
  const std::vector<FixedSpan> rows = fixedSpans(stepY, m_nDstHeight);
  for (int32_t i = 0; i < m_nDstHeight; ++i) {
    for (int32_t j = 0; j < m_nDstWidth; ++j) {
      store(j, i, box ? GetAreaColorInterpolated11<N>(fetch, columns[j], rows[i])
                      : GetAreaColorInterpolated22<N>(fetch, columns[j], rows[i]));
    }
  }
  return 1;
}

template <int N, class Fetch, class Store>
int ImageScalingBase::zoomFloat(bool box, Fetch fetch, Store store) {
  if (!m_pDst || m_nDstWidth <= 0 || m_nDstHeight <= 0) return 0;
  const double ratioX = static_cast<double>(m_nSrcWidth) / m_nDstWidth;
  const double ratioY = static_cast<double>(m_nSrcHeight) / m_nDstHeight;
  if (!(ratioX > 1 && ratioY > 1)) return 0;
  for (int32_t i = 0; i < m_nDstHeight; ++i) {
    const double y = ratioY * (i + 0.5) - 0.5;
    for (int32_t j = 0; j < m_nDstWidth; ++j) {
      const double x = ratioX * (j + 0.5) - 0.5;
      store(j, i, box ? GetAreaColorInterpolated1<N>(fetch, x, y, ratioX, ratioY)
                      : GetAreaColorInterpolated2<N>(fetch, x, y, ratioX, ratioY));
    }
  }
  return 1;
}
