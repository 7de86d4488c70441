#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A shelf book's remote cover for the screens: fetched off the main thread, and kept
// as the book's cover file off it; each answer comes back on the main thread.
class CoverFetch {
 public:
  // What an address gave: its picture's bytes, none when it gave no cover.
  struct Fetched {
    std::string url;
    std::vector<uint8_t> bytes;
  };
  using Done = std::function<void(Fetched)>;
  using Kept = std::function<void(bool kept)>;

  // The cover at `url` (only an address ShelfListDownloads::isCoverAddress takes; a 200
  // answer's body, else no bytes).
  static void fetch(const std::string& url, Done done);
  // Writes `bytes` to `path` (its folder made, through a ".part" file renamed into place).
  static void keep(const std::string& path, std::vector<uint8_t> bytes, Kept kept);
};
