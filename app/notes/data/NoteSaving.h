#pragma once

#include <string>

class NoteInfo;

// What the note editor's save does with an edit, without a window: the store's
// rows it writes and what follows. An emptied note is dropped (a new one marked
// deleted, an opened one kept as it was opened); an unchanged one is left alone; a
// changed one is stored with its times (a new one gets its id). Leaving uploads:
// a note of a shared notebook is published and the editor waits for the answer, a
// private one is sent quietly.
class NoteSaving {
 public:
  enum class Next {
    Stay,            // nothing more (a save while typing)
    Leave,           // leave without an upload
    Publish,         // upload, wait for the answer, then leave
    UploadAndLeave,  // upload without waiting and leave
  };

  // `note` the editor's note (changed in place), `opened` the note as the editor
  // opened it, `edited` the title and content now, `quote` the quoted text; `leaving`
  // for the save on the way out; `shared` for a notebook open to others.
  static Next save(NoteInfo& note, const NoteInfo& opened, const NoteInfo& edited, const std::string& quote,
                   bool leaving, bool shared);
  // White space and line ends trimmed at both ends, every line end removed: nothing left.
  static bool isEmpty(const NoteInfo& edited, const std::string& quote);
};
