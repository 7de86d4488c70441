#include "app/epub/data/engine/EbookRecordFiles.h"

#include <cstdio>

bool WriteRecordFile(const std::string& name, const std::string& text) {
  // Written beside under another name and renamed, so a pass killed while writing
  // never leaves a short file that would read as complete.
  const std::string temporary = name + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "w+");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), name.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
