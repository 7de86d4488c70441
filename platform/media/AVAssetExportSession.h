#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class AVAssetExportSessionStatus { Unknown, Waiting, Exporting, Completed, Failed, Cancelled };

inline constexpr const char* AVAssetExportPresetLowQuality = "AVAssetExportPresetLowQuality";

// Writes a music-library asset (a file URL) into a file. Songs are exported as
// they are stored (an MP3 stays an MP3), so the estimate is the asset's length.
class AVAssetExportSession {
 public:
  AVAssetExportSession(std::string assetURL, std::string presetName);
  ~AVAssetExportSession();
  AVAssetExportSession(const AVAssetExportSession&) = delete;
  AVAssetExportSession& operator=(const AVAssetExportSession&) = delete;

  // The path of a file URL; "" for any other address.
  static std::string pathOfURL(const std::string& url);
  // Bytes the export will write; 0 when the asset cannot be read.
  int64_t estimatedOutputFileLength() const;

  void setOutputPath(std::string path) { outputPath_ = std::move(path); }
  const std::string& outputPath() const { return outputPath_; }
  // Runs the export on a worker thread (which the shutdown waits for) and then calls `done`
  // on that thread.
  // An existing output file or an unreadable asset fails the export.
  void exportAsynchronouslyWithCompletionHandler(std::function<void()> done);
  AVAssetExportSessionStatus status() const;
  // What went wrong, for a failed export.
  std::string error() const;

 private:
  struct State;
  std::string assetPath_;
  std::string outputPath_;
  std::shared_ptr<State> state_;
};
