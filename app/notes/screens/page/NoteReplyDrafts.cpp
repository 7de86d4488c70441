/*
 * Stores and reads a note's unsent reply through NoteTool under one fixed cache type, so that both
 * directions meet at the same entry.
 */
#include "app/notes/screens/page/NoteReplyDrafts.h"

#include <optional>
#include <vector>

#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/page/NoteReplyChanges.h"

void NoteReplyDrafts::save(const std::string& noteId, const ReplyComposing::Draft& draft) {
  NoteTool::saveReplyCacheWithID(noteId, NoteReplyChanges::kNoteReplyCacheType, draft.text, draft.images, draft.replyId,
                                 draft.replyLevel);
}

ReplyComposing::Draft NoteReplyDrafts::read(const std::string& noteId) {
  // Absent values leave the draft's defaults. Both callbacks write into this local by reference,
  // so they have to run before getReplyCacheWithID returns.
  ReplyComposing::Draft draft;
  NoteTool::getReplyCacheWithID(
      noteId, NoteReplyChanges::kNoteReplyCacheType,
      [&](std::optional<std::string> text, std::optional<std::vector<std::string>> images) {
        if (text) draft.text = *text;
        if (images) draft.images = *images;
      },
      [&](std::optional<std::string> replyId, int64_t level) {
        if (replyId) draft.replyId = *replyId;
        draft.replyLevel = level;
      });
  return draft;
}
