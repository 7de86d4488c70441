/*
 * Lists the audio files under the library folder: it walks the tree, sorts the paths, then asks
 * one shared GStreamer discoverer for each file's tags. Tags are optional, so a file stays in the
 * list under its own name when GStreamer cannot start or read it.
 */
#include "platform/media/MPMediaQuery.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/AppHome.h"
#include "platform/core/Strings.h"

namespace media_query_detail {

bool gstreamerReady() {
  // Runs once per process and keeps the outcome, so a failed start is not tried again.
  static const bool ok = [] {
    GError* error = nullptr;
    const bool started = gst_is_initialized() || gst_init_check(nullptr, nullptr, &error);
    if (error) g_error_free(error);
    return started;
  }();
  return ok;
}

std::string tag(const GstTagList* tags, const char* name) {
  gchar* value = nullptr;
  // The tag list hands out a newly allocated string, which is freed once copied.
  if (!tags || !gst_tag_list_get_string(tags, name, &value) || !value) return "";
  std::string text = value;
  g_free(value);
  return text;
}

bool isAudioFile(const std::filesystem::path& path) {
  static const char* const kExtensions[] = {"mp3", "m4a", "aac", "wav", "ogg", "flac"};
  // "Song.MP3" becomes ".mp3" and then "mp3"; a name without an extension stays empty and matches
  // nothing.
  std::string extension = Strings::lowercase(path.extension().string());
  if (!extension.empty()) extension.erase(0, 1);
  return std::find(std::begin(kExtensions), std::end(kExtensions), extension) != std::end(kExtensions);
}

// The file's title and artist tags (read without playing it).
void readTags(GstDiscoverer* discoverer, const std::string& uri, MPMediaItem& item) {
  if (!discoverer) return;
  GError* error = nullptr;
  GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.c_str(), &error);
  // An info can come together with an error, so the error is just freed and the info decides.
  if (error) g_error_free(error);
  if (!info) return;
  const GstTagList* tags = gst_discoverer_info_get_tags(info);
  // An empty title tag leaves the file name that items() has already set.
  if (const std::string title = tag(tags, GST_TAG_TITLE); !title.empty()) item.title = title;
  item.artist = tag(tags, GST_TAG_ARTIST);
  gst_discoverer_info_unref(info);
}

}  // namespace media_query_detail

std::string MPMediaQuery::libraryFolder() { return AppHome::path() + "/" + kFolderName; }

std::vector<MPMediaItem> MPMediaQuery::items() const {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  // The error codes replace exceptions: a missing folder gives an empty list, and a failed step
  // ends the walk with the files found so far.
  for (fs::recursive_directory_iterator it(libraryFolder(), error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && media_query_detail::isAudioFile(it->path())) files.push_back(it->path());
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<MPMediaItem> items;
  if (files.empty()) return items;
  GstDiscoverer* discoverer = nullptr;
  // Allows up to five seconds for each file. A null discoverer is accepted by readTags, which then
  // does nothing.
  if (media_query_detail::gstreamerReady()) discoverer = gst_discoverer_new(5 * GST_SECOND, nullptr);
  for (const fs::path& file : files) {
    MPMediaItem item;
    item.title = file.stem().string();
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    // A file whose path cannot be turned into a URI is left out, as it would have no address.
    if (!uri) continue;
    item.assetURL = uri;
    g_free(uri);
    media_query_detail::readTags(discoverer, item.assetURL, item);
    items.push_back(std::move(item));
  }
  if (discoverer) g_object_unref(discoverer);
  return items;
}
