/*
 * Exports by copying the asset's file unchanged on a background queue. The session resolves the
 * URL to a path once, at construction; the worker takes copies of both paths and a share of the
 * state, and reports through that state before calling the completion handler. Status can be
 * polled from another thread meanwhile.
 */
#include "platform/media/AVAssetExportSession.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"

// Shared by the session and its running export, so a session destroyed midway leaves the worker
// valid memory to write to.
struct AVAssetExportSession::State {
  std::atomic<AVAssetExportSessionStatus> status{AVAssetExportSessionStatus::Unknown};
  std::mutex mutex;
  std::string error;
};

AVAssetExportSession::AVAssetExportSession(std::string assetURL, std::string presetName)
    : assetPath_(pathOfURL(assetURL)), state_(std::make_shared<State>()) {
  (void)presetName;  // every preset keeps the song's own encoding
}

AVAssetExportSession::~AVAssetExportSession() = default;

std::string AVAssetExportSession::pathOfURL(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return "";
  return Strings::percentDecode(std::string_view(url).substr(kScheme.size())).value_or("");
}

int64_t AVAssetExportSession::estimatedOutputFileLength() const {
  std::error_code error;
  if (assetPath_.empty() || !std::filesystem::is_regular_file(assetPath_, error)) return 0;
  const auto size = std::filesystem::file_size(assetPath_, error);
  return error ? 0 : static_cast<int64_t>(size);
}

AVAssetExportSessionStatus AVAssetExportSession::status() const { return state_->status.load(); }

std::string AVAssetExportSession::error() const {
  std::lock_guard lock(state_->mutex);
  return state_->error;
}

void AVAssetExportSession::exportAsynchronouslyWithCompletionHandler(std::function<void()> done) {
  state_->status = AVAssetExportSessionStatus::Exporting;
  // The paths are captured by value: a setOutputPath after this call does not affect the running
  // export.
  DispatchQueue::global().async([state = state_, from = assetPath_, to = outputPath_, done = std::move(done)] {
    std::error_code error;
    std::string failure;
    if (to.empty()) {
      failure = "no output file";
    } else if (std::filesystem::exists(to, error)) {
      failure = "the output file exists: " + to;
    } else if (from.empty() || !std::filesystem::is_regular_file(from, error)) {
      failure = "the asset cannot be read";
    } else if (!std::filesystem::copy_file(from, to, error)) {
      // The message is built before remove, which overwrites `error`. Removing the partial copy
      // keeps it from blocking a retry as an existing file.
      failure = "the file was not written: " + error.message();
      std::filesystem::remove(to, error);
    }
    {
      std::lock_guard lock(state->mutex);
      state->error = failure;
    }
    // Set after the text is stored, so whoever sees Failed can already read the reason.
    state->status = failure.empty() ? AVAssetExportSessionStatus::Completed : AVAssetExportSessionStatus::Failed;
    if (done) done();
  });
}
