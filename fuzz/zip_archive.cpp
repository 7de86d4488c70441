// Reads any bytes as a ZIP archive: lists it, unpacks it into an empty folder with
// small caps and reads its first entry. Nothing may crash, leak, overflow, or
// write outside that folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/ZipArchive.h"

namespace {

std::string scratchFolder() {
  static const std::string folder = [] {
    const char* shm = "/dev/shm";
    std::string pattern = std::string(std::filesystem::is_directory(shm) ? shm : "/tmp") + "/qm-fuzz-zip-XXXXXX";
    return std::string(mkdtemp(pattern.data()));
  }();
  static const bool cleanup = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
  }) == 0;
  (void)cleanup;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = scratchFolder();
  const std::string archive = folder + "/input.zip";
  const std::string target = folder + "/target";
  if (FILE* file = std::fopen(archive.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  ZipArchive::Limits limits;
  limits.maxTotalBytes = 4 << 20;
  limits.maxEntryBytes = 1 << 20;
  limits.maxEntries = 256;
  if (const auto names = ZipArchive::entryNames(archive); names && !names->empty()) {
    ZipArchive::readEntry(archive, names->front(), 1 << 20);
    ZipArchive::readWholeEntry(archive, names->front(), true, 1 << 20);
  }
  ZipArchive::unzipToFolder(archive, target, limits);
  // Everything unpacked stays below the target.
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    if (name != "input.zip" && name != "target") std::abort();
  }
  std::error_code ignored;
  std::filesystem::remove_all(target, ignored);
  std::filesystem::remove(archive, ignored);
  return 0;
}
