#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/pagenotes/data/CloudNote.h"
#include "platform/core/NSNotificationCenter.h"

class book_info;

// The shelf's side of the note-file sync: on "uploadNoteAndBookMark" (posted by the
// page-image reader when it is left after its notes changed; the notification's
// object is the book's `book_info`, read during the delivery) it uploads the book's
// note file for the signed-in user (the shelf's), when one is logged in, the note-sync host is
// reachable and the book is not one the user imported; a new revision the server
// gives back is stored in the shelf database for the book and user.
class ShelfNoteSync : public CloudNoteDelegate, public std::enable_shared_from_this<ShelfNoteSync> {
 public:
  static constexpr const char* kUploadNoteAndBookMarkNotification = "uploadNoteAndBookMark";

  // The process's one, observing from its first use.
  static std::shared_ptr<ShelfNoteSync> shared();
  ~ShelfNoteSync() override;

  void uploadNoteAndBookMark(const NSNotification& notification);
  // "<fvid>_<user id percent-encoded>.ann" for the shelf's user; nothing without one.
  std::optional<std::string> getNoteFileNameWithBookInfor(const book_info& book) const;
  // Stores a non-empty revision as the book's note version of the shelf's user.
  void updateNoteRevision(const std::string& fvid, const std::string& revision);

  // CloudNoteDelegate
  void requestFinished(const std::string& fvid, int opType, const std::string& rtcode,
                       const std::optional<std::string>& newRevision,
                       const std::optional<std::string>& parm1) override;
  void requestFailed(const std::string& fvid, int opType, int error) override;

 private:
  ShelfNoteSync() = default;
  void observe();

  NSNotificationCenter::ObserverToken token_;
};
