/*
 * Uploads a book's note file when the notification arrives and records the revision the server
 * answers with. The observer runs uploadNoteAndBookMark, which passes a series of checks before
 * handing the file to a CloudNote; the answer comes back through requestFinished and ends in
 * updateNoteRevision. Any failed check ends the attempt silently.
 */
#include "app/pagenotes/screens/ShelfNoteSync.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/Reachability.h"

std::shared_ptr<ShelfNoteSync> ShelfNoteSync::shared() {
  static const std::shared_ptr<ShelfNoteSync> sync = [] {
    auto made = std::shared_ptr<ShelfNoteSync>(new ShelfNoteSync());
    // observe() relies on weak_from_this, which is empty until a shared pointer owns the object,
    // so it cannot be called from the constructor.
    made->observe();
    return made;
  }();
  return sync;
}

ShelfNoteSync::~ShelfNoteSync() { NSNotificationCenter::defaultCenter().removeObserver(token_); }

void ShelfNoteSync::observe() {
  std::weak_ptr<ShelfNoteSync> weak = weak_from_this();
  token_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kUploadNoteAndBookMarkNotification, nullptr, [weak](const NSNotification& notification) {
        // Holding the object weakly keeps the notification centre from extending its life.
        if (auto self = weak.lock()) self->uploadNoteAndBookMark(notification);
      });
}

std::optional<std::string> ShelfNoteSync::getNoteFileNameWithBookInfor(const book_info& book) const {
  const std::string user = BaseUserConfigInfo::getUserUID();
  if (user.empty()) return std::nullopt;
  return note_xml_controller::noteFileName(book.m_fvid, user);
}

void ShelfNoteSync::uploadNoteAndBookMark(const NSNotification& notification) {
  const auto* posted = static_cast<const book_info*>(notification.object);
  if (!posted) return;
  // The login and the book's status are checked first, so that without a login no host is looked
  // up.
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0) || posted->m_n_status == -1) return;
  const auto server = HttpUrl::parse(CloudNote::serverAddress());
  if (!server || server->host.empty() || !Reachability::forHost(server->host).isReachable()) return;
  const auto name = getNoteFileNameWithBookInfor(*posted);
  if (!name || !SafePath::component(posted->m_fvid)) return;
  // Under Library/private_document: the book is not an imported one.
  const auto path = BookFolders::bookFile(*posted, *name);
  if (!path) return;
  // The posted book is valid during the delivery only, while the upload goes on after it; hence
  // the copy.
  auto book = std::make_shared<book_info>(*posted);
  auto cloud = CloudNote::create();
  cloud->setM_book_info(book);
  cloud->setDelegate(weak_from_this());
  cloud->UploadNotefile(book->m_fvid, BaseUserConfigInfo::getUserUID(), *path);
}

void ShelfNoteSync::requestFinished(const std::string& fvid, int opType, const std::string& rtcode,
                                    const std::optional<std::string>& newRevision,
                                    const std::optional<std::string>& parm1) {
  (void)parm1;
  // Other operations and other result codes leave the stored version alone; a missing revision
  // becomes an empty one, which updateNoteRevision drops.
  if (opType == CloudNote::kOpUpload && rtcode == "1") updateNoteRevision(fvid, newRevision.value_or(""));
}

// Nothing is stored on a failure, so the database keeps the earlier version.
void ShelfNoteSync::requestFailed(const std::string& fvid, int opType, int error) {
  (void)fvid;
  (void)opType;
  (void)error;
}

void ShelfNoteSync::updateNoteRevision(const std::string& fvid, const std::string& revision) {
  if (revision.empty()) return;
  const std::string user = BaseUserConfigInfo::getUserUID();
  fvBookSQLite().SaveNoteVersion(revision, fvid, user);
}
