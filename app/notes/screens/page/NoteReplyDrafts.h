#pragma once

#include <string>

#include "app/notices/screens/page/ReplyComposing.h"

// The note page's unsent replies, one per note in the notes store: the text, the
// pictures and the reply answered. Any thread (the composer keeps its draft on a
// worker).
struct NoteReplyDrafts {
  static void save(const std::string& noteId, const ReplyComposing::Draft& draft);
  static ReplyComposing::Draft read(const std::string& noteId);
};
