// Page drawing and picture fitting.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/CReadImageFile.h"
#include "app/epub/data/engine/EpubArchive.h"
#include "app/epub/data/engine/PictureScaling.h"
#include "app/epub/data/engine/SZEbookReader.h"

// Fits a picture into the free area and then measures or draws it. Returns 2 when it should start
// the next page, -4 when its bytes can't be had, -3 when it can't be decoded or has no usable
// size, -1 when scaling fails, and otherwise what the renderer returns. Measuring and drawing
// share the fitting code, so page breaks found by layout agree with the drawn pages.
int SZEbookReader::DrawContentImage(CZEpubReader& reader, const Content& node, CRender& render, bool measureOnly,
                                    SZImageBit24* page, t_PageOutData* out) {
  // The picture's own size, read from its header once per book (a picture whose
  // header is not understood is decoded to learn it).
  std::optional<ZipArchive::WholeEntry> entry;
  // Reads the archive entry on first need and at most once per call, a failed read included. When
  // size and pixels both come from the cache, nothing is read.
  const auto bytes = [&]() -> const std::vector<uint8_t>* {
    if (node.inlinePicture) return node.inlinePicture.get();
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
    // The full decode runs only if the header could not be read; either way the decoder then holds
    // the width and height.
    if (decoder.ReadSize(*bytes()) != 0 && decoder.ReadImage(*bytes(), decoded, false) != 0) return -3;
    size = CPictureCache::Size{decoder.GetWidth(), decoder.GetHeight()};
    m_pictures.PutSize(node.refPath, *size);
  }
  const int pictureWidth = size->width;
  const int pictureHeight = size->height;
  // The fitting below divides by both sizes.
  if (pictureWidth <= 0 || pictureHeight <= 0) return -3;

  const int freeWidth = m_layout.GetWidth() - render.GetMrginLeft() - render.GetMrginRight();
  // Counted from the pen, so the free height shrinks as the page fills.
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
    // Stretching fills both directions independently; otherwise the smaller scale keeps the
    // proportions. A 1000 x 500 picture in a free area of 600 x 800 has scales 0.6 and 1.6 and
    // becomes 600 x 300.
    width = stretch ? freeWidth : double(pictureWidth) * std::min(scaleX, scaleY);
    height = stretch ? freeHeight : double(pictureHeight) * std::min(scaleX, scaleY);
  } else if (pictureWidth > freeWidth) {
    width = freeWidth;
    // Fitting the width may still leave too much height: 1200 x 900 in 600 x 400 becomes 600 x
    // 450, which is over 400.
    height = double(pictureHeight) * double(freeWidth) / double(pictureWidth);
    tooTall = height > freeHeight;
  } else {
    tooTall = pictureHeight > freeHeight;
  }
  if (tooTall) {
    if (render.GetPenY() > render.GetMrginTop()) return 2;
    // Refitted by height from the picture's own size: 1200 x 900 with 400 free gives a width of
    // 533.3, cut to 533 below.
    width = double(pictureWidth) * double(freeHeight) / double(pictureHeight);
    height = freeHeight;
  }
  const int fittedWidth = int(width);
  const int fittedHeight = int(height);
  // Too small to keep a pixel: left out, by measuring and drawing alike.
  if (fittedWidth <= 0 || fittedHeight <= 0) return -3;
  // Measuring ends here, before any pixels are decoded.
  if (measureOnly) return render.DrawContentImage(nullptr, nullptr, fittedWidth, fittedHeight, &node, nullptr, true);

  // The pixels, decoded once while they stay in the cache and are large enough: a
  // JPEG is decoded no larger than its drawn size needs. An SVG picture is drawn over
  // the page's colour, so the decoded pixels are kept by path and colour.
  const tagmyRGBQUAD colour = m_background.GetColour();
  char colourKey[16];
  std::snprintf(colourKey, sizeof colourKey, "\n%02x%02x%02x", colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
  const std::string pictureKey = node.refPath + colourKey;
  std::shared_ptr<const SZImageBase> picture = m_pictures.FindPicture(pictureKey);
  // Cached pixels will do if each side reaches the drawn size or the picture's own size, whichever
  // is smaller. A 100 pixel wide picture drawn 400 wide is therefore not decoded again on every
  // page; it is scaled up from 100.
  if (!picture || (picture->GetWidth() < std::min(fittedWidth, pictureWidth) ||
                   picture->GetHeight() < std::min(fittedHeight, pictureHeight))) {
    if (bytes() == nullptr) return -4;
    CReadImageFile decoder;
    decoder.SetSvgBackground(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
    std::unique_ptr<SZImageBase> decoded;
    if (decoder.ReadImageToDraw(*bytes(), decoded, fittedWidth, fittedHeight) != 0 || !decoded) return -3;
    picture = std::move(decoded);
    m_pictures.PutPicture(pictureKey, picture);
  }
  std::unique_ptr<SZImageBase> scaled;
  // This points into picture or scaled, and both must live until the renderer has been called.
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
    // The position is read from rect before the next line moves it away.
    out->images.push_back({rect.x0, rect.y0, fittedWidth, fittedHeight, node.refPath});
    out->multimedia.push_back(std::move(rect));
  }
  return placed;
}

// Draws one page from the given position, or from the current record if there is none, and works
// out where the next page starts. That start goes to out.next and to the page end record from
// which NextPage continues. On failure the result is null and size stays 0.
const uint8_t* SZEbookReader::DrawCurrentPage(SZImageBit24& page, uint32_t& size, t_PageOutData& out,
                                              const myBookRecord* position) {
  out.words.lines.clear();
  out.words.fileIndex = 0;
  out.words.count = 1;
  out.images.clear();
  out.multimedia.clear();
  out.notes.clear();
  size = 0;
  const EbookPassThread::Drawing drawing(m_thread);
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
  // Starts are recorded only in state 0, when going back in a text book relies on the history.
  if (m_pages.m_calcState.load() == 0) m_pages.PushRecordIntoBuffer(start);
  int file = start.fileIndex;
  ChapterNodes nodes;
  if (GetHtmlContent(file, nodes) != 1) return nullptr;
  // GetHtmlContent may change the file number; the old content index and offset mean nothing in
  // another chapter, so the page then starts at its beginning.
  if (file != start.fileIndex) start = {file, 0, 0};

  CRender render = m_layout.GetRender();
  render.SetStop(false);
  render.Init(m_layout.GetWidth(), m_layout.GetHeight(), m_layout.GetClrText());
  out.words.fileIndex = file;
  out.words.lines.emplace_back();

  const int count = int(nodes->size());
  // Holds if the nodes run out before the page is full: the next page is the start of the
  // following chapter.
  myBookRecord next{file + 1, 0, 0};
  for (int i = start.contentIndex < 0 ? 0 : start.contentIndex; i < count; ++i) {
    const Content& node = *(*nodes)[size_t(i)];
    const bool last = i == count - 1;
    int ended = 0;  // 0 going on; the page end otherwise
    int endAt = 0;
    if (node.isImage()) {
      int placed = DrawContentImage(m_reader, node, render, false, &page, &out);
      // Ending an empty page here would make the next page start at this same picture, and paging
      // forward would never get past it.
      if (placed == -2 && render.AtPageStart()) continue;  // fits on no page
      if (placed == 2 || placed == -2) {
        ended = 1;
        // With the + 1 below this becomes offset 0, so the whole picture moves to the next page.
        endAt = -1;
      } else if (placed == 0) {
        ended = 1;
        // The picture was placed and the page is full, so the next page starts after it: at the
        // following node, or at the next chapter if it was the last.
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
        // p is the last character index used on this page, so a page ending at 41 makes the next
        // one start at offset 42.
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
  m_layout.ProcessPageWordInfo(out.words);
  size = page.GetSize();
  return page.GetBMP();
}

// Makes the page holding the position current, using the finished records; GetPageByRecord calls
// it only in state 1. Page index, page number and current record change together under the lock.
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
  // The number counts from 1 through the book: with 8 pages in earlier chapters and index 2, it is
  // 11.
  m_pages.m_currentPage = earlier + index + 1;
  return true;
}
