#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class MediaKind { Photo, Video };

// One album: a folder below the library's root with an "Album.json" of its name,
// type (an ALAssetsGroupType bit) and order among the albums.
struct MediaAlbum {
  std::string folder;  // the folder's name
  std::string path;
  std::string name;
  unsigned type = 0;
  int64_t order = 0;
};

// One picture (JPEG, PNG) or video (MP4, MOV, M4V) of an album; its id is the
// file's name without the extension.
struct MediaAsset {
  std::string id;
  std::string extension;  // as the file has it ("jpg")
  std::string path;
  std::string albumFolder;
  MediaKind kind = MediaKind::Photo;
  double date = 0;  // the file's modification time, seconds since 1970
  uint64_t size = 0;
};

// The photo library on disk: <home>/Media, one folder per album. The saved photos'
// album (type 16) is always there: it is made when missing. Folders without a
// readable "Album.json" are albums of type 2 named after the folder. Reads list the
// folders afresh each time; nothing is cached. Thread-safe.
class MediaLibraryFolder {
 public:
  explicit MediaLibraryFolder(std::string root);
  static std::string defaultRoot();
  const std::string& root() const { return root_; }

  // Makes the root and the saved photos' album when missing; false when they cannot
  // be made.
  bool prepare() const;
  // Saved photos first, then by order, then by folder name.
  std::vector<MediaAlbum> albums() const;
  std::optional<MediaAlbum> savedPhotos() const;
  // Oldest first (by date, then by name).
  std::vector<MediaAsset> assets(const MediaAlbum& album) const;
  // The first asset with this id and extension (any case) in album order. The id
  // must be a usable path component.
  std::optional<MediaAsset> findAsset(std::string_view id, std::string_view extension) const;
  // Stores a new picture "<UUID>.<extension>" in the saved photos' album, dated
  // `date`; nothing when it cannot be written.
  std::optional<MediaAsset> addToSavedPhotos(std::string_view bytes, std::string_view extension, double date) const;

  static std::optional<MediaKind> kindOfExtension(std::string_view extension);

  static constexpr const char* kFolderName = "Media";
  static constexpr const char* kAlbumFile = "Album.json";
  static constexpr const char* kSavedPhotosFolder = "CameraRoll";
  static constexpr const char* kSavedPhotosName = "相机胶卷";
  static constexpr unsigned kSavedPhotosType = 16;
  static constexpr unsigned kDefaultType = 2;
  static constexpr size_t kMaxAlbumFileBytes = 64 * 1024;

 private:
  std::optional<MediaAlbum> readAlbum(const std::string& folder) const;
  std::string root_;
};
