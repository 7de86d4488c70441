#pragma once

#include <cstdint>
#include <string>

// One file or folder on a cloud disk; the same record stands for a shelf book
// offered for upload and for an upload task.
class CSResourceInfor {
 public:
  // Upload states (`resStatus`).
  static constexpr int64_t kWaiting = -1;
  static constexpr int64_t kUploaded = 0;
  static constexpr int64_t kUploading = 2;
  static constexpr int64_t kFailed = 3;
  static constexpr int64_t kPaused = 4;
  // Shelf marks (`resExistFlag`).
  static constexpr int64_t kOnShelf = 1;
  static constexpr int64_t kNotOnShelf = 3;

  int32_t resType = 0;  // 1 folder, 0 file
  bool openFlag = false;
  bool rootFlag = false;
  int64_t resID = 0;
  std::string resCRC;  // the file fingerprint, 32 lower-case hex digits
  std::string resName;
  std::string resOwner;   // the uid of the user whose upload task this is
  std::string resSource;  // the disk that holds a file found by search
  std::string resRemoteURL;
  std::string resFileName;
  std::string resFilePath;
  std::string resFileSuffix;
  std::string resFileSize;  // the size as shown
  int64_t resStatus = 0;
  uint64_t resTotalSize = 0;
  uint64_t resProgressSize = 0;
  int64_t resExistFlag = 0;
  std::string resUploadDate;  // "yyyy-MM-dd"
};
