#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/projector/data/records/diffInfo.h"

class CFindImageDiff;
class UIImage;

// Turns captured screen images into mirroring frames and publishes each in the one
// frame record. Used by one capture at a time (the capture service's lock).
class ImageDiff {
 public:
  static ImageDiff& sharedInstance();
  ~ImageDiff();

  // Creates the frame record; the application calls it once at launch.
  void setup();
  // The record after building a frame from the image; unchanged when the image equals
  // the previous one; nullptr when the image is absent or before `setup`. An image of
  // another pixel size than the last one (a rotation) rebuilds the differ, so its frame
  // is full.
  std::shared_ptr<diffInfo> diff(const std::shared_ptr<UIImage>& image);
  // The next frame is full (a new link starts from one); callable from any thread.
  void requestFullFrame() { fullFrameRequested_ = true; }
  // Forgets the differ and the record (tests start from a fresh process state).
  void reset();

  // The image's pixels as 8-bit R, G, B, A, rows top-down of width × 4 bytes.
  static std::vector<uint8_t> convertUIImageToBitmapRGBA8(const UIImage& image);

 private:
  ImageDiff() = default;
  std::mutex mutex_;  // one frame at a time; reset waits for the frame being built
  std::unique_ptr<CFindImageDiff> differ_;
  std::shared_ptr<diffInfo> record_;
  std::atomic<bool> fullFrameRequested_{false};
};
