/*
 * Turns notebooks into forwarding JSON and back, and gives out the one item by which a note is
 * forwarded. A note's forwarded items are kept as raw text and checked when read, so copying a
 * note and building its item can both depend on that check. The item itself comes from a maker
 * function held in process-wide state behind a mutex; it has to be registered before the first
 * request, or no note yields an item.
 */
#include <mutex>

#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::string NoteInfo::quoteInfoAsRead() const {
  if (quoteInfo_.empty()) return quoteInfo_;
  // Only text that parses to an object is dropped: {"a":1} gives "", while [{"a":1}] comes back
  // unchanged. Text that does not parse is also returned as it stands.
  if (auto parsed = parseJsonLenient(quoteInfo_); parsed && parsed->is_object()) return "";
  return quoteInfo_;
}

std::string NoteInfo::quoteInfo() {
  // The checked text replaces the stored one, so this reading changes the note; a const caller has
  // to use quoteInfoAsRead.
  quoteInfo_ = quoteInfoAsRead();
  return quoteInfo_;
}

void NoteInfo::addPropertiesWithShareNoteInfo(const ShareNoteInfo& shared) {
  praiseCount = shared.praiseCount;
  relplyCount = shared.replyCount;
  isPraise = shared.isPraise;
  readCount = shared.readCount;
}

std::shared_ptr<NoteInfo> NoteInfo::copy() {
  auto note = std::make_shared<NoteInfo>();
  note->state = state;
  note->title = title;
  note->content = content;
  note->updateTime = updateTime;
  note->createTime = createTime;
  note->noteId = noteId;
  note->fileId = fileId;
  note->noteCid = noteCid;
  note->fileCid = fileCid;
  note->version = version;
  note->files_url = files_url;
  note->open = open;
  note->top = top;
  // Reading through quoteInfo() also drops an object text from the source note, which is why
  // copy() is not const.
  note->setQuoteInfo(quoteInfo());
  note->shareUrl = shareUrl;
  note->isSelected = isSelected;
  return note;
}

std::string NoteFileInfo::infoJsonStr() const {
  return jsonCompact(Json{{"fileName", fileName}, {"fileCid", fileCid}, {"open", open}});
}

std::shared_ptr<NoteFileInfo> NoteFileInfo::configWithInfoJsonStr(const std::string& text) {
  auto notebook = std::make_shared<NoteFileInfo>();
  // Unparsable text is replaced by an empty object, so the caller still gets a notebook and never
  // a null pointer.
  const Json info = parseJsonLenient(text).value_or(Json::object());
  notebook->fileName = DictionaryValues::text(info, "fileName");
  notebook->fileCid = DictionaryValues::text(info, "fileCid");
  notebook->open = static_cast<int32_t>(DictionaryValues::integer(info, "open"));
  return notebook;
}

std::shared_ptr<NoteFileInfo> NoteFileInfo::noteFileInfoWithAttachment(const Json& payload) {
  auto notebook = std::make_shared<NoteFileInfo>();
  notebook->fileCid = DictionaryValues::text(payload, "cid");
  notebook->fileName = DictionaryValues::text(payload, "name");
  notebook->open = static_cast<int32_t>(DictionaryValues::integer(payload, "openedState"));
  return notebook;
}

Json NoteFileInfo::attachmentWithNoteFileInfo(const NoteFileInfo& notebook) {
  return Json{{"attachmentType", kNotebookAttachmentType},
              {"att_notebook", {{"cid", notebook.fileCid}, {"name", notebook.fileName}, {"openedState", notebook.open}}}};
}

namespace note_records_detail {
// Created at first use, so a maker can be registered even while other static objects are still
// being constructed.
std::mutex& attachmentMakerMutex() {
  static std::mutex mutex;
  return mutex;
}
NewNoteTool::AttachmentMaker& attachmentMaker() {
  static NewNoteTool::AttachmentMaker maker;
  return maker;
}
}  // namespace note_records_detail

void NewNoteTool::setAttachmentMaker(AttachmentMaker maker) {
  std::lock_guard lock(note_records_detail::attachmentMakerMutex());
  note_records_detail::attachmentMaker() = std::move(maker);
}

std::optional<Json> NewNoteTool::noteAttachmentWithNoteInfo(NoteInfo& note) {
  AttachmentMaker maker;
  {
    std::lock_guard lock(note_records_detail::attachmentMakerMutex());
    // The maker is copied under the lock and run after it is released. A maker that itself calls
    // setAttachmentMaker would otherwise block on this non-recursive mutex.
    maker = note_records_detail::attachmentMaker();
  }
  if (!maker) return std::nullopt;
  const Json list = maker(note);
  // A list [card, other] gives card; an empty list, a non-list or a list starting with a plain
  // string gives nothing.
  if (!list.is_array() || list.empty()) return std::nullopt;
  const Json& first = list.front();
  if (!first.is_object()) return std::nullopt;
  return first;
}
