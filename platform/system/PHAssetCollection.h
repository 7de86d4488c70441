#pragma once

#include <memory>
#include <string>

#include "platform/system/PHFetchResult.h"

struct MediaAlbum;

enum PHAssetCollectionType {
  PHAssetCollectionTypeAlbum = 1,
  PHAssetCollectionTypeSmartAlbum = 2,
  PHAssetCollectionTypeMoment = 3,
};

enum PHAssetCollectionSubtype {
  PHAssetCollectionSubtypeAlbumRegular = 2,
  PHAssetCollectionSubtypeAlbumSyncedEvent = 3,
  PHAssetCollectionSubtypeAlbumSyncedFaces = 4,
  PHAssetCollectionSubtypeAlbumSyncedAlbum = 5,
  PHAssetCollectionSubtypeAlbumMyPhotoStream = 100,
  PHAssetCollectionSubtypeSmartAlbumUserLibrary = 209,
  PHAssetCollectionSubtypeAny = 0x7FFFFFFF,
};

// An album of the photo library seen through the newer interface: saved photos are
// the smart album of the user's library, "My Photo Stream" (type 32) the photo
// stream album, the others regular albums (events, faces and synced albums by
// their types).
class PHAssetCollection {
 public:
  explicit PHAssetCollection(std::shared_ptr<const MediaAlbum> album);
  ~PHAssetCollection();

  // Every album of that type and subtype (PHAssetCollectionSubtypeAny: any), in
  // album order; empty while access is refused.
  static PHFetchResult<PHAssetCollection> fetchAssetCollectionsWithType(PHAssetCollectionType type,
                                                                       PHAssetCollectionSubtype subtype,
                                                                       const PHFetchOptions* options = nullptr);

  std::string localIdentifier() const;
  std::string localizedTitle() const;
  PHAssetCollectionType assetCollectionType() const;
  PHAssetCollectionSubtype assetCollectionSubtype() const;
  const MediaAlbum& album() const { return *album_; }

 private:
  std::shared_ptr<const MediaAlbum> album_;
};
