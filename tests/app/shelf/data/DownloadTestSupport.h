/*
 * Gives download tests a delegate that stores each notice it receives and file helpers for the
 * folder that downloads write to. A test empties the folder first, runs a download against a body
 * of known bytes, then compares the notices and the file's contents.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/shelf/data/download/DURozoveriDelegate.h"
#include "app/shelf/data/download/Download.h"
#include "platform/core/AppHome.h"

// A download's delegate that keeps every notice.
class RecordingDownloadDelegate : public DURozoveriDelegate {
 public:
  struct Message {
    int32_t code;
    std::string errorMsg, extraInfo;
  };
  void getDownloadMsg(int32_t code, const std::string& errorMsg, const std::string& extraInfo) override {
    messages.push_back({code, errorMsg, extraInfo});
  }
  // Only the length at the latest notice is kept, so a test sees how many notices came and where
  // they ended, not the steps between.
  void didReceiveData(Download& download) override {
    ++dataNotices;
    lastReceived = download.m_recievedLength();
  }
  void setProgress(float value) override { progress = value; }
  void reStartDownload() override { ++restarts; }
  void didStartDownloadBook() override { ++starts; }

  std::vector<int32_t> codes() const {
    std::vector<int32_t> out;
    for (const auto& message : messages) out.push_back(message.code);
    return out;
  }

  std::vector<Message> messages;
  int dataNotices = 0;
  int64_t lastReceived = 0;
  float progress = 0;
  int restarts = 0;
  int starts = 0;
};

// The private folder the downloads write to, emptied for each test but for the
// stores' folder fvRes.
inline std::string freshPrivateFolder() {
  const std::string folder = Download::privateFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // With the error code passed in, a folder that can't be listed yields no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().filename() != "fvRes") std::filesystem::remove_all(entry.path(), ec);
  }
  return folder;
}

inline std::string downloadBody(size_t size) {
  std::string body(size, '\0');
  // The letters run a, h, o, v, c and repeat only after 26 bytes, as 7 and 26 share no factor, so
  // a lost or shifted block usually changes the contents.
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7) % 26);
  return body;
}

inline std::string readDownloadedFile(const std::string& path) {
  // A missing file reads as an empty string, just like an empty one.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeDownloadedFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}
