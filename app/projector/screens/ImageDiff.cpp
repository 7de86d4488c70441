/*
 * Keeps one differ and one frame record between captures, so an image is compared with the one
 * before it. `diff` holds the mutex from the size check to the record's update. It hands out the
 * shared record itself, not a copy, so the next changed image overwrites what the caller holds.
 */
#include "app/projector/screens/ImageDiff.h"

#include "app/projector/data/CFindImageDiff.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageBitmap.h"

namespace {
constexpr int kImageDiffQuality = 80;
}

ImageDiff& ImageDiff::sharedInstance() {
  static ImageDiff instance;  // made once, even under concurrent first calls
  return instance;
}

ImageDiff::~ImageDiff() = default;

void ImageDiff::setup() {
  std::lock_guard lock(mutex_);
  record_ = std::make_shared<diffInfo>();
}

void ImageDiff::reset() {
  std::lock_guard lock(mutex_);
  fullFrameRequested_ = false;
  differ_.reset();
  record_.reset();
}

std::vector<uint8_t> ImageDiff::convertUIImageToBitmapRGBA8(const UIImage& image) {
  auto pixels = UIImageRGBA8Bitmap(image);
  if (pixels.empty()) Log::error("Error getting bitmap pixel data\n");
  return pixels;
}

std::shared_ptr<diffInfo> ImageDiff::diff(const std::shared_ptr<UIImage>& image) {
  std::lock_guard lock(mutex_);
  if (!image || !record_) return nullptr;
  const auto width = static_cast<uint32_t>(image->pixelWidth());
  const auto height = static_cast<uint32_t>(image->pixelHeight());
  // A turn from 750 × 1334 to 1334 × 750 lands here, since either side differing is enough.
  if (!differ_ || differ_->width() != width || differ_->height() != height)
    differ_ = std::make_unique<CFindImageDiff>(width, height, kImageDiffQuality);
  // Takes and clears the request in one step; one that arrives later stays set for the next image.
  if (fullFrameRequested_.exchange(false)) differ_->requestFullFrame();
  const std::vector<uint8_t> pixels = convertUIImageToBitmapRGBA8(*image);
  // The differ is not fed an empty image, and the record keeps its previous frame.
  if (pixels.empty()) return record_;
  differ_->SetCurrentImageData(pixels, 32);
  if (differ_->IsDifferent()) {
    // Copies the bytes out, so the record does not depend on the differ's buffer.
    record_->diffData.assign(differ_->GetJpgBuf(), differ_->GetJpgBuf() + differ_->GetJpgBufSize());
    record_->indexLength = static_cast<int32_t>(differ_->GetJpgBufSize());
    // A full frame after tile frames carries no table: the record says so too.
    record_->symbolData = differ_->GetSymbolBuf();
    record_->symbolLength = static_cast<int32_t>(differ_->GetSymbolBufSize());
    record_->zip = differ_->IsCompressOK() != 0;
  }
  return record_;
}
