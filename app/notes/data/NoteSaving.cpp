/*
 * Compares the edit with the editor's note and with the note as opened, writes the store row this
 * calls for and tells the caller what to do next. The note is changed in place, so each save is
 * measured against the one before.
 */
#include "app/notes/data/NoteSaving.h"

#include <cmath>
#include <cstdint>

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteContent.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/Strings.h"

bool NoteSaving::isEmpty(const NoteInfo& edited, const std::string& quote) {
  std::string content = Strings::trimWhitespaceAndNewlines(edited.content);
  content = Strings::replaceAll(Strings::replaceAll(content, "\r", ""), "\n", "");
  return content.empty() && Strings::trimWhitespaceAndNewlines(edited.title).empty() && quote.empty();
}

NoteSaving::Next NoteSaving::save(NoteInfo& note, const NoteInfo& opened, const NoteInfo& edited,
                                  const std::string& quote, bool leaving, bool shared) {
  NoteSqlite store;
  if (isEmpty(edited, quote)) {
    // A new note that an earlier save already stored is marked deleted; one without an id has no
    // row to change.
    if (opened.noteCid.empty() && !note.noteCid.empty()) {
      note.state = NoteInfo::kDeleted;
      store.updateNoteInfo(note);
    } else if (!opened.noteCid.empty()) {
      store.updateNoteInfo(opened);
    }
    return leaving ? Next::Leave : Next::Stay;
  }
  if (edited.title == note.title && edited.content == note.content) {
    if (!leaving) return Next::Stay;
    // Text typed and then taken back ends here: the opened record overwrites the saves made
    // meanwhile, and nothing is uploaded.
    if (note.title == opened.title && note.content == opened.content && !opened.noteCid.empty()) {
      store.updateNoteInfo(opened);
      return Next::Leave;
    }
  } else {
    note.title = edited.title;
    note.content = edited.content;
    note.state = NoteInfo::kChanged;
    const int64_t now = static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000.0));
    // The id tells whether a row exists: the first save creates it, later ones update that row.
    if (!note.noteCid.empty()) {
      note.updateTime = now;
      store.updateNoteInfo(note);
    } else {
      note.createTime = now;
      note.updateTime = now;
      note.noteCid = NoteContent::createUUID();
      store.insertNoteInfo(note);
    }
    if (!leaving) return Next::Stay;
  }
  return shared ? Next::Publish : Next::UploadAndLeave;
}
