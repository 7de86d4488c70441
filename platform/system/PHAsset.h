#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/PHFetchResult.h"

struct MediaAsset;
class PHAssetCollection;

// An asset of the photo library seen through the newer interface. Its local
// identifier is "<id>/L0/001", with the id as it stands in the asset's URL.
// Fetches are synchronous; they find nothing while access is refused (access not
// yet decided is granted at the first use, as for ALAssetsLibrary).
class PHAsset {
 public:
  explicit PHAsset(std::shared_ptr<const MediaAsset> asset);
  ~PHAsset();

  // The assets of these URLs, in their order, each once; missing ones are left out.
  static PHFetchResult<PHAsset> fetchAssetsWithALAssetURLs(const std::vector<std::string>& assetURLs,
                                                           const PHFetchOptions* options = nullptr);
  static PHFetchResult<PHAsset> fetchAssetsWithLocalIdentifiers(const std::vector<std::string>& identifiers,
                                                                const PHFetchOptions* options = nullptr);
  // Oldest first unless the options say otherwise.
  static PHFetchResult<PHAsset> fetchAssetsInAssetCollection(const PHAssetCollection& collection,
                                                             const PHFetchOptions* options = nullptr);
  // Every asset of the album stands for it.
  static PHFetchResult<PHAsset> fetchKeyAssetsInAssetCollection(const PHAssetCollection& collection,
                                                                const PHFetchOptions* options = nullptr);
  // Of the whole library, album after album.
  static PHFetchResult<PHAsset> fetchAssetsWithMediaType(PHAssetMediaType mediaType,
                                                         const PHFetchOptions* options = nullptr);

  std::string localIdentifier() const;
  PHAssetMediaType mediaType() const;
  // Seconds; 0 for photos.
  double duration() const;
  // Seconds since 1970.
  double creationDate() const;
  const MediaAsset& record() const { return *asset_; }

 private:
  std::shared_ptr<const MediaAsset> asset_;
};
