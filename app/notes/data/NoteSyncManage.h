#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DispatchQueue;
class NoteFileInfo;
class NoteInfo;

// Told the outcome of each notebook upload, on the thread that ran it.
class NoteSyncManageDelegate {
 public:
  virtual ~NoteSyncManageDelegate() = default;
  virtual void didFinishUploadNoteBook(bool /*success*/) {}
};

// Keeps the notebooks and notes of "Note.sqlite3" in step with the notes
// service, matching items by client id: uploads what changed on the device
// (state 1, or 2 for a deletion), drops clean items the service no longer has,
// and takes what changed on the service.
//
// Every synchronisation and upload runs on the one serial queue
// "noteSyncManager": the blocking calls, made from any other thread, wait for
// their turn there, so no two of them ever interleave.
class NoteSyncManage {
 public:
  static constexpr const char* kQueueLabel = "noteSyncManager";
  static constexpr const char* NOTIFICATION_SYNCHRONIZE_END = "NOTIFICATION_SYNCHRONIZE_END";
  static constexpr const char* NOTIFICATION_REFRESH_SINGLE_NOTE = "NOTIFICATION_REFRESH_SINGLE_NOTE";
  static constexpr const char* NOTIFICATION_REFRESH_SHARENOTELIST = "NOTIFICATION_REFRESH_SHARENOTELIST";
  static constexpr const char* kNoteCidKey = "noteCid";
  static constexpr const char* kPublishFailed = "发表失败";
  static constexpr const char* kPublished = "发表成功";
  static constexpr const char* kChanged = "修改成功";
  static constexpr int64_t kNotebookPageSize = 10000;
  static constexpr size_t kImageBatch = 9;

  // The message to show and whether the upload succeeded.
  using UploadCompletion = std::function<void(const std::string&, bool)>;

  static NoteSyncManage& sharedManage();

  // The serial queue "noteSyncManager" that runs every synchronisation and upload.
  DispatchQueue& queue() const { return *queue_; }

  std::shared_ptr<NoteSyncManageDelegate> delegate() const;
  void setDelegate(const std::shared_ptr<NoteSyncManageDelegate>& delegate);

  // Tidies the notebooks on the caller's thread; with a network, queues a full
  // synchronisation and posts NOTIFICATION_SYNCHRONIZE_END after it.
  void async_synchronize();
  // One full synchronisation, blocking; false when a request it needs went unanswered.
  bool synchronize();
  void async_uploadNoteBook(const std::string& fileCid);
  // Uploads one notebook and applies the answer, blocking; then tells the delegate.
  bool uploadNoteBook(NoteFileInfo& notebook);
  void async_uploadNote(const std::string& noteCid) { async_uploadNote(noteCid, nullptr); }
  void async_uploadNote(const std::string& noteCid, UploadCompletion completion);
  // Uploads one note (in batches of 9 pictures when it has 10 or more), blocking;
  // true when every request was answered.
  bool uploadNote(NoteInfo& note);
  // One upload request of a note and the handling of its answer.
  bool uploadNote_multipleWithNoteInfo(NoteInfo& note, bool isDelete, const std::string& filesUrl,
                                       const std::vector<std::string>& imageIds, bool isPostTitleAndContent);
  void updateNoteBook(const std::string& /*fileCid*/) {}

 private:
  NoteSyncManage();

  // Runs `work` on the queue and waits for it (at once when already there).
  template <class Work>
  auto onQueue(Work&& work) -> decltype(work());

  void tidyNoteBooks();
  bool synchronizeOnQueue();
  bool uploadNoteBookOnQueue(NoteFileInfo& notebook);
  bool uploadNoteOnQueue(NoteInfo& note);
  bool uploadRequestOnQueue(NoteInfo& note, bool isDelete, const std::string& filesUrl,
                            const std::vector<std::string>& imageIds, bool isPostTitleAndContent);
  void tellDelegate(bool success) const;

  std::shared_ptr<DispatchQueue> queue_;
  mutable std::mutex delegateMutex_;
  std::weak_ptr<NoteSyncManageDelegate> delegate_;
};
