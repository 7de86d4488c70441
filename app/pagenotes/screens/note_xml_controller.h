#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pagenotes/data/NoteFiles.h"
#include "app/pagenotes/screens/note_type_info.h"
#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"

class book_info;
class note_info;
class note_page;

// Reads and writes the note file of one book and one user ("<fvid>_<user>.ann" in
// the book's folder, XML), and turns page records into the drawing layer's strokes
// and back. Made per use: set the book, the user's id and login state, call one
// operation.
class note_xml_controller {
 public:
  static constexpr const char* kNoteFileExtension = NoteFiles::kNoteFileExtension;

  void setM_book_info(std::shared_ptr<book_info> book) { m_book_info = std::move(book); }
  const std::shared_ptr<book_info>& book() const { return m_book_info; }
  void setUserUUID(std::string userId) { userUUID = std::move(userId); }
  void setUserLoginStatus(bool loggedIn) { userLoginStatus = loggedIn; }

  // The book's notes. A missing file gives a new, empty record (an earlier file named
  // by the book id alone is renamed first); a file that is not UTF-8 or not well
  // formed gives nothing, and stays as it is. The result is also kept as m_note_info.
  std::shared_ptr<note_info> ParseXML();
  // Writes the whole record (nothing for no record): through a temporary file that
  // replaces the old one, one writer at a time, marked not to be backed up. Replaces
  // each shape's m_relative with the value written.
  void save_note_file(const std::shared_ptr<note_info>& notes);
  // "<fvid>_<user id percent-encoded>.ann".
  std::string getNoteFileName() const;
  // Documents for an imported book (download state -1), else Library/private_document.
  std::string work_dir() const;
  // The note file's path; nothing when the book's folder or id is no usable name.
  std::optional<std::string> noteFilePath() const;

  // The note file name of a book id and user id; the note sync and the account
  // migration name files by the same rule.
  static std::string noteFileName(std::string_view fvid, std::string_view userId);
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);
  // Replaces a note file with `bytes` (through a temporary file, one writer at a
  // time in the process) and marks it not to be backed up; false when the folder is
  // missing or the write failed, the old file then left as it was.
  static bool writeNoteFile(const std::string& path, std::string_view bytes);

  // A note file's bytes as a record; nothing when they are not UTF-8 or not a well
  // formed document. Coordinates are scaled by each shape's "Relative".
  std::shared_ptr<note_info> parseNoteData(std::string_view bytes) const;
  // The bytes save_note_file writes.
  std::string noteData(const note_info& notes) const;

  // Colours as note records keep them: red + 256 × green + 65536 × blue, components
  // × 255 truncated; no colour packs as 255.
  static int64_t uicolor_to_longint(const std::optional<UIColor>& color);
  // The reverse, at alpha 0.5 with the flag and 0.8 without; nothing for an integer
  // whose hexadecimal form has seven digits (16777216 to 268435455).
  static std::optional<UIColor> longint_to_uicolor(int64_t color, bool withAlpha);

  // The strokes that draw a page record, one per shape (nothing for no record).
  std::optional<std::vector<note_stroke>> transfer_pageinfo_to_memshapes(
      const std::shared_ptr<note_page>& page) const;
  // A new page record of the strokes, for page `index`, drawn in `baseSize`.
  std::shared_ptr<note_page> transfer_memshapes_to_noteinfo(const std::vector<note_stroke>& strokes,
                                                            CGSize baseSize, int index) const;

  const std::shared_ptr<note_info>& noteInfo() const { return m_note_info; }

  // Longest note file read (the file of one book's notes is far smaller).
  static constexpr size_t kMaxNoteFileBytes = NoteFiles::kMaxNoteFileBytes;

 private:
  std::shared_ptr<note_info> read_note_file(const std::string& path);
  std::shared_ptr<note_info> create_base_note() const;

  std::shared_ptr<book_info> m_book_info;
  std::string userUUID;
  bool userLoginStatus = false;
  std::string m_xml_data;
  std::shared_ptr<note_info> m_note_info;
};
