#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The naming and writing of note files, shared by the note model and the note-file
// synchronisation.
class NoteFiles {
 public:
  static constexpr const char* kNoteFileExtension = ".ann";
  // Longest note file read (the file of one book's notes is far smaller).
  static constexpr size_t kMaxNoteFileBytes = 32u << 20;

  // The note file name of a book id and user id; the note sync and the account
  // migration name files by the same rule.
  static std::string noteFileName(std::string_view fvid, std::string_view userId);
  // Replaces a note file with `bytes` (through a temporary file, one writer at a
  // time in the process) and marks it not to be backed up; false when the folder is
  // missing or the write failed, the old file then left as it was.
  static bool writeNoteFile(const std::string& path, std::string_view bytes);
};
