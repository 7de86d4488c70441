#include "app/epub/data/engine/PictureScaling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// A 24-bit picture enlarged (in one direction at least, as a picture filling an SVG
// wrapper is), by bilinear interpolation; the area scaler only shrinks.
std::unique_ptr<SZImageBase> enlargePicture(const SZImageBase& source, int width, int height) {
  auto target = std::make_unique<SZImageBit24>();
  if (target->Init(width, height) != 1) return nullptr;
  const int sourceWidth = source.GetWidth();
  const int sourceHeight = source.GetHeight();
  // Where a target column (or row) samples the source: the two neighbours and the
  // weight of the second, in 1/256.
  struct Sample {
    int first, second, weight;
  };
  const auto samples = [](int from, int to) {
    std::vector<Sample> out(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
      const double at = std::max(0.0, (i + 0.5) * double(from) / double(to) - 0.5);
      const int first = std::min(int(at), from - 1);
      out[size_t(i)] = {first, std::min(first + 1, from - 1), int((at - first) * 256)};
    }
    return out;
  };
  const std::vector<Sample> columns = samples(sourceWidth, width);
  const std::vector<Sample> rows = samples(sourceHeight, height);
  // Each source row interpolated along once (in 1/256), into a ring of the two rows
  // the target row at hand blends.
  std::vector<uint16_t> along[2] = {std::vector<uint16_t>(size_t(width) * 3), std::vector<uint16_t>(size_t(width) * 3)};
  int alongRow[2] = {-1, -1};
  const auto interpolated = [&](int sourceRow) -> const std::vector<uint16_t>& {
    const int slot = sourceRow & 1;
    if (alongRow[slot] == sourceRow) return along[slot];
    const uint8_t* in = source.GetBits(sourceRow);
    std::vector<uint16_t>& out = along[slot];
    for (int x = 0; x < width; ++x) {
      const Sample& column = columns[size_t(x)];
      const uint8_t* a = in + column.first * 3;
      const uint8_t* b = in + column.second * 3;
      for (int c = 0; c < 3; ++c) {
        out[size_t(x) * 3 + c] = uint16_t((a[c] * (256 - column.weight) + b[c] * column.weight + 128) >> 8);
      }
    }
    alongRow[slot] = sourceRow;
    return out;
  };
  for (int y = 0; y < height; ++y) {
    const Sample& row = rows[size_t(y)];
    const std::vector<uint16_t>& top = interpolated(row.first);
    const std::vector<uint16_t>& bottom = interpolated(row.second);
    uint8_t* out = target->GetBits(y);
    for (size_t k = 0; k < top.size(); ++k) {
      out[k] = uint8_t((top[k] * (256 - row.weight) + bottom[k] * row.weight + 128) >> 8);
    }
  }
  return target;
}

// sums[k] += parts[k] × weight for k below `count`: four lanes at a time for 32-bit
// sums (the compiler does not vectorise the plain loop at -O2).
template <class Sum>
void addWeighted(Sum* sums, const uint32_t* parts, int32_t weight, size_t count) {
  size_t k = 0;
  if constexpr (std::is_same_v<Sum, uint32_t>) {
    using Lanes = uint32_t __attribute__((vector_size(16)));
    for (; k + 4 <= count; k += 4) {
      Lanes sum, part;
      std::memcpy(&sum, sums + k, sizeof sum);
      std::memcpy(&part, parts + k, sizeof part);
      sum += part * uint32_t(weight);
      std::memcpy(sums + k, &sum, sizeof sum);
    }
  }
  for (; k < count; ++k) sums[k] += Sum(parts[k]) * Sum(weight);
}

// out[k] = sums[k] × perWhole rounded, for k below `count` (a sum is at most 255 ×
// the whole, so the result is a byte); four lanes at a time for 32-bit sums.
template <class Sum>
void averagesOf(uint8_t* out, const Sum* sums, double perWhole, size_t count) {
  size_t k = 0;
  if constexpr (std::is_same_v<Sum, uint32_t>) {
    using Sums = uint32_t __attribute__((vector_size(16)));
    using Reals = double __attribute__((vector_size(32)));
    using Bytes = int32_t __attribute__((vector_size(16)));
    const Reals scale = {perWhole, perWhole, perWhole, perWhole};
    const Reals half = {0.5, 0.5, 0.5, 0.5};
    for (; k + 4 <= count; k += 4) {
      Sums sum;
      std::memcpy(&sum, sums + k, sizeof sum);
      const Bytes rounded = __builtin_convertvector(__builtin_convertvector(sum, Reals) * scale + half, Bytes);
      for (int lane = 0; lane < 4; ++lane) out[k + size_t(lane)] = uint8_t(rounded[lane]);
    }
  }
  for (; k < count; ++k) out[k] = uint8_t(std::min(255.0, double(sums[k]) * perWhole + 0.5));
}

// A 24-bit picture made smaller by area averaging: every target pixel is the mean of
// the source pixels its area covers, each weighted by the share it covers. The
// weights of a box are those of its column span times those of its row span, so the
// average is taken along the rows and then down the columns, one source row at a time:
// the area scaler's result, in a fraction of its time. `Sum` holds a target pixel's
// weighted sum, up to 255 × the source's pixel count: 32 bits where that fits.
template <class Sum>
std::unique_ptr<SZImageBase> shrinkPictureWith(const SZImageBase& source, int width, int height) {
  auto target = std::make_unique<SZImageBit24>();
  if (width <= 0 || height <= 0 || target->Init(width, height) != 1) return nullptr;
  const int64_t sourceWidth = source.GetWidth();
  const int64_t sourceHeight = source.GetHeight();
  // Along an axis of `from` source pixels shrunk to `to`, in units of 1/`to` of a
  // source pixel: target pixel j covers [j × from, (j + 1) × from), source pixel i
  // [i × to, (i + 1) × to). A target pixel meets every source pixel of its span.
  struct Part {
    int32_t source;
    int32_t weight;  // overlap, in units of 1/`to`
  };
  const auto spans = [](int64_t from, int64_t to) {
    std::vector<std::vector<Part>> out(static_cast<size_t>(to));
    for (int64_t j = 0; j < to; ++j) {
      const int64_t begin = j * from;
      const int64_t end = begin + from;
      for (int64_t i = begin / to; i * to < end && i < from; ++i) {
        const int64_t overlap = std::min(end, (i + 1) * to) - std::max(begin, i * to);
        if (overlap > 0) out[size_t(j)].push_back({int32_t(i), int32_t(overlap)});
      }
    }
    return out;
  };
  const std::vector<std::vector<Part>> rows = spans(sourceHeight, height);
  // The columns' parts one after another: column x has parts [first[x], first[x + 1]).
  std::vector<Part> columnParts;
  std::vector<size_t> first;
  for (const std::vector<Part>& column : spans(sourceWidth, width)) {
    first.push_back(columnParts.size());
    columnParts.insert(columnParts.end(), column.begin(), column.end());
  }
  first.push_back(columnParts.size());
  std::vector<uint32_t> across(size_t(width) * 3);  // one source row, averaged along
  int acrossRow = -1;                               // the source row `across` holds
  std::vector<Sum> down(size_t(width) * 3);
  const double perWhole = 1.0 / (double(sourceWidth) * double(sourceHeight));
  for (int y = 0; y < height; ++y) {
    std::fill(down.begin(), down.end(), 0);
    for (const Part& row : rows[size_t(y)]) {
      // A source row on the border of two target rows is averaged along once.
      if (row.source != acrossRow) {
        const uint8_t* in = source.GetBits(row.source);
        for (int x = 0; x < width; ++x) {
          uint32_t b = 0, g = 0, r = 0;
          for (size_t k = first[size_t(x)]; k < first[size_t(x) + 1]; ++k) {
            const uint8_t* p = in + size_t(columnParts[k].source) * 3;
            const uint32_t weight = uint32_t(columnParts[k].weight);
            b += p[0] * weight;
            g += p[1] * weight;
            r += p[2] * weight;
          }
          across[size_t(x) * 3] = b;
          across[size_t(x) * 3 + 1] = g;
          across[size_t(x) * 3 + 2] = r;
        }
        acrossRow = row.source;
      }
      addWeighted(down.data(), across.data(), row.weight, down.size());
    }
    averagesOf(target->GetBits(y), down.data(), perWhole, down.size());
  }
  return target;
}

std::unique_ptr<SZImageBase> shrinkPicture(const SZImageBase& source, int width, int height) {
  const uint64_t largestSum = 255 * uint64_t(source.GetWidth()) * uint64_t(source.GetHeight());
  if (largestSum <= UINT32_MAX) return shrinkPictureWith<uint32_t>(source, width, height);
  return shrinkPictureWith<uint64_t>(source, width, height);
}

}  // namespace

// Pictures of other depths are first expanded to colour with their palette (the
// grey scalers would average palette indexes of a colour palette).
std::unique_ptr<SZImageBase> ScalePicture(const SZImageBase& source, int width, int height) {
  const SZImageBase* colour = &source;
  SZImageBit24 expanded;
  if (source.GetBitCount() != 24) {
    if (expanded.Init(source.GetWidth(), source.GetHeight()) != 1) return nullptr;
    for (int row = 0; row < source.GetHeight(); ++row) {
      uint8_t* p = expanded.GetBits(row);
      for (int x = 0; x < source.GetWidth(); ++x, p += 3) {
        const uint32_t value = source.GetOriPixel(x, row);
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
      }
    }
    colour = &expanded;
  }
  if (width >= colour->GetWidth() || height >= colour->GetHeight()) return enlargePicture(*colour, width, height);
  return shrinkPicture(*colour, width, height);
}
