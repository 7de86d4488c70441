// Page drawing, picture fitting and page look-up in the page records.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "app/epub/engine/CBook.h"
#include "app/epub/engine/CReadImageFile.h"
#include "app/epub/engine/EpubArchive.h"
#include "app/epub/engine/SZEbookReader.h"

namespace ebook_page_detail {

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

// A picture at another size. Pictures of other
// depths are first expanded to colour with their palette (the grey scalers would
// average palette indexes of a colour palette).
std::unique_ptr<SZImageBase> scalePicture(const SZImageBase& source, int width, int height) {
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

// Clears the drawing switch on every way out of a page drawing.
class DrawingScope {
 public:
  DrawingScope(std::mutex& mutex, std::condition_variable& changed, bool& drawing)
      : m_mutex(mutex), m_changed(changed), m_drawing(drawing) {
    std::lock_guard lock(m_mutex);
    m_drawing = true;
  }
  ~DrawingScope() {
    {
      std::lock_guard lock(m_mutex);
      m_drawing = false;
    }
    m_changed.notify_all();
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;

 private:
  std::mutex& m_mutex;
  std::condition_variable& m_changed;
  bool& m_drawing;
};

}  // namespace ebook_page_detail

std::unique_ptr<SZImageBase> SZEbookReader::ScalePicture(const SZImageBase& source, int width, int height) {
  return ebook_page_detail::scalePicture(source, width, height);
}

int SZEbookReader::DrawContentImage(CZEpubReader& reader, const Content& node, CRender& render, bool measureOnly,
                                    SZImageBit24* page, t_PageOutData* out) {
  // The picture's own size, read from its header once per book (a picture whose
  // header is not understood is decoded to learn it).
  std::optional<ZipArchive::WholeEntry> entry;
  const auto bytes = [&]() -> const std::vector<uint8_t>* {
    if (!entry) {
      const std::shared_ptr<const EpubArchive>& archive = reader.GetArchive();
      if (!archive) return nullptr;
      entry = archive->ReadEntry(node.refPath);
    }
    return entry->status == ZipArchive::EntryStatus::Read ? &entry->bytes : nullptr;
  };
  std::optional<CPictureCache::Size> size = m_pictures.FindSize(node.refPath);
  if (!size) {
    if (bytes() == nullptr) return -4;
    CReadImageFile decoder;
    std::unique_ptr<SZImageBase> decoded;
    if (decoder.ReadSize(*bytes()) != 0 && decoder.ReadImage(*bytes(), decoded, false) != 0) return -3;
    size = CPictureCache::Size{decoder.GetWidth(), decoder.GetHeight()};
    m_pictures.PutSize(node.refPath, *size);
  }
  const int pictureWidth = size->width;
  const int pictureHeight = size->height;
  if (pictureWidth <= 0 || pictureHeight <= 0) return -3;

  const int freeWidth = m_layout.GetWidth() - render.GetMrginLeft() - render.GetMrginRight();
  const int freeHeight = m_layout.GetHeight() - render.GetMrginBottom() - render.GetPenY();
  double width = pictureWidth;
  double height = pictureHeight;
  bool tooTall = false;
  if (node.imageFit != Content::ImageFit::kNatural) {
    // The wrapper's viewport is the page's whole free area: the picture goes to the
    // next page unless it starts one.
    if (render.GetPenY() > render.GetMrginTop()) return 2;
    const double scaleX = double(freeWidth) / double(pictureWidth);
    const double scaleY = double(freeHeight) / double(pictureHeight);
    const bool stretch = node.imageFit == Content::ImageFit::kViewportStretch;
    width = stretch ? freeWidth : double(pictureWidth) * std::min(scaleX, scaleY);
    height = stretch ? freeHeight : double(pictureHeight) * std::min(scaleX, scaleY);
  } else if (pictureWidth > freeWidth) {
    width = freeWidth;
    height = double(pictureHeight) * double(freeWidth) / double(pictureWidth);
    tooTall = height > freeHeight;
  } else {
    tooTall = pictureHeight > freeHeight;
  }
  if (tooTall) {
    if (render.GetPenY() > render.GetMrginTop()) return 2;
    width = double(pictureWidth) * double(freeHeight) / double(pictureHeight);
    height = freeHeight;
  }
  const int fittedWidth = int(width);
  const int fittedHeight = int(height);
  // Too small to keep a pixel: left out, by measuring and drawing alike.
  if (fittedWidth <= 0 || fittedHeight <= 0) return -3;
  if (measureOnly) return render.DrawContentImage(nullptr, nullptr, fittedWidth, fittedHeight, &node, nullptr, true);

  // The pixels, decoded once while they stay in the cache and are large enough: a
  // JPEG is decoded no larger than its drawn size needs.
  std::shared_ptr<const SZImageBase> picture = m_pictures.FindPicture(node.refPath);
  if (!picture || (picture->GetWidth() < std::min(fittedWidth, pictureWidth) ||
                   picture->GetHeight() < std::min(fittedHeight, pictureHeight))) {
    if (bytes() == nullptr) return -4;
    CReadImageFile decoder;
    std::unique_ptr<SZImageBase> decoded;
    if (decoder.ReadImageToDraw(*bytes(), decoded, fittedWidth, fittedHeight) != 0 || !decoded) return -3;
    picture = std::move(decoded);
    m_pictures.PutPicture(node.refPath, picture);
  }
  std::unique_ptr<SZImageBase> scaled;
  const SZImageBase* drawn = picture.get();
  if (fittedWidth != picture->GetWidth() || fittedHeight != picture->GetHeight()) {
    scaled = ScalePicture(*picture, fittedWidth, fittedHeight);
    if (!scaled) {
      m_status = kStatusScaleFailed;
      // The space stays as measuring left it.
      render.DrawContentImage(nullptr, nullptr, fittedWidth, fittedHeight, &node, nullptr, true);
      return -1;
    }
    drawn = scaled.get();
  }
  MultimediaPage rect;
  const int placed = render.DrawContentImage(page, drawn, fittedWidth, fittedHeight, &node, &rect, false);
  if (placed >= 0 && out != nullptr) {
    out->images.push_back({rect.x0, rect.y0, fittedWidth, fittedHeight, node.refPath});
    out->multimedia.push_back(std::move(rect));
  }
  return placed;
}

const uint8_t* SZEbookReader::DrawCurrentPage(SZImageBit24& page, uint32_t& size, t_PageOutData& out,
                                              const myBookRecord* position) {
  out.words.lines.clear();
  out.words.fileIndex = 0;
  out.words.count = 1;
  out.images.clear();
  out.multimedia.clear();
  out.notes.clear();
  size = 0;
  ebook_page_detail::DrawingScope drawing(m_idleMutex, m_idleChanged, m_drawing);
  const SZImageBit24& background = m_background.GetBackground();
  if (page.Init(m_layout.GetWidth(), m_layout.GetHeight()) != 1 || background.GetBMP() == nullptr) return nullptr;
  if (!m_background.IsBackgroundPicture() && background.GetStride() == page.GetStride() &&
      background.GetHeight() == page.GetHeight()) {
    // A plain background: its one row, which stays in the cache, copied down the page.
    const uint8_t* row = background.GetBits(0);
    for (int r = 0; r < page.GetHeight(); ++r) std::memcpy(page.GetBits(r), row, page.GetStride());
  } else {
    page.SetBits(background.GetBits(0), 0, background.GetImageSize());
  }

  myBookRecord start = position != nullptr ? *position : m_pages.GetCurrentRecord();
  if (m_pages.m_calcState.load() == 0) m_pages.PushRecordIntoBuffer(start);
  int file = start.fileIndex;
  ChapterNodes nodes;
  if (GetHtmlContent(file, nodes) != 1) return nullptr;
  if (file != start.fileIndex) start = {file, 0, 0};

  CRender render = m_layout.GetRender();
  render.SetStop(false);
  render.Init(m_layout.GetWidth(), m_layout.GetHeight(), m_layout.GetClrText());
  out.words.fileIndex = file;
  out.words.lines.emplace_back();

  const int count = int(nodes->size());
  myBookRecord next{file + 1, 0, 0};
  for (int i = start.contentIndex < 0 ? 0 : start.contentIndex; i < count; ++i) {
    const Content& node = *(*nodes)[size_t(i)];
    const bool last = i == count - 1;
    int ended = 0;  // 0 going on; the page end otherwise
    int endAt = 0;
    if (node.isImage()) {
      int placed = DrawContentImage(m_reader, node, render, false, &page, &out);
      if (placed == -2 && render.AtPageStart()) continue;  // fits on no page
      if (placed == 2 || placed == -2) {
        ended = 1;
        endAt = -1;
      } else if (placed == 0) {
        ended = 1;
        endAt = -2;
      }
    } else {
      const auto [chinese, latin] = FontsFor(node);
      if (chinese == nullptr || latin == nullptr) continue;
      int p = 0;
      const int laid = render.DrawContentText(&page, chinese, latin, i, &node, i == start.contentIndex ? start.offset : 0,
                                              p, &out.words.lines, &out.multimedia, false);
      if (laid == 0) {
        ended = 1;
        endAt = p;
      }
    }
    if (ended) {
      if (endAt == -2) {
        next = last ? myBookRecord{file + 1, 0, 0} : myBookRecord{file, i + 1, 0};
      } else {
        next = {file, i, endAt + 1};
      }
      break;
    }
  }
  if (!out.words.lines.empty() && out.words.lines.back().words.empty()) out.words.lines.pop_back();
  out.next = next;
  m_pages.SetPageendRecord(next);
  ProcessPageWordInfo(out.words);
  size = page.GetSize();
  return page.GetBMP();
}

void SZEbookReader::ProcessPageWordInfo(pageWordinfo& words) const {
  const bool retina = m_layout.GetRetina() != 0 && m_layout.GetScreenRatio() > 0;
  auto scale = [&](int& value) { value = int(float(value) / m_layout.GetScreenRatio()); };
  for (lineinfo& line : words.lines) {
    if (line.words.empty()) continue;
    int x = line.words.front().x;
    int y = line.words.front().y;
    int height = 0;
    for (const wordinfo& word : line.words) {
      if (word.x < x) x = word.x;
      if (word.y < y) y = word.y;
      if (word.height > height) height = word.height;
    }
    line.x = x;
    line.y = y;
    line.height = height;
    line.width = line.words.back().x + line.words.back().width - x;
    if (!retina) continue;
    scale(line.x);
    scale(line.y);
    scale(line.width);
    scale(line.height);
    for (wordinfo& word : line.words) {
      scale(word.x);
      scale(word.y);
      scale(word.width);
      scale(word.height);
    }
  }
}

bool SZEbookReader::LocatePageInRecords(const myBookRecord& position) {
  std::lock_guard lock(m_pages.m_mutex);
  const auto chapter = m_pages.m_records.find(position.fileIndex);
  if (chapter == m_pages.m_records.end()) return false;
  if (chapter->second.empty()) {
    m_status = kStatusNoPages;
    return false;
  }
  const int index = EbookPages::FindPageIndex(chapter->second, position, 2);
  int earlier = 0;
  for (auto it = m_pages.m_records.begin(); it != chapter; ++it) earlier += int(it->second.size());
  m_pages.m_current = chapter->second[size_t(index)];
  m_pages.m_pageIndex = index;
  m_pages.m_currentPage = earlier + index + 1;
  return true;
}

int SZEbookReader::GetPageNumberByRecord(const myBookRecord& position, int offset) const {
  if (m_pages.m_calcState.load() != 1) return 0;
  std::lock_guard lock(m_pages.m_mutex);
  int earlier = 0;
  for (const auto& [file, pages] : m_pages.m_records) {
    if (file == position.fileIndex) {
      if (pages.empty()) return 0;
      const int index = EbookPages::FindPageIndex(pages, {position.fileIndex, position.contentIndex, offset}, 2);
      return earlier + index + 1;
    }
    earlier += int(pages.size());
  }
  return 0;
}
