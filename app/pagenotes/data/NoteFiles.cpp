/*
 * Builds note file names and replaces note files, with one process-wide lock around the write and
 * the backup mark.
 */
#include "app/pagenotes/data/NoteFiles.h"

#include <mutex>

#include "platform/core/BackupExclusion.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/Strings.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

std::mutex gNoteFileWriteMutex;

}  // namespace

std::string NoteFiles::noteFileName(std::string_view fvid, std::string_view userId) {
  return std::string(fvid) + "_" + GlobalEncoder::URLEncodedBytes(userId) + kNoteFileExtension;
}

bool NoteFiles::writeNoteFile(const std::string& path, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(gNoteFileWriteMutex);
  if (!PrivateFile::writeAtomically(path, bytes)) return false;
  // Set after each write, on the file that now stands at the path; a failure to set it is not
  // reported.
  BackupExclusion::setExcluded(path);
  return true;
}
