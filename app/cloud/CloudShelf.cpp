/*
 * Translates between the shelf's books and the cloud's file records, and leads the user to the
 * shelf. Local books become records with a fingerprint and a name, and the same pair forms the id
 * of a book made from a cloud file. Putting a file on the shelf marks its record and posts a
 * notification; the download itself is left to whoever listens.
 */
#include "app/cloud/CloudShelf.h"

#include "app/cloud/records/CSResourceInfor.h"
#include "app/foundation/QMResFileEncryption.h"
#include "app/pagebook/records/book_info.h"
#include "app/shelf/files/BookFileManager.h"
#include "app/shelf/records/ShelfNotifications.h"
#include "app/shelf/records/ShelfScreenRequests.h"
#include "app/shelf/sqlite/fvBookSQLite.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace cloud_shelf_detail {

// "/a/b/x.pdf" gives "x.pdf", a bare name comes back unchanged, and a path ending in a slash gives
// an empty name.
std::string fileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

CloudReply::Files localRecords(bool downloadedOnly) {
  CloudReply::Files records;
  BookFileManager files;
  const auto books = files.allLocalBook();
  if (!books) return records;
  for (const auto& book : *books) {
    if (!book) continue;
    const bool onDevice = book->m_n_status == 1 || book->m_n_status == -1;
    if (downloadedOnly && !onDevice) continue;
    auto record = std::make_shared<CSResourceInfor>();
    record->resName = book->m_book_name;
    const std::string path = files.getBookPath(book.get()).value_or("");
    const std::string name = fileNameOf(path);
    // Splits at the last dot: "notes.v2.pdf" becomes "notes.v2" and "pdf". Without a dot the whole
    // name stays and the suffix is empty.
    const size_t dot = name.rfind('.');
    record->resFilePath = path;
    record->resFileName = dot == std::string::npos ? name : name.substr(0, dot);
    record->resFileSuffix = dot == std::string::npos ? "" : name.substr(dot + 1);
    record->resTotalSize = path.empty() ? 0 : QMResFileEncryption::fileSizeAtPath(path);
    // Integer division rounds down, so 2047 bytes read "1KB" and 1000 bytes "0KB".
    record->resFileSize = std::to_string(record->resTotalSize / 1024) + "KB";
    record->resCRC = book->m_file_md5;
    // The fingerprint is computed from the file only when the book has none, then stored so later
    // calls can skip that work. If the database does not open, this record still carries it.
    if (record->resCRC.empty() && onDevice && !path.empty()) {
      if (auto fingerprint = QMResFileEncryption::clacFileMd5(path)) {
        record->resCRC = *fingerprint;
        book->m_file_md5 = *fingerprint;
        fvBookSQLite shelf;  // the update is an inner operation: it runs on an open connection
        if (shelf.openSQLite()) {
          shelf.updateFileMd5WithInfo(*book);
          shelf.closeSQLite();
        }
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace cloud_shelf_detail

CloudReply::Files CloudShelf::allLocalResInfor() { return cloud_shelf_detail::localRecords(false); }

CloudReply::Files CloudShelf::allLocalResInforDownloaded() { return cloud_shelf_detail::localRecords(true); }

std::vector<CloudReply::ShelfKey> CloudShelf::shelfKeys() {
  std::vector<CloudReply::ShelfKey> keys;
  // Covers books that are not on the device too. Building the records may fingerprint files and
  // write to the database, so this can take longer than a plain read.
  for (const auto& record : allLocalResInfor()) keys.push_back({record->resCRC, record->resName});
  return keys;
}

// The order, fingerprint then name, is part of the id; swapping them would give the same file
// another id. The same content under two names gets two ids.
std::string CloudShelf::bookIdOf(const CSResourceInfor& file) { return Md5::hex(file.resCRC + file.resName); }

std::shared_ptr<book_info> CloudShelf::bookOf(const CSResourceInfor& file) {
  auto book = std::make_shared<book_info>();
  book->m_book_name = file.resName;
  book->m_file_md5 = file.resCRC;
  book->m_n_bookType = BookFileManager::getBookTypeWithExtension(file.resFileSuffix);
  book->m_fvid = bookIdOf(file);
  book->m_remote_book_url = file.resRemoteURL;
  book->m_n_bookSource = kCloudBookSource;
  book->m_n_status = -1;
  return book;
}

void CloudShelf::putOnShelf(CSResourceInfor& file) {
  // Set before any download has begun, so `CloudRows::fileRow` shows the file as done the next
  // time it fills the row.
  file.resExistFlag = CSResourceInfor::kOnShelf;
  const auto book = bookOf(file);
  // Listeners get a bare pointer to a book owned by this function, so one that needs it longer has
  // to make its own copy.
  NSNotificationCenter::defaultCenter().postNotificationName(ShelfNotifications::kDownloadBook, book.get());
}

std::shared_ptr<UIAlertView> CloudShelf::showOnShelfBox(std::weak_ptr<UIAlertViewDelegate> delegate) {
  auto box = UIAlertView::create("", kOnShelfMessage, std::move(delegate), std::string(kToShelfTitle), {kGotItTitle});
  box->show();
  return box;
}

// Without a navigation controller nothing happens, and the shelf screen is not even requested.
void CloudShelf::goToShelf(UIViewController& screen) {
  // The shelf is one screen for the process: the one the makers give.
  if (UINavigationController* navigation = screen.navigationController())
    ScreenMakers::bringToTop(*navigation, ScreenMakers::make(BookShelfRequest{}));
}
