/*
 * Serves photo library fetches from the media folder on disk. Each fetch first asks for access,
 * then gathers asset records and passes them to one shared step that filters, orders and wraps
 * them. Fetches by URL or identifier are reduced to pairs of id and extension and matched against
 * a listing of all albums. The resulting objects hold immutable records, so their getters need no
 * further listing.
 */
#include "platform/system/PHAsset.h"

#include <algorithm>
#include <set>

#include "platform/core/Strings.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/PHAssetCollection.h"
#include "platform/system/detail/AssetURL.h"
#include "platform/system/detail/MediaLibraryFolder.h"
#include "platform/system/detail/VideoDiscoverer.h"

namespace ph_asset {

// More than a check: when access is undecided, this call stores the grant, so the first fetch of
// any kind settles the setting.
bool allowed() { return MediaAccess::answerRequest(MediaService::PhotoLibrary) == MediaAuthorization::Authorized; }

MediaLibraryFolder folder() { return MediaLibraryFolder(MediaLibraryFolder::defaultRoot()); }

// Without options or a wanted type everything passes. Whatever is not a video counts as an image,
// the same rule as in mediaType().
bool admits(const MediaAsset& asset, const PHFetchOptions* options) {
  if (!options || !options->mediaType) return true;
  const PHAssetMediaType type = asset.kind == MediaKind::Video ? PHAssetMediaTypeVideo : PHAssetMediaTypeImage;
  return type == *options->mediaType;
}

// Takes the assets by value because the admitted ones are moved into their shared records.
PHFetchResult<PHAsset> result(std::vector<MediaAsset> assets, const PHFetchOptions* options) {
  std::vector<std::shared_ptr<PHAsset>> objects;
  for (MediaAsset& asset : assets)
    if (admits(asset, options))
      objects.push_back(std::make_shared<PHAsset>(std::make_shared<const MediaAsset>(std::move(asset))));
  // Reverses the filtered list without comparing dates, so "newest first" depends on the assets
  // arriving oldest first: a, b, c becomes c, b, a.
  if (options && options->newestFirst) std::reverse(objects.begin(), objects.end());
  return PHFetchResult<PHAsset>(std::move(objects));
}

// The assets of (id, extension) pairs in their order, each once. An empty
// extension matches any picture or video of that id.
std::vector<MediaAsset> byIds(const std::vector<std::pair<std::string, std::string>>& keys) {
  const MediaLibraryFolder library = folder();
  std::vector<MediaAsset> all;
  // The library is listed once, before the matching, so the number of keys does not add to the
  // folder reads.
  for (const MediaAlbum& album : library.albums())
    for (MediaAsset& asset : library.assets(album)) all.push_back(std::move(asset));
  std::vector<MediaAsset> found;
  std::set<std::string> seen;
  // Keys form the outer loop so that the result follows the caller's order. Keys for B, A and B
  // again give B, A.
  for (const auto& [id, extension] : keys) {
    for (const MediaAsset& asset : all) {
      if (asset.id != id) continue;
      // Case does not matter in extensions: a key with "JPG" matches an asset with "jpg".
      if (!extension.empty() && Strings::asciiLowercase(asset.extension) != Strings::asciiLowercase(extension))
        continue;
      // Duplicates are recognised by path, so two keys that lead to the same file add it once. The
      // break ends the search at the first match, so if several assets fit a key, the one listed
      // first stands for it.
      if (seen.insert(asset.path).second) found.push_back(asset);
      break;
    }
  }
  return found;
}

}  // namespace ph_asset

PHAsset::PHAsset(std::shared_ptr<const MediaAsset> asset) : asset_(std::move(asset)) {}
PHAsset::~PHAsset() = default;

PHFetchResult<PHAsset> PHAsset::fetchAssetsWithALAssetURLs(const std::vector<std::string>& assetURLs,
                                                           const PHFetchOptions* options) {
  if (!ph_asset::allowed()) return {};
  std::vector<std::pair<std::string, std::string>> keys;
  // A URL that does not parse is skipped, and the others are still looked up.
  for (const std::string& url : assetURLs)
    if (const std::optional<AssetURL::Parts> parts = AssetURL::parse(url))
      keys.emplace_back(parts->id, parts->extension);
  return ph_asset::result(ph_asset::byIds(keys), options);
}

PHFetchResult<PHAsset> PHAsset::fetchAssetsWithLocalIdentifiers(const std::vector<std::string>& identifiers,
                                                                const PHFetchOptions* options) {
  if (!ph_asset::allowed()) return {};
  std::vector<std::pair<std::string, std::string>> keys;
  // A local identifier carries no extension, so the empty one is passed and the id alone decides.
  for (const std::string& identifier : identifiers)
    if (const std::optional<std::string> id = AssetURL::idOfLocalIdentifier(identifier)) keys.emplace_back(*id, "");
  return ph_asset::result(ph_asset::byIds(keys), options);
}

PHFetchResult<PHAsset> PHAsset::fetchAssetsInAssetCollection(const PHAssetCollection& collection,
                                                             const PHFetchOptions* options) {
  if (!ph_asset::allowed()) return {};
  return ph_asset::result(ph_asset::folder().assets(collection.album()), options);
}

PHFetchResult<PHAsset> PHAsset::fetchKeyAssetsInAssetCollection(const PHAssetCollection& collection,
                                                                const PHFetchOptions* options) {
  return fetchAssetsInAssetCollection(collection, options);
}

PHFetchResult<PHAsset> PHAsset::fetchAssetsWithMediaType(PHAssetMediaType mediaType, const PHFetchOptions* options) {
  if (!ph_asset::allowed()) return {};
  const MediaLibraryFolder library = ph_asset::folder();
  std::vector<MediaAsset> all;
  for (const MediaAlbum& album : library.albums())
    for (MediaAsset& asset : library.assets(album)) all.push_back(std::move(asset));
  // Works on a copy, so the caller's options stay untouched. The mediaType argument replaces a
  // type set in them, while their order setting still applies.
  PHFetchOptions typed = options ? *options : PHFetchOptions{};
  typed.mediaType = mediaType;
  return ph_asset::result(std::move(all), &typed);
}

std::string PHAsset::localIdentifier() const { return AssetURL::localIdentifier(asset_->id); }

PHAssetMediaType PHAsset::mediaType() const {
  return asset_->kind == MediaKind::Video ? PHAssetMediaTypeVideo : PHAssetMediaTypeImage;
}

double PHAsset::duration() const {
  if (asset_->kind != MediaKind::Video) return 0;
  // A video whose length cannot be determined also gives 0, so 0 does not prove that the asset is
  // a photo.
  return VideoDiscoverer::durationSeconds(asset_->path, asset_->size, asset_->date).value_or(0);
}

double PHAsset::creationDate() const { return asset_->date; }
