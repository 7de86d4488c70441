/*
 * Finds a video's length by probing it with GStreamer and remembers the outcome in one
 * process-wide map. A request looks in the map first, probes the file on a miss, then stores what
 * came back. Failures are stored as well, so an unreadable file is not probed again until its size
 * or date changes.
 */
#include "platform/system/detail/VideoDiscoverer.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <map>
#include <mutex>
#include <tuple>

#include "platform/core/Log.h"

namespace video_discoverer {

struct Key {
  std::string path;
  uint64_t size = 0;
  double date = 0;
  bool operator<(const Key& other) const {
    return std::tie(path, size, date) < std::tie(other.path, other.size, other.date);
  }
};

std::mutex& cacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<Key, std::optional<double>>& cache() {
  static std::map<Key, std::optional<double>> answers;
  return answers;
}

bool initialised() {
  // Runs once, on the first probe. A failed start is remembered too, so the warning is logged once
  // and later probes return nothing.
  static const bool ok = [] {
    GError* error = nullptr;
    const bool started = gst_init_check(nullptr, nullptr, &error);
    if (!started) {
      Log::warning(std::string("GStreamer did not start: ") + (error ? error->message : "unknown"));
      if (error) g_error_free(error);
    }
    return started;
  }();
  return ok;
}

std::optional<double> discover(const std::string& path) {
  if (!initialised()) return std::nullopt;
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &error);
  if (!uri) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  std::optional<double> seconds;
  GstDiscoverer* discoverer =
      gst_discoverer_new(static_cast<GstClockTime>(VideoDiscoverer::kTimeoutSeconds * GST_SECOND), &error);
  if (discoverer) {
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri, &error);
    if (info) {
      const GstClockTime duration = gst_discoverer_info_get_duration(info);
      const GstDiscovererResult result = gst_discoverer_info_get_result(info);
      // A missing decoder does not matter here, since the container can still state its length.
      // Durations are in nanoseconds: 12,500,000,000 gives 12.5.
      if ((result == GST_DISCOVERER_OK || result == GST_DISCOVERER_MISSING_PLUGINS) &&
          GST_CLOCK_TIME_IS_VALID(duration) && duration > 0)
        seconds = static_cast<double>(duration) / GST_SECOND;
      gst_discoverer_info_unref(info);
    }
    g_object_unref(discoverer);
  }
  if (error) g_error_free(error);
  g_free(uri);
  return seconds;
}

}  // namespace video_discoverer

std::optional<double> VideoDiscoverer::durationSeconds(const std::string& path, uint64_t size, double date) {
  const video_discoverer::Key key{path, size, date};
  {
    // The lock is released before probing, which can take seconds, so other lookups do not wait.
    // Two threads missing on the same key may both probe; the later one overwrites the entry.
    std::lock_guard lock(video_discoverer::cacheMutex());
    auto& answers = video_discoverer::cache();
    if (auto it = answers.find(key); it != answers.end()) return it->second;
  }
  const std::optional<double> seconds = video_discoverer::discover(path);
  std::lock_guard lock(video_discoverer::cacheMutex());
  video_discoverer::cache()[key] = seconds;
  return seconds;
}
