#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIImage.h"

struct MediaAsset;

// How an asset's stored pixels are turned to be shown upright; the values are
// UIImageOrientation's, so `UIImage::imageWithImage(full, scale, orientation)` shows it.
enum ALAssetOrientation {
  ALAssetOrientationUp, ALAssetOrientationDown, ALAssetOrientationLeft, ALAssetOrientationRight,
  ALAssetOrientationUpMirrored, ALAssetOrientationDownMirrored, ALAssetOrientationLeftMirrored,
  ALAssetOrientationRightMirrored,
};

// The stored file of an asset: its address, name, size and bytes, and its picture
// (decoded once, on first use, under the decoders' pixel limits).
class ALAssetRepresentation {
 public:
  explicit ALAssetRepresentation(std::shared_ptr<const MediaAsset> asset);
  ~ALAssetRepresentation();

  // "assets-library://asset/asset.JPG?id=<id>&ext=JPG", the same for every library
  // object and enumeration.
  std::string url() const;
  // The file's name ("IMG_0001.JPG").
  std::string filename() const;
  int64_t size() const;
  // "public.jpeg", "public.png", "public.mpeg-4", "com.apple.quicktime-movie".
  std::string UTI() const;
  float scale() const { return 1; }
  // Up for videos and pictures that do not decode.
  ALAssetOrientation orientation() const;
  // The stored pixel size; zero when the picture does not decode.
  CGSize dimensions() const;
  // The stored pixels, not turned; nullptr for videos and pictures that do not decode.
  UIImagePtr fullResolutionImage() const;
  // Upright and fitted into the main screen's pixels.
  UIImagePtr fullScreenImage() const;

  // Copies up to `length` stored bytes from `offset`; the number copied, 0 with
  // `error` set when the file cannot be read.
  size_t getBytes(uint8_t* buffer, int64_t offset, size_t length, NSError* error = nullptr) const;
  // The whole stored file, as the library keeps it (capped like every file it reads).
  std::optional<std::vector<uint8_t>> storedBytes() const;

 private:
  struct Picture;
  const Picture& picture() const;

  std::shared_ptr<const MediaAsset> asset_;
  mutable std::once_flag decoded_;
  mutable std::unique_ptr<Picture> picture_;
};

using ALAssetRepresentationPtr = std::shared_ptr<ALAssetRepresentation>;
