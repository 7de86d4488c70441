/*
 * Compares stored notebooks and notes with the service's lists and settles each difference by
 * upload, local write or local removal. A full pass handles notebooks first and notes second,
 * because a notebook's answer can itself upload or remove notes. Pending local rows are sent and
 * the service's answer decides what is stored; clean rows follow the service. The public calls
 * hand their work to one serial queue, and the methods ending in OnQueue expect to be running
 * there already. State passes between steps through the database, so a row is marked pending
 * before its request and marked in step only from an answer.
 */
#include "app/notes/data/NoteSyncManage.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteContent.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteVersionInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"

namespace {

// A deletion stays in the table as state 2 rather than vanishing, so that it can still be sent
// later. State 0 means the row has nothing to send.
constexpr int64_t kSyncInStep = 0;
constexpr int64_t kSyncChanged = 1;
constexpr int64_t kSyncDeleted = 2;

bool syncIsPending(int64_t state) { return state == kSyncChanged || state == kSyncDeleted; }

// A version text read as an integer ("(null)" and "" read as 0).
int32_t syncVersionNumber(const std::string& version) {
  // The zero matters to callers: a note whose version reads as 0 counts as not yet published,
  // while "12" gives 12 and counts as a change to a known note.
  return static_cast<int32_t>(JsonValues::integer(Json(version)));
}

// A missing member or one that is not an object gives a shared empty object, so later reads fall
// back to their defaults. Otherwise the reference points into the argument, which must outlive it.
const Json& syncObject(const Json& object, const char* key) {
  static const Json empty = Json::object();
  const Json* member = DictionaryValues::member(object, key);
  return member && member->is_object() ? *member : empty;
}

int64_t syncInteger(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::integer(*member) : 0;
}

// The name is kept as a bare pointer until the main queue runs the block, so pass only string
// constants such as those of the class.
void syncPostOnMain(const char* name, Json userInfo = Json()) {
  DispatchQueue::main().async([name, userInfo = std::move(userInfo)] {
    NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr, userInfo);
  });
}

bool syncIsOnline() { return BaseAppConfigInfo::getCurrentReachabilityStatus() != 0; }

// The stored notebook of a client id, deleted ones included.
std::shared_ptr<NoteFileInfo> syncStoredNotebook(const std::string& fileCid) {
  // A store of its own keeps this look-up from replacing the result lists of a store the caller is
  // still using.
  NoteSqlite store;
  if (!store.selectFileInfoAtAll(fileCid)) return nullptr;
  return store.noteFileArray().front()->copy();
}

std::shared_ptr<NoteInfo> syncStoredNote(const std::string& noteCid) {
  NoteSqlite store;
  if (!store.selectNoteInfoAtAll(noteCid) || store.noteArray().empty()) return nullptr;
  return store.noteArray().front()->copy();
}

struct SyncPendingImages {
  std::vector<std::string> imageIds;
  std::string filesUrl;
};

// The callback fills a local by reference, so this relies on postFileByContent calling it before
// it returns. Absent addresses become an empty text.
SyncPendingImages syncPendingImages(const std::string& content) {
  SyncPendingImages pending;
  NoteContent::postFileByContent(content, [&](std::vector<std::string> ids, std::optional<std::string> urls) {
    pending.imageIds = std::move(ids);
    pending.filesUrl = urls.value_or("");
  });
  return pending;
}

// Gives the caller items it may change, in a list that stays put when the same store runs its next
// query and refills its own.
template <class Item>
std::vector<std::shared_ptr<Item>> syncCopies(const std::vector<std::shared_ptr<Item>>& items) {
  std::vector<std::shared_ptr<Item>> copies;
  copies.reserve(items.size());
  for (const auto& item : items) copies.push_back(item->copy());
  return copies;
}

// The rows a synchronisation takes from the service (notebooks, fetched notes),
// written in runs: one commit for a run of rows instead of one per row. The lock is
// held only while a run is written, never over the requests between (write() before
// an upload); what is left is written when it goes.
class SyncWrites {
 public:
  // Only a reference is kept, so the store must be declared before this object and outlive it; the
  // destructor still writes through it.
  explicit SyncWrites(NoteSqlite& store) : store_(store) {}
  // Covers early returns: when a later request fails, the rows already taken from the service are
  // still stored.
  ~SyncWrites() { write(); }
  SyncWrites(const SyncWrites&) = delete;
  SyncWrites& operator=(const SyncWrites&) = delete;

  // Rows run in the order they were added. With 130 rows, the 64th and the 128th each trigger a
  // write, and the last 2 wait for an explicit write() or the destructor.
  void add(std::function<void(NoteSqlite&)> row) {
    pending_.push_back(std::move(row));
    if (pending_.size() >= kRun) write();
  }
  // `stored`: the note has a row to update; otherwise it gets a new one.
  void addNote(std::shared_ptr<NoteInfo> note, bool stored) {
    // The closure owns the note, because the row may be written long after the caller's loop has
    // moved on.
    add([note = std::move(note), stored](NoteSqlite& store) {
      if (stored) {
        store.updateNoteInfo(*note);
      } else {
        store.insertNoteInfo(*note);
      }
    });
  }

  void write() {
    if (pending_.empty()) return;
    // The batch lasts until the end of this scope, so the whole loop below falls inside it.
    const SqliteTableBatch together(store_);
    for (const auto& row : pending_) row(store_);
    pending_.clear();
  }

 private:
  static constexpr size_t kRun = 64;
  NoteSqlite& store_;
  std::vector<std::function<void(NoteSqlite&)>> pending_;
};

}  // namespace

// The manager is never destroyed, so queued blocks that hold its bare pointer stay valid until the
// process ends.
NoteSyncManage& NoteSyncManage::sharedManage() {
  static NoteSyncManage* manager = new NoteSyncManage();
  return *manager;
}

NoteSyncManage::NoteSyncManage() : queue_(DispatchQueue::serial(kQueueLabel)) {}

std::shared_ptr<NoteSyncManageDelegate> NoteSyncManage::delegate() const {
  std::lock_guard<std::mutex> lock(delegateMutex_);
  // Turns the weak reference into a strong one under the lock, or null once the delegate is gone.
  return delegate_.lock();
}

void NoteSyncManage::setDelegate(const std::shared_ptr<NoteSyncManageDelegate>& delegate) {
  std::lock_guard<std::mutex> lock(delegateMutex_);
  delegate_ = delegate;
}

void NoteSyncManage::tellDelegate(bool success) const {
  // The mutex is already released here, so the delegate may call setDelegate from its callback
  // without a deadlock. The strong pointer keeps it alive during the call.
  if (auto target = delegate()) target->didFinishUploadNoteBook(success);
}

// Capturing by reference works because sync returns only after the work has run. The result type
// must be default constructible, as it is created before the work fills it.
template <class Work>
auto NoteSyncManage::onQueue(Work&& work) -> decltype(work()) {
  decltype(work()) result{};
  queue_->sync([&] { result = work(); });
  return result;
}

// --- Synchronisation ---

void NoteSyncManage::tidyNoteBooks() {
  NoteSqlite store;
  store.enumNoteFileInfoList();
  std::vector<std::shared_ptr<NoteFileInfo>> pinned;
  std::vector<std::shared_ptr<NoteFileInfo>> others;
  for (const auto& stored : store.noteFileArray()) {
    auto notebook = stored->copy();
    // A notebook shared with a friend group keeps its scope: the friend-group
    // manager unshares it when the group goes.
    if (notebook->open == NoteFileInfo::kChosenFriends && notebook->state != kSyncDeleted && notebook->gid.empty()) {
      notebook->open = NoteFileInfo::kPrivate;
      // Marked as changed so that the next synchronisation sends the new scope.
      notebook->state = kSyncChanged;
      store.updateNoteFileInfo(*notebook);
    }
    // Pins are turned into plain order: pinned notebooks get sort 0 and go ahead of the rest. With
    // A unpinned, B pinned and C deleted and unpinned, the list handed to getSortNoteBooks is B,
    // A, C.
    if (notebook->top != 0) {
      notebook->sort = 0;
      pinned.push_back(std::move(notebook));
    } else {
      others.push_back(std::move(notebook));
    }
  }
  // Without a pin the stored order stands, and no notebook is marked changed for nothing.
  if (pinned.empty()) return;
  pinned.insert(pinned.end(), others.begin(), others.end());
  for (const auto& notebook : NoteContent::getSortNoteBooks(pinned)) {
    // Writing state 1 over a deleted notebook would lose its pending deletion.
    if (notebook->state == kSyncDeleted) continue;
    notebook->top = 0;
    notebook->state = kSyncChanged;
    store.updateNoteFileInfo(*notebook);
  }
}

void NoteSyncManage::async_synchronize() {
  // Runs before the network check, so the tidying is saved offline too and goes out with a later
  // synchronisation.
  tidyNoteBooks();
  if (!syncIsOnline()) return;
  queue_->async([this] {
    synchronizeOnQueue();
    // Posted whatever the outcome, so listeners can't take it as a sign of success.
    syncPostOnMain(NOTIFICATION_SYNCHRONIZE_END);
  });
}

// Unlike async_synchronize, this neither tidies the notebooks, checks the network nor posts the
// end notification.
bool NoteSyncManage::synchronize() {
  return onQueue([this] { return synchronizeOnQueue(); });
}

bool NoteSyncManage::synchronizeOnQueue() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const auto remoteBooks = NoteApi::getNoteBookList(uid, "", 1, 1, kNotebookPageSize);
  // An unanswered request must not pass for an empty list: the loop below would then delete each
  // clean local notebook.
  if (!remoteBooks) return false;

  NoteSqlite store;
  store.enumNoteFileInfoList();
  const auto localBooks = syncCopies(store.noteFileArray());
  // Both lists share the same objects, so the loop can walk one while erasing from the other, and
  // the erase finds its entry by pointer.
  auto workingBooks = localBooks;
  const auto onService = [&](const std::string& fileCid) {
    return std::any_of(remoteBooks->begin(), remoteBooks->end(),
                       [&](const auto& remote) { return remote->fileCid == fileCid; });
  };
  for (const auto& notebook : localBooks) {
    if (onService(notebook->fileCid)) continue;
    // The service does not list this notebook. With state 1 or 2 it has something to send; with
    // state 0 it was in step before, so its absence means it was removed there.
    if (syncIsPending(notebook->state)) {
      uploadNoteBookOnQueue(*notebook);
    } else {
      store.deleteNoteFileInfo(*notebook);
      workingBooks.erase(std::find(workingBooks.begin(), workingBooks.end(), notebook));
    }
  }
  SyncWrites writes(store);
  for (const auto& remote : *remoteBooks) {
    auto found = std::find_if(workingBooks.begin(), workingBooks.end(),
                              [&](const auto& local) { return local->fileCid == remote->fileCid; });
    remote->state = kSyncInStep;
    if (found == workingBooks.end()) {
      // The closure shares ownership of the remote notebook, whose state was set to in step above,
      // before the row is written.
      writes.add([remote](NoteSqlite& s) { s.insertNoteFileInfo(*remote); });
    } else if (syncIsPending((*found)->state)) {
      writes.write();
      // A pending local notebook goes up even when the service's version differs; the answer then
      // tells which side is kept.
      uploadNoteBookOnQueue(**found);
    } else if ((*found)->version != remote->version) {
      // Versions are compared for difference, not order: local "5" against remote "3" also takes
      // the service's copy.
      writes.add([remote](NoteSqlite& s) { s.updateNoteFileInfo(*remote); });
    }
  }
  // Notebooks must be stored before notes go up, since uploadRequestOnQueue reads a note's stored
  // notebook to choose its notification.
  writes.write();

  // Read only now, because a notebook answered with "delete" has its notes uploaded during the
  // pass above, which may change or remove their rows.
  store.enumNoteInfoList();
  const auto localNotes = syncCopies(store.noteArray());
  const auto versions = NoteApi::getNoteVersionList(uid);
  // Same guard as for notebooks: without it, a failed request would look like an empty list and
  // clean notes would be deleted.
  if (!versions) return false;
  // Looked up by client id: a list of thousands of notes is matched in one pass
  // over each side.
  std::unordered_set<std::string> listed;
  for (const NoteVersionInfo& version : *versions) listed.insert(version.noteCid);
  std::unordered_map<std::string, std::shared_ptr<NoteInfo>> workingNotes;
  for (const auto& note : localNotes) {
    // Notes the service lists wait for the loop over the versions; the others are settled here,
    // sent when pending and removed when clean.
    if (listed.count(note->noteCid) != 0) {
      workingNotes.emplace(note->noteCid, note);  // the first row of a client id, as before
      continue;
    }
    if (syncIsPending(note->state)) {
      uploadNoteOnQueue(*note);
    } else {
      store.deleteNoteInfo(*note);
    }
  }
  // Each listed note takes one path: pending locally, it is sent; same version, it is skipped;
  // otherwise it is fetched. Local "3" against "4" updates the row, and no local row means an
  // insert.
  for (const NoteVersionInfo& version : *versions) {
    const auto found = workingNotes.find(version.noteCid);
    const NoteInfo* local = found == workingNotes.end() ? nullptr : found->second.get();
    if (local && syncIsPending(local->state)) {
      writes.write();
      uploadNoteOnQueue(*found->second);
      continue;
    }
    if (local && local->version == version.version) continue;
    auto fetched = NoteApi::getNote(uid, version.noteId, version.noteCid, 0);
    // Stops the pass at the first note that can't be fetched. Notes already queued are still
    // written when writes is destroyed, so the next pass can skip them by version.
    if (!fetched) return false;
    fetched->state = kSyncInStep;
    writes.addNote(std::move(fetched), local != nullptr);
  }
  writes.write();
  return true;
}

// --- Notebooks ---

void NoteSyncManage::async_uploadNoteBook(const std::string& fileCid) {
  updateNoteBook(fileCid);
  if (!syncIsOnline()) return;
  queue_->async([this, fileCid] {
    // Read on the queue rather than by the caller, so the upload sees what earlier queued jobs
    // left in the row. If the row is gone, no notification is posted.
    auto notebook = syncStoredNotebook(fileCid);
    if (!notebook) return;
    uploadNoteBookOnQueue(*notebook);
    syncPostOnMain(NOTIFICATION_SYNCHRONIZE_END);
  });
}

bool NoteSyncManage::uploadNoteBook(NoteFileInfo& notebook) {
  return onQueue([&] { return uploadNoteBookOnQueue(notebook); });
}

bool NoteSyncManage::uploadNoteBookOnQueue(NoteFileInfo& notebook) {
  const bool isDelete = notebook.state == kSyncDeleted;
  NoteSqlite store;
  // Stored as pending before the request, so an unanswered upload of a clean notebook is tried
  // again by the next synchronisation.
  if (notebook.state == kSyncInStep) {
    notebook.state = kSyncChanged;
    store.updateNoteFileInfo(notebook);
  }
  const auto answer = NoteApi::uploadNoteBook(BaseUserConfigInfo::getUserUID(), notebook.fileId, notebook.fileCid,
                                              notebook.fileName, notebook.introduce, notebook.open, notebook.top,
                                              isDelete, syncVersionNumber(notebook.version), notebook.sort,
                                              notebook.gid);
  if (!answer) {
    tellDelegate(false);
    return false;
  }
  const std::string action = DictionaryValues::text(*answer, "action");
  const Json& remote = syncObject(*answer, "notebook");
  if (action == "update") {
    const std::string fileCid = DictionaryValues::optionalText(remote, "cid").value_or(notebook.fileCid);
    // Starting from the stored row keeps what this answer does not overwrite, such as the sort and
    // the friend group.
    auto stored = syncStoredNotebook(fileCid);
    if (!stored) stored = notebook.copy();
    stored->fileId = DictionaryValues::text(remote, "id");
    stored->fileCid = fileCid;
    stored->fileName = DictionaryValues::text(remote, "name");
    stored->introduce = DictionaryValues::text(remote, "introduce");
    stored->version = NoteApi::versionText(remote);
    stored->open = static_cast<int32_t>(syncInteger(remote, "openedState"));
    stored->top = static_cast<int32_t>(syncInteger(remote, "top"));
    stored->state = kSyncInStep;
    store.updateNoteFileInfo(*stored);
  } else if (action == "delete") {
    NoteFileInfo gone;
    gone.fileCid = DictionaryValues::optionalText(*answer, "cid").value_or(notebook.fileCid);
    store.deleteNoteFileInfo(gone);
    store.selectNoteInfoList(gone.fileCid);
    // The notebook is gone on the service, so its live notes are sent one by one, clean ones
    // included, and each answer settles that note's row.
    for (const auto& note : syncCopies(store.noteArray())) uploadNoteOnQueue(*note);
  } else {
    NoteFileInfo part;
    part.fileCid = DictionaryValues::optionalText(remote, "cid").value_or(notebook.fileCid);
    part.fileId = DictionaryValues::text(remote, "id");
    const Json* sort = DictionaryValues::member(remote, "sort");
    // Keeps the order just sent when the answer gives none.
    part.sort = sort ? JsonValues::real(*sort) : notebook.sort;
    part.version = NoteApi::versionText(remote);
    const auto stored = syncStoredNotebook(part.fileCid);
    // The row is read again because the user may have deleted the notebook while the request ran.
    // Stored state 2 stays 2, so that deletion is still sent; otherwise the state becomes 0.
    part.state = stored && stored->state == kSyncDeleted ? kSyncDeleted : kSyncInStep;
    store.updateNoteFilePartInfo(part);
  }
  // Any answer counts as success, including one that deleted the notebook locally.
  tellDelegate(true);
  return true;
}

// --- Notes ---

void NoteSyncManage::async_uploadNote(const std::string& noteCid, UploadCompletion completion) {
  // This first read only decides whether there is anything to queue. The queued block reads the
  // note again, as it may have changed or gone by then.
  const auto note = syncStoredNote(noteCid);
  if (note) {
    updateNoteBook(note->fileCid);
    if (syncIsOnline()) {
      queue_->async([this, noteCid, completion] {
        auto current = syncStoredNote(noteCid);
        if (!current) {
          if (completion) DispatchQueue::main().async([completion] { completion(kPublishFailed, false); });
          return;
        }
        // Picks the message after a successful upload: kPublished for version 0, kChanged
        // otherwise.
        const bool wasNew = syncVersionNumber(current->version) == 0;
        const bool uploaded = uploadNoteOnQueue(*current);
        DispatchQueue::main().async([completion, wasNew, uploaded] {
          // Posted before the completion runs, in the same main-queue block, so listeners hear of
          // the end first.
          NSNotificationCenter::defaultCenter().postNotificationName(NOTIFICATION_SYNCHRONIZE_END);
          if (!completion) return;
          if (!uploaded) {
            completion(kPublishFailed, false);
          } else {
            completion(wasNew ? kPublished : kChanged, true);
          }
        });
      });
      return;
    }
  }
  // Reached when the note is not stored or there is no network. The completion then runs at once
  // on the caller's thread, not on the main queue.
  if (completion) completion(kPublishFailed, false);
}

bool NoteSyncManage::uploadNote(NoteInfo& note) {
  return onQueue([&] { return uploadNoteOnQueue(note); });
}

bool NoteSyncManage::uploadNote_multipleWithNoteInfo(NoteInfo& note, bool isDelete, const std::string& filesUrl,
                                                      const std::vector<std::string>& imageIds,
                                                      bool isPostTitleAndContent) {
  return onQueue([&] { return uploadRequestOnQueue(note, isDelete, filesUrl, imageIds, isPostTitleAndContent); });
}

bool NoteSyncManage::uploadNoteOnQueue(NoteInfo& note) {
  const bool isDelete = note.state == kSyncDeleted;
  NoteSqlite store;
  if (note.state == kSyncInStep) {
    note.state = kSyncChanged;
    store.updateNoteInfo(note);
  }
  // A deletion sends no pictures, so it always fits in the single request below.
  SyncPendingImages pending = isDelete ? SyncPendingImages{} : syncPendingImages(note.content);
  if (pending.imageIds.size() <= kImageBatch) {
    return uploadRequestOnQueue(note, isDelete, pending.filesUrl, pending.imageIds, true);
  }
  // Each answered request can mark the row in step although pictures remain. Writing this pending
  // copy before each batch means a failure midway leaves the note to be sent again.
  const auto original = note.copy();
  original->state = kSyncChanged;
  bool first = true;
  while (!pending.imageIds.empty()) {
    store.updateNoteInfo(*original);
    // With 20 pending pictures the batches are 9, 9 and 2, provided the service keeps an address
    // for each. Only the first request posts the title and content.
    const size_t count = std::min(kImageBatch, pending.imageIds.size());
    const std::vector<std::string> batch(pending.imageIds.begin(), pending.imageIds.begin() + count);
    if (!uploadRequestOnQueue(note, isDelete, pending.filesUrl, batch, first)) return false;
    first = false;
    const size_t before = pending.imageIds.size();
    // The note object is not changed by the request, so the same content is scanned again; the
    // list shrinks only through what the answer led to being stored.
    pending = syncPendingImages(note.content);
    if (pending.imageIds.size() >= before) {
      // The service kept no address for the pictures it took: sending them again
      // would never end. The note stays pending for the next synchronisation.
      store.updateNoteInfo(*original);
      return false;
    }
  }
  return true;
}

bool NoteSyncManage::uploadRequestOnQueue(NoteInfo& note, bool isDelete, const std::string& filesUrl,
                                          const std::vector<std::string>& imageIds, bool isPostTitleAndContent) {
  const int32_t version = syncVersionNumber(note.version);
  const auto answer = NoteApi::uploadNote(BaseUserConfigInfo::getUserUID(), note.noteId, note.noteCid, isDelete,
                                          version, note.fileId, note.fileCid, note.title, note.content, note.top,
                                          filesUrl, imageIds, isPostTitleAndContent);
  // Nothing has been written yet, so the row keeps its pending state for another try.
  if (!answer) return false;

  // Only notes in a notebook that others can see need a refresh. A note with version 4 and a
  // client id refreshes itself alone, while one with version 0 refreshes the shared list.
  if (const auto notebook = syncStoredNotebook(note.fileCid); notebook && notebook->open != NoteFileInfo::kPrivate) {
    if (version != 0 && !note.noteCid.empty()) {
      syncPostOnMain(NOTIFICATION_REFRESH_SINGLE_NOTE, Json{{kNoteCidKey, note.noteCid}});
    } else if (version == 0) {
      syncPostOnMain(NOTIFICATION_REFRESH_SHARENOTELIST);
    }
  }

  NoteSqlite store;
  const std::string action = DictionaryValues::text(*answer, "action");
  if (action == "update") {
    const Json& remote = syncObject(*answer, "note");
    const std::string noteCid = DictionaryValues::optionalText(remote, "cid").value_or(note.noteCid);
    auto stored = syncStoredNote(noteCid);
    // If the row vanished meanwhile, the note that was sent supplies the fields the answer does
    // not carry.
    if (!stored) stored = note.copy();
    stored->noteCid = noteCid;
    stored->title = DictionaryValues::text(remote, "title");
    stored->content = DictionaryValues::text(remote, "content");
    stored->createTime = syncInteger(remote, "createTime");
    stored->updateTime = syncInteger(remote, "updateTime");
    stored->fileId = DictionaryValues::optionalText(remote, "notebookId").value_or(note.fileId);
    stored->fileCid = DictionaryValues::optionalText(remote, "notebookCid").value_or(note.fileCid);
    stored->version = NoteApi::versionText(remote);
    stored->top = static_cast<int32_t>(syncInteger(remote, "top"));
    NoteApi::storeImages(remote);
    stored->state = kSyncInStep;
    store.updateNoteInfo(*stored);
  } else if (action == "delete") {
    NoteInfo gone;
    gone.noteCid = DictionaryValues::optionalText(*answer, "cid").value_or(note.noteCid);
    store.deleteNoteInfo(gone);
  } else {
    NoteInfo part;
    // Here the values sit at the top level of the answer, not in a "note" member as for "update".
    part.noteCid = DictionaryValues::optionalText(*answer, "cid").value_or(note.noteCid);
    part.noteId = DictionaryValues::text(*answer, "id");
    part.updateTime = syncInteger(*answer, "updateTime");
    part.version = NoteApi::versionText(*answer);
    NoteApi::storeImages(*answer);
    const auto stored = syncStoredNote(part.noteCid);
    // As for notebooks, a deletion made during the request survives: stored state 2 stays 2,
    // anything else becomes 0.
    part.state = stored && stored->state == kSyncDeleted ? kSyncDeleted : kSyncInStep;
    store.updateNotePartInfo(part);
  }
  return true;
}
