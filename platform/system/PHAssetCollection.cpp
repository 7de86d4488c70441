/*
 * Presents the media folder's albums as collections of the newer photo interface. A fetch asks for
 * access, prepares the folder, lists its albums and keeps those whose translated type and subtype
 * fit. The same translation serves the getters, so a fetched collection reports the very type it
 * was selected by.
 */
#include "platform/system/PHAssetCollection.h"

#include "platform/system/ALAssetsGroup.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/detail/MediaLibraryFolder.h"

namespace ph_asset_collection {

struct Kind {
  PHAssetCollectionType type;
  PHAssetCollectionSubtype subtype;
};

// Maps an older album type to the newer pair. Saved photos become the only smart album; an album
// type not named here becomes a regular album, so no album is lost for want of a mapping.
Kind kindOf(unsigned albumType) {
  switch (albumType) {
    case ALAssetsGroupSavedPhotos:
      return {PHAssetCollectionTypeSmartAlbum, PHAssetCollectionSubtypeSmartAlbumUserLibrary};
    case ALAssetsGroupPhotoStream: return {PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAlbumMyPhotoStream};
    case ALAssetsGroupEvent: return {PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAlbumSyncedEvent};
    case ALAssetsGroupFaces: return {PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAlbumSyncedFaces};
    case ALAssetsGroupLibrary: return {PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAlbumSyncedAlbum};
    default: return {PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAlbumRegular};
  }
}

}  // namespace ph_asset_collection

PHAssetCollection::PHAssetCollection(std::shared_ptr<const MediaAlbum> album) : album_(std::move(album)) {}
PHAssetCollection::~PHAssetCollection() = default;

PHFetchResult<PHAssetCollection> PHAssetCollection::fetchAssetCollectionsWithType(PHAssetCollectionType type,
                                                                                 PHAssetCollectionSubtype subtype,
                                                                                 const PHFetchOptions*) {
  // This comes before the folder is prepared or listed, so refused access gives an empty result
  // without either step. An undecided state is granted here.
  if (MediaAccess::answerRequest(MediaService::PhotoLibrary) != MediaAuthorization::Authorized) return {};
  const MediaLibraryFolder folder(MediaLibraryFolder::defaultRoot());
  folder.prepare();
  std::vector<std::shared_ptr<PHAssetCollection>> found;
  for (MediaAlbum& album : folder.albums()) {
    const ph_asset_collection::Kind kind = ph_asset_collection::kindOf(album.type);
    // The type must match even when the subtype is Any. Asking for smart albums with Any finds
    // just the saved photos, while asking for type Album with the user library subtype finds
    // nothing.
    if (kind.type != type || (subtype != PHAssetCollectionSubtypeAny && kind.subtype != subtype)) continue;
    // The album is moved from here, so its type has to be read before this point, as kindOf does
    // above.
    found.push_back(std::make_shared<PHAssetCollection>(std::make_shared<const MediaAlbum>(std::move(album))));
  }
  return PHFetchResult<PHAssetCollection>(std::move(found));
}

// Built from the folder and not from the title: an album in folder "Trip" gives "Trip/L0/040",
// whatever its name is.
std::string PHAssetCollection::localIdentifier() const { return album_->folder + "/L0/040"; }
std::string PHAssetCollection::localizedTitle() const { return album_->name; }
PHAssetCollectionType PHAssetCollection::assetCollectionType() const {
  return ph_asset_collection::kindOf(album_->type).type;
}
PHAssetCollectionSubtype PHAssetCollection::assetCollectionSubtype() const {
  return ph_asset_collection::kindOf(album_->type).subtype;
}
