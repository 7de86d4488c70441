#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/QueuedRequestDelegate.h"

class book_info;
class QueuedRequest;

class CloudNoteDelegate {
 public:
  virtual ~CloudNoteDelegate() = default;
  // Operation 1 upload, 2 download. The revision is the server's, when it gave one;
  // `parm1` is nothing for uploads and the user id for downloads.
  virtual void requestFinished(const std::string& fvid, int opType, const std::string& rtcode,
                               const std::optional<std::string>& newRevision,
                               const std::optional<std::string>& parm1) = 0;
  // The transport failed (NetError code).
  virtual void requestFailed(const std::string& fvid, int opType, int error) = 0;
};

// The client of the note-sync server for one book's note file: asks whether the
// server wants the local file and uploads it, or fetches the server's copy. Results
// reach the delegate on the main thread. It keeps itself alive while a request is
// pending, so its maker may let it go at once.
class CloudNote : public QueuedRequestDelegate, public std::enable_shared_from_this<CloudNote> {
 public:
  static constexpr int kOpUpload = 1;
  static constexpr int kOpDownload = 2;
  static constexpr const char* kQueryPath = "/quillmar_cloud/query.php";
  static constexpr const char* kUploadPath = "/quillmar_cloud/upload.php";
  static constexpr const char* kDownloadPath = "/quillmar_cloud/download.php";
  static constexpr const char* kUploadField = "uploadedfile";
  // The settings key (under serviceHosts) of the note-sync server.
  static constexpr const char* kHostKey = "noteSyncHost";
  // Codes of the results the client makes itself.
  static constexpr const char* kNotWanted = "2";
  static constexpr const char* kDigestMismatch = "-8";
  static constexpr const char* kWriteFailed = "-9";

  static std::shared_ptr<CloudNote> create();
  ~CloudNote() override;

  void setDelegate(std::weak_ptr<CloudNoteDelegate> delegate) { delegate_ = std::move(delegate); }
  void setM_book_info(std::shared_ptr<book_info> book) { book_ = std::move(book); }

  // 1 started, -1 an argument (or the book record) missing, -2 the file unreadable.
  int UploadNotefile(const std::string& fvid, const std::string& userUUID, const std::string& filepath);
  // 1 started, -1 an argument (or the book record) missing.
  int DownloadNotefile(const std::string& fvid, const std::string& userUUID, const std::string& filepath,
                       const std::string& localRevision);

  // A synchronous GET (not on the main thread): 0 transport error, 1 when the
  // answer's "Result-Code" is "1", 2 otherwise.
  static int IsNeedUpdata(const std::string& address);
  // 32 upper-case hexadecimal digits; nothing when the file cannot be read.
  static std::optional<std::string> clacFileMd5(const std::string& path);
  static std::string clacDataMd5(const std::vector<uint8_t>& bytes);
  // The note file name of the book record and that user.
  std::string getEncodeUUIdWithUserUUID(const std::string& userUUID) const;
  // The server's address: the settings' note-sync host.
  static std::string serverAddress();

  void addToRequestList(std::shared_ptr<QueuedRequest> request);
  // Forgets the delegate and cancels every pending request without reports.
  void clearDelegate();
  size_t pendingRequests() const { return requests_.size(); }

  // QueuedRequestDelegate
  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;

 private:
  CloudNote() = default;
  enum Tag { kTagQuery = 1, kTagUpload = 2, kTagDownload = 3 };

  // Sends a request of the note-sync server; what it is about travels in its
  // user information ("fvid", "user", "name", "path", "md5").
  void send(const std::string& path, std::string query, Tag tag, Json about,
            const std::string& uploadPath = {});
  // Takes the request out of the list; the last one lets the client go.
  std::shared_ptr<CloudNote> drop(QueuedRequest& request);
  void downloaded(const QueuedRequest& request);
  void reportFinished(const std::string& fvid, int op, const std::string& code,
                      const std::optional<std::string>& revision, const std::optional<std::string>& parm1);

  std::weak_ptr<CloudNoteDelegate> delegate_;
  std::shared_ptr<book_info> book_;
  std::vector<std::shared_ptr<QueuedRequest>> requests_;
  std::shared_ptr<CloudNote> keepAlive_;
};
