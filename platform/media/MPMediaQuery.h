#pragma once

#include <string>
#include <vector>

// One song of the music library: its title, artist and the address of its file.
struct MPMediaItem {
  std::string title;     // MPMediaItemPropertyTitle (the file's name when it has no title tag)
  std::string artist;    // MPMediaItemPropertyArtist ("" without a tag)
  std::string assetURL;  // MPMediaItemPropertyAssetURL: a file URL
};

// The device's music library: the audio files in the "Music" folder of the app
// home (and its subfolders), in name order, their tags read by GStreamer's
// discoverer. A query without a filter gives every item.
class MPMediaQuery {
 public:
  static constexpr const char* kFolderName = "Music";
  // The folder the library reads.
  static std::string libraryFolder();
  // Every item; blocks while the files are read.
  std::vector<MPMediaItem> items() const;
};
