#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "app/pagebook/screens/content/UserModel.h"

class book_info;
class note_info;
class note_page;

// The page reader's copy of the book's notes and their file: read when the book opens,
// changed page by page by the note layers on the note save queue (each change writes
// the file), or as a whole by the contents panel. Thread-safe.
class ReaderBookNotes : public std::enable_shared_from_this<ReaderBookNotes> {
 public:
  // Reads the notes of the book for its reader.
  void parseNoteInfo(std::shared_ptr<book_info> book, UserModel user);
  void setNoteInfo(std::shared_ptr<note_info> info);
  // The book's notes: a record of its own with the pages held now (the pages and
  // their shapes are shared; a page record is replaced, never changed, by a save).
  std::shared_ptr<note_info> noteInfo() const;
  // Takes the book's notes as changed elsewhere (the contents panel) and writes the
  // note file after the saves already queued.
  void notesDidChange(std::shared_ptr<note_info> info);
  // Runs `done` on the main thread after the note saves already queued, telling whether
  // the notes were saved since they were read.
  void whenNotesWritten(std::function<void(bool saved)> done) const;
  // The notes of a page, or nothing.
  std::shared_ptr<note_page> dispatchNote(int64_t page) const;
  // A note layer's page changed (on the note save queue): it replaces the page's
  // notes, a page without shapes leaves them, and the file is written.
  void note_page_change(int64_t page, const std::shared_ptr<note_page>& info);

 private:
  void modify_note_page(int64_t page, const std::shared_ptr<note_page>& info);
  void saveNoteFile();

  mutable std::mutex notesMutex_;  // noteInfo_ is changed and written on the note save queue
  std::shared_ptr<book_info> book_;
  UserModel user_;
  std::shared_ptr<note_info> noteInfo_;
  std::shared_ptr<std::atomic<bool>> notesSaved_ = std::make_shared<std::atomic<bool>>(false);
};
