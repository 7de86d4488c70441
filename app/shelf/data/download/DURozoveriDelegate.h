#pragma once

#include <cstdint>
#include <string>

class Download;

// What a book download tells its owner, always on the main thread. Message codes of
// getDownloadMsg: 0 complete, 1 failed (error and extra text, either may be empty),
// 2 stopped before the end (paused, or waiting for the mobile-network prompt),
// 3 not enough free space for the rest of the file.
class DURozoveriDelegate {
 public:
  static constexpr int32_t kComplete = 0;
  static constexpr int32_t kFailed = 1;
  static constexpr int32_t kStopped = 2;
  static constexpr int32_t kNoSpace = 3;

  virtual ~DURozoveriDelegate() = default;
  virtual void getDownloadMsg(int32_t code, const std::string& errorMsg, const std::string& extraInfo) = 0;
  virtual void didReceiveData(Download& download) = 0;
  virtual void setProgress(float progress) = 0;
  virtual void reStartDownload() = 0;
  virtual void didStartDownloadBook() {}
};
