/*
 * Serves an asset's stored file in two ways: as raw bytes and as a decoded picture. Address, name,
 * size and UTI come from the record without opening the file. Orientation, dimensions and both
 * images go through picture(), which decodes once and keeps the outcome. The byte readers bypass
 * that and open the file on each call.
 */
#include "platform/system/ALAssetRepresentation.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Strings.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/detail/AssetPictures.h"
#include "platform/system/detail/AssetURL.h"
#include "platform/system/detail/MediaLibraryFolder.h"
#include "platform/ui/UIScreen.h"

// An empty `stored` means a video or a photo that did not decode; each caller has to test it
// before use.
struct ALAssetRepresentation::Picture {
  std::optional<AssetPictures::Stored> stored;
};

ALAssetRepresentation::ALAssetRepresentation(std::shared_ptr<const MediaAsset> asset) : asset_(std::move(asset)) {}
// Defined here because destroying the unique_ptr needs the complete Picture type, which the header
// only declares.
ALAssetRepresentation::~ALAssetRepresentation() = default;

std::string ALAssetRepresentation::url() const { return AssetURL::make(asset_->id, asset_->extension); }

std::string ALAssetRepresentation::filename() const { return asset_->id + "." + asset_->extension; }

int64_t ALAssetRepresentation::size() const { return static_cast<int64_t>(asset_->size); }

// The case of the extension does not matter, so "JPG" and "jpg" agree; anything outside the listed
// ones is reported as MPEG-4.
std::string ALAssetRepresentation::UTI() const {
  const std::string ext = Strings::asciiLowercase(asset_->extension);
  if (ext == "jpg" || ext == "jpeg") return "public.jpeg";
  if (ext == "png") return "public.png";
  if (ext == "mov") return "com.apple.quicktime-movie";
  return "public.mpeg-4";
}

const ALAssetRepresentation::Picture& ALAssetRepresentation::picture() const {
  // Concurrent first callers wait here for a single decode. A failed decode is kept too and not
  // tried again by this object.
  std::call_once(decoded_, [this] {
    picture_ = std::make_unique<Picture>();
    if (asset_->kind == MediaKind::Photo) picture_->stored = AssetPictures::fullResolution(asset_->path);
  });
  return *picture_;
}

ALAssetOrientation ALAssetRepresentation::orientation() const {
  const Picture& p = picture();
  return p.stored ? static_cast<ALAssetOrientation>(p.stored->orientation) : ALAssetOrientationUp;
}

CGSize ALAssetRepresentation::dimensions() const {
  const Picture& p = picture();
  if (!p.stored) return {};
  return CGSizeMake(p.stored->image->pixelWidth(), p.stored->image->pixelHeight());
}

UIImagePtr ALAssetRepresentation::fullResolutionImage() const {
  const Picture& p = picture();
  return p.stored ? p.stored->image : nullptr;
}

UIImagePtr ALAssetRepresentation::fullScreenImage() const {
  const Picture& p = picture();
  if (!p.stored) return nullptr;
  // Turned upright before fitting, so that width and height are compared with the screen's the
  // right way round.
  const UIImagePtr upright = UIImage::imageWithImage(*p.stored->image, 1, p.stored->orientation);
  const CGSize screen = UIScreen::mainScreen().bounds().size;
  const CGFloat scale = UIScreen::mainScreen().scale();
  // Points times scale gives pixels: a 320 x 480 screen at scale 2 allows 640 x 960.
  return AssetPictures::scaledToBounds(*upright, screen.width * scale, screen.height * scale, false);
}

size_t ALAssetRepresentation::getBytes(uint8_t* buffer, int64_t offset, size_t length, NSError* error) const {
  std::ifstream in(asset_->path, std::ios::binary);
  if (!in || offset < 0 || !buffer) {
    if (error)
      *error =
          NSError{ALAssetsLibraryErrorDomain, ALAssetsLibraryDataUnavailableError, "The asset's data cannot be read."};
    return 0;
  }
  in.seekg(offset);
  in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(length));
  // Near the end the count is short: offset 8 and length 5 in a 10-byte file give 2. From the end
  // onwards it is 0 with `error` untouched.
  return static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
}

std::optional<std::vector<uint8_t>> ALAssetRepresentation::storedBytes() const {
  return AssetPictures::readFile(asset_->path);
}
