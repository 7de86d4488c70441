/*
 * Shows one album through the filter set on it. Count, poster and enumeration all start from
 * filteredAssets(), which lists the folder again and wraps the admitted records in new ALAsset
 * objects. Nothing is cached between calls, so two calls can differ when the folder or the filter
 * has changed.
 */
#include "platform/system/ALAssetsGroup.h"

#include <cstdio>

#include "platform/core/Strings.h"
#include "platform/system/detail/MediaLibraryFolder.h"

ALAssetsGroup::ALAssetsGroup(std::shared_ptr<const MediaLibraryFolder> folder, std::shared_ptr<const MediaAlbum> album)
    : folder_(std::move(folder)), album_(std::move(album)) {}
ALAssetsGroup::~ALAssetsGroup() = default;

std::string ALAssetsGroup::name() const { return album_->name; }
unsigned ALAssetsGroup::type() const { return album_->type; }

std::string ALAssetsGroup::persistentID() const {
  // Sixteen hex digits and the terminator: a hash of 255 gives "00000000000000FF". The id follows
  // the album's folder, not its name.
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(Strings::stableHash(album_->folder)));
  return text;
}

std::string ALAssetsGroup::url() const { return "assets-library://group/?id=" + persistentID(); }

Json ALAssetsGroup::valueForProperty(const std::string& property) const {
  if (property == ALAssetsGroupPropertyName) return name();
  if (property == ALAssetsGroupPropertyType) return type();
  if (property == ALAssetsGroupPropertyPersistentID) return persistentID();
  if (property == ALAssetsGroupPropertyURL) return url();
  return ALErrorInvalidProperty;
}

std::vector<ALAssetPtr> ALAssetsGroup::filteredAssets() const {
  std::vector<ALAssetPtr> assets;
  for (MediaAsset& asset : folder_->assets(*album_)) {
    if (!filter_.acceptsVideo(asset.kind == MediaKind::Video)) continue;
    assets.push_back(std::make_shared<ALAsset>(std::make_shared<const MediaAsset>(std::move(asset))));
  }
  return assets;
}

long ALAssetsGroup::numberOfAssets() const { return static_cast<long>(filteredAssets().size()); }

UIImagePtr ALAssetsGroup::posterImage() const {
  const std::vector<ALAssetPtr> assets = filteredAssets();
  // Walks from the newest asset back; videos and photos that do not decode have no thumbnail and
  // are passed over.
  for (auto it = assets.rbegin(); it != assets.rend(); ++it)
    if (UIImagePtr poster = (*it)->thumbnail()) return poster;
  return nullptr;
}

void ALAssetsGroup::enumerateAssetsUsingBlock(const AssetsBlock& block) const {
  if (!block) return;
  bool stop = false;
  long index = 0;
  // The list is complete before the first call, so a block that changes the filter does not affect
  // this run.
  for (const ALAssetPtr& asset : filteredAssets()) {
    block(asset, index++, stop);
    if (stop) break;
  }
  // The closing call lets a block tell the end of the list from an asset, and it comes for an
  // empty album too.
  block(nullptr, -1, stop);
}
