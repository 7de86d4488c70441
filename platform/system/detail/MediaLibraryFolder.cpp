/*
 * Maps folders and files on disk to albums and assets, and stores new pictures. The object holds
 * just the root path, so each query lists the folders again: savedPhotos and findAsset both go
 * through albums, which reads every album's description. Missing or odd metadata falls back to
 * defaults instead of hiding an album. Adding a picture runs prepare first, so that there is a
 * saved photos' album to write to.
 */
#include "platform/system/detail/MediaLibraryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/core/AppHome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"

namespace media_library_folder {

// A missing file and one over the limit both give an empty string, which readAlbum treats like a
// folder without a description.
std::string readSmallFile(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // One byte more than allowed is asked for, so a file of exactly `limit` bytes is accepted and a
  // longer one is noticed without reading it whole.
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text.size() > limit ? std::string() : text;
}

bool setModificationDate(const std::string& path, double seconds) {
  timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it is; only the second entry, the modification time, is set.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(std::floor(seconds));
  // floor keeps the nanoseconds from going negative for dates before 1970: -1.25 becomes -2
  // seconds plus 750000000 ns.
  times[1].tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::string albumJson(const char* name, unsigned type, int64_t order) {
  Json album = Json::object();
  album["name"] = name;
  album["type"] = type;
  album["order"] = order;
  return jsonPretty(album);
}

}  // namespace media_library_folder

MediaLibraryFolder::MediaLibraryFolder(std::string root) : root_(std::move(root)) {}

std::string MediaLibraryFolder::defaultRoot() { return AppHome::path() + "/" + kFolderName; }

bool MediaLibraryFolder::prepare() const {
  NSFileManager& files = NSFileManager::defaultManager();
  if (!files.createDirectoryAtPath(root_, true)) return false;
  // The album is recognised by its type, not by its folder's name, so one kept in another folder
  // is enough and no second one is made.
  if (savedPhotos()) return true;
  const std::string folder = root_ + "/" + kSavedPhotosFolder;
  if (!files.createDirectoryAtPath(folder, false)) return false;
  return PrivateFile::writeAtomically(folder + "/" + kAlbumFile,
                                      media_library_folder::albumJson(kSavedPhotosName, kSavedPhotosType, 0));
}

std::optional<MediaAlbum> MediaLibraryFolder::readAlbum(const std::string& folder) const {
  MediaAlbum album;
  album.folder = folder;
  album.path = root_ + "/" + folder;
  album.name = folder;
  album.type = kDefaultType;
  // An album without an order sorts behind those that state a smaller one.
  album.order = std::numeric_limits<int64_t>::max();
  const std::string text = media_library_folder::readSmallFile(album.path + "/" + kAlbumFile, kMaxAlbumFileBytes);
  if (const std::optional<Json> json = parseJsonLenient(text); json && json->is_object()) {
    if (const Json* name = DictionaryValues::member(*json, "name"); name && name->is_string())
      album.name = name->get<std::string>();
    // Clamped before narrowing, as a plain cast would wrap: -5 becomes 0, and 4294967296 becomes
    // 4294967295 instead of 0.
    if (const Json* type = DictionaryValues::member(*json, "type"))
      album.type = static_cast<unsigned>(std::clamp<int64_t>(JsonValues::integer(*type), 0, 0xFFFFFFFF));
    if (const Json* order = DictionaryValues::member(*json, "order")) album.order = JsonValues::integer(*order);
  }
  return album;
}

std::vector<MediaAlbum> MediaLibraryFolder::albums() const {
  std::vector<MediaAlbum> albums;
  for (const NSFileManager::Entry& entry : NSFileManager::defaultManager().contentsOfDirectoryAtPath(root_).entries) {
    if (entry.type != NSFileManager::ItemType::kDirectory) continue;
    if (std::optional<MediaAlbum> album = readAlbum(entry.path)) albums.push_back(std::move(*album));
  }
  // The folder's name settles equal orders, so the result does not depend on the order in which
  // the file system lists the folders.
  std::stable_sort(albums.begin(), albums.end(), [](const MediaAlbum& a, const MediaAlbum& b) {
    const bool savedA = a.type == kSavedPhotosType, savedB = b.type == kSavedPhotosType;
    if (savedA != savedB) return savedA;
    if (a.order != b.order) return a.order < b.order;
    return a.folder < b.folder;
  });
  return albums;
}

std::optional<MediaAlbum> MediaLibraryFolder::savedPhotos() const {
  // With several albums of this type the first in sorted order is taken, that is the one with the
  // lowest order.
  for (MediaAlbum& album : albums())
    if (album.type == kSavedPhotosType) return std::move(album);
  return std::nullopt;
}

std::optional<MediaKind> MediaLibraryFolder::kindOfExtension(std::string_view extension) {
  const std::string ext = Strings::asciiLowercase(extension);
  if (ext == "jpg" || ext == "jpeg" || ext == "png") return MediaKind::Photo;
  if (ext == "mp4" || ext == "mov" || ext == "m4v") return MediaKind::Video;
  return std::nullopt;
}

std::vector<MediaAsset> MediaLibraryFolder::assets(const MediaAlbum& album) const {
  NSFileManager& files = NSFileManager::defaultManager();
  std::vector<MediaAsset> assets;
  for (const NSFileManager::Entry& entry : files.contentsOfDirectoryAtPath(album.path).entries) {
    if (entry.type != NSFileManager::ItemType::kRegular) continue;
    const size_t dot = entry.path.rfind('.');
    // Splits at the last dot: "a.b.jpg" has the id "a.b" and the extension "jpg". A name such as
    // ".jpg" would leave an empty id and is skipped.
    if (dot == std::string::npos || dot == 0) continue;
    const std::optional<MediaKind> kind = kindOfExtension(std::string_view(entry.path).substr(dot + 1));
    if (!kind) continue;
    MediaAsset asset;
    asset.id = entry.path.substr(0, dot);
    asset.extension = entry.path.substr(dot + 1);
    asset.path = album.path + "/" + entry.path;
    asset.albumFolder = album.folder;
    asset.kind = *kind;
    // If the attributes cannot be read, the asset stays in the list with date 0 and size 0, and so
    // sorts ahead of later dates.
    if (const auto attributes = files.attributesOfItemAtPath(asset.path)) {
      asset.date = attributes->modificationDate;
      asset.size = attributes->size;
    }
    assets.push_back(std::move(asset));
  }
  std::stable_sort(assets.begin(), assets.end(), [](const MediaAsset& a, const MediaAsset& b) {
    if (a.date != b.date) return a.date < b.date;
    return a.id < b.id;
  });
  return assets;
}

std::optional<MediaAsset> MediaLibraryFolder::findAsset(std::string_view id, std::string_view extension) const {
  if (!SafePath::component(id)) return std::nullopt;
  const std::string ext = Strings::asciiLowercase(extension);
  for (const MediaAlbum& album : albums()) {
    // The id must match exactly, letter case included, while the extension is compared in lower
    // case. Albums after the match are not read.
    for (MediaAsset& asset : assets(album))
      if (asset.id == id && Strings::asciiLowercase(asset.extension) == ext) return std::move(asset);
  }
  return std::nullopt;
}

std::optional<MediaAsset> MediaLibraryFolder::addToSavedPhotos(std::string_view bytes, std::string_view extension,
                                                               double date) const {
  if (!prepare()) return std::nullopt;
  const std::optional<MediaAlbum> album = savedPhotos();
  if (!album) return std::nullopt;
  const std::string id = SecureRandom::uuidString();
  const std::string path = album->path + "/" + id + "." + std::string(extension);
  if (!PrivateFile::writeAtomically(path, bytes)) return std::nullopt;
  // Has to follow the write, which gives the file the current time; assets() later reads the date
  // back from the file and sorts by it.
  media_library_folder::setModificationDate(path, date);
  MediaAsset asset;
  asset.id = id;
  asset.extension = std::string(extension);
  asset.path = path;
  asset.albumFolder = album->folder;
  asset.kind = MediaKind::Photo;
  asset.date = date;
  asset.size = bytes.size();
  return asset;
}
