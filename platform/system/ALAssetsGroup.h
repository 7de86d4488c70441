#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetsFilter.h"
#include "platform/ui/UIImage.h"

struct MediaAlbum;
class MediaLibraryFolder;

enum ALAssetsGroupType : unsigned {
  ALAssetsGroupLibrary = 1u << 0,
  ALAssetsGroupAlbum = 1u << 1,
  ALAssetsGroupEvent = 1u << 2,
  ALAssetsGroupFaces = 1u << 3,
  ALAssetsGroupSavedPhotos = 1u << 4,
  ALAssetsGroupPhotoStream = 1u << 5,
  ALAssetsGroupAll = 0xFFFFFFFFu,
};

inline constexpr const char* ALAssetsGroupPropertyName = "ALAssetsGroupPropertyName";
inline constexpr const char* ALAssetsGroupPropertyType = "ALAssetsGroupPropertyType";
inline constexpr const char* ALAssetsGroupPropertyPersistentID = "ALAssetsGroupPropertyPersistentID";
inline constexpr const char* ALAssetsGroupPropertyURL = "ALAssetsGroupPropertyURL";

// One album of the photo library. Its count, poster and enumeration follow the
// filter set on it (all assets at first) and read the album's folder afresh.
class ALAssetsGroup {
 public:
  using AssetsBlock = std::function<void(const ALAssetPtr& result, long index, bool& stop)>;

  ALAssetsGroup(std::shared_ptr<const MediaLibraryFolder> folder, std::shared_ptr<const MediaAlbum> album);
  ~ALAssetsGroup();

  // Name and URL as texts, type as its number, persistent id as a text;
  // ALErrorInvalidProperty for an unknown key.
  Json valueForProperty(const std::string& property) const;
  std::string name() const;
  unsigned type() const;
  std::string persistentID() const;
  std::string url() const;

  void setAssetsFilter(const ALAssetsFilter& filter) { filter_ = filter; }
  const ALAssetsFilter& assetsFilter() const { return filter_; }
  long numberOfAssets() const;
  // The thumbnail of the newest photo the filter admits; nullptr when there is none.
  UIImagePtr posterImage() const;
  // Oldest first, on the calling thread; one call per asset, then one with nothing
  // and index -1 (also after `stop`).
  void enumerateAssetsUsingBlock(const AssetsBlock& block) const;

  const MediaAlbum& album() const { return *album_; }

 private:
  std::vector<ALAssetPtr> filteredAssets() const;

  std::shared_ptr<const MediaLibraryFolder> folder_;
  std::shared_ptr<const MediaAlbum> album_;
  ALAssetsFilter filter_ = ALAssetsFilter::allAssets();
};

using ALAssetsGroupPtr = std::shared_ptr<ALAssetsGroup>;
