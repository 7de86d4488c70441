// The note picker's data: the levels of the notes database, the display texts of
// a note, the share counts of a shared notebook and the thumbnail address.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/focus/FocusAPI.h"
#include "app/focus/records/ShareNoteInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIScreen.h"

namespace new_note_tool_detail {

// Counted in UTF-16 units, because prefixUtf16 does the cutting in resetInfo: a note without a
// title whose text is 50 units long is titled with the first 35.
constexpr size_t kNewNoteTitleUnits = 35;
constexpr const char* kNewNotePictureTitle = "图片";

// Newest update first, then the pinned notes moved to the front, each group in
// its own order.
void newNoteToolNewestFirst(std::vector<std::shared_ptr<NoteInfo>>& notes, bool pinnedFirst) {
  // The sort has to come before the partition. Both are stable, so notes with equal times keep the
  // store's order and the partition keeps the time order inside each group: times 5 (pinned), 9, 7
  // sort to 9, 7, 5 and end as 5, 9, 7.
  std::stable_sort(notes.begin(), notes.end(),
                   [](const auto& a, const auto& b) { return a->updateTime > b->updateTime; });
  if (pinnedFirst)
    std::stable_partition(notes.begin(), notes.end(), [](const auto& note) { return note->top != 0; });
}

}  // namespace new_note_tool_detail

std::vector<std::shared_ptr<NoteFileInfo>> NewNoteTool::getNoteBooksWithNoteBookCid(const std::string& noteBookCid,
                                                                                   const std::string& keywords) {
  // Notebooks exist at the top level only, so a non-empty cid gives an empty list, with or without
  // a search word.
  if (!noteBookCid.empty()) return {};
  NoteSqlite store;
  std::vector<std::shared_ptr<NoteFileInfo>> notebooks;
  if (!keywords.empty()) {
    store.selectFileInfos(keywords);
    notebooks = store.noteFileArray();
    for (const auto& notebook : notebooks)
      notebook->atrributedFileName = NoteTool::getAttributedString(notebook->fileName, keywords);
  } else {
    store.selectNoteFileInfoList();
    notebooks = store.noteFileArray();
  }
  // Ascending by the sort field; notebooks with equal values stay in the order the store returned.
  std::stable_sort(notebooks.begin(), notebooks.end(), [](const auto& a, const auto& b) { return a->sort < b->sort; });
  return notebooks;
}

std::vector<std::shared_ptr<NoteInfo>> NewNoteTool::getNotesWithNoteBookCid(const std::string& noteBookCid,
                                                                           const std::string& keywords) {
  using namespace new_note_tool_detail;
  NoteSqlite store;
  std::vector<std::shared_ptr<NoteInfo>> notes;
  if (keywords.empty()) {
    store.selectNoteInfoList(noteBookCid);
    notes = store.noteArray();
    newNoteToolNewestFirst(notes, true);
  } else {
    // The store makes the first selection and the loop narrows it. A note with empty content stays
    // on the store's match alone; otherwise the word must occur, byte for byte, in one of the text
    // runs left after the picture markers are taken out, or in the title.
    store.selectNoteInfosWithNoteBookCid(noteBookCid, keywords);
    for (const auto& note : store.noteArray()) {
      // A word found only inside a picture marker does not count.
      bool found = note->content.empty();
      if (!found)
        for (const std::string& run : NoteTool::contentWithoutUUID(note->content))
          found = found || run.find(keywords) != std::string::npos;
      if (!found) found = note->title.find(keywords) != std::string::npos;
      if (!found) continue;
      note->attributedTitle = NoteTool::getAttributedString(note->title, keywords);
      notes.push_back(note);
    }
    // Found notes are ordered by time alone; a pinned note gets no precedence in a search.
    newNoteToolNewestFirst(notes, false);
  }
  for (const auto& note : notes) {
    // Must run before the highlighting: attributedContent is built from resetContent, which
    // resetInfo fills.
    resetInfo(*note);
    if (!keywords.empty()) note->attributedContent = NoteTool::getAttributedString(note->resetContent, keywords);
  }
  return notes;
}

int64_t NewNoteTool::getNoteCountWithNoteBookCid(const std::string& noteBookCid) {
  return NoteSqlite().selectNoteInfoCount(noteBookCid);
}

void NewNoteTool::asyncFetchShareNoteListWithNoteBookCid(const std::string& noteBookCid, const std::string& keyWords,
                                                         ShareCompletion completion) {
  // Read before the work is queued, so the request uses the user who was current at the call. The
  // job captures its three strings by value because the caller's references may be gone when it
  // runs.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid, noteBookCid, keyWords] {
        ShareList list;
        std::string msg;
        // Without a reply both the list and the message stay empty, and the completion is still
        // called with them. An empty list alone therefore does not tell a failed request from one
        // that found nothing. Null items are left out, so the completion can dereference each
        // entry.
        if (auto reply = FocusAPI::getOwerShareNoteInfo(uid, noteBookCid, keyWords)) {
          if (reply->data) {
            for (const auto& item : *reply->data)
              if (item) list.push_back(item);
          }
          msg = reply->msg;
        }
        return std::make_tuple(list, msg);
      },
      [completion](auto values) {
        auto& [list, msg] = values;
        if (completion) completion(list, msg);
      });
}

// Fills the display fields and leaves the stored title and content to the database. An empty title
// falls back to the start of the text, then to the picture title if there are pictures but no
// text; with neither it stays empty.
void NewNoteTool::resetInfo(NoteInfo& note) {
  using namespace new_note_tool_detail;
  const NoteTool::NoteDisplay display = NoteTool::noteDictionaryWithNoteInfo(note);
  note.resetContent = NoteTool::getStirngWithString(display.content);
  note.resetTitle = display.title;
  const bool hasPictures = display.imageInfos && !display.imageInfos->empty();
  if (note.resetTitle.empty()) {
    if (!note.resetContent.empty())
      note.resetTitle = Strings::prefixUtf16(note.resetContent, kNewNoteTitleUnits);
    else if (hasPictures)
      note.resetTitle = kNewNotePictureTitle;
  }
  // Absent picture data leaves the note's current list in place, while a present but empty list
  // clears it.
  if (display.imageInfos) note.imageInfos = *display.imageInfos;
}

std::string NewNoteTool::getResizeUrlWithUrlStr(const std::string& urlStr, double width, double height) {
  // The picture's own size travels in the address as rw and rh. The check below also turns away
  // infinity, which would give a factor of 0 and then a product that is not a number and cannot be
  // cast to int.
  const double rw = Strings::doubleValue(NoteTool::getKeyValueFormUrl("rw", urlStr));
  const double rh = Strings::doubleValue(NoteTool::getKeyValueFormUrl("rh", urlStr));
  // Without the picture's own size there is no proportion to keep: the address
  // stays as it is rather than asking a made-up size.
  if (!(rw > 0) || !(rh > 0) || !std::isfinite(rw) || !std::isfinite(rh)) return urlStr;
  const double scale = UIScreen::mainScreen().scale();
  // The smaller ratio fits the whole picture into a box of twice the asked size in pixels. For 70
  // by 70 points at scale 2 the box is 280 by 280; a 1120 by 560 picture gives min(0.25, 0.5) =
  // 0.25 and the segment "/280_140f/". The factor is not capped at 1, so a small picture is asked
  // for enlarged.
  const double k = std::min(2 * width * scale / rw, 2 * height * scale / rh);
  const std::string segment =
      stringWithFormat("/%d_%df/", static_cast<int>(std::trunc(rw * k)), static_cast<int>(std::trunc(rh * k)));
  // An address that has no "/origin/" part comes back unchanged.
  return Strings::replaceAll(urlStr, "/origin/", segment);
}
