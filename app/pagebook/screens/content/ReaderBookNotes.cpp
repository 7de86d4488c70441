/*
 * Holds the notes of one book in memory and writes them to its note file. One mutex guards the
 * book, user and notes, since edits arrive on the save queue while other code reads. Each change
 * updates memory first and then saves the whole set.
 */
#include "app/pagebook/screens/content/ReaderBookNotes.h"

#include "app/pagenotes/screens/note_view.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "platform/core/DispatchQueue.h"

void ReaderBookNotes::parseNoteInfo(std::shared_ptr<book_info> book, UserModel user) {
  note_xml_controller notes;
  notes.setM_book_info(book);
  notes.setUserUUID(user.uuid());
  notes.setUserLoginStatus(user.status());
  // Parsed before the lock is taken, so readers are not blocked by file work; the lock covers only
  // the swap.
  auto parsed = notes.ParseXML();
  std::lock_guard lock(notesMutex_);
  book_ = std::move(book);
  user_ = std::move(user);
  noteInfo_ = std::move(parsed);
}

void ReaderBookNotes::setNoteInfo(std::shared_ptr<note_info> info) {
  std::lock_guard lock(notesMutex_);
  noteInfo_ = std::move(info);
}

std::shared_ptr<note_info> ReaderBookNotes::noteInfo() const {
  std::lock_guard lock(notesMutex_);
  // Returns a new note_info, so replacing or adding pages in it leaves the held list alone.
  return noteInfo_ ? std::make_shared<note_info>(*noteInfo_) : nullptr;
}

void ReaderBookNotes::notesDidChange(std::shared_ptr<note_info> info) {
  setNoteInfo(std::move(info));
  // The weak pointer means a save still queued when this object dies is dropped.
  note_view::saveQueue().async([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    std::lock_guard lock(self->notesMutex_);
    self->saveNoteFile();
  });
}

void ReaderBookNotes::whenNotesWritten(std::function<void(bool saved)> done) const {
  // Queued behind the saves already waiting, then answered on the main queue. It captures the
  // shared flag, not this object, so the answer arrives even after the object is gone.
  note_view::saveQueue().async([saved = notesSaved_, done = std::move(done)] {
    DispatchQueue::main().async([wasSaved = saved->load(), done] { done(wasSaved); });
  });
}

std::shared_ptr<note_page> ReaderBookNotes::dispatchNote(int64_t page) const {
  std::lock_guard lock(notesMutex_);
  if (!noteInfo_) return nullptr;
  for (const auto& notes : noteInfo_->m_note_page_array)
    if (notes && notes->m_page_num == page) return notes;
  return nullptr;
}

// On the note save queue.
void ReaderBookNotes::note_page_change(int64_t page, const std::shared_ptr<note_page>& info) {
  std::lock_guard lock(notesMutex_);
  modify_note_page(page, info);
  saveNoteFile();
}

// Call with notesMutex_ held. The match uses the number inside info: an entry for page 7 is
// replaced, or removed if its new notes are empty.
void ReaderBookNotes::modify_note_page(int64_t page, const std::shared_ptr<note_page>& info) {
  if (!info) return;
  if (!noteInfo_) noteInfo_ = std::make_shared<note_info>();
  auto& pages = noteInfo_->m_note_page_array;
  for (auto it = pages.begin(); it != pages.end(); ++it) {
    if (!*it || (*it)->m_page_num != info->m_page_num) continue;
    if (info->m_notes_array.empty()) pages.erase(it);
    else *it = info;
    return;
  }
  (void)page;
  pages.push_back(info);
}

// Also needs the lock held by the caller, as it reads book, user and notes together.
void ReaderBookNotes::saveNoteFile() {
  note_xml_controller notes;
  notes.setM_book_info(book_);
  notes.setUserUUID(user_.uuid());
  notes.setUserLoginStatus(user_.status());
  notes.save_note_file(noteInfo_);
  notesSaved_->store(true);
}
